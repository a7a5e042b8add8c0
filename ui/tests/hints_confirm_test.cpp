#include "components/veyl_confirm.h"
#include "components/veyl_field_hint.h"

#include "run_task.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylFieldHintTest, blank_text_adds_nothing)
{
    auto* edit = new QLineEdit;
    VeylFieldHint hint(edit, QStringLiteral("   "));
    EXPECT_FALSE(hint.isActive());
    EXPECT_TRUE(edit->accessibleDescription().isEmpty());
    EXPECT_EQ(hint.field(), edit);
}

TEST(VeylFieldHintTest, tabbing_moves_the_one_keyboard_opened_hint)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* start = new QLineEdit;
    layout->addWidget(start);
    auto* first = VeylFieldHintWrap::withFieldHint(new QLineEdit, QStringLiteral("Erste Hilfe"));
    auto* second = VeylFieldHintWrap::withFieldHint(new QLineEdit, QStringLiteral("Zweite Hilfe"));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    start->setFocus();
    EXPECT_EQ(VeylFieldHint::current(), nullptr);
    first->field()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(VeylFieldHint::current(), first);
    EXPECT_EQ(first->field()->accessibleDescription(), QStringLiteral("Erste Hilfe"));
    second->field()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(VeylFieldHint::current(), second);
    // Reaching a field with the mouse opens nothing at once.
    start->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(VeylFieldHint::current(), nullptr);
    first->field()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(VeylFieldHint::current(), nullptr);
}

TEST(VeylFieldHintTest, scope_switches_hints_off_and_none_counts_as_on)
{
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* start = new QLineEdit;
    layout->addWidget(start);
    auto* hint = VeylFieldHintWrap::withFieldHint(new QLineEdit, QStringLiteral("Hilfe"));
    layout->addWidget(hint);
    EXPECT_TRUE(VeylFieldHintScope::enabledOf(hint));
    VeylFieldHintScope::set(&root, false);
    EXPECT_FALSE(VeylFieldHintScope::enabledOf(hint));
    EXPECT_EQ(VeylOptionHintText::optionHint(hint, QStringLiteral("Text")), std::nullopt);
    root.show();
    QApplication::setActiveWindow(&root);
    start->setFocus();
    hint->field()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(VeylFieldHint::current(), nullptr);
    VeylFieldHintScope::set(&root, std::nullopt);
    EXPECT_TRUE(VeylFieldHintScope::enabledOf(hint));
    EXPECT_EQ(VeylOptionHintText::optionHint(hint, QStringLiteral("Text")), QStringLiteral("Text"));
    EXPECT_EQ(VeylOptionHintText::optionHint(hint, QStringLiteral("  ")), std::nullopt);
    QWidget dialog;
    VeylFieldHintScope::set(&root, false);
    VeylFieldHintScope::wrap(hint, &dialog);
    EXPECT_FALSE(VeylFieldHintScope::enabledOf(&dialog));
}

TEST(VeylOptionHintsTest, entries_of_the_open_list_carry_hints_the_closed_box_none)
{
    QComboBox box;
    box.addItems({QStringLiteral("A"), QStringLiteral("B")});
    VeylOptionHints hints(&box);
    hints.setHint(1, QStringLiteral("  Hilfe zu B "));
    EXPECT_EQ(hints.hintAt(1), QStringLiteral("Hilfe zu B"));
    EXPECT_EQ(hints.hintAt(0), QString());
    EXPECT_TRUE(box.toolTip().isEmpty());
    EXPECT_FALSE(box.itemData(1, Qt::ToolTipRole).isValid());
}

TEST(VeylConfirmTest, cancel_label_destructive_colour_and_dismissal)
{
    VeylConfirmDialog dialog(QStringLiteral("Löschen?"), QStringLiteral("Wirklich?"), QStringLiteral("Löschen"),
                             QStringLiteral("Lieber nicht"), true);
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Lieber nicht"));
    EXPECT_EQ(dialog.cancelButton()->objectName(), QStringLiteral("veylConfirmNo"));
    EXPECT_EQ(dialog.confirmButton()->objectName(), QStringLiteral("veylConfirmYes"));
    EXPECT_TRUE(dialog.confirmButton()->property("veylDestructive").toBool());
    VeylConfirmDialog plain(QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("Ja"));
    EXPECT_FALSE(plain.cancelButton()->text().isEmpty());

    // Escape (any way but the confirm button) answers no.
    QWidget parent;
    parent.show();
    QTimer::singleShot(0, [&] {
        auto* open = parent.findChild<VeylConfirmDialog*>();
        ASSERT_NE(open, nullptr);
        QTest::keyClick(open, Qt::Key_Escape);
    });
    EXPECT_FALSE(testing::runTask(veylConfirm(&parent, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("Ja"))));
    QTimer::singleShot(0, [&] {
        for (auto* open : parent.findChildren<VeylConfirmDialog*>())
            if (open->isVisible())
                open->confirmButton()->click();
    });
    EXPECT_TRUE(testing::runTask(veylConfirm(&parent, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("Ja"))));
}

TEST(VeylConfirmTest, typed_confirmation_needs_the_exact_word)
{
    EXPECT_FALSE(VeylTypedConfirmDialog::matches(QString(), QString()));
    EXPECT_FALSE(VeylTypedConfirmDialog::matches(QStringLiteral("x"), QString()));
    EXPECT_TRUE(VeylTypedConfirmDialog::matches(QStringLiteral("  Beenden "), QStringLiteral("Beenden")));
    EXPECT_FALSE(VeylTypedConfirmDialog::matches(QStringLiteral("beenden"), QStringLiteral("Beenden")));

    VeylTypedConfirmDialog dialog(QStringLiteral("Mandant beenden"), QStringLiteral("Endgültig."),
                                  QStringLiteral("Beenden"), QStringLiteral("ACME"), QStringLiteral("Name"),
                                  QStringLiteral("Den Namen eintippen"));
    dialog.show();
    EXPECT_EQ(dialog.field()->objectName(), QStringLiteral("veylConfirmTypedField"));
    EXPECT_TRUE(dialog.confirmButton()->property("veylDestructive").toBool());
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    QTest::keyClicks(dialog.field(), QStringLiteral("acme"));
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.field()->setText(QStringLiteral(" ACME "));
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace veyl
