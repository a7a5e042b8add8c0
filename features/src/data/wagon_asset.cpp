#include "wagon_asset.h"

#include "shipped_data.h"

#include "json/veyl_json.h"

namespace veyl::data_files {

WagonAsset WagonAsset::load(const QString& folder)
{
    return parse(readShippedFile(QString::fromLatin1(kFileName), folder));
}

WagonAsset WagonAsset::parse(const QByteArray& json)
{
    const VeylValue root = VeylJson::parse(json);
    if (!root.isMap())
        throw VeylJsonError(QStringLiteral("Wagenbestand ist kein JSON-Objekt"));
    WagonAsset asset;
    const VeylValue& wagen = root.toMap().value(u"wagen");
    if (wagen.isMap()) {
        for (const auto& [number, fields] : wagen.toMap()) {
            if (!fields.isMap())
                throw VeylJsonError(QStringLiteral("Wagen %1 im Wagenbestand ist kein JSON-Objekt").arg(number));
            asset.wagen.insert(number, fields.toMap());
        }
    } else if (!wagen.isNull()) {
        throw VeylJsonError(QStringLiteral("\"wagen\" im Wagenbestand ist kein JSON-Objekt"));
    }
    if (const auto stand = root.toMap().value(u"stand").textForm())
        asset.info.stand = DateTime::tryParse(*stand);
    return asset;
}

namespace VerfahrenText {

Verfahren vonJson(const QString& text)
{
    if (text == QLatin1String("clean-room"))
        return Verfahren::cleanRoom;
    if (text == QLatin1String("generiert-aus-struktur"))
        return Verfahren::generiertAusStruktur;
    throw VeylJsonError(QStringLiteral("Unbekanntes Verfahren: ") + text);
}

QString toJson(Verfahren verfahren)
{
    return verfahren == Verfahren::cleanRoom ? QStringLiteral("clean-room") : QStringLiteral("generiert-aus-struktur");
}

} // namespace VerfahrenText

} // namespace veyl::data_files
