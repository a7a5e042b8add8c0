// The status theme of a roster day, the day-status card, the dialog
// "Tagesstatus wählen" and removing a status, over the real view model.
#include "features/roster_day/tagesstatus_karte.h"

#include "components/veyl_snack_bar.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_entries.h"

#include "roster_vm_fixture.h"

#include "case_name.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

// --- The kind of a duty day ------------------------------------------------

struct ArtCase {
    const char* name;
    QStringList labels;
    bool driverView;
    const char* expected;
};

class AggregierteArtTest : public ::testing::TestWithParam<ArtCase> {};

TEST_P(AggregierteArtTest, the_first_rule_that_applies_wins)
{
    const ArtCase& c = GetParam();
    EXPECT_EQ(aggregierteArt(c.labels, c.driverView), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AggregierteArtTest,
    ::testing::Values(ArtCase{"training_before_class_training", {"Schulung", "Baureihenschulung"}, true, "BR-Schulung"},
                      ArtCase{"training", {"Büro", "schulung"}, true, "Schulung"},
                      ArtCase{"simulator", {"Planzug", "Simulator"}, true, "Simulator"},
                      ArtCase{"waiting", {"warten auf Zug"}, true, "Warten auf Zug"},
                      ArtCase{"office", {"Büro", "WU"}, false, "Büro"},
                      ArtCase{"inspection_and_escort", {"WU", "RB"}, false, "WU + RB"},
                      ArtCase{"both_in_one", {"WU + RB"}, false, "WU + RB"},
                      ArtCase{"inspection_only", {"WU", "Kastelor Dienst"}, false, "WU"},
                      ArtCase{"escort_only", {"rb"}, false, "RB"},
                      ArtCase{"standby", {"Bereitschaft", "Planzug"}, true, "Bereitschaft"},
                      ArtCase{"two_scheduled_trains", {"Planzug", "Planzug"}, true, "-"},
                      ArtCase{"scheduled_and_extra", {"Planzug", "Extrazug"}, true, "Extrazug"},
                      ArtCase{"distinct_in_order", {"Bestreifung", "Kastelor Dienst", "Ausfall", "Bestreifung"}, false,
                              "Bestreifung + Ausfall"},
                      ArtCase{"plain_duty_of_the_other_view_stays", {"Kastelor Dienst"}, true, "Kastelor Dienst"}),
    veyl::testing::RowName());

// --- The theme -------------------------------------------------------------

ShiftSpecificData schicht(std::optional<ServiceType> type, const QString& activity = {})
{
    ShiftSpecificData shift;
    shift.serviceType = type;
    shift.activity.setText(activity);
    return shift;
}

struct ThemeCase {
    const char* name;
    DayStatus status;
    std::vector<std::pair<std::optional<ServiceType>, QString>> shifts;
    bool driverView;
    const char* titel;
    const char* symbol;
    QRgb hintergrund;
    const char* art;
};

class StatusThemeTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(StatusThemeTest, status_shifts_and_view_give_the_look)
{
    const ThemeCase& c = GetParam();
    DayData day;
    day.dayStatus = c.status;
    for (const auto& [type, activity] : c.shifts)
        day.shifts.push_back(schicht(type, activity));
    const StatusTheme theme = statusTheme(day, c.driverView);
    EXPECT_EQ(theme.titel, QString::fromUtf8(c.titel));
    EXPECT_EQ(theme.symbol, QString::fromLatin1(c.symbol));
    EXPECT_EQ(theme.hintergrund, QColor(c.hintergrund));
    EXPECT_EQ(theme.vordergrund, QColor(Qt::white));
    EXPECT_EQ(theme.art, QString::fromUtf8(c.art));
    day.disposeControllers();
}

INSTANTIATE_TEST_SUITE_P(
    Days, StatusThemeTest,
    ::testing::Values(
        ThemeCase{"no_status_no_shifts_is_free_in_green", DayStatus::none, {}, true, "FREI", "home", 0x4CAF50, "-"},
        ThemeCase{"free", DayStatus::frei, {}, true, "FREI", "weekend", 0x8BC34A, "-"},
        ThemeCase{"wished_free", DayStatus::wunschfrei, {}, false, "WUNSCHFREI", "weekend", 0x8BC34A, "-"},
        ThemeCase{"vacation", DayStatus::urlaub, {}, true, "URLAUB", "beach_access", 0x2196F3, "-"},
        ThemeCase{"cancelled", DayStatus::storniert, {}, true, "AUSFALL", "event_busy", 0xFFA726, "-"},
        ThemeCase{"available", DayStatus::verfuegbar, {}, true, "VERFÜGBAR", "event_available", 0x9C27B0, "-"},
        ThemeCase{"ill_with_two_stored_shifts",
                  DayStatus::krank,
                  {{ServiceType::planzug, {}}, {ServiceType::extra, {}}},
                  true,
                  "KRANK",
                  "medical_services",
                  0xFF9800,
                  "-"},
        ThemeCase{"only_standby", DayStatus::none, {{ServiceType::bereitschaft, {}}}, true, "BEREITSCHAFT",
                  "phone_in_talk", 0xBA68C8, "Bereitschaft"},
        ThemeCase{"standby_and_scheduled_train",
                  DayStatus::none,
                  {{ServiceType::bereitschaft, {}}, {ServiceType::planzug, {}}},
                  true,
                  "DIENST",
                  "train",
                  0x757575,
                  "Bereitschaft"},
        ThemeCase{"kastelor_inspection_and_escort",
                  DayStatus::none,
                  {{std::nullopt, QStringLiteral("WU")}, {std::nullopt, QStringLiteral("RB")}},
                  false,
                  "KASTELOR",
                  "engineering",
                  0x757575,
                  "WU + RB"}),
    veyl::testing::RowName());

// --- The card, the dialog and removing a status -------------------------

class TagesstatusKarteTest : public fakes::RosterVmWidgetTest {
protected:
    void seedStatusDay(const char* status, bool withActualTimes, bool acknowledged = false)
    {
        VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
        if (withActualTimes) {
            shift.insert(QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 6, 5).toIso8601String());
            shift.insert(QStringLiteral("endTime"), DateTime::local(2025, 3, 3, 13, 55).toIso8601String());
        }
        VeylMap day{{QStringLiteral("dayStatus"), status}, {QStringLiteral("shifts"), VeylList{shift}}};
        if (acknowledged)
            day.insert(QStringLiteral("isAcknowledged"), true);
        seedDay("20250303", day);
    }
    TagesstatusKarte* placeCard()
    {
        auto* column = new QVBoxLayout(&window);
        card = new TagesstatusKarte(*vm, aktionen(), &window);
        column->addWidget(card);
        column->addStretch(1);
        window.show();
        return card;
    }
    QString snack() { return VeylSnackBarHost::of(&window)->currentText(); }

    TagesstatusKarte* card = nullptr;
};

TEST_F(TagesstatusKarteTest, changing_the_status_through_the_dialog)
{
    seedStatusDay("urlaub", false);
    openAt(2025, 3, 3);
    ASSERT_TRUE(vm->isDriverView);
    placeCard();
    EXPECT_EQ(card->titelLabel()->text(), QStringLiteral("URLAUB"));
    EXPECT_EQ(card->textLabel()->text(), QStringLiteral("An diesem Tag ist kein Dienst eingetragen. Für Zeiten, "
                                                        "Schichten oder Zugfahrten den Status auf Dienst zurücksetzen."));
    EXPECT_TRUE(card->dienstButton()->isVisible());
    savePicture(&window, QStringLiteral("roster_day_status_card_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_day_status_card_dark.png"));
    applyTheme(VeylThemeMode::light);

    card->aendernButton()->click();
    TagesstatusDialog* dialog = shownDialog<TagesstatusDialog>();
    ASSERT_TRUE(dialog);
    QStringList titles;
    for (StatusEintragZeile* row : dialog->zeilen())
        titles.append(row->titel());
    EXPECT_EQ(titles, (QStringList{"Arbeit", "Urlaub", "Krank", "Frei", "Wunschfrei", "Verfügbar / Nicht verplant"}));
    EXPECT_EQ(dialog->zeilen().last()->untertitel(),
              QStringLiteral("Einsatzbereit, aber an diesem Tag nicht eingeteilt. Erzeugt keine Arbeitszeit."));
    savePicture(dialog, QStringLiteral("roster_day_status_dialog_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(dialog, QStringLiteral("roster_day_status_dialog_dark.png"));
    applyTheme(VeylThemeMode::light);
    dialog->zeilen()[2]->click();
    ASSERT_TRUE(waitUntil([&] { return card->titelLabel()->text() == QStringLiteral("KRANK"); }));
    EXPECT_EQ(vm->currentData()->dayStatus, DayStatus::krank);
    EXPECT_EQ(card->theme().hintergrund, QColor(0xFF9800));
    flush();
    EXPECT_EQ(storedDay("20250303").value(u"dayStatus").toText(), QStringLiteral("krank"));
}

TEST_F(TagesstatusKarteTest, an_acknowledged_day_offers_no_buttons)
{
    seedStatusDay("frei", false, true);
    openAt(2025, 3, 3);
    placeCard();
    EXPECT_EQ(card->titelLabel()->text(), QStringLiteral("FREI"));
    EXPECT_EQ(card->textLabel()->text(), QStringLiteral("Der Tag ist geprüft und gesperrt."));
    EXPECT_FALSE(card->dienstButton()->isVisible());
    EXPECT_FALSE(card->aendernButton()->isVisible());
}

struct RemoveCase {
    const char* name;
    bool actualTimes;
    bool offline;
    const char* message;
};

class TagesstatusEntfernenTest : public TagesstatusKarteTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(TagesstatusEntfernenTest, removing_the_status_saves_at_once_and_says_how_it_went)
{
    const RemoveCase& c = GetParam();
    seedStatusDay("krank", c.actualTimes);
    openAt(2025, 3, 3);
    placeCard();
    store.failTransactions = c.offline;
    QString shown;
    QObject::connect(VeylSnackBarHost::of(&window), &VeylSnackBarHost::messageShown, &window,
                     [&](const QString& text) { shown = text; });
    card->dienstButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QString::fromUtf8(c.message));
    if (!c.offline) {
        EXPECT_EQ(storedDay("20250303").value(u"dayStatus").toText(), QStringLiteral("none"));
    }
    ASSERT_TRUE(waitUntil([&] { return card->dienstButton()->isEnabled(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TagesstatusEntfernenTest,
    ::testing::Values(RemoveCase{"actual_times_remain", true, false,
                                 "Status entfernt. Achtung: Es sind Ist-Zeiten eingetragen - sie zählen als "
                                 "gearbeitet. Bitte prüfen."},
                      RemoveCase{"no_actual_times", false, false,
                                 "Status entfernt - du kannst jetzt Schichten, Zeiten und Zugfahrten eintragen."},
                      RemoveCase{"write_fails", false, true, "Speichern fehlgeschlagen - bitte erneut versuchen."}),
    veyl::testing::RowName());

TEST_F(TagesstatusKarteTest, a_month_locked_meanwhile_says_the_day_is_locked)
{
    seedStatusDay("krank", false);
    openAt(2025, 3, 3);
    placeCard();
    store.seedAll(QStringLiteral("users/u1/dienstplan_sperren"),
                  {{QStringLiteral("202503"), {{QStringLiteral("gesperrt"), true}}}});
    card->dienstButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Der Tag ist gesperrt."); }));
    EXPECT_EQ(storedDay("20250303").value(u"dayStatus").toText(), QStringLiteral("krank"));
}

} // namespace
} // namespace veyl::roster_day
