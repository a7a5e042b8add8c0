#include "admin/user_admin.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;

// --- Rules ---------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::function<std::optional<QString>()> check;
    std::optional<QString> expected;
};

const QString kTenantIdText = QStringLiteral("Kennung: 2-40 Zeichen, Buchstaben, Ziffern, \"-\" und \"_\".");

const RuleCase kRules[] = {
    {"name_of_80_passes", [] { return UserAdminRules::nameError(QString(80, u'a')); }, std::nullopt},
    {"name_of_81_fails", [] { return UserAdminRules::nameError(QString(81, u'a')); }, QStringLiteral("Höchstens 80 Zeichen.")},
    {"name_of_blanks_fails", [] { return UserAdminRules::nameError(QStringLiteral("   ")); }, QStringLiteral("Bitte einen Namen.")},
    {"email_passes", [] { return UserAdminRules::emailError(QStringLiteral(" a@b.de ")); }, std::nullopt},
    {"email_without_dot_fails", [] { return UserAdminRules::emailError(QStringLiteral("a@b")); },
     QStringLiteral("Bitte eine gültige E-Mail-Adresse.")},
    {"password_of_11_fails", [] { return UserAdminRules::passwordError(QStringLiteral("abcdefgh123")); },
     QStringLiteral("Mindestens 12 Zeichen.")},
    {"password_without_digit_fails", [] { return UserAdminRules::passwordError(QStringLiteral("abcdefghijkl")); },
     QStringLiteral("Buchstaben und Ziffern verwenden.")},
    {"password_of_12_passes", [] { return UserAdminRules::passwordError(QStringLiteral("abcdefghij12")); }, std::nullopt},
    {"tenant_of_one_letter_fails", [] { return UserAdminRules::tenantIdError(QStringLiteral("a")); }, kTenantIdText},
    {"tenant_of_two_letters_passes", [] { return UserAdminRules::tenantIdError(QStringLiteral("ab")); }, std::nullopt},
    {"tenant_of_41_fails", [] { return UserAdminRules::tenantIdError(QString(41, u'a')); }, kTenantIdText},
    {"tenant_with_leading_dash_fails", [] { return UserAdminRules::tenantIdError(QStringLiteral("-ab")); }, kTenantIdText},
    {"tenant_with_inner_signs_passes", [] { return UserAdminRules::tenantIdError(QStringLiteral("nord_ost-2")); },
     std::nullopt},
};

class UserAdminRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(UserAdminRulesTest, gives_the_text_of_the_first_failure)
{
    EXPECT_EQ(GetParam().check(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, UserAdminRulesTest, ::testing::ValuesIn(kRules), testing::RowName());

TEST(UserAdminRulesTest, suggests_a_tenant_id_from_a_company_name)
{
    EXPECT_EQ(UserAdminRules::suggestTenantId(QStringLiteral(" Bäckerei Große Straße ")),
              QStringLiteral("baeckerei-grosse-strasse"));
    EXPECT_EQ(UserAdminRules::suggestTenantId(QStringLiteral("&&& !!")), QString());
    // Cut at 40; a dash at the cut stays.
    EXPECT_EQ(UserAdminRules::suggestTenantId(QString(39, u'a') + QStringLiteral(" b")), QString(39, u'a') + u'-');
}

TEST(UserAdminRulesTest, generated_passwords_pass_the_rules_of_both_sides)
{
    static const QRegularExpression alphabet(
        QStringLiteral("^[abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789]{16}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString password = UserAdminRules::generatePassword();
        EXPECT_TRUE(alphabet.match(password).hasMatch()) << password.toStdString();
        EXPECT_EQ(UserAdminRules::passwordError(password), std::nullopt) << password.toStdString();
        EXPECT_TRUE(password.contains(QRegularExpression(QStringLiteral("[a-z]"))));
        EXPECT_TRUE(password.contains(QRegularExpression(QStringLiteral("[A-Z]"))));
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 200);
}

TEST(UserAdminRulesTest, role_codes_follow_the_grant_order_and_refuse_others)
{
    EXPECT_EQ(UserAdminRepository::roleCodes({VeylRole::admin, VeylRole::kastelor}),
              (QStringList{"kastelor", "admin"}));
    EXPECT_TRUE(UserAdminRepository::roleCodes({}).isEmpty());
    try {
        UserAdminRepository::roleCodes({VeylRole::user, VeylRole::driver, VeylRole::owner});
        FAIL();
    } catch (const UserAdminException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Diese Rolle vergibt die Benutzerverwaltung nicht: owner, user."));
    }
}

// --- Repository ------------------------------------------------------------

class FakeOwnerOperations final : public VeylOwnerOperations, public VeylAccountCreator {
public:
    QStringList deleted;
    int nextUid = 1;
    bool stepFailed = false;

    QCoro::Task<QString> createLogin(QString, QString, QString) override
    {
        co_return QStringLiteral("neu") + QString::number(nextUid++);
    }
    QCoro::Task<void> withdrawLogin(QString) override { co_return; }
    QCoro::Task<void> deleteAccount(QString uid) override
    {
        deleted.append(uid);
        co_return;
    }
    QCoro::Task<DirectoryRebuildReport> rebuildDirectories() override { co_return DirectoryRebuildReport{2, 5, 1}; }
    QCoro::Task<QString> createAccount(QString displayName, QString email, QString password, DocumentStep step) override
    {
        const QString uid = co_await createLogin(displayName, email, password);
        co_await step(uid);
        co_return uid;
    }
};

class UserAdminRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    void SetUp() override
    {
        stores = GetParam().make();
        stores->seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{"name", "Nord"}});
        stores->seed(QStringLiteral("users"), QStringLiteral("boss"),
                     {{"tenantId", "t1"}, {"roles", VeylList{"owner"}}, {"displayName", "Chefin"}});
        stores->seed(QStringLiteral("users"), QStringLiteral("u1"),
                     {{"tenantId", "t1"}, {"roles", VeylList{"user"}}, {"role", "driver"}, {"isAdmin", false},
                      {"displayName", "Uwe"}, {"email", " Uwe@Example.org "}});
        stores->seed(QStringLiteral("users"), QStringLiteral("o2"), {{"tenantId", "t1"}, {"roles", VeylList{"owner"}}});
        stores->seed(QStringLiteral("users"), QStringLiteral("gone"),
                     {{"tenantId", "t1"}, {"accountDeletedAt", DateTime::utc(2024, 1, 1)}});
    }

    UserAdminRepository repository(std::optional<VeylSession> session = sessionOf("t1", "boss", {VeylRole::owner}),
                                   bool withServices = true)
    {
        sessions = std::make_unique<FixedSession>(std::move(session));
        return UserAdminRepository(stores->store(), *sessions, withServices ? &server : nullptr,
                                   withServices ? &server : nullptr, nullptr, [] { return now; });
    }

    static std::string refusal(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const UserAdminException& e) {
            return e.message().toStdString();
        }
        return "keine Ablehnung";
    }

    VeylMap user(const char* id) { return stores->peek(QStringLiteral("users"), QString::fromLatin1(id))->data(); }

    static inline const DateTime now = DateTime::utc(2025, 3, 1, 12);
    std::unique_ptr<testing::StoreUnderTest> stores;
    std::unique_ptr<FixedSession> sessions;
    FakeOwnerOperations server;
};

TEST_P(UserAdminRepositoryTest, only_the_owner_may_use_it)
{
    for (const std::optional<VeylSession>& session :
         {std::optional<VeylSession>(), std::optional(sessionOf("t1", "a", {VeylRole::admin}))}) {
        const UserAdminRepository admin = repository(session);
        EXPECT_EQ(refusal([&] { runTask(admin.accounts()); }), "Die Benutzerverwaltung darf nur der Besitzer benutzen.");
        EXPECT_EQ(refusal([&] { runTask(admin.deleteAccount(QStringLiteral("u1"))); }),
                  "Die Benutzerverwaltung darf nur der Besitzer benutzen.");
    }
    EXPECT_TRUE(server.deleted.isEmpty());
}

TEST_P(UserAdminRepositoryTest, lists_accounts_with_older_role_fields)
{
    const QList<UserAccount> accounts = runTask(repository().accounts());
    ASSERT_EQ(accounts.size(), 4);
    const auto uwe = std::find_if(accounts.begin(), accounts.end(), [](const UserAccount& a) { return a.uid == u"u1"; });
    EXPECT_EQ(uwe->roles, (QSet<VeylRole>{VeylRole::user, VeylRole::driver}));
    const auto gone = std::find_if(accounts.begin(), accounts.end(), [](const UserAccount& a) { return a.uid == u"gone"; });
    EXPECT_TRUE(gone->accountDeletedAt.has_value());
}

TEST_P(UserAdminRepositoryTest, the_own_account_changes_only_in_name_and_objection)
{
    const UserAdminRepository admin = repository();
    UserAccountChange rename;
    rename.displayName = QStringLiteral("  Chefin Nord ");
    rename.signInReportObjection = true;
    runTask(admin.updateAccount(QStringLiteral("boss"), rename));
    EXPECT_EQ(user("boss").value(u"displayName").toText(), QStringLiteral("Chefin Nord"));
    EXPECT_TRUE(user("boss").value(u"signInReportObjection").isTrue());
    EXPECT_EQ(user("boss").value(u"updatedBy").toText(), QStringLiteral("boss"));

    rename.isAccessLocked = true;
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("boss"), rename)); }),
              "Das eigene Konto lässt sich hier nur im Namen ändern - sonst sperrst du dich womöglich selbst aus.");
    UserAccountChange lock;
    lock.isAccessLocked = true;
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("o2"), lock)); }),
              "Besitzerkonten werden nur mit veyl-admin verwaltet.");
    EXPECT_FALSE(user("o2").contains(u"isAccessLocked"));
}

TEST_P(UserAdminRepositoryTest, refuses_missing_and_deleted_accounts)
{
    const UserAdminRepository admin = repository();
    UserAccountChange change;
    change.isAccessLocked = true;
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("keiner"), change)); }), "Das Konto gibt es nicht.");
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("gone"), change)); }),
              "Das Konto ist gelöscht - für den Zugang bitte ein neues anlegen.");
}

TEST_P(UserAdminRepositoryTest, changes_tenant_roles_and_validity)
{
    const UserAdminRepository admin = repository();
    UserAccountChange same;
    same.tenantId = QStringLiteral("t1");
    runTask(admin.updateAccount(QStringLiteral("u1"), same));
    EXPECT_FALSE(user("u1").contains(u"updatedAt")) << "the current tenant writes nothing";

    UserAccountChange elsewhere;
    elsewhere.tenantId = QStringLiteral("t9");
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("u1"), elsewhere)); }),
              "Den Mandanten \"t9\" gibt es nicht.");

    UserAccountChange expiry;
    expiry.accessValidUntil = now;
    EXPECT_EQ(refusal([&] { runTask(admin.updateAccount(QStringLiteral("u1"), expiry)); }),
              "Das Ende der Gültigkeit muss in der Zukunft liegen.");
    expiry.accessValidUntil = now.add(std::chrono::seconds(1));
    runTask(admin.updateAccount(QStringLiteral("u1"), expiry));
    EXPECT_TRUE(user("u1").value(u"accessValidUntil").toTimestamp()->isAtSameMomentAs(*expiry.accessValidUntil));
    UserAccountChange clear;
    clear.clearAccessValidUntil = true;
    runTask(admin.updateAccount(QStringLiteral("u1"), clear));
    EXPECT_FALSE(user("u1").contains(u"accessValidUntil"));
}

TEST_P(UserAdminRepositoryTest, grants_a_role_once)
{
    const UserAdminRepository admin = repository();
    EXPECT_EQ(runTask(admin.grantRole(QStringLiteral("u1"), VeylRole::kastelor)), RoleGrantResult::granted);
    EXPECT_EQ(user("u1").value(u"roles"), VeylValue(VeylList{"kastelor", "driver"}));
    EXPECT_FALSE(user("u1").contains(u"role"));
    EXPECT_FALSE(user("u1").contains(u"isAdmin"));
    EXPECT_EQ(runTask(admin.grantRole(QStringLiteral("u1"), VeylRole::driver)), RoleGrantResult::alreadyPresent);
    EXPECT_EQ(runTask(admin.grantRole(QStringLiteral("o2"), VeylRole::driver)), RoleGrantResult::ownerAccount);
    EXPECT_EQ(user("o2").value(u"roles"), VeylValue(VeylList{"owner"}));
    EXPECT_EQ(refusal([&] { runTask(admin.grantRole(QStringLiteral("keiner"), VeylRole::owner)); }),
              "Diese Rolle vergibt die Benutzerverwaltung nicht: owner.");
}

TEST_P(UserAdminRepositoryTest, grant_of_driver_to_a_plain_user_stores_only_driver)
{
    stores->seed(QStringLiteral("users"), QStringLiteral("u3"),
                 {{"tenantId", "t1"}, {"roles", VeylList{"user"}}, {"isDriver", false}, {"isKastelor", false}});
    EXPECT_EQ(runTask(repository().grantRole(QStringLiteral("u3"), VeylRole::driver)), RoleGrantResult::granted);
    EXPECT_EQ(user("u3").value(u"roles"), VeylValue(VeylList{"driver"}));
    EXPECT_FALSE(user("u3").contains(u"isDriver"));
    EXPECT_FALSE(user("u3").contains(u"isKastelor"));
}

TEST_P(UserAdminRepositoryTest, creates_an_account_with_its_user_document)
{
    const UserAdminRepository admin = repository();
    NewUserAccount input{QStringLiteral(" Neu@Example.org "), QStringLiteral("geheim-Wort-12"), QStringLiteral(" Nina "),
                         QStringLiteral("t1"), {VeylRole::admin, VeylRole::kastelor}, std::nullopt};
    const QString uid = runTask(admin.createAccount(input));
    const VeylMap stored = user(uid.toLatin1().constData());
    EXPECT_EQ(stored.value(u"email").toText(), QStringLiteral("neu@example.org"));
    EXPECT_EQ(stored.value(u"displayName").toText(), QStringLiteral("Nina"));
    EXPECT_EQ(stored.value(u"roles"), VeylValue(VeylList{"kastelor", "admin"}));
    EXPECT_FALSE(stored.value(u"isAccessLocked").toBool(true));
    EXPECT_EQ(stored.value(u"createdBy").toText(), QStringLiteral("boss"));
    EXPECT_FALSE(stored.contains(u"accessValidUntil"));

    input.tenantId = QStringLiteral("t9");
    EXPECT_EQ(refusal([&] { runTask(admin.createAccount(input)); }), "Den Mandanten \"t9\" gibt es nicht.");
    input.password = QStringLiteral("kurz1");
    EXPECT_EQ(refusal([&] { runTask(admin.createAccount(input)); }), "Mindestens 12 Zeichen.");
    EXPECT_EQ(server.nextUid, 2) << "refused before the login";
    EXPECT_EQ(refusal([&] { runTask(repository(sessionOf("t1", "boss", {VeylRole::owner}), false).createAccount(input)); }),
              "Kontoanlage hier nicht verfügbar.");
}

TEST_P(UserAdminRepositoryTest, deletes_only_other_non_owner_accounts_through_the_server)
{
    const UserAdminRepository admin = repository();
    EXPECT_EQ(refusal([&] { runTask(admin.deleteAccount(QStringLiteral("boss"))); }), "Das eigene Konto lässt sich nicht löschen.");
    EXPECT_EQ(refusal([&] { runTask(admin.deleteAccount(QStringLiteral("o2"))); }),
              "Besitzerkonten werden nur mit veyl-admin verwaltet.");
    EXPECT_EQ(refusal([&] { runTask(admin.deleteAccount(QStringLiteral("keiner"))); }), "Das Konto gibt es nicht.");
    runTask(admin.deleteAccount(QStringLiteral("u1")));
    runTask(admin.deleteAccount(QStringLiteral("gone")));
    EXPECT_EQ(server.deleted, (QStringList{"u1", "gone"}));
    EXPECT_EQ(refusal([&] {
                  runTask(repository(sessionOf("t1", "boss", {VeylRole::owner}), false).deleteAccount(QStringLiteral("u1")));
              }),
              "Ohne Serververbindung nicht möglich.");
}

TEST_P(UserAdminRepositoryTest, password_reset_refuses_honestly_without_a_mail_channel)
{
    EXPECT_EQ(refusal([&] { runTask(repository().sendPasswordReset(QStringLiteral("u1"))); }),
              "Diese Installation verschickt keine E-Mails. Ein neues Passwort setzt der Betreiber mit veyl-admin "
              "set-password.");
}

TEST_P(UserAdminRepositoryTest, creates_tenants_once_and_lists_them_by_name)
{
    const UserAdminRepository admin = repository();
    runTask(admin.createTenant(QStringLiteral(" ost "), QStringLiteral(" Anhalt Ost ")));
    const VeylMap stored = stores->peek(QStringLiteral("tenants"), QStringLiteral("ost"))->data();
    EXPECT_EQ(stored.value(u"companyName").toText(), QStringLiteral("Anhalt Ost"));
    EXPECT_EQ(stored.value(u"createdBy").toText(), QStringLiteral("boss"));
    EXPECT_EQ(refusal([&] { runTask(admin.createTenant(QStringLiteral("ost"), QStringLiteral("X"))); }),
              "Den Mandanten \"ost\" gibt es schon.");
    EXPECT_EQ(refusal([&] { runTask(admin.createTenant(QStringLiteral("-x"), QStringLiteral("X"))); }),
              kTenantIdText.toStdString());
    const QList<TenantSummary> tenants = runTask(admin.tenants());
    EXPECT_EQ(tenants, (QList<TenantSummary>{{"ost", "Anhalt Ost"}, {"t1", "Nord"}}));
    EXPECT_EQ(runTask(admin.rebuildDirectories()), (DirectoryRebuildReport{2, 5, 1}));
}

INSTANTIATE_TEST_SUITE_P(Stores, UserAdminRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl
