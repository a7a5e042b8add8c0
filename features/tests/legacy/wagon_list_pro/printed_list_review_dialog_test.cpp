// The review of read wagon rows offscreen: preparation of the rows, the
// global load on ticked rows only, the records of known and new wagons, and
// pictures in the light and the dark theme under build-test/screens/.
#include "legacy/wagon_list_pro/printed_list_review_dialog.h"

#include "legacy/wagon_list_pro/load_list_import.h"

#include "components/veyl_snack_bar.h"
#include "documents/veyl_document_reader.h"
#include "layout/document_layout.h"
#include "legacy/compat/legacy_di.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"
#include "prefs/preferences.h"
#include "value/veyl_value.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;
using ::veyl::testing::waitUntil;

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

using ::veyl::legacy::wagon_list_pro::testing::themeSetzen;

VeylMap zeile(const VeylValue& number, const VeylValue& load, const QString& hinweis = {})
{
    VeylMap map;
    map.insert(QStringLiteral("number"), number);
    map.insert(QStringLiteral("load"), load);
    if (!hinweis.isEmpty())
        map.insert(QStringLiteral("hinweis"), hinweis);
    map.insert(QStringLiteral("rid"), QStringLiteral("UN 1202"));
    return map;
}

VeylMap stamm(const QString& digits, std::optional<QString> gattung)
{
    VeylMap map;
    map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), digits);
    map.insert(QStringLiteral("Wagennummer"), QStringLiteral("37 80 4556 481-2"));
    map.insert(QStringLiteral("Max Ladung"), 58.5);
    map.insert(QStringLiteral("Leergewicht"), 24.0);
    map.insert(QStringLiteral("LüP"), 19.9);
    map.insert(QStringLiteral("Achsen"), 4);
    if (gattung)
        map.insert(QStringLiteral("Gattung"), *gattung);
    return map;
}

// Knows two wagons, one of them without a type; records what was asked.
struct Stammdaten {
    QStringList gefragt;
    PrintedListReviewDialog::Nachschlagen nachschlagen()
    {
        return [this](QString digits) -> QCoro::Task<std::optional<VeylMap>> {
            gefragt << digits;
            if (digits == QLatin1String("37804556481"))
                co_return stamm(digits, QStringLiteral("Zacns"));
            if (digits == QLatin1String("33806652007"))
                co_return stamm(digits, std::nullopt);
            co_return std::nullopt;
        };
    }
};

QList<VeylMap> dreiZeilen()
{
    return {zeile(QStringLiteral("31 80 4960 255-4"), 68.4, QStringLiteral("schlecht lesbar")),
            zeile(QStringLiteral("378045564812"), 0), zeile(qint64(33806652007), QStringLiteral("68,4"))};
}

class ReviewTest : public ::testing::Test {
protected:
    std::unique_ptr<PrintedListReviewDialog> oeffne(QList<VeylMap> rows, std::optional<QString> title = std::nullopt)
    {
        auto dialog = std::make_unique<PrintedListReviewDialog>(std::move(rows), std::move(title),
                                                                stammdaten.nachschlagen());
        dialog->show();
        EXPECT_TRUE(waitUntil([&] { return !dialog->isLoading(); }));
        return dialog;
    }
    Stammdaten stammdaten;
};

QStringList texte(const QWidget* wurzel, const QString& name)
{
    QStringList result;
    for (const QLabel* label : wurzel->findChildren<QLabel*>(name))
        result << label->text();
    return result;
}

TEST_F(ReviewTest, rows_are_prepared_from_digits_load_and_hint)
{
    auto dialog = oeffne(dreiZeilen());
    EXPECT_EQ(stammdaten.gefragt,
              (QStringList{QStringLiteral("31804960255"), QStringLiteral("37804556481"), QStringLiteral("33806652007")}))
        << "twelve digits are cut to the first eleven";
    const QList<ReviewWagonItem>& items = dialog->items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).loadController->text(), QStringLiteral("68,4"));
    EXPECT_EQ(items.at(1).loadController->text(), QStringLiteral("0"));
    EXPECT_EQ(items.at(2).loadController->text(), QStringLiteral("0")) << "a load given as text is no number";
    EXPECT_FALSE(items.at(0).isKnown);
    EXPECT_TRUE(items.at(1).isKnown);
    EXPECT_EQ(items.at(0).hint, QStringLiteral("schlecht lesbar"));
    EXPECT_FALSE(items.at(1).hint);
    for (const ReviewWagonItem& item : items)
        EXPECT_TRUE(item.isSelected->isChecked());
    EXPECT_EQ(texte(dialog.get(), QStringLiteral("status")),
              (QStringList{QStringLiteral("Unbekannt"), QStringLiteral("Zacns"), QStringLiteral("Vorhanden")}));
    EXPECT_EQ(texte(dialog.get(), QStringLiteral("nummer")).constFirst(), QStringLiteral("31 80 4960 255-6"));
    EXPECT_EQ(texte(dialog.get(), QStringLiteral("titel")), QStringList{QStringLiteral("Wagenliste Review")});
    EXPECT_EQ(dialog->findChildren<QToolButton*>(QStringLiteral("ergaenzen")).size(), 1) << "new wagons only";
    EXPECT_TRUE(dialog->uebernehmenButton()->isEnabled());
}

TEST_F(ReviewTest, the_global_load_goes_to_ticked_rows_only)
{
    auto dialog = oeffne(dreiZeilen());
    const QList<ReviewWagonItem>& items = dialog->items();
    items.at(2).isSelected->setChecked(false);
    items.at(2).loadController->setText(QStringLiteral("7,5"));

    dialog->globalLoadField()->setText(QStringLiteral("abc"));
    dialog->setzenButton()->click();
    EXPECT_EQ(items.at(0).loadController->text(), QStringLiteral("68,4")) << "letters change nothing";

    dialog->globalLoadField()->clear();
    QTest::keyClicks(dialog->globalLoadField(), QStringLiteral("2x0.55"));
    EXPECT_EQ(dialog->globalLoadField()->text(), QStringLiteral("20,5")) << "the field takes one decimal";
    dialog->setzenButton()->click();
    EXPECT_EQ(items.at(0).loadController->text(), QStringLiteral("20,5"));
    EXPECT_EQ(items.at(1).loadController->text(), QStringLiteral("20,5"));
    EXPECT_EQ(items.at(2).loadController->text(), QStringLiteral("7,5"));

    dialog->uebernehmenButton()->click();
    ASSERT_TRUE(dialog->ergebnis());
    const QList<VeylMap>& records = *dialog->ergebnis();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).value(QStringLiteral("Gewicht Ladung")).toDouble(), 20.5);
    EXPECT_EQ(records.at(1).value(QStringLiteral("Gewicht Ladung")).toDouble(), 20.5);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ReviewTest, known_wagons_keep_their_master_data_and_new_ones_get_seven_entries)
{
    auto dialog = oeffne({zeile(QStringLiteral("31 80 4960 255-6"), 12), zeile(QStringLiteral("37 80 4556 481-2"), 3),
                          zeile(QStringLiteral("12 34"), 0)});
    dialog->items().at(2).loadController->setText(QStringLiteral("viel"));
    dialog->confirmSelection();
    ASSERT_TRUE(dialog->ergebnis());
    const QList<VeylMap>& records = *dialog->ergebnis();
    ASSERT_EQ(records.size(), 3);

    VeylMap neu;
    neu.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31804960255"));
    neu.insert(QStringLiteral("Wagennummer"), QStringLiteral("31 80 4960 255-6"));
    neu.insert(QStringLiteral("Gattung"), QString());
    neu.insert(QStringLiteral("Achsen"), 4);
    neu.insert(QStringLiteral("LüP"), 0.0);
    neu.insert(QStringLiteral("Leergewicht"), 0.0);
    neu.insert(QStringLiteral("Gewicht Ladung"), 12.0);
    EXPECT_EQ(records.at(0), neu);
    EXPECT_EQ(records.at(0).size(), 7);

    VeylMap bekannt = stamm(QStringLiteral("37804556481"), QStringLiteral("Zacns"));
    bekannt.insert(QStringLiteral("Gewicht Ladung"), 3.0);
    EXPECT_EQ(records.at(1), bekannt);

    EXPECT_EQ(records.at(2).value(QStringLiteral("Wagennummer_RAW_11_DIGIT")).toText(), QStringLiteral("1234"));
    EXPECT_EQ(records.at(2).value(QStringLiteral("Gewicht Ladung")).toDouble(), 0.0) << "a load that is no number";
}

TEST_F(ReviewTest, nothing_ticked_gives_an_empty_list_and_no_rows_cannot_be_confirmed)
{
    auto dialog = oeffne(dreiZeilen());
    for (const ReviewWagonItem& item : dialog->items())
        item.isSelected->setChecked(false);
    dialog->uebernehmenButton()->click();
    ASSERT_TRUE(dialog->ergebnis());
    EXPECT_TRUE(dialog->ergebnis()->isEmpty());

    auto leer = oeffne({});
    EXPECT_TRUE(leer->items().isEmpty());
    EXPECT_FALSE(leer->uebernehmenButton()->isEnabled());
}

TEST_F(ReviewTest, the_edit_button_of_a_new_wagon_only_explains)
{
    QWidget screen;
    screen.resize(700, 500);
    screen.show();
    auto dialog = std::make_unique<PrintedListReviewDialog>(dreiZeilen(), std::nullopt, stammdaten.nachschlagen(), &screen);
    dialog->show();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isLoading(); }));
    dialog->findChild<QToolButton*>(QStringLiteral("ergaenzen"))->click();
    EXPECT_EQ(VeylSnackBarHost::of(dialog.get())->currentText(),
              QStringLiteral("Hinweis: Fehlende Daten können nach dem Import im Detail-Fenster ergänzt werden."));
    EXPECT_EQ(dialog->items().at(0).loadController->text(), QStringLiteral("68,4"));
}

TEST_F(ReviewTest, opened_as_a_dialog_it_answers_the_records_or_none)
{
    QWidget screen;
    screen.show();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PrintedListReviewDialog*>(w); d && d->isVisible())
                d->reject();
    });
    EXPECT_FALSE(runTask(PrintedListReviewDialog::zeigen(&screen, dreiZeilen(), std::nullopt, stammdaten.nachschlagen())));

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PrintedListReviewDialog*>(w); d && d->isVisible()) {
                waitUntil([d] { return !d->isLoading(); });
                d->confirmSelection();
            }
    });
    const std::optional<QList<VeylMap>> records =
        runTask(PrintedListReviewDialog::zeigen(&screen, dreiZeilen(), QStringLiteral("Unsichere Zeilen prüfen"),
                                                stammdaten.nachschlagen()));
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 3);
}

// A reader that reads two wagon numbers without loads: both rows are unsure.
class NummernLeser final : public VeylDocumentReader {
public:
    QCoro::Task<layout::DocumentLayout> readLayout(QByteArray, QString) override
    {
        layout::DocumentLayout layout;
        layout.lines << layout::LayoutLine{QStringLiteral("31 80 4960 255-6"), 1}
                     << layout::LayoutLine{QStringLiteral("37 80 4556 481-2"), 1};
        co_return layout;
    }
};

TEST_F(ReviewTest, the_load_list_import_reviews_its_unsure_rows_here)
{
    NummernLeser leser;
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&leser);
    WagonAiService ki;
    LoadListImportService::Seams seams;
    seams.quelleWaehlen = [](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("pdf");
    };
    seams.dateiWaehlen = [](QPointer<QWidget>, QStringList) -> QCoro::Task<std::optional<FotoDatei>> {
        co_return FotoDatei{QStringLiteral("liste.pdf"), QByteArray("%PDF-1.4"), {}};
    };
    seams.pruefen = PrintedListReviewDialog::pruefung(stammdaten.nachschlagen());
    LoadListImportService service(ki, DokumentImport(), seams);

    auto wagen = [](const char* anzeige, const char* roh) {
        VeylMap map;
        map.insert(QStringLiteral("Wagennummer"), QString::fromLatin1(anzeige));
        map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString::fromLatin1(roh));
        map.insert(QStringLiteral("Gewicht Ladung"), 0.0);
        return map;
    };
    QList<VeylMap> liste{wagen("31 80 4960 255-6", "31804960255"), wagen("37 80 4556 481-2", "37804556481")};
    QString titel;
    QTimer::singleShot(0, [&titel] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<PrintedListReviewDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            waitUntil([d] { return !d->isLoading(); });
            titel = d->windowTitle();
            d->items().at(1).isSelected->setChecked(false);
            d->globalLoadField()->setText(QStringLiteral("24,5"));
            d->setzenButton()->click();
            d->uebernehmenButton()->click();
        }
    });
    QWidget screen;
    screen.show();
    const std::optional<ImportResult> ergebnis = runTask(service.startImportFlow({}, &screen, liste));
    compat::LegacyDi::unregister<VeylDocumentReader>();
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(titel, veylTexts().docReaderReviewTitle());
    ASSERT_EQ(ergebnis->matches.size(), 1);
    EXPECT_EQ(liste.at(0).value(QStringLiteral("Gewicht Ladung")).toDouble(), 24.5);
    EXPECT_EQ(liste.at(1).value(QStringLiteral("Gewicht Ladung")).toDouble(), 0.0) << "an unticked row stays as it was";
}

TEST_F(ReviewTest, pictures_in_the_light_and_the_dark_theme)
{
    for (const bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        auto dialog = oeffne(dreiZeilen(), QStringLiteral("Unsichere Zeilen prüfen"));
        dialog->resize(520, 480);
        dialog->items().at(1).isSelected->setChecked(false);
        QCoreApplication::processEvents();
        const QString name = dunkel ? QStringLiteral("gedruckte_liste_review_dark.png")
                                    : QStringLiteral("gedruckte_liste_review_light.png");
        EXPECT_TRUE(dialog->grab().save(QDir(screensDir()).filePath(name)));
    }
    themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
