#include "roster/roster_change_mark.h"

#include "roster/day_keys.h"

#include "document/veyl_document.h"

#include "acknowledgement/acknowledgement.h"
#include "value/veyl_value.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace veyl::roster {

namespace {

constexpr RosterChangeField kFields[] = {
    RosterChangeField::dayStatus, RosterChangeField::presence, RosterChangeField::start,
    RosterChangeField::end,       RosterChangeField::location, RosterChangeField::ds100,
    RosterChangeField::customer,  RosterChangeField::activity, RosterChangeField::contact,
    RosterChangeField::phone,     RosterChangeField::remarks,  RosterChangeField::cancelled,
};

// A whole number as stored, or a floating-point number without fraction.
std::optional<qint64> wholeNumberOf(const VeylValue& value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::round(number) && std::abs(number) < 9.0e15)
            return qint64(number);
    }
    return std::nullopt;
}

// Absent (or null) gives an empty optional in `text`; a text gives the text;
// anything else makes the value invalid.
bool optionalText(const VeylMap& map, const QString& key, std::optional<QString>& text)
{
    const VeylValue& value = map.value(key);
    if (value.isNull())
        return true;
    if (!value.isText())
        return false;
    text = value.toText();
    return true;
}

// One change of a history entry; false when it is invalid.
bool readChange(const VeylValue& element, std::optional<RosterFieldChange>& change)
{
    if (!element.isMap())
        return false;
    const VeylMap& map = element.toMap();
    const VeylValue& fieldValue = map.value(QStringLiteral("field"));
    if (!fieldValue.isText())
        return false;
    const std::optional<RosterChangeField> field = parseRosterChangeField(fieldValue.toText());
    if (!field)
        return false;
    std::optional<int> shift;
    const VeylValue& shiftValue = map.value(QStringLiteral("shift"));
    if (!shiftValue.isNull()) {
        const std::optional<qint64> number = wholeNumberOf(shiftValue);
        if (!number || *number <= 0 || *number > 1000000)
            return false;
        shift = int(*number);
    }
    // The day status concerns the whole day, every other field one shift.
    if (shift.has_value() == (*field == RosterChangeField::dayStatus))
        return false;
    RosterFieldChange read{*field, shift, std::nullopt, std::nullopt};
    if (!optionalText(map, QStringLiteral("before"), read.before)
        || !optionalText(map, QStringLiteral("after"), read.after))
        return false;
    if (read.before != read.after)
        change = read;
    return true;
}

} // namespace

std::optional<RosterChangeField> parseRosterChangeField(const QString& stored)
{
    for (RosterChangeField field : kFields)
        if (name(field) == stored)
            return field;
    return std::nullopt;
}

std::optional<DateTime> RosterChangeMark::day() const
{
    return day_keys::dayOf(dayKey);
}

QString RosterChangeMark::toString() const
{
    return QStringLiteral("RosterChangeMark(") + dayKey + QStringLiteral(", r") + QString::number(dispoRevision)
        + u')';
}

std::optional<RosterChangeMark> RosterChangeMark::of(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    const std::optional<qint64> revision = wholeNumberOf(data.value(QStringLiteral("dispoRevision")));
    if (!revision || *revision < 1 || *revision > 1000000000)
        return std::nullopt;
    const QString dayKey = document.string(QStringLiteral("date")).value_or(document.id());
    if (!acknowledgement::AcknowledgementSubject::isDayKey(dayKey))
        return std::nullopt;

    RosterChangeMark mark;
    mark.dayKey = dayKey;
    mark.dispoRevision = int(*revision);
    mark.dispoChangedAt = data.value(QStringLiteral("dispoChangedAt")).toTimestamp();

    const VeylValue& history = data.value(QStringLiteral("dispoChangeHistory"));
    if (history.isList()) {
        QSet<int> taken;
        for (const VeylValue& entry : history.toList()) {
            if (!entry.isMap())
                continue;
            const VeylMap& map = entry.toMap();
            const std::optional<qint64> entryRevision = wholeNumberOf(map.value(QStringLiteral("revision")));
            const VeylValue& changes = map.value(QStringLiteral("changes"));
            if (!entryRevision || *entryRevision < 1 || *entryRevision > *revision || !changes.isList())
                continue;
            // The first entry of a revision wins.
            if (taken.contains(int(*entryRevision)))
                continue;
            taken.insert(int(*entryRevision));
            RosterChangeDetails details;
            details.revision = int(*entryRevision);
            details.truncated = map.value(QStringLiteral("truncated")).isTrue();
            for (const VeylValue& element : changes.toList()) {
                std::optional<RosterFieldChange> change;
                if (!readChange(element, change))
                    details.truncated = true;
                else if (change)
                    details.changes.append(*change);
            }
            mark.details.append(details);
        }
        std::stable_sort(mark.details.begin(), mark.details.end(),
                         [](const RosterChangeDetails& a, const RosterChangeDetails& b) {
                             return a.revision < b.revision;
                         });
    }
    return mark;
}

} // namespace veyl::roster
