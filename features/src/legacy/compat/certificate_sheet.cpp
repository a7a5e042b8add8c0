#include "certificate_sheet.h"

#include "certificate_pdf.h"
#include "doc_design.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <numeric>

namespace veyl::compat {

using namespace veyl::docs;
namespace DD = DocDesign;

bool CertificateAppendixPart::isEmpty() const
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const CertificateLine& line) { return line.text.trimmed().isEmpty(); });
}

bool CertificateAppendixSection::hasLines() const
{
    return std::any_of(parts.begin(), parts.end(), [](const CertificateAppendixPart& part) { return !part.isEmpty(); });
}

bool CertificateAppendixSection::isEmpty() const
{
    return heading.trimmed().isEmpty() && !hasLines();
}

bool CertificateSheet::hasAppendix() const
{
    return std::any_of(appendix.begin(), appendix.end(),
                       [](const CertificateAppendixSection& section) { return !section.isEmpty(); });
}

bool CertificateSheet::hasAppendixLines() const
{
    return std::any_of(appendix.begin(), appendix.end(),
                       [](const CertificateAppendixSection& section) { return section.hasLines(); });
}

CertificateSheet CertificateSheet::mit(QList<CertificateAppendixSection> newAppendix,
                                       QList<CertificatePdfItem> newItems, bool newInlineList,
                                       std::optional<QString> newListNote) const
{
    CertificateSheet copy = *this;
    copy.appendix = std::move(newAppendix);
    copy.items = std::move(newItems);
    copy.inlineList = newInlineList;
    if (newListNote)
        copy.listNote = *newListNote;
    else if (!copy.hasAppendix())
        copy.listNote.clear();
    return copy;
}

namespace CertificateSheets {

namespace {

const QString kStrich = QStringLiteral("\u2013");

QFont gesperrt(QFont font, double spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

PdfBlockPtr spalte(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left)
{
    return std::make_shared<PdfColumn>(std::move(children), align);
}

// One line centred and scaled down to the width when too wide.
PdfBlockPtr einzeilig(const QString& text, const QFont& font, QColor color)
{
    return std::make_shared<PdfPaintedBlock>(PdfText::lineHeight(font),
                                             [text, font, color](QPainter& painter, const QRectF& area) {
                                                 PdfText::drawFitted(painter, area, text, font, PdfAlign::center,
                                                                     PdfVAlign::top, color);
                                             });
}

// A centred accent rule.
PdfBlockPtr regel(double width, double height)
{
    return std::make_shared<PdfPaintedBlock>(height, [width](QPainter& painter, const QRectF& area) {
        painter.fillRect(QRectF(area.center().x() - width / 2, area.top(), width, area.height()), DD::kAccent);
    });
}

PdfBlockPtr bildKasten(const std::shared_ptr<const QImage>& bild, double breite, double hoehe)
{
    return std::make_shared<PdfPaintedBlock>(
        hoehe,
        [bild, breite](QPainter& painter, const QRectF& area) {
            const QRectF box(area.center().x() - std::min(breite, area.width()) / 2, area.top(),
                             std::min(breite, area.width()), area.height());
            const QSizeF size = QSizeF(bild->size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                                     size.width(), size.height()),
                              *bild);
        },
        breite);
}

// --- head, recipient, facts -------------------------------------------------

PdfBlockPtr titel(const QString& title, const VeylDocFontSet& fonts)
{
    const TitleType type = titleType(title);
    return einzeilig(DD::caps(title), gesperrt(fonts.bodyBold->at(type.size), type.letterSpacing), DD::kInk);
}

PdfBlockPtr kopf(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> teile;
    if (const auto logo = DD::image(sheet.logo))
        teile.push_back(bildKasten(logo, 190, 50));
    else
        teile.push_back(DD::space(50));
    teile.push_back(DD::space(28));
    if (!sheet.eyebrow.trimmed().isEmpty()) {
        teile.push_back(DD::eyebrow(sheet.eyebrow, fonts, PdfAlign::center, DD::kAccent, 8.5));
        teile.push_back(DD::space(10));
    }
    teile.push_back(titel(sheet.title, fonts));
    if (!sheet.subtitle.trimmed().isEmpty()) {
        DD::TextStyle style = DD::body(fonts, 12);
        style.color = DD::kMuted;
        teile.push_back(DD::space(6));
        teile.push_back(DD::text(sheet.subtitle.trimmed(), style, PdfAlign::center));
    }
    teile.push_back(DD::space(16));
    teile.push_back(regel(46, 1.6));
    teile.push_back(DD::space(20));
    return spalte(std::move(teile));
}

PdfBlockPtr empfaenger(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> teile;
    if (!sheet.intro.trimmed().isEmpty()) {
        teile.push_back(DD::text(sheet.intro.trimmed(), DD::small(fonts, true, 10), PdfAlign::center));
        teile.push_back(DD::space(8));
    }
    const QString name = sheet.recipient.trimmed();
    teile.push_back(einzeilig(name.isEmpty() ? kStrich : name, gesperrt(fonts.bodyBold->at(27), 0.2), DD::kInk));
    if (!sheet.recipientDetail.trimmed().isEmpty()) {
        teile.push_back(DD::space(6));
        teile.push_back(DD::text(sheet.recipientDetail.trimmed(), DD::small(fonts, false, 9.5), PdfAlign::center));
    }
    teile.push_back(DD::space(18));
    return spalte(std::move(teile));
}

QString wertOderStrich(const DocField& fact)
{
    return fact.value.trimmed().isEmpty() ? kStrich : fact.value;
}

QStringList wertZeilen(const DocField& fact)
{
    return wertOderStrich(fact).split(QLatin1Char('\n'));
}

qsizetype laengsteZeile(const DocField& fact)
{
    qsizetype n = 0;
    for (const QString& line : wertZeilen(fact))
        n = std::max(n, line.trimmed().size());
    return n;
}

qsizetype laengstesWort(const DocField& fact)
{
    qsizetype n = 0;
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    for (const QString& line : wertZeilen(fact))
        for (const QString& word : line.split(leer, Qt::SkipEmptyParts))
            n = std::max(n, word.size());
    return n;
}

double schaetzung(qsizetype zeichen, const DocField& fact)
{
    return std::max(6.3 * double(zeichen), 5.0 * double(DD::caps(fact.label).size())) + 19;
}

QString faktWert(const DocField& fact)
{
    QStringList lines;
    for (const QString& line : wertZeilen(fact))
        lines.append(line.trimmed());
    return lines.join(QLatin1Char('\n'));
}

PdfBlockPtr faktZelle(const DocField& fact, const VeylDocFontSet& fonts)
{
    return spalte({DD::eyebrow(fact.label, fonts, PdfAlign::center, DD::kMuted, 6.5), DD::space(4),
                   DD::text(faktWert(fact), DD::strong(fonts, 10.5), PdfAlign::center)});
}

// One facts table: cells of the given widths, all as high as the highest,
// hairlines along the bottom (and the top of the first table) and between
// the cells' inner boxes.
class FaktenTabelle : public PdfBlock {
public:
    FaktenTabelle(std::vector<PdfBlockPtr> zellen, std::vector<double> breiten, bool obenLinie)
        : m_zellen(std::move(zellen)), m_breiten(std::move(breiten)), m_obenLinie(obenLinie)
    {
    }
    double height(double) const override
    {
        double h = 0;
        for (std::size_t i = 0; i < m_zellen.size(); ++i)
            h = std::max(h, m_zellen[i]->height(std::max(0.0, m_breiten[i] - 18)));
        return h + 2 * (9 + 2);
    }
    double naturalWidth() const override { return std::accumulate(m_breiten.begin(), m_breiten.end(), 0.0); }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        const double h = height(area.width());
        const double w = naturalWidth();
        painter.save();
        painter.setPen(QPen(DD::kHairline, 0.5));
        if (m_obenLinie)
            painter.drawLine(QPointF(area.left(), area.top()), QPointF(area.left() + w, area.top()));
        painter.drawLine(QPointF(area.left(), area.top() + h), QPointF(area.left() + w, area.top() + h));
        double x = area.left();
        for (std::size_t i = 0; i < m_zellen.size(); ++i) {
            if (i > 0)
                painter.drawLine(QPointF(x, area.top() + 9), QPointF(x, area.top() + h - 9));
            const double inner = std::max(0.0, m_breiten[i] - 18);
            m_zellen[i]->paint(painter, QRectF(x + 9, area.top() + 11, inner, m_zellen[i]->height(inner)));
            x += m_breiten[i];
        }
        painter.restore();
    }

private:
    std::vector<PdfBlockPtr> m_zellen;
    std::vector<double> m_breiten;
    bool m_obenLinie;
};

// --- topics -----------------------------------------------------------------

// The item titles as a centred flowing line: an accent square before each,
// 16 pt between titles and 5 pt between lines, each title at most 380 pt.
class TitelFluss : public PdfBlock {
public:
    TitelFluss(QStringList titel, QFont font) : m_titel(std::move(titel)), m_font(std::move(font)) {}
    double height(double width) const override
    {
        const auto zeilen = umbrechen(width);
        double h = 0;
        for (std::size_t z = 0; z < zeilen.size(); ++z)
            h += zeilenHoehe(zeilen[z]) + (z > 0 ? 5 : 0);
        return h;
    }
    void paint(QPainter& painter, const QRectF& area) const override
    {
        double y = area.top();
        for (const std::vector<int>& zeile : umbrechen(area.width())) {
            double breite = -16;
            for (int i : zeile)
                breite += eintragBreite(i) + 16;
            double x = area.left() + (area.width() - breite) / 2;
            for (int i : zeile) {
                painter.fillRect(QRectF(x, y + 4, 3.5, 3.5), DD::kAccent);
                const double textBreite = eintragBreite(i) - 9.5;
                PdfText::draw(painter, QRectF(x + 9.5, y, textBreite, textHoehe(i)), runs(i), {});
                x += eintragBreite(i) + 16;
            }
            y += zeilenHoehe(zeile) + 5;
        }
    }

private:
    std::vector<PdfRun> runs(int i) const { return {{m_titel[i], m_font, DD::kInk}}; }
    double textBreite(int i) const { return std::min(380.0, PdfText::width(m_titel[i], m_font) + 0.5); }
    double eintragBreite(int i) const { return 9.5 + textBreite(i); }
    double textHoehe(int i) const
    {
        double h = 0;
        PdfText::measure(runs(i), textBreite(i), {}, &h);
        return h;
    }
    double zeilenHoehe(const std::vector<int>& zeile) const
    {
        double h = 0;
        for (int i : zeile)
            h = std::max(h, textHoehe(i));
        return h;
    }
    std::vector<std::vector<int>> umbrechen(double width) const
    {
        std::vector<std::vector<int>> zeilen;
        double belegt = 0;
        for (int i = 0; i < m_titel.size(); ++i) {
            const double w = eintragBreite(i);
            if (zeilen.empty() || belegt + 16 + w > width + 0.01) {
                zeilen.push_back({i});
                belegt = w;
            } else {
                zeilen.back().push_back(i);
                belegt += 16 + w;
            }
        }
        return zeilen;
    }

    QStringList m_titel;
    QFont m_font;
};

std::vector<PdfBlockPtr> liste(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    const QString note = sheet.listNote.trimmed();
    std::vector<PdfBlockPtr> teile;
    if (!sheet.items.isEmpty() && !sheet.inlineList) {
        teile = CertificatePdf::list(sheet.listTitle, sheet.items, fonts);
    } else if (!sheet.items.isEmpty()) {
        std::vector<PdfBlockPtr> kopf{DD::space(14)};
        if (!sheet.listTitle.trimmed().isEmpty()) {
            kopf.push_back(DD::eyebrow(sheet.listTitle, fonts, PdfAlign::center, DD::kAccent, 7.5));
            kopf.push_back(DD::space(9));
        }
        QStringList titel;
        for (const CertificatePdfItem& item : sheet.items)
            titel.append(item.text.trimmed());
        kopf.push_back(DD::padded(std::make_shared<TitelFluss>(titel, fonts.bodyBold->at(9)), 0, 0, 16, 16));
        teile.push_back(spalte(std::move(kopf)));
    } else if (!note.isEmpty()) {
        teile.push_back(DD::space(14));
        if (!sheet.listTitle.trimmed().isEmpty())
            teile.push_back(DD::eyebrow(sheet.listTitle, fonts, PdfAlign::center, DD::kAccent, 7.5));
    }
    if (!note.isEmpty()) {
        teile.push_back(DD::space(6));
        teile.push_back(DD::text(note, DD::small(fonts, true, 8.5), PdfAlign::center));
    }
    return teile;
}

// --- closing ------------------------------------------------------------------

void zeichneZeile(QPainter& painter, double& y, double links, double breite, const QString& text, const QFont& font,
                  double unten)
{
    const double h = PdfText::lineHeight(font);
    PdfText::drawFitted(painter, QRectF(links, y, breite, h), text, font, PdfAlign::center, PdfVAlign::top,
                        DD::kAccent);
    y += h + unten;
}

// The drawn seal: the name in seal lines, a small rule and the further
// lines, centred in two accent circles.
PdfBlockPtr siegel(const QStringList& eintraege, const VeylDocFontSet& fonts)
{
    const QStringList zeilen = sealLines(eintraege.value(0));
    const QFont nameFont = gesperrt(fonts.bodyBold->at(zeilen.size() < 3 ? 6.2 : 5.6), 0.6);
    const QFont kleinFont = gesperrt(fonts.body->at(7), 0.3);
    const QStringList weitere = eintraege.mid(1);
    double inhalt = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        inhalt += PdfText::lineHeight(nameFont) + 1;
    if (!weitere.isEmpty())
        inhalt += 2.5 + 0.6 + 3 + weitere.size() * PdfText::lineHeight(kleinFont);
    return std::make_shared<PdfPaintedBlock>(
        90,
        [zeilen, weitere, nameFont, kleinFont, inhalt](QPainter& painter, const QRectF& area) {
            const QPointF mitte(area.center().x(), area.top() + 45);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(DD::kAccent, 1.1));
            painter.drawEllipse(mitte, 44, 44);
            painter.setPen(QPen(DD::kAccent, 0.4));
            const double innen = 44 - 3.2;
            painter.drawEllipse(mitte, innen, innen);
            const double links = mitte.x() - innen + 7;
            const double breite = 2 * (innen - 7);
            double y = mitte.y() - inhalt / 2;
            for (const QString& zeile : zeilen)
                zeichneZeile(painter, y, links, breite, zeile, nameFont, 1);
            if (!weitere.isEmpty()) {
                y += 2.5;
                painter.fillRect(QRectF(mitte.x() - 7, y, 14, 0.6), DD::kAccent);
                y += 0.6 + 3;
                for (const QString& zeile : weitere)
                    zeichneZeile(painter, y, links, breite, zeile, kleinFont, 0);
            }
            painter.restore();
        },
        96);
}

PdfBlockPtr siegelMarke(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    if (const auto stempel = DD::image(sheet.stamp))
        return bildKasten(stempel, 96, 90);
    QStringList eintraege;
    for (const QString& line : sheet.sealLines)
        if (!line.trimmed().isEmpty())
            eintraege.append(line.trimmed());
    if (eintraege.isEmpty())
        return nullptr;
    return siegel(eintraege, fonts);
}

PdfBlockPtr schluss(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    const QList<DocSigner> signers = sheet.signers.mid(0, 3);
    const PdfBlockPtr marke = siegelMarke(sheet, fonts);
    const double zellBreite = signers.size() == 3 ? 130 : 170;
    std::vector<PdfBlockPtr> zellen;
    for (const DocSigner& signer : signers)
        zellen.push_back(DD::signatureBlock(signer, fonts, true));
    std::vector<PdfRowPart> reihe;
    double abstand = 0;
    if (signers.size() == 1 && marke) {
        reihe = {{DD::space(0), 96, 0},
                 {DD::space(0), 26, 0},
                 {zellen[0], zellBreite, 0},
                 {DD::space(0), 26, 0},
                 {DD::padded(marke, 0, 10), 96, 0}};
    } else if (signers.size() == 2 && marke) {
        reihe = {{zellen[0], zellBreite, 0}, {DD::padded(marke, 0, 10, 14, 14), 96 + 28, 0}, {zellen[1], zellBreite, 0}};
    } else {
        abstand = signers.size() == 3 ? 20 : 48;
        for (const PdfBlockPtr& zelle : zellen)
            reihe.push_back({zelle, zellBreite, 0});
    }
    std::vector<PdfBlockPtr> teile{DD::space(22)};
    if (!sheet.issueLine.trimmed().isEmpty()) {
        teile.push_back(DD::text(sheet.issueLine.trimmed(), DD::body(fonts, 9.5), PdfAlign::center));
        teile.push_back(DD::space(8));
    }
    if (marke && (signers.isEmpty() || signers.size() == 3)) {
        teile.push_back(marke);
        teile.push_back(DD::space(4));
    }
    if (!zellen.empty())
        teile.push_back(std::make_shared<PdfRow>(std::move(reihe), PdfVAlign::bottom, abstand));
    teile.push_back(DD::space(14));
    return spalte(std::move(teile), PdfAlign::center);
}

// --- pages of the run -----------------------------------------------------------

PdfBlockPtr folgekopf(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    QStringList teile;
    for (const QString& teil : {DD::caps(sheet.title), sheet.recipient.trimmed()})
        if (!teil.isEmpty())
            teile.append(teil);
    return spalte({DD::text(teile.join(QStringLiteral("  \u00B7  ")), DD::label(fonts, 6.5), PdfAlign::center),
                   DD::space(18)});
}

PdfBlockPtr fuss(const CertificateSheet& sheet, const VeylDocFontSet& fonts, const QString& label)
{
    std::vector<PdfBlockPtr> teile{DD::space(14)};
    if (!sheet.senderLine.trimmed().isEmpty()) {
        teile.push_back(DD::text(sheet.senderLine.trimmed(), DD::small(fonts, false, 7.5), PdfAlign::center));
        teile.push_back(DD::space(4));
    }
    std::vector<PdfRowPart> reihe{{DD::text(sheet.footerNote.trimmed(), DD::small(fonts, false, 6.5)), 0, 1}};
    if (!label.isEmpty())
        reihe.push_back({DD::text(label, {gesperrt(fonts.bodyBold->at(6.5), 0.2), DD::kAccent, 0}, PdfAlign::right, 1),
                         0, 0});
    teile.push_back(std::make_shared<PdfRow>(std::move(reihe), PdfVAlign::center));
    return spalte(std::move(teile));
}

// --- appendix ---------------------------------------------------------------------

PdfBlockPtr zeile(const QString& text, bool unterTitel, const VeylDocFontSet& fonts)
{
    if (unterTitel)
        return DD::padded(DD::text(text, DD::strong(fonts, 9.5), PdfAlign::left, 0, true), 5, 1.5);
    const DD::TextStyle stil = DD::body(fonts, 9.5);
    if (text.size() > 600) {
        DD::TextStyle strich = stil;
        strich.color = DD::kAccent;
        auto fliesstext = std::make_shared<PdfTextBlock>(
            std::vector<PdfRun>{strich.run(kStrich + QStringLiteral("  ")), stil.run(text)},
            PdfTextStyle{PdfAlign::left, 0, stil.lineSpacing}, true);
        return DD::padded(fliesstext, 0, 2.5, 12, 0);
    }
    auto strichMarke = std::make_shared<PdfPaintedBlock>(
        6.1, [](QPainter& painter, const QRectF& area) {
            painter.fillRect(QRectF(area.left() + 1, area.top() + 5.2, 5, 0.9), DD::kAccent);
        },
        14);
    auto reihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{strichMarke, 14, 0}, {DD::text(text, stil), 0, 1}}, PdfVAlign::top);
    return DD::padded(reihe, 0, 2.5);
}

std::vector<PdfBlockPtr> anlage(const CertificateSheet& sheet, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> kopf;
    if (!sheet.appendixEyebrow.trimmed().isEmpty()) {
        kopf.push_back(DD::eyebrow(sheet.appendixEyebrow, fonts, PdfAlign::center, DD::kAccent, 7.5));
        kopf.push_back(DD::space(8));
    }
    if (!sheet.appendixTitle.trimmed().isEmpty())
        kopf.push_back(DD::text(sheet.appendixTitle.trimmed(), DD::display(fonts, 17), PdfAlign::center));
    kopf.push_back(DD::space(12));
    kopf.push_back(regel(34, 1.4));
    kopf.push_back(DD::space(6));
    std::vector<PdfBlockPtr> result{std::make_shared<PdfKeepWithNext>(spalte(std::move(kopf)))};
    for (const CertificateAppendixSection& section : sheet.appendix) {
        if (section.isEmpty())
            continue;
        for (PdfBlockPtr& block : chain(appendixEntries(section, fonts)))
            result.push_back(std::move(block));
    }
    return result;
}

} // namespace

PdfPageFormat pageFormat()
{
    PdfPageFormat format = PdfPageFormat::a4(false, 0);
    format.margins = QMarginsF(68, 56, 68, 40);
    return format;
}

double rowWidth()
{
    return pageFormat().contentRect().width();
}

TitleType titleType(const QString& title)
{
    if (DD::caps(title).size() > 12)
        return {26, 3.2};
    return {32, 5};
}

QStringList sealLines(const QString& text)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    const QStringList woerter = DD::caps(text).split(leer, Qt::SkipEmptyParts);
    const QString ganz = woerter.join(QLatin1Char(' '));
    if (ganz.size() <= 17)
        return ganz.isEmpty() ? QStringList() : QStringList{ganz};
    QStringList zeilen;
    for (const QString& wort : woerter) {
        if (!zeilen.isEmpty() && (zeilen.size() == 3 || zeilen.last().size() + 1 + wort.size() <= 14))
            zeilen.last() += QLatin1Char(' ') + wort;
        else
            zeilen.append(wort);
    }
    return zeilen;
}

std::vector<double> factsColumnWidths(const QList<DocField>& group, const VeylDocFontSet& fonts)
{
    const double zeile = rowWidth();
    std::vector<double> natuerlich;
    for (const DocField& fact : group)
        natuerlich.push_back(schaetzung(laengsteZeile(fact), fact));
    std::vector<double> breiten(group.size(), 0);
    if (std::accumulate(natuerlich.begin(), natuerlich.end(), 0.0) <= zeile) {
        const QFont labelFont = DD::label(fonts, 6.5).font;
        const QFont wertFont = DD::strong(fonts, 10.5).font;
        for (qsizetype i = 0; i < group.size(); ++i) {
            double w = PdfText::width(DD::caps(group[i].label), labelFont);
            for (const QString& line : wertZeilen(group[i]))
                w = std::max(w, PdfText::width(line.trimmed(), wertFont));
            breiten[i] = w + 18;
        }
    } else {
        std::vector<int> breit;
        double rest = zeile;
        for (qsizetype i = 0; i < group.size(); ++i) {
            if (laengsteZeile(group[i]) > 18) {
                breit.push_back(int(i));
            } else {
                breiten[i] = natuerlich[i];
                rest -= natuerlich[i];
            }
        }
        std::stable_sort(breit.begin(), breit.end(), [&](int a, int b) { return natuerlich[a] < natuerlich[b]; });
        for (std::size_t k = 0; k < breit.size(); ++k) {
            const int i = breit[k];
            const double anteil = rest / double(breit.size() - k);
            breiten[i] = natuerlich[i] <= anteil ? natuerlich[i]
                                                 : std::max(schaetzung(laengstesWort(group[i]), group[i]), anteil);
            rest -= breiten[i];
        }
    }
    const double summe = std::accumulate(breiten.begin(), breiten.end(), 0.0);
    if (summe > 0)
        for (double& w : breiten)
            w *= zeile / summe;
    return breiten;
}

std::vector<PdfBlockPtr> factsRow(const QList<DocField>& facts, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> result{DD::space(10)};
    for (qsizetype start = 0; start < facts.size(); start += 4) {
        const QList<DocField> gruppe = facts.mid(start, 4);
        std::vector<PdfBlockPtr> zellen;
        for (const DocField& fact : gruppe)
            zellen.push_back(faktZelle(fact, fonts));
        result.push_back(std::make_shared<FaktenTabelle>(std::move(zellen), factsColumnWidths(gruppe, fonts),
                                                         start == 0));
    }
    result.push_back(DD::space(8));
    return result;
}

std::vector<AppendixEntry> appendixEntries(const CertificateAppendixSection& section, const VeylDocFontSet& fonts)
{
    std::vector<AppendixEntry> entries;
    const QString heading = section.heading.trimmed();
    entries.push_back({true, false, heading.isEmpty() ? DD::space(12) : DD::sectionHeading(heading, fonts, 16, 6)});
    bool erster = true;
    for (const CertificateAppendixPart& part : section.parts) {
        if (part.isEmpty())
            continue;
        if (!part.title.trimmed().isEmpty())
            entries.push_back({true, false,
                               DD::padded(DD::text(DD::caps(part.title), DD::label(fonts, 6.5)), erster ? 0 : 8, 3)});
        erster = false;
        for (const CertificateLine& line : part.lines) {
            const QString text = line.text.trimmed();
            if (text.isEmpty())
                continue;
            const bool spannt = text.size() > 600;
            entries.push_back({line.isHeading && !spannt, spannt, zeile(text, line.isHeading, fonts)});
        }
    }
    return entries;
}

std::vector<PdfBlockPtr> chain(const std::vector<AppendixEntry>& entries)
{
    std::vector<PdfBlockPtr> result;
    std::vector<PdfBlockPtr> gesammelt;
    for (const AppendixEntry& entry : entries) {
        if (entry.kopf) {
            gesammelt.push_back(entry.content);
        } else if (entry.spannt) {
            for (PdfBlockPtr& block : gesammelt)
                result.push_back(std::move(block));
            gesammelt.clear();
            result.push_back(entry.content);
        } else {
            gesammelt.push_back(entry.content);
            result.push_back(DD::keepTogether(std::exchange(gesammelt, {})));
        }
    }
    if (!gesammelt.empty())
        result.push_back(DD::keepTogether(std::move(gesammelt)));
    return result;
}

PdfSection run(const CertificateSheet& sheet, const VeylDocFontSet& fonts, const PageLabel& pageLabel)
{
    std::vector<PdfBlockPtr> body{kopf(sheet, fonts), std::make_shared<PdfFlexSpace>(2), empfaenger(sheet, fonts)};
    for (const QString& p : sheet.paragraphs)
        if (!p.trimmed().isEmpty())
            body.push_back(DD::padded(DD::paragraph(p, fonts, PdfAlign::center, 7, 10.5), 0, 0, 22, 22));
    if (!sheet.facts.isEmpty())
        for (PdfBlockPtr& block : factsRow(sheet.facts, fonts))
            body.push_back(std::move(block));
    for (PdfBlockPtr& block : liste(sheet, fonts))
        body.push_back(std::move(block));
    body.push_back(std::make_shared<PdfFlexSpace>(3));
    body.push_back(schluss(sheet, fonts));
    if (sheet.hasAppendix()) {
        body.push_back(std::make_shared<PdfPageBreak>());
        for (PdfBlockPtr& block : anlage(sheet, fonts))
            body.push_back(std::move(block));
    }

    PdfSection section;
    section.format = pageFormat();
    const PdfBlockPtr spaeter = folgekopf(sheet, fonts);
    section.header = [spaeter](const PdfPageContext& page) -> PdfBlockPtr {
        return page.sectionPageNumber == 1 ? nullptr : spaeter;
    };
    section.footer = [sheet, fonts, pageLabel](const PdfPageContext& page) {
        return fuss(sheet, fonts, pageLabel ? pageLabel(page.sectionPageNumber, page.sectionPageCount) : QString());
    };
    section.background = [](QPainter& painter, const QRectF& page, const PdfPageContext&) {
        CertificatePdf::frame(painter, page);
    };
    section.body = std::move(body);
    return section;
}

int firstPartPages(const CertificateSheet& sheet, const VeylDocFontSet& fonts, const PageLabel& pageLabel)
{
    try {
        PdfDocument scratch;
        scratch.addSection(run(sheet.mit({}, sheet.items, sheet.inlineList, sheet.listNote), fonts, pageLabel));
        return scratch.pageCount();
    } catch (const std::exception&) {
        return kLayoutFailed;
    }
}

CertificateSheet fit(const CertificateSheet& sheet, const VeylDocFontSet& fonts, const PageLabel& pageLabel)
{
    const bool mitZeilen = std::any_of(sheet.items.begin(), sheet.items.end(), [](const CertificatePdfItem& item) {
        return std::any_of(item.subPoints.begin(), item.subPoints.end(),
                           [](const QString& line) { return !line.trimmed().isEmpty(); });
    });
    QList<CertificatePdfItem> kompakt;
    for (const CertificatePdfItem& item : sheet.items)
        if (!item.text.trimmed().isEmpty())
            kompakt.append({item.text, {}});
    const QList<CertificateAppendixSection> keine;
    const QList<CertificateAppendixSection> kompaktAnlage =
        !sheet.appendixRepeatsItems ? (sheet.hasAppendixLines() ? sheet.appendix : keine)
                                    : (mitZeilen && sheet.hasAppendix() ? sheet.appendix : keine);
    std::vector<CertificateSheet> kandidaten;
    if (mitZeilen)
        kandidaten.push_back(sheet.mit(
            sheet.appendixRepeatsItems ? keine : (sheet.hasAppendixLines() ? sheet.appendix : keine), sheet.items));
    kandidaten.push_back(sheet.mit(kompaktAnlage, kompakt));
    if (kompakt.size() >= 2)
        kandidaten.push_back(sheet.mit(kompaktAnlage, kompakt, true));
    kandidaten.push_back(sheet.mit(sheet.hasAppendix() ? sheet.appendix : keine, {}));
    for (std::size_t i = 0; i + 1 < kandidaten.size(); ++i)
        if (firstPartPages(kandidaten[i], fonts, pageLabel) == 1)
            return kandidaten[i];
    return kandidaten.back();
}

void addTo(PdfDocument& document, const CertificateSheet& sheet, const VeylDocFontSet& fonts,
           const PageLabel& pageLabel)
{
    document.addSection(run(fit(sheet, fonts, pageLabel), fonts, pageLabel));
}

QByteArray document(const CertificateSheet& sheet, const VeylDocFontSet& fonts, const PageLabel& pageLabel)
{
    PdfDocument pdf;
    pdf.setTitle(sheet.documentTitle);
    addTo(pdf, sheet, fonts, pageLabel);
    return pdf.toBytes();
}

QByteArray collection(const QList<CertificateSheet>& sheets, const VeylDocFontSet& fonts, const PageLabel& pageLabel,
                      const QString& documentTitle)
{
    std::vector<CertificateSheet> fitted;
    for (const CertificateSheet& sheet : sheets)
        fitted.push_back(fit(sheet, fonts, pageLabel));
    PdfDocument pdf;
    pdf.setTitle(documentTitle);
    for (const CertificateSheet& sheet : fitted)
        pdf.addSection(run(sheet, fonts, pageLabel));
    return pdf.toBytes();
}

} // namespace CertificateSheets

} // namespace veyl::compat
