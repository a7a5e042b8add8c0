#include "wagon_data_utils.h"

#include "wagon_format_utils.h"

#include "number/veyl_number.h"

#include <QDate>
#include <QStringList>

#include <initializer_list>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QString kPlaceholder = QStringLiteral("ServerTimestamp_Placeholder");

// Present, not null, and its trimmed text neither blank nor "null".
bool normIsUsable(const VeylValue& value)
{
    const std::optional<QString> text = value.textForm();
    if (!text)
        return false;
    const QString trimmed = text->trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("null");
}

const VeylValue* normFirstUsable(const VeylMap& wagon, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const VeylValue* value = wagon.find(QString::fromUtf8(key));
        if (value && normIsUsable(*value))
            return value;
    }
    return nullptr;
}

double normNumberOf(const VeylValue* value)
{
    if (!value)
        return 0;
    if (value->isText())
        return WagonFormat::parseFloatSafeDynamic(VeylValue(value->toText().trimmed()));
    return WagonFormat::safeDouble(*value);
}

QString normTextOf(const VeylValue* value)
{
    return value ? value->textForm().value_or(QString()).trimmed() : QString();
}

// A whole number written as such ("6"); "6.0" and anything else give the fallback.
qint64 normWholeOf(const VeylValue* value, qint64 fallback)
{
    bool ok = false;
    const qint64 number = normTextOf(value).toLongLong(&ok);
    return ok ? number : fallback;
}

QString normRevisionText(const VeylValue& value)
{
    const QString text = value.textForm().value_or(QString()).trimmed();
    if (text.contains(u'-') && text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return text;
}

} // namespace

VeylMap WagonDataUtils::normalizeWagonData(const VeylMap& wagon)
{
    VeylMap out = wagon;
    const auto number = [&](const char* key, std::initializer_list<const char*> keys) {
        out.insert(QString::fromUtf8(key), normNumberOf(normFirstUsable(wagon, keys)));
    };
    const auto text = [&](const char* key, std::initializer_list<const char*> keys) {
        out.insert(QString::fromUtf8(key), normTextOf(normFirstUsable(wagon, keys)));
    };
    number("Max Ladung", {"Max Ladung", "maxLadung", "Max. Ldg.(t)"});
    if (const VeylValue* revision =
            normFirstUsable(wagon, {"Datum Revision", "Datum der nächsten Revision", "datumNaechsterRevision", "Nächste Rev."}))
        out.insert(QStringLiteral("Datum Revision"), normRevisionText(*revision));
    number("Umstellgewicht1", {"Umstellgewicht1", "umstellgewicht1", "umstellgewicht"});
    number("Umstellgewicht2", {"Umstellgewicht2", "umstellgewicht2"});
    text("Gattung", {"Gattung", "gattung"});
    out.insert(QStringLiteral("Achsen"), normWholeOf(normFirstUsable(wagon, {"Achsen", "anzahlAchsen"}), 4));
    number("LüP", {"LüP", "laengeUeberPuffer"});
    number("Leergewicht", {"Leergewicht", "leergewicht"});
    number("Feststellbremse kN", {"Feststellbremse kN", "bremskraftKn"});
    number("Bremsgewicht (leer)", {"Bremsgewicht (leer)", "bremsgewichtLeerLast"});
    number("Bremsgewicht (voll)", {"Bremsgewicht (voll)", "bremsgewichtVoll"});
    number("Bremsgewicht (beladen)", {"Bremsgewicht (beladen)", "bremsgewichtBeladen"});
    text("Bremssohle", {"Bremssohle", "bremssohleArt"});
    text("Fstb.", {"Fstb.", "feststellbremseArt"});
    out.insert(QStringLiteral("Steuerventile"), normWholeOf(normFirstUsable(wagon, {"Steuerventile", "steuerventileAnzahl"}), 1));
    text("Halter", {"Halter", "halter", "Verwendendes EVU", "verwendendesEvu"});
    text("Halter Email", {"Halter Email", "halterEmail", "Email"});
    return out;
}

VeylValue WagonDataUtils::makeJsonEncodable(const VeylValue& value)
{
    switch (value.kind()) {
    case VeylValue::Kind::Timestamp:
        return value.toTimestamp()->toIso8601String();
    case VeylValue::Kind::List: {
        VeylList out;
        out.reserve(value.toList().size());
        for (const VeylValue& item : value.toList())
            out.push_back(makeJsonEncodable(item));
        return out;
    }
    case VeylValue::Kind::Map: {
        VeylMap out;
        out.reserve(value.toMap().size());
        for (const auto& [key, item] : value.toMap())
            out.insert(key, makeJsonEncodable(item));
        return out;
    }
    case VeylValue::Kind::ServerTime:
    case VeylValue::Kind::Delete:
        return kPlaceholder;
    default:
        return value;
    }
}

bool WagonDataUtils::containsBrakeCutOffMarker(const QString& text)
{
    for (const char* marker : {kBrakeCutOffMarker, kOlderMarkerLong, kOlderMarkerShort})
        if (text.contains(QString::fromUtf8(marker), Qt::CaseInsensitive))
            return true;
    return false;
}

QString WagonDataUtils::toggleBrakeRemark(const QString& text, bool on)
{
    QString remark = text.trimmed();
    const QString marker = QString::fromUtf8(kBrakeCutOffMarker);
    if (on) {
        if (containsBrakeCutOffMarker(remark))
            return remark;
        return remark.isEmpty() ? marker : remark + QStringLiteral("; ") + marker;
    }
    // Removed as they are detected: in any letter case.
    for (const char* each : {kBrakeCutOffMarker, kOlderMarkerLong, kOlderMarkerShort}) {
        const QString m = QString::fromUtf8(each);
        remark.remove(QStringLiteral("; ") + m, Qt::CaseInsensitive);
        remark.remove(m + QStringLiteral(";"), Qt::CaseInsensitive);
        remark.remove(m, Qt::CaseInsensitive);
    }
    return remark.trimmed();
}

} // namespace veyl::legacy::wagon_list_pro
