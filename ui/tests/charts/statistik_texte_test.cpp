// The estimate sentences of the statistics take the rate text of the
// fallback rate and choose their singular or plural form by the count.
#include "dispatch_statistics/statistik_formate.h"

#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <memory>

namespace statistik_texte_test {
namespace {

using veyl::dispatch_statistics::StatistikFormat::fallbackRateText;

TEST(StatistikTexteTest, estimate_sentences_in_singular_and_plural)
{
    const std::unique_ptr<veyl::VeylLocalizations> de = veyl::lookupVeylLocalizations(QStringLiteral("de"));
    const QString rate = fallbackRateText();
    EXPECT_EQ(de->veylStatsEstimateShifts(1, rate),
              QStringLiteral("Für eine Schicht ist der Umsatz mit 55 € pro Stunde geschätzt."));
    EXPECT_EQ(de->veylStatsEstimateShifts(3, rate),
              QStringLiteral("Für 3 Schichten ist der Umsatz mit 55 € pro Stunde geschätzt."));
    EXPECT_EQ(de->veylStatsEstimateTrainRuns(1, rate),
              QStringLiteral("Für eine Zugfahrt der Disposition ist der Umsatz mit 55 € pro Stunde geschätzt."));
    EXPECT_EQ(de->veylStatsEstimateTrainRuns(2, rate),
              QStringLiteral("Für 2 Zugfahrten der Disposition ist der Umsatz mit 55 € pro Stunde geschätzt."));
    EXPECT_EQ(de->veylStatsEstimatedValue(QStringLiteral("1.234,50 €")), QStringLiteral("1.234,50 € (geschätzt)"));
}

} // namespace
} // namespace statistik_texte_test
