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
    // The office saves the whole day: per diem, expenses, attachments and
    // the confirmation flags of `felder` are written too. A plan write
    // leaves those as the employee and the billing stored them.
    bool ganzerTag = false;

    // "<user id>|<yyyyMMdd>": the key under which a planning snapshot keeps
    // the day as it was read.
    QString standSchluessel() const;
    // "TagSchreiben(<user id>, <yyyyMMdd>, <fields>)", "loeschen" in place of
    // the fields of a removal.
    QString toString() const;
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
