#pragma once

#include "directory/directory_entries.h"
#include "time/date_time.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace veyl {
enum class VeylRole;
}

namespace veyl::roster_day {

using EvuContact = directory::RailwayUndertakingContact;

// The days the roster's date-and-time picker offers: from 1 January 2020 to
// the day of the roster's last page.
QDate dateTimePickerFirstDay();
QDate dateTimePickerLastDay();

// Picks a date (German calendar, the initial date clamped into the range)
// and then a time starting at 00:00; the local date and time with seconds 0,
// or nothing when either picker was cancelled or the context went away.
QCoro::Task<std::optional<DateTime>> selectDateTime(QWidget* context, DateTime initial);

// An operating point as the station search lists it.
struct OperatingPointEntry {
    QString name;
    QString ds100;
    bool operator==(const OperatingPointEntry&) const = default;
};

// Every word (split at single blanks) with its first letter in capitals, the
// other letters as they are.
QString withCapitalWords(const QString& text);
// The entries of the view model's table (name, short code), in its order,
// names with capital words.
QList<OperatingPointEntry> operatingPointEntries(const QList<std::pair<QString, QString>>& table);
// The station search's match: the query's search key is not empty and the
// search key of the name or the short code contains it (so "ue" finds "ü").
bool operatingPointMatches(const OperatingPointEntry& entry, const QString& query);
// The customer search's match: the normalised name contains the normalised query.
bool evuContactMatches(const EvuContact& contact, const QString& query);
// The line below a customer's name: its first phone, "  ·  Quelle: " and
// its source, or "Quelle: " and the source without a phone.
QString evuContactDetail(const EvuContact& contact);
// The counts of the category chips "Cloud" and "System".
QList<std::pair<QString, int>> evuSourceCounts(const QList<EvuContact>& contacts);

// What the selection dialogs read of the day page and write through it
// (the roster view model and its data access, seen narrowly). The writes
// refuse themselves while the plan is locked.
class DaySelectionTarget {
public:
    virtual ~DaySelectionTarget() = default;
    // The tenant's directory of train operating companies sorted by name;
    // empty when it cannot be read.
    [[nodiscard]] virtual QCoro::Task<QList<EvuContact>> evuKontakte() = 0;
    virtual void updateClientName(const QString& name, int shift, const std::optional<QString>& phone) = 0;
    virtual void updateEvuCustomer(const std::optional<QString>& name, int shift) = 0;
    // The operating points (name, short code) in the order of the data file.
    virtual QList<std::pair<QString, QString>> operatingPoints() const = 0;
    virtual bool planGesperrt() const = 0;
    // Tells the employee that the plan is locked.
    virtual void showPlanLockHint() = 0;
    // The labels of the tenant's own activity list ("dispo_taetigkeit").
    virtual QStringList dispoActivityLabels() const = 0;
    virtual QSet<VeylRole> kontoRollen() const = 0;
    // The shift's activity text; "" beyond the day's shifts or without a day.
    virtual QString activityOf(int shift) const = 0;
    virtual void updateActivity(const QString& text, int shift) = 0;
};

// The customer search: with an override the chosen name goes to it;
// otherwise it becomes the shift's customer (with its first phone) and EVU
// customer. Nothing happens when closed without a choice.
QCoro::Task<void> showEvuSearch(QWidget* context, DaySelectionTarget* target, int shift,
                                std::function<void(const QString&)> onSelectedOverride = {});
// The operating-point search; the chosen name (capital words) goes to the action.
QCoro::Task<void> showStationSearch(QWidget* context, DaySelectionTarget* target,
                                    std::function<void(const QString&)> onSelected);
// The activity picker for the shift, without creation; a chosen code is
// written trimmed. On a locked plan only the hint is shown.
QCoro::Task<void> showActivitySearch(QWidget* context, DaySelectionTarget* target, int shift);
// Switches the home shell to the operating-points finder; nothing for a
// blank name or outside the home shell.
void openBetriebsstellenFinder(QWidget* context, const QString& name);

} // namespace veyl::roster_day
