#include "reading/wagon_row_issue.h"

#include <QHash>

namespace veyl::reading {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

QString toString(const WagonRowIssue& issue)
{
    return std::visit(
        Overloaded{
            [](const IssueInvalidCheckDigit&) { return QStringLiteral("IssueInvalidCheckDigit()"); },
            [](const IssueCheckDigitMissing&) { return QStringLiteral("IssueCheckDigitMissing()"); },
            [](const IssueNumberIncomplete& i) {
                return QStringLiteral("IssueNumberIncomplete(%1)").arg(i.digitCount);
            },
            [](const IssueNumberUnreadable&) { return QStringLiteral("IssueNumberUnreadable()"); },
            [](const IssueLowConfidence& i) {
                return QStringLiteral("IssueLowConfidence(%1, %2)").arg(toString(i.column)).arg(i.confidence);
            },
            [](const IssueUnreadableValue& i) {
                return QStringLiteral("IssueUnreadableValue(%1)").arg(toString(i.column));
            },
            [](const IssueImplausibleValue& i) {
                return QStringLiteral("IssueImplausibleValue(%1, %2)").arg(toString(i.column)).arg(i.value);
            },
            [](const IssueLoadFromGross&) { return QStringLiteral("IssueLoadFromGross()"); },
            [](const IssueContinuationRow&) { return QStringLiteral("IssueContinuationRow()"); },
            [](const IssueDuplicateRow&) { return QStringLiteral("IssueDuplicateRow()"); },
        },
        issue);
}

size_t qHash(const WagonRowIssue& issue, size_t seed) noexcept
{
    seed = qHashMulti(seed, issue.index());
    return std::visit(Overloaded{
                          [&](const IssueNumberIncomplete& i) { return qHashMulti(seed, i.digitCount); },
                          [&](const IssueLowConfidence& i) { return qHashMulti(seed, int(i.column), i.confidence); },
                          [&](const IssueUnreadableValue& i) { return qHashMulti(seed, int(i.column)); },
                          [&](const IssueImplausibleValue& i) { return qHashMulti(seed, int(i.column), i.value); },
                          [&](const auto&) { return seed; },
                      },
                      issue);
}

} // namespace veyl::reading
