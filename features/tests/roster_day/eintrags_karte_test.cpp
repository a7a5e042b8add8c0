// The cards of outside activities and standing times with the tenant's own
// choice-list entries and their manager, over the real view model and its
// live option list.
#include "features/roster_day/eintrags_karte.h"

#include "features/roster_day/eigene_optionen.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "legacy/roster/dienstplan_auswahllisten.h"
#include "legacy/roster/dienstplan_regeln.h"

#include "async/veyl_stream_first.h"
#include "roster/roster_options.h"

#include "day_document/day_data.h"
#include "day_document/shift_entries.h"

#include "roster_vm_fixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::WaitingEntry;
using legacy::roster::DienstplanAuswahllisten;
using veyl::testing::waitUntil;

const QString kOptionen = QStringLiteral("dienstplan_options");

WaitingEntry eintrag(std::optional<DateTime> start, std::optional<DateTime> end, const char* reason = "")
{
    return WaitingEntry{QString(), start, end, QString::fromUtf8(reason)};
}

TEST(EintragsTexte, subtitle_counts_entries_and_adds_the_closed_ones)
{
    const DateTime t = DateTime::local(2025, 3, 3, 8, 0);
    const auto plus = [&](int minutes) { return t.add(std::chrono::minutes(minutes)); };
    EXPECT_EQ(eintraegeUntertitel({}), QStringLiteral("Keine erfasst"));
    EXPECT_EQ(eintraegeUntertitel({eintrag(t, plus(90)), eintrag(plus(100), plus(145))}),
              QStringLiteral("2 Eintrag(e) · gesamt 2h 15"));
    // A start without an end adds nothing; a negative total reads 0h 00.
    EXPECT_EQ(eintraegeUntertitel({eintrag(t, std::nullopt)}), QStringLiteral("1 Eintrag(e) · gesamt 0h 00"));
    EXPECT_EQ(eintraegeUntertitel({eintrag(plus(30), t)}), QStringLiteral("1 Eintrag(e) · gesamt 0h 00"));
    EXPECT_EQ(eintraegeUntertitel({eintrag(t, plus(125))}), QStringLiteral("1 Eintrag(e) · gesamt 2h 05"));
}

TEST(EintragsTexte, choice_and_own_value_of_a_stored_reason)
{
    const QStringList liste{QStringLiteral("Zugfolge"), QStringLiteral("Bauarbeiten"), QStringLiteral("offenes Feld")};
    struct Fall {
        const char* reason;
        std::optional<QString> wert;
        bool eigener;
        const char* text;
    };
    const QList<Fall> faelle{
        {"", std::nullopt, false, ""},
        {"Bauarbeiten", QStringLiteral("Bauarbeiten"), false, "Bauarbeiten"},
        {"offenes Feld", QStringLiteral("offenes Feld"), true, ""},
        {"bauarbeiten", QStringLiteral("offenes Feld"), true, "bauarbeiten"},
        {"Lok abrüsten", QStringLiteral("offenes Feld"), true, "Lok abrüsten"},
    };
    for (const Fall& fall : faelle) {
        const QString reason = QString::fromUtf8(fall.reason);
        EXPECT_EQ(auswahlWert(reason, liste), fall.wert) << fall.reason;
        EXPECT_EQ(eigenerWertSichtbar(reason, liste), fall.eigener) << fall.reason;
        EXPECT_EQ(eigenerWertText(reason), QString::fromUtf8(fall.text)) << fall.reason;
    }
    EXPECT_EQ(eigenerWertGespeichert(QStringLiteral("  ")), QStringLiteral("offenes Feld"));
    EXPECT_EQ(eigenerWertGespeichert(QStringLiteral("Lok ab")), QStringLiteral("Lok ab"));
    EXPECT_EQ(inDieAuswahlMeldung(QStringLiteral("Lok abrüsten")),
              QStringLiteral("\"Lok abrüsten\" steht jetzt in der Auswahl."));
    EXPECT_EQ(keineEigenenEintraegeText(),
              QStringLiteral("Noch keine eigenen Einträge.\n\nSobald jemand über \"offenes Feld\" einen eigenen Wert "
                             "einträgt, erscheint er hier und steht allen Kollegen zur Auswahl."));
}

QCoro::Task<QList<veyl::roster::RosterOption>> firstOf(VeylStream<QList<veyl::roster::RosterOption>> stream)
{
    co_return co_await veylFirstValue(std::move(stream));
}

class EintragsKarteTest : public fakes::RosterVmWidgetTest {
protected:
    void SetUp() override
    {
        RosterVmWidgetTest::SetUp();
        window.resize(460, 900);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
    }
    // The view model with the live choice lists.
    void open()
    {
        legacy::roster::DienstplanViewModel::Umgebung umgebung;
        umgebung.clock = time.clock();
        umgebung.timers = time.timers();
        umgebung.preferences = &device;
        umgebung.anwendungsZustand = false;
        legacy::roster::DienstplanRegeln regeln;
        legacy::roster::auswahllistenRegelEintragen(regeln);
        vm = std::make_unique<legacy::roster::DienstplanViewModel>(*auth, umgebung, regeln);
        bearbeitung = std::make_unique<legacy::roster::DienstplanTagesbearbeitung>(*vm);
        veyl::testing::runTask(vm->initialize(vm->getPageIndexForDate(DateTime::local(2025, 3, 3))));
    }
    void seedEntries(const char* list, const VeylList& entries)
    {
        VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
        shift.insert(QString::fromLatin1(list), entries);
        seedDay("20250303", VeylMap{{QStringLiteral("shifts"), VeylList{shift}}});
    }
    void seedOption(const char* id, const char* category, const char* label, const char* creator)
    {
        store.seedAll(kOptionen, {{QString::fromLatin1(id), VeylMap{{QStringLiteral("tenantId"), "t1"},
                                                                   {QStringLiteral("category"), category},
                                                                   {QStringLiteral("label"), QString::fromUtf8(label)},
                                                                   {QStringLiteral("createdBy"), creator}}}});
    }
    EintragsKarte* card(EintragsArt art)
    {
        auswahl.vm = vm.get();
        auswahl.aktionen = &aktionen();
        auto* k = new EintragsKarte(*vm, aktionen(), 0, std::move(art), &auswahl, picker.picker(), &window);
        window.layout()->addWidget(k);
        window.show();
        k->karte()->setOffen(true);
        QApplication::processEvents();
        return k;
    }
    const std::vector<WaitingEntry>& outside() { return vm->currentData()->shifts.front().outsideActivities; }
    const std::vector<WaitingEntry>& waiting() { return vm->currentData()->shifts.front().waitingTimes; }
    // Types an own value and leaves the field.
    void typeOwn(EintragsGruppe* gruppe, const QString& text)
    {
        gruppe->eigenerWertFeld()->setFocus();
        // Key by key, umlauts included.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(gruppe->eigenerWertFeld(), &press);
        }
        window.setFocus();
        gruppe->eigenerWertFeld()->clearFocus();
    }
    void choose(EintragsGruppe* gruppe, const QString& text)
    {
        const int index = gruppe->auswahl()->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        gruppe->auswahl()->setCurrentIndex(index);
        Q_EMIT gruppe->auswahl()->activated(index);
    }
    // The tenant's stored entries, read anew.
    QList<veyl::roster::RosterOption> options()
    {
        veyl::roster::RosterOptionRepository repository(store, sessions);
        return veyl::testing::runTask(firstOf(repository.watch()));
    }
    int optionCount() { return int(options().size()); }

    fakes::VmAuswahl auswahl;
    fakes::FakePicker picker;
};

TEST_F(EintragsKarteTest, an_own_activity_joins_the_tenant_list_once)
{
    seedEntries("outsideActivities", {VeylMap{}, VeylMap{}});
    open();
    EintragsKarte* k = card(EintragsArt::ausserhalb());
    EXPECT_EQ(k->karte()->titel(), QStringLiteral("Tätigkeiten außerhalb der Zugfahrt"));
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("2 Eintrag(e) · gesamt 0h 00"));
    ASSERT_EQ(k->gruppen().size(), 2);
    EintragsGruppe* erste = k->gruppen()[0];
    EXPECT_FALSE(erste->eigenerWert()->isVisibleTo(&window));
    EXPECT_EQ(erste->auswahl()->currentIndex(), -1);
    EXPECT_EQ(erste->auswahl()->count(), 8);

    choose(erste, QStringLiteral("offenes Feld"));
    EXPECT_EQ(outside()[0].reason, QStringLiteral("offenes Feld"));
    ASSERT_TRUE(erste->eigenerWert()->isVisibleTo(&window));
    EXPECT_TRUE(erste->eigenerWertFeld()->text().isEmpty());
    typeOwn(erste, QStringLiteral("Lok abrüsten"));
    EXPECT_EQ(outside()[0].reason, QStringLiteral("Lok abrüsten"));
    ASSERT_TRUE(waitUntil([&] { return optionCount() == 1; }));
    const veyl::roster::RosterOption stored = options().front();
    EXPECT_EQ(stored.category, veyl::roster::RosterOptionCategory::outsideActivity);
    EXPECT_EQ(stored.label, QStringLiteral("Lok abrüsten"));
    EXPECT_EQ(stored.createdBy, QStringLiteral("u1"));
    VeylSnackBarHost* host = VeylSnackBarHost::of(&window);
    ASSERT_TRUE(waitUntil([&] { return host->currentText() == QStringLiteral("\"Lok abrüsten\" steht jetzt in der Auswahl."); }));
    // Once the live list brings it, the entry is a choice like the others.
    ASSERT_TRUE(waitUntil([&] { return k->liste().contains(QStringLiteral("Lok abrüsten")); }));
    EXPECT_EQ(k->liste().indexOf(QStringLiteral("Lok abrüsten")), 7);
    EXPECT_EQ(erste->auswahl()->currentText(), QStringLiteral("Lok abrüsten"));
    EXPECT_FALSE(erste->eigenerWert()->isVisibleTo(&window));
    savePicture(&window, QStringLiteral("roster_outside_activities_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_outside_activities_dark.png"));
    applyTheme(VeylThemeMode::light);

    // The same text in other letters and with a blank adds nothing and says nothing.
    host->dismiss();
    EintragsGruppe* zweite = k->gruppen()[1];
    choose(zweite, QStringLiteral("offenes Feld"));
    typeOwn(zweite, QStringLiteral("lok abrüsten "));
    EXPECT_EQ(outside()[1].reason, QStringLiteral("lok abrüsten "));
    EXPECT_FALSE(veyl::testing::runTask(k->merken(1)));
    EXPECT_EQ(optionCount(), 1);
    EXPECT_FALSE(host->isShowing());
}

TEST_F(EintragsKarteTest, free_text_itself_and_an_emptied_field_store_offenes_feld_and_add_nothing)
{
    seedEntries("outsideActivities", {VeylMap{{QStringLiteral("reason"), QStringLiteral("offenes Feld")}}});
    open();
    EintragsKarte* k = card(EintragsArt::ausserhalb());
    EintragsGruppe* gruppe = k->gruppen().front();
    typeOwn(gruppe, QStringLiteral("offenes Feld"));
    EXPECT_EQ(outside()[0].reason, QStringLiteral("offenes Feld"));
    EXPECT_FALSE(veyl::testing::runTask(k->merken(0)));
    EXPECT_EQ(optionCount(), 0);

    gruppe->eigenerWertFeld()->setFocus();
    gruppe->eigenerWertFeld()->selectAll();
    QTest::keyClick(gruppe->eigenerWertFeld(), Qt::Key_Backspace);
    EXPECT_EQ(outside()[0].reason, QStringLiteral("offenes Feld"));
    EXPECT_TRUE(gruppe->eigenerWert()->isVisibleTo(&window));
    EXPECT_EQ(optionCount(), 0);
}

TEST_F(EintragsKarteTest, place_times_and_removal_of_an_activity)
{
    const DateTime beginn = DateTime::local(2025, 3, 3, 7, 0);
    seedEntries("outsideActivities",
                {VeylMap{{QStringLiteral("startTime"), beginn.toIso8601String()}, {QStringLiteral("reason"), QStringLiteral("V1 Lok")}},
                 VeylMap{{QStringLiteral("reason"), QStringLiteral("Zugvorbereitung")}}});
    open();
    EintragsKarte* k = card(EintragsArt::ausserhalb());
    EintragsGruppe* erste = k->gruppen()[0];
    EXPECT_EQ(erste->beginn()->angezeigt(), QStringLiteral("03.03. 07:00"));
    EXPECT_EQ(erste->ende()->angezeigt(), QStringLiteral("--:--"));
    EXPECT_EQ(erste->ort()->angezeigt(), QStringLiteral("Ort wählen..."));
    EXPECT_EQ(erste->auswahl()->currentText(), QStringLiteral("V1 Lok"));

    // The end opens at the start; the second entry's start at the page's date.
    picker.answers->append(DateTime::local(2025, 3, 3, 8, 30));
    veyl::testing::runTask(k->zeitWaehlen(0, false));
    picker.answers->append(std::nullopt);
    veyl::testing::runTask(k->zeitWaehlen(1, true));
    EXPECT_EQ((*picker.openedAt)[0], beginn);
    EXPECT_EQ((*picker.openedAt)[1], DateTime::local(2025, 3, 3));
    EXPECT_EQ(outside()[0].endTime, DateTime::local(2025, 3, 3, 8, 30));
    EXPECT_EQ(outside()[1].startTime, std::nullopt);
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("2 Eintrag(e) · gesamt 1h 30"));

    // The delete icon removes at once.
    static_cast<QAbstractButton*>(static_cast<QWidget*>(erste->entfernen()))->click();
    ASSERT_EQ(outside().size(), 1u);
    EXPECT_EQ(outside()[0].reason, QStringLiteral("Zugvorbereitung"));
    ASSERT_EQ(k->gruppen().size(), 1);
    EXPECT_EQ(k->gruppen()[0]->auswahl()->currentText(), QStringLiteral("Zugvorbereitung"));

    k->hinzufuegen()->click();
    EXPECT_EQ(outside().size(), 2u);
    EXPECT_EQ(outside()[1], WaitingEntry{});
}

TEST_F(EintragsKarteTest, the_manager_lets_change_only_own_entries_unless_the_office_asks)
{
    seedEntries("outsideActivities", {});
    seedOption("o1", "taetigkeit_ausserhalb", "Lok abrüsten", "u2");
    seedOption("o2", "taetigkeit_ausserhalb", "Bremse lösen", "u1");
    seedOption("o3", "standzeit_grund", "Funkloch", "u1");
    open();
    EintragsKarte* k = card(EintragsArt::ausserhalb());
    ASSERT_TRUE(waitUntil([&] { return vm->auswahllisten().customOptions().size() == 3; }));
    auto running = fakes::start(showCustomOptionsManager(&window, QStringLiteral("taetigkeit_ausserhalb"),
                                                         QStringLiteral("Eigene Tätigkeiten"), *vm));
    EigeneOptionenDialog* dialog = shownDialog<EigeneOptionenDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Eigene Tätigkeiten"));
    ASSERT_EQ(dialog->zeilen().size(), 2);
    EXPECT_EQ(dialog->zeilen()[0].label, QStringLiteral("Bremse lösen"));
    const EigeneOptionZeile fremd = *dialog->zeile(QStringLiteral("Lok abrüsten"));
    EXPECT_FALSE(fremd.aenderbar);
    EXPECT_FALSE(fremd.umbenennen);
    ASSERT_TRUE(fremd.zeile->findChild<QLabel*>(QStringLiteral("eigeneOptionFremd")));
    EXPECT_EQ(fremd.zeile->findChild<QLabel*>(QStringLiteral("eigeneOptionFremd"))->text(),
              QStringLiteral("von einem Kollegen angelegt"));
    EXPECT_TRUE(dialog->zeile(QStringLiteral("Bremse lösen"))->aenderbar);
    EXPECT_FALSE(dialog->leerText()->isVisibleTo(dialog));
    savePicture(dialog, QStringLiteral("roster_own_options_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(dialog, QStringLiteral("roster_own_options_dark.png"));
    applyTheme(VeylThemeMode::light);

    // Renaming the own entry; the same text or blanks change nothing.
    for (const QString& text : {QStringLiteral("Bremse lösen"), QStringLiteral("   "), QStringLiteral(" Bremse prüfen ")}) {
        auto renaming = fakes::start(dialog->umbenennen(QStringLiteral("o2"), QStringLiteral("Bremse lösen")));
        OptionUmbenennenDialog* rename = shownDialog<OptionUmbenennenDialog>();
        ASSERT_TRUE(rename);
        EXPECT_EQ(rename->feld()->text(), QStringLiteral("Bremse lösen"));
        rename->feld()->setText(text);
        rename->speichern()->click();
        ASSERT_TRUE(waitUntil([&] { return renaming->done; }));
    }
    ASSERT_TRUE(waitUntil([&] { return dialog->zeile(QStringLiteral("Bremse prüfen")).has_value(); }));
    EXPECT_EQ(store.peek(kOptionen, QStringLiteral("o2"))->data().value(QStringLiteral("label")).toText(),
              QStringLiteral("Bremse prüfen"));

    // Deleting asks first, then removes the document.
    auto deleting = fakes::start(dialog->loeschen(QStringLiteral("o2"), QStringLiteral("Bremse prüfen")));
    VeylConfirmDialog* confirm = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->windowTitle(), QStringLiteral("Eintrag löschen?"));
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return deleting->done; }));
    EXPECT_FALSE(store.peek(kOptionen, QStringLiteral("o2")).has_value());
    ASSERT_TRUE(waitUntil([&] { return dialog->zeilen().size() == 1; }));

    // The repository refuses the colleague's entry even when asked directly.
    veyl::testing::runTask(vm->auswahllisten().deleteCustomOption(QStringLiteral("o1")));
    EXPECT_TRUE(store.peek(kOptionen, QStringLiteral("o1")).has_value());
    dialog->schliessen()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    Q_UNUSED(k);

    // A dispatcher may change every entry.
    setRoles({VeylRole::driver, VeylRole::dispatcher});
    auto again = fakes::start(showCustomOptionsManager(&window, QStringLiteral("taetigkeit_ausserhalb"),
                                                       QStringLiteral("Eigene Tätigkeiten"), *vm));
    dialog = shownDialog<EigeneOptionenDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->zeile(QStringLiteral("Lok abrüsten"))->aenderbar);
    dialog->schliessen()->click();
    ASSERT_TRUE(waitUntil([&] { return again->done; }));
}

TEST_F(EintragsKarteTest, the_manager_without_entries_explains_itself)
{
    seedEntries("waitingTimes", {});
    open();
    auto running = fakes::start(showCustomOptionsManager(&window, QStringLiteral("standzeit_grund"),
                                                         QStringLiteral("Eigene Standzeit-Gründe"), *vm));
    EigeneOptionenDialog* dialog = shownDialog<EigeneOptionenDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->zeilen().isEmpty());
    EXPECT_TRUE(dialog->leerText()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->leerText()->text(), keineEigenenEintraegeText());
    dialog->schliessen()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
}

TEST_F(EintragsKarteTest, standing_times_use_their_own_texts_list_and_category)
{
    seedOption("r1", "standzeit_grund", "Funkloch", "u2");
    seedEntries("waitingTimes", {VeylMap{{QStringLiteral("reason"), QStringLiteral("Zugfolge")}},
                                 VeylMap{{QStringLiteral("reason"), QStringLiteral("Funkstille")}},
                                 VeylMap{{QStringLiteral("reason"), QStringLiteral("Bauarbeiten")}}});
    open();
    EintragsKarte* k = card(EintragsArt::standzeit());
    ASSERT_TRUE(waitUntil([&] { return k->liste().contains(QStringLiteral("Funkloch")); }));
    EXPECT_EQ(k->karte()->titel(), QStringLiteral("Standzeiten (während der Zugfahrt)"));
    EXPECT_EQ(k->hinzufuegen()->text(), QStringLiteral("Wartezeit hinzufügen"));
    EXPECT_EQ(k->verwalten()->text(), QStringLiteral("Gründe verwalten"));
    EXPECT_EQ(k->liste().size(), 23);
    EXPECT_EQ(k->liste()[21], QStringLiteral("Funkloch"));
    EXPECT_EQ(k->liste().last(), QStringLiteral("offenes Feld"));
    ASSERT_EQ(k->gruppen().size(), 3);
    EXPECT_EQ(k->gruppen()[0]->beginn()->label(), QStringLiteral("Beginn Standzeit"));
    // A reason whose tenant entry was renamed meanwhile shows as own value.
    EXPECT_EQ(k->gruppen()[1]->auswahl()->currentText(), QStringLiteral("offenes Feld"));
    EXPECT_TRUE(k->gruppen()[1]->eigenerWert()->isVisibleTo(&window));
    EXPECT_EQ(k->gruppen()[1]->eigenerWertFeld()->text(), QStringLiteral("Funkstille"));
    savePicture(&window, QStringLiteral("roster_waiting_times_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_waiting_times_dark.png"));
    applyTheme(VeylThemeMode::light);

    // An own value equal to a built-in reason apart from case is stored, not added.
    choose(k->gruppen()[2], QStringLiteral("offenes Feld"));
    typeOwn(k->gruppen()[2], QStringLiteral("bauarbeiten"));
    EXPECT_EQ(waiting()[2].reason, QStringLiteral("bauarbeiten"));
    EXPECT_FALSE(veyl::testing::runTask(k->merken(2)));
    EXPECT_EQ(optionCount(), 1);

    // Removing the first keeps the others in their order.
    static_cast<QAbstractButton*>(static_cast<QWidget*>(k->gruppen()[0]->entfernen()))->click();
    ASSERT_EQ(waiting().size(), 2u);
    EXPECT_EQ(waiting()[0].reason, QStringLiteral("Funkstille"));
    EXPECT_EQ(waiting()[1].reason, QStringLiteral("bauarbeiten"));
    k->hinzufuegen()->click();
    EXPECT_EQ(waiting().size(), 3u);
    EXPECT_TRUE(outside().empty());

    // A new reason goes to its own category.
    choose(k->gruppen()[2], QStringLiteral("offenes Feld"));
    typeOwn(k->gruppen()[2], QStringLiteral("Lokführer fehlt"));
    ASSERT_TRUE(waitUntil([&] { return optionCount() == 2; }));
    bool found = false;
    for (const veyl::roster::RosterOption& option : options())
        if (option.label == QStringLiteral("Lokführer fehlt"))
            found = option.category == veyl::roster::RosterOptionCategory::waitingReason;
    EXPECT_TRUE(found);
}

} // namespace
} // namespace veyl::roster_day
