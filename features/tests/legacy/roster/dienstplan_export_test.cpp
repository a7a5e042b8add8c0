// The roster page's export menus and calendar jump driven offscreen over the
// real view model on a fixed clock (Monday 3 March 2025, 09:00): the strip of
// the app bar, the daily menu with one and with three shifts, the inputs the
// daily workbook gets, the weekly workbook written for the shown week,
// failures shown red with nothing left half-written, the calendar's range.
#include "legacy/roster/dienstplan_export.h"

#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/dienstplan_page.h"
#include "legacy/roster/bericht/tagesbericht_mappe.h"
#include "legacy/roster/roster_pager.h"
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"
#include "legacy/compat/protokoll_kopf.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "errors/errors.h"

#include "../../roster_day/roster_vm_fixture.h"
#include "../../../../docs/tests/sheet/excel/xlsx_read_back.h"

#include "components/veyl_widgets.h"
#include "components/veyl_overlays.h"
#include "components/veyl_pickers.h"
#include "components/veyl_snack_bar.h"
#include "temp_folder.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace veyl::legacy::roster {
namespace export_test {

using day_document::DayData;
using docs::testing::ReadWorkbook;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

QString q(const char* text) { return QString::fromUtf8(text); }

DateTime at(int day, int hour, int minute = 0) { return DateTime::local(2025, 3, day, hour, minute); }

QCoro::Task<compat::ProtokollKopf> festerKopf()
{
    compat::ProtokollKopf kopf;
    kopf.firma.name = QStringLiteral("Schiene & Co GmbH");
    kopf.firma.anschrift = QStringLiteral("Hafenstraße 1, Hamburg");
    kopf.firma.fussZeile = QStringLiteral("Amtsgericht Hamburg");
    co_return kopf;
}

QCoro::Task<compat::ProtokollKopf> kaputterKopf()
{
    throw StateError(QStringLiteral("Kopf nicht lesbar"));
    co_return compat::ProtokollKopf{};
}

// Day figures as the payroll would give them, for every day alike.
class FesteZahlen final : public roster_admin::TagesberichtZahlenQuelle {
public:
    std::optional<roster_admin::TagesberichtZahlen> zahlen_;
    QList<QDate> gefragt;
    QCoro::Task<std::optional<roster_admin::TagesberichtZahlen>> zahlen(QDate datum) override
    {
        gefragt.append(datum);
        std::optional<roster_admin::TagesberichtZahlen> z = zahlen_;
        co_return z;
    }
};

class DienstplanExportTest : public roster_day::fakes::RosterVmWidgetTest {
protected:
    void TearDown() override
    {
        plan.reset();
        RosterVmWidgetTest::TearDown();
    }

    DienstplanView& oeffnen(DienstplanExport::Umgebung berichte = {})
    {
        Dienstplan::Optionen optionen;
        optionen.umgebung.clock = time.clock();
        optionen.umgebung.timers = time.timers();
        optionen.umgebung.preferences = &device;
        optionen.umgebung.anwendungsZustand = false;
        if (!berichte.kopf)
            berichte.kopf = festerKopf;
        if (!berichte.tagesMappe && !echteTagesMappe)
            berichte.tagesMappe = [this](const bericht::TagesberichtMappeEingaben& e) {
                eingaben = e;
                return QByteArray("tagesmappe");
            };
        if (!berichte.ausgabe.ordner)
            berichte.ausgabe.ordner = [this] { return ordner.path(); };
        berichte.ausgabe.oeffnen = [this](const QString& pfad) {
            geoeffnet.append(pfad);
            return std::optional<QString>();
        };
        berichte.zahlen = zahlen;
        optionen.ansicht.berichte = std::move(berichte);
        plan = std::make_unique<Dienstplan>(*auth, std::move(optionen));
        plan->resize(900, 1000);
        plan->show();
        EXPECT_TRUE(waitUntil([&] { return plan->view()->sichtbareTagSeite() != nullptr; }));
        EXPECT_TRUE(waitUntil([&] { return !plan->viewModel().isLoadingPage; }));
        return *plan->view();
    }

    QAbstractButton* knopf(const char* name)
    {
        return plan->view()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    // The export sheet on screen now.
    VeylBottomSheet* offenesBlatt()
    {
        for (auto* sheet : plan->window()->findChildren<VeylBottomSheet*>(QStringLiteral("exportMenue")))
            if (sheet->isVisible() && !sheet->isClosing())
                return sheet;
        return nullptr;
    }
    // The export sheet on screen, once it is there.
    VeylBottomSheet* blatt()
    {
        waitUntil([&] { return offenesBlatt() != nullptr; });
        return offenesBlatt();
    }
    static QString titel(VeylBottomSheet* sheet)
    {
        return sheet->findChild<QLabel*>(QStringLiteral("exportMenueTitel"))->text();
    }
    static QStringList eintraege(VeylBottomSheet* sheet)
    {
        QStringList texte;
        for (int i = 1;; ++i) {
            auto* e = sheet->findChild<QPushButton*>(QStringLiteral("exportEintrag%1").arg(i));
            if (!e)
                return texte;
            QString text = e->text();
            text.replace(QLatin1Char('\n'), QStringLiteral(" / "));
            texte.append(text);
        }
    }
    static void waehle(VeylBottomSheet* sheet, int eintrag)
    {
        sheet->findChild<QPushButton*>(QStringLiteral("exportEintrag%1").arg(eintrag))->click();
    }
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden); }
    QString snackText() { return VeylSnackBarHost::of(plan->view())->currentText(); }
    bool fortschrittOffen()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(top); d && d->objectName() == QStringLiteral("exportFortschritt") && d->isVisible())
                return true;
        return false;
    }

    veyl::testing::TempFolder ordner;
    std::shared_ptr<FesteZahlen> zahlen = std::make_shared<FesteZahlen>();
    std::optional<bericht::TagesberichtMappeEingaben> eingaben;
    // The page's own daily workbook instead of the recording stand-in.
    bool echteTagesMappe = false;
    QStringList geoeffnet;
    std::unique_ptr<Dienstplan> plan;
};

TEST_F(DienstplanExportTest, below_the_app_bar_a_strip_carries_four_buttons_in_order)
{
    oeffnen();
    QWidget* streifenWidget = plan->view()->findChild<QWidget*>(QStringLiteral("dienstplanStreifen"));
    ASSERT_TRUE(streifenWidget);
    QWidget* kopf = plan->view()->findChild<QWidget*>(QStringLiteral("dienstplanKopf"));
    ASSERT_TRUE(kopf);
    EXPECT_GE(streifenWidget->mapTo(plan->view(), QPoint()).y(), kopf->mapTo(plan->view(), QPoint()).y() + kopf->height());
    QList<VeylIconButton*> knoepfe = streifenWidget->findChildren<VeylIconButton*>();
    std::sort(knoepfe.begin(), knoepfe.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList tips;
    for (auto* b : knoepfe)
        tips.append(b->toolTip());
    EXPECT_EQ(tips, (QStringList{q("Wochen & Monatsübersicht"), q("Gehe zu (Kalender)"),
                                 q("Wochenbericht erstellen (Excel)"), q("Tagesbericht erstellen (Excel)")}));
    for (auto* b : kopf->findChildren<VeylIconButton*>())
        EXPECT_FALSE(tips.contains(b->toolTip())) << b->toolTip().toStdString();
}

TEST_F(DienstplanExportTest, one_shift_goes_straight_to_the_format_and_writes_the_workbook)
{
    seedPlannedDay();
    oeffnen();
    knopf("tagesberichtExport")->click();
    VeylBottomSheet* format = blatt();
    ASSERT_TRUE(format);
    EXPECT_EQ(titel(format), q("Tagesbericht exportieren"));
    EXPECT_EQ(eintraege(format), QStringList{q("Excel-Tabelle / Tagesbericht-Formular für die Abrechnung")});
    waehle(format, 1);
    ASSERT_TRUE(waitUntil([&] { return !geoeffnet.isEmpty(); }));

    const QString name = q("Tagesbericht vom 03.03.2025 - Alpha - Unbekannt_090000.xlsx");
    EXPECT_EQ(dateien(), QStringList{name});
    EXPECT_EQ(geoeffnet, QStringList{QDir(ordner.path()).filePath(name)});
    EXPECT_FALSE(fortschrittOffen());
    ASSERT_TRUE(eingaben);
    EXPECT_EQ(eingaben->pageDate, QDate(2025, 3, 3));
    EXPECT_EQ(eingaben->displayName, q("Erika Muster"));
    EXPECT_EQ(eingaben->companyName, q("Schiene & Co GmbH"));
    EXPECT_EQ(eingaben->companyFooter, q("Amtsgericht Hamburg"));
    EXPECT_DOUBLE_EQ(eingaben->planHours, 8) << "the day's own figures without payroll";
    EXPECT_DOUBLE_EQ(eingaben->nightHours, 0);
    EXPECT_DOUBLE_EQ(eingaben->minimumHours, 8) << "no figures, no tenant minimum: 8 hours";
    EXPECT_TRUE(eingaben->payBreakTime);
    EXPECT_EQ(eingaben->monthActualHours, std::optional<double>(plan->viewModel().istStunden));
    EXPECT_EQ(eingaben->dayData->shifts.size(), 1u);
}

TEST_F(DienstplanExportTest, the_daily_export_writes_the_real_workbook)
{
    seedPlannedDay();
    echteTagesMappe = true;
    oeffnen();
    knopf("tagesberichtExport")->click();
    VeylBottomSheet* format = blatt();
    ASSERT_TRUE(format);
    waehle(format, 1);
    ASSERT_TRUE(waitUntil([&] { return !geoeffnet.isEmpty() || !snackText().isEmpty(); }));
    ASSERT_TRUE(snackText().isEmpty()) << snackText().toStdString();

    const QString name = q("Tagesbericht vom 03.03.2025 - Alpha - Unbekannt_090000.xlsx");
    ASSERT_EQ(dateien(), QStringList{name});
    QFile datei(QDir(ordner.path()).filePath(name));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const ReadWorkbook mappe = docs::testing::readBack(datei.readAll());
    ASSERT_FALSE(mappe.sheets.empty());
    EXPECT_EQ(mappe.sheets.front().name, q("Tagesbericht"));
    const auto& tag = mappe.sheet(q("Tagesbericht"));
    ASSERT_TRUE(tag.cell(q("A1")) && tag.cell(q("E2")));
    EXPECT_EQ(tag.cell(q("A1"))->text, q("Schiene & Co GmbH")) << "the company name without a logo";
    EXPECT_EQ(tag.cell(q("E2"))->text, q("Alpha")) << "the day's customer";
}

TEST_F(DienstplanExportTest, three_shifts_offer_the_day_or_one_shift)
{
    seedPlannedDay(false, 3);
    oeffnen();
    knopf("tagesberichtExport")->click();
    VeylBottomSheet* auswahl = blatt();
    ASSERT_TRUE(auswahl);
    EXPECT_EQ(titel(auswahl), q("Was soll exportiert werden?"));
    EXPECT_EQ(eintraege(auswahl), (QStringList{q("Ganzer Tag / Alle 3 Schichten zusammen"), q("Nur Schicht 1"),
                                               q("Nur Schicht 2"), q("Nur Schicht 3")}));
    waehle(auswahl, 3);
    ASSERT_TRUE(waitUntil([&] { return offenesBlatt() && titel(offenesBlatt()) == q("Schicht 2 exportieren"); }));
    VeylBottomSheet* format = offenesBlatt();
    waehle(format, 1);
    ASSERT_TRUE(waitUntil([&] { return eingaben.has_value(); }));
    ASSERT_EQ(eingaben->dayData->shifts.size(), 1u);
    EXPECT_EQ(eingaben->dayData->shifts[0].scheduleStartTime, at(3, 14));
    EXPECT_EQ(eingaben->dayData->scheduleStartTime, at(3, 14)) << "the single-shift fields follow the one shift";
    EXPECT_DOUBLE_EQ(eingaben->planHours, 8);
    EXPECT_EQ(plan->viewModel().currentData()->shifts.size(), 3u) << "the shown day keeps its shifts";

    // Dismissing a sheet ends the export.
    eingaben.reset();
    knopf("tagesberichtExport")->click();
    auswahl = blatt();
    ASSERT_TRUE(auswahl);
    auswahl->done(0);
    QApplication::processEvents();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(offenesBlatt(), nullptr);
    EXPECT_FALSE(eingaben);
}

TEST_F(DienstplanExportTest, figures_fall_back_to_the_tenant_and_the_roster)
{
    store.seedTenant(QStringLiteral("t1"), VeylMap{{QStringLiteral("minimumShiftHours"), 10.0}});
    seedPlannedDay();
    DienstplanView& view = oeffnen();
    runTask(view.berichte()->exportExcelReport(std::nullopt));
    ASSERT_TRUE(eingaben);
    EXPECT_DOUBLE_EQ(eingaben->minimumHours, 10) << "the tenant's minimum without figures";

    zahlen->zahlen_ = roster_admin::TagesberichtZahlen{.pausenBezahlt = false,
                                                       .mindestStunden = 6,
                                                       .feiertagsStunden = 1,
                                                       .nachtStunden = 2,
                                                       .sonntagsStunden = 3,
                                                       .istStundenMonat = 120,
                                                       .verpflegung = 14};
    eingaben.reset();
    runTask(view.berichte()->exportExcelReport(std::nullopt));
    ASSERT_TRUE(eingaben);
    EXPECT_DOUBLE_EQ(eingaben->minimumHours, 6);
    EXPECT_FALSE(eingaben->payBreakTime);
    EXPECT_DOUBLE_EQ(eingaben->nightHours, 2);
    EXPECT_DOUBLE_EQ(eingaben->sundayHours, 3);
    EXPECT_DOUBLE_EQ(eingaben->holidayHours, 1);
    EXPECT_DOUBLE_EQ(eingaben->vma, 14);
    EXPECT_EQ(eingaben->monthActualHours, std::optional<double>(120));
    EXPECT_EQ(zahlen->gefragt.last(), QDate(2025, 3, 3));

    // A shift number beyond the day's shifts ends the export without a report.
    eingaben.reset();
    runTask(view.berichte()->exportExcelReport(2));
    EXPECT_FALSE(eingaben);
}

TEST_F(DienstplanExportTest, failures_show_red_and_leave_no_file)
{
    seedPlannedDay();
    DienstplanExport::Umgebung berichte;
    berichte.tagesMappe = [](const bericht::TagesberichtMappeEingaben&) -> QByteArray {
        throw StateError(QStringLiteral("Mappe kaputt"));
    };
    DienstplanView& view = oeffnen(std::move(berichte));
    runTask(view.berichte()->exportExcelReport(std::nullopt));
    EXPECT_EQ(snackText(), q("Fehler beim Export: Mappe kaputt"));
    EXPECT_FALSE(fortschrittOffen());
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(DienstplanExportTest, an_unwritable_folder_fails_the_export_and_keeps_the_roster)
{
    seedPlannedDay();
    DienstplanExport::Umgebung berichte;
    const QString fehlt = ordner.file(q("gibt/es/nicht"));
    berichte.ausgabe.ordner = [fehlt] { return fehlt; };
    DienstplanView& view = oeffnen(std::move(berichte));
    runTask(view.berichte()->exportWeeklyExcelReport());
    EXPECT_TRUE(snackText().startsWith(q("Fehler beim Export: "))) << snackText().toStdString();
    EXPECT_FALSE(fortschrittOffen());
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(plan->viewModel().currentData()->shifts.size(), 1u);
    EXPECT_EQ(storedDay("20250303").value(QStringLiteral("dispoRevision")).toInt(), 1);
}

TEST_F(DienstplanExportTest, the_week_export_of_a_sunday_writes_monday_to_sunday)
{
    seedPlannedDay();
    seedDay("20250305", VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
    seedDay("20250309", VeylMap{{QStringLiteral("shifts"),
                                 VeylList{roster_day::fakes::rosterShift(at(9, 22), at(10, 6), "Nordbahn")}}});
    DienstplanView& view = oeffnen();
    view.springeZuTag(QDate(2025, 3, 9));
    ASSERT_TRUE(waitUntil([&] { return plan->viewModel().currentPageIndex == view.pager()->page() &&
                                       !plan->viewModel().isLoadingPage; }));

    knopf("wochenberichtExport")->click();
    VeylBottomSheet* format = blatt();
    ASSERT_TRUE(format);
    EXPECT_EQ(titel(format), q("Wochenbericht exportieren"));
    EXPECT_EQ(eintraege(format), QStringList{q("Excel-Tabelle / Wochenformular für die Abrechnung")});
    waehle(format, 1);
    ASSERT_TRUE(waitUntil([&] { return !geoeffnet.isEmpty(); }));

    const QString name = q("Wochenbericht ab 03.03.2025_090000.xlsx");
    ASSERT_EQ(dateien(), QStringList{name});
    QFile datei(QDir(ordner.path()).filePath(name));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const ReadWorkbook mappe = docs::testing::readBack(datei.readAll());
    const auto& blatt = mappe.sheet(q("Wochenbericht"));
    EXPECT_EQ(blatt.cell(q("I1"))->text, plan->viewModel().isDriverView ? q("Erika Muster (Triebfahrzeugführer)")
                                                                         : q("Erika Muster (Kastelor)"));
    EXPECT_EQ(blatt.cell(q("I2"))->text, q("Kalenderwoche 10"));
    // Monday's shift (loaded by the export), Tuesday empty, Wednesday on holiday, ..., Sunday's night shift.
    EXPECT_DOUBLE_EQ(blatt.cell(q("A6"))->number, bericht::mappe::datumWert(QDate(2025, 3, 3)));
    EXPECT_TRUE(blatt.cell(q("B6"))->text.startsWith(q("Plan 8:00  |  Ist "))) << blatt.cell(q("B6"))->text.toStdString();
    EXPECT_EQ(blatt.cell(q("D7"))->text, q("Alpha"));
    EXPECT_EQ(blatt.cell(q("C8"))->text, q("kein Eintrag"));
    EXPECT_EQ(blatt.cell(q("C9"))->text, q("Urlaub"));
    EXPECT_DOUBLE_EQ(blatt.cell(q("A13"))->number, bericht::mappe::datumWert(QDate(2025, 3, 9)));
    EXPECT_EQ(blatt.cell(q("D14"))->text, q("Nordbahn"));
    EXPECT_EQ(blatt.cell(q("A15"))->text, q("Summe Schichtdauer"));
    EXPECT_EQ(zahlen->gefragt.size(), 7);
}

TEST_F(DienstplanExportTest, the_weekly_export_reports_a_failing_header_red)
{
    DienstplanExport::Umgebung berichte;
    berichte.kopf = kaputterKopf;
    DienstplanView& view = oeffnen(std::move(berichte));
    runTask(view.berichte()->exportWeeklyExcelReport());
    EXPECT_EQ(snackText(), q("Fehler beim Export: Kopf nicht lesbar"));
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(DienstplanExportTest, the_calendar_spans_the_roster_and_jumps)
{
    DienstplanView& view = oeffnen();
    const auto picker = [&]() -> VeylDatePickerDialog* {
        VeylDatePickerDialog* found = nullptr;
        waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<VeylDatePickerDialog*>(top); d && d->isVisible())
                    found = d;
            for (auto* d : plan->window()->findChildren<VeylDatePickerDialog*>())
                if (d->isVisible())
                    found = d;
            return found != nullptr;
        });
        return found;
    };
    knopf("geheZuKalender")->click();
    VeylDatePickerDialog* dialog = picker();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->selectedDate(), QDate(2025, 3, 3));
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2035, 1, 8)) << "the last page; the day after is not offered";
    EXPECT_EQ(dialog->calendar()->locale().language(), QLocale::German);
    dialog->cancelButton()->click();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(view.pager()->page(), getPageIndexForDate(at(3, 9)));

    knopf("geheZuKalender")->click();
    dialog = picker();
    ASSERT_TRUE(dialog);
    dialog->setSelectedDate(QDate(2035, 1, 8));
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view.pager()->page() == kLastRosterPage; }));
}

TEST_F(DienstplanExportTest, pictures_of_the_strip_light_and_dark)
{
    seedPlannedDay(false, 3);
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        applyTheme(mode);
        oeffnen();
        savePicture(plan->view(),
                    mode == VeylThemeMode::light ? q("dienstplan_berichte_hell.png") : q("dienstplan_berichte_dunkel.png"));
        knopf("tagesberichtExport")->click();
        VeylBottomSheet* sheet = blatt();
        ASSERT_TRUE(sheet);
        // The sheet slides in from the bottom edge.
        EXPECT_TRUE(waitUntil([&] {
            return sheet->panel()->isVisible() && sheet->panel()->geometry().bottom() < sheet->height() &&
                   sheet->content()->height() >= sheet->content()->minimumSizeHint().height();
        }));
        savePicture(plan->window(), mode == VeylThemeMode::light ? q("dienstplan_berichte_auswahl_hell.png")
                                                                 : q("dienstplan_berichte_auswahl_dunkel.png"));
        blatt()->done(0);
        plan.reset();
    }
}

} // namespace export_test
} // namespace veyl::legacy::roster
