#include "day_document/shift_data.h"
#include "day_document/shift_role_label.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::day_document {
namespace {

using veyl::testing::PrintTo;

struct LabelCase {
    const char* name;
    bool driverView;
    const char* activity;
    const char* clientName;
    const char* remarks;
    std::optional<ServiceType> serviceType;
    bool cancelled;
    const char* extra;
    const char* expected;
};

const LabelCase kLabelCases[] = {
    {"cancelled_driver", true, "WU", "", "", ServiceType::extra, true, "", "Ausfall"},
    {"cancelled_kastelor", false, "WU", "", "", std::nullopt, true, "", "Ausfall"},
    {"driver_standby_in_remarks", true, "", "", "BEREITSCHAFT ab 6", std::nullopt, false, "", "Bereitschaft"},
    {"driver_standby_in_extra_text", true, "", "", "", std::nullopt, false, "Bereitschaft Tag", "Bereitschaft"},
    {"driver_plain", true, "Zug 4711", "", "", std::nullopt, false, "", "Planzug"},
    {"driver_extra", true, "WU/RB", "", "", ServiceType::extra, false, "", "Extrazug"},
    {"driver_work_train_text", true, "Arbeitszug", "", "", std::nullopt, false, "", "Arbeitszug (AZ / Fz Rb Bau)"},
    {"driver_changeover", true, "", "", "", ServiceType::uebergang24, false, "", "Übergang größer 24 Stunden"},
    {"kastelor_extra_with_wu_rb", false, "WU/RB", "", "", ServiceType::extra, false, "", "WU + RB"},
    {"kastelor_standby_from_table", false, "WU", "", "", ServiceType::bereitschaft, false, "", "Bereitschaft"},
    {"kastelor_wu_alone", false, "WU", "", "", std::nullopt, false, "", "WU"},
    {"kastelor_wu_with_rb_in_client", false, "Wagenuntersuchung", "Rangierbegleiter Nord", "", std::nullopt, false,
     "", "WU + RB"},
    {"kastelor_free_text_kept", false, "  Bremsprobe Gleis 3 ", "", "", std::nullopt, false, "",
     "Bremsprobe Gleis 3"},
    {"kastelor_class_training", false, "", "", "Baureihenschulung BR 185", std::nullopt, false, "",
     "Baureihenschulung"},
    {"kastelor_training", false, "", "", "Schulung", std::nullopt, false, "", "Schulung"},
    {"kastelor_office_buero", false, "", "", "Buero", std::nullopt, false, "", "Büro"},
    {"kastelor_office_umlaut", false, "", "Büro Hannover", "", std::nullopt, false, "", "Büro"},
    {"kastelor_waiting", false, "", "", "Warten auf Zug", std::nullopt, false, "", "warten auf Zug"},
    {"kastelor_wu_word_at_end_of_remarks", false, "", "", "heute wu", std::nullopt, false, "", "WU"},
    {"kastelor_rb_only", false, "", "", "nur rb", std::nullopt, false, "", "RB"},
    {"kastelor_wu_and_rb", false, "", "", "wu/rb", std::nullopt, false, "", "WU + RB"},
    {"kastelor_all_empty", false, "", "", "", std::nullopt, false, "", "Kastelor Dienst"},
    {"kastelor_wu_inside_word_is_no_wu", false, "", "", "Wunsch", std::nullopt, false, "", "Kastelor Dienst"},
    {"kastelor_standby_text", false, "", "", "Bereitschaft", std::nullopt, false, "", "Bereitschaft"},
};

class ShiftRoleLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ShiftRoleLabelTest, labels_the_shift)
{
    const LabelCase& c = GetParam();
    ShiftSpecificData shift{.clientName = QString::fromUtf8(c.clientName),
                            .activity = QString::fromUtf8(c.activity),
                            .remarks = QString::fromUtf8(c.remarks),
                            .isCancelled = c.cancelled,
                            .serviceType = c.serviceType};
    EXPECT_EQ(ShiftRoleLabel::forShift(shift, c.driverView, QString::fromUtf8(c.extra)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, ShiftRoleLabelTest, ::testing::ValuesIn(kLabelCases), veyl::testing::RowName());

TEST(ShiftRoleLabelTest, column_titles_and_roles)
{
    EXPECT_EQ(ShiftRoleLabel::columnTitle(true), QStringLiteral("Dienstart"));
    EXPECT_EQ(ShiftRoleLabel::columnTitle(false), QStringLiteral("Tätigkeit"));
    EXPECT_EQ(name(EinsatzRolle::kastelor), QStringLiteral("kastelor"));
    EXPECT_EQ(einsatzRolleFrom(QStringLiteral("lokfuehrer")), EinsatzRolle::lokfuehrer);
    EXPECT_FALSE(einsatzRolleFrom(QStringLiteral("Lokfuehrer")));
}

} // namespace
} // namespace veyl::day_document
