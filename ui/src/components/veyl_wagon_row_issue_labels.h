#pragma once

#include "reading/wagon_row_issue.h"

#include <QList>
#include <QString>

namespace veyl {

// Labels of the doubts the wagon-table reader has about imported rows. The
// label depends on the kind only, not on the column or value it carries.
struct VeylWagonRowIssueLabels {
    static QString labelForWagonRowIssue(const reading::WagonRowIssue& issue);
    // Every label once (first occurrence wins), in order, joined with ", ".
    static QString labelForWagonRowIssues(const QList<reading::WagonRowIssue>& issues);
};

} // namespace veyl
