#include "legacy/profile/edit_my_profile_page.h"
#include "legacy/profile/profile_pages.h"

#include "legacy/compat/legacy_di.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"

#include "components/veyl_snack_bar.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::profile;
using veyl::compat::LegacyDi;
using veyl::compat::Ruduvuza;
using veyl::testing::waitUntil;

namespace {

// The counting store whose transactions wait for the gate when it is held.
class GatedStore : public veyl::testing::TenantTestStore {
public:
    bool hold = false;
    QTimer gate;
    GatedStore() { gate.setSingleShot(true); }
    // Deletes a document behind the page's back.
    void drop(const QString& path, const QString& id) { veyl::testing::runTask(MemoryStore::rawDelete(path, id)); }

protected:
    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        if (hold)
            co_await qCoro(&gate, &QTimer::timeout);
        co_await TenantTestStore::rawTransaction(std::move(handler));
    }
};

class EditMyProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&anna);
    }
    void TearDown() override { LegacyDi::clear(); }

    void seedAnna(VeylMap extra = {})
    {
        VeylMap user{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("email"), "anna@example.org"},
                     {QStringLiteral("displayName"), "Anna Berg"},
                     {QStringLiteral("phoneNumber"), "0621 1"},
                     {QStringLiteral("roles"), VeylList{VeylValue("driver")}}};
        for (const auto& [key, value] : extra)
            user.insert(key, value);
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), user}});
    }
    VeylMap stored()
    {
        const auto document = store.peek(QStringLiteral("users"), QStringLiteral("u1"));
        return document ? document->data() : VeylMap();
    }
    // A page on a navigator above a root page, as the program shows it.
    EditMyProfilePage* openOnNavigator()
    {
        navigator = std::make_unique<VeylNavigator>(new QWidget);
        navigator->resize(800, 700);
        navigator->show();
        auto* page = new EditMyProfilePage(Ruduvuza());
        navigator->push(page);
        EXPECT_TRUE(waitUntil([page] { return !page->isLoading(); }));
        return page;
    }

    GatedStore store;
    FixedSession anna{veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    std::unique_ptr<VeylNavigator> navigator;
};

TEST_F(EditMyProfilePageTest, loads_the_own_data_and_names_the_state_from_the_holiday_table)
{
    seedAnna({{QStringLiteral("federalState"), "by"}});
    EditMyProfilePage page;
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    EXPECT_EQ(page.tenantField()->text(), QStringLiteral("t1"));
    EXPECT_EQ(page.emailField()->text(), QStringLiteral("anna@example.org"));
    EXPECT_TRUE(page.emailField()->isReadOnly());
    EXPECT_EQ(page.nameField()->text(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(page.phoneField()->text(), QStringLiteral("0621 1"));
    EXPECT_EQ(page.stateLabel()->text(), QStringLiteral("Bayern"));
    EXPECT_FALSE(page.errorMessage());
}

TEST_F(EditMyProfilePageTest, without_a_state_shows_a_dash_and_without_the_document_says_so)
{
    EditMyProfilePage page;
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    EXPECT_EQ(page.stateLabel()->text(), QStringLiteral("—"));
    EXPECT_EQ(page.errorMessage(), QStringLiteral("Fehler: Benutzerdaten nicht verfügbar."));
    EXPECT_EQ(page.tenantField()->text(), QStringLiteral("t1"));
}

TEST_F(EditMyProfilePageTest, a_failed_load_shows_its_error_and_keeps_the_page)
{
    store.failReads = true;
    EditMyProfilePage page;
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    ASSERT_TRUE(page.errorMessage());
    EXPECT_TRUE(page.errorMessage()->startsWith(QStringLiteral("Fehler beim Laden: ")));
    EXPECT_TRUE(page.errorLabel()->isVisibleTo(&page));
}

TEST_F(EditMyProfilePageTest, signed_out_leaves_everything_empty_and_saving_does_nothing)
{
    FixedSession nobody{std::nullopt};
    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    EditMyProfilePage page;
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    EXPECT_TRUE(page.tenantField()->text().isEmpty());
    EXPECT_TRUE(page.nameField()->text().isEmpty());
    EXPECT_FALSE(page.errorMessage());
    page.nameField()->setText(QStringLiteral("Anna"));
    const int before = store.transactions;
    page.saveButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(store.transactions, before);
    EXPECT_FALSE(page.isLoading());
}

TEST_F(EditMyProfilePageTest, a_blank_name_is_refused_and_nothing_is_written)
{
    seedAnna();
    EditMyProfilePage page;
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    page.nameField()->setText(QStringLiteral("   "));
    const int before = store.transactions;
    page.saveButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.nameError()->text(), QStringLiteral("Bitte einen Namen angeben"));
    EXPECT_TRUE(page.nameError()->isVisibleTo(&page));
    EXPECT_EQ(store.transactions, before);
}

TEST_F(EditMyProfilePageTest, saving_disables_the_button_while_it_runs_writes_both_fields_and_closes)
{
    seedAnna();
    EditMyProfilePage* page = openOnNavigator();
    QPointer<EditMyProfilePage> alive = page;
    ASSERT_EQ(navigator->depth(), 2);
    page->nameField()->setText(QStringLiteral(" Anna Berg "));
    page->phoneField()->setText(QString());
    store.hold = true;
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->isLoading(); }));
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "no second save while one runs";
    store.gate.start(0);
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
    const VeylMap user = stored();
    EXPECT_EQ(user.value(QStringLiteral("displayName")), VeylValue("Anna Berg"));
    EXPECT_EQ(user.value(QStringLiteral("phoneNumber")), VeylValue("")) << "an empty phone is written as an empty text";
    EXPECT_EQ(VeylSnackBarHost::of(navigator.get())->currentText(), QStringLiteral("Profil gespeichert!"));
}

TEST_F(EditMyProfilePageTest, a_deleted_user_document_keeps_the_page_open_with_the_message)
{
    seedAnna();
    EditMyProfilePage* page = openOnNavigator();
    store.drop(QStringLiteral("users"), QStringLiteral("u1"));
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->errorMessage().has_value(); }));
    EXPECT_EQ(page->errorMessage(), QStringLiteral("Fehler beim Speichern: Profil nicht gefunden."));
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(EditMyProfilePageTest, a_failed_save_shows_its_error_and_keeps_the_values)
{
    seedAnna();
    EditMyProfilePage* page = openOnNavigator();
    page->nameField()->setText(QStringLiteral("Anna B."));
    store.failTransactions = true;
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->errorMessage().has_value(); }));
    EXPECT_TRUE(page->errorMessage()->startsWith(QStringLiteral("Fehler beim Speichern: ")));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Anna B."));
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(EditMyProfilePageTest, the_factory_builds_the_page)
{
    VeylPageFactories registry;
    registerPages(registry);
    std::unique_ptr<QWidget> page(registry.build({QStringLiteral("EditMyProfilePage"), {}, QStringLiteral("Mein Profil"), {}}));
    ASSERT_TRUE(qobject_cast<EditMyProfilePage*>(page.get()));
}

} // namespace
