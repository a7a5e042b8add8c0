#pragma once

// The real roster view model over the in-memory store with a fake clock and
// fake timers, for the day page's pieces that work on it.
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_tagesregeln.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "prefs/preferences.h"
#include "roster/roster_edit_policy.h"

#include "../legacy/compat/fake_shell_account.h"
#include "../legacy/roster/fake_roster_timers.h"
#include "../legacy/roster/roster_test_store.h"
#include "roster_day_fakes.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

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

class RosterVmWidgetTest : public RosterDayWidgetTest {
protected:
    static constexpr const char* kDays = "users/u1/dailyEntries";

    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&device);
        account.session = sessions.sessionOrNull();
        account.name = QStringLiteral("Erika Muster");
        auth = std::make_unique<compat::AuthProvider>(account);
        window.resize(420, 600);
    }
    void TearDown() override
    {
        window.close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible())
                top->close();
        bearbeitung.reset();
        vm.reset();
        auth.reset();
        compat::LegacyDi::clear();
        RosterDayWidgetTest::TearDown();
    }

    void setRoles(const QSet<VeylRole>& roles)
    {
        const VeylSession session = veyl::testing::sessionOf("t1", "u1", roles);
        sessions.set(session);
        account.setSession(session);
    }
    void setModes(veyl::roster::RosterEditMode driver, veyl::roster::RosterEditMode kastelor)
    {
        store.seedTenant(QStringLiteral("t1"),
                         VeylMap{{QStringLiteral("rosterEditModeDriver"), veyl::roster::code(driver)},
                                 {QStringLiteral("rosterEditModeKastelor"), veyl::roster::code(kastelor)}});
    }
    void seedDay(const char* key, VeylMap data)
    {
        data.insert(QStringLiteral("tenantId"), "t1");
        store.seedAll(QString::fromLatin1(kDays), {{QString::fromLatin1(key), data}});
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
    VeylMap storedDay(const char* key)
    {
        const std::optional<VeylDocument> document = store.peek(QString::fromLatin1(kDays), QString::fromLatin1(key));
        return document ? document->data() : VeylMap();
    }
    legacy::roster::DienstplanViewModel& openAt(int year, int month, int day)
    {
        legacy::roster::DienstplanViewModel::Umgebung umgebung;
        umgebung.clock = time.clock();
        umgebung.timers = time.timers();
        umgebung.preferences = &device;
        umgebung.anwendungsZustand = false;
        vm = std::make_unique<legacy::roster::DienstplanViewModel>(*auth, umgebung);
        bearbeitung = std::make_unique<legacy::roster::DienstplanTagesbearbeitung>(*vm);
        veyl::testing::runTask(vm->initialize(vm->getPageIndexForDate(DateTime::local(year, month, day))));
        EXPECT_TRUE(veyl::testing::waitUntil([&] { return !vm->isSaving && !vm->hatVorgemerkteAenderungen(); }));
        return *vm;
    }
    veyl::roster::DienstplanTagAktionen& aktionen() { return bearbeitung->aktionen(); }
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

    veyl::testing::RosterTestStore store;
    veyl::testing::SwitchableSession sessions{veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    veyl::testing::FakeShellAccount account;
    prefs::MemoryPreferences device;
    veyl::testing::FakeRosterTime time{DateTime::local(2025, 3, 3, 9, 0)};
    std::unique_ptr<compat::AuthProvider> auth;
    std::unique_ptr<legacy::roster::DienstplanViewModel> vm;
    std::unique_ptr<legacy::roster::DienstplanTagesbearbeitung> bearbeitung;
    QWidget window;
};

} // namespace veyl::roster_day::fakes
