#include "detailseite_uebernahme.h"

#include "wagon_data_utils.h"
#include "wagon_format_utils.h"

#include "value/veyl_value.h"

#include <QHash>
#include <QQueue>

namespace veyl::legacy::wagon_list_pro {

namespace {

// Master values that win over the wagon's wherever they are positive.
const char* const kDuZahlen[] = {
    "Bremsgewicht (leer)", "Bremsgewicht (beladen)", "Bremsgewicht (voll)", "Umstellgewicht1", "Umstellgewicht2",
    "Feststellbremse kN",  "Leergewicht",            "LüP",                 "Max Ladung",
};
// Master values that only fill a gap.
const char* const kDuErgaenzungen[] = {"Halter", "Halter Email", "Datum Revision", "Steuerventile"};
// Yes/no values taken from the master record as it came.
const char* const kDuSchalter[] = {"isThreeStageManual", "AutomLastabbremsung"};

QString duSchluessel(const char* key)
{
    return QString::fromUtf8(key);
}

// Absent, a number equal to 0, or a text form that is blank or "null".
bool duLeer(const VeylValue& wert)
{
    if (wert.isNull())
        return true;
    if (wert.isNumber())
        return wert.toDouble() == 0;
    const QString text = wert.textForm().value_or(QString()).trimmed();
    return text.isEmpty() || text == QStringLiteral("null");
}

} // namespace

QString DetailseiteUebernahme::nummer(const VeylMap& wagen)
{
    const QString roh =
        wagen.value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).textForm().value_or(QString()).trimmed();
    // The raw number is the editors' own: taken as it is, not cut.
    if (!roh.isEmpty())
        return roh;
    const QString angezeigt = wagen.value(QStringLiteral("Wagennummer")).textForm().value_or(QString());
    QString ziffern;
    for (const QChar c : angezeigt)
        if (c >= u'0' && c <= u'9')
            ziffern.append(c);
    return ziffern.left(11);
}

VeylMap DetailseiteUebernahme::anreichern(const VeylMap& wagen, const VeylMap* stammdaten)
{
    VeylMap ergebnis = wagen;
    if (!stammdaten || stammdaten->isEmpty())
        return ergebnis;
    const VeylMap normal = WagonDataUtils::normalizeWagonData(*stammdaten);
    for (const char* key : kDuZahlen) {
        const QString name = duSchluessel(key);
        const double wert = WagonFormat::safeDouble(normal.value(name));
        if (wert > 0)
            ergebnis.insert(name, wert);
    }
    for (const char* key : kDuErgaenzungen) {
        const QString name = duSchluessel(key);
        const VeylValue& wert = normal.value(name);
        if (duLeer(ergebnis.value(name)) && !duLeer(wert))
            ergebnis.insert(name, wert);
    }
    for (const char* key : kDuSchalter) {
        const QString name = duSchluessel(key);
        // Only a real yes/no: a text "true" from an older record is not one.
        const VeylValue& wert = stammdaten->value(name);
        if (wert.isBool())
            ergebnis.insert(name, wert);
    }
    return ergebnis;
}

VeylMap DetailseiteUebernahme::ueber(const VeylMap* frueher, const VeylMap& zurueck)
{
    if (!frueher)
        return zurueck;
    VeylMap ergebnis = *frueher;
    for (const auto& [key, wert] : zurueck)
        if (!wert.isNull())
            ergebnis.insert(key, wert);
    return ergebnis;
}

QList<VeylMap> DetailseiteUebernahme::zusammenfuehren(const QList<VeylMap>& frueher, const QList<VeylMap>& zurueck)
{
    // Several earlier records of one number are taken in their order, each once.
    QHash<QString, QQueue<qsizetype>> warteschlangen;
    for (qsizetype i = 0; i < frueher.size(); ++i) {
        const QString key = nummer(frueher.at(i));
        if (!key.isEmpty())
            warteschlangen[key].enqueue(i);
    }
    QList<VeylMap> ergebnis;
    ergebnis.reserve(zurueck.size());
    for (const VeylMap& record : zurueck) {
        const QString key = nummer(record);
        const auto schlange = key.isEmpty() ? warteschlangen.end() : warteschlangen.find(key);
        if (schlange != warteschlangen.end() && !schlange->isEmpty())
            ergebnis.append(ueber(&frueher.at(schlange->dequeue()), record));
        else
            ergebnis.append(ueber(nullptr, record));
    }
    return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
