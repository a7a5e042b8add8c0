#include "legacy/veyl_commander/veyl_mandant.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "prefs/preferences.h"

#include "../compat/fake_shell_account.h"
#include "run_task.h"
#include "session_of.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::compat::LegacyDi;
using veyl::testing::sessionOf;

namespace veyl_mandant_test {
namespace {

const QString kKey = QStringLiteral("veyl_commander_mandant");

// Preferences whose every access fails, as a damaged device file does.
class BrokenPreferences : public prefs::MemoryPreferences {
public:
    std::optional<QString> getText(const QString&) const override { throw std::runtime_error("kaputt"); }
    void setText(const QString&, const QString&) override { throw std::runtime_error("kaputt"); }
};

class VeylMandantTest : public ::testing::Test {
protected:
    void SetUp() override { LegacyDi::clear(); }
    void TearDown() override { LegacyDi::clear(); }
};

TEST_F(VeylMandantTest, always_the_own_tenant)
{
    EXPECT_EQ(VeylMandant::aufloesen(QStringLiteral(" t1 "), false), QStringLiteral("t1"));
    EXPECT_EQ(VeylMandant::aufloesen(QStringLiteral(" t1 "), true), QStringLiteral("t1"));
    EXPECT_FALSE(VeylMandant::aufloesen(QStringLiteral("  "), true));
    EXPECT_FALSE(VeylMandant::aufloesen(std::nullopt, false));

    veyl::testing::FakeShellAccount account;
    compat::AuthProvider auth(account);
    EXPECT_FALSE(VeylMandant::fuer(auth));
    EXPECT_EQ(VeylMandant::fuerOderDefault(auth), QStringLiteral("default"));
    EXPECT_FALSE(VeylMandant::istFremd(auth));

    // A remembered choice of the operator never changes the acting tenant.
    prefs::MemoryPreferences preferences;
    LegacyDi::registerSingleton<prefs::Preferences>(&preferences);
    VeylMandant::merken(QStringLiteral("t2"));
    VeylMandant::auswahl().setzen(QStringLiteral("t2"));
    account.setSession(sessionOf("t1", "boss", {VeylRole::owner}));
    EXPECT_EQ(VeylMandant::fuer(auth), QStringLiteral("t1"));
    EXPECT_EQ(VeylMandant::fuerOderDefault(auth), QStringLiteral("t1"));
    EXPECT_FALSE(VeylMandant::istFremd(auth));
    VeylMandant::auswahl().setzen(std::nullopt);
}

TEST_F(VeylMandantTest, remembered_choice)
{
    prefs::MemoryPreferences preferences;
    LegacyDi::registerSingleton<prefs::Preferences>(&preferences);
    EXPECT_FALSE(VeylMandant::gemerktLaden());
    VeylMandant::merken(QStringLiteral(" t2 "));
    EXPECT_EQ(preferences.getText(kKey), QStringLiteral("t2"));
    EXPECT_EQ(VeylMandant::gemerktLaden(), QStringLiteral("t2"));
    VeylMandant::merken(QStringLiteral("   "));
    EXPECT_FALSE(preferences.contains(kKey));
    EXPECT_FALSE(VeylMandant::gemerktLaden());
    VeylMandant::merken(QStringLiteral("t3"));
    VeylMandant::merken(std::nullopt);
    EXPECT_FALSE(preferences.contains(kKey));
    preferences.setText(kKey, QStringLiteral("  "));
    EXPECT_FALSE(VeylMandant::gemerktLaden());
}

TEST_F(VeylMandantTest, preference_failures_are_swallowed)
{
    VeylMandant::merken(QStringLiteral("t2"));
    EXPECT_FALSE(VeylMandant::gemerktLaden());

    BrokenPreferences broken;
    LegacyDi::registerSingleton<prefs::Preferences>(&broken);
    EXPECT_NO_THROW(VeylMandant::merken(QStringLiteral("t2")));
    EXPECT_FALSE(VeylMandant::gemerktLaden());
}

TEST_F(VeylMandantTest, choice_notifies_on_change_only)
{
    MandantAuswahl auswahl;
    QSignalSpy spy(&auswahl, &MandantAuswahl::geaendert);
    EXPECT_FALSE(auswahl.wert());
    auswahl.setzen(QStringLiteral("t2"));
    auswahl.setzen(QStringLiteral("t2"));
    auswahl.setzen(std::nullopt);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(auswahl.wert());
}

} // namespace
} // namespace veyl_mandant_test
