#include "wagenzug_summen.h"

#include "wagon_format_utils.h"

#include "number/veyl_number.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {
namespace {

// Guards the floor and the ceiling of the brake percentages against a
// quotient that lands a hair below a whole number (64.99999999 is 65).
constexpr double kToleranz = 0.000001;

double zahl(const QString& text)
{
    return VeylNumber::tryParseDouble(text).value_or(0);
}

// A percentage as a whole number; figures beyond any train are clamped.
int ganz(double value)
{
    return std::isfinite(value) ? int(std::clamp(value, -1e9, 1e9)) : 0;
}

bool hatWirkendeBremse(const VeylMap& wagen)
{
    return !wagen.value(QStringLiteral("isBrakeCutOff")).isTrue()
        && WagonFormat::safeDouble(wagen.value(QStringLiteral("Bremsgewicht (berechnet)"))) > 0;
}

bool istComposid(const QString& sohle)
{
    // The wagon list counts "L" soles among the composite ones.
    const auto art = rail::BrakeBlock::parse(sohle);
    return art == rail::BrakeBlockKind::compositeK || art == rail::BrakeBlockKind::compositeLl
        || sohle.trimmed().toUpper() == QLatin1String("L");
}

} // namespace

WagenzugSummen WagenzugSummen::aus(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung)
{
    WagenzugSummen s;
    QList<int> bremsen;
    QList<std::optional<QString>> eigene;
    for (const VeylMap& w : wagen) {
        s.laenge += WagonFormat::safeDouble(w.value(QStringLiteral("LüP")));
        s.gewicht += WagonFormat::safeDouble(w.value(QStringLiteral("Leergewicht")))
            + WagonFormat::safeDouble(w.value(QStringLiteral("Gewicht Ladung")));
        const int achsen = WagonFormat::wholeNumber(w.value(QStringLiteral("Achsen")), 0);
        s.achsen += achsen;
        if (hatWirkendeBremse(w)) {
            ++s.wirkendeBremsen;
            s.gebremsteAchsen += achsen;
        }
        const QString sohle = w.value(QStringLiteral("Bremssohle")).textForm().value_or(QString());
        if (istComposid(sohle))
            ++s.anzahlBremsenComposid;
        else if (rail::BrakeBlock::parse(sohle) == rail::BrakeBlockKind::disc)
            ++s.anzahlBremsenD;
        bremsen.append(std::max(1, WagonFormat::wholeNumber(w.value(QStringLiteral("Steuerventile")), 1)));
        const VeylValue& eigen = w.value(QStringLiteral("individuelleBremsstellung"));
        eigene.append(eigen.isNull() ? std::nullopt : eigen.textForm());
    }
    s.fahrplan = BremsgewichtAbzuege::fahrplanAus(bremsstellung);
    s.stellungen = BremsgewichtAbzuege::bremsstellungJeWagen(bremsen, s.fahrplan, eigene, s.gewicht);
    for (int i = 0; i < wagen.size(); ++i) {
        const VeylMap& w = wagen[i];
        if (w.value(QStringLiteral("isBrakeCutOff")).isTrue())
            continue;
        s.bremsgewicht += WagonFormat::safeDouble(w.value(QStringLiteral("Bremsgewicht (berechnet)")))
            * BremsgewichtAbzuege::faktor(s.fahrplan, s.stellungen[i], s.laenge);
    }
    const QString ziffern = QStringLiteral("Wagennummer_RAW_11_DIGIT");
    if (!wagen.isEmpty()) {
        s.ersteWagennummer = wagen.first().value(ziffern).textForm().value_or(QString());
        s.letzteWagennummer = wagen.last().value(ziffern).textForm().value_or(QString());
    }
    s.anzahlWagen = int(wagen.size());
    return s;
}

QStringList WagenzugSummen::stellungenText() const
{
    QStringList texte;
    for (FahrzeugBremsstellung stellung : stellungen)
        texte.append(rail::code(stellung));
    return texte;
}

BremszettelZahlen BremszettelZahlen::aus(const BremszettelDaten& d)
{
    BremszettelZahlen z;
    z.lokGewicht = zahl(d.eigengewichtLok);
    z.lokLaenge = zahl(d.luepLok);
    z.lokAchsen = int(VeylNumber::tryParseInt(d.anzAchsenLok).value_or(0));
    const double mindestens = zahl(d.mbrhFpl);
    z.hatLokDaten = false;
    for (const QString* text : {&d.eigengewichtLok, &d.luepLok, &d.anzAchsenLok, &d.bremsgewGlok, &d.bremsgewPlok})
        z.hatLokDaten = z.hatLokDaten || !text->trimmed().isEmpty();
    z.lokBremsgewicht =
        BremsgewichtAbzuege::lokBremsgewicht(BremsgewichtAbzuege::fahrplanAus(d.bremsstellung), zahl(d.bremsgewGlok),
                                             zahl(d.bremsgewPlok), d.wagenzugGewicht, d.wagenzugLaenge);
    z.gesamtGewicht = d.wagenzugGewicht + z.lokGewicht;
    z.gesamtBremsgewicht = d.wagenzugBremsgewicht + z.lokBremsgewicht;
    z.gesamtAchsen = z.lokAchsen + d.wagenzugAchsen;
    z.gesamtLaenge = d.wagenzugLaenge + z.lokLaenge;
    z.vorhandeneBrh =
        z.gesamtGewicht > 0 ? ganz(std::floor(z.gesamtBremsgewicht / z.gesamtGewicht * 100 + kToleranz)) : 0;
    z.fehlendeBrh =
        mindestens > 0 && mindestens > z.vorhandeneBrh ? ganz(std::ceil(mindestens - z.vorhandeneBrh - kToleranz)) : 0;
    z.gebremsteAchsen = d.gebremsteAchsen.value_or(d.wagenzugAchsen);
    z.wirkendeBremsen = d.wirkendeBremsen.value_or(d.anzahlWagen);
    z.erforderlicheGebremsteAchsen = d.wagenzugAchsen * 0.9;
    return z;
}

QString BremszettelZahlen::vorhandeneBrhText() const
{
    return QString::number(vorhandeneBrh) + QStringLiteral(" %");
}

QString BremszettelZahlen::fehlendeBrhText() const
{
    return fehlendeBrh < 1 ? QStringLiteral("-") : QString::number(fehlendeBrh) + QStringLiteral(" %");
}

} // namespace veyl::legacy::wagon_list_pro
