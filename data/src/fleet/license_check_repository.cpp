#include "license_check_repository.h"

#include "fleet/fleet_internal.h"
#include "fleet/fleet_repository.h"

#include "collection/veyl_collections.h"

#include "async/veyl_stream_once.h"
#include "value/veyl_value_texts.h"

#include <algorithm>

namespace veyl::fleet {

using vehicle::LicenseCheck;
namespace LicenseCheckRules = vehicle::LicenseCheckRules;

namespace {

QList<LicenseCheck> newestFirst(const QList<VeylDocument>& documents)
{
    QList<LicenseCheck> checks;
    for (const VeylDocument& document : documents)
        if (std::optional<LicenseCheck> check = licenseCheckFromDocument(document))
            checks.append(std::move(*check));
    std::stable_sort(checks.begin(), checks.end(),
                     [](const LicenseCheck& a, const LicenseCheck& b) { return LicenseCheck::compareAge(a, b) > 0; });
    return checks;
}

} // namespace

std::optional<LicenseCheck> licenseCheckFromDocument(const VeylDocument& document)
{
    const std::optional<DateTime> checkedOn = document.timestamp(QStringLiteral("checkedOn"));
    const std::optional<DateTime> validUntil = document.timestamp(QStringLiteral("validUntil"));
    const VeylValue& stored = document.data().value(u"result");
    const std::optional<vehicle::LicenseCheckResult> result
        = stored.isText() ? LicenseCheckRules::resultOf(stored.toText()) : std::nullopt;
    const QString userId = document.string(QStringLiteral("userId")).value_or(QString());
    if (!checkedOn || !validUntil || !result || userId.isEmpty())
        return std::nullopt;
    LicenseCheck check;
    check.id = document.id();
    check.userId = userId;
    check.driverName = document.string(QStringLiteral("driverName")).value_or(QString());
    check.checkedOn = checkedOn->toLocal().date();
    check.classes = LicenseCheckRules::normalizeClasses(veylTextItems(document.data().value(u"classes")));
    check.result = *result;
    check.validUntil = validUntil->toLocal().date();
    check.checkerName = document.string(QStringLiteral("checkerName")).value_or(QString());
    check.createdAt = document.timestamp(QStringLiteral("createdAt"));
    return check;
}

LicenseCheckRepository::LicenseCheckRepository(VeylStore* store, const VeylSessionSource* sessions)
    : m_store(store), m_sessions(sessions)
{
}

bool LicenseCheckRepository::mayManage() const { return managementRoles().allows(m_sessions->requireSession()); }

QCoro::Task<QString> LicenseCheckRepository::add(QString userId, QString driverName, QDate checkedOn,
                                                 QStringList classes, vehicle::LicenseCheckResult result,
                                                 QString checkerName)
{
    const VeylSession session = m_sessions->requireSession();
    detail::require(managementRoles(), collections::licenseChecks.name(), session);
    const QString driver = userId.trimmed();
    const QString checker = checkerName.trimmed();
    const QStringList normalized = LicenseCheckRules::normalizeClasses(classes);
    if (driver.isEmpty() || driver.contains(u'/') || checker.isEmpty()
        || (result == vehicle::LicenseCheckResult::valid && normalized.isEmpty()))
        throw ArgumentError(QStringLiteral("Fuehrerscheinkontrolle unvollstaendig"));
    const QDate validUntil = LicenseCheckRules::validUntil(checkedOn, result);
    VeylList classList;
    for (const QString& code : normalized)
        classList.push_back(code);
    VeylMap record{{QStringLiteral("userId"), driver},
                   {QStringLiteral("driverName"), driverName.trimmed()},
                   {QStringLiteral("checkedOn"), DateTime::local(checkedOn.year(), checkedOn.month(), checkedOn.day())},
                   {QStringLiteral("classes"), std::move(classList)},
                   {QStringLiteral("result"), vehicle::nameOf(result)},
                   {QStringLiteral("validUntil"),
                    DateTime::local(validUntil.year(), validUntil.month(), validUntil.day())},
                   {QStringLiteral("checkerName"), checker},
                   {QStringLiteral("createdBy"), session.user().value()},
                   {QStringLiteral("createdAt"), VeylServerTime{}}};
    return m_store->create(collections::licenseChecks, std::move(record), session);
}

VeylStream<QList<LicenseCheck>> LicenseCheckRepository::watchAll()
{
    return veylStreamOrFailure<QList<LicenseCheck>>([&]() -> VeylStream<QList<LicenseCheck>> {
        const VeylSession session = m_sessions->requireSession();
        if (!managementRoles().allows(session))
            return veylFailedStream<QList<LicenseCheck>>(
                std::make_exception_ptr(VeylReadDenied(collections::licenseChecks.pathFor(session))));
        return m_store->watch(VeylQuery::of(collections::licenseChecks, session)).map(&newestFirst);
    });
}

VeylStream<QList<LicenseCheck>> LicenseCheckRepository::watchMine()
{
    return veylStreamOrFailure<QList<LicenseCheck>>([&]() -> VeylStream<QList<LicenseCheck>> {
        const VeylSession session = m_sessions->requireSession();
        const QList<VeylFilter> own{{QStringLiteral("userId"), VeylOp::isEqualTo, session.user().value()}};
        return m_store->watch(VeylQuery::of(collections::licenseChecks, session, own)).map(&newestFirst);
    });
}

QHash<QString, LicenseCheck> LicenseCheckRepository::latestPerDriver(const QList<LicenseCheck>& checks)
{
    QHash<QString, LicenseCheck> latest;
    for (const LicenseCheck& check : checks) {
        const auto found = latest.constFind(check.userId);
        if (found == latest.cend() || LicenseCheck::compareAge(check, *found) > 0)
            latest.insert(check.userId, check);
    }
    return latest;
}

} // namespace veyl::fleet
