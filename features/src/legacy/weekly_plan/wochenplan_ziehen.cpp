#include "legacy/weekly_plan/wochenplan_ziehen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace veyl::legacy::weekly_plan {

QMimeData* wochenplanZiehDaten(const ShiftDragData& daten)
{
    QJsonObject objekt;
    objekt.insert(QStringLiteral("uid"), daten.uid);
    objekt.insert(QStringLiteral("name"), daten.name);
    objekt.insert(QStringLiteral("tag"), daten.tag.toIso8601String());
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kWochenplanZiehTyp), QJsonDocument(objekt).toJson(QJsonDocument::Compact));
    return mime;
}

std::optional<ShiftDragData> wochenplanZiehDatenLesen(const QMimeData* mime)
{
    const QString typ = QString::fromLatin1(kWochenplanZiehTyp);
    if (!mime || !mime->hasFormat(typ))
        return std::nullopt;
    const QJsonDocument dokument = QJsonDocument::fromJson(mime->data(typ));
    if (!dokument.isObject())
        return std::nullopt;
    const QJsonObject objekt = dokument.object();
    const std::optional<DateTime> tag = DateTime::tryParse(objekt.value(QStringLiteral("tag")).toString());
    const QString uid = objekt.value(QStringLiteral("uid")).toString();
    if (!tag || uid.isEmpty())
        return std::nullopt;
    return ShiftDragData{uid, objekt.value(QStringLiteral("name")).toString(), *tag};
}

} // namespace veyl::legacy::weekly_plan
