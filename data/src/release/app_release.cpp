#include "release/app_release.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "store/veyl_store.h"
#include "value/veyl_value.h"

#include <QRegularExpression>

#include <cmath>

namespace veyl {

namespace release_detail {

bool isPositiveNumber(const VeylValue& value)
{
    return value.isNumber() && std::isfinite(value.toDouble()) && value.toDouble() > 0;
}

// The leading dotted numbers of a version name; none when unreadable.
std::optional<QList<qint64>> piecesOf(const QString& name)
{
    static const QRegularExpression leading(QStringLiteral("^\\d+(\\.\\d+)*"));
    const QRegularExpressionMatch match = leading.match(name.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QList<qint64> pieces;
    for (const QString& piece : match.captured(0).split(u'.')) {
        bool ok = false;
        const qint64 number = piece.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        pieces.append(number);
    }
    return pieces;
}

} // namespace release_detail

std::optional<AppRelease> AppRelease::tryParse(const VeylMap* map)
{
    using namespace release_detail;
    if (!map)
        return std::nullopt;
    static const QRegularExpression sha(QStringLiteral("^[0-9a-f]{64}$"));
    const VeylValue& name = map->value(u"versionName");
    const VeylValue& code = map->value(u"versionCode");
    const VeylValue& path = map->value(u"storagePath");
    const VeylValue& hash = map->value(u"sha256");
    if (!name.isText() || name.toText().trimmed().isEmpty() || !isPositiveNumber(code))
        return std::nullopt;
    if (!path.isText() || !path.toText().startsWith(u"app_releases/") || path.toText().contains(u".."))
        return std::nullopt;
    if (!hash.isText() || !sha.match(hash.toText()).hasMatch() || !isPositiveNumber(map->value(u"sizeBytes")))
        return std::nullopt;
    AppRelease release;
    release.versionName = name.toText().trimmed();
    release.versionCode = code.isInt() ? code.toInt() : qint64(code.toDouble());
    release.storagePath = path.toText();
    release.sha256 = hash.toText();
    const VeylValue& notes = map->value(u"notes");
    release.notes = notes.isText() ? notes.toText().trimmed() : QString();
    return release;
}

std::optional<int> AppRelease::compareVersionNames(const QString& a, const QString& b)
{
    const auto left = release_detail::piecesOf(a);
    const auto right = release_detail::piecesOf(b);
    if (!left || !right)
        return std::nullopt;
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        const qint64 x = left->value(i, 0);
        const qint64 y = right->value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int AppVersion::compareTo(const AppVersion& other) const
{
    const std::optional<int> names = AppRelease::compareVersionNames(name, other.name);
    if (names && *names != 0)
        return *names;
    return build < other.build ? -1 : (build > other.build ? 1 : 0);
}

AppVersion AppVersion::fromPackageInfo(const QString& versionName, const QString& buildNumber)
{
    bool ok = false;
    const qint64 build = buildNumber.trimmed().toLongLong(&ok);
    return {versionName.trimmed(), ok ? build : 0};
}

QString AppVersion::textForm() const { return name + u'+' + QString::number(build); }

std::optional<WindowsAppRelease> WindowsAppRelease::tryParse(const VeylMap* map, const QString& appKey)
{
    static const QRegularExpression key(QStringLiteral("^[a-z][a-z0-9_]{0,31}$"));
    static const QRegularExpression version(QStringLiteral("^\\d{1,6}(\\.\\d{1,6}){0,3}$"));
    static const QRegularExpression file(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z.+_-]{0,95}\\.exe$"));
    static const QRegularExpression sha(QStringLiteral("^[0-9a-f]{64}$"));
    if (!map || !key.match(appKey).hasMatch())
        return std::nullopt;
    const VeylValue& name = map->value(u"versionName");
    const VeylValue& build = map->value(u"build");
    const VeylValue& path = map->value(u"storagePath");
    const VeylValue& hash = map->value(u"sha256");
    const VeylValue& size = map->value(u"sizeBytes");
    const QString prefix = QStringLiteral("app_releases/") + appKey + QStringLiteral("/windows/");
    if (!name.isText() || !version.match(name.toText().trimmed()).hasMatch() || !build.isInt() || build.toInt() <= 0)
        return std::nullopt;
    if (!path.isText() || !path.toText().startsWith(prefix) || path.toText().contains(u"..")
        || !file.match(path.toText().mid(prefix.size())).hasMatch())
        return std::nullopt;
    if (!hash.isText() || !sha.match(hash.toText()).hasMatch() || !size.isInt() || size.toInt() < 1
        || size.toInt() > 1073741824)
        return std::nullopt;
    const VeylValue& notes = map->value(u"notes");
    return WindowsAppRelease{name.toText().trimmed(), build.toInt(), path.toText(), hash.toText(), size.toInt(),
                             notes.isText() ? notes.toText().trimmed() : QString()};
}

QCoro::Task<std::optional<WindowsAppRelease>> AppReleaseRepository::latestWindows(QString appKey,
                                                                                  VeylSession session) const
{
    std::optional<VeylDocument> document;
    try {
        document = co_await m_store.read(collections::appReleases, appKey, session);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!document || !document->data().value(u"windows").isMap())
        co_return std::nullopt;
    co_return WindowsAppRelease::tryParse(&document->data().value(u"windows").toMap(), appKey);
}

QCoro::Task<std::optional<AppRelease>> AppReleaseRepository::latest(QString appKey, VeylSession session) const
{
    std::optional<VeylDocument> document;
    try {
        document = co_await m_store.read(collections::appReleases, appKey, session);
    } catch (...) {
        co_return std::nullopt;
    }
    co_return document ? AppRelease::tryParse(document->data()) : std::nullopt;
}

} // namespace veyl
