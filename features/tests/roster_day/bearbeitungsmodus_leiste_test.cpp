// The edit-mode bar over the real roster view model: its content by the
// tenant's edit modes and the day, the reason dialog, the report flow with
// its answers and failures, and the plan-lock hint.
#include "features/roster_day/bearbeitungsmodus_leiste.h"

#include "components/veyl_confirm.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_snack_bar.h"
#include "theme/veyl_colors.h"
#include "adaptive/veyl_context.h"

#include "roster_vm_fixture.h"

#include "case_name.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using legacy::roster::DienstplanViewModel;
using veyl::roster::RosterEditMode;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

const QString kMeldungen = QStringLiteral("tenants/t1/roster_reports");

class BearbeitungsLeisteTest : public fakes::RosterVmWidgetTest {
protected:
    BearbeitungsLeiste* placeBar()
    {
        auto* column = new QVBoxLayout(&window);
        bar = new BearbeitungsLeiste(*vm, &window);
        column->addWidget(bar);
        column->addStretch(1);
        window.show();
        return bar;
    }
    QString snack() { return VeylSnackBarHost::of(&window)->currentText(); }
    BegruendungDialog* reasonDialog() { return shownDialog<BegruendungDialog>(); }
    VeylConfirmDialog* confirmDialog() { return shownDialog<VeylConfirmDialog>(); }
    // "Ändern", a reason, "Weiter".
    void openChange(const QString& reason)
    {
        ASSERT_TRUE(bar->changeButton()->isVisible());
        bar->changeButton()->click();
        BegruendungDialog* dialog = reasonDialog();
        ASSERT_TRUE(dialog);
        dialog->field()->setPlainText(reason);
        dialog->continueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return bar->inhalt() == LeistenInhalt::aenderungOffen; }));
    }
    void movePlannedStart(int hour)
    {
        ASSERT_TRUE(vm->bearbeitePlan(
            [hour](day_document::DayData& day) { day.shifts[0].scheduleStartTime = DateTime::local(2025, 3, 3, hour, 0); }));
    }
    QDateTime plannedStart() const
    {
        return vm->currentData()->shifts[0].scheduleStartTime->toLocal().toQDateTime();
    }

    BearbeitungsLeiste* bar = nullptr;
};

// --- What the bar shows ----------------------------------------------------

struct BarCase {
    const char* name;
    QSet<VeylRole> roles;
    RosterEditMode driverMode;
    RosterEditMode kastelorMode;
    bool dispoDay;
    bool acknowledged;
    LeistenInhalt expected;
};

class BearbeitungsLeisteInhaltTest : public BearbeitungsLeisteTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BearbeitungsLeisteInhaltTest, the_edit_modes_and_the_day_choose_the_card)
{
    const BarCase& c = GetParam();
    setRoles(c.roles);
    setModes(c.driverMode, c.kastelorMode);
    VeylMap day{{QStringLiteral("shifts"), VeylList{fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0),
                                                                       DateTime::local(2025, 3, 3, 14, 0))}}};
    if (c.dispoDay)
        day.insert(QStringLiteral("dispoRevision"), 1);
    if (c.acknowledged)
        day.insert(QStringLiteral("isAcknowledged"), true);
    seedDay("20250303", day);
    openAt(2025, 3, 3);
    placeBar();

    EXPECT_EQ(bar->inhalt(), c.expected);
    EXPECT_EQ(bar->isVisible(), c.expected != LeistenInhalt::keiner);
    EXPECT_EQ(bar->textLabel()->text(), leistenText(c.expected));
    EXPECT_EQ(bar->changeButton()->isVisible(), c.expected == LeistenInhalt::aendernMoeglich);
    EXPECT_FALSE(bar->reportButton()->isVisible());
    if (c.expected != LeistenInhalt::keiner) {
        EXPECT_EQ(bar->cardColor(), VeylContext::veylColors(bar).deepTeal.container);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, BearbeitungsLeisteInhaltTest,
    ::testing::Values(
        BarCase{"driver_with_reason_dispatch_day", {VeylRole::driver}, RosterEditMode::withReason,
                RosterEditMode::withReason, true, false, LeistenInhalt::aendernMoeglich},
        BarCase{"driver_with_reason_own_day", {VeylRole::driver}, RosterEditMode::withReason,
                RosterEditMode::withReason, false, false, LeistenInhalt::keiner},
        BarCase{"kastelor_self_entry_dispatch_day", {VeylRole::kastelor}, RosterEditMode::withReason,
                RosterEditMode::selfEntry, true, false, LeistenInhalt::dispoGesperrt},
        BarCase{"kastelor_self_entry_own_day", {VeylRole::kastelor}, RosterEditMode::withReason,
                RosterEditMode::selfEntry, false, false, LeistenInhalt::keiner},
        BarCase{"both_roles_kastelor_locked_dispatch_day", {VeylRole::driver, VeylRole::kastelor},
                RosterEditMode::withReason, RosterEditMode::locked, true, false, LeistenInhalt::dispoGesperrt},
        BarCase{"both_roles_kastelor_locked_own_day", {VeylRole::driver, VeylRole::kastelor},
                RosterEditMode::withReason, RosterEditMode::locked, false, false,
                LeistenInhalt::keineEigenenDienste},
        BarCase{"acknowledged_dispatch_day", {VeylRole::driver}, RosterEditMode::withReason,
                RosterEditMode::withReason, true, true, LeistenInhalt::keiner}),
    veyl::testing::RowName());

TEST_F(BearbeitungsLeisteTest, the_cards_in_light_and_dark)
{
    setModes(RosterEditMode::withReason, RosterEditMode::locked);
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    savePicture(&window, QStringLiteral("roster_edit_bar_change_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_edit_bar_change_dark.png"));
    applyTheme(VeylThemeMode::light);

    openChange(QStringLiteral("Zug 47110 kam 40 Minuten später"));
    EXPECT_EQ(bar->cardColor(), VeylContext::veylColors(bar).amber.container);
    EXPECT_EQ(bar->textLabel()->text(),
              QStringLiteral("Änderung mit Begründung: „Zug 47110 kam 40 Minuten später“. Ändere jetzt die "
                             "Planangaben – „Melden“ schickt sie an die Disposition."));
    EXPECT_TRUE(bar->discardButton()->isVisible());
    EXPECT_TRUE(bar->reportButton()->isVisible());
    EXPECT_FALSE(bar->changeButton()->isVisible());
    savePicture(&window, QStringLiteral("roster_edit_bar_open_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_edit_bar_open_dark.png"));

    // A Kastelor in a company where only dispatch plans: the locked card.
    setRoles({VeylRole::kastelor});
    runTask(vm->onPageChanged(vm->currentPageIndex + 1));
    EXPECT_EQ(bar->inhalt(), LeistenInhalt::keineEigenenDienste);
    savePicture(&window, QStringLiteral("roster_edit_bar_locked_dark.png"));
    applyTheme(VeylThemeMode::light);
    savePicture(&window, QStringLiteral("roster_edit_bar_locked_light.png"));
}

// --- The reason dialog -----------------------------------------------------

struct ReasonCase {
    const char* name;
    QString typed;
    bool accepted;
};

class BegruendungDialogTest : public fakes::RosterDayWidgetTest, public ::testing::WithParamInterface<ReasonCase> {
};

TEST_P(BegruendungDialogTest, only_one_to_two_hundred_characters_after_trimming_pass)
{
    const ReasonCase& c = GetParam();
    QWidget page;
    page.show();
    auto running = fakes::start(begruendungErfragen(&page));
    BegruendungDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = page.window()->findChild<BegruendungDialog*>()) != nullptr ||
                                       (dialog = qobject_cast<BegruendungDialog*>(QApplication::activeModalWidget())); }));
    EXPECT_FALSE(dialog->zeigtFehler());
    dialog->field()->setPlainText(c.typed);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    if (c.accepted) {
        ASSERT_TRUE(waitUntil([&] { return running->done; }));
        ASSERT_TRUE(running->result);
        EXPECT_EQ(*running->result, std::optional<QString>(c.typed.trimmed()));
        return;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(running->done);
    EXPECT_TRUE(dialog->zeigtFehler());
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Bitte eine Begründung eingeben (höchstens 200 Zeichen)."));
    // The error is not cleared by typing; the text stays as typed.
    dialog->field()->moveCursor(QTextCursor::End);
    dialog->field()->insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->field()->toPlainText(), c.typed + u'x');
    dialog->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->result);
    EXPECT_FALSE(running->result->has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, BegruendungDialogTest,
    ::testing::Values(ReasonCase{"two_hundred", QString(200, u'a'), true},
                      ReasonCase{"two_hundred_between_blanks", QStringLiteral("  ") + QString(200, u'a') + u' ', true},
                      ReasonCase{"one_letter", QStringLiteral("x"), true},
                      ReasonCase{"two_hundred_and_one", QString(201, u'a'), false},
                      ReasonCase{"blanks_only", QStringLiteral("   \n  "), false},
                      ReasonCase{"empty", QString(), false}),
    veyl::testing::RowName());

TEST_F(BearbeitungsLeisteTest, the_reason_dialog_in_light_and_dark)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    bar->changeButton()->click();
    BegruendungDialog* dialog = reasonDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->field()->objectName(), QStringLiteral("rosterEditReason"));
    EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("Kurz: Warum weicht der Dienst vom Plan ab?"));
    EXPECT_TRUE(dialog->field()->hasFocus() || dialog->focusWidget() == dialog->field());
    auto* hint = dialog->findChild<VeylFieldHint*>();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->field(), dialog->field());
    EXPECT_EQ(hint->helpText(), QStringLiteral("Steht in der Meldung an die Disposition – höchstens 200 Zeichen."));
    savePicture(dialog, QStringLiteral("roster_edit_reason_dialog_light.png"));
    dialog->continueButton()->click();
    EXPECT_TRUE(dialog->zeigtFehler());
    dialog->field()->setPlainText(QStringLiteral("Lok defekt, Ersatzlok ab Seelze"));
    applyTheme(VeylThemeMode::dark);
    savePicture(dialog, QStringLiteral("roster_edit_reason_dialog_error_dark.png"));
    applyTheme(VeylThemeMode::light);
    dialog->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return bar->changeButton()->isEnabled(); }));
    EXPECT_FALSE(vm->freigabeGrund());
    EXPECT_EQ(bar->inhalt(), LeistenInhalt::aendernMoeglich);
}

// --- Reporting -------------------------------------------------------------

TEST_F(BearbeitungsLeisteTest, reporting_with_nothing_changed_ends_the_change_and_writes_nothing)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    openChange(QStringLiteral("Zug fiel aus"));
    const int writes = store.dayWrites;
    bar->reportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return bar->inhalt() == LeistenInhalt::aendernMoeglich; }));
    EXPECT_EQ(snack(), QStringLiteral("Keine Planangabe geändert – nichts zu melden."));
    EXPECT_FALSE(vm->freigabeGrund());
    EXPECT_EQ(store.dayWrites, writes);
    EXPECT_FALSE(storedDay("20250303").contains(u"employeeChange"));
}

TEST_F(BearbeitungsLeisteTest, answering_the_question_with_cancel_restores_the_planned_start)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    openChange(QStringLiteral("Später angefangen"));
    movePlannedStart(7);
    bar->reportButton()->click();
    VeylConfirmDialog* confirm = confirmDialog();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->confirmButton()->objectName(), QStringLiteral("rosterEditConfirmYes"));
    EXPECT_EQ(confirm->confirmButton()->text(), QStringLiteral("Ja, melden"));
    confirm->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return bar->inhalt() == LeistenInhalt::aendernMoeglich; }));
    EXPECT_EQ(plannedStart(), DateTime::local(2025, 3, 3, 6, 0).toQDateTime());
    EXPECT_FALSE(vm->freigabeGrund());
    EXPECT_FALSE(storedDay("20250303").contains(u"employeeChange"));
}

TEST_F(BearbeitungsLeisteTest, an_offline_report_keeps_the_change_open_and_a_later_one_stores_it)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    openChange(QStringLiteral("Später angefangen"));
    movePlannedStart(7);
    store.failTransactions = true;
    bar->reportButton()->click();
    VeylConfirmDialog* confirm = confirmDialog();
    ASSERT_TRUE(confirm);
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Melden ging nicht (Netz?). Deine Änderung ist noch offen."); }));
    ASSERT_TRUE(waitUntil([&] { return bar->reportButton()->isEnabled(); }));
    EXPECT_EQ(bar->inhalt(), LeistenInhalt::aenderungOffen);
    EXPECT_EQ(vm->freigabeGrund(), QStringLiteral("Später angefangen"));
    EXPECT_EQ(plannedStart(), DateTime::local(2025, 3, 3, 7, 0).toQDateTime());
    EXPECT_FALSE(storedDay("20250303").contains(u"employeeChange"));

    store.failTransactions = false;
    bar->reportButton()->click();
    confirm = confirmDialog();
    ASSERT_TRUE(confirm);
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Gemeldet – die Disposition sieht deine Änderung."); }));
    EXPECT_EQ(bar->inhalt(), LeistenInhalt::aendernMoeglich);
    const VeylMap change = storedDay("20250303").value(u"employeeChange").toMap();
    EXPECT_EQ(change.value(u"reason").toText(), QStringLiteral("Später angefangen"));
    const std::optional<VeylDocument> report = store.peek(kMeldungen, change.value(u"reportId").toText());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->data().value(u"reason").toText(), QStringLiteral("Später angefangen"));
    EXPECT_EQ(report->data().value(u"changes").toList().size(), 1);
}

// --- The plan-lock hint ----------------------------------------------------

TEST_F(BearbeitungsLeisteTest, the_hint_on_a_day_open_to_a_change_leads_to_the_reason_dialog)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    VeylSnackBarHost* host = VeylSnackBarHost::of(&window);
    host->show(QStringLiteral("Gespeichert"));
    planSperrHinweisZeigen(&window, *vm);
    EXPECT_EQ(snack(), QStringLiteral("Diesen Tag hat die Disposition geplant. Planangaben änderst du nur mit "
                                      "Begründung – die Änderung geht an die Disposition."));
    EXPECT_EQ(host->queued(), 0);
    ASSERT_TRUE(host->actionButton()->isVisible());
    EXPECT_EQ(host->actionButton()->text(), QStringLiteral("Ändern"));
    host->actionButton()->click();
    BegruendungDialog* dialog = reasonDialog();
    ASSERT_TRUE(dialog);
    dialog->field()->setPlainText(QStringLiteral("Kunde gewechselt"));
    dialog->continueButton()->click();
    ASSERT_TRUE(waitUntil([&] { return vm->freigabeGrund() == QStringLiteral("Kunde gewechselt"); }));
}

TEST_F(BearbeitungsLeisteTest, the_hint_without_a_change_has_no_action)
{
    setModes(RosterEditMode::locked, RosterEditMode::locked);
    seedPlannedDay();
    openAt(2025, 3, 3);
    placeBar();
    planSperrHinweisZeigen(&window, *vm);
    EXPECT_EQ(snack(), QStringLiteral("Die Planangaben dieses Tages setzt die Disposition."));
    EXPECT_FALSE(VeylSnackBarHost::of(&window)->actionButton()->isVisible());
    runTask(vm->onPageChanged(vm->currentPageIndex + 1));
    planSperrHinweisZeigen(&window, *vm);
    EXPECT_EQ(snack(), QStringLiteral("In deinem Unternehmen trägt die Disposition die Dienste ein. Ist-Zeiten und "
                                      "deine Bemerkung trägst du frei ein."));
}

} // namespace
} // namespace veyl::roster_day
