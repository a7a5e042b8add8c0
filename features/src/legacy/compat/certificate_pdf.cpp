#include "certificate_pdf.h"

#include "doc_design.h"

#include <QPainter>

namespace veyl::compat::CertificatePdf {

using namespace veyl::docs;
namespace DD = DocDesign;

namespace {

// An accent square of the given side, `top` below the top of its block and
// `gap` before the text beside it.
PdfBlockPtr quadrat(double side, double top, double gap)
{
    return std::make_shared<PdfPaintedBlock>(
        top + side,
        [side, top](QPainter& painter, const QRectF& area) {
            painter.fillRect(QRectF(area.left(), area.top() + top, side, side), DD::kAccent);
        },
        side + gap);
}

PdfBlockPtr thema(const CertificatePdfItem& item, const VeylDocFontSet& fonts)
{
    std::vector<PdfBlockPtr> zeilen{DD::text(item.text.trimmed(), DD::strong(fonts, 9.5))};
    for (const QString& line : item.subPoints) {
        if (line.trimmed().isEmpty())
            continue;
        zeilen.push_back(DD::padded(DD::text(line.trimmed(), {fonts.body->at(8.5), DD::kMuted, 1}), 1.5, 0));
    }
    auto reihe = std::make_shared<PdfRow>(
        std::vector<PdfRowPart>{{quadrat(4, 4, 9), 13, 0},
                                {std::make_shared<PdfColumn>(std::move(zeilen)), 0, 1}},
        PdfVAlign::top);
    return DD::padded(reihe, 0, 7);
}

} // namespace

std::vector<PdfBlockPtr> list(const QString& title, const QList<CertificatePdfItem>& items,
                              const VeylDocFontSet& fonts)
{
    const bool zweiSpalten = items.size() >= 6;
    std::vector<PdfBlockPtr> kopf{DD::space(14)};
    if (!title.trimmed().isEmpty()) {
        kopf.push_back(DD::eyebrow(title, fonts, PdfAlign::center, DD::kAccent, 7.5));
        kopf.push_back(DD::space(10));
    }
    std::vector<PdfBlockPtr> result;
    // The heading goes to the next page with the first row.
    result.push_back(std::make_shared<PdfKeepWithNext>(std::make_shared<PdfColumn>(std::move(kopf))));
    if (zweiSpalten) {
        for (qsizetype i = 0; i < items.size(); i += 2) {
            PdfBlockPtr rechts = i + 1 < items.size() ? thema(items[i + 1], fonts) : DD::space(0);
            auto reihe = std::make_shared<PdfRow>(
                std::vector<PdfRowPart>{{thema(items[i], fonts), 0, 1}, {rechts, 0, 1}}, PdfVAlign::top, 20);
            result.push_back(DD::padded(reihe, 0, 0, 30, 30));
        }
    } else {
        for (const CertificatePdfItem& item : items)
            result.push_back(DD::padded(thema(item, fonts), 0, 0, 70, 70));
    }
    return result;
}

void frame(QPainter& painter, const QRectF& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(DD::kAccent, 0.9));
    painter.drawRect(page.adjusted(22, 22, -22, -22));
    painter.setPen(QPen(DD::kAccent, 0.35));
    painter.drawRect(page.adjusted(26.5, 26.5, -26.5, -26.5));
    painter.restore();
}

} // namespace veyl::compat::CertificatePdf
