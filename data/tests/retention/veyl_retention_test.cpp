#include "retention/veyl_retention.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <algorithm>

namespace veyl {
namespace {

// The reviewed dump of the whole table. A change of any rule shows up as a
// difference to it, rule by rule and column by column.
const QString kDumpFolder = QStringLiteral(VEYL_TEST_DATA_DIR "/retention");
const QString kExpectedDump = kDumpFolder + QStringLiteral("/rules.expected.txt");
const QString kActualDump = kDumpFolder + QStringLiteral("/rules.actual.txt");

// "3y", "24m", "1y 6m", "90d": the parts as the rule states them, so 24
// months and 2 years stay apart.
QString periodCode(const std::optional<RetentionPeriod>& period)
{
    if (!period)
        return QStringLiteral("-");
    QStringList parts;
    if (period->years())
        parts << QStringLiteral("%1y").arg(period->years());
    if (period->months())
        parts << QStringLiteral("%1m").arg(period->months());
    if (period->days())
        parts << QStringLiteral("%1d").arg(period->days());
    return parts.join(QLatin1Char(' '));
}

QString orNone(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString subjectText(const VeylDataSubject& subject)
{
    if (std::holds_alternative<SubjectNone>(subject))
        return QStringLiteral("none");
    if (std::holds_alternative<SubjectByDocumentId>(subject))
        return QStringLiteral("document id");
    if (const auto* byField = std::get_if<SubjectByField>(&subject))
        return QStringLiteral("field ") + byField->field;
    if (const auto* any = std::get_if<SubjectByAnyField>(&subject)) {
        QStringList sides;
        for (const SubjectByAnyField::Side& side : any->sides)
            sides << side.field + QStringLiteral(" (withholding ") + side.withheld.join(QStringLiteral(", ")) +
                         QLatin1Char(')');
        return QStringLiteral("any field: ") + sides.join(QStringLiteral("; "));
    }
    if (std::holds_alternative<SubjectByMembership>(subject))
        return QStringLiteral("membership");
    return QStringLiteral("separation");
}

QString childrenText(const QList<VeylChildRetention>& children)
{
    QStringList out;
    for (const VeylChildRetention& child : children) {
        QStringList details;
        if (child.fileArea)
            details << QStringLiteral("file area ") + VeylFileAreas::name(*child.fileArea);
        if (child.attachmentsField)
            details << QStringLiteral("attachments ") + *child.attachmentsField;
        if (child.storedNameKey)
            details << QStringLiteral("stored name ") + *child.storedNameKey;
        out << (details.isEmpty() ? child.name : child.name + QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return orNone(out.join(QStringLiteral("; ")));
}

QString joined(const QList<LegalBasis>& bases)
{
    QStringList names;
    for (LegalBasis basis : bases)
        names << legalBasisName(basis);
    return names.join(QLatin1Char(','));
}

QString joined(const QList<ErasureRoute>& routes)
{
    QStringList names;
    for (ErasureRoute route : routes)
        names << erasureRouteName(route);
    return names.join(QLatin1Char(','));
}

template <typename Enum>
bool strictlyIncreasing(const QList<Enum>& values)
{
    return std::adjacent_find(values.cbegin(), values.cend(), [](Enum a, Enum b) { return !(a < b); }) == values.cend();
}

QString collectionKey(const VeylCollection& collection)
{
    return collection.name() + QLatin1Char('/') + scopeName(collection.scope());
}

// Every rule in the order of covered(), one column per line.
QString tableDump()
{
    QString out = QStringLiteral("# The retention table, version ") + QString::fromUtf16(VeylRetention::kVersion) +
                  QStringLiteral(".\n# Checked by data/tests/retention/veyl_retention_test.cpp; see there how to renew it.\n");
    for (const VeylCollection& collection : VeylRetention::covered()) {
        const VeylRetentionRule& rule = *VeylRetention::ruleOf(collection);
        const RetentionPolicy& p = rule.policy;
        out += QStringLiteral("\n") + collection.name() + QStringLiteral(" (") + scopeName(collection.scope()) +
               QStringLiteral(")\n");
        const std::pair<const char*, QString> columns[] = {
            {"category", personalDataCategoryName(p.category)},
            {"legal basis", legalBasisName(p.legalBasis)},
            {"further bases", orNone(joined(p.additionalLegalBases))},
            {"trigger", retentionTriggerName(p.trigger)},
            {"period", periodCode(p.period)},
            {"minimum", periodCode(p.minimum)},
            {"statute", orNone(p.statute.value_or(QString()))},
            {"disputed", p.disputed ? QStringLiteral("yes") : QStringLiteral("no")},
            {"erasure", joined(p.erasure)},
            {"date field", orNone(p.dateField.value_or(QString()))},
            {"date format", retentionDateFormatName(p.dateFormat)},
            {"data subject", subjectText(rule.subject)},
            {"tenant end", rule.tenantEnd ? tenantEndHandlingName(*rule.tenantEnd) : QStringLiteral("-")},
            {"children", childrenText(rule.children)},
            {"rationale", p.rationale},
        };
        for (const auto& [name, value] : columns)
            out += QStringLiteral("  ") + QString::fromLatin1(name) + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    return out;
}

TEST(VeylRetentionTest, covered_lists_every_rule_in_the_order_of_all_collections)
{
    const QList<VeylCollection> covered = VeylRetention::covered();
    EXPECT_EQ(covered.size(), qsizetype(std::size(collections::kAll)));
    EXPECT_EQ(covered.first().name(), QStringLiteral("wagons"));
    EXPECT_EQ(covered.last().name(), QStringLiteral("tenant_terminations"));
    // The rest of the order is the dump's.
}

TEST(VeylRetentionTest, every_collection_descriptor_has_exactly_one_rule)
{
    QSet<QString> described;
    for (const VeylCollection* collection : collections::kAll) {
        described.insert(collectionKey(*collection));
        EXPECT_NE(VeylRetention::ruleOf(*collection), nullptr) << collectionKey(*collection).toStdString();
    }
    QSet<QString> covered;
    for (const VeylCollection& collection : VeylRetention::covered())
        covered.insert(collectionKey(collection));
    EXPECT_EQ(covered, described);
}

// To renew the dump after an intended change of the table: run this test,
// review the difference between rules.expected.txt and the rules.actual.txt
// it writes beside it, then move the actual file over the expected one and
// commit it with the table (and a new kVersion).
TEST(VeylRetentionTest, the_table_matches_its_reviewed_dump)
{
    const QString actual = tableDump();
    QFile expectedFile(kExpectedDump);
    const QString expected = expectedFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(expectedFile.readAll()) : QString();
    QFile::remove(kActualDump);
    if (actual == expected)
        return;

    QFile actualFile(kActualDump);
    ASSERT_TRUE(actualFile.open(QIODevice::WriteOnly)) << kActualDump.toStdString();
    actualFile.write(actual.toUtf8());
    actualFile.close();
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList have = actual.split(QLatin1Char('\n'));
    qsizetype line = 0;
    while (line < want.size() && line < have.size() && want[line] == have[line])
        ++line;
    ADD_FAILURE() << "The retention table differs from its reviewed dump, first at line " << line + 1 << ":\n"
                  << "  expected: " << want.value(line).toStdString() << "\n"
                  << "  actual:   " << have.value(line).toStdString() << "\n"
                  << "The table as it is now is in " << kActualDump.toStdString() << ".\n"
                  << "If the change is intended: diff -u " << kExpectedDump.toStdString() << " "
                  << kActualDump.toStdString() << ", review it, then move the .actual.txt over the .expected.txt.";
}

// What every rule must satisfy whatever its values: a reader of the table
// relies on these without reading each row.
TEST(VeylRetentionTest, every_rule_is_consistent_in_itself)
{
    for (const VeylCollection& collection : VeylRetention::covered()) {
        SCOPED_TRACE(collectionKey(collection).toStdString());
        const VeylRetentionRule& rule = *VeylRetention::ruleOf(collection);
        const RetentionPolicy& p = rule.policy;
        EXPECT_FALSE(p.rationale.trimmed().isEmpty());
        // A statutory minimum is a statute's, and the table's period keeps it.
        if (p.minimum) {
            EXPECT_TRUE(p.statute.has_value());
            ASSERT_TRUE(p.period.has_value());
            EXPECT_FALSE(*p.period < *p.minimum);
        }
        // Deletion runs need a period and the event it runs from.
        if (p.erasure.contains(ErasureRoute::automatic)) {
            EXPECT_TRUE(p.period.has_value());
            EXPECT_NE(p.trigger, RetentionTrigger::none);
        }
        EXPECT_EQ(p.trigger == RetentionTrigger::none, !p.period.has_value());
        // A date field is read only by the triggers that start on a date of the record.
        if (p.dateField) {
            EXPECT_TRUE(p.trigger != RetentionTrigger::none && p.trigger != RetentionTrigger::endOfEmployment);
        }
        if (p.dateFormat != RetentionDateFormat::timestamp) {
            EXPECT_TRUE(p.dateField.has_value());
        }
        // Data about no one: no period, no data subject, erased by the administration.
        if (p.legalBasis == LegalBasis::notPersonal) {
            EXPECT_EQ(p.category, PersonalDataCategory::masterData);
            EXPECT_FALSE(p.period.has_value());
            EXPECT_TRUE(std::holds_alternative<SubjectNone>(rule.subject));
            EXPECT_EQ(p.erasure, QList<ErasureRoute>{ErasureRoute::management});
        }
        // No rule rests on consent.
        EXPECT_FALSE(p.legalBases().contains(LegalBasis::consent));
        // Further bases and routes each once, in the order of declaration.
        EXPECT_FALSE(p.additionalLegalBases.contains(p.legalBasis));
        EXPECT_TRUE(strictlyIncreasing(p.additionalLegalBases));
        EXPECT_FALSE(p.erasure.isEmpty());
        EXPECT_TRUE(strictlyIncreasing(p.erasure));
        // What happens at a tenant's end is said only for records outside the tenant's own tree.
        if (rule.tenantEnd) {
            EXPECT_TRUE(collection.scope() == VeylScope::shared || collection.scope() == VeylScope::perTenant);
        }
    }
}

TEST(VeylRetentionTest, rationales_are_per_rule_and_shared_only_by_the_billing_records)
{
    QSet<QString> masterDataRationales;
    QSet<QString> billingRationales;
    for (const VeylCollection& collection : VeylRetention::covered()) {
        const RetentionPolicy& p = VeylRetention::policyOf(collection);
        if (p.category == PersonalDataCategory::masterData)
            masterDataRationales.insert(p.rationale);
        if (p.category == PersonalDataCategory::expenses && p.trigger == RetentionTrigger::none)
            billingRationales.insert(p.rationale);
    }
    EXPECT_EQ(masterDataRationales.size(), 7);
    EXPECT_TRUE(masterDataRationales.contains(QStringLiteral("Keine Daten ueber Personen - keine Frist.")));
    EXPECT_EQ(billingRationales,
              QSet<QString>{QStringLiteral("Gesetzliche Aufbewahrung (AO § 147, HGB § 257), keine automatische "
                                           "Löschung, Fristende manuell durch den Betreiber. Konkrete Fristen je "
                                           "Belegart nach Freigabe.")});
    EXPECT_EQ(VeylRetention::policyOf(collections::datenschutzKenntnis).rationale,
              QStringLiteral("Nachweis, dass der Hinweis nach Art. 13 gegeben wurde - so lange, wie daraus "
                             "Ansprueche entstehen koennen."));
}

TEST(VeylRetentionTest, chats_and_feedback_carry_their_messages_and_swap_details_withhold_the_other_party)
{
    const QList<VeylChildRetention> chatChildren{
        {QStringLiteral("messages"), VeylFileArea::chats, QStringLiteral("attachments"), QStringLiteral("storedName")}};
    EXPECT_EQ(VeylRetention::ruleOf(collections::chats)->children, chatChildren);
    const QList<VeylChildRetention> feedbackChildren{{QStringLiteral("messages"), {}, {}, {}}};
    EXPECT_EQ(VeylRetention::ruleOf(collections::feedbackChats)->children, feedbackChildren);
    int withChildren = 0;
    for (const VeylCollection& collection : VeylRetention::covered())
        withChildren += VeylRetention::ruleOf(collection)->children.isEmpty() ? 0 : 1;
    EXPECT_EQ(withChildren, 2);

    const auto* any = std::get_if<SubjectByAnyField>(&VeylRetention::ruleOf(collections::shiftSwapDetails)->subject);
    ASSERT_NE(any, nullptr);
    const QList<SubjectByAnyField::Side> sides{
        {QStringLiteral("offererId"), {QStringLiteral("takerId"), QStringLiteral("takerName")}},
        {QStringLiteral("takerId"), {QStringLiteral("offererId"), QStringLiteral("offererName")}}};
    EXPECT_EQ(any->sides, sides);
}

TEST(VeylRetentionTest, lookups_go_by_name_and_scope)
{
    static constexpr VeylCollection sameAsWagons{u"wagons", VeylScope::shared, VeylWriteRules::nobody, false,
                                                 u"another note"};
    EXPECT_EQ(VeylRetention::ruleOf(sameAsWagons), VeylRetention::ruleOf(collections::wagons));

    EXPECT_EQ(VeylRetention::policyOf(collections::hotelsShared).rationale,
              VeylRetention::policyOf(collections::hotelsUnderTenant).rationale);
    EXPECT_NE(VeylRetention::ruleOf(collections::hotelsShared), VeylRetention::ruleOf(collections::hotelsUnderTenant));

    static constexpr VeylCollection wagonsUnderTenant{u"wagons", VeylScope::underTenant, VeylWriteRules::everyone};
    EXPECT_EQ(VeylRetention::ruleOf(wagonsUnderTenant), nullptr);
    try {
        VeylRetention::policyOf(wagonsUnderTenant);
        ADD_FAILURE() << "policy of a collection without a rule";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Aufbewahrungsregel fuer wagons (underTenant)"));
    }
}

struct ResolveCase {
    const char* name;
    const VeylCollection* collection;
    std::optional<RetentionPeriod> override;
    std::optional<RetentionPeriod> expected;
    RetentionSource source;
};

TEST(VeylRetentionTest, resolve_applies_the_tenant_override_but_never_below_the_minimum)
{
    const ResolveCase cases[] = {
        {"no_override_takes_the_table", &collections::dailyEntries, std::nullopt, RetentionPeriod::ofYears(6),
         RetentionSource::table},
        {"shorter_than_minimum_gives_the_minimum", &collections::dailyEntries, RetentionPeriod::ofYears(1),
         RetentionPeriod::ofYears(2), RetentionSource::statutoryMinimum},
        {"longer_is_the_tenants", &collections::dailyEntries, RetentionPeriod::ofYears(10),
         RetentionPeriod::ofYears(10), RetentionSource::tenant},
        {"exactly_the_minimum_is_the_tenants", &collections::dailyEntries, RetentionPeriod::ofYears(2),
         RetentionPeriod::ofYears(2), RetentionSource::tenant},
        {"minimum_as_months_is_not_shorter", &collections::dailyEntries, RetentionPeriod::ofMonths(24),
         RetentionPeriod::ofMonths(24), RetentionSource::tenant},
        {"one_day_short_of_the_minimum", &collections::dailyEntries, RetentionPeriod(1, 11, 30),
         RetentionPeriod::ofYears(2), RetentionSource::statutoryMinimum},
        {"no_minimum_allows_one_day", &collections::searchHistory, RetentionPeriod::ofDays(1),
         RetentionPeriod::ofDays(1), RetentionSource::tenant},
        {"no_period_and_no_override", &collections::vehicles, std::nullopt, std::nullopt, RetentionSource::table},
        {"override_gives_a_period_where_the_table_has_none", &collections::vehicles, RetentionPeriod::ofYears(5),
         RetentionPeriod::ofYears(5), RetentionSource::tenant},
    };
    for (const auto& c : cases) {
        std::optional<RetentionOverride> tenantOverride;
        if (c.override)
            tenantOverride = RetentionOverride{*c.override};
        const RetentionResolution r = VeylRetention::policyOf(*c.collection).resolve(tenantOverride);
        EXPECT_EQ(r.period, c.expected) << c.name;
        EXPECT_EQ(r.source, c.source) << c.name;
    }
}

TEST(VeylRetentionTest, policy_json_names_every_column_in_order)
{
    const VeylMap json = VeylRetention::policyOf(collections::searchHistory).toJson();
    EXPECT_EQ(json.keys(),
              (QStringList{"category", "legalBasis", "additionalLegalBases", "trigger", "erasure", "period", "minimum",
                           "statute", "disputed", "dateField", "dateFormat", "rationale"}));
    EXPECT_EQ(json.value(u"category"), VeylValue(QStringLiteral("usageTraces")));
    EXPECT_EQ(json.value(u"legalBasis"), VeylValue(QStringLiteral("legitimateInterest")));
    EXPECT_EQ(json.value(u"additionalLegalBases"), VeylValue(VeylList{}));
    EXPECT_EQ(json.value(u"trigger"), VeylValue(QStringLiteral("lastChange")));
    EXPECT_EQ(json.value(u"erasure"), VeylValue(VeylList{QStringLiteral("user"), QStringLiteral("automatic")}));
    EXPECT_EQ(json.value(u"period"), VeylValue(VeylMap{{QStringLiteral("days"), 90}}));
    EXPECT_TRUE(json.value(u"minimum").isNull());
    EXPECT_TRUE(json.value(u"statute").isNull());
    EXPECT_EQ(json.value(u"disputed"), VeylValue(false));
    EXPECT_EQ(json.value(u"dateField"), VeylValue(QStringLiteral("updatedAt")));
    EXPECT_EQ(json.value(u"dateFormat"), VeylValue(QStringLiteral("timestamp")));

    const VeylMap hr = VeylRetention::policyOf(collections::hrDetails).toJson();
    EXPECT_EQ(hr.value(u"additionalLegalBases"),
              VeylValue(VeylList{QStringLiteral("healthInEmployment"), QStringLiteral("specialCategoriesInEmployment")}));
    EXPECT_TRUE(hr.value(u"dateField").isNull());
    EXPECT_EQ(joined(VeylRetention::policyOf(collections::hrDetails).legalBases()),
              QStringLiteral("employment,healthInEmployment,specialCategoriesInEmployment"));

    const VeylMap shifts = VeylRetention::policyOf(collections::shiftReports).toJson();
    EXPECT_EQ(shifts.value(u"minimum"), VeylValue(VeylMap{{QStringLiteral("years"), 2}}));
    EXPECT_EQ(shifts.value(u"dateFormat"), VeylValue(QStringLiteral("textCompactDate")));
}

TEST(VeylRetentionTest, enumerations_print_with_their_type_name)
{
    EXPECT_EQ(personalDataCategoryText(PersonalDataCategory::usageTraces),
              QStringLiteral("PersonalDataCategory.usageTraces"));
    EXPECT_EQ(legalBasisText(LegalBasis::consent), QStringLiteral("LegalBasis.consent"));
    EXPECT_EQ(erasureRouteText(ErasureRoute::management), QStringLiteral("ErasureRoute.management"));
    EXPECT_EQ(tenantEndHandlingText(TenantEndHandling::keepOperator), QStringLiteral("TenantEndHandling.keepOperator"));
    EXPECT_EQ(allPersonalDataCategories().size(), 17);
    EXPECT_EQ(allPersonalDataCategories().first(), PersonalDataCategory::account);
    EXPECT_EQ(allPersonalDataCategories().last(), PersonalDataCategory::masterData);
    EXPECT_EQ(int(TenantEndHandling::deleteWithAccounts), 1);
    EXPECT_EQ(int(TenantEndHandling::keepOperator), 3);
}

} // namespace
} // namespace veyl
