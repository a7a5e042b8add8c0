#include "legacy/compat/legacy_di.h"
#include "legacy/compat/proof_form.h"

#include "components/veyl_widgets.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::waitUntil;

namespace {

QString pngDataAddress(QColor color)
{
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

const QList<ProofOption<bool>> kYesNo{{true, QStringLiteral("Ja"), QStringLiteral("Erfüllt"), {}},
                                      {false, QStringLiteral("Nein"), QStringLiteral("Nicht erfüllt"), {}}};

TEST(ProofHeaderCardTest, progress_shows_only_with_a_total_above_zero)
{
    ProofHeaderCard none(QStringLiteral("badge"), QStringLiteral("Begleitfahrt"), QStringLiteral("Anna Berg"),
                         QString(), ProofStatus::draft, {}, 0, 0);
    EXPECT_FALSE(none.progressBar());
    ProofHeaderCard some(QStringLiteral("badge"), QStringLiteral("Begleitfahrt"), QStringLiteral("Anna Berg"),
                         QString(), ProofStatus::saved, {QStringLiteral("Strecke: Fulda – Kassel")}, 3, 4);
    ASSERT_TRUE(some.progressBar());
    EXPECT_EQ(some.progressBar()->value(), 3);
    EXPECT_EQ(some.progressBar()->maximum(), 4);
    EXPECT_EQ(some.progressText()->text(), QStringLiteral("3 von 4 Punkten bewertet"));
    EXPECT_EQ(some.statusChip()->text(), QStringLiteral("Gespeichert"));
    ProofHeaderCard blank(QStringLiteral("badge"), QStringLiteral("Begleitfahrt"), QStringLiteral("  "), QString(),
                          ProofStatus::readOnly, {});
    EXPECT_EQ(blank.personLabel()->text(), QStringLiteral("Noch keine Person gewählt"));
    EXPECT_EQ(blank.statusChip()->text(), QStringLiteral("Nur zur Ansicht"));
    EXPECT_EQ(proofStatusLabel(ProofStatus::signed_), QStringLiteral("Unterschrieben"));
}

TEST(ProofSegmentsTest, deselecting_reports_none_only_when_empty_is_allowed)
{
    QList<std::optional<bool>> reported;
    auto record = [&](std::optional<bool> v) { reported.append(v); };
    std::unique_ptr<ProofSegmentsBase> strict(proofSegments<bool>(true, kYesNo, record, false, false));
    strict->tap(0);
    EXPECT_TRUE(reported.isEmpty()) << "deselection without allow empty changes nothing";
    EXPECT_TRUE(strict->buttons()[0]->isChecked()) << "the shown selection stays as the form holds it";
    strict->tap(1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], std::optional<bool>(false));
    std::unique_ptr<ProofSegmentsBase> loose(proofSegments<bool>(true, kYesNo, record, false, true));
    loose->tap(0);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_FALSE(reported[1].has_value());
    std::unique_ptr<ProofSegmentsBase> readOnly(proofSegments<bool>(std::nullopt, kYesNo, record, true, false));
    readOnly->tap(0);
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(readOnly->selectedIndex(), -1);
    EXPECT_EQ(readOnly->buttons()[1]->toolTip(), QStringLiteral("Nicht erfüllt"));
}

TEST(ProofCheckRowTest, an_empty_result_shows_only_the_segments)
{
    std::unique_ptr<QWidget> bare(proofCheckRow<bool>(1, QStringLiteral("Bremsprobe"), QString(), std::nullopt, kYesNo,
                                                      {}, QString(), ProofTone::neutral, false, false));
    EXPECT_FALSE(bare->findChild<QLabel*>(QStringLiteral("proofCheckResult")));
    std::unique_ptr<QWidget> rated(proofCheckRow<bool>(2, QStringLiteral("Funkverkehr"), QString(), false, kYesNo, {},
                                                       QStringLiteral("Mangel"), ProofTone::major, false, false));
    ASSERT_TRUE(rated->findChild<QLabel*>(QStringLiteral("proofCheckResult")));
}

TEST(ProofToggleTest, tapping_reports_the_opposite_and_without_callback_it_is_disabled)
{
    QList<bool> reported;
    ProofToggle toggle(QStringLiteral("Nachtfahrt"), true, [&](bool v) { reported.append(v); });
    toggle.tap();
    toggle.tickBox()->click();
    EXPECT_EQ(reported, (QList<bool>{false, false}));
    ProofToggle fixed(QStringLiteral("Nachtfahrt"), false, {});
    EXPECT_FALSE(fixed.isEnabled());
    EXPECT_FALSE(fixed.tickBox()->isEnabled());
}

// ---- signature pad ------------------------------------------------------------

TEST(ProofSignaturePadTest, read_only_without_a_signature_shows_only_the_missing_text)
{
    auto controller = proofSignatureController();
    ProofSignaturePad pad(QStringLiteral("Unterschrift"), QString(), controller.get(), QString(), {}, true);
    EXPECT_EQ(pad.shows(), ProofSignaturePad::Shows::missing);
    ASSERT_TRUE(pad.findChild<QLabel*>(QStringLiteral("signatureMissing")));
    EXPECT_EQ(pad.findChild<QLabel*>(QStringLiteral("signatureMissing"))->text(), QStringLiteral("Keine Unterschrift hinterlegt"));
    EXPECT_FALSE(pad.redrawButton());
    EXPECT_FALSE(pad.removeButton());
}

TEST(ProofSignaturePadTest, a_stored_signature_shows_with_a_remove_button_unless_read_only)
{
    auto controller = proofSignatureController();
    int removed = 0;
    ProofSignaturePad pad(QStringLiteral("Unterschrift"), QString(), controller.get(), pngDataAddress(Qt::blue),
                          [&] { ++removed; }, false, QStringLiteral(" Anna Berg "));
    EXPECT_EQ(pad.shows(), ProofSignaturePad::Shows::storedImage);
    ASSERT_TRUE(pad.findChild<ProofSignatureImage*>()->hasImage());
    ASSERT_TRUE(pad.removeButton());
    EXPECT_EQ(pad.removeButton()->toolTip(), QStringLiteral("Unterschrift entfernen"));
    pad.removeButton()->click();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(pad.redrawButton()) << "no redraw beside a stored signature";
    ProofSignaturePad viewing(QStringLiteral("Unterschrift"), QString(), controller.get(), pngDataAddress(Qt::blue), {},
                              true);
    EXPECT_FALSE(viewing.removeButton());
}

TEST(ProofSignaturePadTest, a_signature_that_cannot_be_decoded_or_loaded_shows_the_failure_text)
{
    auto controller = proofSignatureController();
    ProofSignaturePad broken(QStringLiteral("Unterschrift"), QString(), controller.get(),
                             QStringLiteral("data:image/png;base64,kein-bild"), {}, false);
    ASSERT_TRUE(broken.findChild<QLabel*>(QStringLiteral("signatureLoadFailed")));
    EXPECT_EQ(broken.findChild<QLabel*>(QStringLiteral("signatureLoadFailed"))->text(),
              QStringLiteral("Unterschrift lässt sich nicht anzeigen"));

    // A link without a registered loader, and one whose loader fails.
    LegacyDi::clear();
    ProofSignaturePad unloaded(QStringLiteral("Unterschrift"), QString(), controller.get(),
                               QStringLiteral("https://example.org/u.png"), {}, true);
    EXPECT_TRUE(waitUntil([&] { return unloaded.findChild<QLabel*>(QStringLiteral("signatureLoadFailed")) != nullptr; }));
    ProofLinkImageLoader loader{[](QString) -> QCoro::Task<std::optional<QByteArray>> {
        throw std::runtime_error("offline");
        co_return std::nullopt;
    }};
    LegacyDi::registerSingleton<ProofLinkImageLoader>(&loader);
    ProofSignaturePad failing(QStringLiteral("Unterschrift"), QString(), controller.get(),
                              QStringLiteral("https://example.org/u.png"), {}, true);
    EXPECT_TRUE(waitUntil([&] { return failing.findChild<QLabel*>(QStringLiteral("signatureLoadFailed")) != nullptr; }));
    LegacyDi::clear();
}

TEST(ProofSignaturePadTest, drawing_hides_the_hint_redraw_clears_and_the_export_is_transparent)
{
    auto controller = proofSignatureController();
    QWidget window;
    auto* pad = new ProofSignaturePad(QStringLiteral("Unterschrift"), QString(), controller.get(), QString(), {}, false,
                                      std::nullopt, &window);
    window.resize(400, 260);
    window.show();
    ASSERT_EQ(pad->shows(), ProofSignaturePad::Shows::drawing);
    EXPECT_TRUE(pad->hintLabel()->isVisible());
    EXPECT_EQ(pad->hintLabel()->text(), QStringLiteral("Hier unterschreiben"));
    auto* canvas = pad->findChild<SignatureCanvas*>();
    ASSERT_TRUE(canvas);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 40), canvas->mapToGlobal(QPointF(20, 40)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 90), canvas->mapToGlobal(QPointF(120, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    EXPECT_FALSE(controller->isEmpty());
    EXPECT_FALSE(pad->hintLabel()->isVisible());

    QImage exported;
    ASSERT_TRUE(exported.loadFromData(controller->toPng(QSize(200, 150))));
    EXPECT_EQ(exported.size(), QSize(200, 150));
    EXPECT_EQ(exported.pixelColor(190, 5).alpha(), 0) << "transparent background";
    EXPECT_EQ(exported.pixelColor(70, 65).rgb(), QColor(0x0D, 0x17, 0x19).rgb()) << "the pen's colour on the stroke";

    ASSERT_TRUE(pad->redrawButton());
    EXPECT_EQ(pad->redrawButton()->text(), QStringLiteral("Neu zeichnen"));
    pad->redrawButton()->click();
    EXPECT_TRUE(controller->isEmpty());
    EXPECT_TRUE(pad->hintLabel()->isVisible());
    EXPECT_TRUE(controller->toPng().isEmpty());
}

// ---- section ------------------------------------------------------------------

TEST(ProofSectionTest, two_blocks_stand_side_by_side_from_the_expanded_width_on)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* first = new QLabel(QStringLiteral("links"));
    auto* second = new QLabel(QStringLiteral("rechts"));
    auto* section = new ProofSection(QStringLiteral("checklist"), QStringLiteral("Prüfpunkte"), QString(), std::nullopt,
                                     {{first, second}});
    column->addWidget(section);
    window.resize(1000, 500);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(section->sideBySide());
    EXPECT_EQ(first->geometry().top(), second->geometry().top());
    window.resize(700, 500);
    QApplication::processEvents();
    EXPECT_FALSE(section->sideBySide());
    EXPECT_LT(first->geometry().top(), second->geometry().top());
}

// ---- pictures -----------------------------------------------------------------

QWidget* sampleForm(SignatureController* controller)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("proofFormSample"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);
    column->addWidget(new ProofHeaderCard(QStringLiteral("train"), QStringLiteral("Begleitfahrt"),
                                          QStringLiteral("Anna Berg"), QStringLiteral("Triebfahrzeugführerin"),
                                          ProofStatus::saved,
                                          {QStringLiteral("Strecke: Fulda – Kassel"), QStringLiteral("Datum: 12.03.2026")},
                                          3, 4));
    const QList<ProofOption<int>> grades{{1, QStringLiteral("1"), QStringLiteral("sehr gut"), {}},
                                         {2, QStringLiteral("2"), QStringLiteral("gut"), {}},
                                         {3, QStringLiteral("3"), QStringLiteral("befriedigend"), {}},
                                         {4, QStringLiteral("4"), QStringLiteral("ausreichend"), {}}};
    auto* remark = new QLineEdit;
    remark->setPlaceholderText(QStringLiteral("Bemerkung"));
    column->addWidget(new ProofSection(
        QStringLiteral("checklist"), QStringLiteral("Prüfpunkte"), QStringLiteral("Je Punkt eine Bewertung"),
        ProofSectionAction{QStringLiteral("add"), QStringLiteral("Punkt"), QStringLiteral("Prüfpunkt hinzufügen"), [] {}},
        {{proofCheckRow<bool>(1, QStringLiteral("Bremsprobe durchgeführt"), QString(), true, kYesNo, {},
                              QStringLiteral("In Ordnung"), ProofTone::good, false, false)},
         {proofCheckRow<bool>(2, QStringLiteral("Signale beachtet"), QString(), false, kYesNo, {},
                              QStringLiteral("Mangel"), ProofTone::major, false, false, remark)},
         {proofChoice<int>(QStringLiteral("Gesamtnote"), QString(), 2, grades, {}, false, false,
                           QStringLiteral("1 = sehr gut, 6 = ungenügend")),
          proofQuestion(QStringLiteral("Nachschulung nötig?"), QString(), false, {}, false)}}));
    auto* toggles = new QWidget;
    auto* toggleRow = new QHBoxLayout(toggles);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->addWidget(new ProofToggle(QStringLiteral("Nachtfahrt"), true, [](bool) {}));
    toggleRow->addWidget(new ProofToggle(QStringLiteral("Gefahrgut"), false, [](bool) {}));
    toggleRow->addStretch(1);
    column->addWidget(new ProofSection(
        QStringLiteral("draw"), QStringLiteral("Unterschriften"), QString(), std::nullopt,
        {{toggles},
         {new ProofSignaturePad(QStringLiteral("Mitarbeiterin"), QString(), controller, QString(), {}, false,
                                QStringLiteral("Anna Berg")),
          new ProofSignaturePad(QStringLiteral("Teamleitung"), QString(), controller, QString(), {}, true,
                                QStringLiteral("Jörg Weber"))}}));
    column->addStretch(1);
    column->addWidget(new ProofBottomBar({VeylStyle::outlinedButton(QStringLiteral("PDF")),
                                          VeylStyle::filledButton(QStringLiteral("Speichern"))}));
    return page;
}

TEST(ProofFormRenderTest, renders_light_and_dark)
{
    VeylFonts::ensureLoaded();
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        VeylThemeConfig themeConfig;
        themeConfig.themeMode = mode;
        VeylThemeController theme(themeConfig);
        theme.apply();
        auto controller = proofSignatureController();
        controller->beginStroke(QPointF(30, 90));
        for (int x = 30; x < 200; x += 6)
            controller->extendStroke(QPointF(x, 90 - 30 * std::sin(x / 18.0)));
        std::unique_ptr<QWidget> form(sampleForm(controller.get()));
        form->resize(1000, 940);
        form->show();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        const QString suffix = mode == VeylThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
        EXPECT_TRUE(form->grab().save(QStringLiteral(VEYL_SCREENS_DIR "/proof_form_") + suffix + QStringLiteral(".png")));
        form.reset();
        qApp->setStyleSheet(QString());
    }
}

} // namespace
