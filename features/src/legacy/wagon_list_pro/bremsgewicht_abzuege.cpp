#include "bremsgewicht_abzuege.h"

#include "rail/train.h"

#include <vector>

namespace veyl::legacy::wagon_list_pro {
namespace {

constexpr int kGeforderteBremsen = 5;
constexpr double kSchwererZug = 1200;

} // namespace

QString toString(FahrplanBremsstellung stellung)
{
    return QStringLiteral("FahrplanBremsstellung.")
        + (stellung == FahrplanBremsstellung::g ? QStringLiteral("g") : QStringLiteral("p"));
}

QString toString(FahrzeugBremsstellung stellung)
{
    return QStringLiteral("FahrzeugBremsstellung.")
        + (stellung == FahrzeugBremsstellung::g ? QStringLiteral("g") : QStringLiteral("p"));
}

QString BremsenInG::begruendung() const
{
    if (anzahlWagen == 0)
        return QStringLiteral("Keine Wagen in der Liste.");
    QString text = QStringLiteral("Wagen 1 bis %1 mit zusammen %2 Bremsen").arg(anzahlWagen).arg(anzahlBremsen);
    if (anzahlBremsen > kGeforderteBremsen) {
        text += QStringLiteral(" – mehrgliedrige Wagen zählen mit jedem Steuerventil und lassen sich nicht "
                               "teilweise umstellen, deshalb sind es %1 mehr als die geforderten %2.")
                    .arg(anzahlBremsen - kGeforderteBremsen)
                    .arg(kGeforderteBremsen);
    } else {
        text += QStringLiteral(".");
    }
    return text;
}

FahrplanBremsstellung BremsgewichtAbzuege::fahrplanAus(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed().toUpper().startsWith(QLatin1Char('G')) ? FahrplanBremsstellung::g
                                                                                     : FahrplanBremsstellung::p;
}

double BremsgewichtAbzuege::faktor(FahrplanBremsstellung fahrplan, FahrzeugBremsstellung fahrzeug, double laenge)
{
    using rail::BrakeDeduction;
    // G vehicles in a long P train: the P train's G factor times the long
    // train's G factor, as the product of the two (0.75 × 0.95).
    if (fahrplan == FahrplanBremsstellung::p && fahrzeug == FahrzeugBremsstellung::g && laenge > 700)
        return BrakeDeduction::factor(fahrplan, fahrzeug, 700)
            * BrakeDeduction::factor(FahrplanBremsstellung::g, FahrzeugBremsstellung::g, laenge);
    return BrakeDeduction::factor(fahrplan, fahrzeug, laenge);
}

BremsenInG BremsgewichtAbzuege::ersteBremsenInG(const QList<int>& bremsen)
{
    const rail::LeadingBrakesInG leading =
        rail::BrakeDeduction::leadingBrakesInG(std::vector<int>(bremsen.begin(), bremsen.end()));
    return {leading.wagons, leading.brakes};
}

FahrzeugBremsstellung BremsgewichtAbzuege::bremsstellungEinesWagens(FahrplanBremsstellung fahrplan, int index,
                                                                    const std::optional<QString>& eigene, int wagenInG)
{
    if (const auto stellung = rail::tryParseVehicleBrakePosition(eigene))
        return *stellung;
    if (fahrplan == FahrplanBremsstellung::g)
        return FahrzeugBremsstellung::g;
    return index < wagenInG ? FahrzeugBremsstellung::g : FahrzeugBremsstellung::p;
}

QList<FahrzeugBremsstellung> BremsgewichtAbzuege::bremsstellungJeWagen(const QList<int>& bremsen,
                                                                       FahrplanBremsstellung fahrplan,
                                                                       const QList<std::optional<QString>>& eigene,
                                                                       double gewicht)
{
    const int wagenInG =
        fahrplan == FahrplanBremsstellung::p && gewicht > kSchwererZug ? ersteBremsenInG(bremsen).anzahlWagen : 0;
    QList<FahrzeugBremsstellung> stellungen;
    stellungen.reserve(bremsen.size());
    for (int i = 0; i < bremsen.size(); ++i)
        stellungen.append(
            bremsstellungEinesWagens(fahrplan, i, i < eigene.size() ? eigene[i] : std::nullopt, wagenInG));
    return stellungen;
}

double BremsgewichtAbzuege::lokBremsgewicht(FahrplanBremsstellung fahrplan, double lokG, double lokP, double gewicht,
                                            double laenge)
{
    const FahrzeugBremsstellung stellung = rail::Locomotive{}.positionAt(fahrplan, gewicht);
    return (stellung == FahrzeugBremsstellung::g ? lokG : lokP) * faktor(fahrplan, stellung, laenge);
}

} // namespace veyl::legacy::wagon_list_pro
