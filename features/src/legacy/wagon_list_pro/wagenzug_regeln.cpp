#include "wagenzug_regeln.h"

#include "rail/train.h"
#include "value/veyl_value.h"

namespace veyl::legacy::wagon_list_pro {

bool WagenzugRegeln::fuehrtGefahrgut(const QList<VeylMap>& wagen)
{
    for (const VeylMap& w : wagen)
        if (istGefahrgutWagen(w))
            return true;
    return false;
}

bool WagenzugRegeln::istGefahrgutWagen(const VeylMap& wagen)
{
    return rail::isDangerousGoodsWagon(wagen.value(QStringLiteral("Sonstiges RID")).textForm(),
                                       wagen.value(QStringLiteral("UN Nummer")).textForm());
}

bool WagenzugRegeln::nenntGefahrgut(const QString& text)
{
    return rail::mentionsDangerousGoods(text);
}

QString WagenzugRegeln::kuerzel(const QList<VeylMap>& zeilen, const QString& name)
{
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty())
        return {};
    if (gesucht.size() <= 11 || zeilen.isEmpty())
        return gesucht;
    const QString klein = gesucht.toLower();
    for (const VeylMap& zeile : zeilen) {
        if (zeile.value(QStringLiteral("A")).textForm().value_or(QString()).toLower() != klein)
            continue;
        const QString code = zeile.value(QStringLiteral("B")).textForm().value_or(QString()).trimmed();
        return code.isEmpty() ? gesucht : code;
    }
    return gesucht;
}

} // namespace veyl::legacy::wagon_list_pro
