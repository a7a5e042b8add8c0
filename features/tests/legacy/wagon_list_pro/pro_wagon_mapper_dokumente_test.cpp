// The wagon maps and the export choices as the input records of the
// document writers: the first customer's WU protocol with its damaged
// wagons, the locomotives, the international details and the second
// customer's header and protocol.
#include "legacy/wagon_list_pro/export_choice.h"
#include "legacy/wagon_list_pro/international_export_options.h"
#include "legacy/wagon_list_pro/nxb_export_dialog.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "features/train_list/train_list_international_details.h"

#include "rail/wagon_number.h"
#include "sheet/excel/wali_records.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using docs::WaliDamageLabel;
using docs::WaliProtocolCheck;

namespace pro_wagon_mapper_dokumente_cases {

using veyl::testing::PrintTo;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

VeylMap schadwagen(const char* nummer, const char* codes)
{
    return VeylMap{{q("Wagennummer"), q(nummer)}, {q("Schadcodes"), q(codes)}};
}

const QHash<QString, QString> kBezettelung = {
    {q("A1"), q("Aussetzen")}, {q("K1"), q("K")},     {q("K3"), q("K+R1")},
    {q("M1"), q("M")},         {q("S1"), q("Werkstatt benachrichtigen")},
};

const QHash<QString, QString> kTexte = {
    {q("A1"), q("Radsatz gebrochen")}, {q("K1"), q(" Puffer lose ")}, {q("M1"), q("Anschrift fehlt")}};

// --- WU protocol ---------------------------------------------------------

struct StufeFall {
    const char* name;
    const char* text;
    std::optional<docs::WaliActivityLevel> stufe;
};

class WuProtokollStufe : public ::testing::TestWithParam<StufeFall> {};

TEST_P(WuProtokollStufe, only_the_exact_capital_texts_give_a_level)
{
    ExportChoice choice;
    choice.taetigkeitStufe = q(GetParam().text);
    EXPECT_EQ(ProWagonMapper::wuProtokoll(choice, {}, {}, {}).activityLevel, GetParam().stufe);
}

const StufeFall kStufen[] = {
    {"WP4", "WP4", docs::WaliActivityLevel::wp4},
    {"WP3", "WP3", docs::WaliActivityLevel::wp3},
    {"WP2", "WP2", docs::WaliActivityLevel::wp2},
    {"lower_case", "wp3", std::nullopt},
    {"with_blank", "WP3 ", std::nullopt},
    {"empty", "", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Stufen, WuProtokollStufe, ::testing::ValuesIn(kStufen), veyl::testing::RowName());

TEST(ProWagonMapperWuProtokoll, texts_brake_tests_and_only_the_answered_checks)
{
    ExportChoice choice;
    choice.einsatzVon = q("06:00");
    choice.einsatzBis = q("14:00");
    choice.evu = q("Muster Cargo");
    choice.befoerderungsAnordnung = q("BefAn 12");
    choice.zusatzarbeiten = q("Bremse gewechselt\nPuffer gefettet");
    choice.bremsprobeZeit = q("13:10");
    choice.pruefpunkte = {{q("volleBremsprobe"), true},
                          {q("vereinfachteBremsprobe"), false},
                          {q("wagenlisteErstellt"), true},
                          {q("schlusssignal"), false},
                          {q("ridKennzeichnung"), true},
                          {q("unbekannt"), true}};

    const docs::WaliWuProtocol p = ProWagonMapper::wuProtokoll(choice, {}, {}, {});
    EXPECT_EQ(p.timeFrom, q("06:00"));
    EXPECT_EQ(p.timeTo, q("14:00"));
    EXPECT_EQ(p.operatingCompany, q("Muster Cargo"));
    EXPECT_EQ(p.transportOrders, q("BefAn 12"));
    EXPECT_EQ(p.additionalWork, q("Bremse gewechselt\nPuffer gefettet"));
    EXPECT_EQ(p.brakeTestTime, q("13:10"));
    EXPECT_TRUE(p.fullBrakeTest);
    EXPECT_FALSE(p.simplifiedBrakeTest);
    EXPECT_FALSE(p.fullBrakeTestDone) << "a missing entry is no";
    const std::map<WaliProtocolCheck, bool> erwartet{{WaliProtocolCheck::wagonListPrepared, true},
                                                     {WaliProtocolCheck::tailSignal, false},
                                                     {WaliProtocolCheck::ridMarking, true}};
    EXPECT_EQ(p.checks, erwartet) << "without \"uebernahmeRid\" the RID takeover stays unmarked";
    EXPECT_TRUE(p.damagedWagons.empty());
}

TEST(ProWagonMapperWuProtokoll, every_damaged_wagon_in_list_order_with_number_keeper_and_old_damage)
{
    ExportChoice choice;
    VeylMap neu = schadwagen("31 80 6652 007-1", "K1; M1");
    neu.insert(q("Halter"), q("DB Cargo"));
    VeylMap alt{{q("Wagennummer_RAW_11_DIGIT"), q("33806652008")},
                {q("Wagennummer"), q("33 80 6652 008-5")},
                {q("schadcodes"), q("A1")},
                {q("halter"), q("GATX")}};
    const VeylMap heil{{q("Wagennummer"), q("31806652007")}};
    const VeylMap unlesbar = schadwagen("3180665200", "S1");  // ten digits
    choice.altschaeden = {q("33806652008")};
    QList<VeylMap> wagen{neu, heil, alt, unlesbar};
    for (int i = 0; i < 5; ++i)
        wagen << schadwagen("31806652007", "M1");

    const docs::WaliWuProtocol p = ProWagonMapper::wuProtokoll(choice, wagen, kBezettelung, kTexte);
    ASSERT_EQ(p.damagedWagons.size(), 8u) << "all are listed; the sheet takes five and counts the rest";
    const docs::WaliDamagedWagon& erster = p.damagedWagons[0];
    EXPECT_EQ(erster.number, q("31 80 6652 007-9")) << "the first 11 digits with their check digit";
    EXPECT_EQ(erster.damageCodes, q("K1; M1")) << "as stored";
    EXPECT_EQ(erster.keeper, q("DB Cargo"));
    EXPECT_EQ(erster.description, q("K1: Puffer lose \u00B7 M1: Anschrift fehlt"));
    EXPECT_EQ(erster.labels, (std::set<WaliDamageLabel>{WaliDamageLabel::patternK}))
        << "M codes join the K sheet";
    EXPECT_FALSE(erster.labelsPresent);

    const docs::WaliDamagedWagon& zweiter = p.damagedWagons[1];
    EXPECT_EQ(zweiter.number, q("33 80 6652 008-5"));
    EXPECT_EQ(zweiter.damageCodes, q("A1"));
    EXPECT_EQ(zweiter.keeper, q("GATX"));
    EXPECT_EQ(zweiter.labels, (std::set<WaliDamageLabel>{WaliDamageLabel::red}));
    EXPECT_TRUE(zweiter.labelsPresent) << "old damage: its labels are on the wagon";

    EXPECT_EQ(p.damagedWagons[2].number, q("3180665200")) << "a number that does not parse is printed as its digits";
    EXPECT_TRUE(p.damagedWagons[2].labels.empty());
}

TEST(ProWagonMapperWuProtokoll, without_the_labelling_catalogue_damaged_wagons_are_listed_without_labels)
{
    const docs::WaliWuProtocol p =
        ProWagonMapper::wuProtokoll(ExportChoice{}, {schadwagen("31806652007", "A1 K3")}, {}, kTexte);
    ASSERT_EQ(p.damagedWagons.size(), 1u);
    EXPECT_TRUE(p.damagedWagons[0].labels.empty());
    EXPECT_EQ(p.damagedWagons[0].description, q("A1: Radsatz gebrochen"));
}

// --- Damage description and labels --------------------------------------

struct BeschreibungFall {
    const char* name;
    VeylMap wagen;
    const char* beschreibung;
};

class Schadensbeschreibung : public ::testing::TestWithParam<BeschreibungFall> {};

TEST_P(Schadensbeschreibung, own_text_then_catalogue_texts_then_the_rid_remark)
{
    EXPECT_EQ(ProWagonMapper::schadensbeschreibung(GetParam().wagen, kTexte), q(GetParam().beschreibung));
}

const BeschreibungFall kBeschreibungen[] = {
    {"own_description_wins",
     VeylMap{{q("Schadcodes"), q("K1")}, {q("Schadensbeschreibung"), q(" Tür klemmt ")}},
     "Tür klemmt"},
    {"lower_case_key", VeylMap{{q("Schadcodes"), q("K1")}, {q("schadensbeschreibung"), q("Tür klemmt")}}, "Tür klemmt"},
    {"single_code_bare_text", VeylMap{{q("Schadcodes"), q("K1")}}, "Puffer lose"},
    {"two_codes_one_text_prefixed", VeylMap{{q("Schadcodes"), q("K1,X9")}}, "K1: Puffer lose"},
    {"two_codes_joined", VeylMap{{q("Schadcodes"), q("A1 M1")}}, "A1: Radsatz gebrochen \u00B7 M1: Anschrift fehlt"},
    {"no_catalogue_text_gives_rid_remark", VeylMap{{q("Schadcodes"), q("X9")}, {q("Sonstiges RID"), q(" UN 1203 ")}},
     "UN 1203"},
    {"older_remark_key", VeylMap{{q("Schadcodes"), q("X9")}, {q("Sonstiges"), q("Plane offen")}}, "Plane offen"},
    {"nothing", VeylMap{{q("Schadcodes"), q("X9")}}, ""},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Schadensbeschreibung, ::testing::ValuesIn(kBeschreibungen),
                         veyl::testing::RowName());

TEST(ProWagonMapperZettel, each_label_once_and_r1_when_the_plan_needs_it)
{
    EXPECT_EQ(ProWagonMapper::zettel(schadwagen("31806652007", "A1 K3 K1 M1"), kBezettelung),
              (std::set<WaliDamageLabel>{WaliDamageLabel::red, WaliDamageLabel::patternK, WaliDamageLabel::patternR1}));
    EXPECT_EQ(ProWagonMapper::zettel(schadwagen("31806652007", "M1"), kBezettelung),
              (std::set<WaliDamageLabel>{WaliDamageLabel::patternM}));
    EXPECT_TRUE(ProWagonMapper::zettel(schadwagen("31806652007", "S1"), kBezettelung).empty())
        << "another measure carries no label";
    EXPECT_TRUE(ProWagonMapper::zettel(schadwagen("31806652007", "A1"), {}).empty());
}

// --- Locomotives ------------------------------------------------------------

TEST(ProWagonMapperLok, the_wizard_block_as_a_locomotive_without_number)
{
    EXPECT_EQ(ProWagonMapper::lok(BremszettelLokDaten{}), rail::Locomotive{});
    EXPECT_EQ(ProWagonMapper::lok(BremszettelLokDaten{q(" "), q(""), q(" "), q(""), q(""), q("")}),
              rail::Locomotive{});

    rail::Locomotive nurMbr;
    nurMbr.minimumBrakePercentage = 65;
    EXPECT_EQ(ProWagonMapper::lok(BremszettelLokDaten{q("65"), {}, {}, {}, {}, {}}), nurMbr);

    const rail::Locomotive lok =
        ProWagonMapper::lok(BremszettelLokDaten{q("70"), q("3,5"), q("84,5"), q("19,58"), q("60"), q("90")});
    EXPECT_FALSE(lok.number);
    EXPECT_EQ(lok.minimumBrakePercentage, 70);
    EXPECT_EQ(lok.axles, 4) << "halves away from zero";
    EXPECT_EQ(lok.tare, 84.5);
    EXPECT_EQ(lok.lengthOverBuffers, 19.58);
    EXPECT_EQ(lok.brakedG, 60);
    EXPECT_EQ(lok.brakedP, 90);
    EXPECT_FALSE(lok.brakeBlock);
    EXPECT_FALSE(lok.handbrakeForce);
}

TEST(ProWagonMapperLok, international_rows_in_order_with_weight_in_tonnes_and_braked_weight_by_position)
{
    InternationalExportOptions optionen;
    optionen.requiredBrakePercentage = q("67");
    BrakeSheetLocoRow erste;
    erste.number = q("918061851234");  // invalid check digit
    erste.totalWeightKg = q("84000");
    erste.brakePosition = q("g ");
    erste.brakeWeightT = q("70");
    erste.axleCount = q("4");
    erste.lengthOverBuffers = q("19,6");
    erste.brakeBlockType = q(" K ");
    erste.parkingBrakeForce = q("28,5");
    BrakeSheetLocoRow zweite;
    zweite.number = q("91806185123");  // completed by its check digit
    zweite.brakePosition = q("R+Mg");
    zweite.brakeWeightT = q("120");
    zweite.brakeBlockType = q("  ");
    optionen.locomotives = {erste, zweite, BrakeSheetLocoRow{}};

    const std::vector<rail::Locomotive> loks = ProWagonMapper::lokListe(optionen);
    ASSERT_EQ(loks.size(), 3u) << "a row without number still counts";
    EXPECT_FALSE(loks[0].number);
    EXPECT_EQ(loks[0].tare, 84.0);
    EXPECT_EQ(loks[0].brakedG, 70);
    EXPECT_FALSE(loks[0].brakedP);
    EXPECT_EQ(loks[0].axles, 4);
    EXPECT_EQ(loks[0].lengthOverBuffers, 19.6);
    EXPECT_EQ(loks[0].brakeBlock, q(" K ")) << "kept as typed";
    EXPECT_EQ(loks[0].handbrakeForce, 28.5) << "typed in kN, kept";
    EXPECT_EQ(loks[0].minimumBrakePercentage, 67);

    ASSERT_TRUE(loks[1].number);
    EXPECT_EQ(loks[1].number->digits(), rail::WagonNumber::tryParseUnchecked(q("91806185123"))->digits());
    EXPECT_EQ(loks[1].brakedP, 120) << "anything but G goes to P";
    EXPECT_FALSE(loks[1].brakedG);
    EXPECT_FALSE(loks[1].brakeBlock);
    EXPECT_FALSE(loks[1].tare);

    rail::Locomotive leer;
    leer.minimumBrakePercentage = 67;
    EXPECT_EQ(loks[2], leer);
}

TEST(ProWagonMapperLok, a_force_typed_in_tonnes_is_held_in_kilonewtons)
{
    BrakeSheetLocoRow zeile;
    zeile.parkingBrakeForce = q("10");
    EXPECT_DOUBLE_EQ(*ProWagonMapper::lokAusZeile(zeile, {}, ParkingBrakeUnit::tonnes).handbrakeForce, 98.0665);
    EXPECT_EQ(ProWagonMapper::lokAusZeile(zeile, {}, ParkingBrakeUnit::kiloNewton).handbrakeForce, 10);
}

struct ZahlFall {
    const char* name;
    const char* text;
    std::optional<double> zahl;
};

class ZahlOderNull : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(ZahlOderNull, decimal_comma_allowed_and_none_for_anything_unreadable)
{
    EXPECT_EQ(ProWagonMapper::zahlOderNull(q(GetParam().text)), GetParam().zahl);
}

const ZahlFall kZahlen[] = {
    {"comma", " 19,5 ", 19.5}, {"point", "19.5", 19.5}, {"empty", "  ", std::nullopt},
    {"word", "vier", std::nullopt}, {"whole", "84000", 84000.0},
};
INSTANTIATE_TEST_SUITE_P(Zahlen, ZahlOderNull, ::testing::ValuesIn(kZahlen), veyl::testing::RowName());

// --- International details and line categories -------------------------------

TEST(ProWagonMapperInternational, every_field_from_the_options_and_the_list)
{
    InternationalExportOptions o;
    o.issuingRu = q("Muster Cargo");
    o.countryCodes = {q("DE"), q("AT")};
    o.trainCategories = {q("G"), q("G2")};
    o.vmaxPerCountry = {q("100"), q("90")};
    o.etcsTrainCategory = q("FG1");
    o.etcsVmax = q("100");
    o.remarksDuringRun = q("Halt in Passau");
    o.trainSpecifics = q("Lü");
    o.hasExceptionalConsignment = true;
    o.hasAdditionalDocuments = true;
    o.hasWasteTransports = false;
    o.hasDangerousGoods = false;
    o.requiredBrakePercentage = q("67");
    o.requiredLineCategory = q(" d4 ");
    o.brakePosition = BrakeSheetBrakePosition::llPlusP;
    o.parkingBrakeUnit = ParkingBrakeUnit::tonnes;
    o.verifiedBy = q("Berg");
    o.verificationDate = q("05.03.2025");
    o.verificationTime = q("12:00");
    o.note = q("geprüft");

    const train_list::TrainListInternationalDetails d = ProWagonMapper::international(
        o, q("Kaste"), {q("D4"), q("")}, q(" Wien Zvbf "), q(" Maschen Rbf "));
    EXPECT_EQ(d.issuingRu, q("Muster Cargo"));
    EXPECT_EQ(d.validFrom, q("Maschen Rbf"));
    EXPECT_EQ(d.validTo, q("Wien Zvbf"));
    EXPECT_EQ(d.countryCodes, o.countryCodes);
    EXPECT_EQ(d.trainCategories, o.trainCategories);
    EXPECT_EQ(d.vmaxPerCountry, o.vmaxPerCountry);
    EXPECT_EQ(d.etcsTrainCategory, q("FG1"));
    EXPECT_EQ(d.etcsVmax, q("100"));
    EXPECT_EQ(d.remarksDuringRun, q("Halt in Passau"));
    EXPECT_EQ(d.trainSpecifics, q("Lü"));
    EXPECT_TRUE(d.hasExceptionalConsignment);
    EXPECT_TRUE(d.hasAdditionalDocuments);
    EXPECT_FALSE(d.hasWasteTransports);
    EXPECT_EQ(d.requiredBrakePercentage, q("67"));
    EXPECT_EQ(d.requiredLineCategory, q("D4")) << "trimmed and in capitals";
    EXPECT_EQ(d.brakePosition, docs::TsiTrainBrakePosition::llPlusP);
    EXPECT_EQ(d.parkingBrakeUnit, docs::TsiParkingBrakeUnit::tonnes);
    EXPECT_EQ(d.createdBy, q("Kaste"));
    EXPECT_EQ(d.verifiedBy, q("Berg"));
    EXPECT_EQ(d.verificationDate, q("05.03.2025"));
    EXPECT_EQ(d.verificationTime, q("12:00"));
    EXPECT_EQ(d.note, q("geprüft"));
    EXPECT_EQ(d.hasDangerousGoods, std::optional<bool>(false)) << "always set";
    EXPECT_EQ(d.brakedWeightBasis, train_list::TsiBrakedWeightBasis::afterDeductions);
    EXPECT_EQ(d.lineCategoryPerVehicle, (QStringList{q("D4"), q("")}));

    o.brakePosition = BrakeSheetBrakePosition::g;
    o.parkingBrakeUnit = ParkingBrakeUnit::kiloNewton;
    const auto g = ProWagonMapper::international(o, {}, {}, {}, {});
    EXPECT_EQ(g.brakePosition, docs::TsiTrainBrakePosition::g);
    EXPECT_EQ(g.parkingBrakeUnit, docs::TsiParkingBrakeUnit::kilonewton);
    EXPECT_EQ(g.lineCategoryPerVehicle, QStringList{}) << "always set, also when empty";
}

TEST(ProWagonMapperInternational, line_categories_of_the_readable_wagons_only)
{
    const QList<VeylMap> wagen{
        VeylMap{{q("Wagennummer"), q("31806652007")}, {q("Streckenklasse"), q(" D4 ")}},
        VeylMap{{q("Wagennummer"), q("3180665200")}, {q("Streckenklasse"), q("C2")}},  // ten digits
        VeylMap{{q("Wagennummer_RAW_11_DIGIT"), q("33806652008")}, {q("streckenklasse"), q("E5")}},
        VeylMap{{q("Wagennummer"), q("31806652007")}},
    };
    EXPECT_EQ(ProWagonMapper::streckenklassen(wagen), (QStringList{q("D4"), q("E5"), q("")}));
}

// --- Second customer ------------------------------------------------------------

TEST(ProWagonMapperNxb, footer_names_only_and_the_protocol_field_by_field)
{
    NxbExportOptions o;
    o.ersteller = q("Kaste");
    o.tf = q("Berg");
    o.kast = q("Lind");
    o.wgp = q("Ost");
    o.gleis = q("12");
    o.wuProtokoll.stufe = docs::NxbWuStufe::stufe4;
    o.wuProtokoll.wagenUhrzeit = q("10:15");
    o.wuProtokoll.wagenEingeschraenkt = true;
    o.wuProtokoll.bremsprobe = docs::NxbBremsprobe::vereinfacht;
    o.wuProtokoll.bremsprobeUhrzeit = q("11:00");
    o.wuProtokoll.zuglok = q("185 123");
    o.wuProtokoll.bremsprobeEingeschraenkt = true;
    o.wuProtokoll.funktion = docs::NxbWuFunktion::bb;
    o.wuProtokoll.aussergewoehnlicheTransporte = true;
    o.wuProtokoll.zugschlusssignale = false;

    const docs::NxbHeader kopf = ProWagonMapper::nxbKopf(o);
    EXPECT_EQ(kopf.preparedBy, q("Kaste"));
    EXPECT_EQ(kopf.trainDriver, q("Berg"));
    EXPECT_EQ(kopf.wagonInspector, q("Lind"));
    EXPECT_EQ(kopf.wagonExaminer, q("Ost"));
    for (const QString& zugfeld : {kopf.trainNumber, kopf.date, kopf.departure, kopf.destination,
                                    kopf.departureShort, kopf.destinationShort})
        EXPECT_TRUE(zugfeld.isEmpty());

    const docs::NxbPreparationProtocol p = ProWagonMapper::nxbProtokoll(o);
    EXPECT_EQ(p.level, docs::NxbPreparationLevel::level4);
    EXPECT_EQ(p.preparedAt, q("10:15"));
    EXPECT_FALSE(p.preparationRestricted) << "always no";
    EXPECT_EQ(p.brakeTest, docs::NxbBrakeTest::simplified);
    EXPECT_EQ(p.brakeTestAt, q("11:00"));
    EXPECT_EQ(p.locomotiveNumber, q("185 123"));
    EXPECT_FALSE(p.brakeTestRestricted) << "always no";
    EXPECT_EQ(p.role, docs::NxbStaffRole::operationsOfficer);
    EXPECT_TRUE(p.exceptionalTransports);
    EXPECT_FALSE(p.tailSignals);
    EXPECT_EQ(p.track, q("12"));

    const struct {
        docs::NxbWuStufe stufe;
        docs::NxbPreparationLevel level;
    } stufen[] = {{docs::NxbWuStufe::stufe3, docs::NxbPreparationLevel::level3},
                  {docs::NxbWuStufe::stufe3n, docs::NxbPreparationLevel::level3n}};
    for (const auto& s : stufen) {
        o.wuProtokoll.stufe = s.stufe;
        EXPECT_EQ(ProWagonMapper::nxbProtokoll(o).level, s.level);
    }
    const struct {
        docs::NxbWuFunktion funktion;
        docs::NxbStaffRole role;
    } funktionen[] = {{docs::NxbWuFunktion::pruefer3, docs::NxbStaffRole::examiner3},
                      {docs::NxbWuFunktion::pruefer4, docs::NxbStaffRole::examiner4},
                      {docs::NxbWuFunktion::wgp, docs::NxbStaffRole::wagonExaminer}};
    for (const auto& f : funktionen) {
        o.wuProtokoll.funktion = f.funktion;
        EXPECT_EQ(ProWagonMapper::nxbProtokoll(o).role, f.role);
    }
    o.wuProtokoll.bremsprobe = docs::NxbBremsprobe::keine;
    EXPECT_EQ(ProWagonMapper::nxbProtokoll(o).brakeTest, docs::NxbBrakeTest::none);
    o.wuProtokoll.bremsprobe = docs::NxbBremsprobe::voll;
    EXPECT_EQ(ProWagonMapper::nxbProtokoll(o).brakeTest, docs::NxbBrakeTest::full);
}

} // namespace pro_wagon_mapper_dokumente_cases
