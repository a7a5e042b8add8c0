#include "admin/sign_in_state.h"

#include "admin/user_admin.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "release/app_release.h"
#include "store/veyl_store.h"
#include "value/veyl_value.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace veyl {

namespace sign_in_detail {

QString textOf(const VeylValue& value) { return value.isText() ? value.toText().trimmed() : QString(); }

std::optional<DateTime> localTimeOf(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp()->toLocal();
    if (value.isText())
        if (const auto parsed = DateTime::tryParse(value.toText().trimmed()))
            return parsed->toLocal();
    return std::nullopt;
}

std::optional<DateTime> toTheMinute(const VeylValue& value)
{
    const std::optional<DateTime> time = localTimeOf(value);
    if (!time)
        return std::nullopt;
    return DateTime::local(time->year(), time->month(), time->day(), time->hour(), time->minute());
}

std::optional<QDate> calendarDateOf(const VeylValue& value)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    if (!value.isText())
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(value.toText().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 lastThreeDigits(qint64 number) { return number < 0 ? 0 : number % 1000; }

bool isPathSegmentId(const QString& id)
{
    return !id.isEmpty() && id.size() <= 128 && !id.contains(u'/') && id != u"." && id != u"..";
}

} // namespace sign_in_detail


QString DeviceKinds::code(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::physical:
        return QStringLiteral("physical");
    case DeviceKind::emulator:
        return QStringLiteral("emulator");
    case DeviceKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

DeviceKind DeviceKinds::parse(const VeylValue& value)
{
    for (DeviceKind kind : {DeviceKind::physical, DeviceKind::emulator, DeviceKind::unknown})
        if (value.isText() && value.toText() == code(kind))
            return kind;
    return DeviceKind::unknown;
}

SignInDevice SignInDevice::windows(qint64 build)
{
    return {SignInPlatform::windows, build < 22000 ? QStringLiteral("10") : QStringLiteral("11"), QString(),
            DeviceKind::unknown};
}

size_t qHash(const SignInDevice& device, size_t seed)
{
    return qHashMulti(seed, int(device.platform), device.osVersion, device.model, int(device.kind));
}

QString SignInReport::cleaned(const QString& text, int max)
{
    QString kept;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u <= 0x1F || (u >= 0x7F && u <= 0x9F))
            continue;
        kept.append(c);
    }
    kept = kept.trimmed();
    const QList<uint> points = kept.toUcs4();
    if (points.size() > max)
        kept = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), max).trimmed();
    return kept;
}

VeylMap SignInReport::toPayload() const
{
    VeylMap payload;
    payload.insert(QStringLiteral("app"), VeylAppIds::code(app));
    payload.insert(QStringLiteral("appVersion"), cleaned(versionName, 32));
    payload.insert(QStringLiteral("appBuild"), buildNumber >= 0 && buildNumber <= 2147483647 ? buildNumber : 0);
    payload.insert(QStringLiteral("platform"), SignInPlatforms::name(device.platform));
    payload.insert(QStringLiteral("osVersion"), cleaned(device.osVersion, 16));
    payload.insert(QStringLiteral("deviceModel"), device.model);
    payload.insert(QStringLiteral("deviceKind"), DeviceKinds::code(device.kind));
    return payload;
}

std::optional<AppSignInState> AppSignInState::fromResponse(VeylAppId app, const VeylValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    if (map.contains(u"app") && VeylAppIds::tryParse(map.value(u"app")) != app)
        return std::nullopt;
    AppSignInState state;
    state.app = app;
    state.versionName = sign_in_detail::textOf(map.value(u"appVersion"));
    const VeylValue& build = map.value(u"appBuild");
    if (build.isNumber() && std::isfinite(build.toDouble()) && build.toDouble() > 0)
        state.buildNumber = build.isInt() ? build.toInt() : qint64(std::trunc(std::min(build.toDouble(), 9.2e18)));
    state.platform = SignInPlatforms::parse(map.value(u"platform").isText() ? map.value(u"platform").toText() : QString());
    state.osVersion = sign_in_detail::textOf(map.value(u"osVersion"));
    state.deviceModel = sign_in_detail::textOf(map.value(u"deviceModel"));
    state.deviceKind = DeviceKinds::parse(map.value(u"deviceKind"));
    state.lastSignInAt = sign_in_detail::toTheMinute(map.value(u"lastSignInAt"));
    state.lastOpenedOn = sign_in_detail::calendarDateOf(map.value(u"lastOpenedOn"));
    return state;
}

bool AppSignInState::isOutdated(const AppRelease* release) const
{
    if (!release)
        return false;
    const std::optional<int> names = AppRelease::compareVersionNames(versionName, release->versionName);
    if (names && *names != 0)
        return *names < 0;
    return buildNumber > 0 && sign_in_detail::lastThreeDigits(buildNumber) < sign_in_detail::lastThreeDigits(release->versionCode);
}

std::optional<AuthSignInInfo> AuthSignInInfo::fromResponse(const VeylValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    const VeylMap& map = value.toMap();
    AuthSignInInfo info;
    info.lastSignInAt = sign_in_detail::toTheMinute(map.value(u"lastSignInAt"));
    info.lastActiveOn = sign_in_detail::calendarDateOf(map.value(u"lastActiveOn"));
    info.createdAt = sign_in_detail::localTimeOf(map.value(u"createdAt"));
    info.disabled = map.value(u"disabled").isTrue();
    info.missing = map.value(u"missing").isTrue();
    return info;
}

std::optional<DateTime> latestOf(const QList<std::optional<DateTime>>& times)
{
    std::optional<DateTime> latest;
    for (const std::optional<DateTime>& time : times)
        if (time && (!latest || time->isAfter(*latest)))
            latest = time;
    return latest;
}

std::optional<DateTime> AccountSignIn::lastSignIn() const
{
    QList<std::optional<DateTime>> times{auth ? auth->lastSignInAt : std::nullopt};
    for (const AppSignInState& state : apps)
        times.append(state.lastSignInAt);
    return latestOf(times);
}

std::optional<QDate> AccountSignIn::lastActivity() const
{
    std::optional<QDate> latest = auth ? auth->lastActiveOn : std::nullopt;
    for (const AppSignInState& state : apps)
        if (state.lastOpenedOn && (!latest || *state.lastOpenedOn > *latest))
            latest = state.lastOpenedOn;
    return latest;
}

SignInOverview signInOverviewFromResponse(const VeylMap& answer)
{
    SignInOverview overview;
    const VeylValue& accounts = answer.value(u"konten");
    if (!accounts.isMap())
        return overview;
    for (const auto& [uid, entry] : accounts.toMap()) {
        if (uid.isEmpty() || !entry.isMap())
            continue;
        AccountSignIn account;
        account.auth = AuthSignInInfo::fromResponse(entry.toMap().value(u"auth"));
        const VeylValue& apps = entry.toMap().value(u"apps");
        if (apps.isMap())
            for (VeylAppId app : VeylAppIds::all())
                if (const auto state = AppSignInState::fromResponse(app, apps.toMap().value(VeylAppIds::code(app))))
                    account.apps.insert(app, *state);
        overview.insert(uid, account);
    }
    return overview;
}

QString signInOverviewFailureName(SignInOverviewFailure failure)
{
    switch (failure) {
    case SignInOverviewFailure::notOwner:
        return QStringLiteral("notOwner");
    case SignInOverviewFailure::unavailable:
        return QStringLiteral("unavailable");
    case SignInOverviewFailure::notDeployed:
        return QStringLiteral("notDeployed");
    case SignInOverviewFailure::server:
        break;
    }
    return QStringLiteral("server");
}

SignInOverviewException::SignInOverviewException(SignInOverviewFailure failure)
    : VeylError(QStringLiteral("SignInOverviewException(") + signInOverviewFailureName(failure) + u')'),
      m_failure(failure)
{
}

SignInOverviewRepository::SignInOverviewRepository(const VeylSessionSource& sessions, VeylSignInOverviewSource* source,
                                                   VeylStore* store)
    : m_sessions(sessions), m_source(source), m_store(store)
{
}

namespace sign_in_detail {

QCoro::Task<SignInOverview> loadOverview(VeylSignInOverviewSource* source, QStringList uids)
{
    std::optional<SignInOverviewException> failure;
    try {
        co_return co_await source->load(std::move(uids));
    } catch (const SignInOverviewException& e) {
        failure = e;
    } catch (...) {
        failure = SignInOverviewException(SignInOverviewFailure::server);
    }
    throw *failure;
}

} // namespace sign_in_detail

QCoro::Task<SignInOverview> SignInOverviewRepository::forAccounts(QList<UserAccount> accounts) const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session || !session->hasRole(VeylRole::owner))
        throw SignInOverviewException(SignInOverviewFailure::notOwner);
    if (!m_source)
        throw SignInOverviewException(SignInOverviewFailure::unavailable);
    QStringList uids;
    QSet<QString> seen;
    for (const UserAccount& account : accounts)
        if (sign_in_detail::isPathSegmentId(account.uid) && !seen.contains(account.uid)) {
            seen.insert(account.uid);
            uids.append(account.uid);
        }
    if (uids.isEmpty())
        co_return SignInOverview();
    co_return co_await sign_in_detail::loadOverview(m_source, std::move(uids));
}

QCoro::Task<QMap<VeylAppId, AppRelease>> SignInOverviewRepository::latestReleases() const
{
    QMap<VeylAppId, AppRelease> releases;
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session || !m_store)
        co_return releases;
    const AppReleaseRepository repository(*m_store);
    for (VeylAppId app : VeylAppIds::all())
        if (const std::optional<AppRelease> release = co_await repository.latest(VeylAppIds::code(app), *session))
            releases.insert(app, *release);
    co_return releases;
}

QCoro::Task<bool> signInObjectionOf(VeylStore& store, std::optional<VeylSession> session)
{
    if (!session)
        co_return true;
    std::optional<VeylDocument> user;
    try {
        user = co_await store.read(collections::users, session->user().value(), *session);
    } catch (...) {
        co_return true;
    }
    co_return !user || user->data().value(u"signInReportObjection").isTrue();
}

} // namespace veyl
