#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl::roster_admin {

// One write of a roster day that the office planned: the fields to merge
// into the employee's day document, or none to remove the document; the
// date (its calendar day counts) and the employee's user id.
struct TagSchreiben {
    std::optional<VeylMap> felder;
    DateTime tag;
    QString uid;
};

// A planned day changed between planning and writing: nothing was written.
// Text "TagInzwischenGeaendert(" + user id + ", " + day key + ")".
class TagInzwischenGeaendert : public StateError {
public:
    TagInzwischenGeaendert(QString uid, const DateTime& tag);
    const QString& uid() const { return m_uid; }
    const DateTime& tag() const { return m_tag; }
    QString toString() const { return message(); }

private:
    QString m_uid;
    DateTime m_tag;
};

} // namespace veyl::roster_admin
