// The roster's input fields and the map launcher: the locomotive number's
// formatter and what the fields take over from their owner, the customer
// confirmation button's one question, and the links the map launcher hands
// to the platform.
#include "features/roster_day/eingabefelder.h"
#include "features/roster_day/map_launcher.h"

#include "roster_day_fakes.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"

#include "latch.h"
#include "run_task.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace veyl::roster_day {
namespace {

using fakes::RosterDayWidgetTest;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

struct FormatCase {
    const char* name;
    const char* before;
    const char* typed;
    const char* expected;
};

constexpr FormatCase kFormatCases[] = {
    {"one_digit_stays_alone", "", "1", "1"},
    {"three_digits_read_12_3", "12", "123", "12 3"},
    {"six_digits_in_pairs", "12 34 5", "12 34 56", "12 34 56"},
    {"seventh_digit_is_refused", "12 34 56", "12 34 567", "12 34 56"},
    {"pasted_with_a_dash", "", "9180-12", "91 80 12"},
    {"pasted_eight_digits_are_refused", "", "91-80 12 34", ""},
    {"letters_drop_out", "", "a1b2", "12"},
    {"deleting_the_blank_keeps_the_pairs", "12 3", "123", "12 3"},
};

TEST(SixDigitLocoFormatterTest, groups_pairs_and_refuses_a_seventh_digit)
{
    for (const FormatCase& c : kFormatCases) {
        const QString before = QString::fromUtf8(c.before);
        const VeylTextEditValue old{before, int(before.size()), int(before.size())};
        const QString typed = QString::fromUtf8(c.typed);
        const VeylTextEditValue result =
            SixDigitLocoFormatter::formatEditUpdate(old, {typed, int(typed.size()), int(typed.size())});
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.name;
        if (result.text != before)
            EXPECT_EQ(result.selectionEnd, result.text.size()) << c.name;
        else
            EXPECT_EQ(result, old) << c.name;
    }
}

TEST(SixDigitLocoFormatterTest, display_form_keeps_the_first_six_digits)
{
    EXPECT_EQ(SixDigitLocoFormatter::format(QStringLiteral("91 80 12 345")), QStringLiteral("91 80 12"));
    EXPECT_EQ(SixDigitLocoFormatter::format(QStringLiteral("185-1")), QStringLiteral("18 51"));
    EXPECT_EQ(SixDigitLocoFormatter::format(QString()), QString());
}

class InputFieldsTest : public RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        window.resize(420, 300);
        auto* column = new QVBoxLayout(&window);
        column->addStretch(1);
    }
    template <typename Field>
    Field* add(Field* field)
    {
        auto* column = static_cast<QVBoxLayout*>(window.layout());
        column->insertWidget(column->count() - 1, field);
        window.show();
        QApplication::setActiveWindow(&window);
        return field;
    }

    QWidget window;
    QStringList reported;
};

TEST_F(InputFieldsTest, loco_field_formats_typing_and_refuses_what_does_not_fit)
{
    auto* field = add(new LocoNumberField(QStringLiteral("91 80 12 345"), [this](const QString& t) { reported.append(t); }));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("91 80 12"));
    field->lineEdit()->clear();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("123456"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("12 34 56"));
    EXPECT_EQ(reported.last(), QStringLiteral("12 34 56"));
    const int reports = int(reported.size());
    QTest::keyClick(field->lineEdit(), Qt::Key_7);
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("12 34 56"));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 8);
    EXPECT_EQ(reported.size(), reports);
    savePicture(&window, QStringLiteral("roster_loco_field_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_loco_field_dark.png"));
    applyTheme(VeylThemeMode::light);

    // A refused paste leaves the field as it was.
    field->lineEdit()->clear();
    QApplication::clipboard()->setText(QStringLiteral("91-80 12 34"));
    field->lineEdit()->paste();
    EXPECT_EQ(field->lineEdit()->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("9180-12"));
    field->lineEdit()->paste();
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("91 80 12"));
    EXPECT_EQ(reported.last(), QStringLiteral("91 80 12"));

    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(field->lineEdit()->text(), QString());
    EXPECT_EQ(reported.last(), QString());
}

TEST_F(InputFieldsTest, loco_field_keeps_the_typing_when_its_own_number_comes_back)
{
    auto* field = add(new LocoNumberField(QString(), [this](const QString& t) { reported.append(t); }));
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("123"));
    ASSERT_EQ(field->lineEdit()->text(), QStringLiteral("12 3"));
    field->lineEdit()->setCursorPosition(2);
    field->setValue(QStringLiteral("123"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("12 3"));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 2);

    // Another number from elsewhere replaces the text; the cursor stays
    // where it was as far as the new text allows.
    field->setValue(QStringLiteral("654321"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("65 43 21"));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 2);
    field->lineEdit()->setCursorPosition(8);
    field->setValue(QStringLiteral("9"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("9"));
}

TEST_F(InputFieldsTest, general_field_takes_over_only_another_text)
{
    auto* field = add(new DienstplanInputField(QStringLiteral("Halle "), QStringLiteral("Einsatzort"),
                                               [this](const QString& t) { reported.append(t); }));
    field->lineEdit()->setFocus();
    field->lineEdit()->setCursorPosition(3);
    field->setValue(QStringLiteral("Halle"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("Halle "));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 3);
    field->setValue(QStringLiteral("Hallo"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 3);
    // The same value again changes nothing, even after the user typed.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("x"));
    field->setValue(QStringLiteral("Hallo"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("Halxlo"));
    EXPECT_EQ(reported, QStringList{"Halxlo"});
}

TEST_F(InputFieldsTest, general_field_digits_only_and_length)
{
    DienstplanInputFieldOptions options;
    options.digitsOnly = true;
    options.maxLength = 4;
    options.bold = true;
    auto* field = add(new DienstplanInputField(QString(), QStringLiteral("Zugnr."), [this](const QString& t) { reported.append(t); },
                                               options));
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("12a345"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("1234"));
    EXPECT_TRUE(field->lineEdit()->font().bold());
    savePicture(&window, QStringLiteral("roster_input_field_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_input_field_dark.png"));
    applyTheme(VeylThemeMode::light);
}

QCoro::Task<bool> answerAfter(std::shared_ptr<int> asked, std::shared_ptr<veyl::testing::Latch> latch, bool answer)
{
    ++*asked;
    co_await veyl::testing::LatchWait{latch.get()};
    co_return answer;
}

TEST_F(InputFieldsTest, confirmation_button_asks_once_and_shows_when_released)
{
    auto asked = std::make_shared<int>(0);
    auto latch = std::make_shared<veyl::testing::Latch>();
    QList<KundenbestaetigungKnopf::Inputs> pressed;
    auto* button = add(new KundenbestaetigungKnopf(
        {QDate(2026, 3, 5), 0, QStringLiteral("Anna Berg")}, [asked, latch] { return answerAfter(asked, latch, true); },
        [&pressed](QWidget*, const KundenbestaetigungKnopf::Inputs& inputs) { pressed.append(inputs); }));
    EXPECT_EQ(*asked, 1);
    EXPECT_FALSE(button->button()->isVisible());
    button->setInputs({QDate(2026, 3, 5), 1, QStringLiteral("Anna Berg")});
    latch->release();
    ASSERT_TRUE(waitUntil([&] { return button->released().has_value(); }));
    EXPECT_TRUE(button->button()->isVisible());
    button->setInputs({QDate(2026, 3, 6), 1, QStringLiteral("Anna Berg")});
    EXPECT_EQ(*asked, 1);
    button->button()->click();
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.front().date, QDate(2026, 3, 6));
    savePicture(&window, QStringLiteral("roster_confirmation_button_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_confirmation_button_dark.png"));
    applyTheme(VeylThemeMode::light);

    auto no = std::make_shared<veyl::testing::Latch>();
    no->release();
    auto* hidden = add(new KundenbestaetigungKnopf({}, [asked, no] { return answerAfter(asked, no, false); }, {}));
    ASSERT_TRUE(waitUntil([&] { return hidden->released().has_value(); }));
    EXPECT_FALSE(hidden->button()->isVisible());
}

// The platform's link opener as a recording fake.
class RecordingOpener : public compat::VeylUrlOpener {
public:
    QList<QUrl> opened;
    QStringList refuse;
    bool fail = false;
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        if (fail)
            throw StateError(QStringLiteral("kein Zugriff"));
        return !refuse.contains(url.scheme());
    }
};

class MapLauncherTest : public RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&opener);
        page.resize(600, 400);
        page.show();
    }
    void TearDown() override
    {
        compat::LegacyDi::clear();
        RosterDayWidgetTest::TearDown();
    }
    QString snack() { return VeylSnackBarHost::of(&page)->currentText(); }

    RecordingOpener opener;
    QWidget page;
};

TEST_F(MapLauncherTest, links_carry_the_place_as_one_encoded_value)
{
    EXPECT_EQ(MapLauncher::geoLink(QStringLiteral("Halle (Saale) Hbf & Gleis 3")).toString(QUrl::FullyEncoded),
              QStringLiteral("geo:0,0?q=Halle%20%28Saale%29%20Hbf%20%26%20Gleis%203"));
    EXPECT_EQ(MapLauncher::webSearchLink(QStringLiteral("karten.example"), QStringLiteral("51.48,11.97"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://karten.example/maps/search/?api=1&query=51.48%2C11.97"));
    EXPECT_TRUE(MapLauncher::webSearchLink({}, QStringLiteral("x")).isEmpty());
}

TEST_F(MapLauncherTest, a_blank_place_is_reported_at_once)
{
    MapLauncher::launchMaps(&page, QStringLiteral("   "));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Kein Ort zum Anzeigen auf der Karte vorhanden."));
}

TEST_F(MapLauncherTest, geo_link_first_then_the_configured_web_search)
{
    MapLauncher::launchMaps(&page, QStringLiteral(" Hamburg Hbf "));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toString(QUrl::FullyEncoded), QStringLiteral("geo:0,0?q=Hamburg%20Hbf"));

    opener.opened.clear();
    opener.refuse = {QStringLiteral("geo")};
    MapSearchEndpoint endpoint{QStringLiteral("karten.example")};
    compat::LegacyDi::registerSingleton<MapSearchEndpoint>(&endpoint);
    MapLauncher::launchMaps(&page, QStringLiteral("Hamburg Hbf"));
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened.back().host(), QStringLiteral("karten.example"));
    EXPECT_FALSE(VeylSnackBarHost::of(&page)->isShowing());

    // Nothing takes either link: the red message.
    opener.refuse.append(QStringLiteral("https"));
    MapLauncher::launchMaps(&page, QStringLiteral("Hamburg Hbf"));
    EXPECT_EQ(snack(), QStringLiteral("Karten-App konnte nicht geöffnet werden."));
    savePicture(&page, QStringLiteral("roster_map_launch_error_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&page, QStringLiteral("roster_map_launch_error_dark.png"));
    applyTheme(VeylThemeMode::light);
}

TEST_F(MapLauncherTest, without_a_map_host_and_geo_handler_the_app_is_missing)
{
    opener.refuse = {QStringLiteral("geo")};
    MapLauncher::launchMaps(&page, QStringLiteral("Hamburg Hbf"));
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(snack(), QStringLiteral("Karten-App konnte nicht geöffnet werden."));
}

TEST_F(MapLauncherTest, a_failing_opener_is_reported_with_its_text)
{
    opener.fail = true;
    MapLauncher::launchMaps(&page, QStringLiteral("Hamburg Hbf"));
    EXPECT_EQ(snack(), QStringLiteral("Fehler beim Öffnen der Karte: kein Zugriff"));
}

} // namespace
} // namespace veyl::roster_day
