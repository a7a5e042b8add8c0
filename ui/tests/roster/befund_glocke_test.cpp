// The findings bell; also renders the two states into PNG files under the
// build folder (screens/), for people to look at.
#include "roster/befund_glocke.h"

#include "theme/veyl_colors.h"
#include "adaptive/veyl_context.h"

#include "run_task.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::roster_ui {
namespace {

using day_document::Befund;
using day_document::Dringlichkeit;

Befund befund(const char* code, Dringlichkeit d)
{
    return Befund{QString::fromLatin1(code), d, QStringLiteral("Text"), QStringLiteral("Erklaerung")};
}

void savePng(QWidget* widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens");
    QDir().mkpath(folder);
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name));
}

// The bell beside a label, as a roster header shows it.
struct Host {
    QWidget window;
    BefundGlocke* bell;
    Host()
    {
        auto* layout = new QHBoxLayout(&window);
        bell = new BefundGlocke(&window);
        layout->addWidget(bell);
        layout->addStretch();
        window.resize(160, 72);
        window.show();
    }
};

TEST(BefundGlockeTest, hidden_without_findings)
{
    Host host;
    EXPECT_FALSE(host.bell->isVisible());
    EXPECT_EQ(host.bell->sizeHint(), QSize(0, 0));
    EXPECT_FALSE(host.bell->pulsiert());
}

TEST(BefundGlockeTest, one_notice_is_orange_without_badge_or_pulse)
{
    Host host;
    host.bell->setBefunde({befund("nur_planzeiten", Dringlichkeit::hinweis)});
    EXPECT_TRUE(host.bell->isVisible());
    EXPECT_EQ(host.bell->farbe(), VeylContext::veylColors(host.bell).orange.base);
    EXPECT_FALSE(host.bell->zeigtZaehler());
    EXPECT_FALSE(host.bell->pulsiert());
    EXPECT_EQ(host.bell->pulsWert(), 0);
    EXPECT_EQ(host.bell->toolTip(), QStringLiteral("1 Hinweis(e) zu dieser Erfassung"));
    savePng(&host.window, QStringLiteral("befund_glocke_hinweis.png"));
}

TEST(BefundGlockeTest, three_findings_with_a_warning_are_red_counted_and_pulsing)
{
    Host host;
    int taps = 0;
    host.bell->setOnTap([&taps] { ++taps; });
    host.bell->setBefunde({befund("nur_planzeiten", Dringlichkeit::hinweis),
                           befund("kein_auftraggeber", Dringlichkeit::warnung),
                           befund("reise_ueber_12", Dringlichkeit::hinweis)});
    EXPECT_EQ(host.bell->farbe(), VeylContext::veylColors(host.bell).danger.base);
    EXPECT_TRUE(host.bell->zeigtZaehler());
    EXPECT_TRUE(host.bell->pulsiert());
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return host.bell->pulsWert() > 0.6; }));
    savePng(&host.window, QStringLiteral("befund_glocke_warnung.png"));

    QTest::mouseClick(host.bell, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    // The warning is corrected: the pulse stops and the glow rests.
    host.bell->setBefunde({befund("nur_planzeiten", Dringlichkeit::hinweis),
                           befund("reise_ueber_12", Dringlichkeit::hinweis)});
    EXPECT_FALSE(host.bell->pulsiert());
    EXPECT_EQ(host.bell->pulsWert(), 0);
    EXPECT_EQ(host.bell->farbe(), VeylContext::veylColors(host.bell).orange.base);
}

TEST(BefundGlockeTest, running_pulse_is_not_restarted)
{
    Host host;
    host.bell->setBefunde({befund("a", Dringlichkeit::warnung)});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return host.bell->pulsWert() > 0.3; }));
    const double before = host.bell->pulsWert();
    host.bell->setBefunde({befund("a", Dringlichkeit::warnung), befund("b", Dringlichkeit::warnung)});
    EXPECT_TRUE(host.bell->pulsiert());
    EXPECT_GE(host.bell->pulsWert(), before) << "the value did not jump back to the start";
}

TEST(BefundGlockeTest, glow_and_tooltip)
{
    const auto rest = BefundGlocke::glowFor(0);
    EXPECT_DOUBLE_EQ(rest.opacity, 0.25);
    EXPECT_DOUBLE_EQ(rest.spread, 1);
    EXPECT_DOUBLE_EQ(rest.blur, 6);
    const auto peak = BefundGlocke::glowFor(1);
    EXPECT_DOUBLE_EQ(peak.opacity, 0.70);
    EXPECT_DOUBLE_EQ(peak.spread, 4);
    EXPECT_DOUBLE_EQ(peak.blur, 20);
    BefundGlocke bell;
    bell.setTooltipText(QStringLiteral("Offene Hinweise des Tages"));
    bell.setBefunde({befund("a", Dringlichkeit::hinweis)});
    EXPECT_EQ(bell.toolTip(), QStringLiteral("Offene Hinweise des Tages"));
}

} // namespace
} // namespace veyl::roster_ui
