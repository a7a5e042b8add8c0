#include "license_check.h"

namespace veyl::vehicle {

namespace {

const QStringList& classOrder()
{
    static const QStringList order = {"AM", "A1", "A2", "A", "B", "BE", "C1", "C1E", "C", "CE",
                                      "D1", "D1E", "D", "DE", "L", "T"};
    return order;
}

constexpr int kValidMonths = 6;
constexpr int kDueSoonBelowDays = 21;

} // namespace

QString nameOf(LicenseCheckResult result)
{
    switch (result) {
    case LicenseCheckResult::valid: return QStringLiteral("valid");
    case LicenseCheckResult::invalid: return QStringLiteral("invalid");
    case LicenseCheckResult::notPresented: return QStringLiteral("notPresented");
    }
    return {};
}

int LicenseCheck::compareAge(const LicenseCheck& a, const LicenseCheck& b)
{
    if (a.checkedOn != b.checkedOn)
        return a.checkedOn < b.checkedOn ? -1 : 1;
    if (a.createdAt.has_value() != b.createdAt.has_value())
        return a.createdAt ? -1 : 1;
    if (a.createdAt) {
        const qint64 ma = a.createdAt->millisecondsSinceEpoch();
        const qint64 mb = b.createdAt->millisecondsSinceEpoch();
        if (ma != mb)
            return ma < mb ? -1 : 1;
    }
    return a.id.compare(b.id);
}

namespace LicenseCheckRules {

QDate validUntil(const QDate& checkedOn, LicenseCheckResult result)
{
    if (result == LicenseCheckResult::valid)
        return VehicleDeadlines::plusMonths(checkedOn, kValidMonths);
    return checkedOn.addDays(-1);
}

VehicleDeadlineState stateOn(const std::optional<QDate>& validUntil, const QDate& day)
{
    if (!validUntil || !validUntil->isValid() || day > *validUntil)
        return VehicleDeadlineState::overdue;
    return day.daysTo(*validUntil) >= kDueSoonBelowDays ? VehicleDeadlineState::valid
                                                         : VehicleDeadlineState::dueSoon;
}

QStringList normalizeClasses(const QStringList& texts)
{
    QStringList seen;
    for (const QString& t : texts)
        seen.append(t.trimmed().toUpper());
    QStringList out;
    for (const QString& c : classOrder()) {
        if (seen.contains(c))
            out.append(c);
    }
    return out;
}

std::optional<LicenseCheckResult> resultOf(const QString& storedName)
{
    for (auto r : {LicenseCheckResult::valid, LicenseCheckResult::invalid, LicenseCheckResult::notPresented}) {
        if (nameOf(r) == storedName)
            return r;
    }
    return std::nullopt;
}

} // namespace LicenseCheckRules

} // namespace veyl::vehicle
