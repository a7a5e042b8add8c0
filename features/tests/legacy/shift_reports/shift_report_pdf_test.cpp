// The daily shift report PDF: its rows, the two page sequences with one page
// count, the appendix cards (deleted, failing and brake-slip documents), the
// failures that end the build; read back with pdftotext and rendered with
// pdftoppm into the build folder.
#include "legacy/shift_reports/shift_report_pdf_service.h"

#include "legacy/compat/protokoll_kopf.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "run_task.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports {
namespace {

namespace pdf = veyl::docs::testing;
using veyl::shift_reports::ShiftLocation;
using veyl::shift_reports::ShiftReportStatus;
using veyl::shift_reports::SignatureEntry;
using veyl::testing::runTask;

ShiftReport report()
{
    ShiftReport r = ShiftReport::newDraft(QStringLiteral("u1_20260305"), QStringLiteral("u1"), QStringLiteral("t1"),
                                          DateTime::local(2026, 3, 5));
    r.plannedStart = DateTime::local(2026, 3, 5, 6, 0);
    r.plannedEnd = DateTime::local(2026, 3, 5, 14, 0);
    r.actualStart = DateTime::local(2026, 3, 5, 6, 0);
    r.actualEnd = DateTime::local(2026, 3, 5, 14, 30);
    r.pauseMinutes = 30;
    return r;
}

QString value(const QList<KvZeile>& rows, const QString& label)
{
    for (const KvZeile& row : rows)
        if (row.first == label)
            return row.second;
    return QStringLiteral("<keine Zeile>");
}

QByteArray logoPng()
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(QColor(0x0E, 0x5F, 0x6B));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ShiftReportPdfService::HeaderLoader header(QString name, std::optional<QByteArray> logo = std::nullopt)
{
    return [name, logo]() -> QCoro::Task<compat::ProtokollKopf> {
        compat::UnternehmensSignatur signatur;
        signatur.firmenname = name;
        co_return compat::ProtokollKopf::aus(signatur, logo);
    };
}

// Every document found, with the data a loader would read.
ShiftReportPdfService::ReferenceLoader found(QList<std::pair<SchichtReferenz, QString>>* asked = nullptr)
{
    return [asked](SchichtReferenz kind, QString id) -> QCoro::Task<std::optional<VeylMap>> {
        if (asked)
            asked->append({kind, id});
        if (kind == SchichtReferenz::bremszettel)
            co_return std::nullopt;
        co_return VeylMap{{QStringLiteral("zugnummer"), VeylValue(QStringLiteral("47110"))},
                          {QStringLiteral("titel"), VeylValue(QStringLiteral("Dokument ") + id)}};
    };
}

struct TimesCase {
    const char* name;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<qint64> pause;
    const char* actual;
    const char* net;
};

TEST(ShiftReportPdfRows, times_print_the_net_time_only_when_it_is_known_and_not_negative)
{
    const TimesCase cases[] = {
        {"day shift with pause", DateTime::local(2026, 3, 5, 6, 0), DateTime::local(2026, 3, 5, 14, 30), 30,
         "06:00 - 14:30", "8.00 h (480 min)"},
        // The end of a night shift lies on the next day: never a negative time.
        {"night shift", DateTime::local(2026, 3, 5, 22, 0), DateTime::local(2026, 3, 5, 6, 0), std::nullopt,
         "22:00 - 06:00", "8.00 h (480 min)"},
        {"pause longer than the shift", DateTime::local(2026, 3, 5, 6, 0), DateTime::local(2026, 3, 5, 6, 20), 30,
         "06:00 - 06:20", "<keine Zeile>"},
        {"only the start", DateTime::local(2026, 3, 5, 6, 0), std::nullopt, std::nullopt, "06:00 - -", "<keine Zeile>"},
        {"quarter hours", DateTime::local(2026, 3, 5, 7, 15), DateTime::local(2026, 3, 5, 15, 0), 45,
         "07:15 - 15:00", "7.00 h (420 min)"},
    };
    for (const TimesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShiftReport r = report();
        r.actualStart = c.start;
        r.actualEnd = c.end;
        r.pauseMinutes = c.pause;
        const QList<KvZeile> rows = ShiftReportPdfService::zeiten(r);
        EXPECT_EQ(value(rows, QStringLiteral("Tatsaechlich")), QString::fromUtf8(c.actual));
        EXPECT_EQ(value(rows, QStringLiteral("Netto Arbeitszeit")), QString::fromUtf8(c.net));
        EXPECT_EQ(value(rows, QStringLiteral("Pause")),
                  c.pause ? QString::number(*c.pause) + QStringLiteral(" min") : QStringLiteral("<keine Zeile>"));
    }
}

TEST(ShiftReportPdfRows, overview_place_weather_audit_and_signatures)
{
    ShiftReport r = report();
    r.status = ShiftReportStatus::reopened;
    r.customer = QStringLiteral("RailCargo");
    const QList<KvZeile> overview = ShiftReportPdfService::uebersicht(r);
    ASSERT_EQ(overview.size(), 4); // no sub-activity, no train number
    EXPECT_EQ(overview[0], KvZeile(QStringLiteral("Datum"), QStringLiteral("Donnerstag, 05.03.2026")));
    EXPECT_EQ(overview[1].second, QStringLiteral("Wiedereroeffnet"));
    EXPECT_EQ(overview[3], KvZeile(QStringLiteral("Kunde"), QStringLiteral("RailCargo")));
    EXPECT_EQ(ShiftReportPdfService::fussText(r), QStringLiteral("Kastelor Schichtbuch - 05.03.2026"));
    EXPECT_EQ(value(ShiftReportPdfService::audit(r), QStringLiteral("Status")), QStringLiteral("Wiedereroeffnet"));

    EXPECT_FALSE(ShiftReportPdfService::ort(r));
    r.location = ShiftLocation{};
    EXPECT_TRUE(ShiftReportPdfService::ort(r)->isEmpty());
    r.location->ds100 = QStringLiteral("AH");
    r.location->lat = 53.552736;
    EXPECT_EQ(value(*ShiftReportPdfService::ort(r), QStringLiteral("Geo")), QStringLiteral("<keine Zeile>"));
    r.location->lng = 10.0;
    EXPECT_EQ(value(*ShiftReportPdfService::ort(r), QStringLiteral("Geo")), QStringLiteral("53.55274, 10.00000"));

    EXPECT_TRUE(ShiftReportPdfService::wetter(r).isEmpty());
    veyl::shift_reports::WeatherInfo w;
    w.code = 61;
    r.weatherInfo = w;
    QList<KvZeile> weather = ShiftReportPdfService::wetter(r);
    EXPECT_EQ(value(weather, QStringLiteral("Zeit-/Ortsbezug")), QStringLiteral("Altdaten ohne nachgewiesenen Bezug; neu abrufen"));
    EXPECT_EQ(value(weather, QStringLiteral("Bezugsstunde")), QStringLiteral("<keine Zeile>"));
    EXPECT_EQ(value(weather, QStringLiteral("Wettercode (WMO)")), QStringLiteral("61"));
    w.summary = QStringLiteral("Regen");
    w.observedAt = DateTime::local(2026, 3, 5, 6, 0);
    w.latitude = 53.0;
    w.longitude = 9.75;
    w.windKmh = 12.34;
    w.windDir = QStringLiteral("NW");
    r.weatherInfo = w;
    r.weather = QStringLiteral("Regen");
    weather = ShiftReportPdfService::wetter(r);
    EXPECT_EQ(value(weather, QStringLiteral("Zusammenfassung")), QStringLiteral("Regen (WMO 61)"));
    EXPECT_EQ(value(weather, QStringLiteral("Wettercode (WMO)")), QStringLiteral("<keine Zeile>"));
    EXPECT_EQ(value(weather, QStringLiteral("Koordinaten")), QStringLiteral("53.0, 9.75"));
    EXPECT_EQ(value(weather, QStringLiteral("Bezugsstunde")), QStringLiteral("05.03.2026 06:00"));
    EXPECT_EQ(value(weather, QStringLiteral("Wind")), QStringLiteral("12.3 km/h (NW)"));
    EXPECT_EQ(value(weather, QStringLiteral("Wetter (manuell)")), QStringLiteral("Regen"));

    EXPECT_EQ(ShiftReportPdfService::signaturText(std::nullopt), QStringLiteral("nicht signiert"));
    SignatureEntry s{DateTime::local(2026, 3, 5, 15, 2), QStringLiteral("0123456789"), std::nullopt, std::nullopt};
    EXPECT_EQ(ShiftReportPdfService::signaturText(s), QStringLiteral("- am 05.03.2026 15:02\nHash: 0123456789"));
    s.hash = QString(64, u'a');
    s.name = QStringLiteral("Eva Muster");
    EXPECT_EQ(ShiftReportPdfService::signaturText(s),
              QStringLiteral("Eva Muster am 05.03.2026 15:02\nHash: ") + QString(16, u'a'));
}

TEST(ShiftReportPdfRows, a_reference_card_takes_the_loaded_data_first_and_the_snapshot_second)
{
    ShiftReport r = report();
    r.referenceSnapshots.insert(QStringLiteral("wl_L1"),
                                VeylValue(VeylMap{{QStringLiteral("zugnummer"), VeylValue(QStringLiteral("999"))},
                                                  {QStringLiteral("anzahlWagen"), VeylValue(qint64(12))},
                                                  {QStringLiteral("createdAt"), VeylValue(DateTime::local(2026, 3, 5, 7, 5))}}));
    // The document is gone: the card keeps what the snapshot holds.
    QList<KvZeile> rows = ShiftReportPdfService::referenzZeilen(r, QStringLiteral("L1"), QStringLiteral("Wagenlisten"), std::nullopt);
    EXPECT_EQ(rows, (QList<KvZeile>{{QStringLiteral("ID"), QStringLiteral("L1")},
                                    {QStringLiteral("Gruppe"), QStringLiteral("Wagenlisten")},
                                    {QStringLiteral("Zugnummer"), QStringLiteral("999")},
                                    {QStringLiteral("Anzahl Wagen"), QStringLiteral("12")},
                                    {QStringLiteral("Erstellt"), QStringLiteral("05.03.2026 07:05")}}));
    rows = ShiftReportPdfService::referenzZeilen(
        r, QStringLiteral("L1"), QStringLiteral("Wagenlisten"),
        VeylMap{{QStringLiteral("zugnummer"), VeylValue(QStringLiteral("47110"))}, {QStringLiteral("titel"), VeylValue()}});
    EXPECT_EQ(value(rows, QStringLiteral("Zugnummer")), QStringLiteral("47110"));
    EXPECT_EQ(value(rows, QStringLiteral("Titel")), QStringLiteral("-"));
    // Without data and snapshot only id and group.
    EXPECT_EQ(ShiftReportPdfService::referenzZeilen(r, QStringLiteral("B1"), QStringLiteral("Bremszettel"), std::nullopt).size(), 2);
}

TEST(ShiftReportPdf, a_report_without_links_has_one_sequence_and_its_placeholders)
{
    ShiftReport r = report();
    r.remarks = QStringLiteral("   ");
    QList<std::pair<SchichtReferenz, QString>> asked;
    const QByteArray bytes =
        runTask(ShiftReportPdfService(found(&asked), header(QStringLiteral("Muster Rail GmbH"))).buildTagesrapport(r));
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(asked.isEmpty());
    const QString text = pdf::pdfText(bytes);
    const int pages = pdf::pdfPageCount(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 / %1").arg(pages)));
    for (const char* expected : {"Muster Rail GmbH", "Kastelor Schichtbuch", "Tag: 05.03.2026 | Status: Entwurf",
                                 "Kastelor Schichtbuch - 05.03.2026", "Donnerstag, 05.03.2026",
                                 "8.00 h (480 min)", "(keine Ortsangabe)", "(keine Wetter-/Licht-/Sichtdaten erfasst)",
                                 "(keine Bemerkungen)", "nicht signiert", "Unterschrift Supervisor"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("Anhang - Referenzen")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bild-Referenz")));
    // The document's properties.
    EXPECT_EQ(pdf::pdfInfo(bytes, QStringLiteral("Title")), QStringLiteral("Tagesrapport 2026-03-05"));
    EXPECT_EQ(pdf::pdfInfo(bytes, QStringLiteral("Subject")), QStringLiteral("Kastelor Schichtbuch"));
    EXPECT_EQ(pdf::pdfInfo(bytes, QStringLiteral("Creator")), QStringLiteral("Kastelor App"));
}

TEST(ShiftReportPdf, linked_documents_get_an_appendix_on_new_pages_counted_with_the_main_pages)
{
    ShiftReport r = report();
    r.status = ShiftReportStatus::submitted;
    r.trainNumber = QStringLiteral("47110");
    r.remarks = QStringLiteral("Hemmschuh an Gleis 3 fehlte, ersetzt. Wagen 31 80 6651 234-5 mit Flachstelle gemeldet.");
    r.aiSummary = QStringLiteral("Ruhige Schicht mit einem Schaden.");
    ShiftLocation place;
    place.station = QStringLiteral("Hamburg-Harburg");
    place.ds100 = QStringLiteral("AHAR");
    place.lat = 53.4561;
    place.lng = 9.9912;
    r.location = place;
    r.imageUrls = {QStringLiteral("tenants/t1/shiftReports/u1_20260305/img_a.jpg"),
                   QStringLiteral("tenants/t1/shiftReports/u1_20260305/img_b.jpg?alt=media"),
                   QStringLiteral("tenants/t1/shiftReports/u1_20260305/img_c.jpg"),
                   QStringLiteral("tenants/t1/shiftReports/u1_20260305/img_d.jpg")};
    r.wagonListIds = {QStringLiteral("L1"), QStringLiteral("L2")};
    r.meldezettelIds = {QStringLiteral("M1")};
    r.damageProtocolIds = {QStringLiteral("kaputt")};
    r.brakeSlipIds = {QStringLiteral("B1")};
    r.userSignature = SignatureEntry{DateTime::local(2026, 3, 5, 15, 2), QString(64, u'f'), std::nullopt,
                                     QStringLiteral("Eva Muster")};

    QList<std::pair<SchichtReferenz, QString>> asked;
    const auto loader = [&asked](SchichtReferenz kind, QString id) -> QCoro::Task<std::optional<VeylMap>> {
        asked.append({kind, id});
        if (id == QStringLiteral("kaputt"))
            throw VeylError(QStringLiteral("keine Berechtigung"));
        if (id == QStringLiteral("L2") || kind == SchichtReferenz::bremszettel)
            co_return std::nullopt; // deleted
        co_return VeylMap{{QStringLiteral("titel"), VeylValue(QStringLiteral("Dokument ") + id)}};
    };
    const QByteArray bytes =
        runTask(ShiftReportPdfService(loader, header(QStringLiteral("Muster Rail GmbH"), logoPng())).buildTagesrapport(r));
    // One after the other, in the order of the groups and their lists.
    EXPECT_EQ(asked, (QList<std::pair<SchichtReferenz, QString>>{{SchichtReferenz::wagenliste, QStringLiteral("L1")},
                                                                  {SchichtReferenz::wagenliste, QStringLiteral("L2")},
                                                                  {SchichtReferenz::meldezettel, QStringLiteral("M1")},
                                                                  {SchichtReferenz::schadprotokoll, QStringLiteral("kaputt")},
                                                                  {SchichtReferenz::bremszettel, QStringLiteral("B1")}}));
    const QStringList pages = pdf::pdfText(bytes).split(u'\f', Qt::SkipEmptyParts);
    const int count = pdf::pdfPageCount(bytes);
    ASSERT_GE(count, 2);
    for (int page = 1; page <= count; ++page)
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Seite %1 / %2").arg(page).arg(count))) << page;
    // The appendix starts on a page of its own.
    const int appendix = int(std::find_if(pages.begin(), pages.end(),
                                          [](const QString& p) { return p.contains(QStringLiteral("Anhang - Referenzen")); })
                             - pages.begin());
    ASSERT_LT(appendix, count);
    EXPECT_GT(appendix, 0);
    EXPECT_FALSE(pages[appendix].contains(QStringLiteral("Unterschrift Nutzer")));
    const QString all = pages.join(u'\f');
    for (const char* expected :
         {"Zugnummer", "47110", "Hamburg-Harburg", "53.45610, 9.99120", "KI-Zusammenfassung:", "Bild-Referenz:",
          "img_b.jpg", "img_d.jpg", "Eva Muster am 05.03.2026 15:02", "Hash: ffffffffffffffff", "Dokument L1",
          "[kaputt] - konnte nicht geladen werden (keine Berechtigung)", "Summe", "Eingereicht"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(all.contains(QString(17, u'f')));
    pdf::renderScreens(bytes, QStringLiteral("shift_report_pdf"));
}

TEST(ShiftReportPdf, a_failing_header_ends_the_build_without_a_document)
{
    const ShiftReportPdfService service(found(), []() -> QCoro::Task<compat::ProtokollKopf> {
        throw VeylError(QStringLiteral("Mandant nicht lesbar"));
        co_return compat::ProtokollKopf{};
    });
    try {
        runTask(service.buildTagesrapport(report()));
        FAIL() << "no failure";
    } catch (const VeylError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mandant nicht lesbar"));
    }
}

} // namespace
} // namespace veyl::legacy::shift_reports
