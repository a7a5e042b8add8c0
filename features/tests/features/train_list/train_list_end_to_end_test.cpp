// The train list and the wagon database over a seeded embedded store, opened
// from their destinations and worked as a user does; pictures of both pages
// and of the wagon editor go into the build folder for a person to look at.
#include "features/train_list/train_list_locomotive.h"
#include "features/train_list/train_list_page.h"
#include "features/train_list/train_list_view_model.h"
#include "features/train_list/train_results_panel.h"
#include "features/wagons/wagon_database_page.h"
#include "features/wagons/wagon_database_view_model.h"
#include "features/wagons/wagon_edit_page.h"
#include "features/wagons/wagon_edit_view_model.h"

#include "catalog/veyl_catalog.h"
#include "data/keeper_directory.h"
#include "di/page_registrations.h"
#include "home/catalog/page_factories.h"
#include "legacy/compat/legacy_di.h"

#include "collection/veyl_collections.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_search_field.h"
#include "components/veyl_table.h"
#include "components/veyl_wagon_number_field.h"
#include "identity/identity.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"
#include "train_lists/train_list_codec.h"
#include "wagons/wagon_repository.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace veyl;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

namespace {

QString picturesFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
    QDir().mkpath(folder);
    return folder;
}

void savePicture(QWidget* widget, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(picturesFolder() + u'/' + name));
}

rail::Wagon seededWagon(const QString& number, const QString& wagonClass, double tare, const QString& keeper)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(number)};
    wagon.wagonClass = wagonClass;
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = tare;
    wagon.maxLoad = 68.5;
    wagon.brakeBlock = QStringLiteral("K");
    wagon.handbrake = QStringLiteral("keine");
    wagon.controlValves = 1;
    wagon.keeper = keeper;
    wagon.revision = DateTime::local(2029, 4, 1);
    wagon.brakeData.brakedWeightEmpty = 30;
    wagon.brakeData.brakedWeightLoaded = 58;
    wagon.brakeData.changeoverWeight1 = 40;
    return wagon;
}

const VeylDestination& destination(const char* id)
{
    for (const VeylDestination& d : VeylCatalog::all())
        if (d.id == QLatin1String(id))
            return d;
    throw std::runtime_error("no destination");
}

class TrainListEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        VeylFonts::ensureLoaded();
        VeylThemeConfig themeConfig;
        themeConfig.themeMode = VeylThemeMode::light;
        theme = std::make_unique<VeylThemeController>(themeConfig);
        theme->apply();
        features::registerPageFactories(VeylPageFactories::instance());
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<data_files::KeeperDirectory>(&keepers);

        WagonRepository wagons(&database.store(), &sessions);
        runTask(wagons.save(seededWagon(QStringLiteral("31806652007"), QStringLiteral("Sgns"), 20.5,
                                        QStringLiteral("GATX Rail Germany"))));
        runTask(wagons.save(seededWagon(QStringLiteral("31804955102"), QStringLiteral("Eanos"), 25,
                                        QStringLiteral("VTG"))));
        runTask(wagons.save(seededWagon(QStringLiteral("33804721005"), QStringLiteral("Habbiins"), 30.5,
                                        QStringLiteral("DB Cargo"))));
        window.resize(1280, 1300);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.show();
    }

    void TearDown() override
    {
        compat::LegacyDi::clear();
        qApp->setStyleSheet(QString());
    }

    QWidget* open(const char* id)
    {
        QWidget* page = destination(id).builder(&window);
        window.layout()->addWidget(page);
        page->show();
        return page;
    }

    veyl::testing::DatabaseUnderTest database;
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    data_files::KeeperDirectory keepers = data_files::KeeperDirectory::parse(
        R"([{"Namen": "GATX Rail Germany", "RICS Code": "2155"}, {"Namen": "VTG", "RICS Code": "2136"}])");
    std::unique_ptr<VeylThemeController> theme;
    QWidget window;
};

TEST_F(TrainListEndToEnd, ComposeSaveReopenAndKeepTheWagonDatabase)
{
    auto* page = qobject_cast<train_list::TrainListPage*>(open("trainList"));
    ASSERT_NE(page, nullptr);
    train_list::TrainListViewModel* model = page->viewModel();

    // Three wagons by number, each with Enter.
    const QStringList typed{QStringLiteral("31806652007"), QStringLiteral("318049551027"), QStringLiteral("33804721005")};
    for (int i = 0; i < typed.size(); ++i) {
        page->numberField()->setFocus();
        QTest::keyClicks(page->numberField(), typed[i]);
        QTest::keyClick(page->numberField(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return model->count() == i + 1; })) << qPrintable(page->numberError());
    }

    // An invalid number: its text under the field, nothing added or stored.
    QTest::keyClicks(page->numberField(), QStringLiteral("31806652"));
    QTest::keyClick(page->numberField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !page->numberError().isEmpty(); }));
    EXPECT_EQ(page->numberError(), QStringLiteral("Keine gültige UIC-Fahrzeugnummer."));
    EXPECT_EQ(model->count(), 3);
    EXPECT_TRUE(database.peekAll(collections::unifiedWagonLists.pathFor(sessions.requireSession())).isEmpty());
    page->numberField()->selectAll();
    QTest::keyClick(page->numberField(), Qt::Key_Backspace);
    EXPECT_TRUE(page->numberError().isEmpty());

    // Loads, a cut-off brake and the locomotive.
    const QStringList loads{QStringLiteral("40"), QStringLiteral("35,5"), QStringLiteral("0")};
    for (int i = 0; i < loads.size(); ++i)
        QTest::keyClicks(qobject_cast<QLineEdit*>(page->loadCell(i)), loads[i]);
    page->cutOffCell(1)->click();
    page->setTrainDataExpanded(true);
    train_list::TrainListLocomotive* locomotive = page->locomotiveBlock();
    locomotive->setExpanded(true);
    QTest::keyClicks(locomotive->numberField(), QStringLiteral("91806185123"));
    QTest::keyClicks(locomotive->tareField()->lineEdit(), QStringLiteral("84"));
    QTest::keyClicks(locomotive->brakedPField()->lineEdit(), QStringLiteral("120"));
    QTest::keyClicks(locomotive->axlesField()->lineEdit(), QStringLiteral("4"));

    EXPECT_EQ(model->positions()[1].loadTonnes, 35.5);
    EXPECT_TRUE(model->positions()[1].isBrakeCutOff);
    EXPECT_EQ(model->locomotive().brakedP, 120);
    EXPECT_EQ(locomotive->previewValueText(), QStringLiteral("Auf dem Bremszettel: 120 t"));
    EXPECT_EQ(locomotive->subtitleText(), QStringLiteral("91 80 6185 123-7 · 84,0 t · 4 Achsen"));

    // Figures and findings.
    const QStringList figures = page->results()->figureTexts();
    EXPECT_EQ(figures[0], QStringLiteral("151,5 t"));
    EXPECT_EQ(figures[1], QStringLiteral("59,22 m"));
    const QStringList findings = page->results()->findingTexts();
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("An diesen Fahrzeugen ist die Bremse ausgeschaltet."))
            && text.endsWith(QStringLiteral("Betroffen: 31 80 4955 102-7"));
    })) << qPrintable(findings.join(u'|'));
    savePicture(&window, QStringLiteral("train_list.png"));
    // The figures, the findings and the consist below the form.
    if (auto* scroll = page->findChild<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        savePicture(&window, QStringLiteral("train_list_results.png"));
        scroll->verticalScrollBar()->setValue(0);
    }

    // Saved, then reopened from the saved-lists sheet.
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return model->savedId().has_value() && !model->isSaving(); }));
    const QString id = *model->savedId();
    ASSERT_TRUE(database.peek(collections::unifiedWagonLists.pathFor(sessions.requireSession()), id));
    page->newListButton()->click();
    ASSERT_TRUE(waitUntil([&] { return model->isEmpty(); }));
    EXPECT_FALSE(model->savedId());

    page->savedListsButton()->click();
    QPushButton* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget* sheet = page->savedListsSheet();
        row = sheet ? sheet->findChild<QPushButton*>(QStringLiteral("savedListRow")) : nullptr;
        return row != nullptr;
    }));
    QTest::qWait(400);
    savePicture(&window, QStringLiteral("train_list_saved_lists.png"));
    row->click();
    ASSERT_TRUE(waitUntil([&] { return model->count() == 3; }));
    EXPECT_EQ(*model->savedId(), id);
    EXPECT_FALSE(model->isDirty());
    EXPECT_EQ(model->positions()[1].loadTonnes, 35.5);
    EXPECT_TRUE(model->positions()[1].isBrakeCutOff);
    EXPECT_EQ(model->locomotive().brakedP, 120);
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->loadCell(1))->text(), QStringLiteral("35,5"));
    EXPECT_EQ(locomotive->numberField()->text(), QStringLiteral("91 80 6185 123-7"));
    delete page;

    // The wagon database: search, open a wagon in the editor, save it.
    auto* wagons = qobject_cast<wagons::WagonDatabasePage*>(open("wagons"));
    ASSERT_NE(wagons, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wagons->viewModel()->loadedCount() == 3; }));
    EXPECT_EQ(wagons->countText(), QStringLiteral("3 von 3"));
    savePicture(&window, QStringLiteral("wagon_database.png"));
    wagons->searchField()->setText(QStringLiteral("31 80 6652"));
    wagons->searchField()->flushPendingReport();
    ASSERT_EQ(wagons->viewModel()->rows().size(), 1);
    EXPECT_EQ(wagons->countText(), QStringLiteral("1 von 3"));
    EXPECT_EQ(wagons->table()->cell(0, 9).text, QStringLiteral("GATX Rail Germany"));
    EXPECT_EQ(wagons->table()->cell(0, 10).text, QStringLiteral("2155"));

    const rail::Wagon chosen = wagons->viewModel()->rows().front();
    QCoro::Task<void> editing = wagons->edit(chosen);
    wagons::WagonEditPage* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->findChild<wagons::WagonEditPage*>(); found && found->isVisible())
                editor = found;
        return editor != nullptr;
    }));
    EXPECT_EQ(editor->titleText(), QStringLiteral("Wagen 31 80 6652 007-9"));
    QLineEdit* keeper = editor->keeperField()->lineEdit();
    keeper->selectAll();
    QTest::keyClicks(keeper, QStringLiteral("VTG"));
    savePicture(editor->window(), QStringLiteral("wagon_editor.png"));
    editor->saveButton()->click();
    runTask(std::move(editing));
    const std::optional<VeylDocument> stored = database.peek(QStringLiteral("wagons"), QStringLiteral("31806652007"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->string(QStringLiteral("Halter")), QStringLiteral("VTG"));
    EXPECT_EQ(stored->number(QStringLiteral("Max Ladung")), 68.5);
    ASSERT_TRUE(waitUntil([&] { return !wagons->viewModel()->isLoading(); }));
    EXPECT_EQ(wagons->table()->cell(0, 9).text, QStringLiteral("VTG"));
}

TEST_F(TrainListEndToEnd, NewWagonWithAStoredNumberIsRefusedAndRendered)
{
    wagons::WagonEditPage editor(&database.store(), &sessions, std::nullopt);
    editor.resize(1100, 1300);
    editor.show();
    QTest::keyClicks(editor.numberField()->lineEdit(), QStringLiteral("31806652007"));
    wagons::WagonEditViewModel* model = editor.viewModel();
    model->setWagonClass(QStringLiteral("S"));
    model->setAxles(4);
    model->setLength(19);
    model->setTare(20);
    model->setBrakeBlock(QStringLiteral("K"));
    model->setHandbrake(QStringLiteral("ohne"));
    model->setControlValves(1);
    model->setBrakedWeightEmpty(30);
    model->setBrakedWeightLoaded(58);
    model->setChangeover1(40);
    savePicture(&editor, QStringLiteral("wagon_editor_advice.png"));
    runTask(editor.save());
    ASSERT_TRUE(model->storedConflict());
    ASSERT_NE(editor.openStoredButton(), nullptr);
    savePicture(&editor, QStringLiteral("wagon_editor_stored_number.png"));
    const std::optional<VeylDocument> stored = database.peek(QStringLiteral("wagons"), QStringLiteral("31806652007"));
    EXPECT_EQ(stored->string(QStringLiteral("Gattung")), QStringLiteral("Sgns"));
    EXPECT_EQ(stored->string(QStringLiteral("Halter")), QStringLiteral("GATX Rail Germany"));
    editor.openStoredButton()->click();
    EXPECT_EQ(editor.titleText(), QStringLiteral("Wagen 31 80 6652 007-9"));
    EXPECT_EQ(editor.keeperField()->text(), QStringLiteral("GATX Rail Germany"));
}

} // namespace
