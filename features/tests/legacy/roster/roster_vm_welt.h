#pragma once

// The world of the roster view model's tests: the in-memory store, driver u1
// of tenant t1 signed in (the session can be switched), the shell account,
// the device's preferences, a fake clock on Monday 3 March 2025 09:00 and the
// view model with its day edits over them. A fixture derives from it next to
// its test base and calls `weltEinrichten`/`weltAbbauen` from SetUp/TearDown.
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_tagesregeln.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "prefs/preferences.h"
#include "roster/roster_edit_policy.h"

#include "../compat/fake_shell_account.h"
#include "fake_roster_timers.h"
#include "roster_test_store.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <memory>

namespace veyl::testing {

class RosterVmWelt {
protected:
    // The signed-in driver's days.
    static constexpr const char* kTageSammlung = "users/u1/dailyEntries";

    void weltEinrichten()
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&device);
        account.session = sessions.sessionOrNull();
        account.name = QStringLiteral("Erika Muster");
        auth = std::make_unique<compat::AuthProvider>(account);
    }
    void weltAbbauen()
    {
        bearbeitung.reset();
        vm.reset();
        auth.reset();
        compat::LegacyDi::clear();
    }

    // The view model with the rule set; no page is loaded yet.
    legacy::roster::DienstplanViewModel& vmErstellen(legacy::roster::DienstplanRegeln regeln = {})
    {
        legacy::roster::DienstplanViewModel::Umgebung umgebung;
        umgebung.clock = time.clock();
        umgebung.timers = time.timers();
        umgebung.preferences = &device;
        umgebung.anwendungsZustand = false;
        vm = std::make_unique<legacy::roster::DienstplanViewModel>(*auth, umgebung, std::move(regeln));
        return *vm;
    }
    // The view model and its day edits, opened on the day's page; returns
    // once nothing waits to be saved.
    legacy::roster::DienstplanViewModel& vmOeffnen(DateTime tag, legacy::roster::DienstplanRegeln regeln = {})
    {
        vmErstellen(std::move(regeln));
        bearbeitung = std::make_unique<legacy::roster::DienstplanTagesbearbeitung>(*vm);
        runTask(vm->initialize(vm->getPageIndexForDate(tag)));
        EXPECT_TRUE(waitUntil([&] { return idle(); }));
        return *vm;
    }
    veyl::roster::DienstplanTagAktionen& aktionen() { return bearbeitung->aktionen(); }
    bool idle() const { return !vm->isSaving && !vm->hatVorgemerkteAenderungen(); }

    void setRoles(const QSet<VeylRole>& roles)
    {
        const VeylSession session = sessionOf("t1", "u1", roles);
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
        store.seedAll(QString::fromLatin1(kTageSammlung), {{QString::fromLatin1(key), data}});
    }
    VeylMap storedDay(const char* key)
    {
        const std::optional<VeylDocument> document =
            store.peek(QString::fromLatin1(kTageSammlung), QString::fromLatin1(key));
        return document ? document->data() : VeylMap();
    }

    RosterTestStore store;
    SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    FakeShellAccount account;
    prefs::MemoryPreferences device;
    FakeRosterTime time{DateTime::local(2025, 3, 3, 9, 0)};
    std::unique_ptr<compat::AuthProvider> auth;
    std::unique_ptr<legacy::roster::DienstplanViewModel> vm;
    std::unique_ptr<legacy::roster::DienstplanTagesbearbeitung> bearbeitung;
};

} // namespace veyl::testing
