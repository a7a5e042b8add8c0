#include "components/veyl_form.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_hour_picker.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_pickers.h"
#include "components/veyl_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylTextFieldTest, owner_passing_back_the_trimmed_value_keeps_the_typed_text)
{
    std::optional<QString> reported = QStringLiteral("unset");
    VeylTextField* field = nullptr;
    QWidget window;
    field = new VeylTextField(QStringLiteral("Name"), std::nullopt, [&](std::optional<QString> v) {
        reported = v;
        field->setValue(v); // the owner rebuilds with what it was told
    }, {}, &window);
    window.show();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Anna "));
    EXPECT_EQ(reported, QStringLiteral("Anna"));
    EXPECT_EQ(field->text(), QStringLiteral("Anna "));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 5);
    field->setValue(QStringLiteral("Berta"));
    EXPECT_EQ(field->text(), QStringLiteral("Berta"));
    field->setValue(std::nullopt);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClicks(field->lineEdit(), QStringLiteral("   "));
    EXPECT_EQ(reported, std::nullopt);
}

TEST(VeylNumberFieldTest, parses_with_decimal_comma_and_keeps_half_typed_text)
{
    std::optional<double> reported = -1;
    VeylNumberField::Options options;
    options.decimals = 2;
    options.unit = QStringLiteral("kN");
    VeylNumberField field(QStringLiteral("Kraft"), std::nullopt, [&](std::optional<double> v) { reported = v; },
                          options);
    field.show();
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(field.unitLabel()->text(), QStringLiteral("kN"));
    QTest::keyClicks(field.lineEdit(), QStringLiteral("1.234,5"));
    EXPECT_EQ(reported, std::nullopt);
    field.lineEdit()->clear();
    QTest::keyClicks(field.lineEdit(), QStringLiteral("7,25"));
    ASSERT_TRUE(reported.has_value());
    EXPECT_DOUBLE_EQ(*reported, 7.25);
    // Only digits, comma and point can be typed.
    field.lineEdit()->clear();
    QTest::keyClicks(field.lineEdit(), QStringLiteral("-1a2"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));

    field.lineEdit()->setText(QStringLiteral("12,0"));
    field.setValue(12.0);
    EXPECT_EQ(field.text(), QStringLiteral("12,0"));
    field.setValue(13.0);
    EXPECT_EQ(field.text(), QStringLiteral("13,00"));
    EXPECT_EQ(VeylNumberField::format(12.5, 2), QStringLiteral("12,50"));
    EXPECT_EQ(VeylNumberField::format(3, 0), QStringLiteral("3"));
}

TEST(VeylDateFieldTest, clear_button_and_picker_follow_the_options)
{
    int changes = 0;
    auto onChanged = [&](std::optional<QDate>) { ++changes; };
    EXPECT_EQ(VeylDateField::formatDate(QDate(2026, 12, 15)), QStringLiteral("15.12.2026"));

    VeylDateField plain(QStringLiteral("Datum"), QDate(2026, 12, 15), onChanged);
    EXPECT_FALSE(plain.clearButton()->isHidden());
    EXPECT_EQ(plain.tapField()->text(), QStringLiteral("15.12.2026"));
    plain.clearButton()->click();
    EXPECT_EQ(changes, 1);

    VeylDateField::Options notClearable;
    notClearable.clearable = false;
    VeylDateField a(QStringLiteral("Datum"), QDate(2026, 12, 15), onChanged, notClearable);
    EXPECT_TRUE(a.clearButton()->isHidden());

    VeylDateField::Options readOnly;
    readOnly.readOnly = true;
    VeylDateField b(QStringLiteral("Datum"), QDate(2026, 12, 15), onChanged, readOnly);
    EXPECT_TRUE(b.clearButton()->isHidden());
    b.openPicker();
    EXPECT_EQ(b.findChild<VeylDatePickerDialog*>(), nullptr);

    VeylDateField empty(QStringLiteral("Datum"), std::nullopt, onChanged);
    EXPECT_TRUE(empty.clearButton()->isHidden());
    EXPECT_FALSE(empty.frame()->labelFloats());
    empty.openPicker();
    auto* dialog = empty.findChild<VeylDatePickerDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->setSelectedDate(QDate(2025, 3, 4));
    int before = changes;
    std::optional<QDate> picked;
    VeylDateField target(QStringLiteral("Datum"), std::nullopt, [&](std::optional<QDate> d) { picked = d; });
    target.openPicker();
    auto* targetDialog = target.findChild<VeylDatePickerDialog*>();
    ASSERT_NE(targetDialog, nullptr);
    targetDialog->setSelectedDate(QDate(2025, 3, 4));
    targetDialog->confirmButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(picked, QDate(2025, 3, 4));
    dialog->cancelButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, before);
}

TEST(VeylHourFieldTest, hours_outside_the_day_are_empty_and_the_picker_marks_the_current)
{
    std::optional<int> reported = -5;
    int calls = 0;
    auto onChanged = [&](std::optional<int> h) { reported = h; ++calls; };
    for (int bad : {24, -1}) {
        VeylHourField field(QStringLiteral("Beginn"), bad, onChanged);
        EXPECT_EQ(field.tapField()->text(), QString()) << bad;
        EXPECT_TRUE(field.clearButton()->isHidden());
        EXPECT_FALSE(field.clockIcon()->isHidden());
    }
    EXPECT_EQ(veylHourLabel(7), QStringLiteral("07:00"));

    QWidget window;
    window.resize(800, 600);
    auto* field = new VeylHourField(QStringLiteral("Beginn"), 7, onChanged, {}, &window);
    window.show();
    EXPECT_EQ(field->tapField()->text(), QStringLiteral("07:00"));
    field->openPicker();
    auto* picker = field->findChild<VeylHourPickerDialog*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->hourButtons().size(), 24);
    for (int h = 0; h < 24; ++h) {
        QPushButton* b = picker->hourButtons()[h];
        EXPECT_EQ(b->text(), veylHourLabel(h));
        EXPECT_EQ(b->property("veylVariant").toString(), h == 7 ? QStringLiteral("filled") : QStringLiteral("outlined"));
    }
    EXPECT_EQ(picker->focusProxy(), picker->hourButtons()[7]);
    // Six buttons a row.
    EXPECT_EQ(picker->hourButtons()[5]->y(), picker->hourButtons()[0]->y());
    EXPECT_GT(picker->hourButtons()[6]->y(), picker->hourButtons()[0]->y());
    picker->cancelButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    field->openPicker();
    picker = nullptr;
    for (auto* p : field->findChildren<VeylHourPickerDialog*>())
        if (p->isVisible())
            picker = p;
    ASSERT_NE(picker, nullptr);
    picker->hourButtons()[9]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, 9);
}

TEST(VeylFormTest, two_columns_from_the_expanded_class_and_the_action_bar)
{
    auto makeFields = [] {
        QList<QWidget*> fields;
        for (int i = 0; i < 3; ++i)
            fields.append(new QLineEdit);
        return fields;
    };
    QWidget wide;
    wide.resize(900, 700);
    auto* banner = new QLabel(QStringLiteral("Hinweis"));
    auto* form = new VeylForm({{QStringLiteral("Daten"), std::nullopt, makeFields()}}, {}, banner, &wide);
    form->resize(900, 700);
    wide.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->twoColumns());
    EXPECT_EQ(form->actionBar(), nullptr);
    auto* view = form->sectionViews().first();
    const auto& fields = view->fields();
    EXPECT_EQ(fields[0]->y(), fields[1]->y());
    EXPECT_GT(fields[2]->y(), fields[0]->y());
    EXPECT_EQ(fields[2]->x(), fields[0]->x());
    EXPECT_NEAR(fields[2]->width(), fields[0]->width(), 2);
    EXPECT_LT(banner->mapTo(form, QPoint()).y(), view->mapTo(form, QPoint()).y());

    wide.resize(700, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->twoColumns());
    EXPECT_GT(fields[1]->y(), fields[0]->y());
    EXPECT_GT(fields[2]->y(), fields[1]->y());

    QWidget other;
    other.resize(700, 600);
    auto* withActions = new VeylForm({{QString(), QStringLiteral("Nur Untertitel"), makeFields()}},
                                     {VeylStyle::filledButton(QStringLiteral("Speichern"))}, nullptr, &other);
    ASSERT_NE(withActions->actionBar(), nullptr);
    EXPECT_EQ(withActions->sectionViews().first()->titleLabel(), nullptr);
    EXPECT_NE(withActions->sectionViews().first()->subtitleLabel(), nullptr);
}

TEST(VeylUnsavedMarkTest, shows_the_catalogue_text)
{
    VeylUnsavedMark mark;
    EXPECT_FALSE(mark.textLabel()->text().isEmpty());
}

} // namespace
} // namespace veyl
