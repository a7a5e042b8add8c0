#include "wagen_bremsrechnung.h"

#include "wagon_data_utils.h"
#include "wagon_format_utils.h"

#include "value/veyl_value.h"

namespace veyl::legacy::wagon_list_pro {
namespace {

const QString kBerechnet = QStringLiteral("Bremsgewicht (berechnet)");
const QString kBremseAus = QStringLiteral("isBrakeCutOff");

// The wagon's figure when above 0, else the master data's.
double zahl(const VeylMap& wagen, const VeylMap& stamm, const char* key)
{
    const QString k = QString::fromUtf8(key);
    const double eigen = WagonFormat::safeDouble(wagen.value(k));
    return eigen > 0 ? eigen : WagonFormat::safeDouble(stamm.value(k));
}

std::optional<bool> schalter(const VeylValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isText()) {
        const QString text = value.toText().trimmed().toLower();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

bool schalterVon(const VeylMap& wagen, const VeylMap& stamm, const char* key)
{
    const QString k = QString::fromUtf8(key);
    if (const auto eigen = schalter(wagen.value(k)))
        return *eigen;
    return schalter(stamm.value(k)).value_or(false);
}

void bremseSchalten(VeylMap& wagen)
{
    const bool aus = !wagen.value(kBremseAus).isTrue();
    wagen.insert(kBremseAus, aus);
    const QString rid = QStringLiteral("Sonstiges RID");
    wagen.insert(rid, WagonDataUtils::toggleBrakeRemark(wagen.value(rid).toText(), aus));
}

} // namespace

Bremsergebnis WagenBremsrechnung::fuerWagen(const VeylMap& wagen, const VeylMap* stammdaten)
{
    const VeylMap stamm = stammdaten ? WagonDataUtils::normalizeWagonData(*stammdaten) : VeylMap();
    const double beladen = zahl(wagen, stamm, "Bremsgewicht (beladen)");
    const double leer = zahl(wagen, stamm, "Bremsgewicht (leer)");
    const double umstell1 = zahl(wagen, stamm, "Umstellgewicht1");
    BremsEingabe e;
    e.automatischeLastabbremsung = schalterVon(wagen, stamm, "AutomLastabbremsung");
    e.bremseAus = wagen.value(kBremseAus).isTrue();
    e.dreistufig = schalterVon(wagen, stamm, "isThreeStageManual");
    e.beladen = beladen;
    e.leer = leer;
    e.dreiLeer = leer;
    e.dreiTeil = beladen;
    e.dreiVoll = zahl(wagen, stamm, "Bremsgewicht (voll)");
    e.gesamtgewicht =
        zahl(wagen, stamm, "Leergewicht") + WagonFormat::safeDouble(wagen.value(QStringLiteral("Gewicht Ladung")));
    e.maxBremsgewicht = beladen;
    e.dreiUmstell1 = umstell1;
    e.dreiUmstell2 = zahl(wagen, stamm, "Umstellgewicht2");
    e.umstellgewicht = umstell1;
    return BrakeWeightCalculator::berechne(e);
}

Bremsergebnis WagenBremsrechnung::eintragen(VeylMap& wagen, const VeylMap* stammdaten)
{
    const Bremsergebnis ergebnis = fuerWagen(wagen, stammdaten);
    wagen.insert(kBerechnet, ergebnis.bremsgewicht);
    return ergebnis;
}

void WagenBremsrechnung::bremseUmstellen(VeylMap& wagen, const QString& aktion, const VeylMap* stammdaten)
{
    if (aktion == QLatin1String(kAus) || aktion == QLatin1String(kUmschalten)) {
        bremseSchalten(wagen);
    } else {
        if (wagen.value(kBremseAus).isTrue())
            bremseSchalten(wagen);
        wagen.insert(QStringLiteral("individuelleBremsstellung"), aktion);
    }
    eintragen(wagen, stammdaten);
}

QList<int> WagenBremsrechnung::ohneUmstellgewicht(const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache)
{
    QList<int> positionen;
    for (int i = 0; i < wagen.size(); ++i) {
        const VeylMap& w = wagen[i];
        if (w.value(kBremseAus).isTrue())
            continue;
        const QString ziffern = w.value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).textForm().value_or(QString());
        const auto it = cache.constFind(ziffern);
        if (fuerWagen(w, it == cache.constEnd() ? nullptr : &*it).umstellgewichtFehlt)
            positionen.append(i);
    }
    return positionen;
}

} // namespace veyl::legacy::wagon_list_pro
