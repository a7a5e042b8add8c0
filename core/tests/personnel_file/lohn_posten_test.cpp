#include "personnel_file/format_error.h"
#include "personnel_file/lohn_posten.h"

#include "../day_document/day_document_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::test::json;

const DateTime kMarch = DateTime::local(2025, 3, 15);

VeylMap monthDocument(const char* entries)
{
    VeylMap doc = json("{'schema': 1, 'userId': 'u1', 'month': '202503'}");
    doc.insert(QStringLiteral("eintraege"), json(entries));
    return doc;
}

QString errorOf(const std::optional<VeylMap>& document, const QString& userId = QStringLiteral("u1"),
                const DateTime& month = kMarch)
{
    try {
        LohnPostenMonat::ausDokument(document, month, userId);
    } catch (const FormatError& e) {
        return e.message();
    }
    return {};
}

TEST(LohnPostenTest, month_documents_of_another_schema_employee_or_month_fail)
{
    EXPECT_TRUE(LohnPostenMonat::ausDokument(std::nullopt, kMarch, QStringLiteral("u1")).items().empty());
    VeylMap newer = monthDocument("{}");
    newer.insert(QStringLiteral("schema"), 2);
    EXPECT_EQ(errorOf(newer), QStringLiteral("Prämie/Abschlag wurden mit einer neueren App-Version gespeichert. "
                                             "Bitte die App aktualisieren."));
    VeylMap oneDotZero = monthDocument("{}");
    oneDotZero.insert(QStringLiteral("schema"), 1.0);
    EXPECT_EQ(errorOf(oneDotZero), QString());

    const VeylMap valid = monthDocument("{'a1': {'art': 'praemie', 'betrag': 50}}");
    const QString foreign = QStringLiteral("Die gespeicherten Posten für Prämie/Abschlag gehören nicht zu diesem "
                                           "Mitarbeiter oder Monat.");
    EXPECT_EQ(errorOf(valid, QStringLiteral("u2")), foreign);
    EXPECT_EQ(errorOf(valid, QStringLiteral("u1"), DateTime::local(2025, 4, 1)), foreign);

    VeylMap notMap = monthDocument("{}");
    notMap.insert(QStringLiteral("eintraege"), VeylList{});
    EXPECT_EQ(errorOf(notMap), QStringLiteral("Die gespeicherten Posten für Prämie/Abschlag sind nicht lesbar."));
    EXPECT_EQ(errorOf(monthDocument("{'a1': 5}")), QStringLiteral("Die gespeicherten Posten für Prämie/Abschlag sind nicht lesbar."));
    EXPECT_EQ(LohnPostenMonat::documentId(kMarch), QStringLiteral("lohnposten_202503"));
}

TEST(LohnPostenTest, one_unreadable_item_makes_the_month_unreadable)
{
    for (const char* entries : {"{'x9': {'art': 'praemie', 'betrag': 0}}", "{'x9': {'art': 'praemie', 'betrag': -5}}",
                                "{'x9': {'art': 'bonus', 'betrag': 5}}", "{'x9': {'art': 'praemie', 'betrag': '5'}}"})
        EXPECT_EQ(errorOf(monthDocument(entries)),
                  QStringLiteral("Ein Posten bei Prämie/Abschlag ist nicht lesbar (x9). Es wird nicht ohne ihn gerechnet."))
            << entries;
}

TEST(LohnPostenTest, amounts_are_rounded_to_cents)
{
    const std::pair<double, qint64> cases[] = {{19.999, 2000}, {0.005, 1}, {12.345, 1235}, {50, 5000}, {0.004, 0}};
    for (const auto& [stored, cents] : cases)
        EXPECT_EQ(LohnPosten::fromMap(QStringLiteral("a"), VeylMap{{QStringLiteral("art"), QStringLiteral("praemie")},
                                                                    {QStringLiteral("betrag"), stored}})
                      .betragCents,
                  cents)
            << stored;
    EXPECT_THROW(LohnPosten::fromMap(QStringLiteral("a"), VeylMap{{QStringLiteral("art"), QStringLiteral("praemie")},
                                                                   {QStringLiteral("betrag"), 1e300}}),
                 FormatError)
        << "beyond what cents can hold";
}

TEST(LohnPostenTest, sums_count_only_active_items)
{
    const LohnPostenMonat month = LohnPostenMonat::ausDokument(
        monthDocument("{'a': {'art': 'praemie', 'betrag': 100, 'storniert': true, 'notiz': 'weg'},"
                      " 'b': {'art': 'praemie', 'betrag': 50, 'notiz': ' Hafen '},"
                      " 'c': {'art': 'abschlag', 'betrag': 20.5, 'storniert': 'true'}}"),
        kMarch, QStringLiteral("u1"));
    EXPECT_EQ(month.praemie(), 5000);
    EXPECT_EQ(month.abschlag(), 2050) << "only exactly true cancels";
    EXPECT_TRUE(month.hatWirksame());
    EXPECT_EQ(month.wirksame().size(), 2u);
    EXPECT_EQ(month.praemienNotizen(), QStringList{QStringLiteral("Hafen")});

    const LohnPostenMonat cancelled(
        {LohnPosten{.id = QStringLiteral("a"), .art = QStringLiteral("praemie"), .betragCents = 100, .storniert = true}});
    EXPECT_FALSE(cancelled.hatWirksame());
    EXPECT_EQ(cancelled.praemie(), 0);
    EXPECT_EQ(cancelled.abschlag(), 0);
}

TEST(LohnPostenTest, items_are_ordered_by_time_then_id_undated_last)
{
    const DateTime t = DateTime::local(2025, 3, 3, 9);
    const LohnPostenMonat month({
        LohnPosten{.id = QStringLiteral("z"), .art = QStringLiteral("praemie"), .betragCents = 1},
        LohnPosten{.id = QStringLiteral("b"), .art = QStringLiteral("praemie"), .betragCents = 1, .angelegtAm = t},
        LohnPosten{.id = QStringLiteral("a"), .art = QStringLiteral("praemie"), .betragCents = 1, .angelegtAm = t},
        LohnPosten{.id = QStringLiteral("y"), .art = QStringLiteral("praemie"), .betragCents = 1},
        LohnPosten{.id = QStringLiteral("c"), .art = QStringLiteral("abschlag"), .betragCents = 1,
                   .angelegtAm = DateTime::local(2025, 3, 1)},
    });
    QStringList ids;
    for (const LohnPosten& p : month.items())
        ids.append(p.id);
    EXPECT_EQ(ids, (QStringList{"c", "a", "b", "y", "z"}));
    EXPECT_EQ(month.items()[0].toString(), QStringLiteral("LohnPosten(c, abschlag, 0.01)"));
}

TEST(LohnPostenTest, the_closing_list_round_trips)
{
    const LohnPostenMonat month({
        LohnPosten{.id = QStringLiteral("b"), .art = QStringLiteral("praemie"), .betragCents = 5000,
                   .notiz = QStringLiteral("Hafen"), .angelegtAm = DateTime::local(2025, 3, 3, 9, 0, 0, 123)},
        LohnPosten{.id = QStringLiteral("a"), .art = QStringLiteral("abschlag"), .betragCents = 1999, .storniert = true,
                   .stornoBegruendung = QStringLiteral("falsch"), .storniertAm = DateTime::local(2025, 3, 4)},
    });
    const VeylList stored = month.alsBeleg();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].toMap().keys().first(), QStringLiteral("id"));
    EXPECT_EQ(LohnPostenMonat::ausBeleg(VeylValue(stored)), month);
    EXPECT_EQ(month.items()[1].toString(), QStringLiteral("LohnPosten(a, abschlag, 19.99, STORNIERT)"));

    for (const VeylValue& bad : {VeylValue(5), VeylValue(VeylList{VeylValue(VeylMap{{QStringLiteral("id"), 3}})}),
                                 VeylValue(VeylList{VeylValue(QStringLiteral("a"))})})
        EXPECT_THROW(LohnPostenMonat::ausBeleg(bad), FormatError);
}

TEST(LohnPostenTest, amounts_typed_by_the_user)
{
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"1.234,56 €", 123456}, {"1,234.56", std::nullopt}, {"1.500", 150000}, {"12.5", 1250},
        {"12,345", 1235},       {"1 000", 100000},          {"-5", std::nullopt}, {"", std::nullopt},
        {"0", 0},               {"€", std::nullopt},        {"1.2.3", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(LohnPostenMonat::betragAusText(QString::fromUtf8(text)), cents) << text;
}

TEST(LohnPostenTest, warning_for_a_closing_without_the_item_list)
{
    const LohnPostenMonat month({LohnPosten{.id = QStringLiteral("b"), .art = QStringLiteral("praemie"), .betragCents = 5000}});
    EXPECT_EQ(month.hinweisNichtImBeleg([](qint64) { return QStringLiteral("50,00 €"); }),
              QStringLiteral("Im gespeicherten Monatsabschluss fehlen erfasste Lohnposten (Abschluss mit einer älteren "
                             "App-Version): Prämie 50,00 €. Bitte dem Lohnbüro gesondert mitteilen; ein "
                             "Korrekturabschluss ist in der App noch nicht möglich."));
}

// A month document as the payroll administration stores it.
TEST(LohnPostenTest, golden_month_of_items)
{
    QFile file(QStringLiteral(VEYL_TEST_DATA_DIR "/personnel_file/lohnposten_month.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const LohnPostenMonat month =
        LohnPostenMonat::ausDokument(VeylJson::parseObject(file.readAll()), kMarch, QStringLiteral("u1"));
    QStringList order;
    for (const LohnPosten& p : month.items())
        order.append(p.toString());
    EXPECT_EQ(order, (QStringList{"LohnPosten(Ab7tR2xYcDeFgHiJkLmN, abschlag, 400.5)",
                                  "LohnPosten(Qq1wE2rT3yU4iO5pA6sD, praemie, 80.0, STORNIERT)",
                                  "LohnPosten(Zk3pQ0aBcDeFgHiJkLmN, praemie, 150.0)",
                                  "LohnPosten(Mm9nB8vC7xZ6aS5dF4gH, praemie, 20.0)"}));
    EXPECT_EQ(month.praemie(), 17000);
    EXPECT_EQ(month.abschlag(), 40050);
    EXPECT_EQ(month.praemienNotizen(), (QStringList{"Sonderschicht Hafen", "Altbestand"}));
    EXPECT_EQ(LohnPostenMonat::ausBeleg(VeylValue(month.alsBeleg())), month);
}

} // namespace
} // namespace veyl::personnel_file
