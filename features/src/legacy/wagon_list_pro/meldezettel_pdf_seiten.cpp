#include "meldezettel_pdf_seiten.h"

#include "meldezettel_pdf_data.h"
#include "wagenzug_summen.h"

#include "font/veyl_doc_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

using namespace veyl::docs;

namespace {

constexpr double kA4Breite = 595.2756;
constexpr double kA4Hoehe = 841.8898;

// Font metrics at 72 dots per inch, those of the layout layer: one unit is
// one point.
QFontMetricsF masse(const QFont& font)
{
    static const QImage geraet = [] {
        QImage bild(1, 1, QImage::Format_ARGB32);
        const int punkteJeMeter = qRound(72 / 0.0254);
        bild.setDotsPerMeterX(punkteJeMeter);
        bild.setDotsPerMeterY(punkteJeMeter);
        return bild;
    }();
    return QFontMetricsF(font, &geraet);
}

PdfPageFormat a4(double oben, double links, double rechts, double unten)
{
    PdfPageFormat format;
    format.size = QSizeF(kA4Breite, kA4Hoehe);
    format.margins = QMarginsF(links, oben, rechts, unten);
    return format;
}

QFont normal(const VeylDocTheme& theme, double punkte) { return theme.base->at(punkte); }
QFont fett(const VeylDocTheme& theme, double punkte) { return theme.bold->at(punkte); }

PdfBlockPtr text(const QString& inhalt, const QFont& font)
{
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{inhalt, font}});
}

PdfBlockPtr abstand(double hoehe) { return std::make_shared<PdfSpace>(hoehe); }

// Free width shared out between the parts of a row ("spread over the width").
PdfRowPart luecke() { return {abstand(0), 0, 1}; }
PdfRowPart natuerlich(PdfBlockPtr block) { return {std::move(block), 0, 0}; }
PdfRowPart fest(PdfBlockPtr block, double breite) { return {std::move(block), breite, 0}; }

// A frame drawn inside the block's area with the stroke fully inside.
class Rahmen : public PdfBlock {
public:
    Rahmen(PdfBlockPtr inhalt, double innen, double linie) : m_inhalt(std::move(inhalt)), m_innen(innen), m_linie(linie) {}
    double height(double width) const override { return m_inhalt->height(width - 2 * aussen()) + 2 * aussen(); }
    double naturalWidth() const override
    {
        const double n = m_inhalt->naturalWidth();
        return n > 0 ? n + 2 * aussen() : 0;
    }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        const double halb = m_linie / 2;
        paintFrame(painter, area.adjusted(halb, halb, -halb, -halb), Qt::black, m_linie, PdfSides::all());
        m_inhalt->paint(painter, area.adjusted(aussen(), aussen(), -aussen(), -aussen()));
    }

private:
    double aussen() const { return m_innen + m_linie; }
    PdfBlockPtr m_inhalt;
    double m_innen;
    double m_linie;
};

PdfBlockPtr gerahmt(PdfBlockPtr inhalt, double innen, double linie = 1)
{
    return std::make_shared<Rahmen>(std::move(inhalt), innen, linie);
}

// A value in a field of fixed width with a 2 pt rule along its bottom edge;
// a value too long for the field is set smaller.
PdfBlockPtr feld(const QString& wert, double breite, const QFont& font, PdfAlign ausrichtung = PdfAlign::left)
{
    const double zeile = masse(font).height();
    const double hoehe = 4 + zeile + 4 + 2;
    return std::make_shared<PdfPaintedBlock>(
        hoehe,
        [wert, breite, font, ausrichtung, zeile](QPainter& painter, const QRectF& a) {
            PdfText::drawFitted(painter, QRectF(a.left() + 8, a.top() + 4, breite - 16, zeile), wert, font, ausrichtung,
                                PdfVAlign::center);
            painter.fillRect(QRectF(a.left(), a.top() + 4 + zeile + 4, breite, 2), Qt::black);
        },
        breite);
}

// A field with its caption centred below.
PdfBlockPtr beschriftetesFeld(const QString& wert, double breite, const QString& beschriftung, const QFont& wertFont,
                              const QFont& beschriftungFont, double abstandDarunter,
                              PdfAlign ausrichtung = PdfAlign::left)
{
    return std::make_shared<PdfColumn>(
        std::vector<PdfBlockPtr>{feld(wert, breite, wertFont, ausrichtung), abstand(abstandDarunter),
                                 text(beschriftung, beschriftungFont)},
        PdfAlign::center);
}

// A 12 × 12 pt box with a 1 pt border, "X" when set.
PdfBlockPtr ankreuzfeld(bool gesetzt, const QFont& font)
{
    return std::make_shared<PdfPaintedBlock>(
        12,
        [gesetzt, font](QPainter& painter, const QRectF& a) {
            const QRectF kasten(a.left() + 0.5, a.top() + 0.5, 11, 11);
            paintFrame(painter, kasten, Qt::black, 1, PdfSides::all());
            if (gesetzt)
                PdfText::drawFitted(painter, QRectF(a.left(), a.top(), 12, 12), QStringLiteral("X"), font,
                                    PdfAlign::center, PdfVAlign::center);
        },
        12);
}

PdfBlockPtr kreuzMitText(bool gesetzt, const QString& beschriftung, const VeylDocTheme& theme)
{
    return std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{fest(ankreuzfeld(gesetzt, normal(theme, 10)), 12),
                                natuerlich(text(beschriftung, normal(theme, 10)))},
        PdfVAlign::center, 4);
}

// A heading followed by a raised footnote mark.
PdfBlockPtr mitFussnote(const QString& ueberschrift, const QFont& font, const QString& marke, const QFont& markeFont,
                        double hoch, double luecke)
{
    const QFontMetricsF m = masse(font);
    const QFontMetricsF mm = masse(markeFont);
    const double breite = m.horizontalAdvance(ueberschrift) + luecke + mm.horizontalAdvance(marke) + 1;
    return std::make_shared<PdfPaintedBlock>(
        m.height(),
        [=](QPainter& painter, const QRectF& a) {
            painter.save();
            painter.setPen(Qt::black);
            painter.setFont(font);
            painter.drawText(QPointF(a.left(), a.top() + m.ascent()), ueberschrift);
            painter.setFont(markeFont);
            painter.drawText(QPointF(a.left() + m.horizontalAdvance(ueberschrift) + luecke, a.top() + m.ascent() - hoch),
                             marke);
            painter.restore();
        },
        breite);
}

// One line cut off at the area's end, on the baseline `unten` above the
// area's bottom.
void zeileUnten(QPainter& painter, const QRectF& a, const QString& inhalt, const QFont& font, PdfAlign ausrichtung,
                double unten)
{
    const QFontMetricsF m = masse(font);
    const double w = m.horizontalAdvance(inhalt);
    double x = a.left();
    if (ausrichtung == PdfAlign::center)
        x += std::max(0.0, (a.width() - w) / 2);
    painter.save();
    painter.setClipRect(a);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, a.bottom() - unten - m.descent()), inhalt);
    painter.restore();
}

PdfBlockPtr taetigkeit(const std::vector<PdfRun>& beschriftung, bool gesetzt, const QString& zeitpunktText,
                       const QString& name, const VeylDocTheme& theme)
{
    const MeldezettelSeite::Zeitpunkt z = MeldezettelSeite::zeitpunkt(zeitpunktText);
    const QFont f = normal(theme, 10);
    return std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{
            {std::make_shared<PdfTextBlock>(beschriftung), 0, 1},
            fest(abstand(0), 5),
            fest(ankreuzfeld(gesetzt, f), 12),
            fest(abstand(0), 5 + 10),
            fest(text(z.datum, f), 60),
            fest(abstand(0), 5),
            fest(text(z.uhrzeit, f), 40),
            fest(abstand(0), 5),
            fest(text(z.datum.isEmpty() ? QString() : name, f), 80),
        },
        PdfVAlign::center);
}

PdfBlockPtr zusatzarbeitenTabelle(const QList<MeldezettelSeite::Zusatzarbeit>& zeilen, const VeylDocTheme& theme)
{
    const QFont kopf = fett(theme, 10);
    const QFont f = normal(theme, 10);
    std::vector<PdfBlockPtr> teile;
    teile.push_back(
        text(QStringLiteral("Noch auszuführende Zusatzarbeiten für den Abschluss der Zugvorbereitung"), fett(theme, 14)));
    teile.push_back(abstand(10));
    teile.push_back(std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{text(QStringLiteral("Lfd. Nr."), kopf), 0, 1},
                                {text(QStringLiteral("Auftrag"), kopf), 0, 6},
                                {text(QStringLiteral("Erledigt (Name)"), kopf), 0, 2}},
        PdfVAlign::top, 10));
    teile.push_back(std::make_shared<PdfPaintedBlock>(1, [](QPainter& painter, const QRectF& a) {
        painter.fillRect(QRectF(a.left(), a.top(), a.width(), 1), Qt::black);
    }));
    for (const MeldezettelSeite::Zusatzarbeit& zeile : zeilen) {
        teile.push_back(std::make_shared<PdfPaintedBlock>(22, [zeile, f](QPainter& painter, const QRectF& a) {
            // Columns 1 : 6 : 2 with 10 pt between them.
            const double frei = a.width() - 20;
            const double w1 = frei / 9, w2 = frei * 6 / 9, w3 = frei * 2 / 9;
            const QRectF z1(a.left(), a.top(), w1, 22);
            const QRectF z2(z1.right() + 10, a.top(), w2, 22);
            const QRectF z3(z2.right() + 10, a.top(), w3, 22);
            for (const QRectF& z : {z1, z2, z3})
                painter.fillRect(QRectF(z.left(), z.bottom() - 0.5, z.width(), 0.5), Qt::black);
            zeileUnten(painter, z1.adjusted(0, 0, 0, -0.5), zeile.nummer, f, PdfAlign::center, 1);
            zeileUnten(painter, z2.adjusted(0, 0, 0, -0.5), zeile.text, f, PdfAlign::left, 1);
        }));
    }
    return gerahmt(gerahmt(std::make_shared<PdfColumn>(std::move(teile)), 10), 10);
}

PdfBlockPtr fussnoten(const VeylDocTheme& theme)
{
    const QFont klein = normal(theme, 6);
    const QFont f = normal(theme, 10);
    auto note = [&](const QString& marke, const QString& inhalt) {
        return std::make_shared<PdfRow>(
            std::vector<PdfRowPart>{natuerlich(text(marke, klein)), natuerlich(text(inhalt, f))}, PdfVAlign::top, 2);
    };
    return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
        note(QStringLiteral("1)"), QStringLiteral("Zutreffendes ankreuzen")),
        abstand(3),
        note(QStringLiteral("2)"), QStringLiteral("Ankreuzen, sofern noch Zusatzarbeiten auszuführen sind, und diese "
                                                  "im unteren Teil eintragen")),
        abstand(3),
        text(QStringLiteral("VBRW.4321V01 Meldezettel Zugvorbereitung"), f),
    });
}

// Draws `inhalt` at the top of the page's content area and `fuss` at its
// bottom (at least `mindestabstand` below). What does not fit one page is
// drawn smaller as a whole, so nothing of a form is lost.
void zeichneSeite(QPainter& painter, const QRectF& flaeche, const PdfBlockPtr& inhalt, const PdfBlockPtr& fuss,
                  double mindestabstand)
{
    const double w = flaeche.width();
    const double hInhalt = inhalt->height(w);
    const double hFuss = fuss ? fuss->height(w) + mindestabstand : 0;
    const double noetig = hInhalt + hFuss;
    const double faktor = noetig > flaeche.height() ? flaeche.height() / noetig : 1.0;
    painter.save();
    painter.translate(flaeche.topLeft());
    painter.scale(faktor, faktor);
    const double breite = w / faktor;
    const double hoehe = flaeche.height() / faktor;
    const double oben = inhalt->height(breite);
    inhalt->paint(painter, QRectF(0, 0, breite, oben));
    if (fuss) {
        const double hf = fuss->height(breite);
        fuss->paint(painter, QRectF(0, std::max(hoehe - hf, oben + mindestabstand), breite, hf));
    }
    painter.restore();
}

} // namespace

namespace MeldezettelSeite {

QList<Zusatzarbeit> zusatzarbeiten(const QString& text)
{
    static const QRegularExpression nummerMitPunkt(QStringLiteral("^(\\d+)\\.\\s*"));
    QList<Zusatzarbeit> zeilen;
    for (const QString& roh : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QStringLiteral("Auftrag an Tf")) ||
            zeile.startsWith(QStringLiteral("Weitere Arbeiten")))
            continue;
        const QRegularExpressionMatch treffer = nummerMitPunkt.match(zeile);
        if (treffer.hasMatch())
            zeilen.append(Zusatzarbeit{treffer.captured(1), zeile.mid(treffer.capturedLength())});
        else
            zeilen.append(Zusatzarbeit{QString(), zeile});
    }
    while (zeilen.size() < 5)
        zeilen.append(Zusatzarbeit{});
    return zeilen;
}

Zeitpunkt zeitpunkt(const QString& text)
{
    if (text.isEmpty() || !text.contains(QLatin1Char(' ')))
        return {};
    const QStringList teile = text.split(QLatin1Char(' '));
    return {teile.value(0), teile.value(1)};
}

PdfFixedPage seite(const MeldezettelPdfData& d, const VeylDocTheme& theme)
{
    const QFont wert = fett(theme, 16);
    const QFont f10 = normal(theme, 10);

    // Block 1: the train.
    auto kopfZeile = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{
            natuerlich(text(QStringLiteral("Meldezettel Zugvorbereitung für Zug"), fett(theme, 16))), luecke(),
            natuerlich(beschriftetesFeld(d.zugnummer, 100, QStringLiteral("Zugnummer"), wert, f10, 4)), luecke(),
            natuerlich(text(QStringLiteral("am"), normal(theme, 12))), luecke(),
            natuerlich(beschriftetesFeld(d.datum, 120, QStringLiteral("Datum des Verkehrstages"), wert, f10, 0))},
        PdfVAlign::center);
    auto ortZeile = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{
            natuerlich(beschriftetesFeld(d.abBetriebsstelle, 300, QStringLiteral("Betriebsstelle"), wert,
                                         normal(theme, 14), 4)),
            luecke(), fest(abstand(0), 20), luecke(),
            natuerlich(beschriftetesFeld(d.gleis, 80, QStringLiteral("Gleis"), wert, f10, 4, PdfAlign::center))},
        PdfVAlign::center);
    auto block1 = gerahmt(std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{kopfZeile, abstand(5), ortZeile}), 5);

    // Block 2: the train's papers and first and last vehicle.
    auto links = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
        kreuzMitText(d.isCheckedBefPapier, QStringLiteral("Beförderungs-/Begleitpapiere vollständig"), theme),
        abstand(4),
        kreuzMitText(d.isCheckedOhneBefPapier, QStringLiteral("Zug verkehrt ohne Beförderungs-/Begleitpapiere"), theme)});
    auto rechts = std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
        kreuzMitText(d.isCheckedBefAnordnung, QStringLiteral("Beförderungsanordnung(en) vollständig"), theme),
        abstand(4),
        kreuzMitText(d.isCheckedOhneBefAnordnung,
                     QStringLiteral("Zug verkehrt mit Dauer-Beförderungsanordnung\noder ohne Beförderungsanordnung(en)"),
                     theme)});
    auto block2 = gerahmt(
        std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{
            mitFussnote(QStringLiteral("Angaben zum Zug"), fett(theme, 14), QStringLiteral("1)"), fett(theme, 8), 4, 2),
            abstand(5),
            std::make_shared<PdfRow>(std::vector<PdfRowPart>{natuerlich(links), luecke(), natuerlich(rechts)},
                                     PdfVAlign::top),
            abstand(5),
            std::make_shared<PdfRow>(
                std::vector<PdfRowPart>{
                    natuerlich(beschriftetesFeld(d.ersteWagennummer, 265,
                                                 QStringLiteral("Nummer des ersten Fahrzeuges des Wagenzuges"), wert,
                                                 f10, 4)),
                    luecke(),
                    natuerlich(beschriftetesFeld(d.letzteWagennummer, 265,
                                                 QStringLiteral("Nummer des letzten Fz des Wagenzuges"), wert, f10, 4))},
                PdfVAlign::top),
            abstand(5),
            std::make_shared<PdfRow>(
                std::vector<PdfRowPart>{
                    natuerlich(text(QStringLiteral("Angaben zum Zug bestätigt"), normal(theme, 14))), luecke(),
                    natuerlich(beschriftetesFeld(d.erstellerName, 300, QStringLiteral("Name (Druckschrift)"), wert,
                                                 f10, 4))},
                PdfVAlign::center)}),
        10);

    // Block 3: the activities.
    const QFont k = fett(theme, 10);
    auto kopf = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{natuerlich(text(QStringLiteral("Tätigkeit"), k)), fest(abstand(0), 220),
                                natuerlich(text(QStringLiteral("Auftrag *2)"), k)), fest(abstand(0), 10),
                                natuerlich(text(QStringLiteral("Datum"), k)), fest(abstand(0), 40),
                                natuerlich(text(QStringLiteral("Uhrzeit"), k)), fest(abstand(0), 15),
                                natuerlich(text(QStringLiteral("Name (Druckschrift)"), k))},
        PdfVAlign::top);
    auto einfach = [&](const QString& beschriftung) { return std::vector<PdfRun>{{beschriftung, f10}}; };
    struct Zeile {
        std::vector<PdfRun> beschriftung;
        bool gesetzt;
        QString zeit;
    };
    const std::vector<Zeile> zeilen{
        {einfach(QStringLiteral("1. ordnungsgemäßer Kuppelzustand geprüft")), d.isCheckedKuppelzustand,
         d.kuppelzustandTimeDate},
        {{{QStringLiteral("2. wagentechnische Behandlung Stufe "), f10},
          {d.selectedStufe, fett(theme, 10)},
          {QStringLiteral(" durchgeführt"), f10}},
         d.isCheckedWagentechnisch,
         d.wagentechnischTimeDate},
        {einfach(QStringLiteral("3. Gefahrgutprüfung nach RID durchgeführt")), d.isCheckedGefahrgutpruefung,
         d.gefahrgutpruefungTimeDate},
        {einfach(QStringLiteral("4. volle Bremsprobe durchgeführt")), d.isCheckedBremsprobe, d.bremsprobeTimeDate},
        {einfach(QStringLiteral("5. Schlusssignal angebracht")), d.isCheckedSchlusssignal, d.schlusssignalTimeDate},
        {einfach(QStringLiteral("6. Nummer der Beförderungsanordnung(en) dem\nFahrdienstleiter mitgeteilt")),
         d.isCheckedBefAnordnungNummer, d.befAnordnungNummerTimeDate},
        {einfach(QStringLiteral("7. Triebfahrzeug(e) gekuppelt")), d.isCheckedTriebfahrzeug, d.triebfahrzeugTimeDate},
        {einfach(QStringLiteral("8. Sicherung aufgehoben")), d.isCheckedSicherung, d.sicherungTimeDate},
        {einfach(QStringLiteral("9. vereinfachte Bremsprobe durchgeführt")), d.isCheckedVereinfachteBremsprobe,
         d.vereinfachteBremsprobeTimeDate},
        {einfach(QStringLiteral("10. Wagenliste erstellt")), d.isCheckedWagenliste, d.wagenlisteTimeDate},
    };
    std::vector<PdfBlockPtr> teile3{text(QStringLiteral("Durchgeführte Tätigkeiten der Zugvorbereitung"), fett(theme, 14)),
                                    abstand(10), kopf, abstand(10)};
    for (const Zeile& z : zeilen) {
        teile3.push_back(taetigkeit(z.beschriftung, z.gesetzt, z.zeit, d.erstellerName, theme));
        teile3.push_back(abstand(4));
    }
    auto block3 = gerahmt(std::make_shared<PdfColumn>(std::move(teile3)), 10);

    auto block4 = zusatzarbeitenTabelle(zusatzarbeiten(d.zusatzarbeiten), theme);

    PdfBlockPtr inhalt = std::make_shared<PdfColumn>(
        std::vector<PdfBlockPtr>{block1, abstand(5), block2, abstand(5), block3, abstand(5), block4});
    PdfBlockPtr fuss = fussnoten(theme);

    PdfFixedPage seite;
    seite.format = a4(15, 15, 15, 5);
    const QSizeF flaeche = seite.format.contentRect().size();
    seite.paint = [inhalt, fuss, flaeche](QPainter& painter, const PdfPageContext&) {
        // 1 pt outer margin and 1 pt inner spacing around the blocks.
        zeichneSeite(painter, QRectF(QPointF(2, 2), flaeche - QSizeF(4, 4)), inhalt, fuss, 5);
    };
    return seite;
}

} // namespace MeldezettelSeite

namespace BremszettelSeite {

namespace {

// Column edges of the table, 545 pt in all.
constexpr double kSpalte[] = {0, 55, 80, 365, 425, 485, 545};
constexpr double kBreite = 545;

struct Zeile {
    QString nummer;
    QString bezeichnung;
    double hoehe = 15;
    QString gruppe;           // label in column 1
    bool gruppenAnfang = false; // top border of column 1
    bool gruppenEnde = false;   // bottom border of column 1
    QString wagenzug;
    QString lok;
    QString gesamt;
    bool ueberAlle = false; // one cell over columns 4 to 6
};

// Every line of the text centred (or left-aligned) on its own, each scaled
// down to fit the width when it is too long.
void schreibe(QPainter& painter, const QRectF& r, const QString& inhalt, const QFont& font, PdfAlign ausrichtung)
{
    if (inhalt.isEmpty())
        return;
    const QStringList zeilen = inhalt.split(QLatin1Char('\n'));
    const double zh = masse(font).height();
    const double gesamt = std::min(r.height(), zh * zeilen.size());
    const double z = gesamt / zeilen.size();
    double y = r.top() + (r.height() - gesamt) / 2;
    for (const QString& zeile : zeilen) {
        PdfText::drawFitted(painter, QRectF(r.left(), y, r.width(), z), zeile, font, ausrichtung, PdfVAlign::center);
        y += z;
    }
}

void linien(QPainter& painter, const QRectF& r, PdfSides seiten)
{
    paintFrame(painter, r, Qt::black, 1, seiten);
}

const PdfSides kObenRechtsUnten = PdfSides::only(false, true, true, true);

std::vector<Zeile> zeilen(const MeldezettelPdfData& d, const BremszettelZahlen& z)
{
    const bool lok = z.hatLokDaten;
    auto nurLok = [lok](const QString& wert) { return lok ? wert : QString(); };
    const QString neinJa = QStringLiteral("nein/ja");
    const QString geschw = QStringLiteral("nein/ja\n...km/h");
    const QString punkte = QString(36, QLatin1Char('.'));
    std::vector<Zeile> l;
    l.push_back({"1", QStringLiteral("Gewicht [t]"), 15, QStringLiteral("Angaben für"), true, false,
                 gerundet(d.wagenzugGewicht), nurLok(gerundet(z.lokGewicht)), nurLok(gerundet(z.gesamtGewicht))});
    l.push_back({"2", QStringLiteral("Bremsgewicht [t]"), 15, QStringLiteral("Reise-und"), false, false,
                 abgerundet(d.wagenzugBremsgewicht), nurLok(abgerundet(z.lokBremsgewicht)),
                 nurLok(abgerundet(z.gesamtBremsgewicht))});
    l.push_back({"3", QStringLiteral("Zahl der Achsen"), 15, QStringLiteral("Güterzüge"), false, false,
                 QString::number(d.wagenzugAchsen), nurLok(QString::number(z.lokAchsen)),
                 nurLok(QString::number(z.gesamtAchsen))});
    l.push_back({"4", QStringLiteral("Mindestbremshundertstel"), 15, {}, false, false, {}, {},
                 d.mbrhFpl + QStringLiteral(" %")});
    l.push_back({"5", QStringLiteral("Vorhandene Bremshundertstel"), 30, {}, false, false, {}, {}, z.vorhandeneBrhText()});
    l.push_back({"6", QStringLiteral("Fehlende Bremshundertstel"), 15, {}, false, false, {}, {}, z.fehlendeBrhText()});
    Zeile letzte{"7", QStringLiteral("Nummer des letzten Fahrzeuges"), 15, {}, false, false, d.letzteWagennummer, {}, {}};
    letzte.ueberAlle = true;
    l.push_back(letzte);
    l.push_back({"8", QStringLiteral("Zahl der einlösigen Bremsen"), 15, {}, false, false, QStringLiteral("-"), {}, {}});
    l.push_back({"9", QStringLiteral("Zahl der mehrlösigen Bremsen"), 15, {}, false, false,
                 QString::number(z.wirkendeBremsen), {}, {}});
    l.push_back({"10", QStringLiteral("Zahl der Bremsen mit \"D\""), 15, {}, false, false,
                 QString::number(d.anzahlBremsenD), {}, {}});
    l.push_back({"11", QStringLiteral("Zahl der Bremsen mit \"K,L und LL\""), 15, {}, false, false,
                 QString::number(d.anzahlBremsenComposid), {}, {}});
    l.push_back({"12", QStringLiteral("Zahl der Matrossow-Bremsen"), 15, {}, false, false, QStringLiteral("-"), {}, {}});
    l.push_back({"13", QStringLiteral("Länge [m]"), 15, {}, false, false, festkomma(d.wagenzugLaenge, 1),
                 nurLok(festkomma(z.lokLaenge, 2)), nurLok(festkomma(z.gesamtLaenge, 2))});
    l.push_back({"14", QStringLiteral("Zahl der gebremsten Achsen"), 15, {}, false, false,
                 QString::number(z.gebremsteAchsen), {}, {}});
    l.push_back({"15", QStringLiteral("Zahl der erforderlichen gebr. Achsen"), 30, {}, false, false,
                 QString::number(erforderlicheGebremsteAchsen(d.wagenzugAchsen)), {}, {}});
    l.push_back({"16", QStringLiteral("Zul. Geschw. ist niedriger als..."), 30, {}, false, true, geschw, geschw, geschw});
    l.push_back({"21", QStringLiteral("NBÜ/ep Bremsen vorhanden"), 30, QStringLiteral("Besondere\n Angaben"), true, false,
                 neinJa, {}, {}});
    l.push_back({"22", QStringLiteral("Notbremsüberbrückung wirksam"), 15, QStringLiteral("für"), false, false, neinJa, {},
                 {}});
    l.push_back({"23", QStringLiteral("Kennbuchstaben h, z oder ee"), 15, QStringLiteral("Reisezüge"), false, false,
                 neinJa, {}, {}});
    l.push_back({"24", QStringLiteral("Fahrzeuge mit n oder y (ausschließlich)"), 15, QStringLiteral("Reisezüge"), false,
                 false, neinJa, {}, {}});
    l.push_back({"25", QStringLiteral("\"TB 0\""), 15, {}, false, false, neinJa, {}, {}});
    l.push_back({"26", punkte, 30, {}, false, false, neinJa, {}, {}});
    l.push_back({"27", QStringLiteral("Kennbuchstaben h, z oder ee"), 15, {}, false, false, neinJa, {}, {}});
    l.push_back({"28", QStringLiteral("Fahrzeuge mit n oder y"), 15, {}, false, false, neinJa, {}, {}});
    l.push_back({"29", punkte, 30, {}, false, true, neinJa, {}, {}});
    l.push_back({"31", QStringLiteral("Fahrzeuge mit gefährlichen Gütern"), 15, QStringLiteral("Angabe für"), true, false,
                 neinJa, {}, {}});
    l.push_back({"32", punkte, 30, QStringLiteral("Güterzüge"), false, true, neinJa, {}, {}});
    return l;
}

// Draws the sheet from (0, 0) and returns the height it took.
double zeichne(QPainter& painter, const MeldezettelPdfData& d, const BremszettelZahlen& z, const VeylDocTheme& theme)
{
    const QFont r8 = normal(theme, 8);
    const QFont b8 = fett(theme, 8);
    const QFont b7 = fett(theme, 7);
    double y = 0;

    // Title box.
    {
        const QFont titel = fett(theme, 18);
        const QFont b14 = fett(theme, 14);
        const QFontMetricsF mt = masse(titel);
        const QFontMetricsF m14 = masse(b14);
        const double innen = mt.height();
        const double hoehe = 10 + innen + 10;
        const double grundlinie = y + 10 + mt.ascent();
        painter.save();
        painter.setPen(Qt::black);
        painter.setFont(titel);
        const QString bremszettel = QStringLiteral("Bremszettel");
        double x = 10;
        painter.drawText(QPointF(x, grundlinie), bremszettel);
        x += mt.horizontalAdvance(bremszettel) + 50;
        painter.setFont(b14);
        painter.drawText(QPointF(x, grundlinie), QStringLiteral("Datum"));
        x += m14.horizontalAdvance(QStringLiteral("Datum")) + 10;
        painter.drawText(QPointF(x, grundlinie), d.datum);
        painter.fillRect(QRectF(x, grundlinie + m14.descent(), 100, 1), Qt::black);
        painter.restore();
        linien(painter, QRectF(0, y, kBreite, hoehe), PdfSides::all());
        y += hoehe;
    }

    // Train number and departure.
    auto zweiZellen = [&](double hoehe, const QString& a, const QFont& fa, const QString& b, const QFont& fb) {
        const QRectF links(0, y, 365, hoehe);
        const QRectF rechts(365, y, 180, hoehe);
        linien(painter, links, PdfSides::all());
        linien(painter, rechts, kObenRechtsUnten);
        schreibe(painter, links.adjusted(2, 0, -2, 0), a, fa, PdfAlign::center);
        schreibe(painter, rechts.adjusted(2, 0, -2, 0), b, fb, PdfAlign::center);
        y += hoehe;
    };
    zweiZellen(10, QStringLiteral("a"), r8, QStringLiteral("b"), r8);
    zweiZellen(13, QStringLiteral("Zugnummer(n)"), normal(theme, 10), QStringLiteral("ab Betriebsstelle"),
               normal(theme, 10));
    zweiZellen(16, d.zugnummer, fett(theme, 14), d.abBetriebsstelle, fett(theme, 12));
    zweiZellen(16, {}, r8, {}, r8);
    zweiZellen(16, {}, r8, {}, r8);
    y += 2;

    // Column numbers and headings.
    const QStringList ueberschriften{QString(), QStringLiteral("Zeile"), QStringLiteral("Bezeichnung"),
                                     QStringLiteral("Wagenzug"), QStringLiteral("arbeitende\nTrieb-\nfahrzeuge"),
                                     QStringLiteral("Gesamtzug")};
    for (int i = 0; i < 6; ++i) {
        const QRectF zelle(kSpalte[i], y, kSpalte[i + 1] - kSpalte[i], 10);
        linien(painter, zelle, i == 0 ? PdfSides::all() : kObenRechtsUnten);
        schreibe(painter, zelle, QString::number(i + 1), r8, PdfAlign::center);
    }
    y += 10;
    for (int i = 0; i < 6; ++i) {
        const QRectF zelle(kSpalte[i], y, kSpalte[i + 1] - kSpalte[i], 40);
        linien(painter, zelle, i == 0 ? PdfSides::all() : kObenRechtsUnten);
        schreibe(painter, zelle.adjusted(1, 1, -1, -1), ueberschriften[i], b8, PdfAlign::center);
    }
    y += 40;

    // The lines.
    double diagonaleOben = 0, diagonaleUnten = 0;
    for (const Zeile& zeile : zeilen(d, z)) {
        if (zeile.nummer == QStringLiteral("21"))
            diagonaleOben = y;
        const QRectF gruppe(kSpalte[0], y, kSpalte[1], zeile.hoehe);
        linien(painter, gruppe, PdfSides::only(true, zeile.gruppenAnfang, true, zeile.gruppenEnde));
        schreibe(painter, gruppe.adjusted(1, 0, -1, 0), zeile.gruppe, b7, PdfAlign::center);
        const QRectF nummer(kSpalte[1], y, kSpalte[2] - kSpalte[1], zeile.hoehe);
        linien(painter, nummer, kObenRechtsUnten);
        schreibe(painter, nummer, zeile.nummer, b8, PdfAlign::center);
        const QRectF bezeichnung(kSpalte[2], y, kSpalte[3] - kSpalte[2], zeile.hoehe);
        linien(painter, bezeichnung, kObenRechtsUnten);
        schreibe(painter, bezeichnung.adjusted(5, 0, -2, 0), zeile.bezeichnung, b8, PdfAlign::left);
        if (zeile.ueberAlle) {
            const QRectF zelle(kSpalte[3], y, kSpalte[6] - kSpalte[3], zeile.hoehe);
            linien(painter, zelle, kObenRechtsUnten);
            schreibe(painter, zelle.adjusted(2, 0, -2, 0), zeile.wagenzug, b8, PdfAlign::center);
        } else {
            const QString werte[] = {zeile.wagenzug, zeile.lok, zeile.gesamt};
            for (int i = 0; i < 3; ++i) {
                const QRectF zelle(kSpalte[3 + i], y, kSpalte[4 + i] - kSpalte[3 + i], zeile.hoehe);
                linien(painter, zelle, kObenRechtsUnten);
                schreibe(painter, zelle.adjusted(2, 0, -2, 0), werte[i], b8, PdfAlign::center);
            }
        }
        y += zeile.hoehe;
        if (zeile.nummer == QStringLiteral("29"))
            diagonaleUnten = y;
    }
    painter.save();
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(QPointF(0, diagonaleOben), QPointF(kBreite, diagonaleUnten));
    painter.restore();

    // Closing row.
    {
        const QRectF links(0, y, 365, 30);
        const QRectF rechts(365, y, 180, 30);
        linien(painter, links, PdfSides::only(true, false, true, true));
        linien(painter, rechts, PdfSides::only(false, false, true, true));
        schreibe(painter, links.adjusted(10, 0, -2, 0),
                 QStringLiteral("Bremszettel ausgefertigt\n(Name) ") + QString(59, QLatin1Char('.')), b8, PdfAlign::left);
        schreibe(painter, rechts.adjusted(2, 0, -2, 0),
                 QStringLiteral("*) betriebsbegleitende Stelle des EIU\nverständigen"), b8, PdfAlign::center);
        y += 30;
    }

    const QFont b10 = fett(theme, 10);
    const double zeile10 = masse(b10).height();
    y += 5;
    schreibe(painter, QRectF(0, y, 350, zeile10), QStringLiteral("VBRW.4312V01 Bremszettel"), b10, PdfAlign::left);
    y += zeile10 + 5;
    schreibe(painter, QRectF(0, y, kBreite, zeile10),
             QStringLiteral("Erste Wnr: ") + d.ersteWagennummer + QStringLiteral(" | Letzte Wnr: ") + d.letzteWagennummer,
             b10, PdfAlign::left);
    y += zeile10;
    return y;
}

} // namespace

QString gerundet(double wert)
{
    return QString::number(qint64(std::round(wert)));
}

QString abgerundet(double wert)
{
    return QString::number(qint64(std::floor(wert + 0.000001)));
}

QString festkomma(double wert, int stellen)
{
    return QString::number(wert, 'f', stellen);
}

int erforderlicheGebremsteAchsen(int achsen)
{
    // 9/10 in whole numbers, rounded up: the braked-axle rule compares
    // braked × 10 with axles × 9.
    return achsen <= 0 ? 0 : (achsen * 9 + 9) / 10;
}

PdfFixedPage seite(const MeldezettelPdfData& d, const BremszettelZahlen& z, const VeylDocTheme& theme)
{
    PdfFixedPage seite;
    seite.format = a4(40, 15, 15, 40);
    const QSizeF flaeche = seite.format.contentRect().size();
    seite.paint = [d, z, theme, flaeche](QPainter& painter, const PdfPageContext&) {
        // The table's height, measured once without drawing.
        QImage leer(1, 1, QImage::Format_ARGB32);
        QPainter messung(&leer);
        const double hoehe = zeichne(messung, d, z, theme);
        messung.end();
        // A 2 pt frame with 10 pt inner spacing around the sheet.
        const double rahmen = 2, innen = 10;
        const double gesamt = hoehe + 2 * (rahmen + innen);
        const double faktor = gesamt > flaeche.height() ? flaeche.height() / gesamt : 1.0;
        painter.save();
        painter.scale(faktor, faktor);
        const double breite = flaeche.width() / faktor;
        paintFrame(painter, QRectF(rahmen / 2, rahmen / 2, breite - rahmen, gesamt - rahmen), Qt::black, rahmen,
                   PdfSides::all());
        painter.translate((breite - kBreite) / 2, rahmen + innen);
        zeichne(painter, d, z, theme);
        painter.restore();
    };
    return seite;
}

} // namespace BremszettelSeite

} // namespace veyl::legacy::wagon_list_pro
