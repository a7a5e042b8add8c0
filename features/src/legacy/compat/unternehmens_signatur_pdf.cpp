#include "unternehmens_signatur_pdf.h"

#include "unternehmens_signatur.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <deque>

namespace veyl::compat::SignaturPdf {

using namespace veyl::docs;

namespace {

VeylDocFontRef oder(VeylDocFontRef font, bool fett)
{
    if (font)
        return font;
    return fett ? VeylDocFonts::bodyBold() : VeylDocFonts::body();
}

PdfBlockPtr leererKasten(double breite, double hoehe)
{
    return std::make_shared<PdfPaintedBlock>(hoehe, [](QPainter&, const QRectF&) {}, breite);
}

PdfBlockPtr zeile(const QString& text, const QFont& font, const QColor& farbe, PdfAlign align)
{
    return std::make_shared<PdfTextBlock>(std::vector<PdfRun>{{text, font, farbe}}, PdfTextStyle{align, 0, 0});
}

// Where a size × size rectangle stands inside the area by the alignments.
QRectF platziert(const QRectF& area, QSizeF size, PdfAlign align, PdfVAlign valign)
{
    double x = area.left();
    if (align == PdfAlign::center)
        x += (area.width() - size.width()) / 2;
    else if (align == PdfAlign::right)
        x = area.right() - size.width();
    double y = area.top();
    if (valign == PdfVAlign::center)
        y += (area.height() - size.height()) / 2;
    else if (valign == PdfVAlign::bottom)
        y = area.bottom() - size.height();
    return {QPointF(x, y), size};
}

} // namespace

std::shared_ptr<const QImage> logoBild(const QByteArray& bytes)
{
    // "Unternehmenslogo je PDF": the last logos by their bytes, so every page
    // of a document (and the documents made one after the other) draw the
    // same picture, which the PDF engine embeds once per document.
    struct Eintrag {
        QByteArray bytes;
        std::shared_ptr<const QImage> bild;
    };
    static std::deque<Eintrag> bilder;
    for (const Eintrag& e : bilder)
        if (e.bytes.constData() == bytes.constData() || e.bytes == bytes)
            return e.bild;
    auto bild = std::make_shared<QImage>();
    if (!bild->loadFromData(bytes))
        return nullptr;
    bilder.push_front({bytes, bild});
    if (bilder.size() > 8)
        bilder.pop_back();
    return bild;
}

double schriftFuerFeld(const QString& text, const VeylDocFont& font, double start, double breite, double hoehe)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    const QStringList woerter = text.split(leer, Qt::SkipEmptyParts);
    const QFont messung = font.at(100);
    const QFontMetricsF metrics(messung);
    const double ascent = metrics.ascent() / 100;
    const double descent = -metrics.descent() / 100;
    if (!(ascent > 0))
        return start;
    const double leerzeichen = PdfText::width(QStringLiteral(" "), messung) / 100;
    std::vector<double> breiten;
    for (const QString& wort : woerter)
        breiten.push_back(PdfText::width(wort, messung) / 100);
    for (double s = start; s >= 5; s -= 0.5) {
        bool passt = true;
        int zeilen = 1;
        double zeilenBreite = 0;
        for (double w1 : breiten) {
            const double w = w1 * s;
            if (w > breite - 0.5) {
                passt = false;
                break;
            }
            if (zeilenBreite == 0) {
                zeilenBreite = w;
            } else if (zeilenBreite + leerzeichen * s + w > breite - 0.5) {
                ++zeilen;
                zeilenBreite = w;
            } else {
                zeilenBreite += leerzeichen * s + w;
            }
        }
        if (passt && zeilen * (ascent - descent) * s <= hoehe)
            return s;
    }
    return 5;
}

PdfBlockPtr signaturLogoOderName(const UnternehmensSignatur& signatur, PdfAlign ausrichtung, PdfVAlign senkrecht,
                                 double breite, double hoehe, VeylDocFontRef fett, double schrift)
{
    if (!signatur.logo && signatur.firmenname.isEmpty())
        return leererKasten(breite, hoehe);
    if (signatur.logo) {
        if (std::shared_ptr<const QImage> bild = logoBild(*signatur.logo); bild && !bild->isNull()) {
            return std::make_shared<PdfPaintedBlock>(
                hoehe,
                [bild, ausrichtung, senkrecht](QPainter& painter, const QRectF& area) {
                    const QSizeF groesse = QSizeF(bild->size()).scaled(area.size(), Qt::KeepAspectRatio);
                    painter.drawImage(platziert(area, groesse, ausrichtung, senkrecht), *bild);
                },
                breite);
        }
    }
    if (signatur.firmenname.isEmpty())
        return leererKasten(breite, hoehe);
    const VeylDocFontRef font = oder(fett, true);
    const QString name = signatur.firmenname;
    const double groesse = schriftFuerFeld(name, *font, schrift, breite, hoehe);
    return std::make_shared<PdfPaintedBlock>(
        hoehe,
        [font, name, groesse, ausrichtung, senkrecht](QPainter& painter, const QRectF& area) {
            const std::vector<PdfRun> runs{{name, font->at(groesse), Qt::black}};
            const PdfTextStyle style{ausrichtung, 0, 0};
            double textHoehe = 0;
            PdfText::measure(runs, area.width(), style, &textHoehe);
            const double breitestes = PdfText::width(name, font->at(groesse));
            const bool einWort = !name.contains(QRegularExpression(QStringLiteral("\\s")));
            if (einWort && breitestes > area.width())
                PdfText::drawFitted(painter, area, name, font->at(groesse), ausrichtung, senkrecht, Qt::black);
            else
                PdfText::draw(painter, area, runs, style, senkrecht);
        },
        breite);
}

PdfBlockPtr signaturAbsenderBlock(const UnternehmensSignatur& signatur, VeylDocFontRef fett, bool mitName,
                                  VeylDocFontRef normal)
{
    std::vector<PdfBlockPtr> zeilen;
    if (mitName && !signatur.firmenname.isEmpty())
        zeilen.push_back(zeile(signatur.firmenname, oder(fett, true)->at(9), Qt::black, PdfAlign::right));
    const QFont klein = oder(normal, false)->at(8);
    if (const QString anschrift = signatur.anschriftEinzeilig(); !anschrift.isEmpty())
        zeilen.push_back(zeile(anschrift, klein, kDunkelgrau, PdfAlign::right));
    if (const QString kontakt = signatur.kontaktZeile(); !kontakt.isEmpty())
        zeilen.push_back(zeile(kontakt, klein, kDunkelgrau, PdfAlign::right));
    if (zeilen.empty())
        return std::make_shared<PdfSpace>(0);
    return std::make_shared<PdfColumn>(std::move(zeilen), PdfAlign::right);
}

PdfBlockPtr signaturKopf(const UnternehmensSignatur& signatur, VeylDocFontRef fett, VeylDocFontRef normal)
{
    if (signatur.istLeer())
        return std::make_shared<PdfSpace>(0);
    return std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{
            {signaturLogoOderName(signatur, PdfAlign::left, PdfVAlign::center, 150, 36, fett, 13), 150, 0},
            {std::make_shared<PdfSpace>(0), 12, 0},
            {signaturAbsenderBlock(signatur, fett, signatur.logo.has_value(), normal), 0, 1}},
        PdfVAlign::center);
}

PdfBlockPtr signaturFussZeile(const UnternehmensSignatur& signatur, VeylDocFontRef normal)
{
    const QString text = signatur.fussZeile();
    if (text.isEmpty())
        return std::make_shared<PdfSpace>(0);
    auto trenner = std::make_shared<PdfPaintedBlock>(6, [](QPainter& painter, const QRectF& area) {
        painter.save();
        painter.setPen(QPen(kHellgrau, 0.3));
        const double y = area.center().y();
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.restore();
    });
    return std::make_shared<PdfColumn>(
        std::vector<PdfBlockPtr>{trenner, zeile(text, oder(normal, false)->at(6), kGrau, PdfAlign::center)},
        PdfAlign::center);
}

PdfBlockPtr signaturFuss(const PdfPageContext& seite, const UnternehmensSignatur& signatur, const QString& text,
                         VeylDocFontRef normal)
{
    const QFont klein = oder(normal, false)->at(7);
    const QString seitenText = QStringLiteral("Seite %1 von %2").arg(seite.pageNumber).arg(seite.pageCount);
    auto zeilenReihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{zeile(text, klein, kGrau, PdfAlign::left), 0, 1},
                                {zeile(seitenText, klein, kGrau, PdfAlign::right), 0, 0}},
        PdfVAlign::center);
    return std::make_shared<PdfColumn>(std::vector<PdfBlockPtr>{std::make_shared<PdfSpace>(6),
                                                                signaturFussZeile(signatur, normal),
                                                                std::make_shared<PdfSpace>(2), zeilenReihe});
}

} // namespace veyl::compat::SignaturPdf
