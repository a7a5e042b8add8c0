#include "acknowledgement/acknowledgement.h"
#include "errors/errors.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::acknowledgement;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct DayKeyCase {
    const char* name;
    const char* text;
    bool isDayKey;
};

constexpr DayKeyCase kDayKeyCases[] = {
    {"plain_day", "20260305", true},
    {"leap_day", "20240229", true},
    {"leap_day_of_common_year", "20230229", false},
    {"thirtieth_of_february", "20260230", false},
    {"month_zero", "20260005", false},
    {"month_thirteen", "20261305", false},
    {"day_zero", "20260300", false},
    {"seven_digits", "2026035", false},
    {"with_hyphens", "2026-03-05", false},
    {"signed_number", "+2026035", false},
    {"letters", "2026O305", false},
};

class DayKeyTest : public ::testing::TestWithParam<DayKeyCase> {};

TEST_P(DayKeyTest, real_days_only)
{
    EXPECT_EQ(AcknowledgementSubject::isDayKey(QString::fromLatin1(GetParam().text)), GetParam().isDayKey);
}

INSTANTIATE_TEST_SUITE_P(keys, DayKeyTest, ::testing::ValuesIn(kDayKeyCases), veyl::testing::RowName());

struct ParseCase {
    const char* name;
    const char* kind;
    const char* subjectId;
    const char* version;
    bool parses;
};

constexpr ParseCase kParseCases[] = {
    {"roster_change", "rosterChange", "20260305", "3", true},
    {"roster_change_version_not_a_number", "rosterChange", "20260305", "drei", false},
    {"roster_change_version_zero", "rosterChange", "20260305", "0", false},
    {"roster_change_bad_day", "rosterChange", "20260230", "3", false},
    {"regulation", "regulation", "ril-408", "2024-01", true},
    {"regulation_with_slash", "regulation", "ril/408", "2024-01", false},
    {"regulation_blank_edition", "regulation", "ril-408", "  ", false},
    {"unknown_kind", "RosterChange", "20260305", "3", false},
    {"missing_version", "regulation", "ril-408", nullptr, false},
    {"missing_kind", nullptr, "ril-408", "1", false},
};

class SubjectParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SubjectParseTest, reads_stored_subjects)
{
    const ParseCase& c = GetParam();
    const auto text = [](const char* s) { return s ? std::optional<QString>(QString::fromLatin1(s)) : std::nullopt; };
    const auto subject = AcknowledgementSubject::tryParse(text(c.kind), text(c.subjectId), text(c.version));
    ASSERT_EQ(subject.has_value(), c.parses);
    if (subject) {
        EXPECT_EQ(code(subject->kind()), QString::fromLatin1(c.kind));
        EXPECT_EQ(subject->subjectId(), QString::fromLatin1(c.subjectId));
        EXPECT_EQ(subject->version(), QString::fromLatin1(c.version));
    }
}

INSTANTIATE_TEST_SUITE_P(stored, SubjectParseTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

void expectRefusal(const std::function<void()>& build, const char* name, const char* message)
{
    try {
        build();
        ADD_FAILURE() << "accepted, expected refusal of " << name;
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.name(), QString::fromLatin1(name));
        EXPECT_EQ(e.message(), QString::fromUtf8(message));
    }
}

} // namespace

TEST(AcknowledgementSubjectTest, constructors_refuse_malformed_input)
{
    expectRefusal([] { AcknowledgementSubject::rosterChange(QStringLiteral("20260230"), 1); }, "dayKey",
                  "kein Tag JJJJMMTT");
    expectRefusal([] { AcknowledgementSubject::rosterChange(QStringLiteral("20260305"), 0); }, "revision",
                  "muss >= 1 sein");
    expectRefusal([] { AcknowledgementSubject::regulation(QStringLiteral("1"), QStringLiteral(" ")); }, "regulationId",
                  "leer oder mit /");
    expectRefusal([] { AcknowledgementSubject::regulation(QStringLiteral("1"), QStringLiteral("a/b")); },
                  "regulationId", "leer oder mit /");
    expectRefusal([] { AcknowledgementSubject::regulation(QString(), QStringLiteral("ril")); }, "edition", "leer");
}

TEST(AcknowledgementSubjectTest, subjects_and_acknowledgements)
{
    const auto change = AcknowledgementSubject::rosterChange(QStringLiteral("20240229"), 12);
    EXPECT_EQ(change.version(), QStringLiteral("12"));
    EXPECT_EQ(change.toString(), QStringLiteral("AcknowledgementSubject(rosterChange, 20240229, 12)"));
    EXPECT_EQ(change, *AcknowledgementSubject::tryParse(QStringLiteral("rosterChange"), QStringLiteral("20240229"),
                                                        QStringLiteral("12")));
    EXPECT_FALSE(change == AcknowledgementSubject::rosterChange(QStringLiteral("20240229"), 13));
    EXPECT_EQ(qHash(change), qHash(AcknowledgementSubject::rosterChange(QStringLiteral("20240229"), 12)));

    const Acknowledgement ack{QStringLiteral("u1"), change, DateTime::utc(2024, 3, 1)};
    EXPECT_EQ(ack.toString(), QStringLiteral("Acknowledgement(u1, AcknowledgementSubject(rosterChange, 20240229, 12))"));
    EXPECT_EQ(acknowledgementKindFromCode(QStringLiteral("regulation")), AcknowledgementKind::regulation);
    EXPECT_EQ(acknowledgementKindFromCode(QStringLiteral("Regulation")), std::nullopt);
}
