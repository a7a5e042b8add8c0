#pragma once

// The real roster view model over the in-memory store with a fake clock and
// fake timers, for the day page's pieces that work on it.
#include "legacy/roster/dienstplan_tagesregeln.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "../legacy/roster/roster_vm_welt.h"
#include "roster_day_fakes.h"

#include "run_task.h"

#include <QApplication>

#include <memory>

namespace veyl::roster_day::fakes {

inline VeylMap rosterShift(DateTime start, DateTime end, const char* client = "Alpha")
{
    return VeylMap{{QStringLiteral("scheduleStartTime"), start.toIso8601String()},
                   {QStringLiteral("scheduleEndTime"), end.toIso8601String()},
                   {QStringLiteral("clientName"), client}};
}

// The day page's selection target over the real view model and its day
// edits: a customer directory and two operating points.
class VmAuswahl : public DaySelectionTarget {
public:
    veyl::roster::DienstplanTagAktionen* aktionen = nullptr;
    legacy::roster::DienstplanViewModel* vm = nullptr;
    QList<EvuContact> contacts;

    QCoro::Task<QList<EvuContact>> evuKontakte() override
    {
        QList<EvuContact> copy = contacts;
        co_return copy;
    }
    void updateClientName(const QString& name, int shift, const std::optional<QString>& phone) override
    {
        aktionen->updateClientName(name, std::size_t(shift), phone);
    }
    void updateEvuCustomer(const std::optional<QString>& name, int shift) override
    {
        aktionen->updateEvuCustomer(name, std::size_t(shift));
    }
    QList<std::pair<QString, QString>> operatingPoints() const override
    {
        return {{QStringLiteral("Hamburg-Harburg"), QStringLiteral("AHAR")}, {QStringLiteral("Maschen Rbf"), QStringLiteral("AMAS")}};
    }
    bool planGesperrt() const override { return vm->planGesperrt(); }
    void showPlanLockHint() override {}
    QStringList dispoActivityLabels() const override { return {}; }
    QSet<VeylRole> kontoRollen() const override { return vm->kontoRollen(); }
    QString activityOf(int shift) const override
    {
        const auto* day = vm->currentData();
        return day && std::size_t(shift) < day->shifts.size() ? day->shifts[std::size_t(shift)].activity.text() : QString();
    }
    void updateActivity(const QString& text, int shift) override { aktionen->updateActivity(text, std::size_t(shift)); }
};

class RosterVmWidgetTest : public RosterDayWidgetTest, protected veyl::testing::RosterVmWelt {
protected:
    static constexpr const char* kDays = kTageSammlung;

    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        weltEinrichten();
        window.resize(420, 600);
    }
    void TearDown() override
    {
        window.close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible())
                top->close();
        weltAbbauen();
        RosterDayWidgetTest::TearDown();
    }

    // A day of 3 March 2025 planned by dispatch with one shift 06:00–14:00.
    void seedPlannedDay(bool acknowledged = false, int shifts = 1)
    {
        VeylList list;
        for (int i = 0; i < shifts; ++i)
            list.push_back(rosterShift(DateTime::local(2025, 3, 3, 6 + 8 * i, 0), DateTime::local(2025, 3, 3, 14 + 8 * i, 0)));
        VeylMap day{{QStringLiteral("dispoRevision"), 1}, {QStringLiteral("shifts"), list}};
        if (acknowledged)
            day.insert(QStringLiteral("isAcknowledged"), true);
        seedDay("20250303", day);
    }
    legacy::roster::DienstplanViewModel& openAt(int year, int month, int day)
    {
        return vmOeffnen(DateTime::local(year, month, day));
    }
    // Writes what waits for the debounce.
    void flush() { veyl::testing::runTask(vm->flushPendingSaves()); }

    // The modal dialog of the given type once it is shown.
    template <typename D>
    D* shownDialog()
    {
        D* found = nullptr;
        veyl::testing::waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(top); d && d->isVisible())
                    found = d;
            return found != nullptr;
        });
        return found;
    }

    QWidget window;
};

} // namespace veyl::roster_day::fakes
