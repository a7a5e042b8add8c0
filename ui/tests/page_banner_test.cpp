#include "components/veyl_banner.h"
#include "components/veyl_page.h"
#include "components/veyl_stored_image.h"
#include "components/veyl_wagon_row_issue_labels.h"
#include "components/veyl_widgets.h"
#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"

#include "veyl_localizations.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylBannerTest, levels_take_their_roles_symbols_and_labels)
{
    const VeylLocalizations& t = veylTexts();
    EXPECT_EQ(VeylBannerLevels::labelIn(VeylBannerLevel::critical, t), t.levelCritical());
    EXPECT_EQ(VeylBannerLevels::labelIn(VeylBannerLevel::info, t), t.levelInfo());
    const VeylColors c = VeylColors::fromPalette(VeylBrightness::light);
    EXPECT_EQ(VeylBannerLevels::role(VeylBannerLevel::critical, c), c.danger);
    EXPECT_EQ(VeylBannerLevels::role(VeylBannerLevel::warning, c), c.warning);
    EXPECT_EQ(VeylBannerLevels::role(VeylBannerLevel::success, c), c.success);
    EXPECT_EQ(VeylBannerLevels::role(VeylBannerLevel::info, c), c.info);

    VeylBanner critical(VeylBannerLevel::critical, QStringLiteral("Fehler"));
    EXPECT_EQ(critical.iconName(), QStringLiteral("error_outline"));
    EXPECT_EQ(critical.accessibleName(), t.levelCritical() + QStringLiteral(": Fehler"));
    VeylBanner::Options own;
    own.icon = QStringLiteral("rate_review");
    VeylBanner custom(VeylBannerLevel::warning, QStringLiteral("Prüfen"), own);
    EXPECT_EQ(custom.iconName(), QStringLiteral("rate_review"));
}

TEST(VeylBannerTest, parts_and_spacing)
{
    VeylBanner plain(VeylBannerLevel::info, QStringLiteral("Hallo"));
    EXPECT_EQ(plain.closeButton(), nullptr);
    EXPECT_EQ(plain.rowLayout()->contentsMargins(), QMargins(12, 12, 12, 12));
    // icon, gap, message
    EXPECT_EQ(plain.rowLayout()->count(), 3);
    EXPECT_EQ(plain.rowLayout()->itemAt(1)->spacerItem()->sizeHint().width(), 8);

    int dismissed = 0;
    VeylBanner::Options options;
    options.action = new QPushButton(QStringLiteral("Erneut"));
    options.onDismiss = [&] { ++dismissed; };
    options.dense = true;
    VeylBanner full(VeylBannerLevel::success, QStringLiteral("Gespeichert"), options);
    EXPECT_EQ(full.rowLayout()->contentsMargins(), QMargins(8, 8, 8, 8));
    EXPECT_EQ(full.rowLayout()->itemAt(1)->spacerItem()->sizeHint().width(), 4);
    ASSERT_NE(full.closeButton(), nullptr);
    const int last = full.rowLayout()->count() - 1;
    EXPECT_EQ(full.rowLayout()->itemAt(last)->widget(), full.closeButton());
    EXPECT_EQ(full.closeButton()->iconName(), QStringLiteral("close"));
    EXPECT_GE(full.closeButton()->sizeHint().width(), 48);
    full.closeButton()->click();
    EXPECT_EQ(dismissed, 1);
}

TEST(VeylPageTest, states_and_layout)
{
    QWidget window;
    window.resize(1280, 800);
    VeylPage::Config config;
    config.title = QStringLiteral("Liste");
    config.body = new QLabel(QStringLiteral("Inhalt"));
    config.loading = true;
    config.failure = VeylPageFailure{QStringLiteral("Laden fehlgeschlagen"), [] {}};
    auto* page = new VeylPage(config, &window);
    EXPECT_EQ(page->content(), VeylPage::Content::failure);
    EXPECT_FALSE(page->isScrolling());
    int retried = 0;
    page->setFailure(VeylPageFailure{QStringLiteral("Kaputt"), [&] { ++retried; }});
    auto* failure = page->findChild<VeylBanner*>(QStringLiteral("veylPageFailure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->level(), VeylBannerLevel::critical);
    EXPECT_FALSE(failure->isDense());
    qobject_cast<QPushButton*>(failure->actionWidget())->click();
    EXPECT_EQ(retried, 1);

    page->setFailure(std::nullopt);
    EXPECT_EQ(page->content(), VeylPage::Content::waiting);
    EXPECT_FALSE(page->isScrolling());
    page->setLoading(false);
    EXPECT_EQ(page->content(), VeylPage::Content::body);
    EXPECT_TRUE(page->isScrolling());
    EXPECT_EQ(page->contentWidget(), page->body());

    // Header, gap of 24, content.
    auto* column = page->columnLayout();
    EXPECT_EQ(column->itemAt(0)->widget(), page->header());
    EXPECT_EQ(column->itemAt(1)->spacerItem()->sizeHint().height(), 24);
    EXPECT_EQ(column->itemAt(2)->widget(), page->body());
    EXPECT_EQ(column->contentsMargins(), QMargins(32, 16, 32, 16));
    EXPECT_EQ(page->header()->titleStyle(), QStringLiteral("displaySmall"));

    page->setBanners({new VeylBanner(VeylBannerLevel::info, QStringLiteral("Eins"))});
    column = page->columnLayout();
    EXPECT_EQ(column->itemAt(1)->spacerItem()->sizeHint().height(), 12);
    EXPECT_NE(qobject_cast<VeylBanner*>(column->itemAt(2)->widget()), nullptr);
    EXPECT_EQ(column->itemAt(3)->spacerItem()->sizeHint().height(), 24);

    window.resize(500, 800);
    QCoreApplication::processEvents();
    window.show();
    window.resize(500, 801);
    EXPECT_EQ(page->header()->titleStyle(), QStringLiteral("headlineSmall"));
}

TEST(VeylContentFrameTest, limits_and_centres_the_child)
{
    QWidget window;
    window.resize(1280, 600);
    auto* child = new QWidget;
    auto* frame = new VeylContentFrame(child, 720, &window);
    frame->setGeometry(0, 0, 1280, 600);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(child->width(), 720);
    EXPECT_NEAR(child->x(), (1280 - 720) / 2, 1);
    auto* free = new QWidget;
    auto* unlimited = new VeylContentFrame(free, VeylPage::unlimited, &window);
    unlimited->setGeometry(0, 0, 1280, 600);
    unlimited->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(free->width(), 1280);
}

QCoro::Task<std::optional<QByteArray>> throwing()
{
    throw std::runtime_error("kein Netz");
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> bytes(QByteArray b)
{
    co_return b;
}

TEST(VeylStoredImageTest, shows_image_broken_or_unavailable)
{
    VeylStoredImage failing([] { return throwing(); }, 40, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(failing.state(), VeylStoredImage::State::unavailable);

    VeylStoredImage garbage([] { return bytes(QByteArray("kein Bild")); }, 40, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(garbage.state(), VeylStoredImage::State::broken);

    VeylStoredImage empty([] { return bytes(QByteArray()); }, 40, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(empty.state(), VeylStoredImage::State::unavailable);

    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    VeylStoredImage good([png] { return bytes(png); }, 40, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(good.state(), VeylStoredImage::State::image);
    good.setLoader([] { return throwing(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(good.state(), VeylStoredImage::State::unavailable);
}

TEST(VeylWagonRowIssueLabelsTest, labels_once_each_in_order)
{
    const VeylLocalizations& t = veylTexts();
    using namespace reading;
    const QList<WagonRowIssue> issues{IssueLowConfidence{WagonColumn::wagonNumber, 0.2}, IssueNumberIncomplete{6},
                                      IssueLowConfidence{WagonColumn::wagonNumber, 0.1}};
    EXPECT_EQ(VeylWagonRowIssueLabels::labelForWagonRowIssues(issues),
              t.docRowLowConfidence() + QStringLiteral(", ") + t.docRowNumberIncomplete());
    EXPECT_EQ(VeylWagonRowIssueLabels::labelForWagonRowIssue(IssueDuplicateRow{}), t.docRowDuplicate());
    EXPECT_EQ(VeylWagonRowIssueLabels::labelForWagonRowIssue(IssueInvalidCheckDigit{}), t.docRowCheckDigitInvalid());
}

} // namespace
} // namespace veyl
