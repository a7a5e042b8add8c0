#include "wagon_data.h"

#include "number/veyl_number.h"
#include "rail/wagon_number.h"
#include "time/date_time.h"

#include <initializer_list>

namespace veyl::legacy::wagon_list_pro {
namespace {

const VeylValue& recAt(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key));
}

// A number, or a non-empty text read with a decimal comma or point.
std::optional<double> recNumberOf(const VeylValue& value)
{
    if (value.isNumber())
        return value.toDouble();
    if (value.isText() && !value.toText().isEmpty())
        return VeylNumber::tryParseDouble(value.toText());
    return std::nullopt;
}

// A stored whole number, or a non-empty text of one; a real number is none.
std::optional<int> recIntegerOf(const VeylValue& value)
{
    if (value.isInt())
        return int(value.toInt());
    if (value.isText() && !value.toText().isEmpty()) {
        bool ok = false;
        const int number = value.toText().trimmed().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

std::optional<QString> recTextOf(const VeylValue& value)
{
    return value.textForm();
}

template <typename T, typename Reader>
std::optional<T> recFirst(const VeylMap& map, std::initializer_list<const char*> keys, Reader reader)
{
    for (const char* key : keys)
        if (std::optional<T> value = reader(recAt(map, key)))
            return value;
    return std::nullopt;
}

std::optional<double> recFirstNumber(const VeylMap& map, std::initializer_list<const char*> keys)
{
    return recFirst<double>(map, keys, recNumberOf);
}
std::optional<int> recFirstInteger(const VeylMap& map, std::initializer_list<const char*> keys)
{
    return recFirst<int>(map, keys, recIntegerOf);
}
std::optional<QString> recFirstText(const VeylMap& map, std::initializer_list<const char*> keys)
{
    return recFirst<QString>(map, keys, recTextOf);
}

std::optional<QDate> recDateOf(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp()->date();
    if (!value.isText() || value.toText().isEmpty())
        return std::nullopt;
    const QString text = value.toText().trimmed();
    const QDate german = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (german.isValid())
        return german;
    if (const std::optional<DateTime> iso = DateTime::tryParse(text))
        return iso->toLocal().date();
    return std::nullopt;
}

VeylValue recOrNull(const std::optional<QString>& value)
{
    return value ? VeylValue(*value) : VeylValue();
}
VeylValue recOrNull(const std::optional<double>& value)
{
    return value ? VeylValue(*value) : VeylValue();
}
VeylValue recOrNull(const std::optional<int>& value)
{
    return value ? VeylValue(*value) : VeylValue();
}

template <typename T>
void recTake(T& field, const std::optional<T>& change)
{
    if (change)
        field = *change;
}
template <typename T>
void recTake(std::optional<T>& field, const std::optional<T>& change)
{
    if (change)
        field = change;
}

} // namespace

WagonData WagonData::fromMap(const VeylMap& wagon)
{
    WagonData data;
    QString raw = recAt(wagon, "Wagennummer_RAW_11_DIGIT").textForm().value_or(QString());
    if (raw.isEmpty()) {
        const std::optional<QString> number = recFirstText(wagon, {"Wagennummer", "wagennummer"});
        raw = rail::UicCheckDigit::digitsOnly(number.value_or(QString())).left(11);
    }
    data.wagennummerRaw = raw;
    data.maxLadung = recFirstNumber(wagon, {"Max Ladung", "maxLadung"}).value_or(0);
    data.luep = recFirstNumber(wagon, {"LüP", "laengeUeberPuffer"}).value_or(0);
    data.leergewicht = recFirstNumber(wagon, {"Leergewicht", "leergewicht"}).value_or(0);
    data.gewichtLadung = recFirstNumber(wagon, {"Gewicht Ladung"}).value_or(0);
    data.bremsgewichtBerechnet = recFirstNumber(wagon, {"Bremsgewicht (berechnet)"}).value_or(0);
    data.wagennummer = recFirstText(wagon, {"Wagennummer"}).value_or(QStringLiteral("Unbekannt"));
    data.gattung = recFirstText(wagon, {"Gattung", "gattung"}).value_or(QString());
    data.achsen = recFirstInteger(wagon, {"Achsen", "anzahlAchsen"}).value_or(4);
    data.steuerventile = recFirstInteger(wagon, {"Steuerventile", "steuerventileAnzahl"});
    data.halter = recFirstText(wagon, {"Halter", "halter", "verwendendesEvu"});
    data.halterEmail = recFirstText(wagon, {"Halter Email", "halterEmail"});
    data.verwendendesEvu = recFirstText(wagon, {"Verwendendes EVU", "verwendendesEvu"});
    data.bestimmungsbahnhofLang = recFirstText(wagon, {"Bestimmungsbahnhof Lang", "Bestimmungsbahnhof"});
    data.bestimmungsbahnhofKurzel = recFirstText(wagon, {"Bestimmungsbahnhof Kürzel"});
    data.versandbahnhofLang = recFirstText(wagon, {"Versandbahnhof Lang"});
    data.versandbahnhofKurzel = recFirstText(wagon, {"Versandbahnhof Kürzel"});
    data.sonstigesRid = recFirstText(wagon, {"Sonstiges RID"});
    data.schadcodes = recFirstText(wagon, {"Schadcodes"});
    data.bemerkung = recFirstText(wagon, {"Bemerkung"});
    data.individuelleBremsstellung = recFirstText(wagon, {"individuelleBremsstellung"});
    data.sendungsprofil = recFirstText(wagon, {"Sendungsprofil"});
    data.bremssohle = recFirstText(wagon, {"Bremssohle", "bremssohleArt"});
    data.fstb = recFirstText(wagon, {"Fstb.", "fstb", "feststellbremseArt"});
    data.hatAutomLastabbremsung = recAt(wagon, "AutomLastabbremsung").isTrue();
    data.isThreeStageManual = recAt(wagon, "isThreeStageManual").isTrue();
    data.isBrakeCutOff = recAt(wagon, "isBrakeCutOff").isTrue();
    data.bremsgewichtLeer = recFirstNumber(wagon, {"Bremsgewicht (leer)", "bremsgewichtLeerLast"});
    data.bremsgewichtBeladen = recFirstNumber(wagon, {"Bremsgewicht (beladen)", "bremsgewichtBeladen"});
    data.bremsgewichtVoll = recFirstNumber(wagon, {"Bremsgewicht (voll)", "bremsgewichtVoll"});
    data.umstellgewicht1 = recFirstNumber(wagon, {"Umstellgewicht1", "umstellgewicht1"});
    data.umstellgewicht2 = recFirstNumber(wagon, {"Umstellgewicht2", "umstellgewicht2"});
    data.feststellbremseKn = recFirstNumber(wagon, {"Feststellbremse kN", "bremskraftKn"});
    data.naechsteRevision =
        recFirst<QDate>(wagon, {"Datum der nächsten Revision", "datumNaechsterRevision", "Datum Revision"}, recDateOf);
    data.maxGeschwindigkeit = recFirstInteger(wagon, {"MaxGeschwindigkeit"});
    return data;
}

VeylMap WagonData::toMap() const
{
    VeylMap map;
    const auto put = [&map](const char* key, VeylValue value) { map.insert(QString::fromUtf8(key), std::move(value)); };
    put("Wagennummer", wagennummer);
    put("Wagennummer_RAW_11_DIGIT", wagennummerRaw);
    put("Gattung", gattung);
    put("Achsen", achsen);
    put("LüP", luep);
    put("Leergewicht", leergewicht);
    put("Max Ladung", maxLadung);
    put("Gewicht Ladung", gewichtLadung);
    put("Bremsgewicht (berechnet)", bremsgewichtBerechnet);
    put("Bestimmungsbahnhof Lang", recOrNull(bestimmungsbahnhofLang));
    put("Bestimmungsbahnhof", recOrNull(bestimmungsbahnhofLang));
    put("Bestimmungsbahnhof Kürzel", recOrNull(bestimmungsbahnhofKurzel));
    put("Versandbahnhof Lang", recOrNull(versandbahnhofLang));
    put("Versandbahnhof Kürzel", recOrNull(versandbahnhofKurzel));
    put("Sonstiges RID", recOrNull(sonstigesRid));
    put("Schadcodes", recOrNull(schadcodes));
    put("Bemerkung", recOrNull(bemerkung));
    put("Bremssohle", recOrNull(bremssohle));
    put("Fstb.", recOrNull(fstb));
    put("AutomLastabbremsung", hatAutomLastabbremsung);
    put("isThreeStageManual", isThreeStageManual);
    put("Bremsgewicht (leer)", recOrNull(bremsgewichtLeer));
    put("Bremsgewicht (beladen)", recOrNull(bremsgewichtBeladen));
    put("Bremsgewicht (voll)", recOrNull(bremsgewichtVoll));
    put("Umstellgewicht1", recOrNull(umstellgewicht1));
    put("Umstellgewicht2", recOrNull(umstellgewicht2));
    put("Feststellbremse kN", recOrNull(feststellbremseKn));
    put("Steuerventile", recOrNull(steuerventile));
    put("individuelleBremsstellung", recOrNull(individuelleBremsstellung));
    put("isBrakeCutOff", isBrakeCutOff);
    put("Halter", recOrNull(halter));
    put("Halter Email", recOrNull(halterEmail));
    put("Verwendendes EVU", recOrNull(verwendendesEvu));
    put("Sendungsprofil", recOrNull(sendungsprofil));
    if (naechsteRevision) {
        const QString text = naechsteRevision->toString(QStringLiteral("dd.MM.yyyy"));
        put("Datum Revision", text);
        put("Datum der nächsten Revision", text);
    } else {
        put("Datum Revision", VeylValue());
    }
    return map;
}

VeylMap WagonData::toMasterDbMap() const
{
    VeylMap map = toMap();
    const auto put = [&map](const char* key, VeylValue value) { map.insert(QString::fromUtf8(key), std::move(value)); };
    put("wagennummer", wagennummerRaw);
    put("gattung", gattung);
    put("anzahlAchsen", achsen);
    put("laengeUeberPuffer", luep);
    put("leergewicht", leergewicht);
    put("maxLadung", maxLadung);
    put("halter", recOrNull(halter));
    put("halterEmail", recOrNull(halterEmail));
    put("bremssohleArt", recOrNull(bremssohle));
    put("feststellbremseArt", recOrNull(fstb));
    put("bremskraftKn", recOrNull(feststellbremseKn));
    put("steuerventileAnzahl", recOrNull(steuerventile));
    put("bremsgewichtLeerLast", recOrNull(bremsgewichtLeer));
    put("bremsgewichtBeladen", recOrNull(bremsgewichtBeladen));
    put("bremsgewichtVoll", recOrNull(bremsgewichtVoll));
    put("umstellgewicht1", recOrNull(umstellgewicht1));
    put("umstellgewicht2", recOrNull(umstellgewicht2));
    put("datumNaechsterRevision",
        naechsteRevision ? VeylValue(naechsteRevision->toString(QStringLiteral("yyyy-MM-dd"))) : VeylValue());
    return map;
}

WagonData WagonData::copyWith(const Changes& c) const
{
    WagonData copy = *this;
    recTake(copy.achsen, c.achsen);
    recTake(copy.bemerkung, c.bemerkung);
    recTake(copy.bestimmungsbahnhofKurzel, c.bestimmungsbahnhofKurzel);
    recTake(copy.bestimmungsbahnhofLang, c.bestimmungsbahnhofLang);
    recTake(copy.bremsgewichtBeladen, c.bremsgewichtBeladen);
    recTake(copy.bremsgewichtLeer, c.bremsgewichtLeer);
    recTake(copy.bremsgewichtVoll, c.bremsgewichtVoll);
    recTake(copy.bremssohle, c.bremssohle);
    recTake(copy.feststellbremseKn, c.feststellbremseKn);
    recTake(copy.fstb, c.fstb);
    recTake(copy.gattung, c.gattung);
    recTake(copy.gewichtLadung, c.gewichtLadung);
    recTake(copy.halter, c.halter);
    recTake(copy.halterEmail, c.halterEmail);
    recTake(copy.hatAutomLastabbremsung, c.hatAutomLastabbremsung);
    recTake(copy.individuelleBremsstellung, c.individuelleBremsstellung);
    recTake(copy.isThreeStageManual, c.isThreeStageManual);
    recTake(copy.leergewicht, c.leergewicht);
    recTake(copy.luep, c.luep);
    recTake(copy.maxLadung, c.maxLadung);
    recTake(copy.naechsteRevision, c.naechsteRevision);
    recTake(copy.schadcodes, c.schadcodes);
    recTake(copy.sendungsprofil, c.sendungsprofil);
    recTake(copy.sonstigesRid, c.sonstigesRid);
    recTake(copy.steuerventile, c.steuerventile);
    recTake(copy.umstellgewicht1, c.umstellgewicht1);
    recTake(copy.umstellgewicht2, c.umstellgewicht2);
    return copy;
}

} // namespace veyl::legacy::wagon_list_pro
