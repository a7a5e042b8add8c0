#include "line_category_calculator.h"

#include "wagon_data.h"

#include "rail/line_category.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <optional>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QString kUeberE5 = QStringLiteral("> E5");
const QString kNichtBerechenbar = QStringLiteral("-");

// The name of the first category that admits both loads, else "> E5".
// Only called with an axle load above 0.
QString klasseVon(double achslast, double meterlast)
{
    const rail::LineCategoryResult result = rail::LineCategoryCalculator::fromLoads(achslast, meterlast);
    if (const auto* found = std::get_if<rail::LineCategoryFound>(&result))
        return found->category.name;
    return kUeberE5;
}

struct Lasten {
    double achslast = 0;
    double meterlast = 0;
};

std::optional<Lasten> lastenVon(const WagonData& wagen)
{
    const double gewicht = wagen.leergewicht + wagen.gewichtLadung;
    if (!(gewicht > 0) || wagen.achsen < 1 || !(wagen.luep > 0))
        return std::nullopt;
    return Lasten{gewicht / wagen.achsen, gewicht / wagen.luep};
}

} // namespace

const QList<VeylMap>& UicCalculator::classes()
{
    static const QList<VeylMap> kClasses = [] {
        QList<VeylMap> rows;
        for (const rail::LineCategory& category : rail::LineCategoryCalculator::categories())
            rows.append(VeylMap{{QStringLiteral("name"), category.name},
                                {QStringLiteral("axle"), category.maxAxleLoad},
                                {QStringLiteral("meter"), category.maxMetreLoad}});
        return rows;
    }();
    return kClasses;
}

UicResult UicCalculator::berechneFuerWagen(const WagonData& wagen)
{
    const std::optional<Lasten> lasten = lastenVon(wagen);
    if (!lasten)
        return {kNichtBerechenbar, 0, 0};
    return {klasseVon(lasten->achslast, lasten->meterlast), lasten->achslast, lasten->meterlast};
}

UicResult UicCalculator::berechneFuerZug(const QList<WagonData>& wagen)
{
    if (wagen.isEmpty())
        return {kNichtBerechenbar, 0, 0};
    Lasten hoechste;
    for (const WagonData& w : wagen) {
        if (const std::optional<Lasten> lasten = lastenVon(w)) {
            hoechste.achslast = std::max(hoechste.achslast, lasten->achslast);
            hoechste.meterlast = std::max(hoechste.meterlast, lasten->meterlast);
        }
    }
    if (hoechste.achslast == 0)
        return {QStringLiteral("A"), 0, 0};
    return {klasseVon(hoechste.achslast, hoechste.meterlast), hoechste.achslast, hoechste.meterlast};
}

QString LineCategoryCalculator::fromLoads(double achslast, double meterlast)
{
    if (!(achslast > 0))
        return QStringLiteral("A");
    return klasseVon(achslast, meterlast);
}

} // namespace veyl::legacy::wagon_list_pro
