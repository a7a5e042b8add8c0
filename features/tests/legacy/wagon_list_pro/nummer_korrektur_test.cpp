// The correction of a misread wagon number: the description of an entry,
// the suggestions from the stock (ranking, failed look-ups, the time limit),
// and the dialog driven offscreen to each of its results, with pictures.
#include "legacy/wagon_list_pro/nummer_korrektur.h"
#include "legacy/wagon_list_pro/scan_run.h"

#include "rail/wagon_number.h"
#include "wagons/wagon_repository.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include <QApplication>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;
using ::veyl::testing::waitUntil;
using State = WagonNumberEntryState;

// A stock that knows the given numbers, fails for others on demand, and
// counts what it was asked.
struct FakeBestand {
    QSet<QString> bekannt;
    QSet<QString> fehlschlag;
    bool haengt = false;
    QStringList gefragt;

    WagonNumberCorrection::Bestand pruefung()
    {
        return [this](QString nummer) -> QCoro::Task<WagonNumberVerdict> {
            gefragt << nummer;
            if (haengt) {
                // Answers only after an hour: the search's time limit ends first.
                auto timer = std::make_shared<QTimer>();
                timer->start(std::chrono::hours(1));
                co_await qCoro(timer.get(), &QTimer::timeout);
            }
            if (fehlschlag.contains(nummer))
                throw std::runtime_error("Bestand nicht erreichbar");
            co_return bekannt.contains(nummer) ? WagonNumberVerdict::known : WagonNumberVerdict::unknown;
        };
    }
};

// A valid number with its check digit replaced by a wrong one.
QString falsch(const QString& elf)
{
    const int richtig = *rail::UicCheckDigit::of(elf);
    return elf + QString::number((richtig + 1) % 10);
}

struct DescribeCase {
    const char* name;
    const char* text;
    State state;
    const char* digits;
    int checkDigit; // -1: none
    const char* completed; // nullptr: none
};

// 31 80 4960 255 has the check digit 6.
constexpr DescribeCase kDescribe[] = {
    {"ten_digits_are_incomplete", "31 80 4960 25", State::incomplete, "3180496025", -1, nullptr},
    {"eleven_digits_lack_the_check_digit", "31 80 4960 255", State::withoutCheckDigit, "31804960255", 6,
     "318049602556"},
    {"twelve_valid_digits", "31 80 4960 255-6", State::valid, "318049602556", 6, "318049602556"},
    {"twelve_digits_with_a_wrong_check_digit", "31 80 4960 255-3", State::checkDigitMismatch, "318049602553", 6,
     nullptr},
    {"thirteen_digits_are_too_long", "3180496025563", State::tooLong, "3180496025563", 6, nullptr},
    {"letters_and_signs_are_dropped", "x31-80/4960a255", State::withoutCheckDigit, "31804960255", 6, "318049602556"},
    {"empty", "", State::incomplete, "", -1, nullptr},
};

class DescribeTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, describes_the_entry)
{
    const DescribeCase& c = GetParam();
    const WagonNumberEntry entry = WagonNumberCorrection::describe(QString::fromLatin1(c.text));
    EXPECT_EQ(entry.state, c.state);
    EXPECT_EQ(entry.digits, QString::fromLatin1(c.digits));
    EXPECT_EQ(entry.checkDigit, c.checkDigit < 0 ? std::nullopt : std::optional<int>(c.checkDigit));
    EXPECT_EQ(entry.completed(), c.completed ? std::optional<QString>(QString::fromLatin1(c.completed)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Entries, DescribeTest, ::testing::ValuesIn(kDescribe),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NummerKorrekturTextTest, status_and_suggestion_texts)
{
    auto status = [](const char* text) {
        return NummerKorrekturDialog::statusText(WagonNumberCorrection::describe(QString::fromLatin1(text)));
    };
    EXPECT_EQ(status("3180"), QStringLiteral("4 von 12 Ziffern"));
    EXPECT_EQ(status("31804960255"), QStringLiteral("Elf Ziffern - die Prüfziffer dazu ist 6."));
    EXPECT_EQ(status("318049602556"), QStringLiteral("Die Prüfziffer passt."));
    EXPECT_EQ(status("318049602553"), QStringLiteral("Zu diesen elf Ziffern gehört die Prüfziffer 6, dasteht 3."));
    EXPECT_EQ(status("3180496025563"), QStringLiteral("Zu viele Ziffern (13)."));

    const auto candidates = rail::CheckDigitRepair::candidates(u"318049602553");
    ASSERT_EQ(candidates.size(), 12u);
    EXPECT_EQ(NummerKorrekturDialog::vorschlagText(candidates.back()), QStringLiteral("Prüfziffer 6 statt 3"))
        << "the twelfth position is the check digit";
    EXPECT_EQ(NummerKorrekturDialog::vorschlagText(candidates.front()),
              QStringLiteral("Stelle 1: %1 statt 3").arg(candidates.front().newDigit));
    EXPECT_EQ(ScanRun::displayNumber(QStringLiteral("318049602553")), QStringLiteral("31 80 4960 255-3"));
    EXPECT_EQ(ScanRun::displayNumber(QStringLiteral("31804960255")), QStringLiteral("31804960255"));
}

TEST(WagonNumberSuggestionTest, every_misread_twelve_digit_number_has_exactly_twelve_candidates)
{
    QRandomGenerator zufall(20261217);
    FakeBestand alles;
    for (int i = 0; i < 200; ++i) {
        QString elf;
        for (int d = 0; d < 11; ++d)
            elf += QChar(u'0' + zufall.bounded(10));
        const QString gelesen = falsch(elf);
        const std::vector<rail::CheckDigitCandidate> kandidaten = rail::CheckDigitRepair::candidates(gelesen);
        ASSERT_EQ(kandidaten.size(), 12u) << gelesen.toStdString();
        for (const auto& k : kandidaten)
            alles.bekannt.insert(k.number.digits());
        alles.gefragt.clear();
        const auto vorschlaege = runTask(WagonNumberCorrection(alles.pruefung()).suggestionsFor(gelesen));
        EXPECT_EQ(vorschlaege.size(), 12);
        EXPECT_EQ(alles.gefragt.size(), 12) << "one look-up per candidate";
    }
}

rail::WagonNumberSuggestion vorschlag(int position, int alt, int neu)
{
    return {rail::CheckDigitCandidate{*rail::WagonNumber::tryParseUnchecked(u"318049602556"), position, alt, neu}};
}

// One digit and the check digit fix the weighted sum by one amount, so a
// single read number never has both of these candidates; the ranking is
// checked on its own.
TEST(WagonNumberSuggestionTest, a_typical_misreading_ranks_before_a_position_further_left)
{
    const auto fuenfte = vorschlag(4, 3, 8);
    const auto zweite = vorschlag(1, 2, 4);
    EXPECT_EQ(WagonNumberCorrection::rangfolge({zweite, fuenfte}), (QList{fuenfte, zweite}));
    const auto dritte = vorschlag(2, 8, 0);
    const auto neunte = vorschlag(8, 1, 7);
    EXPECT_EQ(WagonNumberCorrection::rangfolge({neunte, zweite, dritte}), (QList{dritte, neunte, zweite}));
}

TEST(WagonNumberSuggestionTest, typical_misreadings_rank_from_the_left_and_failed_look_ups_drop_out)
{
    QRandomGenerator zufall(7);
    for (int i = 0; i < 500; ++i) {
        QString elf;
        for (int d = 0; d < 11; ++d)
            elf += QChar(u'0' + zufall.bounded(10));
        const QString gelesen = falsch(elf);
        const auto k = rail::CheckDigitRepair::candidates(gelesen);
        std::vector<rail::CheckDigitCandidate> typisch;
        for (const auto& c : k)
            if (c.isTypicalMisreading())
                typisch.push_back(c);
        if (typisch.size() < 3)
            continue;
        FakeBestand bestand;
        for (const auto& c : k)
            bestand.bekannt.insert(c.number.digits());
        bestand.fehlschlag.insert(typisch.at(1).number.digits());
        const auto vorschlaege = runTask(WagonNumberCorrection(bestand.pruefung()).suggestionsFor(gelesen));
        EXPECT_EQ(bestand.gefragt.size(), 12);
        ASSERT_EQ(vorschlaege.size(), 11) << "the failed look-up drops its candidate only";
        EXPECT_EQ(vorschlaege.at(0).candidate, typisch.at(0));
        EXPECT_EQ(vorschlaege.at(1).candidate, typisch.at(2));
        for (qsizetype j = 1; j < vorschlaege.size(); ++j) {
            const auto& a = vorschlaege.at(j - 1).candidate;
            const auto& b = vorschlaege.at(j).candidate;
            EXPECT_TRUE(a.isTypicalMisreading() > b.isTypicalMisreading()
                        || (a.isTypicalMisreading() == b.isTypicalMisreading() && a.position < b.position));
        }
        return;
    }
    FAIL() << "no number with three typical candidates found";
}

TEST(WagonNumberSuggestionTest, without_a_stock_or_for_eleven_digits_there_is_nothing_to_ask)
{
    EXPECT_TRUE(runTask(WagonNumberCorrection().suggestionsFor(QStringLiteral("318049602553"))).isEmpty());
    FakeBestand bestand;
    EXPECT_TRUE(runTask(WagonNumberCorrection(bestand.pruefung()).suggestionsFor(QStringLiteral("31804960255"))).isEmpty());
    EXPECT_TRUE(bestand.gefragt.isEmpty());
    EXPECT_FALSE(WagonNumberCorrection::ueber(nullptr));
}

// --- the dialog -------------------------------------------------------------------

class KorrekturDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<NummerKorrekturDialog> oeffne(const QString& nummer, bool ki = false,
                                                  std::chrono::milliseconds limit = std::chrono::seconds(6))
    {
        auto dialog = std::make_unique<NummerKorrekturDialog>(bestand.pruefung(), nummer, ki,
                                                              NummerKorrekturDialog::standardTitel(), nullptr, limit);
        dialog->show();
        EXPECT_TRUE(waitUntil([&] { return !dialog->laedt(); }));
        QCoreApplication::processEvents();
        return dialog;
    }
    static QString status(const NummerKorrekturDialog& d)
    {
        return d.findChild<QLabel*>(QStringLiteral("status"))->text();
    }
    static QPushButton* knopf(const NummerKorrekturDialog& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    FakeBestand bestand;
};

TEST_F(KorrekturDialogTest, eleven_digits_take_over_with_their_check_digit)
{
    auto dialog = oeffne(QStringLiteral("31804960255"));
    EXPECT_EQ(dialog->feld()->text(), QStringLiteral("31804960255")) << "only twelve characters are grouped";
    EXPECT_EQ(dialog->feld()->objectName(), QStringLiteral("nummerKorrekturFeld"));
    EXPECT_EQ(status(*dialog), QStringLiteral("Elf Ziffern - die Prüfziffer dazu ist 6."));
    EXPECT_TRUE(bestand.gefragt.isEmpty());
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("vorschlagKopf")));
    EXPECT_FALSE(knopf(*dialog, "mitKi"));
    ASSERT_FALSE(knopf(*dialog, "uebernehmen")->isHidden());
    knopf(*dialog, "uebernehmen")->click();
    EXPECT_EQ(dialog->ergebnis(), (NummerKorrekturErgebnis{QStringLiteral("318049602556"), false}));
}

TEST_F(KorrekturDialogTest, one_suggestion_is_taken_by_a_tap)
{
    const QString gelesen = QStringLiteral("318049602553");
    const auto k = rail::CheckDigitRepair::candidates(gelesen);
    bestand.bekannt = {k.back().number.digits()};
    auto dialog = oeffne(gelesen);
    EXPECT_EQ(dialog->feld()->text(), QStringLiteral("31 80 4960 255-3"));
    EXPECT_EQ(status(*dialog), QStringLiteral("Zu diesen elf Ziffern gehört die Prüfziffer 6, dasteht 3."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("vorschlagKopf"))->text(),
              QStringLiteral("Im Wagenbestand steht ein Wagen, der sich nur in einer Ziffer unterscheidet:"));
    QPushButton* vorschlag = knopf(*dialog, "vorschlag_0");
    ASSERT_TRUE(vorschlag);
    EXPECT_EQ(vorschlag->text(), QStringLiteral("31 80 4960 255-6\nPrüfziffer 6 statt 3"));
    EXPECT_TRUE(knopf(*dialog, "uebernehmen")->isHidden());
    vorschlag->click();
    EXPECT_EQ(dialog->ergebnis(), (NummerKorrekturErgebnis{QStringLiteral("318049602556"), false}));
}

TEST_F(KorrekturDialogTest, typing_keeps_the_suggestions_of_the_number_as_read)
{
    const QString gelesen = QStringLiteral("318049602553");
    const auto k = rail::CheckDigitRepair::candidates(gelesen);
    bestand.bekannt = {k.at(0).number.digits(), k.at(7).number.digits()};
    auto dialog = oeffne(gelesen);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("vorschlagKopf"))->text(),
              QStringLiteral("Im Wagenbestand stehen Wagen, die sich nur in einer Ziffer unterscheiden:"));

    dialog->feld()->setFocus();
    dialog->feld()->end(false);
    QTest::keyClicks(dialog->feld(), QStringLiteral("7a"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->feld()->text(), QStringLiteral("31 80 4960 255-37")) << "letters cannot be typed";
    EXPECT_EQ(status(*dialog), QStringLiteral("Zu viele Ziffern (13)."));
    EXPECT_TRUE(knopf(*dialog, "uebernehmen")->isHidden());
    EXPECT_TRUE(knopf(*dialog, "trotzdem")->isHidden());
    EXPECT_TRUE(knopf(*dialog, "vorschlag_1")) << "the suggestions stay";
    EXPECT_EQ(bestand.gefragt.size(), 12) << "no new search for edits";
}

TEST_F(KorrekturDialogTest, pasted_text_keeps_only_digits_blanks_and_dashes_up_to_18)
{
    auto dialog = oeffne(QString());
    dialog->feld()->setFocus();
    QTest::keyClicks(dialog->feld(), QStringLiteral("Nr. 31 80-4960 255-3 und mehr 12345"));
    EXPECT_EQ(dialog->feld()->text(), QStringLiteral(" 31 80-4960 255-3 ")) << "18 characters at most";
    knopf(*dialog, "trotzdem")->click();
    EXPECT_EQ(dialog->ergebnis(), (NummerKorrekturErgebnis{QStringLiteral("318049602553"), false}))
        << "taken as entered, wrong check digit included, without blanks or dashes";
}

TEST_F(KorrekturDialogTest, the_ai_button_asks_for_a_new_reading)
{
    auto dialog = oeffne(QStringLiteral("318049602553"), true);
    ASSERT_TRUE(knopf(*dialog, "mitKi"));
    knopf(*dialog, "mitKi")->click();
    EXPECT_EQ(dialog->ergebnis(), (NummerKorrekturErgebnis{std::nullopt, true}));
}

TEST_F(KorrekturDialogTest, a_search_beyond_its_time_limit_shows_no_suggestions)
{
    bestand.haengt = true;
    auto dialog = oeffne(QStringLiteral("318049602553"), false, std::chrono::milliseconds(50));
    EXPECT_TRUE(dialog->vorschlaege().isEmpty());
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("sucheLaeuft")));
    EXPECT_FALSE(knopf(*dialog, "trotzdem")->isHidden()) << "the dialog works on without them";
}

TEST_F(KorrekturDialogTest, zeigen_answers_nothing_when_cancelled)
{
    QWidget screen;
    screen.show();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<NummerKorrekturDialog*>(w); d && d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    });
    EXPECT_FALSE(runTask(NummerKorrekturDialog::zeigen(&screen, static_cast<WagonNumberCheck*>(nullptr),
                                                       QStringLiteral("318049602553"), false)));
}

TEST_F(KorrekturDialogTest, pictures_in_the_light_and_the_dark_theme)
{
    const QString gelesen = QStringLiteral("318049602553");
    const auto k = rail::CheckDigitRepair::candidates(gelesen);
    bestand.bekannt = {k.at(2).number.digits(), k.back().number.digits()};
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto dialog = oeffne(gelesen, true);
        dialog->adjustSize();
        EXPECT_TRUE(bildschirm::speichern(*dialog, QStringLiteral("nummer_korrektur"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
