#include "damage_protocol_sheet.h"

#include "damage/damage_protocol.h"

#include <QPainter>

#include <set>

namespace veyl::docs {

namespace {

const QColor kFieldFill(0xEE, 0xEE, 0xEE);
const QColor kCodeOutline(0x75, 0x75, 0x75);
const QColor kDamageRule(0xE0, 0xE0, 0xE0);

using Blocks = std::vector<PdfBlockPtr>;

// The labels of fields whose text did not fit, collected while painting.
struct CutReport {
    std::vector<QString> order;
    std::set<QString> cut;
};

// A grey field box of a fixed height; its text wraps at the inner width and
// shows at most `zeilen` lines.
class FieldBox : public PdfBlock {
public:
    FieldBox(QString label, QString text, QFont font, double height, int lines, PdfVAlign valign, double width,
             std::shared_ptr<CutReport> report)
        : m_label(std::move(label)), m_text(std::move(text)), m_font(std::move(font)), m_height(height),
          m_lines(lines), m_valign(valign), m_width(width), m_report(std::move(report))
    {
        if (m_report && !m_label.isEmpty())
            m_report->order.push_back(m_label);
    }
    double height(double) const override { return m_height; }
    double naturalWidth() const override { return m_width; }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        painter.fillRect(area, kFieldFill);
        const QRectF inner = area.marginsRemoved(QMarginsF(4, 1, 4, 1));
        // The box holds its count of lines: where the face's line height is a
        // little too tall for that, the lines move closer together.
        double spacing = 0;
        const double lineHeight = PdfText::lineHeight(m_font);
        if (m_lines > 1 && m_lines * lineHeight > inner.height())
            spacing = (inner.height() - m_lines * lineHeight) / (m_lines - 1);
        const PdfTextFit fit = PdfText::draw(painter, inner, {{m_text, m_font, Qt::black}},
                                             {PdfAlign::left, m_lines, spacing}, m_valign);
        if (fit.cut() && m_report && !m_label.isEmpty())
            m_report->cut.insert(m_label);
    }

private:
    QString m_label;
    QString m_text;
    QFont m_font;
    double m_height;
    int m_lines;
    PdfVAlign m_valign;
    double m_width;
    std::shared_ptr<CutReport> m_report;
};

class Zeichner {
public:
    Zeichner(const VeylDocFontSet& fonts, const VeylDocIssuer& issuer, std::shared_ptr<CutReport> report)
        : m_fonts(fonts), m_issuer(issuer), m_report(std::move(report)) {}

    QFont s(double size, bool fett = false) const { return (fett ? m_fonts.bodyBold : m_fonts.body)->at(size); }

    PdfBlockPtr text(const QString& t, double size, bool fett = false, PdfAlign align = PdfAlign::left) const
    {
        return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{t, s(size, fett), Qt::black}},
                                              PdfTextStyle{align, 0, 0});
    }
    PdfBlockPtr gap(double h) const { return std::make_shared<PdfSpace>(h); }
    PdfBlockPtr hgap(double w) const
    {
        return std::make_shared<PdfPaintedBlock>(0, [](QPainter&, const QRectF&) {}, w);
    }
    PdfBlockPtr feld(const QString& label, const std::optional<QString>& value, bool fett = false, double hoehe = 14,
                     int zeilen = 1, PdfVAlign valign = PdfVAlign::center, double breite = 0) const
    {
        return std::make_shared<FieldBox>(label, value.value_or(QString()), s(9, fett), hoehe, zeilen, valign, breite,
                                          m_report);
    }

    PdfBlockPtr wahl(const QString& label, bool chosen, bool kringel = false) const
    {
        const QFont markFont = m_fonts.bodyBold->at(8);
        auto mark = std::make_shared<PdfPaintedBlock>(
            10,
            [chosen, kringel, markFont](QPainter& painter, const QRectF& area) {
                const QRectF box(area.left() + 0.4, area.top() + (area.height() - 10) / 2 + 0.4, 9.2, 9.2);
                painter.save();
                painter.setPen(QPen(Qt::black, 0.8));
                painter.setBrush(chosen ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
                if (kringel)
                    painter.drawEllipse(box);
                else
                    painter.drawRect(box);
                painter.restore();
                if (chosen && !kringel)
                    PdfText::drawFitted(painter, box, QStringLiteral("X"), markFont, PdfAlign::center,
                                        PdfVAlign::center, Qt::white);
            },
            10);
        return std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{{mark, 10, 0}, {hgap(4), 4, 0}, {text(label, 9), 0, 0}}, PdfVAlign::center);
    }

    PdfBlockPtr row(std::vector<PdfRowPart> parts, PdfVAlign valign = PdfVAlign::center) const
    {
        return std::make_shared<PdfRow>(std::move(parts), valign);
    }
    PdfBlockPtr column(Blocks children) const { return std::make_shared<PdfColumn>(std::move(children)); }

    // Labelled field line, 6 pt below.
    PdfBlockPtr zeile(const QString& label, const std::optional<QString>& value, double labelWidth,
                      double feldBreite = 0, bool fett = false) const
    {
        const QString key = label.trimmed();
        PdfRowPart field = feldBreite > 0 ? PdfRowPart{feld(key, value, fett, 14, 1, PdfVAlign::center, feldBreite),
                                                       feldBreite, 0}
                                          : PdfRowPart{feld(key, value, fett), 0, 1};
        return column({row({{text(label, 9), labelWidth, 0}, field}), gap(6)});
    }

    PdfBlockPtr ricsZeile(const QString& label, const std::optional<QString>& value, double labelWidth) const
    {
        std::vector<PdfRowPart> parts{{text(label, 9), labelWidth, 0}};
        for (int i = 0; i < 4; ++i) {
            parts.push_back({std::make_shared<PdfPaintedBlock>(
                                 14, [](QPainter& painter, const QRectF& area) { painter.fillRect(area, kFieldFill); }, 10),
                             10, 0});
            parts.push_back({hgap(2), 2, 0});
        }
        parts.push_back({hgap(5), 5, 0});
        parts.push_back({feld(label, value), 0, 1});
        return column({row(std::move(parts)), gap(6)});
    }

    PdfBlockPtr ueberschrift(const QString& title) const
    {
        auto rule = std::make_shared<PdfPaintedBlock>(5, [](QPainter& painter, const QRectF& area) {
            painter.save();
            painter.setPen(QPen(Qt::black, 0.5));
            const double y = area.top() + area.height() / 2;
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            painter.restore();
        });
        return column({text(title, 11, true), rule, gap(6)});
    }

    PdfBlockPtr kaestchen(const QString& t, double breite = 14) const
    {
        const QFont font = s(9);
        return std::make_shared<PdfPaintedBlock>(
            18,
            [t, font](QPainter& painter, const QRectF& area) {
                painter.fillRect(area, kFieldFill);
                paintFrame(painter, area, kCodeOutline, 0.5, PdfSides::all());
                PdfText::drawFitted(painter, area, t, font, PdfAlign::center, PdfVAlign::center);
            },
            breite);
    }

    PdfBlockPtr schadenZeile(int i, const damage::DamageEntry* entry) const
    {
        QStringList parts;
        if (entry) {
            for (const QString& part : entry->code.split(QLatin1Char('.')))
                parts << part.trimmed();
        }
        std::vector<PdfRowPart> items{{text(QStringLiteral("Schaden %1").arg(i + 1), 9), 60, 0}};
        for (int k = 0; k < 4; ++k) {
            if (k > 0) {
                items.push_back({hgap(1.5), 1.5, 0});
                items.push_back({text(QStringLiteral("."), 10, true), 0, 0});
                items.push_back({hgap(1.5), 1.5, 0});
            }
            const double width = k == 3 ? 22 : 14;
            items.push_back({kaestchen(k < parts.size() ? parts[k] : QString(), width), width, 0});
        }
        items.push_back({hgap(15), 15, 0});
        const bool fresh = entry && entry->age == damage::DamageAge::fresh;
        const bool existing = entry && entry->age == damage::DamageAge::existing;
        items.push_back({column({wahl(QStringLiteral("Neu"), fresh, true), gap(2), wahl(QStringLiteral("Alt"), existing, true)}),
                         0, 0});
        items.push_back({hgap(15), 15, 0});
        items.push_back({feld(QStringLiteral("Schaden %1").arg(i + 1), entry ? std::optional<QString>(entry->defect)
                                                                                : std::nullopt,
                              false, 30, 2),
                         0, 1});
        return column({gap(2), row(std::move(items)), gap(2)});
    }

    PdfBlockPtr ausstellerKopf() const
    {
        const QString name = m_issuer.name.trimmed();
        const QString line = m_issuer.line.trimmed();
        const auto image = m_issuer.image();
        if (!image && name.isEmpty() && line.isEmpty())
            return nullptr;
        Blocks items;
        if (image)
            items.push_back(std::make_shared<PdfImageBlock>(image, 110, 20));
        if (!name.isEmpty())
            items.push_back(image ? text(name, 7, false, PdfAlign::right) : text(name, 9, true, PdfAlign::right));
        if (!line.isEmpty())
            items.push_back(text(line, 6, false, PdfAlign::right));
        return std::make_shared<PdfColumn>(std::move(items), PdfAlign::right);
    }

    Blocks seite(const damage::DamageProtocol& p) const
    {
        using damage::DamageSampleSheet;
        Blocks blocks;
        const PdfBlockPtr title = column({text(QStringLiteral("Schadensprotokoll für Güterwagen"), 18, true), gap(2),
                                          text(QStringLiteral("Ref: Allgemeiner Vertrag für die Verwendung von Güterwagen "
                                                              "(AVV) \u2013 Artikel 18 & Anlage 4"),
                                               6)});
        std::vector<PdfRowPart> head{{title, 0, 1}};
        if (const PdfBlockPtr issuer = ausstellerKopf())
            head.push_back({issuer, 220, 0});
        blocks.push_back(row(std::move(head), PdfVAlign::top));
        blocks.push_back(gap(13));

        // Section 1.
        blocks.push_back(ueberschrift(QStringLiteral("1. Allgemeine Informationen")));
        const PdfBlockPtr left = column({ricsZeile(QStringLiteral("Verwendendes EVU"), p.verwendendesEvu, 90),
                                         zeile(QStringLiteral("Sendungs-Nr."), p.sendungsNr, 90),
                                         zeile(QStringLiteral("Ort Schadensfeststellung"), p.ortSchadensfeststellung, 115),
                                         zeile(QStringLiteral("Versandbahnhof"), p.versandbahnhof, 90),
                                         zeile(QStringLiteral("Empfangsbahnhof"), p.empfangsbahnhof, 90)});
        const PdfBlockPtr loadMarks =
            column({row({{text(QStringLiteral("    Ladezustand  "), 9), 130, 0},
                         {wahl(QStringLiteral("Beladen"), p.loadState == damage::LoadState::loaded, true), 0, 0},
                         {hgap(15), 15, 0},
                         {wahl(QStringLiteral("Leer"), p.loadState == damage::LoadState::empty, true), 0, 0}}),
                    gap(3)});
        const PdfBlockPtr right = column({zeile(QStringLiteral("    Protokoll-Nr.  "), p.protocolNumber, 90),
                                          zeile(QStringLiteral("    Zug-Nr.  "), p.zugNr, 90),
                                          zeile(QStringLiteral("    Schaden festgestellt am  "), p.schadenFestgestelltAm, 130),
                                          zeile(QStringLiteral("    Versanddatum  "), p.versanddatum, 130), loadMarks});
        blocks.push_back(row({{left, 0, 1}, {right, 0, 1}}, PdfVAlign::top));
        blocks.push_back(zeile(QStringLiteral("Wagennummer"), p.wagonNumber, 90, 0, true));
        blocks.push_back(zeile(QStringLiteral("Halter"), p.halter, 90));
        blocks.push_back(zeile(QStringLiteral("Halter Adresse/E-Mail"), p.halterAdresseEmail, 90));
        blocks.push_back(gap(13));

        // Section 2.
        blocks.push_back(ueberschrift(QStringLiteral("2. Beschreibung des Schadens")));
        const PdfBlockPtr codesHead = std::make_shared<PdfTextBlock>(std::vector<PdfRun>{
            {QStringLiteral("Schadcodes "), s(7), Qt::black}, {QStringLiteral("(Anlage 9 AVV)"), s(5), Qt::black}});
        blocks.push_back(row({{hgap(60), 60, 0}, {codesHead, 80, 0}, {hgap(67), 67, 0},
                              {text(QStringLiteral("Mangelbezeichnung"), 7), 0, 1}}));
        for (int i = 0; i < 3; ++i) {
            blocks.push_back(schadenZeile(i, i < p.entries.size() ? &p.entries[i] : nullptr));
            if (i < 2) {
                blocks.push_back(std::make_shared<PdfPaintedBlock>(1, [](QPainter& painter, const QRectF& area) {
                    painter.fillRect(QRectF(area.right() - 480, area.top(), 480, 1), kDamageRule);
                }));
            }
        }
        blocks.push_back(gap(6));
        blocks.push_back(row({{text(QStringLiteral("Zusätzliche Bemerkungen"), 9), 120, 0},
                              {feld(QStringLiteral("Zusätzliche Bemerkungen"), p.zusaetzlicheBemerkungen, false, 25, 2,
                                    PdfVAlign::top),
                               0, 1}},
                             PdfVAlign::top));
        blocks.push_back(gap(2));
        blocks.push_back(text(QStringLiteral("Die genaue Beschreibung der Schäden erfolgt bei der Reparatur und wird dem "
                                             "Halter übermittelt."),
                              6, false, PdfAlign::right));
        blocks.push_back(gap(10));

        // Sections 3 and 4.
        auto muster = [&](const std::set<DamageSampleSheet>& sheets) {
            std::vector<PdfRowPart> parts{{text(QStringLiteral("Muster "), 9), 0, 0}, {hgap(10), 10, 0}};
            const std::pair<DamageSampleSheet, const char*> marks[] = {{DamageSampleSheet::k, "K"},
                                                                        {DamageSampleSheet::m, "M"},
                                                                        {DamageSampleSheet::i, "I"},
                                                                        {DamageSampleSheet::r1, "R1"},
                                                                        {DamageSampleSheet::u, "U"}};
            for (const auto& [sheet, label] : marks) {
                parts.push_back({wahl(QLatin1String(label), sheets.count(sheet) > 0), 0, 0});
                parts.push_back({hgap(8), 8, 0});
            }
            return parts;
        };
        blocks.push_back(ueberschrift(QStringLiteral("3. Vorgefundene Bezettelung")));
        std::vector<PdfRowPart> found = muster(p.sheetsFound);
        found.push_back({hgap(0), 0, 1});
        found.push_back({text(QStringLiteral("Datum "), 9), 0, 0});
        found.push_back({feld(QStringLiteral("Datum"), p.datumVorgefundeneBezettelung, false, 14, 1,
                              PdfVAlign::center, 80),
                         80, 0});
        blocks.push_back(row(std::move(found)));
        blocks.push_back(gap(4));
        blocks.push_back(ricsZeile(QStringLiteral("EVU, das die Bezettelung vorgenommen hat"), p.evuBezettelungVorgenommen,
                                   200));
        blocks.push_back(gap(10));
        blocks.push_back(ueberschrift(QStringLiteral("4. Erfolgte Bezettelung")));
        std::vector<PdfRowPart> applied = muster(p.sheetsApplied);
        applied.push_back({wahl(QStringLiteral("Aussetzen"), p.sheetsApplied.count(DamageSampleSheet::setOut) > 0), 0, 0});
        applied.push_back({hgap(20), 20, 0});
        applied.push_back({text(QStringLiteral("Werkstattzuführung "), 9), 0, 0});
        applied.push_back({hgap(10), 10, 0});
        applied.push_back(
            {wahl(QStringLiteral("Vor"), p.workshopTiming == damage::WorkshopTiming::beforeUnloading), 0, 0});
        applied.push_back({hgap(10), 10, 0});
        applied.push_back({wahl(QStringLiteral("Nach Entladung"),
                                p.workshopTiming == damage::WorkshopTiming::afterUnloading),
                           0, 0});
        blocks.push_back(row(std::move(applied)));
        blocks.push_back(gap(10));

        // Section 5.
        blocks.push_back(ueberschrift(QStringLiteral("5. Schadensfeststellung bei der Übernahme")));
        using damage::DamageHandover;
        blocks.push_back(row({{wahl(QStringLiteral("AVV-EVU"), p.handovers.count(DamageHandover::avvRailUndertaking) > 0), 0, 0},
                              {hgap(20), 20, 0},
                              {wahl(QStringLiteral("Nicht-AVV-EVU"),
                                    p.handovers.count(DamageHandover::nonAvvRailUndertaking) > 0),
                               0, 0},
                              {hgap(20), 20, 0},
                              {wahl(QStringLiteral("Anschlussbahn"), p.handovers.count(DamageHandover::sidingRailway) > 0),
                               0, 0}}));
        blocks.push_back(gap(4));
        blocks.push_back(ricsZeile(QStringLiteral("Unternehmen"), p.unternehmenUebernahme, 80));
        blocks.push_back(gap(10));

        // Section 6.
        blocks.push_back(ueberschrift(QStringLiteral("6. Angaben zur Ursache / zum Verursacher")));
        using damage::DamageCause;
        const PdfBlockPtr causes =
            column({wahl(QStringLiteral("Dritter"), p.causes.count(DamageCause::thirdParty) > 0), gap(2),
                    wahl(QStringLiteral("Verschleiß"), p.causes.count(DamageCause::wear) > 0), gap(2),
                    wahl(QStringLiteral("Gewaltschaden im Eisenbahnbetrieb"), p.causes.count(DamageCause::force) > 0),
                    gap(2), wahl(QStringLiteral("Nicht ermittelbar"), p.causes.count(DamageCause::unknown) > 0)});
        const PdfBlockPtr third =
            column({text(QStringLiteral("Name, Adresse und Kontaktinformationen Dritter"), 9),
                    feld(QStringLiteral("Name, Adresse und Kontaktinformationen Dritter"), p.nameAdresseDritter, false, 40,
                         3, PdfVAlign::bottom, 250)});
        blocks.push_back(row({{causes, 0, 4},
                              {row({{hgap(0), 0, 1}, {third, 250, 0}}, PdfVAlign::top), 0, 6}},
                             PdfVAlign::top));
        blocks.push_back(gap(10));
        return blocks;
    }

    Blocks fuss(const damage::DamageProtocol& p) const
    {
        const PdfBlockPtr left = column({zeile(QStringLiteral("Ort, Datum"), p.ortDatumNuter, 50, 130), gap(5),
                                         wahl(QStringLiteral("Anlagen"), p.attachmentsEnclosed)});
        const PdfBlockPtr right = row({{text(QStringLiteral("Kontakt"), 9), 0, 0},
                                       {hgap(5), 5, 0},
                                       {feld(QStringLiteral("Kontakt"), p.kontaktNutzer, false, 40, 3, PdfVAlign::center,
                                             250),
                                        250, 0}});
        return {row({{left, 0, 1}, {right, 0, 0}}, PdfVAlign::bottom), gap(10),
                text(QStringLiteral("Version 2.0_20180604_DE"), 6)};
    }

private:
    const VeylDocFontSet& m_fonts;
    const VeylDocIssuer& m_issuer;
    std::shared_ptr<CutReport> m_report;
};

void paintStack(QPainter& painter, const Blocks& blocks, double x, double y, double width)
{
    for (const PdfBlockPtr& block : blocks) {
        const double h = block->height(width);
        block->paint(painter, QRectF(x, y, width, h));
        y += h;
    }
}

double stackHeight(const Blocks& blocks, double width)
{
    double h = 0;
    for (const PdfBlockPtr& block : blocks)
        h += block->height(width);
    return h;
}

} // namespace

DamageProtocolSheetResult DamageProtocolSheet::build(const VeylDocFontSet& fonts, const VeylDocIssuer& issuer,
                                                     const damage::DamageProtocol& protocol)
{
    auto report = std::make_shared<CutReport>();
    const Zeichner zeichner(fonts, issuer, report);
    const Blocks body = zeichner.seite(protocol);
    const Blocks footer = zeichner.fuss(protocol);
    PdfDocument document;
    document.addPage({PdfPageFormat::a4(false, 30), [&](QPainter& painter, const PdfPageContext&) {
                          const QRectF content = PdfPageFormat::a4(false, 30).contentRect();
                          const double width = content.width();
                          paintStack(painter, body, 0, 0, width);
                          // The footer and the version line stand at the bottom margin.
                          paintStack(painter, footer, 0, content.height() - stackHeight(footer, width), width);
                      }});
    DamageProtocolSheetResult result;
    result.bytes = document.toBytes();
    const int damages = int(protocol.entries.size());
    result.omittedDamages = damages > 3 ? damages - 3 : 0;
    for (const QString& label : report->order) {
        if (report->cut.count(label) && !result.cutFields.contains(label))
            result.cutFields << label;
    }
    return result;
}

} // namespace veyl::docs
