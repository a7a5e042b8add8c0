#include "features/train_list/train_list_locomotive.h"
#include "features/train_list/train_list_page.h"
#include "features/train_list/train_list_view_model.h"
#include "features/train_list/train_results_panel.h"

#include "components/veyl_confirm.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_leave_guard.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "identity/identity.h"
#include "store/memory_store.h"
#include "wagons/wagon_repository.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace veyl;
using namespace veyl::train_list;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

namespace {

rail::Wagon wagonOf(const QString& number, double tare)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(number)};
    wagon.wagonClass = QStringLiteral("Sgns");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = tare;
    wagon.controlValves = 1;
    wagon.brakeBlock = QStringLiteral("K");
    wagon.handbrake = QStringLiteral("keine");
    wagon.brakeData.brakedWeightEmpty = 30;
    wagon.brakeData.brakedWeightLoaded = 58;
    wagon.brakeData.changeoverWeight1 = 40;
    return wagon;
}

const QString kNumbers[] = {QStringLiteral("31806652007"), QStringLiteral("33804955102"),
                            QStringLiteral("37804721005")};

class TrainListPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        WagonRepository wagons(&store, &sessions);
        for (const QString& number : kNumbers)
            runTask(wagons.save(wagonOf(number, 20)));
        page = std::make_unique<TrainListPage>(&store, &sessions);
        page->resize(1200, 900);
        page->show();
    }

    void add(const QString& number) { ASSERT_TRUE(runTask(page->viewModel()->addByNumber(number))); }

    MemoryStore store;
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    std::unique_ptr<TrainListPage> page;
};

TEST_F(TrainListPageTest, ButtonsFollowPositionsAndTheStoredId)
{
    EXPECT_FALSE(page->saveButton()->isHidden());
    EXPECT_FALSE(page->savedListsButton()->isHidden());
    EXPECT_TRUE(page->newListButton()->isHidden());
    EXPECT_TRUE(page->clearButton()->isHidden());
    EXPECT_TRUE(page->unsavedMark()->isHidden());
    add(kNumbers[0]);
    EXPECT_FALSE(page->newListButton()->isHidden());
    EXPECT_FALSE(page->clearButton()->isHidden());
    EXPECT_FALSE(page->unsavedMark()->isHidden());
    ASSERT_TRUE(runTask(page->viewModel()->save()));
    EXPECT_TRUE(page->unsavedMark()->isHidden());
    page->clearButton()->click();
    EXPECT_TRUE(page->viewModel()->isEmpty());
    EXPECT_FALSE(page->newListButton()->isHidden());
    EXPECT_TRUE(page->clearButton()->isHidden());
}

TEST_F(TrainListPageTest, TemplateCyclesTowardsTheHeadAndStartsAgain)
{
    add(kNumbers[0]);
    EXPECT_EQ(page->templateIndex(), 0);
    EXPECT_TRUE(page->previousTemplateButton()->isHidden());
    add(kNumbers[1]);
    add(kNumbers[2]);
    EXPECT_FALSE(page->previousTemplateButton()->isHidden());
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        seen.append(page->templateIndex() + 1);
        page->previousTemplateButton()->click();
    }
    EXPECT_EQ(seen, (QList<int>{3, 2, 1, 3}));
    // The prefix buttons offer the template's leading groups.
    const QList<QPushButton*> prefixes = page->prefixButtons();
    ASSERT_EQ(prefixes.size(), 3);
    // After four steps the template is wagon 2.
    EXPECT_EQ(page->templateIndex(), 1);
    EXPECT_EQ(prefixes[2]->text(), QStringLiteral("33 80 4955"));
    prefixes[1]->click();
    EXPECT_EQ(page->numberField()->text(), QStringLiteral("33 80"));
    // A successful add brings the template back to the last wagon.
    page->numberField()->clear();
    page->viewModel()->removeAt(0);
    QTest::keyClicks(page->numberField(), kNumbers[0]);
    QTest::keyClick(page->numberField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->viewModel()->count() == 3; }));
    EXPECT_EQ(page->templateOffset(), 0);
    EXPECT_EQ(page->templateIndex(), 2);
}

TEST_F(TrainListPageTest, DiscardQuestionOnlyForUnsavedPositions)
{
    // A clean list, or a dirty one without positions, is discarded without a question.
    EXPECT_TRUE(runTask(page->mayDiscard()));
    rail::TrainListHeader header;
    header.trainNumber = QStringLiteral("4711");
    page->viewModel()->setHeader(header);
    EXPECT_TRUE(page->viewModel()->isDirty());
    EXPECT_TRUE(runTask(page->mayDiscard()));
    EXPECT_TRUE(veylMayLeave(page.get()));

    add(kNumbers[0]);
    for (const bool confirm : {false, true}) {
        QCoro::Task<bool> asked = page->mayDiscard();
        VeylConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = page->findChild<VeylConfirmDialog*>();
            return dialog && dialog->isVisible();
        }));
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        EXPECT_EQ(runTask(std::move(asked)), confirm);
        delete dialog;
    }
}

TEST_F(TrainListPageTest, LeavingWithUnsavedPositionsAsksFirst)
{
    add(kNumbers[0]);
    for (const bool confirm : {false, true}) {
        QTimer::singleShot(0, [confirm] {
            auto* dialog = qobject_cast<VeylConfirmDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        });
        EXPECT_EQ(veylMayLeave(page.get()), confirm);
    }
    // Saved: nothing to ask.
    ASSERT_TRUE(runTask(page->viewModel()->save()));
    EXPECT_TRUE(veylMayLeave(page.get()));
}

TEST_F(TrainListPageTest, InvalidNumberShowsItsTextAndStoresNothing)
{
    page->numberField()->setFocus();
    QTest::keyClicks(page->numberField(), QStringLiteral("3180665200"));
    QTest::keyClick(page->numberField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !page->numberError().isEmpty(); }));
    EXPECT_EQ(page->numberError(), veylTexts().trainAddInvalid());
    EXPECT_TRUE(page->viewModel()->isEmpty());
    EXPECT_EQ(page->numberField()->text(), QStringLiteral("31 80 6652 00"));
    // Typing clears the problem.
    QTest::keyClicks(page->numberField(), QStringLiteral("7"));
    EXPECT_TRUE(page->numberError().isEmpty());
    QTest::keyClick(page->numberField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->viewModel()->count() == 1; }));
    EXPECT_TRUE(page->numberField()->text().isEmpty());
}

TEST_F(TrainListPageTest, EmptyTrainShowsZeroFiguresAndNoCheck)
{
    EXPECT_EQ(page->results()->figureTexts(),
              (QStringList{QStringLiteral("0,0 t"), QStringLiteral("0,00 m"), QStringLiteral("0,0 t"),
                           QStringLiteral("—"), QStringLiteral("ohne Last")}));
    EXPECT_TRUE(page->results()->completenessText().isEmpty());
    EXPECT_TRUE(page->results()->findingTexts().isEmpty());
}

TEST_F(TrainListPageTest, BrakedWeightZeroShowsOnlyThePercentSign)
{
    add(kNumbers[0]);
    page->viewModel()->setBrakeCutOff(0, true);
    EXPECT_EQ(page->results()->figureTexts()[3], QStringLiteral(" %"));
    EXPECT_TRUE(page->cutOffCell(0)->isChecked());
    page->cutOffCell(0)->click();
    EXPECT_FALSE(page->viewModel()->positions().front().isBrakeCutOff);
}

TEST_F(TrainListPageTest, LoadCellReadsCommaAndPointAlike)
{
    add(kNumbers[0]);
    auto* cell = qobject_cast<QLineEdit*>(page->loadCell(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->text().isEmpty());
    EXPECT_EQ(cell->placeholderText(), QStringLiteral("0"));
    QTest::keyClicks(cell, QStringLiteral("12,5"));
    EXPECT_EQ(page->viewModel()->positions().front().loadTonnes, 12.5);
    cell->clear();
    QTest::keyClicks(cell, QStringLiteral("12.5"));
    EXPECT_EQ(page->viewModel()->positions().front().loadTonnes, 12.5);
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_Backspace);
    EXPECT_EQ(page->viewModel()->positions().front().loadTonnes, 0);
}

TEST_F(TrainListPageTest, DeletingTheOpenListInTheSheetMakesItNewAndDirty)
{
    add(kNumbers[0]);
    ASSERT_TRUE(runTask(page->viewModel()->save()));
    QCoro::Task<void> picking = page->pickSavedList();
    VeylIconButton* remove = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget* sheet = page->savedListsSheet();
        remove = sheet ? sheet->findChild<VeylIconButton*>(QStringLiteral("deleteTrainList")) : nullptr;
        return remove != nullptr;
    }));
    remove->click();
    ASSERT_TRUE(waitUntil([&] {
        QWidget* sheet = page->savedListsSheet();
        if (!sheet)
            return false;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("Noch keine Wagenliste gespeichert."))
                return true;
        return false;
    }));
    EXPECT_FALSE(page->viewModel()->savedId());
    EXPECT_TRUE(page->viewModel()->isDirty());
    EXPECT_FALSE(page->unsavedMark()->isHidden());
    EXPECT_EQ(page->viewModel()->count(), 1);
    // Closing the sheet without a choice changes nothing.
    QTest::keyClick(page->savedListsSheet(), Qt::Key_Escape);
    runTask(std::move(picking));
    EXPECT_EQ(page->viewModel()->count(), 1);
}

TEST_F(TrainListPageTest, EmptyColleagueDirectorySaysSoAndTheFieldStaysEditable)
{
    page->setTrainDataExpanded(true);
    VeylIconButton* driverSearch = nullptr;
    for (VeylIconButton* button : page->findChildren<VeylIconButton*>())
        if (button->toolTip() == veylTexts().trainManager())
            driverSearch = button;
    ASSERT_NE(driverSearch, nullptr);
    driverSearch->click();
    ASSERT_TRUE(waitUntil([&] { return VeylSnackBarHost::of(page.get())->isShowing(); }));
    EXPECT_EQ(VeylSnackBarHost::of(page.get())->currentText(), veylTexts().colleagueDirectoryEmpty());
}

// --- Locomotive block -----------------------------------------------------------

TEST_F(TrainListPageTest, LocomotiveRunsInGOnlyAboveEightHundredTonnes)
{
    TrainListLocomotive* block = page->locomotiveBlock();
    block->setExpanded(true);
    EXPECT_EQ(block->subtitleText(), veylTexts().locomotiveNote());
    EXPECT_FALSE(block->previewShown());
    rail::Locomotive locomotive;
    locomotive.brakedP = 100;
    page->viewModel()->setLocomotive(locomotive);
    EXPECT_TRUE(block->previewShown());
    EXPECT_TRUE(block->subtitleText().isEmpty());
    EXPECT_EQ(block->previewPositionText(), QStringLiteral("Läuft in P"));
    page->viewModel()->setTimetable(rail::TimetableBrakePosition::g);
    EXPECT_EQ(block->previewPositionText(), QStringLiteral("Läuft in G — über 800 t Wagenzug (Ril 915 e)"));
    page->viewModel()->setTimetable(rail::TimetableBrakePosition::p);

    add(kNumbers[0]);
    page->viewModel()->setLoad(0, 780);
    EXPECT_EQ(block->previewPositionText(), QStringLiteral("Läuft in P"));
    EXPECT_EQ(block->previewValueText(), QStringLiteral("Auf dem Bremszettel: 100 t"));
    page->viewModel()->setLoad(0, 780.5);
    EXPECT_EQ(block->previewPositionText(), QStringLiteral("Läuft in G — über 800 t Wagenzug (Ril 915 e)"));
    // Without braked weights G and P the value line says what is missing.
    EXPECT_EQ(block->previewValueText(), veylTexts().locomotiveMissing());

    page->viewModel()->setLocomotive({});
    EXPECT_FALSE(block->previewShown());
    EXPECT_EQ(block->subtitleText(), veylTexts().locomotiveNote());
}

TEST_F(TrainListPageTest, LocomotiveAxlesAreRoundedAndTheNumberNeedsElevenDigits)
{
    TrainListLocomotive* block = page->locomotiveBlock();
    block->setExpanded(true);
    QTest::keyClicks(block->axlesField()->lineEdit(), QStringLiteral("3,5"));
    EXPECT_EQ(page->viewModel()->locomotive().axles, 4);
    EXPECT_EQ(block->subtitleText(), QStringLiteral("4 Achsen"));

    QTest::keyClicks(block->numberField(), QStringLiteral("9180618512"));
    EXPECT_FALSE(page->viewModel()->locomotive().number);
    EXPECT_TRUE(block->numberHelpText().isEmpty());
    QTest::keyClicks(block->numberField(), QStringLiteral("3"));
    ASSERT_TRUE(page->viewModel()->locomotive().number);
    EXPECT_EQ(page->viewModel()->locomotive().number->digits(), QStringLiteral("918061851237"));
    EXPECT_EQ(block->numberHelpText(), QStringLiteral("Baureihe: 185"));

    // A list opened elsewhere brings its locomotive number into the field.
    rail::TrainList list;
    list.id = QStringLiteral("l1");
    list.locomotive.number = rail::WagonNumber::tryParse(u"91806185123");
    page->viewModel()->open(list);
    EXPECT_EQ(block->numberField()->text(), QStringLiteral("91 80 6185 123-7"));
    page->viewModel()->startNew();
    EXPECT_TRUE(block->numberField()->text().isEmpty());
}

TEST(TrainListLocomotiveWith, SetFlagsClearAndLeaveOthers)
{
    rail::Locomotive locomotive;
    locomotive.tare = 84;
    locomotive.brakedP = 100;
    LocomotiveChange clearTare;
    clearTare.tare = std::optional<double>();
    const rail::Locomotive cleared = locomotiveWith(locomotive, clearTare);
    EXPECT_FALSE(cleared.tare);
    EXPECT_EQ(cleared.brakedP, 100);
    EXPECT_EQ(locomotiveWith(locomotive, LocomotiveChange{}), locomotive);
}

// --- Results panel ----------------------------------------------------------------

struct SentenceCase {
    const char* name;
    rail::TrainFinding finding;
    const char* german;
};

const SentenceCase kSentences[] = {
    {"locomotiveInG", rail::LocomotiveInGRequired{},
     "Über 800 t: Am arbeitenden Triebfahrzeug an der Spitze muss „G“ eingestellt sein (Ril 915 e)."},
    {"allInG", rail::AllVehiclesInGRequired{{1}},
     "Über 1.600 t mit einem mehrgliedrigen Fahrzeug im Zug: Kein Fahrzeug darf in „P“ laufen (Ril 915 f). Stell den "
     "Fahrplan auf „G“ — solange er auf „P“ steht, wird jedes Fahrzeug mit 25 % Abzug gerechnet und der Zug erscheint "
     "schlechter gebremst, als er ist."},
    {"leadingInG", rail::LeadingVehiclesInGRequired{{}, 3, 5},
     "Über 1.200 t: Die ersten fünf BREMSEN laufen in „G“ (Ril 915 f). Das sind hier 3 Fahrzeuge mit 5 Bremsen — "
     "gezählt werden Steuerventile, nicht Zeilen."},
    {"minimumWeight", rail::MinimumVehicleWeightNotMet{{0}, 32, 1600},
     "Über 1600 t Wagenzuggewicht: Mindestgewicht je Wagen 32 t (Ril 915). Ausgenommen sind Wagen mit UIC-AK — das "
     "kann die Liste nicht erkennen."},
    {"axlesInP", rail::TooManyAxlesInPWithinGTrain{{0}, 16, 12},
     "16 Achsen laufen in „P“, obwohl der Zug in „G“ verkehrt. Zulässig sind hier 12. In „P“ dürfen nur Fahrzeuge "
     "laufen, an denen „G“ nicht einstellbar ist."},
    {"axleShare", rail::BrakedAxleShareTooLow{{2}, 34, 40},
     "Nur 85 % der Achsen sind gebremst (34 von 40). Gefordert sind mindestens 90 % der Achsen des Wagenzuges "
     "(BRW.4311, Abschnitt 2 (2))."},
    {"endVehicle", rail::EndVehicleWithoutBrake{{0}},
     "Das erste und das letzte Fahrzeug eines Zuges müssen in der Regel eine wirkende Bremse haben."},
    {"percentage", rail::BrakedWeightPercentageTooLow{{}, 62.5, 65}, "Vorhanden sind 63 Bremshundertstel, gefordert 65."},
    {"cutOff", rail::BrakesCutOff{{0}},
     "An diesen Fahrzeugen ist die Bremse ausgeschaltet. Alle brauchbaren Druckluftbremsen sind einzuschalten."},
    {"beyondTable", rail::BeyondTable{{}, 820.456, 4100.04, true, true},
     "Der Wagenzug ist 820,46 m lang. Die Abzugstabelle endet bei 815 m — darüber ist der Abzug nicht belegt. Der "
     "Wagenzug wiegt 4100,0 t. Die Gewichtstabelle endet bei 4.000 t."},
    {"axleCount", rail::AxleCountMissing{{0}},
     "Zu diesen Fahrzeugen fehlt die Achszahl. Die Achsregeln ließen sich für sie nicht prüfen."},
};

class FindingSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(FindingSentences, GermanSentenceWithItsValues)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    EXPECT_EQ(findingSentence(*texts, GetParam().finding), QString::fromUtf8(GetParam().german));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindingSentences, ::testing::ValuesIn(kSentences), veyl::testing::RowName());

TEST(FindingAffected, NamesByNumberAndBeyondTheListByPosition)
{
    const auto texts = lookupVeylLocalizations(QStringLiteral("de"));
    const rail::TrainFinding finding = rail::BrakesCutOff{{0, 3}};
    EXPECT_EQ(findingAffectedText(*texts, finding, {QStringLiteral("31 80 6652 007-9")}),
              QStringLiteral("Betroffen: 31 80 6652 007-9, 4"));
    EXPECT_FALSE(findingAffectedText(*texts, rail::LocomotiveInGRequired{}, {}));
}

TEST_F(TrainListPageTest, PassingTrainShowsNoObjectionAndTheRequiredFieldDrivesTheFinding)
{
    add(kNumbers[0]);
    add(kNumbers[1]);
    EXPECT_EQ(page->results()->completenessText(), veylTexts().trainComplete());
    EXPECT_EQ(page->results()->findingTexts(), QStringList{QStringLiteral("Keine Beanstandung.")});
    QTest::keyClicks(page->results()->requiredField()->lineEdit(), QStringLiteral("300"));
    EXPECT_EQ(page->viewModel()->header().requiredBrakePercentage, 300);
    ASSERT_EQ(page->results()->findingTexts().size(), 1);
    EXPECT_TRUE(page->results()->findingTexts().front().startsWith(QStringLiteral("Vorhanden sind ")));
    page->results()->requiredField()->lineEdit()->selectAll();
    QTest::keyClick(page->results()->requiredField()->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(page->viewModel()->header().requiredBrakePercentage);
    EXPECT_EQ(page->results()->findingTexts(), QStringList{QStringLiteral("Keine Beanstandung.")});
}

TEST_F(TrainListPageTest, IncompleteWagonCountsOnceAndNamesWhatIsMissing)
{
    rail::Wagon bare = wagonOf(QStringLiteral("21802450123"), 20);
    bare.brakeData = {};
    bare.tare.reset();
    WagonRepository wagons(&store, &sessions);
    runTask(wagons.save(bare));
    add(QStringLiteral("21802450123"));
    EXPECT_EQ(page->results()->figureTexts()[3], QStringLiteral("—"));
    EXPECT_TRUE(page->results()->completenessText().startsWith(QStringLiteral("Ein Fahrzeug ist nicht vollständig")));
    const VeylTableCell cell = page->table()->cell(0, 6);
    EXPECT_EQ(cell.text, QStringLiteral("Eigengewicht, Bremsgew. leer, Bremsgew. beladen, Umstellgewicht 1"));
    EXPECT_EQ(cell.tooltip, QStringLiteral("Es fehlt: ") + cell.text);
    EXPECT_TRUE(page->table()->cell(0, 4).text.isEmpty());
}

} // namespace
