// The damage history of a wagon: what the service reads over every store
// kind, the dialog's rows, its failure text and the call button, and
// pictures in the light and the dark theme under build-test/screens/.
#include "legacy/wagon_list_pro/damage_history.h"

#include "wagon_list_screens.h"
#include "wagon_list_test_support.h"

#include "legacy/compat/veyl_file_opener.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::fixedNow;
using testing::LogProbe;
using testing::screensDir;
using testing::setScreenTheme;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kShared = QStringLiteral("shared_damage_history");
const QString kOwn = QStringLiteral("tenants/t1/damage_history_private");
const QString kDigits = QStringLiteral("33806652007");

DateTime daysAgo(int days)
{
    return fixedNow().subtract(std::chrono::hours(24 * days));
}

VeylMap record(const QString& code, const DateTime& date)
{
    return {{QStringLiteral("wagonNumber"), kDigits}, {QStringLiteral("damageCode"), code}, {QStringLiteral("date"), date}};
}

VeylMap ownRecord(const QString& code, const DateTime& date, const QString& name, const QString& phone)
{
    VeylMap map = record(code, date);
    map.insert(QStringLiteral("recordedByName"), name);
    map.insert(QStringLiteral("recordedByPhone"), phone);
    return map;
}

QStringList codesOf(const QList<DamageHistoryEntry>& entries)
{
    QStringList codes;
    for (const DamageHistoryEntry& entry : entries)
        codes << entry.code;
    return codes;
}

// --- Service over every store kind ------------------------------------------

class DamageHistoryServiceTest : public veyl::testing::StoreSuite {
protected:
    DamageHistoryServiceTest() : world(store(), sessionOf("t1", "u1", {VeylRole::kastelor})) {}

    void switches(bool share, bool names)
    {
        seed(QStringLiteral("tenants"), QStringLiteral("t1"),
             {{QStringLiteral("shareDamageHistory"), share}, {QStringLiteral("damageHistoryInternalDeanonymize"), names}});
    }
    DamageHistoryService service() const { return DamageHistoryService(world.daten()); }

    FacadeWorld world;
};

TEST_P(DamageHistoryServiceTest, lists_the_last_365_days_newest_first)
{
    seed(kShared, QStringLiteral("a"), record(QStringLiteral("6.1.1"), daysAgo(364)));
    seed(kShared, QStringLiteral("b"), record(QStringLiteral("7.2"), daysAgo(366)));
    seed(kShared, QStringLiteral("c"), record(QStringLiteral("1.1.2"), daysAgo(3)));
    seed(kShared, QStringLiteral("d"), {{QStringLiteral("wagonNumber"), kDigits}, {QStringLiteral("damageCode"), "ohne Datum"}});
    seed(kShared, QStringLiteral("e"), {{QStringLiteral("wagonNumber"), "31804960255"}, {QStringLiteral("damageCode"), "fremd"},
                                        {QStringLiteral("date"), daysAgo(1)}});

    EXPECT_EQ(codesOf(runTask(service().getHistoryForWagon(kDigits))), (QStringList{"1.1.2", "6.1.1"}))
        << "364 days ago is listed, 366 days ago and undated records are not";
    EXPECT_EQ(codesOf(runTask(service().getHistoryForWagon(QStringLiteral("33 80 6652 007")))),
              (QStringList{"1.1.2", "6.1.1"}))
        << "blanks and a dash do not count";
    EXPECT_TRUE(runTask(service().getHistoryForWagon(QStringLiteral("33806652007-7"))).isEmpty())
        << "the digits must equal the recorded ones";
    EXPECT_TRUE(runTask(service().getHistoryForWagon(QStringLiteral("ohne"))).isEmpty());
}

TEST_P(DamageHistoryServiceTest, the_own_entry_hides_the_shared_one_and_names_follow_the_switch)
{
    seed(kShared, QStringLiteral("dh_1"), record(QStringLiteral("6.3.1"), daysAgo(10)));
    seed(kOwn, QStringLiteral("dh_1"), ownRecord(QString(), daysAgo(10), QStringLiteral("Anna Kolb"), QStringLiteral("0171 555")));
    seed(kShared, QStringLiteral("dh_2"), record(QStringLiteral("1.1.2"), daysAgo(20)));

    switches(true, true);
    QList<DamageHistoryEntry> entries = runTask(service().getHistoryForWagon(kDigits));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).code, QStringLiteral("6.3.1")) << "an own entry without a code takes the shared one's";
    EXPECT_TRUE(entries.at(0).fromOwnTenant);
    EXPECT_EQ(entries.at(0).recorderName, QStringLiteral("Anna Kolb"));
    EXPECT_TRUE(entries.at(0).hasPhone());
    EXPECT_FALSE(entries.at(1).fromOwnTenant);
    EXPECT_FALSE(entries.at(1).recorderName);
    EXPECT_FALSE(entries.at(1).hasPhone()) << "another tenant's entry never carries a phone";

    switches(true, false);
    entries = runTask(service().getHistoryForWagon(kDigits));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries.at(0).fromOwnTenant);
    EXPECT_FALSE(entries.at(0).recorderName);
    EXPECT_FALSE(entries.at(0).recorderPhone);
}

TEST_P(DamageHistoryServiceTest, settings_are_the_tenant_profiles_switches)
{
    EXPECT_EQ(runTask(service().getSettings()), DamageHistorySettings{});
    switches(true, false);
    EXPECT_EQ(runTask(service().getSettings()), (DamageHistorySettings{true, false}));
    switches(false, true);
    EXPECT_EQ(runTask(service().getSettings()), (DamageHistorySettings{false, true}));
}

TEST_P(DamageHistoryServiceTest, signed_out_the_history_is_empty)
{
    seed(kShared, QStringLiteral("a"), record(QStringLiteral("6.1.1"), daysAgo(1)));
    world.sessions.set(std::nullopt);
    EXPECT_TRUE(runTask(service().getHistoryForWagon(kDigits)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, DamageHistoryServiceTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// The in-memory store whose fetches of one collection path fail.
class OnePathFails : public MemoryStore {
public:
    QString failingPath;
    bool failProfile = false;

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        if (failProfile && path == QStringLiteral("tenants"))
            throw StateError(QStringLiteral("Profil gesperrt"));
        return MemoryStore::rawGet(std::move(path), std::move(id));
    }
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path == failingPath)
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

TEST(DamageHistoryFailureTest, a_failed_history_read_fails_the_read_and_is_logged)
{
    for (const QString& path : {kShared, kOwn}) {
        SCOPED_TRACE(path.toStdString());
        LogProbe log;
        OnePathFails store;
        FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::kastelor}));
        store.seedAll(kShared, {{QStringLiteral("a"), record(QStringLiteral("6.1.1"), daysAgo(1))}});
        store.failingPath = path;
        EXPECT_THROW((void)runTask(DamageHistoryService(world.daten()).getHistoryForWagon(kDigits)), StateError)
            << "a partial history is not shown as the whole";
        const QString collection = path.section(u'/', -1);
        EXPECT_TRUE(LogProbe::has(QStringLiteral("Schadhistorie (") + collection + QStringLiteral("): ")));
    }
}

TEST(DamageHistoryFailureTest, an_unreadable_tenant_profile_only_hides_names)
{
    OnePathFails store;
    FacadeWorld world(store, sessionOf("t1", "u1", {VeylRole::kastelor}));
    store.seedAll(kOwn, {{QStringLiteral("a"), ownRecord(QStringLiteral("6.1.1"), daysAgo(1), "Anna", "0171")}});
    store.failProfile = true;
    const QList<DamageHistoryEntry> entries = runTask(DamageHistoryService(world.daten()).getHistoryForWagon(kDigits));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries.at(0).recorderName);
    EXPECT_EQ(runTask(DamageHistoryService(world.daten()).getSettings()), DamageHistorySettings{});
}

// --- Dialog -----------------------------------------------------------------

// Answers as told and keeps what it was asked to open.
class ScriptedOpener : public compat::VeylUrlOpener {
public:
    bool answer = true;
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return answer;
    }
};

class DamageHistoryDialogTest : public ::testing::Test {
protected:
    DamageHistoryDialogTest() : world(store, sessionOf("t1", "u1", {VeylRole::kastelor}))
    {
        compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&opener);
        screen.resize(900, 700);
        screen.show();
    }

    void seedThree()
    {
        store.seedTenant(QStringLiteral("t1"), {{QStringLiteral("shareDamageHistory"), true},
                                                {QStringLiteral("damageHistoryInternalDeanonymize"), true}});
        store.seedAll(kShared, {{QStringLiteral("dh_1"), record(QStringLiteral("6.3.1"), daysAgo(2))},
                                {QStringLiteral("dh_2"), record(QString(), daysAgo(40))},
                                {QStringLiteral("dh_3"), record(QStringLiteral("1.1.2"), daysAgo(200))}});
        store.seedAll(kOwn, {{QStringLiteral("dh_1"), ownRecord(QStringLiteral("6.3.1"), daysAgo(2),
                                                                QStringLiteral("Anna Kolb"), QStringLiteral("0171 555 12"))},
                             {QStringLiteral("dh_3"), ownRecord(QStringLiteral("1.1.2"), daysAgo(200),
                                                                QStringLiteral("Jens Lorenz"), QStringLiteral("   "))}});
    }

    std::unique_ptr<DamageHistoryDialog> open()
    {
        auto dialog = std::make_unique<DamageHistoryDialog>(QStringLiteral("t1"), kDigits,
                                                            DamageHistoryService(world.daten()), &screen);
        dialog->show();
        EXPECT_TRUE(waitUntil([&] { return dialog->state() != DamageHistoryDialog::State::loading; }));
        return dialog;
    }

    static QString textOf(QWidget* row, const char* name)
    {
        auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld world;
    ScriptedOpener opener;
    QWidget screen;
};

TEST_F(DamageHistoryDialogTest, rows_show_code_day_recorder_and_a_call_button_where_a_phone_is_known)
{
    seedThree();
    const auto dialog = open();
    ASSERT_EQ(dialog->state(), DamageHistoryDialog::State::listed);
    const QList<QWidget*>& rows = dialog->tiles();
    ASSERT_EQ(rows.size(), 3);

    EXPECT_EQ(textOf(rows.at(0), "code"), QStringLiteral("6.3.1"));
    EXPECT_EQ(textOf(rows.at(0), "datum"), QStringLiteral("08.03.2026"));
    EXPECT_EQ(textOf(rows.at(0), "erfasser"), QStringLiteral("Anna Kolb"));
    auto* call = rows.at(0)->findChild<VeylIconButton*>(QStringLiteral("anrufen"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->toolTip(), QStringLiteral("Kollegen anrufen"));

    EXPECT_EQ(textOf(rows.at(1), "code"), QStringLiteral("Schaden")) << "an empty code";
    EXPECT_FALSE(rows.at(1)->findChild<QLabel*>(QStringLiteral("erfasser"))) << "another tenant's entry names nobody";
    EXPECT_FALSE(rows.at(1)->findChild<VeylIconButton*>(QStringLiteral("anrufen")));

    EXPECT_EQ(textOf(rows.at(2), "erfasser"), QStringLiteral("Jens Lorenz"));
    EXPECT_FALSE(rows.at(2)->findChild<VeylIconButton*>(QStringLiteral("anrufen"))) << "a phone of blanks only";
}

TEST_F(DamageHistoryDialogTest, the_call_opens_a_phone_link_without_blanks_or_names_the_number)
{
    seedThree();
    const auto dialog = open();
    ASSERT_EQ(dialog->tiles().size(), 3);
    dialog->tiles().at(0)->findChild<VeylIconButton*>(QStringLiteral("anrufen"))->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.at(0).toString(), QStringLiteral("tel:017155512"));

    opener.answer = false;
    dialog->tiles().at(0)->findChild<VeylIconButton*>(QStringLiteral("anrufen"))->click();
    EXPECT_EQ(VeylSnackBarHost::of(dialog.get())->currentText(), QStringLiteral("Anruf nicht möglich: 0171 555 12"));

    EXPECT_EQ(DamageHistoryDialog::phoneLink(QStringLiteral("+49 171/2 a?b")).scheme(), QStringLiteral("tel"))
        << "a stored number stays a phone link";
}

TEST_F(DamageHistoryDialogTest, no_entries_and_a_failed_read_say_different_things)
{
    const auto empty = open();
    EXPECT_EQ(empty->state(), DamageHistoryDialog::State::empty);
    EXPECT_EQ(empty->messageText(), QStringLiteral("Keine Schäden in den letzten 12 Monaten."));

    seedThree();
    store.failReads = true;
    const auto failed = open();
    EXPECT_EQ(failed->state(), DamageHistoryDialog::State::failed);
    EXPECT_EQ(failed->messageText(), QStringLiteral("Schadhistorie konnte nicht geladen werden."));
    EXPECT_TRUE(failed->tiles().isEmpty());
}

TEST_F(DamageHistoryDialogTest, signed_out_the_dialog_shows_no_damages)
{
    seedThree();
    world.sessions.set(std::nullopt);
    const auto dialog = open();
    EXPECT_EQ(dialog->messageText(), DamageHistoryDialog::emptyText());
}

TEST_F(DamageHistoryDialogTest, every_opening_reads_anew_and_the_close_button_ends_it)
{
    seedThree();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DamageHistoryDialog*>(w); d && d->isVisible()) {
                waitUntil([d] { return d->state() != DamageHistoryDialog::State::loading; });
                EXPECT_EQ(d->tiles().size(), 3);
                EXPECT_LE(d->width(), 480);
                d->closeButton()->click();
            }
    });
    const int fetchesBefore = store.fetches;
    runTask(showDamageHistoryDialog(&screen, QStringLiteral("t1"), kDigits, DamageHistoryService(world.daten())));
    EXPECT_EQ(store.fetches, fetchesBefore + 2) << "both histories, read once";
}

TEST_F(DamageHistoryDialogTest, pictures_in_the_light_and_the_dark_theme)
{
    seedThree();
    for (const bool dark : {false, true}) {
        setScreenTheme(dark);
        const auto dialog = open();
        dialog->resize(480, 400);
        QCoreApplication::processEvents();
        const QString name = dark ? QStringLiteral("schadhistorie_dark.png") : QStringLiteral("schadhistorie_light.png");
        EXPECT_TRUE(dialog->grab().save(QDir(screensDir()).filePath(name)));
    }
    setScreenTheme(false);
    store.failReads = true;
    const auto failed = open();
    failed->resize(480, 240);
    QCoreApplication::processEvents();
    EXPECT_TRUE(failed->grab().save(QDir(screensDir()).filePath(QStringLiteral("schadhistorie_fehler_light.png"))));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
