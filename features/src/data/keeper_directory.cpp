#include "keeper_directory.h"

#include "shipped_data.h"

#include "json/veyl_json.h"

namespace veyl::data_files {

namespace {

QString textOf(const VeylValue& value)
{
    return value.textForm().value_or(QString()).trimmed();
}

} // namespace

KeeperDirectory KeeperDirectory::load(const QString& folder)
{
    return parse(readShippedFile(QString::fromLatin1(kFileName), folder));
}

KeeperDirectory KeeperDirectory::parse(const QByteArray& json)
{
    const VeylValue root = VeylJson::parse(json);
    if (!root.isList())
        throw VeylJsonError(QStringLiteral("Halterverzeichnis ist keine JSON-Liste"));
    KeeperDirectory directory;
    for (const VeylValue& item : root.toList()) {
        if (!item.isMap())
            continue;
        const QString name = textOf(item.toMap().value(u"Namen"));
        if (name.isEmpty())
            continue;
        directory.m_keepers.insert(normalise(name), Keeper{name, textOf(item.toMap().value(u"RICS Code"))});
    }
    return directory;
}

std::optional<Keeper> KeeperDirectory::lookup(const std::optional<QString>& name) const
{
    if (!name)
        return std::nullopt;
    const auto it = m_keepers.constFind(normalise(*name));
    if (it == m_keepers.constEnd())
        return std::nullopt;
    return *it;
}

QString KeeperDirectory::normalise(const QString& name)
{
    return name.simplified().toLower();
}

} // namespace veyl::data_files
