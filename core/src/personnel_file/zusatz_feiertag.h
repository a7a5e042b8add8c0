#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::personnel_file {

// A holiday the tenant adds to the public ones: every year or one year, in
// every state or in one. Stored in the tenant document under
// "zusatzFeiertage" as {"name", "monat", "tag"[, "jahr"][, "bundesland"]}.
struct ZusatzFeiertag {
    QString name;                      // trimmed, never empty
    int monat = 1;                     // 1 to 12
    int tag = 1;                       // 1 to 31
    std::optional<int> jahr;           // none: every year
    std::optional<QString> bundesland; // trimmed, upper case; none: every state and none

    // None unless the value is a map with a non-blank text "name" and numbers
    // "monat" (1–12) and "tag" (1–31); numbers are cut toward zero.
    static std::optional<ZusatzFeiertag> ausMap(const VeylValue& value);
    // The readable elements of a stored list; anything but a list gives none.
    static QList<ZusatzFeiertag> liste(const VeylValue& value);
    VeylValue toMap() const;

    bool operator==(const ZusatzFeiertag&) const = default;
};

} // namespace veyl::personnel_file
