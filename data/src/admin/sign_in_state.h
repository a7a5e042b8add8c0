#pragma once

#include "admin/error_report.h"
#include "app_id/veyl_app_id.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl {

class VeylMap;
class VeylStore;
class VeylValue;
struct AppRelease;
struct UserAccount;

// The kind of device an installation runs on; stored codes are the names.
enum class DeviceKind { physical, emulator, unknown };

namespace DeviceKinds {
QString code(DeviceKind kind);
// The kind whose code equals the value, else unknown.
DeviceKind parse(const VeylValue& value);
} // namespace DeviceKinds

// The device a sign-in report describes.
struct SignInDevice {
    SignInPlatform platform = SignInPlatform::unknown;
    QString osVersion;
    QString model;
    DeviceKind kind = DeviceKind::unknown;

    // A Windows machine: "10" below build 22000, "11" from there.
    static SignInDevice windows(qint64 build);
    bool operator==(const SignInDevice&) const = default;
};
size_t qHash(const SignInDevice& device, size_t seed = 0);

// What an installation reports of itself after sign-in.
struct SignInReport {
    VeylAppId app = VeylAppId::nutzer;
    QString versionName;
    qint64 buildNumber = 0;
    SignInDevice device;

    // "app", "appVersion" (cleaned, at most 32 characters), "appBuild" (0
    // outside 0..2147483647), "platform", "osVersion" (cleaned, at most 16),
    // "deviceModel", "deviceKind".
    VeylMap toPayload() const;
    // Control characters removed, trimmed, cut to max code points, trimmed.
    static QString cleaned(const QString& text, int max);
};

// The last reported state of one application of one account.
struct AppSignInState {
    VeylAppId app = VeylAppId::nutzer;
    QString versionName;
    qint64 buildNumber = 0;
    SignInPlatform platform = SignInPlatform::unknown;
    QString osVersion;
    QString deviceModel;
    DeviceKind deviceKind = DeviceKind::unknown;
    // Local time, to the minute.
    std::optional<DateTime> lastSignInAt;
    std::optional<QDate> lastOpenedOn;

    // None unless the value is a map whose "app" is absent or names the
    // application.
    static std::optional<AppSignInState> fromResponse(VeylAppId app, const VeylValue& value);
    // Older than the release by name, or with equal or incomparable names
    // by the last three digits of the build against the version code.
    bool isOutdated(const AppRelease* release) const;
};

// The account's sign-in record as the server reports it.
struct AuthSignInInfo {
    std::optional<DateTime> lastSignInAt;
    std::optional<QDate> lastActiveOn;
    std::optional<DateTime> createdAt;
    bool disabled = false;
    bool missing = false;

    static std::optional<AuthSignInInfo> fromResponse(const VeylValue& value);
};

// One account's sign-in overview.
struct AccountSignIn {
    std::optional<AuthSignInInfo> auth;
    QMap<VeylAppId, AppSignInState> apps;

    // The latest of the record's and all applications' values.
    std::optional<DateTime> lastSignIn() const;
    std::optional<QDate> lastActivity() const;
};

// Sign-in overviews by user id.
using SignInOverview = QMap<QString, AccountSignIn>;
// Reads "konten": entries with a non-empty key and a map value; unusable
// parts are left out.
SignInOverview signInOverviewFromResponse(const VeylMap& answer);

// The latest of several optional instants; none when all are none.
std::optional<DateTime> latestOf(const QList<std::optional<DateTime>>& times);

enum class SignInOverviewFailure { notOwner, unavailable, notDeployed, server };
QString signInOverviewFailureName(SignInOverviewFailure failure);

// "SignInOverviewException(" + name + ")".
class SignInOverviewException : public VeylError {
public:
    explicit SignInOverviewException(SignInOverviewFailure failure);
    SignInOverviewFailure failure() const noexcept { return m_failure; }

private:
    SignInOverviewFailure m_failure;
};

// Sends this installation's report ("anmeldungMelden").
class VeylSignInReporter {
public:
    virtual ~VeylSignInReporter() = default;
    [[nodiscard]] virtual QCoro::Task<void> report(SignInReport report) = 0;
};

// Reads the sign-in states of many accounts ("anmeldestaendeLesen").
class VeylSignInOverviewSource {
public:
    virtual ~VeylSignInOverviewSource() = default;
    [[nodiscard]] virtual QCoro::Task<SignInOverview> load(QStringList uids) = 0;
};

// The operator's view of the sign-in states. Every failure is a
// SignInOverviewException.
class SignInOverviewRepository {
public:
    SignInOverviewRepository(const VeylSessionSource& sessions, VeylSignInOverviewSource* source, VeylStore* store);

    // notOwner without an owner session, unavailable without a source; ids
    // that are no path segment of 1..128 characters are not asked for.
    [[nodiscard]] QCoro::Task<SignInOverview> forAccounts(QList<UserAccount> accounts) const;
    [[nodiscard]] QCoro::Task<QMap<VeylAppId, AppRelease>> latestReleases() const;

private:
    const VeylSessionSource& m_sessions;
    VeylSignInOverviewSource* m_source;
    VeylStore* m_store;
};

// Whether no sign-in report may be sent for the session: yes without a
// session, without a readable user document, on any read error, and when
// "signInReportObjection" is true.
[[nodiscard]] QCoro::Task<bool> signInObjectionOf(VeylStore& store, std::optional<VeylSession> session);

} // namespace veyl
