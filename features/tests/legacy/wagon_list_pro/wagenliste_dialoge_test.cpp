// The shared dialogs of the wagon-list work offscreen: the dangerous-goods
// entry and its text, the station and dangerous-goods pickers, the station
// by hand, the report and the two questions before an export, with
// pictures in the light and the dark theme under build-test/screens/.
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"

#include "legacy/wagon_list_pro/wagon_validator_service.h"
#include "wagon_list_screens.h"
#include "wagon_list_test_support.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/search_history_service.h"

#include "components/veyl_widgets.h"


#include "run_task.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;
using testing::screensDir;
using testing::setScreenTheme;
using veyl::testing::runTask;

// --- RID entries ----------------------------------------------------------------------

struct RidCase {
    const char* name;
    const char* map;
    const char* unNummer;
    const char* benennung;
    const char* gefahrzettel; // nullptr: none
    const char* ausgabe;
};

constexpr RidCase kRidCases[] = {
    {"number_is_padded_to_four_digits", "{'UnNummer': 33, 'Benennung': 'Stoff'}", "0033", "Stoff", nullptr,
     "UN 0033"},
    {"empty_map", "{}", "0000", "Unbekannt", nullptr, "UN 0000"},
    {"with_label", "{'UnNummer': '1203', 'Benennung': 'Benzin', 'Gefahrzettel': '3'}", "1203", "Benzin", "3",
     "UN 1203, Gef 3"},
    {"empty_label_is_left_out", "{'UnNummer': '1005', 'Gefahrzettel': ''}", "1005", "Unbekannt", "", "UN 1005"},
    {"long_number_stays", "{'UnNummer': '12345'}", "12345", "Unbekannt", nullptr, "UN 12345"},
};

TEST(RidDataTest, entries_of_the_list_and_their_text)
{
    for (const RidCase& c : kRidCases) {
        SCOPED_TRACE(c.name);
        const RidData eintrag = RidData::fromMap(jsonMap(c.map));
        EXPECT_EQ(eintrag.unNummer, QString::fromUtf8(c.unNummer));
        EXPECT_EQ(eintrag.benennung, QString::fromUtf8(c.benennung));
        EXPECT_EQ(eintrag.gefahrzettel,
                  c.gefahrzettel ? std::optional<QString>(QString::fromUtf8(c.gefahrzettel)) : std::nullopt);
        EXPECT_EQ(eintrag.verketteteAusgabe(), QString::fromUtf8(c.ausgabe));
    }
}

struct EingabeCase {
    const char* name;
    const char* text;
    const char* expected; // nullptr: none
};

constexpr EingabeCase kEingabeCases[] = {
    {"four_digits", "1234", "UN 1234"},
    {"two_digits_are_not_padded", "33", "UN 33"},
    {"digits_with_blanks_around", " 0815 ", "UN 0815"},
    {"any_other_text_as_typed", "  Sonstiges Gefahrgut ", "Sonstiges Gefahrgut"},
    {"digits_and_letters", "UN 1203", "UN 1203"},
    {"blank", "   ", nullptr},
};

TEST(RidDataTest, a_typed_rid_text)
{
    for (const EingabeCase& c : kEingabeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WagenlisteDialoge::ridAusEingabe(QString::fromUtf8(c.text)),
                  c.expected ? std::optional<QString>(QString::fromUtf8(c.expected)) : std::nullopt);
    }
}

TEST(RidDataTest, the_search_matches_number_designation_and_label)
{
    const RidData eintrag{QStringLiteral("1203"), QStringLiteral("Benzin oder Ottokraftstoff"), QStringLiteral("3")};
    EXPECT_TRUE(WagenlisteDialoge::ridPasst(eintrag, QStringLiteral("120")));
    EXPECT_TRUE(WagenlisteDialoge::ridPasst(eintrag, QStringLiteral("BENZIN")));
    EXPECT_TRUE(WagenlisteDialoge::ridPasst(eintrag, QStringLiteral("3")));
    EXPECT_FALSE(WagenlisteDialoge::ridPasst(eintrag, QStringLiteral("diesel")));
    EXPECT_FALSE(WagenlisteDialoge::ridPasst({QStringLiteral("1005"), QStringLiteral("Ammoniak"), std::nullopt},
                                             QStringLiteral("8")))
        << "no label, no match on it";
}

// --- Station search ------------------------------------------------------------------

struct BahnhofCase {
    const char* name;
    const char* suche;
    bool passt;
};

constexpr BahnhofCase kBahnhofCases[] = {
    {"short_name_in_other_letter_case", "ahar", true},
    {"long_name_without_hyphen", "hamburgharburg", true},
    {"long_name_with_blank_for_hyphen", "Hamburg Harburg", true},
    {"part_of_the_long_name", "harb", true},
    {"other_station", "maschen", false},
    {"empty_text", "", false},
    {"only_separators", " - . ", false},
};

TEST(StationSearchTest, short_and_long_names_meet_in_their_search_keys)
{
    const VeylMap harburg = jsonMap("{'A': 'Hamburg-Harburg', 'B': 'AHAR'}");
    for (const BahnhofCase& c : kBahnhofCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WagenlisteDialoge::bahnhofPasst(harburg, QString::fromUtf8(c.suche)), c.passt);
    }
    EXPECT_TRUE(WagenlisteDialoge::bahnhofPasst(jsonMap("{'A': 'München Nord Rbf', 'B': 'MNR'}"),
                                                QStringLiteral("muenchen nord")))
        << "umlauts and their transliterations meet";
    EXPECT_FALSE(WagenlisteDialoge::bahnhofPasst(jsonMap("{}"), QStringLiteral("abc")));
}

// --- Texts of the change-over question ------------------------------------------------

QList<VeylMap> fuenfWagen()
{
    return {jsonMap("{'Wagennummer': '33 80 6652 007-7'}"), jsonMap("{'Gattung': 'Sgns'}"),
            jsonMap("{'Wagennummer': '31 80 4960 255-6'}"), jsonMap("{'Wagennummer': '37 80 4556 481-2'}"),
            jsonMap("{'Wagennummer': '31 80 4960 256-4'}")};
}

TEST(ChangeOverQuestionTest, names_the_first_three_wagons)
{
    EXPECT_EQ(WagenlisteDialoge::umstellgewichtNamen({0, 1, 2, 3, 4}, fuenfWagen()),
              QStringLiteral("33 80 6652 007-7, Pos. 2, 31 80 4960 255-6, …"));
    EXPECT_EQ(WagenlisteDialoge::umstellgewichtNamen({3, 1}, fuenfWagen()),
              QStringLiteral("37 80 4556 481-2, Pos. 2"));
    EXPECT_EQ(WagenlisteDialoge::umstellgewichtText({1}, fuenfWagen()),
              QStringLiteral("Bei 1 Wagen fehlt das Umstellgewicht (Pos. 2).\n\nGerechnet wird vorsichtig mit "
                             "„leer“ - das Bremsgewicht ist dadurch eher zu niedrig. Bitte den Lastwechsel "
                             "nachtragen."));
}

// --- Dialogs offscreen ----------------------------------------------------------------

// Answers the dialogs as they appear, one step per dialog, and keeps the
// object names of the dialogs it saw in order.
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog*)>;
    DialogScript()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
        m_timer.start();
    }
    DialogScript& then(Step step)
    {
        m_steps << std::move(step);
        return *this;
    }
    bool done() const { return m_steps.isEmpty(); }

    QStringList seen;

private:
    void poll()
    {
        if (m_steps.isEmpty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || dialog->property("scripted").toBool())
                continue;
            dialog->setProperty("scripted", true);
            seen << dialog->objectName();
            m_steps.takeFirst()(dialog);
            return;
        }
    }

    QList<Step> m_steps;
    QTimer m_timer;
};

QPushButton* button(QDialog* dialog, const char* name)
{
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

compat::GenericSearchPanel* panelOf(QDialog* dialog)
{
    return dialog->findChild<compat::GenericSearchPanel*>();
}

void search(QDialog* dialog, const QString& text)
{
    compat::GenericSearchPanel* panel = panelOf(dialog);
    ASSERT_TRUE(panel);
    panel->applySearchUpdate(text);
    panel->flushSearch();
}

class WagonListDialogsTest : public ::testing::Test {
protected:
    WagonListDialogsTest()
    {
        screen.resize(900, 760);
        screen.show();
    }

    QList<VeylMap> stationen() const
    {
        return {jsonMap("{'A': 'Hamburg-Harburg', 'B': 'AHAR'}"), jsonMap("{'A': 'Maschen Rbf', 'B': 'AMAR'}"),
                jsonMap("{'A': 'Ohne Kürzel'}")};
    }
    QList<VeylMap> stoffe() const
    {
        return {jsonMap("{'UnNummer': 1203, 'Benennung': 'Benzin oder Ottokraftstoff, ein sehr langer Name, der "
                        "über zwei Zeilen hinaus reicht und deshalb am Ende der zweiten Zeile mit Auslassungspunkten "
                        "gekürzt wird, wie hier zu sehen', 'Gefahrzettel': '3'}"),
                jsonMap("{'UnNummer': '1005', 'Benennung': 'Ammoniak, wasserfrei', 'Gefahrzettel': '2.3+8'}"),
                jsonMap("{'UnNummer': 33, 'Benennung': 'Beispielstoff'}")};
    }

    QWidget screen;
    compat::SearchHistoryService history;
};

TEST_F(WagonListDialogsTest, rid_gives_the_chosen_entry_a_typed_number_a_typed_text_or_none)
{
    DialogScript script;
    script
        .then([](QDialog* d) {
            search(d, QStringLiteral("benzin"));
            panelOf(d)->tapRow(0);
        })
        .then([](QDialog* d) {
            search(d, QStringLiteral("1234"));
            EXPECT_EQ(panelOf(d)->view(), compat::GenericSearchPanel::View::noResults);
            panelOf(d)->addButton()->click();
        })
        .then([](QDialog* d) {
            search(d, QStringLiteral("33"));
            EXPECT_EQ(panelOf(d)->rows().size(), 1) << "0033 is listed";
            panelOf(d)->addButton()->click();
        })
        .then([](QDialog* d) {
            search(d, QStringLiteral("  Sonstiges Gefahrgut "));
            panelOf(d)->addButton()->click();
        })
        .then([](QDialog* d) { d->reject(); });
    EXPECT_EQ(runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history)), QStringLiteral("UN 1203, Gef 3"));
    EXPECT_EQ(runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history)), QStringLiteral("UN 1234"));
    EXPECT_EQ(runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history)), QStringLiteral("UN 33"))
        << "typed digits are not padded";
    EXPECT_EQ(runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history)), QStringLiteral("Sonstiges Gefahrgut"));
    EXPECT_EQ(runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history)), std::nullopt);
    EXPECT_TRUE(script.done());
}

TEST_F(WagonListDialogsTest, the_station_picker_offers_a_new_entry_only_with_the_callers_function)
{
    QString hint;
    DialogScript script;
    script
        .then([&](QDialog* d) {
            hint = panelOf(d)->searchField()->placeholderText();
            search(d, QStringLiteral("Neustadt"));
            EXPECT_FALSE(panelOf(d)->addButton()->isVisibleTo(d)) << "no own station without the function";
            EXPECT_FALSE(panelOf(d)->addRecordButton()->isVisibleTo(d));
            search(d, QStringLiteral("ahar"));
            ASSERT_EQ(panelOf(d)->rows().size(), 1);
            panelOf(d)->tapRow(0);
        })
        .then([](QDialog* d) {
            search(d, QStringLiteral("Neustadt Süd"));
            ASSERT_TRUE(panelOf(d)->addButton()->isVisibleTo(d));
            panelOf(d)->addButton()->click();
        });
    const std::optional<VeylMap> harburg = runTask(WagenlisteDialoge::bahnhof(
        &screen, stationen(), true, QStringLiteral("Bestimmungsbahnhof"), &history));
    ASSERT_TRUE(harburg);
    EXPECT_EQ(harburg->value(QStringLiteral("B")).toText(), QStringLiteral("AHAR"));
    EXPECT_EQ(hint, QStringLiteral("Name oder DS100 Kürzel..."));

    QStringList asked;
    WagenlisteDialoge::EigenerBahnhof eigener = [&asked](QString text) -> QCoro::Task<std::optional<VeylMap>> {
        asked << text;
        co_return VeylMap{{QStringLiteral("A"), text}, {QStringLiteral("B"), QStringLiteral("NSS")}};
    };
    const std::optional<VeylMap> neu = runTask(WagenlisteDialoge::bahnhof(
        &screen, stationen(), false, QStringLiteral("Versandbahnhof"), &history, eigener));
    EXPECT_EQ(asked, QStringList{"Neustadt Süd"}) << "the text as typed";
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->value(QStringLiteral("B")).toText(), QStringLiteral("NSS"));
    EXPECT_TRUE(script.done());
}

TEST_F(WagonListDialogsTest, a_station_without_short_name_shows_a_dash)
{
    DialogScript script;
    QString kurz;
    script.then([&kurz](QDialog* d) {
        search(d, QStringLiteral("ohne"));
        ASSERT_EQ(panelOf(d)->rows().size(), 1);
        auto* label = panelOf(d)->rows().at(0)->findChild<QLabel*>(QStringLiteral("kurz"));
        kurz = label ? label->text() : QString();
        d->reject();
    });
    EXPECT_EQ(runTask(WagenlisteDialoge::bahnhof(&screen, stationen(), true, QStringLiteral("Bestimmungsbahnhof"),
                                                 &history)),
              std::nullopt);
    EXPECT_EQ(kurz, QStringLiteral("-"));
}

TEST_F(WagonListDialogsTest, the_station_by_hand_needs_a_long_name_and_gives_the_short_one_in_capitals)
{
    DialogScript script;
    bool stayedOpen = false;
    script
        .then([&stayedOpen](QDialog* d) {
            auto* dialog = qobject_cast<BahnhofVonHandDialog*>(d);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->lang()->text(), QStringLiteral("Musterstadt"));
            EXPECT_FALSE(dialog->langFehler()->isVisibleTo(dialog)) << "no complaint before the button";
            dialog->lang()->setText(QStringLiteral("   "));
            dialog->uebernehmen()->click();
            stayedOpen = dialog->isVisible();
            EXPECT_TRUE(dialog->langFehler()->isVisibleTo(dialog));
            EXPECT_EQ(dialog->langFehler()->text(), QStringLiteral("Pflichtfeld"));
            dialog->lang()->setText(QStringLiteral("  Musterstadt Gbf  "));
            dialog->kurz()->setText(QStringLiteral(" ms "));
            dialog->uebernehmen()->click();
        })
        .then([](QDialog* d) { qobject_cast<BahnhofVonHandDialog*>(d)->abbrechen()->click(); });
    const std::optional<VeylMap> bahnhof = runTask(WagenlisteDialoge::bahnhofVonHand(&screen, QStringLiteral("Musterstadt")));
    EXPECT_TRUE(stayedOpen);
    ASSERT_TRUE(bahnhof);
    EXPECT_EQ(*bahnhof, (VeylMap{{QStringLiteral("A"), QStringLiteral("Musterstadt Gbf")},
                                 {QStringLiteral("B"), QStringLiteral("MS")}}));
    EXPECT_EQ(runTask(WagenlisteDialoge::bahnhofVonHand(&screen, QString())), std::nullopt);
}

const QString kHinweis = QStringLiteral("ℹ️ Zug länger als 500 m");
const QString kBefund = QStringLiteral("⚠️ Wagen 3: Revision überfällig");
const QString kUmstell = QStringLiteral("🛑 Umstellgewicht fehlt an Wagen 2");

TEST_F(WagonListDialogsTest, before_export_the_change_over_question_comes_first_then_the_findings)
{
    QStringList order;
    WagenlisteDialoge::Pruefung pruefen = [&order] {
        order << QStringLiteral("check");
        return QStringList{kHinweis, kUmstell, kBefund};
    };
    QStringList befundeImDialog;
    DialogScript script;
    script
        .then([&order](QDialog* d) {
            order << d->objectName();
            EXPECT_EQ(button(d, "weiter")->text(), QStringLiteral("Trotzdem exportieren"));
            button(d, "weiter")->click();
        })
        .then([&order, &befundeImDialog](QDialog* d) {
            order << d->objectName();
            for (PruefBefund* befund : d->findChildren<PruefBefund*>())
                befundeImDialog << befund->text();
            button(d, "fortfahren")->click();
        });
    EXPECT_TRUE(runTask(WagenlisteDialoge::vorAusgabe(&screen, pruefen, {1}, {}, fuenfWagen(),
                                                      QStringLiteral("exportieren"))));
    EXPECT_EQ(order, (QStringList{"umstellgewichtFrage", "check", "befundeFrage"}));
    EXPECT_EQ(befundeImDialog, QStringList{kBefund}) << "neither hints nor the change-over finding asked already";
}

TEST_F(WagonListDialogsTest, before_export_a_cancelled_first_question_runs_no_check)
{
    int checks = 0;
    WagenlisteDialoge::Pruefung pruefen = [&checks] {
        ++checks;
        return QStringList{kBefund};
    };
    DialogScript script;
    script.then([](QDialog* d) { button(d, "abbrechen")->click(); }).then([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(runTask(WagenlisteDialoge::vorAusgabe(&screen, pruefen, {0}, {}, fuenfWagen(),
                                                       QStringLiteral("weiter"))));
    EXPECT_EQ(checks, 0);

    EXPECT_FALSE(runTask(WagenlisteDialoge::vorAusgabe(&screen, pruefen, {0}, {}, fuenfWagen(),
                                                       QStringLiteral("weiter"))))
        << "closed without an answer";
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(script.seen, (QStringList{"umstellgewichtFrage", "umstellgewichtFrage"}));
}

TEST_F(WagonListDialogsTest, before_export_hints_and_change_over_findings_alone_ask_nothing)
{
    WagenlisteDialoge::Pruefung pruefen = [] { return QStringList{kHinweis, kUmstell}; };
    DialogScript script;
    EXPECT_TRUE(runTask(WagenlisteDialoge::vorAusgabe(&screen, pruefen, {}, {}, fuenfWagen(),
                                                      QStringLiteral("exportieren"))));
    EXPECT_TRUE(script.seen.isEmpty());
}

TEST_F(WagonListDialogsTest, adding_the_change_over_weight_opens_the_first_wagon_and_stops)
{
    QList<int> opened;
    WagenlisteDialoge::WagenOeffnen oeffnen = [&opened](int position) -> QCoro::Task<void> {
        opened << position;
        co_return;
    };
    QString text;
    DialogScript script;
    script.then([&text](QDialog* d) {
        text = d->findChild<QLabel*>(QStringLiteral("text"))->text();
        button(d, "nachtragen")->click();
    });
    EXPECT_FALSE(runTask(WagenlisteDialoge::weiterOhneUmstellgewicht(&screen, {3, 1, 0, 2, 4}, oeffnen, fuenfWagen(),
                                                                     QStringLiteral("weiter"))));
    EXPECT_EQ(opened, QList<int>{3});
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei 5 Wagen fehlt das Umstellgewicht (37 80 4556 481-2, Pos. 2, "
                                               "33 80 6652 007-7, …).")));
}

TEST_F(WagonListDialogsTest, a_closed_screen_gets_no)
{
    auto* eigener = new QWidget;
    eigener->show();
    DialogScript script;
    script.then([eigener](QDialog*) { delete eigener; });
    EXPECT_FALSE(runTask(WagenlisteDialoge::weiterOhneUmstellgewicht(eigener, {0}, {}, fuenfWagen(),
                                                                     QStringLiteral("weiter"))));
}

TEST_F(WagonListDialogsTest, the_report_shows_every_text_hints_included)
{
    int shown = 0;
    QString title;
    DialogScript script;
    script.then([&](QDialog* d) {
        shown = int(d->findChildren<PruefBefund*>().size());
        title = d->windowTitle();
        button(d, "verstanden")->click();
    });
    runTask(WagenlisteDialoge::pruefbericht(&screen, {kHinweis, QStringLiteral("ℹ️ Zweiter Hinweis")},
                                            QStringLiteral("Zug-Prüfbericht")));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(title, QStringLiteral("Zug-Prüfbericht"));
}

TEST_F(WagonListDialogsTest, pictures_in_the_light_and_the_dark_theme)
{
    for (const bool dark : {false, true}) {
        setScreenTheme(dark);
        const QString suffix = dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png");
        const auto save = [&suffix](QDialog* d, const char* name) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(d->grab().save(QDir(screensDir()).filePath(QString::fromLatin1(name) + suffix)));
        };
        DialogScript script;
        script
            .then([&save](QDialog* d) {
                save(d, "wagenliste_umstellgewicht");
                d->reject();
            })
            .then([&save](QDialog* d) {
                save(d, "wagenliste_befunde");
                d->reject();
            })
            .then([&save](QDialog* d) {
                save(d, "wagenliste_pruefbericht");
                d->accept();
            })
            .then([&save](QDialog* d) {
                qobject_cast<BahnhofVonHandDialog*>(d)->uebernehmen()->click();
                save(d, "wagenliste_bahnhof_von_hand");
                d->reject();
            })
            .then([&save](QDialog* d) {
                search(d, QStringLiteral("stoff"));
                save(d, "wagenliste_rid");
                d->reject();
            })
            .then([&save](QDialog* d) {
                search(d, QStringLiteral("ama"));
                save(d, "wagenliste_bahnhof");
                d->reject();
            });
        (void)runTask(WagenlisteDialoge::weiterOhneUmstellgewicht(&screen, {0, 1, 2, 3}, {}, fuenfWagen(),
                                                                  QStringLiteral("exportieren")));
        (void)runTask(WagenlisteDialoge::trotzBefundenWeiter(&screen, {kBefund, kUmstell, kHinweis}));
        runTask(WagenlisteDialoge::pruefbericht(&screen, {kUmstell, kBefund, kHinweis}));
        (void)runTask(WagenlisteDialoge::bahnhofVonHand(&screen, QString()));
        (void)runTask(WagenlisteDialoge::rid(&screen, stoffe(), &history));
        (void)runTask(WagenlisteDialoge::bahnhof(&screen, stationen(), true, QStringLiteral("Bestimmungsbahnhof"),
                                                 &history));
        EXPECT_TRUE(script.done());
    }
    setScreenTheme(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
