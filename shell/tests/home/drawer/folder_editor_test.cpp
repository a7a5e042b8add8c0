#include "home/drawer/veyl_folder_editor.h"

#include "drawer_test_support.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace veyl::home {
namespace {

using namespace testing;
using veyl::testing::waitUntil;

VeylFolderNameDialog* namePrompt()
{
    VeylFolderNameDialog* dialog = nullptr;
    waitUntil([&] {
        return (dialog = openDialog<VeylFolderNameDialog>(QStringLiteral("folderNameDialog"))) != nullptr;
    });
    return dialog;
}

// The folders the move menu of a destination offers, by id.
QStringList moveTargets(const QWidget* editor, const QString& destinationId)
{
    QStringList ids;
    auto* menu = child<QMenu>(editor, QStringLiteral("folderMoveMenu.") + destinationId);
    if (!menu)
        return ids;
    for (QAction* action : menu->actions())
        ids.append(action->data().toString());
    return ids;
}

void chooseMoveTarget(const QWidget* editor, const QString& destinationId, const QString& folderId)
{
    auto* menu = child<QMenu>(editor, QStringLiteral("folderMoveMenu.") + destinationId);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->data().toString() == folderId) {
            action->trigger();
            return;
        }
    }
    FAIL() << "no move to " << folderId.toStdString();
}

QStringList entriesOfBlock(const QWidget* editor, const QString& folderId)
{
    QStringList ids;
    QWidget* block = child(editor, QStringLiteral("folderBlock.") + folderId);
    if (!block)
        return ids;
    for (QWidget* w : block->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("folderEntry.")))
            ids.append(w->objectName().mid(QStringLiteral("folderEntry.").size()));
    }
    return ids;
}

struct FolderEditorTest : ::testing::Test {
    void SetUp() override
    {
        window.resize(1000, 900);
        window.show();
        editor = new VeylFolderEditor(*world.menu, veylDescribeFor(world.spec), veylFolderLabelFor(world.spec), &window);
        editor->show();
    }
    void TearDown() override
    {
        if (VeylFolderNameDialog* prompt = openDialog<VeylFolderNameDialog>(QStringLiteral("folderNameDialog")))
            prompt->reject();
        QApplication::processEvents();
    }
    // Answers the name prompt that the button opens.
    void answerPrompt(const QString& buttonName, const std::optional<QString>& answer,
                      std::optional<QString> expectedStart = std::nullopt)
    {
        click(child(editor, buttonName));
        VeylFolderNameDialog* prompt = namePrompt();
        ASSERT_NE(prompt, nullptr);
        if (expectedStart) {
            EXPECT_EQ(prompt->field()->text(), *expectedStart);
        }
        if (answer) {
            prompt->field()->setText(*answer);
            click(prompt->confirmButton());
        } else {
            click(prompt->cancelButton());
        }
        ASSERT_TRUE(waitUntil([] { return !openDialog<VeylFolderNameDialog>(QStringLiteral("folderNameDialog")); }));
        QApplication::processEvents();
    }

    DrawerWorld world;
    QWidget window;
    VeylFolderEditor* editor = nullptr;
};

TEST_F(FolderEditorTest, lists_every_folder_including_empty_ones)
{
    EXPECT_EQ(editor->shownFolders(), (QStringList{QStringLiteral("wagon"), QStringLiteral("calc"),
                                                   QStringLiteral("personal"), QStringLiteral("misc"),
                                                   QStringLiteral("teamLead")}));
    // The team leads' folder shows no entry for a plain user but is listed.
    EXPECT_TRUE(entriesOfBlock(editor, QStringLiteral("teamLead")).isEmpty());
    EXPECT_EQ(entriesOfBlock(editor, QStringLiteral("calc")), (QStringList{QStringLiteral("brake"), QStringLiteral("gauge")}));
    EXPECT_EQ(editor->shownName(QStringLiteral("calc")), veylTexts().folderCalc());
    // Folders of the application have neither reset nor delete without a name of the user.
    EXPECT_EQ(child(editor, QStringLiteral("folderReset.calc")), nullptr);
    EXPECT_EQ(child(editor, QStringLiteral("folderDelete.calc")), nullptr);
}

TEST_F(FolderEditorTest, new_folder_with_a_name_is_added_at_the_end_empty_and_deletable)
{
    answerPrompt(QStringLiteral("folderNew"), QStringLiteral("Touren"), QString());
    EXPECT_EQ(world.menu->menu().nameOf(QStringLiteral("custom1")), QStringLiteral("Touren"));
    EXPECT_EQ(editor->shownFolders().last(), QStringLiteral("custom1"));
    EXPECT_EQ(child<QLabel>(editor, QStringLiteral("folderName.custom1"))->text(), QStringLiteral("Touren"));
    EXPECT_NE(child(editor, QStringLiteral("folderDelete.custom1")), nullptr);
    EXPECT_EQ(child(editor, QStringLiteral("folderReset.custom1")), nullptr);
    EXPECT_EQ(child<QLabel>(editor, QStringLiteral("folderEmpty.custom1"))->text(), veylTexts().folderEmptyNote());
    // The drawer shows it only once something lies in it.
    EXPECT_FALSE(world.menu->menu().visibleFolders(world.menu->activeRoles()).contains(QStringLiteral("custom1")));
    chooseMoveTarget(editor, QStringLiteral("brake"), QStringLiteral("custom1"));
    EXPECT_TRUE(world.menu->menu().visibleFolders(world.menu->activeRoles()).contains(QStringLiteral("custom1")));
    EXPECT_EQ(child(editor, QStringLiteral("folderEmpty.custom1")), nullptr);
}

TEST_F(FolderEditorTest, blank_name_names_the_folder_after_its_id_and_cancel_changes_nothing)
{
    answerPrompt(QStringLiteral("folderNew"), std::nullopt);
    EXPECT_TRUE(world.menu->menu().state().folderNames.isEmpty());

    answerPrompt(QStringLiteral("folderNew"), QString());
    EXPECT_EQ(world.menu->menu().nameOf(QStringLiteral("custom1")), QStringLiteral("custom1"));
    answerPrompt(QStringLiteral("folderNew"), QStringLiteral("  "));
    EXPECT_EQ(world.menu->menu().nameOf(QStringLiteral("custom2")), QStringLiteral("custom2"));
}

TEST_F(FolderEditorTest, enter_in_the_prompt_confirms_the_text_as_typed)
{
    click(child(editor, QStringLiteral("folderNew")));
    VeylFolderNameDialog* prompt = namePrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(waitUntil([&] { return prompt->field()->hasFocus(); }));
    QTest::keyClicks(prompt->field(), QStringLiteral("Nacht "));
    QTest::keyClick(prompt->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return world.menu->menu().nameOf(QStringLiteral("custom1")).has_value(); }));
    // The model trims when it stores.
    EXPECT_EQ(world.menu->menu().nameOf(QStringLiteral("custom1")), QStringLiteral("Nacht"));
}

TEST_F(FolderEditorTest, renaming_an_application_folder_offers_the_reset)
{
    answerPrompt(QStringLiteral("folderRename.calc"), QStringLiteral("Rechnen"), veylTexts().folderCalc());
    EXPECT_EQ(child<QLabel>(editor, QStringLiteral("folderName.calc"))->text(), QStringLiteral("Rechnen"));
    auto* reset = child<QAbstractButton>(editor, QStringLiteral("folderReset.calc"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->toolTip(), veylTexts().folderResetName());
    EXPECT_EQ(child(editor, QStringLiteral("folderDelete.calc")), nullptr);

    click(reset);
    EXPECT_EQ(world.menu->menu().nameOf(QStringLiteral("calc")), std::nullopt);
    EXPECT_EQ(child<QLabel>(editor, QStringLiteral("folderName.calc"))->text(), veylTexts().folderCalc());
    EXPECT_EQ(child(editor, QStringLiteral("folderReset.calc")), nullptr);
}

TEST_F(FolderEditorTest, deleting_a_user_folder_sends_its_destinations_home_without_asking)
{
    const QString folder = world.menu->addFolder(QStringLiteral("Touren"));
    world.menu->moveToFolder(QStringLiteral("brake"), folder);
    world.menu->moveToFolder(QStringLiteral("wagonList"), folder);
    EXPECT_EQ(entriesOfBlock(editor, folder), (QStringList{QStringLiteral("wagonList"), QStringLiteral("brake")}));
    auto* remove = child<QAbstractButton>(editor, QStringLiteral("folderDelete.") + folder);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), veylTexts().commonDelete() + QStringLiteral(" — ") + veylTexts().folderDeleteNote());

    click(remove);
    EXPECT_EQ(openDialog<QDialog>(QStringLiteral("folderNameDialog")), nullptr);
    EXPECT_FALSE(editor->shownFolders().contains(folder));
    const VeylMenu menu = world.menu->menu();
    EXPECT_EQ(menu.folderOf(QStringLiteral("brake")), QStringLiteral("calc"));
    EXPECT_EQ(menu.folderOf(QStringLiteral("wagonList")), QStringLiteral("wagon"));
    EXPECT_TRUE(entriesOfBlock(editor, QStringLiteral("calc")).contains(QStringLiteral("brake")));
}

TEST_F(FolderEditorTest, moving_offers_every_other_folder_and_home_removes_the_assignment)
{
    world.menu->addFolder(QStringLiteral("Leer"));
    EXPECT_EQ(moveTargets(editor, QStringLiteral("brake")),
              (QStringList{QStringLiteral("wagon"), QStringLiteral("personal"), QStringLiteral("misc"),
                           QStringLiteral("teamLead"), QStringLiteral("custom1")}));

    chooseMoveTarget(editor, QStringLiteral("brake"), QStringLiteral("personal"));
    EXPECT_EQ(world.menu->menu().folderOf(QStringLiteral("brake")), QStringLiteral("personal"));
    EXPECT_EQ(entriesOfBlock(editor, QStringLiteral("personal")),
              (QStringList{QStringLiteral("brake"), QStringLiteral("roster")}));
    EXPECT_FALSE(moveTargets(editor, QStringLiteral("brake")).contains(QStringLiteral("personal")));

    chooseMoveTarget(editor, QStringLiteral("brake"), QStringLiteral("calc"));
    EXPECT_FALSE(world.menu->menu().state().folderAssignments.contains(QStringLiteral("brake")));
    EXPECT_EQ(entriesOfBlock(editor, QStringLiteral("calc")), (QStringList{QStringLiteral("brake"), QStringLiteral("gauge")}));
}

TEST_F(FolderEditorTest, user_folder_without_a_name_stays_under_the_misc_label_while_it_holds_entries)
{
    const QString folder = world.menu->addFolder(QStringLiteral("Touren"));
    world.menu->moveToFolder(QStringLiteral("brake"), folder);
    answerPrompt(QStringLiteral("folderRename.") + folder, QString(), QStringLiteral("Touren"));
    ASSERT_TRUE(editor->shownFolders().contains(folder));
    EXPECT_EQ(child<QLabel>(editor, QStringLiteral("folderName.") + folder)->text(), veylTexts().folderMisc());
    EXPECT_EQ(child(editor, QStringLiteral("folderReset.") + folder), nullptr);
    EXPECT_EQ(child(editor, QStringLiteral("folderDelete.") + folder), nullptr);

    chooseMoveTarget(editor, QStringLiteral("brake"), QStringLiteral("calc"));
    EXPECT_FALSE(editor->shownFolders().contains(folder));
}

TEST_F(FolderEditorTest, edits_only_the_current_view_mode)
{
    world.menu->setRoles({QStringLiteral("user"), QStringLiteral("dispatcher")});
    world.menu->setViewMode(QStringLiteral("dispatcher"));
    answerPrompt(QStringLiteral("folderNew"), QStringLiteral("Dispo-Ordner"));
    chooseMoveTarget(editor, QStringLiteral("dispo"), QStringLiteral("custom1"));
    EXPECT_EQ(world.menu->stateOf(QStringLiteral("dispatcher")).folderNames.size(), 1);
    EXPECT_TRUE(world.menu->stateOf(QStringLiteral("user")).folderNames.isEmpty());
    EXPECT_TRUE(world.menu->stateOf(QStringLiteral("user")).folderAssignments.isEmpty());
}

TEST(FolderEditorShowTest, completes_when_the_dialog_is_closed)
{
    DrawerWorld world;
    QWidget window;
    window.resize(900, 800);
    window.show();
    auto task = showFolderEditor(&window, world.menu.get(), veylDescribeFor(world.spec), veylFolderLabelFor(world.spec));
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog<QDialog>(QStringLiteral("folderEditor"))) != nullptr; }));
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    click(child(dialog, QStringLiteral("folderClose")));
    veyl::testing::runTask(std::move(task));
}

} // namespace
} // namespace veyl::home
