// What the privacy page says per data category, read live from the
// retention table with a tenant's own periods.

#include "privacy/privacy_texts.h"

#include "collection/veyl_collections.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

QStringList retentionTexts(PersonalDataCategory category, const TenantPrivacyInfo::Overrides& overrides = {})
{
    const VeylLocalizations& t = veylGermanTexts();
    QStringList lines;
    for (const PrivacyRetentionLine& line : PrivacyCategorySummary::of(category, overrides).retention)
        lines.append(privacyRetentionText(t, line));
    return lines;
}

const QString kWorkingTimeFirst = QStringLiteral("1 Tag ab dem Diensttag");
const QString kWorkingTimeSecond = QStringLiteral("3 Monate ab dem Diensttag");

TEST(PrivacyCategorySummaryTest, working_time_shows_its_five_lines_shortest_first)
{
    EXPECT_EQ(retentionTexts(PersonalDataCategory::workingTime),
              QStringList({kWorkingTimeFirst, kWorkingTimeSecond,
                           QStringLiteral("2 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft)"),
                           QStringLiteral("3 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft)"),
                           QStringLiteral("6 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft)")}));
    const PrivacyCategorySummary summary = PrivacyCategorySummary::of(PersonalDataCategory::workingTime, {});
    EXPECT_TRUE(summary.specialCategories);
}

// The daily entries may not go below their statutory two years: an override
// of one year yields the minimum, marked as the employer's choice.
TEST(PrivacyCategorySummaryTest, a_tenant_override_below_the_minimum_adds_the_employers_line)
{
    TenantPrivacyInfo::Overrides overrides;
    overrides.emplace(TenantPrivacyInfo::retentionKey(collections::dailyEntries),
                      RetentionOverride{RetentionPeriod::ofYears(1)});
    const QStringList lines = retentionTexts(PersonalDataCategory::workingTime, overrides);
    EXPECT_TRUE(lines.contains(QStringLiteral("2 Jahre ab Ende des Kalenderjahres (Vorgabe Ihres Arbeitgebers)")))
        << lines.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), kWorkingTimeFirst);
}

TEST(PrivacyCategorySummaryTest, master_data_is_kept_as_needed_and_is_not_personal)
{
    const PrivacyCategorySummary summary = PrivacyCategorySummary::of(PersonalDataCategory::masterData, {});
    EXPECT_EQ(retentionTexts(PersonalDataCategory::masterData), QStringList{QStringLiteral("solange benötigt")});
    ASSERT_EQ(summary.legalBases, QList<LegalBasis>{LegalBasis::notPersonal});
    EXPECT_EQ(privacyLegalBasisText(veylGermanTexts(), summary.legalBases.first()),
              QStringLiteral("keine personenbezogenen Daten"));
    EXPECT_FALSE(summary.specialCategories);
}

TEST(PrivacyCategorySummaryTest, special_categories_are_named_for_the_personnel_file_only)
{
    const VeylLocalizations& t = veylGermanTexts();
    EXPECT_TRUE(PrivacyCategorySummary::of(PersonalDataCategory::personnelFile, {}).specialCategories);
    EXPECT_TRUE(privacySpecialCategoriesText(t, PersonalDataCategory::personnelFile)->startsWith(
        QStringLiteral("Enthält besondere Kategorien (Art. 9 DSGVO)")));
    EXPECT_FALSE(PrivacyCategorySummary::of(PersonalDataCategory::account, {}).specialCategories);
    EXPECT_FALSE(privacySpecialCategoriesText(t, PersonalDataCategory::account));
}

TEST(PrivacyCategorySummaryTest, every_category_has_bases_lines_and_texts_in_declaration_order)
{
    const VeylLocalizations& t = veylGermanTexts();
    for (const PersonalDataCategory category : allPersonalDataCategories()) {
        SCOPED_TRACE(personalDataCategoryName(category).toStdString());
        const PrivacyCategorySummary summary = PrivacyCategorySummary::of(category, {});
        EXPECT_FALSE(summary.legalBases.isEmpty());
        EXPECT_FALSE(summary.retention.isEmpty());
        for (qsizetype i = 1; i < summary.legalBases.size(); ++i)
            EXPECT_LT(int(summary.legalBases[i - 1]), int(summary.legalBases[i]));
        EXPECT_FALSE(privacyCategoryTitle(t, category).isEmpty());
        EXPECT_FALSE(privacyCategoryPurpose(t, category).isEmpty());
    }
    EXPECT_EQ(privacyCategoryTitle(t, PersonalDataCategory::chat), QStringLiteral("Chat"));
}

TEST(PrivacyRetentionTextTest, periods_triggers_and_sources_read_as_the_page_shows_them)
{
    struct Case { const char* name; std::optional<RetentionPeriod> period; RetentionTrigger trigger; RetentionSource source; bool disputed; const char* text; };
    const Case cases[] = {
        {"one_of_each_part", RetentionPeriod(1, 1, 1), RetentionTrigger::creation, RetentionSource::table, false,
         "1 Jahr 1 Monat 1 Tag ab Erstellung"},
        {"zero_parts_left_out", RetentionPeriod(0, 6, 0), RetentionTrigger::lastChange, RetentionSource::table, false,
         "6 Monate ab letzter Änderung"},
        {"disputed_table_period", RetentionPeriod::ofDays(30), RetentionTrigger::settlement, RetentionSource::table, true,
         "30 Tage ab Abrechnung (zum Jahresende) (Vorschlag, wird geprüft)"},
        {"tenant_period_is_not_disputed", RetentionPeriod::ofYears(10), RetentionTrigger::endOfEmployment,
         RetentionSource::tenant, true, "10 Jahre nach Ende des Beschäftigungsverhältnisses (Vorgabe Ihres Arbeitgebers)"},
        {"statutory_minimum_is_the_employers", RetentionPeriod::ofYears(2), RetentionTrigger::endOfCalendarYear,
         RetentionSource::statutoryMinimum, false, "2 Jahre ab Ende des Kalenderjahres (Vorgabe Ihres Arbeitgebers)"},
        {"no_period", std::nullopt, RetentionTrigger::creation, RetentionSource::table, true, "solange benötigt"},
        {"trigger_none", RetentionPeriod::ofYears(1), RetentionTrigger::none, RetentionSource::tenant, false,
         "solange benötigt"},
    };
    for (const Case& c : cases) {
        const PrivacyRetentionLine line{c.period, c.trigger, c.source, c.disputed};
        EXPECT_EQ(privacyRetentionText(veylGermanTexts(), line), QString::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(privacyRetentionText(*lookupVeylLocalizations(QStringLiteral("en")),
                                   {RetentionPeriod::ofYears(1), RetentionTrigger::creation, RetentionSource::table, false})
                  .left(6),
              QStringLiteral("1 year"));
}

} // namespace
