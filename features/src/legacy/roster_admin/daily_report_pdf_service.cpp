#include "daily_report_pdf_service.h"

#include "daily_report_pdf_bausteine.h"
#include "zeitstrahl_pdf.h"

#include "legacy/compat/pdf_fonts.h"
#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/compat/unternehmens_signatur_pdf.h"
#include "legacy/compat/veyl_temp_folder.h"
#include "legacy/roster/bericht/zeitstrahl.h"
#include "legacy/roster/dienstplan_ansicht.h"

#include "day_document/shift_role_label.h"
#include "day_document/stored_reading.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cmath>

namespace veyl::legacy::roster_admin {

using namespace veyl::docs;
using namespace tagesbericht;
using compat::UnternehmensSignatur;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

// --- Shared building blocks --------------------------------------------------------------

namespace tagesbericht {

namespace {

QString zweistellig(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

PdfBlockPtr text(const QString& value, const QFont& font, QColor color, PdfAlign align)
{
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{PdfRun{value, font, color}}, PdfTextStyle{align});
}

PdfBlockPtr abstand(double hoehe) { return std::make_shared<PdfSpace>(hoehe); }

PdfBlockPtr abschnittsTitel(const QString& titel, const Schriften& f)
{
    return std::make_shared<PdfKeepWithNext>(std::make_shared<PdfColumn>(
        std::vector<PdfBlockPtr>{text(titel, f.fett->at(9), kTitelBlau), abstand(4)}));
}

PdfTableCell zelle(const QString& value, const QFont& font)
{
    PdfTableCell cell;
    cell.runs = {PdfRun{value, font, Qt::black}};
    cell.inset = QMarginsF(3, 3, 3, 3);
    cell.lines = PdfSides::all();
    cell.valign = PdfVAlign::center;
    return cell;
}

PdfTableCell zelle(const QString& value, double groesse, const Schriften& f, bool fett)
{
    return zelle(value, (fett ? f.fett : f.normal)->at(groesse));
}

PdfBlockPtr tabelle(std::vector<PdfTableRow> zeilen, std::vector<double> anteile, int kopf, QColor linie,
                    QColor kopfGrund)
{
    if (zeilen.empty())
        return abstand(0);
    const std::size_t spalten = zeilen.front().size();
    if (anteile.size() != spalten)
        anteile.assign(spalten, 1.0);
    double summe = 0;
    for (double a : anteile)
        summe += a;
    for (std::size_t r = 0; r < zeilen.size(); ++r) {
        for (std::size_t c = 0; c < zeilen[r].size() && c < spalten; ++c) {
            zeilen[r][c].width = kTextBreite * anteile[c] / summe;
            if (int(r) < kopf)
                zeilen[r][c].background = kopfGrund;
        }
    }
    return std::make_shared<PdfTable>(std::move(zeilen), kopf, PdfTableStyle{linie, 0.5});
}

QString uhr(const std::optional<DateTime>& zeit)
{
    const QString t = uhrOderLeer(zeit);
    return t.isEmpty() ? QStringLiteral("--:--") : t;
}

QString uhrOderLeer(const std::optional<DateTime>& zeit)
{
    if (!zeit)
        return {};
    const DateTime l = zeit->toLocal();
    return zweistellig(l.hour()) + u':' + zweistellig(l.minute());
}

QString dauerText(Duration dauer)
{
    const qint64 minuten = std::chrono::duration_cast<std::chrono::minutes>(dauer).count();
    if (minuten == 0)
        return QStringLiteral("0:00");
    const qint64 betrag = std::abs(minuten);
    return (minuten < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 60) + u':'
           + zweistellig(betrag % 60);
}

Duration spanne(const std::optional<DateTime>& von, const std::optional<DateTime>& bis)
{
    if (!von || !bis)
        return Duration::zero();
    const DateTime ende = bis->isBefore(*von) ? day_document::amFolgetag(*bis) : *bis;
    return std::max(ende - *von, Duration::zero());
}

QString euro(double betrag) { return QLocale(QLocale::German, QLocale::Germany).toString(betrag, 'f', 2) + QStringLiteral(" EUR"); }

} // namespace tagesbericht

// --- The report's own rules ------------------------------------------------------------------

namespace {

const QColor kGruen{0x1B, 0x5E, 0x20};
const QColor kFeiertag{0x4C, 0xAF, 0x50};
const QString kNichtVerfuegbar = QStringLiteral("nicht verfügbar");

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

std::optional<DateTime> beginnDer(const ShiftSpecificData& s) { return s.startTime ? s.startTime : s.scheduleStartTime; }
std::optional<DateTime> endeDer(const ShiftSpecificData& s) { return s.endTime ? s.endTime : s.scheduleEndTime; }

QString eineStelle(double value) { return QString::number(value, 'f', 1) + u'h'; }

// A figure cell: label on the left, value on the right of the same line.
PdfBlockPtr kennzahl(const QString& label, const QString& wert, const Schriften& f, QColor farbe = Qt::black)
{
    auto zeile = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{text(label, f.normal->at(7)), 0, 1},
                                {text(wert, f.fett->at(8), farbe, PdfAlign::right), 0, 0}},
        PdfVAlign::center, 4);
    PdfBoxStyle style;
    style.inset = QMarginsF(4, 4, 4, 4);
    style.frameColor = kLinie;
    style.frameWidth = 0.5;
    // Every cell of a row as high, empty ones too.
    style.fixedHeight = PdfText::lineHeight(f.fett->at(8)) + 8;
    style.align = PdfVAlign::center;
    return std::make_shared<PdfBox>(zeile, style);
}

// Rows of three figure cells of equal width.
PdfBlockPtr kennzahlTabelle(std::vector<std::vector<PdfBlockPtr>> zeilen)
{
    std::vector<PdfBlockPtr> reihen;
    for (std::vector<PdfBlockPtr>& zeile : zeilen) {
        std::vector<PdfRowPart> teile;
        for (PdfBlockPtr& zelle : zeile)
            teile.push_back({zelle ? zelle : abstand(0), 0, 1});
        reihen.push_back(std::make_shared<PdfRow>(std::move(teile), PdfVAlign::top));
    }
    return std::make_shared<PdfColumn>(std::move(reihen));
}

PdfBlockPtr leereKennzahl(const Schriften& f) { return kennzahl(QString(), QString(), f); }

QString pausenIntervall(const ShiftSpecificData& s)
{
    std::optional<DateTime> von;
    std::optional<DateTime> bis;
    if (!s.pauseEntries.empty()) {
        von = s.pauseEntries.front().startTime;
        bis = s.pauseEntries.front().endTime;
    } else if (s.pauseTimes.size() >= 2) {
        von = s.pauseTimes[0];
        bis = s.pauseTimes[1];
    }
    if (!von || !bis)
        return QStringLiteral("--:-- - --:--");
    return uhr(von) + QStringLiteral(" - ") + uhr(bis);
}

// The label box of the header: rounded, filled with the service colour.
PdfBlockPtr dienstartMarke(const QString& label, QColor farbe, const Schriften& f)
{
    const QFont font = f.fett->at(10);
    const double breite = std::ceil(PdfText::width(label, font)) + 1 + 20;
    const double hoehe = PdfText::lineHeight(font) + 4;
    return std::make_shared<PdfPaintedBlock>(
        hoehe,
        [label, farbe, font](QPainter& painter, const QRectF& area) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath pfad;
            pfad.addRoundedRect(area, 4, 4);
            painter.fillPath(pfad, farbe);
            painter.restore();
            PdfText::drawFitted(painter, area.adjusted(10, 2, -10, -2), label, font, PdfAlign::center,
                                PdfVAlign::center, Qt::white);
        },
        breite);
}

// Builds the sections of one report; every builder runs inside the guard.
// It owns its inputs: the footers are built while the document is laid out.
class Aufbau : public std::enable_shared_from_this<Aufbau> {
public:
    Aufbau(TagesberichtEingaben e, UnternehmensSignatur signatur, Schriften f, DateTime jetzt,
           std::function<void(const QString&)> vorAbschnitt)
        : m_eingaben(std::move(e)), m_signatur(std::move(signatur)),
          m_k{m_eingaben, std::move(f), roster::DienstplanAnsicht::fuer(m_eingaben.nutzer.effectiveRoles()).fahrerAnsicht},
          m_jetzt(jetzt), m_vorAbschnitt(std::move(vorAbschnitt))
    {
    }

    int laeufe() const { return std::max<int>(1, int(m_k.eingaben.tag.shifts.size())); }

    PdfSection lauf(int i) const
    {
        PdfSection section;
        section.format = PdfPageFormat::a4(false, 32);
        // One header per run: it does not depend on the page.
        const PdfBlockPtr kopf = sicher(QStringLiteral("Kopf"), [this, i] { return kopfBlock(i); });
        section.header = [kopf](const PdfPageContext&) { return kopf; };
        section.footer = [self = shared_from_this()](const PdfPageContext& seite) {
            return self->sicher(QStringLiteral("Fuß"), [&self, seite] {
                return compat::SignaturPdf::signaturFuss(seite, self->m_signatur, QStringLiteral("Tagesbericht"),
                                                         self->m_k.schriften.normal);
            });
        };
        const auto s = [this](const char* name, std::function<PdfBlockPtr()> bauen) {
            return sicher(QString::fromUtf8(name), bauen);
        };
        const Kontext& k = m_k;
        section.body = {
            s("Mitarbeiter", [this] { return mitarbeiter(); }),
            abstand(10),
            s("Schichtzeiten", [&k, i] { return schichtzeiten(k, i); }),
            abstand(10),
            s("Zeitstrahl", [&k, i] { return zeitstrahlAbschnitt(k, i); }),
            abstand(10),
            s("Lok", [&k, i] { return lokAbschnitt(k, i); }),
            abstand(10),
            s("Zugfahrten", [&k, i] { return zugfahrtenAbschnitt(k, i); }),
            abstand(10),
            s("Reisen/Gastfahrt", [&k, i] { return reisenAbschnitt(k, i); }),
            abstand(10),
            s("Standzeiten", [&k, i] { return standzeitenAbschnitt(k, i); }),
            abstand(10),
            s("Tätigkeiten außerhalb", [&k, i] { return taetigkeitenAbschnitt(k, i); }),
            abstand(10),
            s("Stundenrechnung", [this, i] { return stundenrechnung(i); }),
            abstand(10),
            s("Auslagen", [&k] { return auslagenAbschnitt(k); }),
            abstand(10),
            s("Bemerkungen", [&k, i] { return bemerkungenAbschnitt(k, i); }),
            abstand(20),
            s("Unterschrift", [this] { return unterschrift(); }),
        };
        return section;
    }

private:
    // The section's block, measured at the text width so that a failure of
    // its layout also shows as the notice; the notice on any failure.
    PdfBlockPtr sicher(const QString& name, const std::function<PdfBlockPtr()>& bauen) const
    {
        try {
            if (m_vorAbschnitt)
                m_vorAbschnitt(name);
            PdfBlockPtr block = bauen();
            if (!block)
                return abstand(0);
            block->height(kTextBreite);
            return block;
        } catch (...) {
            PdfBoxStyle style;
            style.inset = QMarginsF(4, 4, 4, 4);
            return std::make_shared<PdfBox>(
                text(DailyReportPdfService::abschnittFehlerText(name), m_k.schriften.normal->at(8), kGrau), style);
        }
    }

    ShiftSpecificData schicht(int i) const
    {
        const auto& shifts = m_k.eingaben.tag.shifts;
        return i < int(shifts.size()) ? shifts[std::size_t(i)] : ShiftSpecificData{};
    }

    PdfBlockPtr kopfBlock(int i) const
    {
        const Schriften& f = m_k.schriften;
        const ShiftSpecificData s = schicht(i);
        const DayStatus status = m_k.eingaben.tag.dayStatus;

        std::vector<PdfBlockPtr> links{compat::SignaturPdf::signaturLogoOderName(
            m_signatur, PdfAlign::left, PdfVAlign::center, 110, 34, f.fett, 10)};
        if (m_signatur.logo) {
            if (!m_signatur.firmenname.isEmpty())
                links.push_back(text(m_signatur.firmenname, f.fett->at(6.5)));
            if (const QString anschrift = m_signatur.anschriftEinzeilig(); !anschrift.isEmpty())
                links.push_back(text(anschrift, f.normal->at(6.5), kGrau));
        }

        std::vector<PdfBlockPtr> mitte{text(QStringLiteral("TAGESBERICHT"), f.fett->at(18), kTitelBlau, PdfAlign::center)};
        if (const QString kunde = DailyReportPdfService::kundeDerSchicht(s); !kunde.isEmpty())
            mitte.push_back(text(kunde, f.fett->at(11), Qt::black, PdfAlign::center));
        mitte.push_back(abstand(3));
        mitte.push_back(dienstartMarke(DailyReportPdfService::dienstartLabel(s, status, m_k.fahrerAnsicht).toUpper(),
                                       pdfFarbe(roster::bericht::fuerSchicht(s, status)), f));

        std::vector<PdfBlockPtr> rechts{
            text(QStringLiteral("Datum: ") + datumText(m_k.eingaben.datum), f.normal->at(9), Qt::black, PdfAlign::right),
            text(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(laeufe()), f.normal->at(8), kGrau, PdfAlign::right)};

        auto reihe = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{std::make_shared<PdfColumn>(std::move(links)), 110, 0},
                                    {std::make_shared<PdfColumn>(std::move(mitte), PdfAlign::center), 0, 1},
                                    {std::make_shared<PdfColumn>(std::move(rechts)), 110, 0}},
            PdfVAlign::center);
        auto linie = std::make_shared<PdfPaintedBlock>(1.2, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(area, kTitelBlau);
        });
        return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{reihe, abstand(5), linie, abstand(10)});
    }

    PdfBlockPtr mitarbeiter() const
    {
        const Schriften& f = m_k.schriften;
        const TagesberichtEingaben& e = m_k.eingaben;
        const QString name = e.nutzer.displayName && !e.nutzer.displayName->isEmpty() ? *e.nutzer.displayName
                                                                                       : e.nutzer.email;
        const QString nummer = e.vertrag && !e.vertrag->personnelNumber.isEmpty() ? e.vertrag->personnelNumber
                                                                                   : e.nutzer.id.left(8).toUpper();
        std::vector<PdfBlockPtr> spalte{std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{
                {text((m_k.fahrerAnsicht ? QStringLiteral("TF") : QStringLiteral("KAST")) + QStringLiteral(": ") + name,
                      f.fett->at(10)),
                 0, 1},
                {text(QStringLiteral("Pers.-Nr: ") + nummer, f.normal->at(9), Qt::black, PdfAlign::right), 0, 0}},
            PdfVAlign::center, 8)};
        if (e.vertrag && !e.vertrag->street.isEmpty())
            spalte.push_back(text(QStringLiteral("Anschrift: ") + e.vertrag->street + u' ' + e.vertrag->houseNumber
                                      + QStringLiteral(", ") + e.vertrag->zipCode + u' ' + e.vertrag->city,
                                  f.normal->at(8), kGrau));
        spalte.push_back(text(QStringLiteral("Resturlaub: ") + QString::number(e.resturlaub) + QStringLiteral(" Tage"),
                              f.fett->at(8), kGruen));
        return std::make_shared<PdfColumn>(std::move(spalte));
    }

    PdfBlockPtr stundenrechnung(int i) const
    {
        const Schriften& f = m_k.schriften;
        const TagesberichtEingaben& e = m_k.eingaben;
        const ShiftSpecificData s = schicht(i);

        QString titel = QStringLiteral("STUNDENRECHNUNG (DIESE SCHICHT)");
        if (const QString kunde = DailyReportPdfService::kundeDerSchicht(s); !kunde.isEmpty())
            titel += QStringLiteral(" - ") + kunde;

        const auto reiseMinuten = [](const std::optional<day_document::TravelData>& leg) {
            return leg ? std::chrono::duration_cast<std::chrono::minutes>(leg->dauer()).count() : qint64(0);
        };
        const qint64 gastMinuten = reiseMinuten(s.travelBefore) + reiseMinuten(s.travelAfter);
        const PdfBlockPtr tabelle1 = kennzahlTabelle({
            {kennzahl(QStringLiteral("Dienstbeginn"), uhr(beginnDer(s)), f),
             kennzahl(QStringLiteral("Dienstende"), uhr(endeDer(s)), f),
             kennzahl(QStringLiteral("Pausen Dauer"), dauerText(DailyReportPdfService::calculateShiftPause(s)) + u'h', f)},
            {kennzahl(QStringLiteral("Gastfahrten (Schicht)"), eineStelle(double(gastMinuten) / 60.0), f),
             kennzahl(QStringLiteral("Pausen Intervall"), pausenIntervall(s), f), leereKennzahl(f)},
        });

        const qint64 istMinuten =
            std::chrono::duration_cast<std::chrono::minutes>(DailyReportPdfService::istDauer(s, e.pausenBezahlt)).count();
        const double ist = double(istMinuten) / 60.0;
        const double abrechnung = ist < e.mindestStunden ? e.mindestStunden : ist;
        const auto zahl = [&e](const QString& wert) { return e.zahlenVerfuegbar ? wert : kNichtVerfuegbar; };
        const PdfBlockPtr tabelle2 = kennzahlTabelle({
            {kennzahl(QStringLiteral("Ist (Schicht)"), DailyReportPdfService::stundenText(ist), f),
             kennzahl(QStringLiteral("Abrechnung (Schicht)"), DailyReportPdfService::stundenText(abrechnung), f),
             leereKennzahl(f)},
            {kennzahl(QStringLiteral("Nachtstunden"), zahl(eineStelle(e.nachtStunden)), f),
             kennzahl(QStringLiteral("Sonntagsstunden"), zahl(eineStelle(e.sonntagsStunden)), f),
             kennzahl(QStringLiteral("Feiertagsstunden"), zahl(eineStelle(e.feiertagsStunden)), f, kFeiertag)},
            {kennzahl(QStringLiteral("VMA"),
                      zahl(QString::number(e.verpflegung.value(QStringLiteral("total"), 0.0), 'f', 2)
                           + QStringLiteral(" EUR")),
                      f),
             kennzahl(QStringLiteral("Ist-Stunden Monat"), zahl(eineStelle(e.istStundenMonat)), f), leereKennzahl(f)},
        });
        return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
            abschnittsTitel(titel, f), tabelle1, abstand(8),
            abschnittsTitel(QStringLiteral("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"), f), tabelle2});
    }

    PdfBlockPtr unterschrift() const
    {
        const Schriften& f = m_k.schriften;
        const DateTime jetzt = m_jetzt.toLocal();
        const QString erstellt = QStringLiteral("Erstellt am: ") + datumText(jetzt.date()) + u' '
                                 + uhrOderLeer(jetzt);
        const QString label = m_k.fahrerAnsicht ? QStringLiteral("Unterschrift Triebfahrzeugführer / Datum")
                                                : QStringLiteral("Unterschrift Kastelor / Datum");
        auto linie = std::make_shared<PdfPaintedBlock>(0.8, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(area, Qt::black);
        });
        auto feld = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
            linie, abstand(2), text(label, f.fett->at(7), Qt::black, PdfAlign::center)});
        return std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{text(erstellt, f.normal->at(8)), 0, 1}, {feld, 180, 0}}, PdfVAlign::bottom);
    }

    TagesberichtEingaben m_eingaben;
    UnternehmensSignatur m_signatur;
    Kontext m_k;
    DateTime m_jetzt;
    std::function<void(const QString&)> m_vorAbschnitt;
};

} // namespace

// --- The service ------------------------------------------------------------------------------

DailyReportPdfService::DailyReportPdfService(Umgebung umgebung) : m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.uhr)
        m_umgebung.uhr = DateTime::now;
    if (!m_umgebung.signatur)
        m_umgebung.signatur = [](QString tenantId) { return UnternehmensSignatur::laden(std::move(tenantId)); };
}

DailyReportPdfService::~DailyReportPdfService() = default;

QString DailyReportPdfService::dateiName(const QDate& datum, const DateTime& jetzt)
{
    const DateTime l = jetzt.toLocal();
    return QStringLiteral("Tagesbericht_") + dayKeyOf(datum) + u'_'
           + QStringLiteral("%1%2%3")
                 .arg(l.hour(), 2, 10, QLatin1Char('0'))
                 .arg(l.minute(), 2, 10, QLatin1Char('0'))
                 .arg(l.second(), 2, 10, QLatin1Char('0'))
           + QStringLiteral(".pdf");
}

QString DailyReportPdfService::abschnittFehlerText(const QString& name)
{
    return QStringLiteral("Abschnitt „") + name
           + QStringLiteral("“ konnte nicht dargestellt werden. Bitte die Angaben im Dienstplan prüfen.");
}

Duration DailyReportPdfService::calculateShiftPause(const ShiftSpecificData& s)
{
    Duration summe = Duration::zero();
    if (!s.pauseEntries.empty()) {
        for (const day_document::PauseEntry& p : s.pauseEntries)
            summe += spanne(p.startTime, p.endTime);
        return summe;
    }
    for (std::size_t i = 0; i + 1 < s.pauseTimes.size(); i += 2)
        summe += spanne(s.pauseTimes[i], s.pauseTimes[i + 1]);
    return summe;
}

Duration DailyReportPdfService::istDauer(const ShiftSpecificData& s, bool pausenBezahlt)
{
    Duration dauer = spanne(beginnDer(s), endeDer(s));
    if (!pausenBezahlt)
        dauer -= calculateShiftPause(s);
    // A pause list longer than the shift gives no time, never a negative one.
    return std::max(dauer, Duration::zero());
}

QString DailyReportPdfService::dienstartLabel(const ShiftSpecificData& s, DayStatus status, bool fahrerAnsicht)
{
    if (status == DayStatus::storniert)
        return QStringLiteral("Ausfall");
    return day_document::ShiftRoleLabel::forShift(s, fahrerAnsicht);
}

QString DailyReportPdfService::kundeDerSchicht(const ShiftSpecificData& s)
{
    QString kunde = (s.evuCustomer ? *s.evuCustomer : s.clientName.text()).trimmed();
    if (kunde.isEmpty() && !s.trainRuns.empty())
        kunde = s.trainRuns.front().evuCustomer.value_or(QString()).trimmed();
    return kunde;
}

QString DailyReportPdfService::stundenText(double stunden)
{
    const qint64 minuten = std::llround(stunden * 60.0);
    return QString::number(minuten / 60) + u':'
           + QStringLiteral("%1").arg(minuten % 60, 2, 10, QLatin1Char('0')) + u'h';
}

std::unique_ptr<PdfDocument> DailyReportPdfService::dokument(const TagesberichtEingaben& eingaben,
                                                             const UnternehmensSignatur& signatur) const
{
    Schriften f{compat::PdfFonts::regular(), compat::PdfFonts::bold(), compat::PdfFonts::italic()};
    auto aufbau = std::make_shared<Aufbau>(eingaben, signatur, f, m_umgebung.uhr(), m_umgebung.vorAbschnitt);
    auto document = std::make_unique<PdfDocument>();
    document->setTitle(QStringLiteral("Tagesbericht ") + datumText(eingaben.datum));
    for (int i = 0; i < aufbau->laeufe(); ++i)
        document->addSection(aufbau->lauf(i));
    return document;
}

QCoro::Task<QString> DailyReportPdfService::generateDailyReportPdf(TagesberichtEingaben eingaben)
{
    const Umgebung umgebung = m_umgebung;
    const UnternehmensSignatur signatur = co_await umgebung.signatur(eingaben.nutzer.tenantId);
    const std::unique_ptr<PdfDocument> document = dokument(eingaben, signatur);
    const QString ordner = umgebung.ordner.isEmpty() ? compat::getVeylTemporaryDirectory() : umgebung.ordner;
    QString pfad = document->save(ordner, dateiName(eingaben.datum, umgebung.uhr()));
    co_return pfad;
}

} // namespace veyl::legacy::roster_admin
