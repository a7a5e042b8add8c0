#include "shift_report_pdf_service.h"

#include "legacy/compat/ablage_anzeige.h"
#include "legacy/compat/pdf_fonts.h"
#include "legacy/compat/protokoll_kopf.h"

#include "page/pdf_layout.h"

#include <QPainter>

#include "errors/failure_text.h"

#include <exception>

namespace veyl::legacy::shift_reports {

using namespace veyl::docs;
using veyl::compat::ProtokollKopf;
using veyl::shift_reports::SignatureEntry;
using veyl::shift_reports::statusLabel;

namespace {

const QColor kGrey(0x75, 0x75, 0x75);
const QColor kRule(0x9E, 0x9E, 0x9E);
const QColor kLightGrey(0xEE, 0xEE, 0xEE);
const QColor kRed(0xC6, 0x28, 0x28);
constexpr double kLabelWidth = 150;


// dd.MM.yyyy of the date's own fields.
QString datum(const DateTime& t) { return zweistellig(t.day()) + u'.' + zweistellig(t.month()) + u'.' + QString::number(t.year()); }

QString datumZeit(const DateTime& time)
{
    const DateTime t = time.toLocal();
    return datum(t) + u' ' + zweistellig(t.hour()) + u':' + zweistellig(t.minute());
}

QString kurzZeit(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("-");
    const DateTime t = time->toLocal();
    return zweistellig(t.day()) + u'.' + zweistellig(t.month()) + QStringLiteral(". ") + zweistellig(t.hour()) + u':' + zweistellig(t.minute());
}

// HH:mm of the stored value as it is.
QString uhr(const std::optional<DateTime>& time)
{
    return time ? zweistellig(time->hour()) + u':' + zweistellig(time->minute()) : QStringLiteral("-");
}

QString eineStelle(double value) { return QString::number(value, 'f', 1); }

QString koordinate(const std::optional<double>& value)
{
    return value ? doubleTextForm(*value) : QStringLiteral("-");
}

bool hatText(const std::optional<QString>& text) { return text && !text->isEmpty(); }


// The faces of the document, loaded before anything is laid out.
struct Schriften {
    VeylDocFontRef regular;
    VeylDocFontRef bold;
    VeylDocFontRef italic;
};

PdfBlockPtr text(const QString& value, const QFont& font, QColor color = Qt::black, PdfAlign align = PdfAlign::left,
                 bool spans = false)
{
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{PdfRun{value, font, color}}, PdfTextStyle{align},
                                          spans);
}

PdfBlockPtr space(double height) { return std::make_shared<PdfSpace>(height); }

PdfBlockPtr rule(double width = 0.5, QColor color = kRule)
{
    return std::make_shared<PdfPaintedBlock>(width, [width, color](QPainter& painter, const QRectF& area) {
        painter.save();
        painter.setPen(QPen(color, width));
        const double y = area.top() + width / 2;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.restore();
    });
}

PdfBlockPtr column(std::vector<PdfBlockPtr> children) { return std::make_shared<PdfColumn>(std::move(children)); }

PdfBlockPtr placeholder(const QString& value, const Schriften& f) { return text(value, f.italic->at(10), kGrey); }

PdfBlockPtr sectionTitle(const QString& title, const Schriften& f)
{
    return std::make_shared<PdfKeepWithNext>(column({text(title, f.bold->at(14)), space(4)}));
}

// Two columns, labels 150 points wide and bold, every cell framed.
std::shared_ptr<PdfTable> kvTable(const QList<KvZeile>& rows, const Schriften& f, double width)
{
    std::vector<PdfTableRow> table;
    for (const KvZeile& row : rows) {
        PdfTableCell label;
        label.runs = {PdfRun{row.first, f.bold->at(10)}};
        label.width = kLabelWidth;
        label.valign = PdfVAlign::top;
        label.lines = PdfSides::all();
        label.inset = QMarginsF(4, 4, 4, 4);
        PdfTableCell value = label;
        value.runs = {PdfRun{row.second, f.regular->at(10)}};
        value.width = width - kLabelWidth;
        table.push_back({label, value});
    }
    return std::make_shared<PdfTable>(std::move(table), 0, PdfTableStyle{kRule, 0.3});
}

PdfBlockPtr boxed(PdfBlockPtr child, QColor fill, double frame)
{
    PdfBoxStyle style;
    style.inset = QMarginsF(6, 6, 6, 6);
    style.fill = fill;
    style.frameColor = kRule;
    style.frameWidth = frame;
    return std::make_shared<PdfBox>(std::move(child), style);
}

struct Gruppe {
    QString titel;
    const QStringList* ids;
    SchichtReferenz art;
};

std::vector<Gruppe> gruppen(const ShiftReport& r)
{
    return {{QStringLiteral("Wagenlisten"), &r.wagonListIds, SchichtReferenz::wagenliste},
            {QStringLiteral("Meldezettel"), &r.meldezettelIds, SchichtReferenz::meldezettel},
            {QStringLiteral("Schadprotokolle"), &r.damageProtocolIds, SchichtReferenz::schadprotokoll},
            {QStringLiteral("Bremszettel"), &r.brakeSlipIds, SchichtReferenz::bremszettel}};
}

QString wertText(const VeylValue& value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.isTimestamp())
        return datumZeit(*value.toTimestamp());
    return value.textForm().value_or(QStringLiteral("-"));
}

} // namespace

ShiftReportPdfService::ShiftReportPdfService(ReferenceLoader references, HeaderLoader header)
    : m_references(std::move(references)), m_header(std::move(header))
{
    if (!m_header)
        m_header = [] { return ProtokollKopf::laden(); };
}

QString ShiftReportPdfService::fussText(const ShiftReport& report)
{
    return QStringLiteral("Kastelor Schichtbuch - ") + datum(report.date.toLocal());
}

QList<KvZeile> ShiftReportPdfService::uebersicht(const ShiftReport& r)
{
    QList<KvZeile> rows{
        {QStringLiteral("Datum"), veyl::shift_reports::schichtWochentag(r.date) + QStringLiteral(", ")
                                      + datum(r.date.toLocal())},
        {QStringLiteral("Status"), statusLabel(r.status)},
        {QStringLiteral("Taetigkeit"), r.activityType},
    };
    if (hatText(r.activitySubType))
        rows.append({QStringLiteral("Unter-Taetigkeit"), *r.activitySubType});
    if (hatText(r.customer))
        rows.append({QStringLiteral("Kunde"), *r.customer});
    if (hatText(r.trainNumber))
        rows.append({QStringLiteral("Zugnummer"), *r.trainNumber});
    return rows;
}

QList<KvZeile> ShiftReportPdfService::zeiten(const ShiftReport& r)
{
    QList<KvZeile> rows{
        {QStringLiteral("Geplant"), uhr(r.plannedStart) + QStringLiteral(" - ") + uhr(r.plannedEnd)},
        {QStringLiteral("Tatsaechlich"), uhr(r.actualStart) + QStringLiteral(" - ") + uhr(r.actualEnd)},
    };
    if (r.pauseMinutes)
        rows.append({QStringLiteral("Pause"), QString::number(*r.pauseMinutes) + QStringLiteral(" min")});
    if (r.overtimeMinutes)
        rows.append({QStringLiteral("Ueberstunden"), QString::number(*r.overtimeMinutes) + QStringLiteral(" min")});
    if (const std::optional<qint64> minutes = r.workedMinutes())
        rows.append({QStringLiteral("Netto Arbeitszeit"), QString::number(double(*minutes) / 60.0, 'f', 2)
                                                              + QStringLiteral(" h (") + QString::number(*minutes)
                                                              + QStringLiteral(" min)")});
    return rows;
}

std::optional<QList<KvZeile>> ShiftReportPdfService::ort(const ShiftReport& r)
{
    if (!r.location)
        return std::nullopt;
    const auto& l = *r.location;
    QList<KvZeile> rows;
    const auto add = [&rows](const char* label, const std::optional<QString>& value) {
        if (hatText(value))
            rows.append({QString::fromLatin1(label), *value});
    };
    add("Bahnhof / Anlage", l.station);
    add("DS100", l.ds100);
    add("Stadt", l.city);
    add("Bundesland", l.federalState);
    if (l.lat && l.lng)
        rows.append({QStringLiteral("Geo"), QString::number(*l.lat, 'f', 5) + QStringLiteral(", ")
                                                + QString::number(*l.lng, 'f', 5)});
    return rows;
}

QList<KvZeile> ShiftReportPdfService::wetter(const ShiftReport& r)
{
    QList<KvZeile> rows;
    const auto add = [&rows](const char* label, const QString& value) { rows.append({QString::fromUtf8(label), value}); };
    if (const auto& w = r.weatherInfo) {
        add("Provider", w->provider);
        add("Datenquelle", QStringLiteral("Open-Meteo-Modellwerte, keine Messung vor Ort"));
        if (!w->observedAt)
            add("Zeit-/Ortsbezug", QStringLiteral("Altdaten ohne nachgewiesenen Bezug; neu abrufen"));
        else {
            add("Bezugsstunde", datumZeit(*w->observedAt));
            add("Koordinaten", koordinate(w->latitude) + QStringLiteral(", ") + koordinate(w->longitude));
        }
        if (w->fetchedAt)
            add("Fetched", datumZeit(*w->fetchedAt));
        if (w->tempC)
            add("Temperatur", eineStelle(*w->tempC) + QStringLiteral(" °C"));
        if (w->feelsLikeC)
            add("Gefuehlt", eineStelle(*w->feelsLikeC) + QStringLiteral(" °C"));
        if (w->precipitationMm)
            add("Niederschlag", eineStelle(*w->precipitationMm) + QStringLiteral(" mm"));
        if (w->windKmh)
            add("Wind", eineStelle(*w->windKmh) + QStringLiteral(" km/h")
                            + (w->windDir ? QStringLiteral(" (") + *w->windDir + u')' : QString()));
        if (w->humidityPct)
            add("Luftfeuchte", QString::number(*w->humidityPct) + u'%');
        if (w->pressureHpa)
            add("Luftdruck", QString::number(*w->pressureHpa) + QStringLiteral(" hPa"));
        if (w->summary)
            add("Zusammenfassung", *w->summary
                                       + (w->code ? QStringLiteral(" (WMO ") + QString::number(*w->code) + u')'
                                                  : QString()));
        else if (w->code)
            add("Wettercode (WMO)", QString::number(*w->code));
    }
    if (const auto& l = r.lightInfo) {
        add("Sonnenaufgang", kurzZeit(l->sunrise));
        add("Sonnenuntergang", kurzZeit(l->sunset));
        if (l->phaseAtStart)
            add("Phase bei Schichtstart", *l->phaseAtStart);
        if (l->moonPhase)
            add("Mondphase", *l->moonPhase);
    }
    if (const auto& v = r.visibilityInfo) {
        if (v->rangeMeters)
            add("Sichtweite", QString::number(*v->rangeMeters) + QStringLiteral(" m"));
        if (v->qualitative)
            add("Qualitativ", *v->qualitative);
    }
    if (hatText(r.weather))
        add("Wetter (manuell)", *r.weather);
    if (hatText(r.lightConditions))
        add("Licht (manuell)", *r.lightConditions);
    if (hatText(r.visibility))
        add("Sicht (manuell)", *r.visibility);
    return rows;
}

QList<KvZeile> ShiftReportPdfService::dokumente(const ShiftReport& r)
{
    return {{QStringLiteral("Wagenlisten"), QString::number(r.wagonListIds.size())},
            {QStringLiteral("Meldezettel"), QString::number(r.meldezettelIds.size())},
            {QStringLiteral("Schadprotokolle"), QString::number(r.damageProtocolIds.size())},
            {QStringLiteral("Bremszettel"), QString::number(r.brakeSlipIds.size())},
            {QStringLiteral("Summe"), QString::number(r.totalArtifactCount())}};
}

QList<KvZeile> ShiftReportPdfService::audit(const ShiftReport& r)
{
    QList<KvZeile> rows{{QStringLiteral("Status"), statusLabel(r.status)},
                        {QStringLiteral("Reopen-Count"), QString::number(r.audit.reopenCount)}};
    if (r.audit.lastReopenAt)
        rows.append({QStringLiteral("Letzter Reopen am"), datumZeit(*r.audit.lastReopenAt)});
    if (r.audit.immutableSince)
        rows.append({QStringLiteral("Revisionssicher seit"), datumZeit(*r.audit.immutableSince)});
    if (r.retentionUntil)
        rows.append({QStringLiteral("Aufbewahrung bis"), datumZeit(*r.retentionUntil)});
    return rows;
}

QString ShiftReportPdfService::signaturText(const std::optional<SignatureEntry>& s)
{
    if (!s)
        return QStringLiteral("nicht signiert");
    QString result = (hatText(s->name) ? *s->name : QStringLiteral("-")) + QStringLiteral(" am ") + datumZeit(s->signedAt);
    if (s->hash)
        result += QStringLiteral("\nHash: ") + s->hash->left(16);
    return result;
}

QList<KvZeile> ShiftReportPdfService::referenzZeilen(const ShiftReport& report, const QString& id,
                                                     const QString& gruppe, const std::optional<VeylMap>& data)
{
    const VeylMap* snapshot = nullptr;
    for (const QString& key : {id, QStringLiteral("wl_") + id, QStringLiteral("mz_") + id}) {
        const VeylValue& value = report.referenceSnapshots.value(key);
        if (value.isMap()) {
            snapshot = &value.toMap();
            break;
        }
    }
    const auto has = [&](QStringView key) {
        return (data && data->contains(key)) || (snapshot && snapshot->contains(key));
    };
    const auto wert = [&](QStringView key) {
        if (data && data->contains(key) && !data->value(key).isNull())
            return wertText(data->value(key));
        if (snapshot)
            return wertText(snapshot->value(key));
        return QStringLiteral("-");
    };
    QList<KvZeile> rows{{QStringLiteral("ID"), id}, {QStringLiteral("Gruppe"), gruppe}};
    if (has(u"zugnummer"))
        rows.append({QStringLiteral("Zugnummer"), wert(u"zugnummer")});
    if (has(u"anzahlWagen"))
        rows.append({QStringLiteral("Anzahl Wagen"), wert(u"anzahlWagen")});
    if (has(u"createdAt"))
        rows.append({QStringLiteral("Erstellt"), wert(u"createdAt")});
    if (data && data->contains(u"erstelltAm"))
        rows.append({QStringLiteral("Erstellt am"), wert(u"erstelltAm")});
    if (data && data->contains(u"titel"))
        rows.append({QStringLiteral("Titel"), wert(u"titel")});
    return rows;
}

QCoro::Task<QByteArray> ShiftReportPdfService::buildTagesrapport(ShiftReport report) const
{
    const ProtokollKopf kopf = co_await m_header();
    const Schriften f{compat::PdfFonts::regular(), compat::PdfFonts::bold(), compat::PdfFonts::italic()};
    const PdfPageFormat format = PdfPageFormat::a4(false, 32);
    const double width = format.contentRect().width();

    // Header and footer of every page of both sequences.
    const QString tag = datum(report.date.toLocal());
    const QString status = statusLabel(report.status);
    const QString firma = kopf.name().trimmed();
    const std::shared_ptr<const QImage> logo = kopf.logo ? kopf.logoBild() : nullptr;
    const auto header = [f, tag, status, firma, logo](const PdfPageContext&) -> PdfBlockPtr {
        std::vector<PdfBlockPtr> left;
        if (!firma.isEmpty())
            left.push_back(text(firma, f.bold->at(10)));
        left.push_back(text(QStringLiteral("Kastelor Schichtbuch"), f.regular->at(10), kGrey));
        std::vector<PdfRowPart> right{{text(QStringLiteral("Tag: ") + tag + QStringLiteral(" | Status: ") + status,
                                            f.regular->at(10), kGrey, PdfAlign::right)}};
        if (logo && !logo->isNull()) {
            right.push_back({space(0), 10});
            // Fitted into 28 high and at most 110 wide, keeping its proportions.
            const double wide = std::min(110.0, 28.0 * logo->width() / std::max(1, logo->height()));
            right.push_back({std::make_shared<PdfImageBlock>(logo, wide, 28)});
        }
        return column({std::make_shared<PdfRow>(std::vector<PdfRowPart>{{column(std::move(left)), 0, 1},
                                                                         {std::make_shared<PdfRow>(std::move(right))}}),
                       space(6), rule(), space(10)});
    };
    const QString fuss = fussText(report);
    const auto footer = [f, fuss](const PdfPageContext& page) -> PdfBlockPtr {
        return column({rule(), space(6),
                       std::make_shared<PdfRow>(std::vector<PdfRowPart>{
                           {text(fuss, f.regular->at(8), kGrey), 0, 1},
                           {text(QStringLiteral("Seite %1 / %2").arg(page.pageNumber).arg(page.pageCount),
                                 f.regular->at(8), kGrey, PdfAlign::right)}})});
    };

    // The main sequence.
    std::vector<PdfBlockPtr> body;
    const auto block = [&](const QString& title, PdfBlockPtr content) {
        if (!body.empty())
            body.push_back(space(10));
        if (!title.isEmpty())
            body.push_back(sectionTitle(title, f));
        body.push_back(std::move(content));
    };
    block(QStringLiteral("Tagesrapport (Schichtbericht)"), kvTable(uebersicht(report), f, width));
    block(QStringLiteral("Zeiten"), kvTable(zeiten(report), f, width));
    const std::optional<QList<KvZeile>> place = ort(report);
    block(QStringLiteral("Einsatzort"), place ? PdfBlockPtr(kvTable(*place, f, width))
                                              : placeholder(QStringLiteral("(keine Ortsangabe)"), f));
    const QList<KvZeile> weather = wetter(report);
    block(QStringLiteral("Wetter / Licht / Sicht"),
          weather.isEmpty() ? placeholder(QStringLiteral("(keine Wetter-/Licht-/Sichtdaten erfasst)"), f)
                            : PdfBlockPtr(kvTable(weather, f, width)));

    const QString remark = report.remarks.value_or(QString()).trimmed();
    const QString summary = report.aiSummary.value_or(QString());
    if (remark.isEmpty() && summary.isEmpty()) {
        block(QStringLiteral("Taetigkeit / Bemerkungen"), placeholder(QStringLiteral("(keine Bemerkungen)"), f));
    } else {
        std::vector<PdfBlockPtr> parts;
        if (!remark.isEmpty())
            parts.push_back(boxed(text(remark, f.regular->at(10), Qt::black, PdfAlign::left, true), QColor(), 0.5));
        if (!summary.isEmpty()) {
            parts.push_back(space(8));
            parts.push_back(text(QStringLiteral("KI-Zusammenfassung:"), f.bold->at(10)));
            parts.push_back(boxed(text(summary, f.italic->at(9), Qt::black, PdfAlign::left, true), kLightGrey, 0));
        }
        body.push_back(space(10));
        body.push_back(sectionTitle(QStringLiteral("Taetigkeit / Bemerkungen"), f));
        for (PdfBlockPtr& part : parts)
            body.push_back(std::move(part));
    }
    block(QStringLiteral("Verknuepfte Dokumente"), kvTable(dokumente(report), f, width));

    if (!report.imageUrls.isEmpty()) {
        // Boxes of 150 points in rows, 10 points apart; as many as fit a row.
        const int perRow = std::max(1, int((width + 10) / 160));
        std::vector<PdfBlockPtr> rows;
        for (qsizetype i = 0; i < report.imageUrls.size(); i += perRow) {
            std::vector<PdfRowPart> parts;
            for (qsizetype j = i; j < std::min(report.imageUrls.size(), i + perRow); ++j) {
                PdfBoxStyle style;
                style.frameColor = kRule;
                style.frameWidth = 0.5;
                style.fixedHeight = 150;
                style.align = PdfVAlign::center;
                style.inset = QMarginsF(4, 4, 4, 4);
                auto label = std::make_shared<PdfTextBlock>(
                    std::vector<PdfRun>{PdfRun{QStringLiteral("Bild-Referenz:\n")
                                                   + compat::ablageName(report.imageUrls[j]),
                                               f.regular->at(8)}},
                    PdfTextStyle{PdfAlign::center});
                parts.push_back({std::make_shared<PdfBox>(label, style), 150});
            }
            if (!rows.empty())
                rows.push_back(space(10));
            rows.push_back(std::make_shared<PdfRow>(std::move(parts), PdfVAlign::top, 10));
        }
        body.push_back(space(10));
        body.push_back(sectionTitle(QStringLiteral("Bilder"), f));
        for (PdfBlockPtr& row : rows)
            body.push_back(std::move(row));
    }
    block(QStringLiteral("Status / Audit"), kvTable(audit(report), f, width));

    const auto signature = [&](const QString& caption, const std::optional<SignatureEntry>& entry, const QString& line) {
        return column({text(caption, f.bold->at(10)), text(signaturText(entry), f.regular->at(10)), space(24),
                       rule(0.5), space(2), text(line, f.regular->at(9))});
    };
    body.push_back(space(14));
    body.push_back(std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{
            {signature(QStringLiteral("Nutzer-Signatur"), report.userSignature, QStringLiteral("Unterschrift Nutzer")), 0, 1},
            {signature(QStringLiteral("Supervisor-Signatur"), report.supervisorSignature,
                       QStringLiteral("Unterschrift Supervisor")),
             0, 1}},
        PdfVAlign::top, 16));

    PdfDocument document;
    document.setTitle(QStringLiteral("Tagesrapport ") + QString::number(report.date.toLocal().year()) + u'-'
                      + zweistellig(report.date.toLocal().month()) + u'-' + zweistellig(report.date.toLocal().day()));
    document.setSubject(QStringLiteral("Kastelor Schichtbuch"));
    document.setCreator(QStringLiteral("Kastelor App"));
    PdfSection main;
    main.format = format;
    main.header = header;
    main.footer = footer;
    main.body = std::move(body);
    document.addSection(std::move(main));

    // The appendix: one card per linked document, loaded one after the other.
    std::vector<PdfBlockPtr> appendix;
    for (const Gruppe& gruppe : gruppen(report)) {
        if (gruppe.ids->isEmpty())
            continue;
        appendix.push_back(std::make_shared<PdfKeepWithNext>(
            column({space(8), text(gruppe.titel, f.bold->at(12)), space(4)})));
        for (const QString& id : *gruppe.ids) {
            PdfBlockPtr card;
            QString failure;
            try {
                const std::optional<VeylMap> data = co_await m_references(gruppe.art, id);
                card = column({kvTable(referenzZeilen(report, id, gruppe.titel, data), f, width), space(6)});
            } catch (...) {
                failure = veylFailureText(std::current_exception());
            }
            if (!card)
                card = text(QStringLiteral("  [") + id + QStringLiteral("] - konnte nicht geladen werden (") + failure
                                + u')',
                            f.regular->at(9), kRed);
            appendix.push_back(std::move(card));
        }
    }
    if (!appendix.empty()) {
        PdfSection section;
        section.format = format;
        section.header = header;
        section.footer = footer;
        section.body.push_back(sectionTitle(QStringLiteral("Anhang - Referenzen"), f));
        section.body.push_back(space(6));
        for (PdfBlockPtr& element : appendix)
            section.body.push_back(std::move(element));
        document.addSection(std::move(section));
    }
    co_return document.toBytes();
}

} // namespace veyl::legacy::shift_reports
