#include "components/veyl_wagon_row_issue_labels.h"

#include "veyl_localizations.h"

#include <QStringList>

namespace veyl {

QString VeylWagonRowIssueLabels::labelForWagonRowIssue(const reading::WagonRowIssue& issue)
{
    const VeylLocalizations& t = veylTexts();
    using namespace reading;
    struct Visitor {
        const VeylLocalizations& t;
        QString operator()(const IssueContinuationRow&) const { return t.docRowContinuation(); }
        QString operator()(const IssueDuplicateRow&) const { return t.docRowDuplicate(); }
        QString operator()(const IssueLoadFromGross&) const { return t.docRowLoadFromGross(); }
        QString operator()(const IssueImplausibleValue&) const { return t.docRowValueImplausible(); }
        QString operator()(const IssueUnreadableValue&) const { return t.docRowValueUnreadable(); }
        QString operator()(const IssueLowConfidence&) const { return t.docRowLowConfidence(); }
        QString operator()(const IssueNumberUnreadable&) const { return t.docRowNumberUnreadable(); }
        QString operator()(const IssueNumberIncomplete&) const { return t.docRowNumberIncomplete(); }
        QString operator()(const IssueCheckDigitMissing&) const { return t.docRowCheckDigitMissing(); }
        QString operator()(const IssueInvalidCheckDigit&) const { return t.docRowCheckDigitInvalid(); }
    };
    return std::visit(Visitor{t}, issue);
}

QString VeylWagonRowIssueLabels::labelForWagonRowIssues(const QList<reading::WagonRowIssue>& issues)
{
    QStringList labels;
    for (const auto& issue : issues) {
        const QString label = labelForWagonRowIssue(issue);
        if (!labels.contains(label))
            labels.append(label);
    }
    return labels.join(QStringLiteral(", "));
}

} // namespace veyl
