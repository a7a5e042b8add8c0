#include "roster_admin/einsatz_maengel.h"

#include "day_document/day_data.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::einsatz_maengel_test {
namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;

using Maengel = std::vector<EinsatzMangel>;

ShiftSpecificData schicht(const QString& kunde, const QString& taetigkeit = {})
{
    ShiftSpecificData s;
    s.clientName = kunde;
    s.activity = taetigkeit;
    s.scheduleStartTime = DateTime::local(2025, 3, 3, 6);
    return s;
}

DayData tag(DayStatus status, std::vector<ShiftSpecificData> schichten)
{
    return DayData(DayData::Args{.dayStatus = status, .initialShifts = std::move(schichten)});
}

EinsatzMangel m(EinsatzMangelArt art, int index, const QString& text)
{
    return EinsatzMangel{.art = art, .schicht = index, .text = text};
}

const EvuFreigabenStand nurRheinCargo = EvuFreigabenStand::bekannt({"rhein cargo"}, {"hafen bahn"});

TEST(EinsatzMaengelTest, names_are_compared_in_one_normalised_form)
{
    struct Fall {
        const char* name;
        const char* normal;
    };
    for (const Fall& fall : {
             Fall{"A & B GmbH & Co. KG", "a & b"},
             Fall{"Rhein-Cargo GmbH", "rhein cargo"},
             Fall{"  RHEIN   cargo  ", "rhein cargo"},
             Fall{"Rhein.Cargo (AG)", "rheincargo"},
             Fall{"GmbH", "gmbh"},
             Fall{"D/E; F: \"G\" 'H'\\I", "d e f g h i"},
             Fall{"Bahn Sp. z o.o.", "bahn"},
             Fall{"", ""},
         }) {
        EXPECT_EQ(EinsatzMaengel::normalisiert(QString::fromUtf8(fall.name)), QString::fromUtf8(fall.normal))
            << fall.name;
    }
}

TEST(EinsatzMaengelTest, a_cancelled_day_has_no_deficiencies)
{
    EXPECT_TRUE(EinsatzMaengel::pruefen(tag(DayStatus::storniert, {schicht("Fremd AG")}), {}, nurRheinCargo).empty());
}

TEST(EinsatzMaengelTest, a_shift_on_an_absence_day_is_reported_once_and_customers_are_still_checked)
{
    const Maengel maengel =
        EinsatzMaengel::pruefen(tag(DayStatus::urlaub, {schicht("Rhein Cargo"), schicht("Fremd AG")}), {}, nurRheinCargo);
    EXPECT_EQ(maengel, (Maengel{m(EinsatzMangelArt::schichtTrotzAbwesenheit, 0, "Urlaub"),
                                m(EinsatzMangelArt::keineFreigabe, 1, "Fremd AG")}));
    EXPECT_EQ(maengel[0].beschreibung(), QStringLiteral("geplante Schicht trotz Urlaub"));
    EXPECT_EQ(maengel[1].beschreibung(), QString::fromUtf8("keine EVU-Freigabe für Fremd AG"));
    EXPECT_TRUE(EinsatzMaengel::hatKonflikt(maengel));
}

TEST(EinsatzMaengelTest, cancelled_shifts_are_skipped)
{
    ShiftSpecificData abgesagt = schicht("Fremd AG");
    abgesagt.isCancelled = true;
    ShiftSpecificData ausfall = schicht("Fremd AG");
    ausfall.serviceType = ServiceType::ausfall;
    EXPECT_TRUE(EinsatzMaengel::pruefen(tag(DayStatus::krank, {abgesagt, ausfall}), {}, nurRheinCargo).empty());
}

TEST(EinsatzMaengelTest, standby_needs_no_approval_but_counts_for_the_absence)
{
    const Maengel maengel =
        EinsatzMaengel::pruefen(tag(DayStatus::frei, {schicht("Fremd AG", "BEREITSCHAFT früh")}), {}, nurRheinCargo);
    EXPECT_EQ(maengel, (Maengel{m(EinsatzMangelArt::schichtTrotzAbwesenheit, 0, "Frei")}));
}

TEST(EinsatzMaengelTest, hints_count_once_per_day_with_the_first_customer)
{
    const DayData drei = tag(DayStatus::none, {schicht(" Fremd AG "), schicht("Zweite"), schicht("Dritte")});
    const Maengel laden = EinsatzMaengel::pruefen(drei, {}, EvuFreigabenStand::laden());
    EXPECT_EQ(laden, (Maengel{m(EinsatzMangelArt::freigabenLaden, 0, "Fremd AG")}));
    EXPECT_EQ(laden[0].beschreibung(), QStringLiteral("EVU-Freigaben werden geladen"));
    EXPECT_FALSE(EinsatzMaengel::hatKonflikt(laden));
    EXPECT_EQ(EinsatzMaengel::pruefen(drei, {}, EvuFreigabenStand::unbekannt()),
              (Maengel{m(EinsatzMangelArt::freigabenUnbekannt, 0, "Fremd AG")}));
}

TEST(EinsatzMaengelTest, approvals_match_in_any_written_form_and_blocking_wins)
{
    const EvuFreigabenStand stand = EvuFreigabenStand::bekannt({"A & B GmbH & Co. KG", "hafen bahn"}, {"Hafen-Bahn AG"});
    EXPECT_TRUE(EinsatzMaengel::pruefen(tag(DayStatus::none, {schicht("a&b gmbh")}), {}, stand).empty());
    const Maengel gesperrt =
        EinsatzMaengel::pruefen(tag(DayStatus::none, {schicht("Hafen Bahn"), schicht("hafen-bahn")}), {}, stand);
    EXPECT_EQ(gesperrt, (Maengel{m(EinsatzMangelArt::gesperrt, 0, "Hafen Bahn")})) << "one per customer and day";
    EXPECT_EQ(gesperrt[0].beschreibung(), QString::fromUtf8("für Hafen Bahn gesperrt"));
}

TEST(EinsatzMaengelTest, own_company_and_internal_work_need_no_approval)
{
    const DayData eigen = tag(DayStatus::none, {schicht("Muster Personal GmbH"), schicht("Intern: Schulung")});
    EXPECT_TRUE(EinsatzMaengel::pruefen(eigen, {"muster personal"}, nurRheinCargo).empty());
    EXPECT_EQ(EinsatzMaengel::pruefen(eigen, {"  "}, nurRheinCargo).size(), 1U) << "a blank own name matches nothing";
}

TEST(EinsatzMaengelTest, the_own_company_is_named_by_its_name_where_known)
{
    EXPECT_EQ(EinsatzMaengel::eigeneFirma(QStringLiteral("t1"), QStringLiteral(" Muster Personal GmbH ")),
              QStringList{"Muster Personal GmbH"});
    EXPECT_EQ(EinsatzMaengel::eigeneFirma(QStringLiteral("t1"), std::nullopt), QStringList{"t1"});
    EXPECT_EQ(EinsatzMaengel::eigeneFirma(QStringLiteral("t1"), QStringLiteral(" ")), QStringList{"t1"});
    EXPECT_TRUE(EinsatzMaengel::eigeneFirma(std::nullopt, QStringLiteral("Muster")).isEmpty());
}

TEST(EinsatzMaengelTest, approvals_of_a_tenant_that_maintains_them)
{
    const std::vector<EvuFreigaben> keiner{EvuFreigaben{}, EvuFreigaben{}};
    const std::vector<EvuFreigaben> einer{EvuFreigaben{}, EvuFreigaben{.freigaben = {"rhein cargo"}}};
    EXPECT_FALSE(EvuFreigabenStand::gepflegt(keiner));
    EXPECT_TRUE(EvuFreigabenStand::gepflegt(einer));

    const DayData day = tag(DayStatus::none, {schicht("Rhein Cargo")});
    const EvuFreigabenStand ohnePflege = EvuFreigabenStand::aus(EvuFreigaben{}, EvuFreigabenStand::gepflegt(keiner));
    EXPECT_EQ(ohnePflege.lage(), FreigabenLage::unbekannt);
    EXPECT_EQ(EinsatzMaengel::pruefen(day, {}, ohnePflege),
              (Maengel{m(EinsatzMangelArt::freigabenUnbekannt, 0, "Rhein Cargo")}));

    const EvuFreigabenStand mitPflege = EvuFreigabenStand::aus(EvuFreigaben{}, EvuFreigabenStand::gepflegt(einer));
    EXPECT_EQ(mitPflege.lage(), FreigabenLage::bekannt);
    EXPECT_EQ(EinsatzMaengel::pruefen(day, {}, mitPflege),
              (Maengel{m(EinsatzMangelArt::keineFreigabe, 0, "Rhein Cargo")}));
    EXPECT_EQ(EvuFreigabenStand::aus(std::nullopt, true).lage(), FreigabenLage::unbekannt);
    EXPECT_EQ(EvuFreigabenStand::bekannt({"", " . "}, {}).freigaben().size(), 0) << "empty names are dropped";
}

TEST(EinsatzMaengelTest, raw_days_that_are_missing_or_unreadable_give_nothing)
{
    VeylMap kaputt;
    kaputt.insert(QStringLiteral("isCancelledShift1"), QStringLiteral("nein"));
    EXPECT_TRUE(EinsatzMaengel::pruefenRoh(std::nullopt, {}, nurRheinCargo).empty());
    EXPECT_TRUE(EinsatzMaengel::pruefenRoh(kaputt, {}, nurRheinCargo).empty());
    DayData day = tag(DayStatus::none, {schicht("Fremd AG")});
    EXPECT_EQ(EinsatzMaengel::pruefenRoh(day.toJson(), {}, nurRheinCargo),
              (Maengel{m(EinsatzMangelArt::keineFreigabe, 0, "Fremd AG")}));
}

TEST(EinsatzMaengelTest, text_forms_and_equality)
{
    const EinsatzMangel mangel = m(EinsatzMangelArt::gesperrt, 1, "Hafen Bahn");
    EXPECT_EQ(mangel.toString(), QStringLiteral("EinsatzMangel(EinsatzMangelArt.gesperrt, 1, Hafen Bahn)"));
    EXPECT_EQ(toString(FreigabenLage::laedt), QStringLiteral("FreigabenLage.laedt"));
    EXPECT_NE(mangel, m(EinsatzMangelArt::gesperrt, 0, "Hafen Bahn"));
    EXPECT_EQ(qHash(mangel), qHash(m(EinsatzMangelArt::gesperrt, 1, "Hafen Bahn")));
}

} // namespace
} // namespace veyl::roster_admin::einsatz_maengel_test
