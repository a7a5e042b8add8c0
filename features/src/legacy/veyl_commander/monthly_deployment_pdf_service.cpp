#include "monthly_deployment_pdf_service.h"

#include "legacy/compat/pdf_fonts.h"
#include "legacy/compat/unternehmens_signatur.h"
#include "legacy/compat/unternehmens_signatur_pdf.h"
#include "legacy/compat/veyl_file_system_error.h"
#include "legacy/compat/veyl_temp_folder.h"
#include "legacy/roster_admin/zeitstrahl_pdf.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/stored_reading.h"
#include "errors/errors.h"
#include "page/pdf_layout.h"
#include "roster/day_keys.h"
#include "store/veyl_time_limit.h"

#include <QDir>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace veyl::veyl_commander {

using namespace veyl::docs;
using compat::UnternehmensSignatur;
using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using Einsatzplan::AbsoluteShift;
using Einsatzplan::Farbschluessel;

EinsatzplanStatistik EinsatzplanStatistik::plus(const EinsatzplanStatistik& w) const
{
    EinsatzplanStatistik s = *this;
    s.arbeitstage += w.arbeitstage;
    s.schichten += w.schichten;
    s.gesamtStunden += w.gesamtStunden;
    s.nachtStunden += w.nachtStunden;
    s.sonntagsStunden += w.sonntagsStunden;
    s.feiertagsStunden += w.feiertagsStunden;
    s.bereitschaftNacht += w.bereitschaftNacht;
    s.bereitschaftSonntag += w.bereitschaftSonntag;
    s.bereitschaftFeiertag += w.bereitschaftFeiertag;
    s.gastfahrtStunden += w.gastfahrtStunden;
    s.urlaubstage += w.urlaubstage;
    s.krankheitstage += w.krankheitstage;
    s.verpflegung += w.verpflegung;
    if (w.heute && (!s.heute || *s.heute < *w.heute))
        s.heute = w.heute;
    return s;
}

// --- Pure rules ------------------------------------------------------------------------------

namespace Einsatzplan {

struct GeleseneTage {
    // Key order, as the stored map gives them.
    std::vector<std::pair<QString, DayData>> tage;
};

namespace {

QString einsatzZweistellig(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Clock minutes of a moment counted from midnight of the day.
qint64 uhrMinutenAb(const QDate& tag, const DateTime& zeit)
{
    const DateTime l = zeit.toLocal();
    return tag.daysTo(l.date()) * 1440 + l.hour() * 60 + l.minute();
}

QString minutenUhr(qint64 minuten)
{
    return einsatzZweistellig(minuten / 60) + u':' + einsatzZweistellig(minuten % 60);
}

} // namespace

std::shared_ptr<const GeleseneTage> lesen(const QMap<QString, VeylValue>& tagDokumente, const QSet<QString>& ausgeblendet)
{
    auto gelesen = std::make_shared<GeleseneTage>();
    for (auto it = tagDokumente.cbegin(); it != tagDokumente.cend(); ++it) {
        if (ausgeblendet.contains(it.key()) || !it.value().isMap())
            continue;
        try {
            gelesen->tage.emplace_back(it.key(), DayData::fromJson(it.value().toMap()));
        } catch (const std::exception&) {
            // An unreadable day shows nothing of its own.
        }
    }
    return gelesen;
}

std::optional<DayStatus> statusVon(const GeleseneTage& tage, const QString& dayKey)
{
    for (const auto& [key, tag] : tage.tage)
        if (key == dayKey)
            return tag.dayStatus;
    return std::nullopt;
}

std::vector<AbsoluteShift> absoluteSchichten(const GeleseneTage& tage)
{
    std::vector<AbsoluteShift> schichten;
    for (const auto& [key, tag] : tage.tage) {
        for (const ShiftSpecificData& s : tag.shifts) {
            const std::optional<DateTime> beginn = s.startTime ? s.startTime : s.scheduleStartTime;
            const std::optional<DateTime> ende = s.endTime ? s.endTime : s.scheduleEndTime;
            if (!beginn || !ende)
                continue;
            AbsoluteShift a;
            a.shiftStart = *beginn;
            a.shiftEnd = ende->isAfter(*beginn) ? *ende : day_document::amFolgetag(*ende);
            // A stored end on a later date than the clock-time rule expects
            // stays as it is; an end still not after the start (a start a day
            // late) cannot be placed.
            if (!a.shiftEnd.isAfter(a.shiftStart))
                continue;
            if (!s.trainRuns.empty())
                a.firstTrainNumber = s.trainRuns.front().trainNumber;
            a.farbe = legacy::roster::bericht::fuerSchicht(s, tag.dayStatus);
            schichten.push_back(std::move(a));
        }
    }
    return schichten;
}

QDate montagVon(const QDate& tag) { return tag.addDays(1 - tag.dayOfWeek()); }

int wochenZeilen(const QDate& start, const QDate& ende)
{
    if (!start.isValid() || !ende.isValid() || ende < start)
        return 0;
    const qint64 tage = montagVon(start).daysTo(ende) + 1;
    return int((tage + 6) / 7);
}

TagesBalken tagesBalken(const QDate& tag, const std::vector<AbsoluteShift>& schichten)
{
    TagesBalken balken;
    struct Stueck {
        qint64 von;
        qint64 bis;
        QColor farbe;
    };
    std::vector<Stueck> stuecke;
    qint64 fruehester = 1440;
    qint64 spaetester = 0;
    bool vorher = false;
    bool nachher = false;
    for (const AbsoluteShift& s : schichten) {
        const qint64 von = uhrMinutenAb(tag, s.shiftStart);
        const qint64 bis = uhrMinutenAb(tag, s.shiftEnd);
        if (!(von < 1440 && bis > 0))
            continue;
        balken.leer = false;
        const qint64 a = std::max<qint64>(von, 0);
        const qint64 b = std::min<qint64>(bis, 1440);
        if (a < b)
            stuecke.push_back({a, b, legacy::roster_admin::pdfFarbe(s.farbe)});
        fruehester = std::min(fruehester, a);
        spaetester = std::max(spaetester, b);
        vorher = vorher || von < 0;
        nachher = nachher || bis > 1440;
        if (s.firstTrainNumber && !s.firstTrainNumber->isEmpty() && !balken.zugnummern.contains(*s.firstTrainNumber))
            balken.zugnummern.append(*s.firstTrainNumber);
    }
    if (balken.leer)
        return balken;

    std::stable_sort(stuecke.begin(), stuecke.end(), [](const Stueck& x, const Stueck& y) { return x.von < y.von; });
    const QColor frei = legacy::roster_admin::pdfFarbe(Farbschluessel::frei);
    qint64 bisher = 0;
    for (const Stueck& s : stuecke) {
        if (s.bis <= bisher)
            continue; // wholly under an earlier one
        const qint64 von = std::max(s.von, bisher);
        if (von > bisher)
            balken.stuecke.push_back({int(bisher), int(von), frei});
        balken.stuecke.push_back({int(von), int(s.bis), s.farbe});
        bisher = s.bis;
    }
    if (bisher < 1440)
        balken.stuecke.push_back({int(bisher), 1440, frei});

    balken.startGrau = vorher;
    balken.startText = vorher ? QStringLiteral("00:00") : minutenUhr(fruehester);
    balken.endeGrau = nachher;
    balken.endeText = nachher ? QStringLiteral("24:00") : minutenUhr(spaetester);
    return balken;
}

std::vector<QDate> ausgeblendeteDaten(const QSet<QString>& ausgeblendet, const QDate& start, const QDate& ende)
{
    std::vector<QDate> daten;
    for (const QString& key : ausgeblendet) {
        if (key.size() != 8)
            continue;
        const std::optional<DateTime> tag = roster::day_keys::dayOf(key);
        if (!tag)
            continue;
        const QDate d = tag->date();
        if (d < start || d > ende)
            continue;
        daten.push_back(d);
    }
    std::sort(daten.begin(), daten.end());
    return daten;
}

QString ausgeblendetHinweis(const std::vector<QDate>& daten)
{
    if (daten.empty())
        return {};
    QStringList texte;
    for (const QDate& d : daten)
        texte.append(d.toString(QStringLiteral("dd.MM.")));
    return QStringLiteral("Nicht berücksichtigt (") + QString::number(qsizetype(daten.size()))
           + QStringLiteral(" Tag(e)): ") + texte.join(QStringLiteral(", "));
}

QString stundenText(double stunden)
{
    const qint64 minuten = std::llround(stunden * 60.0);
    const qint64 betrag = std::abs(minuten);
    return (minuten < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 60) + QStringLiteral("h ")
           + einsatzZweistellig(betrag % 60) + u'm';
}

QString euroText(double betrag) { return QString::number(betrag, 'f', 2) + QStringLiteral(" EUR"); }

QString nachtLabel(int von, int bis)
{
    return QStringLiteral("davon Nachtstunden (") + einsatzZweistellig(von) + u'-' + einsatzZweistellig(bis)
           + QStringLiteral("), inkl. Bereitschaft:");
}

QString dateiName(const QDate& start, const QDate& ende, const QString& suffix)
{
    return QStringLiteral("Einsatzplan_") + dayKeyOf(start) + u'_' + dayKeyOf(ende) + u'_' + suffix
           + QStringLiteral(".pdf");
}

QColor statusFarbe(DayStatus status)
{
    switch (status) {
    case DayStatus::frei:
    case DayStatus::wunschfrei:
        return QColor(0x2E, 0x7D, 0x32);
    case DayStatus::urlaub:
        return QColor(0x15, 0x65, 0xC0);
    case DayStatus::krank:
    case DayStatus::storniert:
        return QColor(0xEF, 0x6C, 0x00);
    case DayStatus::verfuegbar:
        return QColor(0x6A, 0x1B, 0x9A);
    case DayStatus::none:
        break;
    }
    return Qt::black;
}

} // namespace Einsatzplan

// --- The document ------------------------------------------------------------------------------

namespace {

const QColor kEpGrau42{0x42, 0x42, 0x42};
const QColor kEpGrau61{0x61, 0x61, 0x61};
const QColor kEpGrau75{0x75, 0x75, 0x75};
const QColor kEpLinie{0xBD, 0xBD, 0xBD};
const QColor kEpLeerKopf{0xF5, 0xF5, 0xF5};
const QColor kEpWerktag{0xE0, 0xE0, 0xE0};
const QColor kEpWochenende{0xBB, 0xDE, 0xFB};
const QColor kEpTitelGrund{0xEE, 0xEE, 0xEE};
const QColor kEpZugBlau{0x0D, 0x47, 0xA1};
const QColor kEpOrange{0xEF, 0x6C, 0x00};

constexpr double kEpKopfHoehe = 15;
constexpr double kEpZellHoehe = 65;
constexpr double kEpBalkenBreite = 78;
constexpr double kEpBalkenHoehe = 6;

struct EpSchriften {
    VeylDocFontRef normal;
    VeylDocFontRef fett;
};

PdfBlockPtr epText(const QString& value, const QFont& font, QColor color = Qt::black, PdfAlign align = PdfAlign::left,
                   int maxLines = 0)
{
    PdfTextStyle style;
    style.align = align;
    style.maxLines = maxLines;
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{PdfRun{value, font, color}}, style);
}

PdfBlockPtr epAbstand(double hoehe) { return std::make_shared<PdfSpace>(hoehe); }

PdfBlockPtr epRahmen(PdfBlockPtr kind, QMarginsF inset, QColor rahmen = QColor(), double breite = 0,
                     QColor grund = QColor(), PdfSides seiten = PdfSides::all())
{
    PdfBoxStyle style;
    style.inset = inset;
    style.fill = grund;
    if (rahmen.isValid()) {
        style.frameColor = rahmen;
        style.frameWidth = breite;
    }
    style.sides = seiten;
    return std::make_shared<PdfBox>(std::move(kind), style);
}

// The text cut with an ellipsis to the width.
QString epGekuerzt(const QString& text, const QFont& font, double breite)
{
    if (PdfText::width(text, font) <= breite)
        return text;
    QString t = text;
    while (!t.isEmpty() && PdfText::width(t + QStringLiteral("…"), font) > breite)
        t.chop(1);
    return t.isEmpty() ? QString() : t + QStringLiteral("…");
}

// What one day of the calendar shows.
struct EpTag {
    QDate datum;
    bool leer = true; // outside the period or left out
    std::optional<DayStatus> status;
    Einsatzplan::TagesBalken balken;
};

// The calendar: a head row and a data row per week, seven equal columns,
// 0.5-point black lines around and between all cells. It breaks between
// weeks.
class EpKalender : public PdfBlock {
public:
    EpKalender(std::shared_ptr<const std::vector<std::array<EpTag, 7>>> wochen, EpSchriften f, int von, int bis)
        : m_wochen(std::move(wochen)), m_f(std::move(f)), m_von(von), m_bis(bis)
    {
    }

    double height(double) const override { return (m_bis - m_von) * (kEpKopfHoehe + kEpZellHoehe); }
    bool breakable() const override { return m_bis - m_von > 1; }
    double firstUnitHeight(double) const override { return kEpKopfHoehe + kEpZellHoehe; }
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double, double available) const override
    {
        const int passen = int(std::floor((available + 0.01) / (kEpKopfHoehe + kEpZellHoehe)));
        if (passen <= 0)
            return {nullptr, std::make_shared<EpKalender>(m_wochen, m_f, m_von, m_bis)};
        if (m_von + passen >= m_bis)
            return {std::make_shared<EpKalender>(m_wochen, m_f, m_von, m_bis), nullptr};
        return {std::make_shared<EpKalender>(m_wochen, m_f, m_von, m_von + passen),
                std::make_shared<EpKalender>(m_wochen, m_f, m_von + passen, m_bis)};
    }

    void paint(QPainter& painter, const QRectF& area) const override
    {
        const double spalte = area.width() / 7;
        double y = area.top();
        for (int w = m_von; w < m_bis; ++w) {
            const auto& woche = (*m_wochen)[std::size_t(w)];
            for (int t = 0; t < 7; ++t) {
                const QRectF kopf(area.left() + t * spalte, y, spalte, kEpKopfHoehe);
                const QRectF zelle(kopf.left(), y + kEpKopfHoehe, spalte, kEpZellHoehe);
                tagMalen(painter, woche[std::size_t(t)], kopf, zelle);
            }
            y += kEpKopfHoehe + kEpZellHoehe;
        }
        // The lines over the fills.
        painter.save();
        painter.setPen(QPen(Qt::black, 0.5));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i <= 7; ++i)
            painter.drawLine(QPointF(area.left() + i * spalte, area.top()), QPointF(area.left() + i * spalte, y));
        double z = area.top();
        for (int w = m_von; w <= m_bis; ++w) {
            painter.drawLine(QPointF(area.left(), z), QPointF(area.right(), z));
            if (w < m_bis)
                painter.drawLine(QPointF(area.left(), z + kEpKopfHoehe), QPointF(area.right(), z + kEpKopfHoehe));
            z += kEpKopfHoehe + kEpZellHoehe;
        }
        painter.restore();
    }

private:
    void tagMalen(QPainter& painter, const EpTag& tag, const QRectF& kopf, const QRectF& zelle) const
    {
        if (tag.leer) {
            painter.fillRect(kopf, kEpLeerKopf);
            // The diagonal over an 80 × 65 area at the cell's foot.
            const double breite = std::min(80.0, zelle.width());
            const QRectF feld(zelle.center().x() - breite / 2, zelle.bottom() - kEpZellHoehe, breite, kEpZellHoehe);
            painter.save();
            painter.setPen(QPen(kEpLinie, 0.5));
            painter.drawLine(feld.bottomLeft(), feld.topRight());
            painter.restore();
            return;
        }
        const bool wochenende = tag.datum.dayOfWeek() >= 6;
        painter.fillRect(kopf, wochenende ? kEpWochenende : kEpWerktag);
        static const QLocale deutsch(QLocale::German, QLocale::Germany);
        PdfText::drawFitted(painter, kopf, deutsch.toString(tag.datum, QStringLiteral("ddd, dd.MM.")), m_f.fett->at(7),
                            PdfAlign::center, PdfVAlign::center);

        if (tag.status && *tag.status != DayStatus::none) {
            PdfText::drawFitted(painter, zelle.adjusted(2, 2, -2, -2), day_document::label(*tag.status).toUpper(),
                                m_f.fett->at(8), PdfAlign::center, PdfVAlign::center,
                                Einsatzplan::statusFarbe(*tag.status));
            return;
        }
        const Einsatzplan::TagesBalken& b = tag.balken;
        if (b.leer)
            return;

        const QFont zeitFont = m_f.fett->at(5);
        const double zeile = PdfText::lineHeight(zeitFont);
        const double hoehe = zeile + 1 + kEpBalkenHoehe;
        const double breite = std::min(kEpBalkenBreite, zelle.width() - 2);
        const QRectF block(zelle.center().x() - breite / 2, zelle.center().y() - hoehe / 2, breite, hoehe);

        const QString start = b.startText.isEmpty() ? QStringLiteral("--:--") : b.startText;
        const QString ende = b.endeText.isEmpty() ? QStringLiteral("--:--") : b.endeText;
        const double zeitBreite = std::max(PdfText::width(start, zeitFont), PdfText::width(ende, zeitFont)) + 1;
        const QRectF links(block.left(), block.top(), zeitBreite, zeile);
        const QRectF rechts(block.right() - zeitBreite, block.top(), zeitBreite, zeile);
        PdfText::drawFitted(painter, links, start, zeitFont, PdfAlign::left, PdfVAlign::center,
                            b.startGrau ? kEpGrau75 : QColor(Qt::black));
        PdfText::drawFitted(painter, rechts, ende, zeitFont, PdfAlign::right, PdfVAlign::center,
                            b.endeGrau ? kEpGrau75 : QColor(Qt::black));
        if (!b.zugnummern.isEmpty()) {
            const QRectF mitte(links.right() + 1, block.top(), rechts.left() - links.right() - 2, zeile);
            const QString text = epGekuerzt(b.zugnummern.join(QStringLiteral(", ")), zeitFont, mitte.width());
            if (!text.isEmpty())
                PdfText::drawFitted(painter, mitte, text, zeitFont, PdfAlign::center, PdfVAlign::center, kEpZugBlau);
        }
        const QRectF bar(block.left(), block.top() + zeile + 1, breite, kEpBalkenHoehe);
        const double proMinute = breite / 1440.0;
        for (const Einsatzplan::BalkenStueck& s : b.stuecke)
            painter.fillRect(QRectF(bar.left() + s.von * proMinute, bar.top(), (s.bis - s.von) * proMinute, bar.height()),
                             s.farbe);
    }

    std::shared_ptr<const std::vector<std::array<EpTag, 7>>> m_wochen;
    EpSchriften m_f;
    int m_von;
    int m_bis;
};

// Builds one plan's blocks.
class EpAufbau {
public:
    EpAufbau(const MonthlyDeploymentPdfService::Eingaben& e, const UnternehmensSignatur& signatur, EpSchriften f,
             DateTime jetzt)
        : m_e(e), m_signatur(signatur), m_f(std::move(f)), m_jetzt(jetzt)
    {
    }

    PdfBlockPtr kopf() const
    {
        std::vector<PdfRowPart> links;
        if (m_signatur.logo) {
            links.push_back({compat::SignaturPdf::signaturLogoOderName(m_signatur, PdfAlign::left, PdfVAlign::center, 90,
                                                                       22, m_f.fett),
                             90, 0});
            links.push_back({epAbstand(0), 6, 0});
        }
        std::vector<PdfBlockPtr> firma;
        if (!m_signatur.firmenname.isEmpty())
            firma.push_back(epText(m_signatur.firmenname, m_f.fett->at(9), kEpGrau42));
        if (const QString anschrift = m_signatur.anschriftEinzeilig(); !anschrift.isEmpty())
            firma.push_back(epText(anschrift, m_f.normal->at(7), kEpGrau61));
        links.push_back({std::make_shared<PdfColumn>(std::move(firma)), 0, 1});
        const DateTime jetzt = m_jetzt.toLocal();
        links.push_back({epText(QStringLiteral("Erstellt am: ")
                                    + jetzt.toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                m_f.normal->at(8), kEpGrau61, PdfAlign::right),
                         0, 0});
        auto zeile1 = std::make_shared<PdfRow>(std::move(links), PdfVAlign::center);

        const QString name = m_e.konto.displayName && !m_e.konto.displayName->isEmpty() ? *m_e.konto.displayName
                                                                                       : m_e.konto.email;
        auto nameZeile = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{epText(QStringLiteral("Name: ") + name, m_f.fett->at(10)), 0, 0},
                                    {epText(QStringLiteral("Funktion: Triebfahrzeugführer (Strecke)"), m_f.normal->at(9)),
                                     0, 0}},
            PdfVAlign::center, 40);
        auto linie = std::make_shared<PdfPaintedBlock>(1, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(area, Qt::black);
        });
        auto spalte = std::make_shared<PdfColumn>(
            std::vector<PdfBlockPtr>{
                zeile1, epAbstand(10),
                epText(QStringLiteral("Einsatzplan Einzeln"), m_f.fett->at(16), Qt::black, PdfAlign::center),
                epAbstand(5),
                epText(QStringLiteral("Zeitraum: ") + m_e.start.toString(QStringLiteral("dd.MM.yyyy"))
                           + QStringLiteral(" - ") + m_e.ende.toString(QStringLiteral("dd.MM.yyyy")),
                       m_f.fett->at(12), Qt::black, PdfAlign::center),
                epAbstand(10), std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{nameZeile}, PdfAlign::center),
                epAbstand(2), linie});
        return std::make_shared<PdfColumn>(
            std::vector<PdfBlockPtr>{epRahmen(spalte, QMarginsF(5, 5, 5, 5)), epAbstand(10)});
    }

    PdfBlockPtr fuss(const PdfPageContext& seite) const
    {
        const QColor grau = compat::SignaturPdf::kGrau;
        auto zeile = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{
                {epText(m_signatur.fussZeile(), m_f.normal->at(5.5), grau, PdfAlign::left, 2), 0, 1},
                {epText(QStringLiteral("Seite %1/%2").arg(seite.pageNumber).arg(seite.pageCount), m_f.normal->at(6),
                        grau, PdfAlign::right),
                 0, 0}},
            PdfVAlign::bottom, 8);
        return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{epAbstand(5), zeile});
    }

    std::vector<PdfBlockPtr> rumpf() const
    {
        const auto gelesen = Einsatzplan::lesen(m_e.tagDokumente, m_e.ausgeblendet);
        const PdfBlockPtr kalender = kalenderBlock(*gelesen);
        std::vector<PdfBlockPtr> legende{epAbstand(6), legendenBlock()};
        const std::vector<QDate> ausgeblendet = Einsatzplan::ausgeblendeteDaten(m_e.ausgeblendet, m_e.start, m_e.ende);
        if (!ausgeblendet.empty())
            legende.push_back(std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
                epAbstand(4), epText(Einsatzplan::ausgeblendetHinweis(ausgeblendet), m_f.fett->at(6.5), kEpOrange)}));
        const PdfBlockPtr legendenTeil = std::make_shared<PdfColumn>(std::move(legende));

        // Half a point all round keeps the outer lines inside the page's
        // content area, which clips.
        const auto innen = [](PdfBlockPtr block) { return epRahmen(std::move(block), QMarginsF(0.5, 0.5, 0.5, 0.5)); };
        if (Einsatzplan::wochenZeilen(m_e.start, m_e.ende) > 3)
            return {innen(kalender), innen(legendenTeil), epAbstand(10), innen(seitenleiste())};
        auto links = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{kalender, legendenTeil});
        return {innen(std::make_shared<PdfRow>(std::vector<PdfRowPart>{{links, 0, 7}, {seitenleiste(), 0, 3}},
                                               PdfVAlign::top, 10))};
    }

private:
    PdfBlockPtr kalenderBlock(const Einsatzplan::GeleseneTage& gelesen) const
    {
        const std::vector<AbsoluteShift> schichten = Einsatzplan::absoluteSchichten(gelesen);
        auto wochen = std::make_shared<std::vector<std::array<EpTag, 7>>>();
        const QDate nachEnde = m_e.ende.addDays(1);
        for (QDate montag = Einsatzplan::montagVon(m_e.start); montag < nachEnde; montag = montag.addDays(7)) {
            std::array<EpTag, 7> woche;
            for (int t = 0; t < 7; ++t) {
                EpTag& tag = woche[std::size_t(t)];
                tag.datum = montag.addDays(t);
                const QString key = dayKeyOf(tag.datum);
                tag.leer = tag.datum < m_e.start || tag.datum > m_e.ende || m_e.ausgeblendet.contains(key);
                if (tag.leer)
                    continue;
                tag.status = Einsatzplan::statusVon(gelesen, key);
                if (!tag.status || *tag.status == DayStatus::none)
                    tag.balken = Einsatzplan::tagesBalken(tag.datum, schichten);
            }
            wochen->push_back(woche);
        }
        return std::make_shared<EpKalender>(wochen, m_f, 0, int(wochen->size()));
    }

    PdfBlockPtr legendenBlock() const
    {
        const std::vector<Farbschluessel> keys{Farbschluessel::regeldienst, Farbschluessel::bereitschaft,
                                               Farbschluessel::gastfahrt,   Farbschluessel::schulung,
                                               Farbschluessel::wartezeit,   Farbschluessel::simulator,
                                               Farbschluessel::ausfall,     Farbschluessel::frei};
        auto zeile = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{epText(QStringLiteral("LEGENDE"), m_f.fett->at(6), kEpGrau61), 0, 0},
                                    {legacy::roster_admin::farbLegendePdf(keys, 6), 0, 1}},
            PdfVAlign::center, 10);
        return epRahmen(zeile, QMarginsF(6, 4, 6, 4), kEpLinie, 0.5);
    }

    PdfBlockPtr summenZeile(const QString& label, const QString& wert) const
    {
        auto zeile = std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{epText(label, m_f.normal->at(7)), 0, 1},
                                    {epText(wert, m_f.fett->at(7), Qt::black, PdfAlign::right), 0, 0}},
            PdfVAlign::center, 4);
        return epRahmen(zeile, QMarginsF(4, 3, 4, 3), kEpLinie, 0.5, QColor(),
                        PdfSides::only(false, false, false, true));
    }

    PdfBlockPtr seitenleiste() const
    {
        using Einsatzplan::stundenText;
        std::vector<PdfBlockPtr> teile{epRahmen(epText(QStringLiteral("STATISTIK / ÜBERSICHT"), m_f.fett->at(8)),
                                                QMarginsF(4, 4, 4, 4), QColor(), 0, kEpTitelGrund)};
        if (!m_e.statistik) {
            teile.push_back(epRahmen(epText(QStringLiteral("Statistik nicht verfügbar: Die Monatsabrechnung des "
                                                           "Mitarbeiters konnte nicht geladen werden."),
                                            m_f.normal->at(7)),
                                     QMarginsF(4, 3, 4, 3)));
        } else {
            const EinsatzplanStatistik& s = *m_e.statistik;
            const auto zeile = [&teile, this](const QString& label, const QString& wert) {
                teile.push_back(summenZeile(label, wert));
            };
            zeile(QStringLiteral("Arbeitstage (Dienste):"), QString::number(s.arbeitstage));
            zeile(QStringLiteral("Anzahl Schichten:"), QString::number(s.schichten));
            zeile(QStringLiteral("Gesamt-Arbeitszeit:"), stundenText(s.gesamtStunden));
            zeile(Einsatzplan::nachtLabel(s.nachtVon, s.nachtBis), stundenText(s.nachtStunden));
            zeile(QStringLiteral("davon Sonntagsstunden, inkl. Bereitschaft:"), stundenText(s.sonntagsStunden));
            zeile(QStringLiteral("davon Feiertagsstunden, inkl. Bereitschaft:"), stundenText(s.feiertagsStunden));
            if (s.bereitschaftNacht > 0)
                zeile(QStringLiteral("darin Bereitschaft (Nacht):"), stundenText(s.bereitschaftNacht));
            if (s.bereitschaftSonntag > 0)
                zeile(QStringLiteral("darin Bereitschaft (Sonntag):"), stundenText(s.bereitschaftSonntag));
            if (s.bereitschaftFeiertag > 0)
                zeile(QStringLiteral("darin Bereitschaft (Feiertag):"), stundenText(s.bereitschaftFeiertag));
            zeile(QStringLiteral("Gastfahrt-Stunden (An-/Abreise):"), stundenText(s.gastfahrtStunden));
            zeile(QStringLiteral("Urlaubstage:"), QString::number(s.urlaubstage));
            zeile(QStringLiteral("Krankheitstage:"), QString::number(s.krankheitstage));
            zeile(QStringLiteral("VMA / Verpflegungsmehraufwand:"), Einsatzplan::euroText(s.verpflegung));
            if (s.heute)
                teile.push_back(epRahmen(epText(QStringLiteral("Enthält geplante Tage nach dem ")
                                                    + s.heute->toString(QStringLiteral("dd.MM.yyyy")) + u'.',
                                                m_f.normal->at(6), kEpGrau61),
                                         QMarginsF(4, 3, 4, 3)));
        }
        teile.push_back(epAbstand(10));
        auto regel = std::make_shared<PdfPaintedBlock>(0.5, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(area, Qt::black);
        });
        teile.push_back(epRahmen(
            std::make_shared<PdfColumn>(
                std::vector<PdfBlockPtr>{epText(QStringLiteral("BEMERKUNGEN / HINWEISE"), m_f.fett->at(7)),
                                         epAbstand(40), regel,
                                         epText(QStringLiteral("Unterschrift Mitarbeiter / Datum"), m_f.normal->at(5),
                                                Qt::black, PdfAlign::center)},
                PdfAlign::center),
            QMarginsF(4, 4, 4, 4)));
        return epRahmen(std::make_shared<PdfColumn>(std::move(teile)), QMarginsF(), Qt::black, 0.5);
    }

    const MonthlyDeploymentPdfService::Eingaben& m_e;
    const UnternehmensSignatur& m_signatur;
    EpSchriften m_f;
    DateTime m_jetzt;
};

// The section's header and footer are built while the document is laid
// out; this keeps what they read alive.
struct EpHalter {
    MonthlyDeploymentPdfService::Eingaben eingaben;
    UnternehmensSignatur signatur;
    std::unique_ptr<EpAufbau> aufbau;
};

void epPruefen(const MonthlyDeploymentPdfService::Eingaben& e)
{
    if (!e.start.isValid() || !e.ende.isValid())
        throw ArgumentError(QStringLiteral("Der Zeitraum des Einsatzplans ist kein gültiges Datum."),
                            QStringLiteral("zeitraum"));
    if (e.ende < e.start)
        throw ArgumentError(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Beginn."), QStringLiteral("ende"));
}

} // namespace

// --- The service ------------------------------------------------------------------------------

MonthlyDeploymentPdfService::MonthlyDeploymentPdfService() : MonthlyDeploymentPdfService(Umgebung{}) {}

MonthlyDeploymentPdfService::MonthlyDeploymentPdfService(Umgebung umgebung)
    : m_umgebung(std::move(umgebung)), m_signatur(std::make_unique<UnternehmensSignatur>())
{
    if (!m_umgebung.uhr)
        m_umgebung.uhr = DateTime::now;
    if (!m_umgebung.signatur)
        m_umgebung.signatur = [](QString tenantId) { return UnternehmensSignatur::laden(std::move(tenantId)); };
    if (!m_umgebung.schreiber)
        m_umgebung.schreiber = [](const QString& ordner, const QString& name, const QByteArray& bytes) {
            const QString pfad = QDir(ordner).filePath(name);
            compat::writeFileReplacing(pfad, bytes);
            return pfad;
        };
}

MonthlyDeploymentPdfService::~MonthlyDeploymentPdfService() = default;

std::unique_ptr<PdfDocument> MonthlyDeploymentPdfService::dokument(const Eingaben& eingaben,
                                                                   const UnternehmensSignatur& signatur) const
{
    epPruefen(eingaben);
    auto halter = std::make_shared<EpHalter>();
    halter->eingaben = eingaben;
    halter->signatur = signatur;
    halter->aufbau = std::make_unique<EpAufbau>(halter->eingaben, halter->signatur,
                                                EpSchriften{compat::PdfFonts::regular(), compat::PdfFonts::bold()},
                                                m_umgebung.uhr());
    PdfSection section;
    section.format = PdfPageFormat::a4(true, 20);
    const PdfBlockPtr kopf = halter->aufbau->kopf();
    section.header = [kopf](const PdfPageContext&) { return kopf; };
    section.footer = [halter](const PdfPageContext& seite) { return halter->aufbau->fuss(seite); };
    section.body = halter->aufbau->rumpf();

    auto document = std::make_unique<PdfDocument>();
    document->setTitle(QStringLiteral("Einsatzplan Einzeln ") + eingaben.start.toString(QStringLiteral("dd.MM.yyyy"))
                       + QStringLiteral(" - ") + eingaben.ende.toString(QStringLiteral("dd.MM.yyyy")));
    document->addSection(std::move(section));
    return document;
}

QCoro::Task<void> MonthlyDeploymentPdfService::signaturLaden(QString tenantId)
{
    *m_signatur = UnternehmensSignatur::leer();
    if (tenantId.isEmpty())
        co_return;
    const SignaturLader lader = m_umgebung.signatur;
    const std::chrono::milliseconds zeitlimit = m_umgebung.signaturZeitlimit;
    try {
        QCoro::Task<UnternehmensSignatur> laden = lader(tenantId);
        UnternehmensSignatur geladen = co_await withTimeLimit(std::move(laden), zeitlimit);
        *m_signatur = std::move(geladen);
    } catch (...) {
        // Without the company data the plan is still made.
    }
}

QCoro::Task<QByteArray> MonthlyDeploymentPdfService::pdfBytes(Eingaben eingaben)
{
    epPruefen(eingaben);
    co_await signaturLaden(eingaben.konto.tenantId);
    const std::unique_ptr<PdfDocument> document = dokument(eingaben, *m_signatur);
    QByteArray bytes = document->toBytes();
    co_return bytes;
}

QCoro::Task<QString> MonthlyDeploymentPdfService::generateMonthlyDeploymentPdf(Eingaben eingaben)
{
    const QDate start = eingaben.start;
    const QDate ende = eingaben.ende;
    const QByteArray bytes = co_await pdfBytes(std::move(eingaben));
    const QString ordner = m_umgebung.ordner.isEmpty() ? compat::getVeylTemporaryDirectory() : m_umgebung.ordner;
    const DateTime jetzt = m_umgebung.uhr().toLocal();
    const QString zeit = jetzt.toQDateTime().toString(QStringLiteral("HHmmss"));
    QString pfad;
    try {
        pfad = m_umgebung.schreiber(ordner, Einsatzplan::dateiName(start, ende, zeit), bytes);
    } catch (const VeylFileSystemError&) {
        const QString ms = QString::number(m_umgebung.uhr().toQDateTime().toMSecsSinceEpoch());
        pfad = m_umgebung.schreiber(ordner, Einsatzplan::dateiName(start, ende, ms), bytes);
    }
    co_return pfad;
}

} // namespace veyl::veyl_commander
