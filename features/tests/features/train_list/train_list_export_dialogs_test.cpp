// The train list's three export dialogs: what they start with, what they
// remember on the device, what they give back, and pictures in the light and
// the dark theme under build-test/screens/ (VEYL_SCREENS_DIR).
#include "features/train_list/train_list_export_dialogs.h"

#include "../../legacy/wagon_list_pro/wagon_list_screens.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "tenant/tenant_features.h"
#include "tokens/veyl_fonts.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::train_list;
using veyl::compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

template <typename T>
T* offen()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

// The dialog once it is shown and has read its preferences.
template <typename T>
T* geladen()
{
    T* dialog = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (dialog = offen<T>()) != nullptr && dialog->isLoaded(); }));
    return dialog;
}

QStringList wagen(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers.append(QStringLiteral("31 80 4350 %1").arg(i, 3, 10, QLatin1Char('0')));
    return numbers;
}

class TrainListExportDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VeylFonts::ensureLoaded(); }

    void SetUp() override
    {
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        seite.show();
    }
    void TearDown() override
    {
        LegacyDi::unregister<prefs::Preferences>();
        LegacyDi::unregister<VeylStore>();
        LegacyDi::unregister<VeylSessionSource>();
    }

    // The store and a signed-in session of tenant t1 with these operator switches.
    void mandantMit(const VeylMap& ownerFeatures)
    {
        store.seedTenant(QStringLiteral("t1"), VeylMap{{QStringLiteral("ownerFeatures"), ownerFeatures}});
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
    }

    prefs::MemoryPreferences device;
    veyl::testing::TenantTestStore store;
    FixedSession sessions{veyl::testing::sessionOf("t1", "u1", {VeylRole::kastelor})};
    QWidget seite;
};

// ---- values -----------------------------------------------------------------------------

TEST(TrainListExportValues, text_forms_name_type_and_value)
{
    EXPECT_EQ(textOf(TrainListExportKind::excelNxb), q("TrainListExportKind.excelNxb"));
    EXPECT_EQ(textOf(TrainListExportAction::share), q("TrainListExportAction.share"));
    EXPECT_EQ(textOf(docs::TsiTrainBrakePosition::llPlusP), q("TsiTrainBrakePosition.llPlusP"));
    EXPECT_EQ(textOf(docs::TsiParkingBrakeUnit::tonnes), q("TsiParkingBrakeUnit.tonnes"));
    EXPECT_EQ(textOf(TsiBrakedWeightBasis::afterDeductions), q("TsiBrakedWeightBasis.afterDeductions"));
}

TEST(TrainListExportValues, stored_options_hold_only_what_differs_from_the_default)
{
    struct Fall {
        const char* name;
        docs::WagonListSheetOptions options;
        QStringList stored;
    };
    const Fall faelle[] = {
        {"default", {true, false, false, false}, {}},
        {"portrait", {false, false, false, false}, {q("!landscape")}},
        {"all", {false, true, true, true}, {q("!landscape"), q("shortClass"), q("roundLoad"), q("roundTotal")}},
        {"rounding", {true, false, true, true}, {q("roundLoad"), q("roundTotal")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(storedExportOptions(f.options), f.stored);
        const docs::WagonListSheetOptions back = exportOptionsFrom(f.stored);
        EXPECT_EQ(back.landscape, f.options.landscape);
        EXPECT_EQ(back.shortWagonClass, f.options.shortWagonClass);
        EXPECT_EQ(back.roundLoad, f.options.roundLoad);
        EXPECT_EQ(back.roundTotal, f.options.roundTotal);
    }
}

TEST(TrainListExportValues, labels_lose_one_final_colon)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Erforderliche Bremshundertstel:", "Erforderliche Bremshundertstel"},
        {"Anrechenbare Festhaltekraft der Feststellbremsen, in :  ", "Anrechenbare Festhaltekraft der Feststellbremsen, in"},
        {"Zwei::", "Zwei:"},
        {"  ohne  ", "  ohne"},
        {"", ""},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(withoutColon(q(text)), q(erwartet)) << text;
}

TEST(TrainListExportValues, workbook_forms_name_the_wagons_they_leave_out)
{
    EXPECT_EQ(workbookCapacity(TrainListExportKind::excelTarvek), 53);
    EXPECT_EQ(workbookCapacity(TrainListExportKind::excelNxb), 55);
    EXPECT_EQ(workbookCapacity(TrainListExportKind::nationalPdf), std::nullopt);
    EXPECT_TRUE(wagonsBeyondForm(wagen(55), 55).isEmpty());
    EXPECT_EQ(wagonsBeyondForm(wagen(57), 55), (QStringList{q("56  31 80 4350 056"), q("57  31 80 4350 057")}));
}

// ---- export dialog ----------------------------------------------------------------------

TEST_F(TrainListExportDialogsTest, a_new_device_starts_landscape_and_stores_an_empty_list)
{
    QTimer::singleShot(0, [] {
        auto* dialog = offen<TrainListExportDialog>();
        ASSERT_TRUE(dialog);
        // Until the preferences are read only the progress shows, and the
        // confirming buttons wait.
        EXPECT_FALSE(dialog->isLoaded());
        EXPECT_FALSE(dialog->previewButton()->isEnabled());
        EXPECT_FALSE(dialog->shareButton()->isEnabled());
        EXPECT_TRUE(dialog->cancelButton()->isEnabled());
        ASSERT_TRUE(geladen<TrainListExportDialog>());
        EXPECT_TRUE(dialog->progress()->isHidden());
        EXPECT_EQ(dialog->orientation()->selectedIndex(), 0);
        EXPECT_FALSE(dialog->shortClassSwitch()->isChecked());
        EXPECT_FALSE(dialog->roundLoadBox()->isChecked());
        EXPECT_FALSE(dialog->roundTotalBox()->isChecked());
        dialog->previewButton()->click();
    });
    const std::optional<TrainListExportChoice> choice = runTask(showTrainListExport(&seite));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, TrainListExportKind::nationalPdf);
    EXPECT_EQ(choice->action, TrainListExportAction::preview);
    EXPECT_TRUE(choice->options.landscape);
    EXPECT_FALSE(choice->options.shortWagonClass || choice->options.roundLoad || choice->options.roundTotal);
    ASSERT_TRUE(device.contains(TrainListExportKeys::exportOptions));
    EXPECT_EQ(device.getTextList(TrainListExportKeys::exportOptions), QStringList{});
}

TEST_F(TrainListExportDialogsTest, stored_options_come_back_and_changes_are_stored)
{
    device.setTextList(TrainListExportKeys::exportOptions, {q("shortClass"), q("roundTotal")});
    QTimer::singleShot(0, [] {
        auto* dialog = geladen<TrainListExportDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->shortClassSwitch()->isChecked());
        EXPECT_FALSE(dialog->roundLoadBox()->isChecked());
        EXPECT_TRUE(dialog->roundTotalBox()->isChecked());
        dialog->kindButton(TrainListExportKind::international)->click();
        dialog->roundLoadBox()->click();
        dialog->shortClassSwitch()->click();
        dialog->shareButton()->click();
    });
    const std::optional<TrainListExportChoice> choice = runTask(showTrainListExport(&seite));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, TrainListExportKind::international);
    EXPECT_EQ(choice->action, TrainListExportAction::share);
    EXPECT_TRUE(choice->options.landscape);
    EXPECT_FALSE(choice->options.shortWagonClass);
    EXPECT_TRUE(choice->options.roundLoad);
    EXPECT_TRUE(choice->options.roundTotal);
    EXPECT_EQ(device.getTextList(TrainListExportKeys::exportOptions), (QStringList{q("roundLoad"), q("roundTotal")}));
}

TEST_F(TrainListExportDialogsTest, portrait_then_a_workbook_returns_landscape_off_but_stores_the_choice)
{
    mandantMit(VeylMap{{QStringLiteral("excelTarvek"), true}, {QStringLiteral("excelNxb"), true}});
    QTimer::singleShot(0, [] {
        auto* dialog = geladen<TrainListExportDialog>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(waitUntil([&] { return !dialog->kindButton(TrainListExportKind::excelNxb)->isHidden(); }));
        // Landscape first: the workbook still shows portrait, disabled.
        dialog->kindButton(TrainListExportKind::excelTarvek)->click();
        EXPECT_EQ(dialog->orientation()->selectedIndex(), 1);
        EXPECT_FALSE(dialog->orientation()->isEnabled());
        dialog->kindButton(TrainListExportKind::nationalPdf)->click();
        EXPECT_EQ(dialog->orientation()->selectedIndex(), 0);
        EXPECT_TRUE(dialog->orientation()->isEnabled());
        QTest::mouseClick(dialog->orientation(), Qt::LeftButton, Qt::NoModifier,
                          dialog->orientation()->segmentRect(1).center());
        EXPECT_FALSE(dialog->options().landscape);
        dialog->kindButton(TrainListExportKind::excelNxb)->click();
        EXPECT_EQ(dialog->orientation()->selectedIndex(), 1);
        EXPECT_FALSE(dialog->orientation()->isEnabled());
        dialog->previewButton()->click();
    });
    const std::optional<TrainListExportChoice> choice = runTask(showTrainListExport(&seite));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, TrainListExportKind::excelNxb);
    EXPECT_FALSE(choice->options.landscape);
    EXPECT_EQ(device.getTextList(TrainListExportKeys::exportOptions), QStringList{q("!landscape")});
}

TEST_F(TrainListExportDialogsTest, workbooks_are_offered_only_with_their_operator_switch)
{
    struct Fall {
        const char* name;
        bool signedIn;
        VeylMap switches;
        bool tarvek;
        bool nxb;
    };
    const Fall faelle[] = {
        {"signed out", false, {}, false, false},
        {"no switches", true, {}, false, false},
        {"tarvek only", true, VeylMap{{QStringLiteral("excelTarvek"), true}}, true, false},
        {"both", true, VeylMap{{QStringLiteral("excelTarvek"), true}, {QStringLiteral("excelNxb"), true}}, true, true},
        {"switched off", true, VeylMap{{QStringLiteral("excelNxb"), false}}, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        LegacyDi::unregister<VeylStore>();
        LegacyDi::unregister<VeylSessionSource>();
        if (f.signedIn)
            mandantMit(f.switches);
        const int readsBefore = store.reads;
        QTimer::singleShot(0, [&f, this, readsBefore] {
            auto* dialog = geladen<TrainListExportDialog>();
            ASSERT_TRUE(dialog);
            if (f.signedIn) {
                EXPECT_TRUE(waitUntil([&] { return store.reads > readsBefore; }));
            }
            QCoreApplication::processEvents();
            EXPECT_FALSE(dialog->kindButton(TrainListExportKind::nationalPdf)->isHidden());
            EXPECT_FALSE(dialog->kindButton(TrainListExportKind::international)->isHidden());
            EXPECT_EQ(!dialog->kindButton(TrainListExportKind::excelTarvek)->isHidden(), f.tarvek);
            EXPECT_EQ(!dialog->kindButton(TrainListExportKind::excelNxb)->isHidden(), f.nxb);
            dialog->cancelButton()->click();
        });
        EXPECT_FALSE(runTask(showTrainListExport(&seite)));
    }
}

TEST_F(TrainListExportDialogsTest, a_workbook_that_cannot_take_every_wagon_names_the_missing_ones)
{
    mandantMit(VeylMap{{QStringLiteral("excelTarvek"), true}, {QStringLiteral("excelNxb"), true}});
    struct Fall {
        const char* name;
        int wagons;
        TrainListExportKind kind;
        QStringList missing;
    };
    const Fall faelle[] = {
        {"tarvek 53", 53, TrainListExportKind::excelTarvek, {}},
        {"tarvek 55", 55, TrainListExportKind::excelTarvek, {q("54  31 80 4350 054"), q("55  31 80 4350 055")}},
        {"nxb 55", 55, TrainListExportKind::excelNxb, {}},
        {"nxb 56", 56, TrainListExportKind::excelNxb, {q("56  31 80 4350 056")}},
        {"pdf 60", 60, TrainListExportKind::nationalPdf, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTimer::singleShot(0, [&f] {
            auto* dialog = geladen<TrainListExportDialog>();
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(waitUntil([&] { return !dialog->kindButton(TrainListExportKind::excelNxb)->isHidden(); }));
            dialog->kindButton(f.kind)->click();
            if (f.missing.isEmpty()) {
                EXPECT_TRUE(dialog->overflowWarning()->isHidden());
            } else {
                EXPECT_FALSE(dialog->overflowWarning()->isHidden());
                const QString capacity = QString::number(*workbookCapacity(f.kind));
                EXPECT_EQ(dialog->overflowText(),
                          veylTexts().nxbTooManyWagons(QString::number(f.wagons), capacity) + QLatin1Char('\n') +
                              f.missing.join(QLatin1Char('\n')));
            }
            dialog->cancelButton()->click();
        });
        EXPECT_FALSE(runTask(showTrainListExport(&seite, wagen(f.wagons))));
    }
    EXPECT_FALSE(device.contains(TrainListExportKeys::exportOptions)) << "cancelling stores nothing";
}

TEST_F(TrainListExportDialogsTest, a_dialog_closed_before_its_preferences_are_read_gives_nothing)
{
    device.setTextList(TrainListExportKeys::exportOptions, {q("shortClass")});
    QTimer::singleShot(0, [] {
        auto* dialog = offen<TrainListExportDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->isLoaded());
        dialog->reject();
    });
    EXPECT_FALSE(runTask(showTrainListExport(&seite)));
    EXPECT_EQ(device.getTextList(TrainListExportKeys::exportOptions), QStringList{q("shortClass")});
}

// ---- customer details dialog ------------------------------------------------------------

TEST_F(TrainListExportDialogsTest, the_nxb_dialog_warns_above_fifty_five_wagons)
{
    for (const int count : {55, 56}) {
        SCOPED_TRACE(count);
        QTimer::singleShot(0, [count] {
            auto* dialog = geladen<TrainListNxbDialog>();
            ASSERT_TRUE(dialog);
            if (count == 55) {
                EXPECT_TRUE(dialog->tooManyWarning()->isHidden());
            } else {
                EXPECT_EQ(dialog->tooManyText(), veylTexts().nxbTooManyWagons(q("56"), q("55")) +
                                                     QLatin1Char('\n') + q("56  31 80 4350 056"));
            }
            dialog->cancelButton()->click();
        });
        EXPECT_FALSE(runTask(showTrainListNxbDetails(&seite, q("Anna"), count, wagen(count))));
    }
}

TEST_F(TrainListExportDialogsTest, the_stored_preparer_wins_over_the_default_even_when_empty)
{
    struct Fall {
        const char* name;
        std::optional<QString> stored;
        QString shown;
    };
    const Fall faelle[] = {
        {"nothing stored", std::nullopt, q("Anna Schmidt")},
        {"stored name", q("Bernd Kurz"), q("Bernd Kurz")},
        {"stored empty", QString(), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        device.remove(TrainListExportKeys::nxbPreparedBy);
        if (f.stored)
            device.setText(TrainListExportKeys::nxbPreparedBy, *f.stored);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = geladen<TrainListNxbDialog>();
            ASSERT_TRUE(dialog);
            shown = dialog->preparedByField()->text();
            dialog->cancelButton()->click();
        });
        EXPECT_FALSE(runTask(showTrainListNxbDetails(&seite, q("Anna Schmidt"), 3)));
        EXPECT_EQ(shown, f.shown);
    }
}

TEST_F(TrainListExportDialogsTest, the_nxb_dialog_gives_its_defaults_and_stores_the_trimmed_preparer)
{
    QTimer::singleShot(0, [] {
        auto* dialog = geladen<TrainListNxbDialog>();
        ASSERT_TRUE(dialog);
        dialog->preparedByField()->setText(q("  Anna Schmidt "));
        dialog->confirmButton()->click();
    });
    std::optional<TrainListNxbDetails> details = runTask(showTrainListNxbDetails(&seite, q("Vorgabe"), 10));
    ASSERT_TRUE(details);
    TrainListNxbDetails erwartet;
    erwartet.preparedBy = q("Anna Schmidt");
    EXPECT_EQ(*details, erwartet);
    EXPECT_EQ(details->protocol.level, docs::NxbPreparationLevel::level3n);
    EXPECT_EQ(details->protocol.brakeTest, docs::NxbBrakeTest::full);
    EXPECT_EQ(details->protocol.role, docs::NxbStaffRole::examiner3);
    EXPECT_TRUE(details->protocol.tailSignals);
    EXPECT_FALSE(details->protocol.exceptionalTransports);
    EXPECT_EQ(device.getText(TrainListExportKeys::nxbPreparedBy), q("Anna Schmidt"));

    QTimer::singleShot(0, [] {
        auto* dialog = geladen<TrainListNxbDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->preparedByField()->text(), q("Anna Schmidt"));
        dialog->trainDriverField()->setText(q(" Tom "));
        dialog->wagonInspectorField()->setText(q("Kai"));
        dialog->wagonExaminerField()->setText(q("Uwe"));
        dialog->trackField()->setText(q(" 7 "));
        dialog->preparedAtField()->setText(q("13:05"));
        dialog->brakeTestAtField()->setText(q("13:40"));
        dialog->locomotiveField()->setText(q("91 80 6185 123-7"));
        dialog->levelChoice()->setCurrentIndex(2);
        dialog->brakeTestChoice()->setCurrentIndex(2);
        dialog->roleChoice()->setCurrentIndex(3);
        dialog->preparationRestrictedBox()->click();
        dialog->brakeTestRestrictedBox()->click();
        dialog->exceptionalTransportsBox()->click();
        dialog->tailSignalsBox()->click();
        dialog->confirmButton()->click();
    });
    details = runTask(showTrainListNxbDetails(&seite, q("Vorgabe"), 10));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->trainDriver, q("Tom"));
    EXPECT_EQ(details->wagonInspector, q("Kai"));
    EXPECT_EQ(details->wagonExaminer, q("Uwe"));
    const docs::NxbPreparationProtocol& p = details->protocol;
    EXPECT_EQ(p.track, q("7"));
    EXPECT_EQ(p.preparedAt, q("13:05"));
    EXPECT_EQ(p.brakeTestAt, q("13:40"));
    EXPECT_EQ(p.locomotiveNumber, q("91 80 6185 123-7"));
    EXPECT_EQ(p.level, docs::NxbPreparationLevel::level4);
    EXPECT_EQ(p.brakeTest, docs::NxbBrakeTest::simplified);
    EXPECT_EQ(p.role, docs::NxbStaffRole::operationsOfficer);
    EXPECT_TRUE(p.preparationRestricted);
    EXPECT_TRUE(p.brakeTestRestricted);
    EXPECT_TRUE(p.exceptionalTransports);
    EXPECT_FALSE(p.tailSignals);
}

// ---- international dialog ---------------------------------------------------------------

TEST_F(TrainListExportDialogsTest, the_international_dialog_starts_from_the_train_and_the_stored_entries)
{
    struct Fall {
        const char* name;
        std::optional<QString> language;
        QString expected;
    };
    const Fall faelle[] = {
        {"nothing stored", std::nullopt, q("de")},
        {"french", q("fr"), q("fr")},
        {"unknown code", q("it"), q("de")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        device.remove(TrainListExportKeys::tsiLanguage);
        if (f.language)
            device.setText(TrainListExportKeys::tsiLanguage, *f.language);
        QTimer::singleShot(0, [] {
            auto* dialog = geladen<TrainListInternationalDialog>();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->validFromField()->text(), q("Maschen Rbf"));
            EXPECT_EQ(dialog->validToField()->text(), q("Basel Bad Rbf"));
            EXPECT_EQ(dialog->createdByField()->text(), q("Anna Schmidt"));
            EXPECT_EQ(dialog->issuingField()->text(), QString());
            EXPECT_EQ(dialog->countryRows().size(), 1u);
            dialog->confirmButton()->click();
        });
        const auto choice =
            runTask(showTrainListInternational(&seite, q("Anna Schmidt"), q("Maschen Rbf"), q("Basel Bad Rbf")));
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->language, f.expected);
        TrainListInternationalDetails erwartet;
        erwartet.validFrom = q("Maschen Rbf");
        erwartet.validTo = q("Basel Bad Rbf");
        erwartet.createdBy = q("Anna Schmidt");
        EXPECT_EQ(choice->details, erwartet);
        EXPECT_EQ(device.getText(TrainListExportKeys::tsiLanguage), f.expected);
    }
}

TEST_F(TrainListExportDialogsTest, country_rows_are_limited_to_six_and_blank_ones_are_dropped)
{
    device.setText(TrainListExportKeys::tsiIssuing, q("Muster Rail GmbH"));
    device.setText(TrainListExportKeys::tsiCreatedBy, q("Bernd"));
    QTimer::singleShot(0, [] {
        auto* dialog = geladen<TrainListInternationalDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->issuingField()->text(), q("Muster Rail GmbH"));
        EXPECT_EQ(dialog->createdByField()->text(), q("Bernd"));
        EXPECT_FALSE(dialog->countryRows()[0].remove->isEnabled()) << "one row stays";
        for (int i = 0; i < 5; ++i)
            dialog->addCountryButton()->click();
        EXPECT_EQ(dialog->countryRows().size(), 6u);
        EXPECT_FALSE(dialog->addCountryButton()->isEnabled());
        EXPECT_EQ(dialog->addCountryButton()->text(), veylTexts().tsiCountriesFull());
        for (const auto& row : dialog->countryRows())
            EXPECT_TRUE(row.remove->isEnabled());
        const auto& rows = dialog->countryRows();
        QTest::keyClicks(rows[0].code, q("de"));
        EXPECT_EQ(rows[0].code->text(), q("DE")) << "typed in capitals";
        rows[0].category->setText(q("Gz "));
        rows[0].vmax->setText(q("100"));
        rows[2].category->setText(q("TEC"));
        rows[3].code->setText(q(" ch"));
        rows[3].vmax->setText(q("80"));
        rows[5].code->setText(q("   "));
        dialog->countryRows()[4].remove->click();
        EXPECT_EQ(dialog->countryRows().size(), 5u);
        EXPECT_TRUE(dialog->addCountryButton()->isEnabled());
        EXPECT_EQ(dialog->addCountryButton()->text(), veylTexts().tsiAddCountry());

        dialog->issuingField()->setText(q(" DB Cargo "));
        dialog->brakePositionChoice()->setCurrentIndex(2);
        dialog->unitChoice()->setCurrentIndex(0);
        dialog->brakePercentageField()->setText(q(" 55,5 "));
        dialog->lineCategoryField()->setText(q("d4"));
        dialog->remarksField()->setPlainText(q(" Lü-Sendung \n"));
        dialog->specificsField()->setPlainText(q("keine"));
        dialog->exceptionalBox()->click();
        dialog->wasteBox()->click();
        dialog->etcsCategoryField()->setText(q("FP2"));
        dialog->etcsVmaxField()->setText(q("100"));
        dialog->verifiedByField()->setText(q("Uwe"));
        dialog->verificationDateField()->setText(q("17.12.2026"));
        dialog->verificationTimeField()->setText(q("14:05"));
        dialog->noteField()->setPlainText(q("ok"));
        dialog->languageChoice()->setCurrentIndex(6);
        dialog->confirmButton()->click();
    });
    const auto choice = runTask(showTrainListInternational(&seite, q("Anna"), {}, {}));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->language, q("da"));
    const TrainListInternationalDetails& d = choice->details;
    EXPECT_EQ(d.countryCodes, (QStringList{q("DE"), QString(), q("CH")}));
    EXPECT_EQ(d.trainCategories, (QStringList{q("Gz"), q("TEC"), QString()}));
    EXPECT_EQ(d.vmaxPerCountry, (QStringList{q("100"), QString(), q("80")}));
    EXPECT_EQ(d.issuingRu, q("DB Cargo"));
    EXPECT_EQ(d.brakePosition, docs::TsiTrainBrakePosition::gPlusP);
    EXPECT_EQ(d.parkingBrakeUnit, docs::TsiParkingBrakeUnit::tonnes);
    EXPECT_EQ(d.requiredBrakePercentage, q("55,5"));
    EXPECT_EQ(d.requiredLineCategory, q("d4")) << "not put in capitals here";
    EXPECT_EQ(d.remarksDuringRun, q("Lü-Sendung"));
    EXPECT_EQ(d.trainSpecifics, q("keine"));
    EXPECT_TRUE(d.hasExceptionalConsignment);
    EXPECT_FALSE(d.hasAdditionalDocuments);
    EXPECT_TRUE(d.hasWasteTransports);
    EXPECT_EQ(d.etcsTrainCategory, q("FP2"));
    EXPECT_EQ(d.etcsVmax, q("100"));
    EXPECT_EQ(d.verifiedBy, q("Uwe"));
    EXPECT_EQ(d.verificationDate, q("17.12.2026"));
    EXPECT_EQ(d.verificationTime, q("14:05"));
    EXPECT_EQ(d.note, q("ok"));
    EXPECT_FALSE(d.hasDangerousGoods.has_value());
    EXPECT_FALSE(d.lineCategoryPerVehicle.has_value());
    EXPECT_EQ(device.getText(TrainListExportKeys::tsiIssuing), q("DB Cargo"));
    EXPECT_EQ(device.getText(TrainListExportKeys::tsiCreatedBy), q("Bernd"));
    EXPECT_EQ(device.getText(TrainListExportKeys::tsiLanguage), q("da"));
}

TEST_F(TrainListExportDialogsTest, cancelling_any_dialog_gives_nothing_and_stores_nothing)
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = geladen<TrainListInternationalDialog>()) {
            dialog->issuingField()->setText(q("X"));
            dialog->cancelButton()->click();
        }
    });
    EXPECT_FALSE(runTask(showTrainListInternational(&seite, q("Anna"), {}, {})));
    QTimer::singleShot(0, [] {
        if (auto* dialog = geladen<TrainListNxbDialog>()) {
            dialog->preparedByField()->setText(q("X"));
            dialog->reject();
        }
    });
    EXPECT_FALSE(runTask(showTrainListNxbDetails(&seite, q("Anna"), 2)));
    EXPECT_TRUE(device.keys().isEmpty());
}

// ---- pictures ---------------------------------------------------------------------------

TEST_F(TrainListExportDialogsTest, pictures_of_the_three_dialogs_in_light_and_dark)
{
    using legacy::wagon_list_pro::testing::screensDir;
    using legacy::wagon_list_pro::testing::setScreenTheme;
    for (const bool dark : {false, true}) {
        setScreenTheme(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto save = [&](QDialog& dialog, const QString& name) {
            dialog.show();
            ASSERT_TRUE(waitUntil([&] { return dialog.findChild<VeylCircularProgress*>()->isHidden(); }));
            QCoreApplication::processEvents();
            dialog.adjustSize();
            dialog.resize(dialog.width(), std::max(dialog.height(), 720));
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog.grab().save(QDir(screensDir()).filePath(name + theme + QStringLiteral(".png"))));
        };
        TrainListExportDialog exportDialog(&device, wagen(56));
        exportDialog.setOwnerFeatures(TenantOwnerFeatures(
            QSet<QString>{QStringLiteral("excelTarvek"), QStringLiteral("excelNxb")}));
        exportDialog.kindButton(TrainListExportKind::excelTarvek)->setChecked(true);
        save(exportDialog, QStringLiteral("train_list_export_"));
        TrainListNxbDialog nxb(&device, q("Anna Schmidt"), 57, wagen(57));
        save(nxb, QStringLiteral("train_list_nxb_"));
        TrainListInternationalDialog international(&device, q("Anna Schmidt"), q("Maschen Rbf"), q("Basel Bad Rbf"));
        international.addCountry();
        save(international, QStringLiteral("train_list_international_"));
        // The countries and the signature block at the end.
        auto* scroll = international.findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_TRUE(international.grab().save(
            QDir(screensDir()).filePath(QStringLiteral("train_list_international_end_") + theme + QStringLiteral(".png"))));
    }
    setScreenTheme(false);
}

} // namespace
