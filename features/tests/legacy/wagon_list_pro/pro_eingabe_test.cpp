#include "legacy/wagon_list_pro/pro_eingabe.h"

#include "wagon_list_test_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::jsonMap;

namespace {

VeylMap wagen(const QString& roh)
{
    VeylMap w;
    w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), roh);
    return w;
}

// A complete two-stage entry that passes every check.
ProEingabe vollstaendig()
{
    ProEingabe e;
    e.wagennummer = QStringLiteral("33 80 6652 007");
    e.gattung = QStringLiteral("Sgns");
    e.luep = QStringLiteral("19,7");
    e.leergewicht = QStringLiteral("20,5");
    e.ladung = QStringLiteral("30");
    e.feststellbremse = QStringLiteral("35");
    e.man2Leer = QStringLiteral("22");
    e.man2Bel = QStringLiteral("58");
    e.man2Umst = QStringLiteral("34");
    return e;
}

QStringList felder(const QList<Eingabefehler>& fehler)
{
    QStringList namen;
    for (const Eingabefehler& f : fehler)
        namen.append(f.feld);
    return namen;
}

} // namespace

TEST(ProNummerTest, number_helpers_read_digits_and_the_check_digit)
{
    EXPECT_EQ(ProNummer::elfZiffern(QStringLiteral("33 80 6652 00")), QString());
    EXPECT_EQ(ProNummer::elfZiffern(QStringLiteral("33 80 6652 007-7")), QStringLiteral("33806652007"));
    EXPECT_EQ(ProNummer::nurZiffern(QStringLiteral("a1-2 3")), QStringLiteral("123"));
    EXPECT_EQ(ProNummer::formatUicAnzeige(QStringLiteral("33806652007")), QStringLiteral("33806652007"));
    EXPECT_EQ(ProNummer::formatUicAnzeige(QStringLiteral("338066520077")), QStringLiteral("33 80 6652 007-7"));
    EXPECT_TRUE(ProNummer::pruefzifferPasst(QStringLiteral("33806652007")));
    EXPECT_TRUE(ProNummer::pruefzifferPasst(QStringLiteral("338066520077")));
    EXPECT_FALSE(ProNummer::pruefzifferPasst(QStringLiteral("338066520071")));
    EXPECT_EQ(ProNummer::pruefzifferMeldung(QStringLiteral("338066520071")),
              QStringLiteral("Prüfziffer passt nicht (1 statt 7) - wird neu gescannt"));
}

TEST(ProNummerTest, position_copy_source_and_duplicate_follow_the_list)
{
    EXPECT_EQ(ProNummer::position(std::nullopt, 2), 3);
    EXPECT_EQ(ProNummer::position(0, 2), 1);

    EXPECT_EQ(ProNummer::kopierQuelle(0, 0), -1);
    EXPECT_EQ(ProNummer::kopierQuelle(3, 0), 2);
    EXPECT_EQ(ProNummer::kopierQuelle(3, 1), 1);
    EXPECT_EQ(ProNummer::kopierQuelle(3, 2), 0);
    EXPECT_EQ(ProNummer::kopierQuelle(3, 7), 0);

    const QList<VeylMap> liste{wagen(QStringLiteral("11111111111")), wagen(QStringLiteral("22222222222")),
                               wagen(QStringLiteral("33806652007"))};
    EXPECT_EQ(ProNummer::doppelterWagen(liste, QStringLiteral("33 80 6652 007"), std::nullopt), 2);
    // A twelve-digit number matches by its first eleven digits.
    EXPECT_EQ(ProNummer::doppelterWagen(liste, QStringLiteral("338066520077"), std::nullopt), 2);
    EXPECT_EQ(ProNummer::doppelterWagen(liste, QStringLiteral("33806652007"), 2), std::nullopt);
    EXPECT_EQ(ProNummer::doppelterWagen(liste, QStringLiteral("3380665200"), std::nullopt), std::nullopt);
}

TEST(ProNummerTest, digit_copy_texts_and_the_type_template_mark)
{
    EXPECT_EQ(ProNummer::ziffernKopieText(QStringLiteral("33806652007"), 2), QStringLiteral("33"));
    EXPECT_EQ(ProNummer::ziffernKopieText(QStringLiteral("33806652007"), 4), QStringLiteral("33 80"));
    EXPECT_EQ(ProNummer::ziffernKopieText(QStringLiteral("33806652007"), 8), QStringLiteral("33 80 6652"));
    EXPECT_EQ(ProNummer::ziffernKopieText(QStringLiteral("338"), 4), QStringLiteral("-"));
    EXPECT_EQ(ProNummer::ziffernKopieText(QString(), 2), QStringLiteral("-"));

    const QList<VeylMap> liste{wagen(QStringLiteral("33806652007"))};
    EXPECT_TRUE(ProNummer::bauartVorlageVorhanden(liste, QStringLiteral("33 80 66"), std::nullopt, std::nullopt));
    EXPECT_FALSE(ProNummer::bauartVorlageVorhanden(liste, QStringLiteral("33 80 66"), 0, std::nullopt));
    EXPECT_FALSE(ProNummer::bauartVorlageVorhanden(liste, QStringLiteral("33 80 6"), std::nullopt, std::nullopt));
    EXPECT_TRUE(ProNummer::bauartVorlageVorhanden({}, QStringLiteral("21 80 45"), std::nullopt,
                                                  QStringLiteral("218045")));
}

TEST(ProEingabeRegelnTest, total_overload_and_the_load_tooltip)
{
    ProEingabe e;
    e.leergewicht = QStringLiteral("20,5");
    EXPECT_DOUBLE_EQ(ProEingabeRegeln::gesamtgewicht(e), 20.5);
    e.ladung = QStringLiteral("23");
    EXPECT_FALSE(ProEingabeRegeln::istUeberladen(e));
    EXPECT_EQ(ProEingabeRegeln::ladungTooltip(e), QStringLiteral("Gewicht der Ladung in Tonnen"));

    e.currentMaxLadung = 22.5;
    EXPECT_TRUE(ProEingabeRegeln::istUeberladen(e));
    EXPECT_EQ(ProEingabeRegeln::ladungTooltip(e),
              QStringLiteral("ÜBERLADUNG! Ladung überschreitet die Max. Ladung (22,5 t) dieses Wagens."));

    // A max-load text of 0 does not count: the known maximum stays the limit.
    e.maxLadung = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(ProEingabeRegeln::ladungsLimit(e), 22.5);
    e.maxLadung = QStringLiteral("25");
    EXPECT_FALSE(ProEingabeRegeln::istUeberladen(e));
}

TEST(ProEingabeRegelnTest, extras_are_complete_with_keeper_a_positive_max_load_and_a_revision)
{
    ProEingabe e;
    e.halter = QStringLiteral("GATX");
    e.revision = QStringLiteral("01.06.2027");
    e.maxLadung = QStringLiteral("0");
    EXPECT_FALSE(ProEingabeRegeln::extrasVollstaendig(e));
    e.maxLadung = QStringLiteral("58,5");
    EXPECT_TRUE(ProEingabeRegeln::extrasVollstaendig(e));
    e.halter.clear();
    EXPECT_FALSE(ProEingabeRegeln::extrasVollstaendig(e));
}

TEST(ProEingabeRegelnTest, the_revision_picker_opens_on_the_year_the_date_or_today)
{
    const QDate heute(2026, 3, 10);
    ProEingabe e;
    EXPECT_EQ(ProEingabeRegeln::revisionStartdatum(e, heute), heute);
    e.revision = QStringLiteral("2028");
    EXPECT_EQ(ProEingabeRegeln::revisionStartdatum(e, heute), QDate(2028, 1, 1));
    e.revision = QStringLiteral("1,06");
    e.datumRevision = QDate(2027, 6, 1);
    EXPECT_EQ(ProEingabeRegeln::revisionStartdatum(e, heute), QDate(2027, 6, 1));
    // Years outside the picker's range open it at the nearer end.
    e.revision = QStringLiteral("1999");
    EXPECT_EQ(ProEingabeRegeln::revisionStartdatum(e, heute), QDate(2000, 1, 1));
    e.revision = QStringLiteral("2200");
    EXPECT_EQ(ProEingabeRegeln::revisionStartdatum(e, heute), QDate(2100, 1, 1));

    ProEingabeRegeln::revisionGewaehlt(e, QDate(2029, 2, 3));
    EXPECT_EQ(e.revision, QStringLiteral("03.02.2029"));
    EXPECT_EQ(e.datumRevision, QDate(2029, 2, 3));

    EXPECT_FALSE(ProEingabeRegeln::revisionAuffaellig(QString()));
    EXPECT_FALSE(ProEingabeRegeln::revisionAuffaellig(QStringLiteral("03.02.2029")));
    EXPECT_TRUE(ProEingabeRegeln::revisionAuffaellig(QStringLiteral("03.2029")));
}

TEST(ProEingabeRegelnTest, reset_refills_load_and_remark_from_the_presets_and_keeps_the_handbrake_type)
{
    ProEingabe e = vollstaendig();
    e.fstb = QStringLiteral("(H)");
    e.isThreeStageMode = true;
    e.hatAutomLastabbremsung = true;
    e.isBrakeCutOff = true;
    e.extrasOffen = true;
    e.achsen = 6;
    e.halter = QStringLiteral("GATX");
    e.currentHalter = QStringLiteral("GATX");
    e.currentMaxLadung = 50;
    e.currentSteuerventile = QStringLiteral("2");
    e.bremssohle = QStringLiteral("LL");
    ProEingabeRegeln::zuruecksetzen(e, QStringLiteral("12,5"), QStringLiteral("UN 1203"));

    EXPECT_EQ(e.wagennummer, QString());
    EXPECT_EQ(e.ladung, QStringLiteral("12,5"));
    EXPECT_EQ(e.rid, QStringLiteral("UN 1203"));
    EXPECT_EQ(e.fstb, QStringLiteral("(H)"));
    EXPECT_TRUE(e.isThreeStageMode);
    EXPECT_TRUE(e.extrasOffen);
    EXPECT_FALSE(e.hatAutomLastabbremsung);
    EXPECT_FALSE(e.isBrakeCutOff);
    EXPECT_EQ(e.achsen, 4);
    EXPECT_EQ(e.bremssohle, QStringLiteral("K"));
    EXPECT_EQ(e.man2Leer, QString());
    EXPECT_EQ(e.halter, QString());
    EXPECT_EQ(e.currentHalter, std::nullopt);
    EXPECT_EQ(e.currentSteuerventile, std::nullopt);
    EXPECT_EQ(e.currentMaxLadung, 0);

    ProEingabeRegeln::zuruecksetzen(e, QString(), QString());
    EXPECT_EQ(e.ladung, QString());
    EXPECT_EQ(e.rid, QString());
}

TEST(ProEingabeRegelnTest, suggestions_come_from_the_same_stem_then_the_template_then_the_last_wagon)
{
    VeylMap a = wagen(QStringLiteral("33806652007"));
    a.insert(QStringLiteral("Gattung"), QStringLiteral("Sgns"));
    VeylMap b = wagen(QStringLiteral("21804500417"));
    b.insert(QStringLiteral("Gattung"), QStringLiteral("Habbins"));
    const QList<VeylMap> liste{a, b};
    QMap<QString, VeylMap> cache{{QStringLiteral("37804660123"), jsonMap("{'Gattung': 'Eanos'}")}};
    const QList<VeylMap> offline{jsonMap("{'wagennummer': '318045331234', 'gattung': 'Rils'}")};
    const std::optional<VeylMap> vorlage = jsonMap("{'Gattung': 'Tadns'}");

    const auto gattung = [&](const QString& nummer, bool automatisch, const std::optional<VeylMap>& v) {
        ProEingabe e;
        e.wagennummer = nummer;
        const std::optional<VeylMap> quelle =
            ProEingabeRegeln::vorschlagsQuelle(e, automatisch, liste, cache, offline, v);
        return quelle ? quelle->value(u"Gattung").toText() : QStringLiteral("-");
    };
    EXPECT_EQ(gattung(QStringLiteral("33 80 6652"), true, vorlage), QStringLiteral("Sgns"));
    EXPECT_EQ(gattung(QStringLiteral("37 80 4660"), true, vorlage), QStringLiteral("Eanos"));
    EXPECT_EQ(gattung(QStringLiteral("31 80 4533"), true, vorlage), QStringLiteral("Rils"));
    EXPECT_EQ(gattung(QStringLiteral("99 80 4533"), true, vorlage), QStringLiteral("Tadns"));
    EXPECT_EQ(gattung(QStringLiteral("33 80 66"), true, std::nullopt), QStringLiteral("Habbins"));
    EXPECT_EQ(gattung(QStringLiteral("33 80 6652"), false, vorlage), QStringLiteral("Habbins"));
}

TEST(ProEingabeRegelnTest, brake_completeness_names_the_first_missing_input_of_the_mode)
{
    struct Fall {
        const char* name;
        std::function<void(ProEingabe&)> aendern;
        std::optional<EingabeFeld> fokus;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"complete two-stage", [](ProEingabe&) {}, std::nullopt, {}},
        {"braked weight 0 counts as entered", [](ProEingabe& e) { e.man2Leer = QStringLiteral("0"); }, std::nullopt,
         {}},
        {"two-stage change-over 0", [](ProEingabe& e) { e.man2Umst = QStringLiteral("0"); }, EingabeFeld::umstell1,
         QStringLiteral("Bitte das Umstellgewicht eintragen - 0 gilt als fehlend.")},
        {"two-stage loaded empty", [](ProEingabe& e) { e.man2Bel = QStringLiteral(" "); }, EingabeFeld::bremsBeladen,
         QStringLiteral("Bitte das Bremsgewicht (beladen) eintragen.")},
        {"automatic without maximum", [](ProEingabe& e) { e.hatAutomLastabbremsung = true; },
         EingabeFeld::maxBrakeAuto,
         QStringLiteral("Bitte das max. Bremsgewicht (automatische Lastabbremsung) eintragen.")},
        {"three-stage without partly loaded",
         [](ProEingabe& e) {
             e.isThreeStageMode = true;
             e.man3Leer = QStringLiteral("20");
         },
         EingabeFeld::bremsBeladen, QStringLiteral("Bitte das Bremsgewicht (teilbeladen) eintragen.")},
        {"three-stage change-over 2 is 0",
         [](ProEingabe& e) {
             e.isThreeStageMode = true;
             e.man3Leer = e.man3Teil = e.man3Voll = QStringLiteral("20");
             e.man3Umst1 = QStringLiteral("30");
         },
         EingabeFeld::umstell2,
         QStringLiteral("Bitte das Umstellgewicht 2 (vollbeladen) eintragen - 0 gilt als fehlend.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ProEingabe e = vollstaendig();
        fall.aendern(e);
        const auto fehlend = ProEingabeRegeln::fehlendesBremsfeld(e);
        EXPECT_EQ(fehlend ? std::optional<EingabeFeld>(fehlend->fokus) : std::nullopt, fall.fokus);
        EXPECT_EQ(fehlend ? fehlend->meldung : QString(), fall.meldung);
        EXPECT_EQ(ProEingabeRegeln::bremsdatenVollstaendig(e), !fall.fokus);
    }
}

TEST(ProEingabeRegelnTest, the_input_check_finds_what_blocks_and_what_only_warns)
{
    EXPECT_TRUE(ProEingabeRegeln::pruefeEingabe(vollstaendig()).isEmpty());

    ProEingabe zehn = vollstaendig();
    zehn.wagennummer = QStringLiteral("33 80 6652 00");
    const auto unvollstaendig = ProEingabeRegeln::pruefeEingabe(zehn);
    ASSERT_EQ(unvollstaendig.size(), 1);
    EXPECT_EQ(unvollstaendig[0].meldung, QStringLiteral("Die Wagennummer ist unvollständig – 10 von 11 Ziffern."));
    EXPECT_TRUE(unvollstaendig[0].sperrt);
    EXPECT_EQ(unvollstaendig[0].fokus, EingabeFeld::wagennummer);

    ProEingabe kurz = vollstaendig();
    kurz.gattung = QStringLiteral("S");
    const auto gattung = ProEingabeRegeln::pruefeEingabe(kurz);
    ASSERT_EQ(gattung.size(), 1);
    EXPECT_FALSE(gattung[0].sperrt);
    EXPECT_EQ(gattung[0].meldung,
              QStringLiteral("Hinter dem großen Gattungsbuchstaben fehlen die Kennbuchstaben – aus „S\" wird z. B. „Sgt\"."));
    ASSERT_TRUE(gattung[0].erklaerung);
    EXPECT_TRUE(gattung[0].erklaerung->contains(QStringLiteral("„Gattungsbuchstaben kurz\" jederzeit")));

    ProEingabe ohneMasse = vollstaendig();
    ohneMasse.luep.clear();
    ohneMasse.leergewicht = QStringLiteral("0");
    const auto masse = ProEingabeRegeln::pruefeEingabe(ohneMasse);
    EXPECT_EQ(felder(masse), (QStringList{QStringLiteral("LüP (m)"), QStringLiteral("Leer (t)")}));
    EXPECT_TRUE(masse[0].sperrt && masse[1].sperrt);
    EXPECT_EQ(masse[0].fokus, EingabeFeld::luep);

    ProEingabe keine = vollstaendig();
    keine.fstb = QStringLiteral("keine");
    const auto mitKraft = ProEingabeRegeln::pruefeEingabe(keine);
    ASSERT_EQ(mitKraft.size(), 1);
    EXPECT_EQ(mitKraft[0].meldung, QStringLiteral("Ohne Feststellbremse darf keine Festhaltekraft dastehen."));
    keine.feststellbremse.clear();
    EXPECT_TRUE(ProEingabeRegeln::pruefeEingabe(keine).isEmpty());

    ProEingabe ohneKraft = vollstaendig();
    ohneKraft.fstb = QStringLiteral("(H)");
    ohneKraft.feststellbremse = QStringLiteral("  ");
    const auto kraft = ProEingabeRegeln::pruefeEingabe(ohneKraft);
    ASSERT_EQ(kraft.size(), 1);
    EXPECT_EQ(kraft[0].meldung, QStringLiteral("Zur Feststellbremse \"(H)\" fehlt die Festhaltekraft."));

    ProEingabe leer;
    leer.fstb = QStringLiteral("keine");
    EXPECT_EQ(felder(ProEingabeRegeln::pruefeEingabe(leer)),
              (QStringList{QStringLiteral("Wagennummer"), QStringLiteral("Gattung"), QStringLiteral("LüP (m)"),
                           QStringLiteral("Leer (t)"), QStringLiteral("Bremse")}));
    EXPECT_EQ(ProEingabeRegeln::fehlerTitel(1), QStringLiteral("Eine Angabe fehlt"));
    EXPECT_EQ(ProEingabeRegeln::fehlerTitel(2), QStringLiteral("2 Angaben prüfen"));
}

TEST(ProEingabeRegelnTest, the_save_button_is_complete_with_a_load_of_zero)
{
    ProEingabe e = vollstaendig();
    e.ladung = QStringLiteral("0");
    EXPECT_TRUE(ProEingabeRegeln::eingabeVollstaendig(e));
    e.ladung.clear();
    EXPECT_FALSE(ProEingabeRegeln::eingabeVollstaendig(e));
}

TEST(ProEingabeRegelnTest, the_wagon_record_holds_every_key_by_the_mode)
{
    ProEingabe e = vollstaendig();
    e.gattung = QStringLiteral("sGNS");
    e.currentSteuerventile = QStringLiteral("3");
    e.tempIndividuelleBremsstellung = QStringLiteral("G");
    e.man3Voll = QStringLiteral("99");
    const VeylMap satz = ProEingabeRegeln::wagenSatz(e, ProEingabeRegeln::bremsgewicht(e));
    EXPECT_EQ(satz.keys().first(), QStringLiteral("Wagennummer_RAW_11_DIGIT"));
    EXPECT_EQ(satz.size(), 28);
    EXPECT_EQ(satz.value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("33806652007"));
    EXPECT_EQ(satz.value(u"Wagennummer").toText(), QStringLiteral("33 80 6652 007-7"));
    EXPECT_EQ(satz.value(u"Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_TRUE(satz.value(u"Achsen").isInt());
    EXPECT_TRUE(satz.value(u"LüP").isDouble());
    // Tare 20.5 plus load 30 is above the change-over weight 34: loaded.
    EXPECT_DOUBLE_EQ(satz.value(u"Bremsgewicht (berechnet)").toDouble(), 58);
    EXPECT_DOUBLE_EQ(satz.value(u"Bremsgewicht (voll)").toDouble(), 0);
    EXPECT_DOUBLE_EQ(satz.value(u"Umstellgewicht1").toDouble(), 34);
    EXPECT_EQ(satz.value(u"Steuerventile").toText(), QStringLiteral("3"));
    EXPECT_TRUE(satz.contains(u"Halter"));
    EXPECT_TRUE(satz.value(u"Halter").isNull());
    EXPECT_FALSE(satz.contains(u"individuelleBremsstellung"));

    e.hatAutomLastabbremsung = true;
    e.maxBrakeAuto = QStringLiteral("45");
    const VeylMap auto_ = ProEingabeRegeln::wagenSatz(e, ProEingabeRegeln::bremsgewicht(e));
    EXPECT_DOUBLE_EQ(auto_.value(u"Bremsgewicht (leer)").toDouble(), 0);
    EXPECT_DOUBLE_EQ(auto_.value(u"Bremsgewicht (beladen)").toDouble(), 45);
    EXPECT_DOUBLE_EQ(auto_.value(u"Umstellgewicht1").toDouble(), 34);
    EXPECT_DOUBLE_EQ(auto_.value(u"Bremsgewicht (berechnet)").toDouble(), 45);

    e.isBrakeCutOff = true;
    EXPECT_DOUBLE_EQ(ProEingabeRegeln::bremsgewicht(e), 0);
}

TEST(ProEingabeRegelnTest, extras_typed_in_become_the_known_values_and_empty_ones_keep_them)
{
    ProEingabe e;
    e.currentHalter = QStringLiteral("GATX");
    e.currentMaxLadung = 50;
    e.maxLadung = QStringLiteral("58,5");
    e.revision = QStringLiteral("01.06.2027");
    ProEingabeRegeln::extrasUebernehmen(e);
    EXPECT_EQ(e.currentHalter, QStringLiteral("GATX"));
    EXPECT_DOUBLE_EQ(e.currentMaxLadung, 58.5);
    EXPECT_EQ(e.currentDatumRevision, QStringLiteral("01.06.2027"));
}

TEST(ProEingabeRegelnTest, an_edited_wagon_keeps_the_keys_the_entry_does_not_write)
{
    const VeylMap gelistet = jsonMap("{'Gattung': 'Alt', 'individuelleBremsstellung': 'G', 'Schadcodes': '6.3.1'}");
    const VeylMap ueber = ProEingabeRegeln::ueberlagert(gelistet, jsonMap("{'Gattung': 'Neu'}"));
    EXPECT_EQ(ueber.value(u"Gattung").toText(), QStringLiteral("Neu"));
    EXPECT_EQ(ueber.value(u"individuelleBremsstellung").toText(), QStringLiteral("G"));
    EXPECT_EQ(ueber.value(u"Schadcodes").toText(), QStringLiteral("6.3.1"));
}

TEST(ProEingabeRegelnTest, revision_warnings_count_calendar_days)
{
    const QDate heute(2026, 3, 20);
    const auto warnung = [&](const QString& datum) {
        VeylMap satz;
        satz.insert(QStringLiteral("Datum Revision"), datum);
        return ProEingabeRegeln::einzelwagenWarnungen(satz, heute).join(u'|');
    };
    EXPECT_EQ(warnung(QStringLiteral("30.03.2026")), QStringLiteral("⚠️ Revision läuft in 10 Tagen ab."));
    EXPECT_EQ(warnung(QStringLiteral("17.03.2026")), QStringLiteral("🛑 Revision abgelaufen (seit 3 Tagen) – LU erforderlich!"));
    // Across the change to summer time on 29 March.
    EXPECT_EQ(warnung(QStringLiteral("04.04.2026")), QStringLiteral("⚠️ Revision läuft in 15 Tagen ab."));
    EXPECT_EQ(warnung(QStringLiteral("05.04.2026")), QString());
    EXPECT_EQ(warnung(QStringLiteral("30.03.26")), QStringLiteral("⚠️ Revision läuft in 10 Tagen ab."));
    EXPECT_EQ(warnung(QStringLiteral("nächstes Jahr")), QString());
    EXPECT_EQ(warnung(QString()), QString());
}

TEST(ProEingabeRegelnTest, question_texts_of_the_save)
{
    EXPECT_EQ(ProEingabeRegeln::doppeltFrage(QStringLiteral("33806652007"), 3),
              QStringLiteral("Die Nummer 33 80 6652 007-7 steht bereits als Wagen 3 in der Liste.\n\nTrotzdem erneut "
                             "hinzufügen?"));
    ProEingabe e;
    e.ladung = QStringLiteral("30");
    e.maxLadung = QStringLiteral("25");
    EXPECT_EQ(ProEingabeRegeln::ueberladungFrage(e),
              QStringLiteral("Die Ladung (30,0 t) überschreitet die Max. Ladung dieses Wagens (25,0 t).\n\nTrotzdem "
                             "speichern?"));
}

TEST(ProBremseTest, copying_a_three_stage_wagon_switches_the_mode_and_fills_whole_numbers)
{
    ProEingabe e;
    e.hatAutomLastabbremsung = true;
    e.currentSteuerventile = QStringLiteral("2");
    e.man2Leer = QStringLiteral("11");
    ProEingabeRegeln::bremsdatenKopieren(
        e, jsonMap("{'AutomLastabbremsung': false, 'isThreeStageManual': true, 'Bremsgewicht (leer)': 21.6, "
                   "'Bremsgewicht (beladen)': '40', 'Bremsgewicht (voll)': 58, 'Umstellgewicht1': 0, "
                   "'Umstellgewicht2': 55.4}"));
    EXPECT_EQ(ProEingabeRegeln::modus(e), BremsModus::dreistufig);
    EXPECT_EQ(e.man3Leer, QStringLiteral("22"));
    EXPECT_EQ(e.man3Teil, QStringLiteral("40"));
    EXPECT_EQ(e.man3Voll, QStringLiteral("58"));
    EXPECT_EQ(e.man3Umst1, QString());
    EXPECT_EQ(e.man3Umst2, QStringLiteral("55"));
    EXPECT_EQ(e.man2Leer, QStringLiteral("11"));
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));

    ProEingabeRegeln::bremsdatenLeeren(e);
    EXPECT_TRUE(e.isThreeStageMode);
    EXPECT_EQ(e.man3Voll, QString());
    EXPECT_EQ(e.man2Leer, QString());
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));
}

TEST(ProBremseTest, a_scan_result_sets_the_mode_by_its_type)
{
    struct Fall {
        const char* json;
        BremsModus modus;
    };
    for (const Fall& fall : {Fall{"{'type': 'AUTO', 'max': 45.6}", BremsModus::automatisch},
                             Fall{"{'type': 'manual 3-stage', 'leer': 20}", BremsModus::dreistufig},
                             Fall{"{'leer': 20, 'beladen': 40, 'umstell1': 30}", BremsModus::zweistufig}}) {
        SCOPED_TRACE(fall.json);
        ProEingabe e;
        ProEingabeRegeln::bremsScanUebernehmen(e, jsonMap(fall.json));
        EXPECT_EQ(ProEingabeRegeln::modus(e), fall.modus);
    }

    ProEingabe e;
    e.isThreeStageMode = true;
    ProEingabeRegeln::bremsScanUebernehmen(e, jsonMap("{'type': 'auto', 'max': 45.6, 'ventile': 2}"));
    EXPECT_TRUE(e.hatAutomLastabbremsung);
    EXPECT_TRUE(e.isThreeStageMode);
    EXPECT_EQ(e.maxBrakeAuto, QStringLiteral("46"));
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));

    // Missing numbers clear their inputs.
    ProEingabe zwei;
    zwei.man2Umst = QStringLiteral("30");
    ProEingabeRegeln::bremsScanUebernehmen(zwei, jsonMap("{'type': '2-stage', 'leer': 20, 'beladen': 40}"));
    EXPECT_EQ(zwei.man2Leer, QStringLiteral("20"));
    EXPECT_EQ(zwei.man2Umst, QString());
}

TEST(ProBremseTest, cutting_the_brake_off_toggles_the_remark_marker)
{
    ProEingabe e;
    ProEingabeRegeln::bremseAusUmschalten(e);
    EXPECT_TRUE(e.isBrakeCutOff);
    EXPECT_EQ(e.rid, QStringLiteral("Schad K+R1"));
    ProEingabeRegeln::bremseAusUmschalten(e);
    EXPECT_FALSE(e.isBrakeCutOff);
    EXPECT_EQ(e.rid, QString());

    e.rid = QStringLiteral("UN 1203");
    ProEingabeRegeln::bremseAusUmschalten(e);
    EXPECT_EQ(e.rid, QStringLiteral("UN 1203; Schad K+R1"));
    ProEingabeRegeln::bremseAusUmschalten(e);
    EXPECT_EQ(e.rid, QStringLiteral("UN 1203"));
}

TEST(ProBremseTest, valve_count_three_shows_as_one_and_is_saved_as_three)
{
    EXPECT_EQ(ProEingabeRegeln::ventileAnzeige(QStringLiteral("3")), QStringLiteral("1"));
    EXPECT_EQ(ProEingabeRegeln::ventileAnzeige(QStringLiteral("4")), QStringLiteral("4"));
    EXPECT_EQ(ProEingabeRegeln::ventileAnzeige(std::nullopt), QStringLiteral("1"));
    ProEingabe e;
    e.currentSteuerventile = QStringLiteral("3");
    EXPECT_EQ(ProEingabeRegeln::wagenSatz(e, 0).value(u"Steuerventile").toText(), QStringLiteral("3"));
}

TEST(ProBremseTest, the_trains_brake_position_removes_the_individual_positions)
{
    QList<VeylMap> liste{jsonMap("{'individuelleBremsstellung': 'G'}"), jsonMap("{}")};
    ProEingabeRegeln::globaleBremsstellung(liste);
    for (const VeylMap& w : liste) {
        EXPECT_TRUE(w.contains(u"individuelleBremsstellung"));
        EXPECT_TRUE(w.value(u"individuelleBremsstellung").isNull());
    }
}

TEST(ProBremseTest, the_heavy_train_hint_comes_once_per_crossing_of_1200_t)
{
    const auto zug = [](double zweiterLeer) {
        VeylMap eins = jsonMap("{'Leergewicht': 600, 'Gewicht Ladung': '0', 'Steuerventile': '4'}");
        VeylMap zwei = jsonMap("{'Gewicht Ladung': 0, 'Steuerventile': 2}");
        zwei.insert(QStringLiteral("Leergewicht"), zweiterLeer);
        return QList<VeylMap>{eins, zwei};
    };
    bool gezeigt = false;
    EXPECT_FALSE(ProEingabeRegeln::pruefeUmstellhinweis(zug(600.0), QStringLiteral("P"), gezeigt));
    const auto hinweis = ProEingabeRegeln::pruefeUmstellhinweis(zug(600.1), QStringLiteral("P"), gezeigt);
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(hinweis->gewichtSatz(), QStringLiteral("Der Wagenzug wiegt 1200.1 t und liegt damit über 1200 t."));
    EXPECT_TRUE(hinweis->umzustellenSatz().startsWith(QStringLiteral("Umzustellen: Wagen 1 bis 2 mit zusammen 6 Bremsen")));
    EXPECT_TRUE(hinweis->umzustellenSatz().endsWith(QStringLiteral("1 mehr als die geforderten 5.")));

    EXPECT_FALSE(ProEingabeRegeln::pruefeUmstellhinweis(zug(650), QStringLiteral("P"), gezeigt));
    EXPECT_FALSE(ProEingabeRegeln::pruefeUmstellhinweis(zug(650), QStringLiteral("G"), gezeigt));
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(ProEingabeRegeln::pruefeUmstellhinweis(zug(650), QStringLiteral("P"), gezeigt));

    // Many wagons of one decimal each never drift above 1200.0 t.
    QList<VeylMap> viele;
    for (int i = 0; i < 40; ++i)
        viele.append(jsonMap("{'Leergewicht': 12.1, 'Gewicht Ladung': 17.9}"));
    bool frisch = false;
    EXPECT_FALSE(ProEingabeRegeln::pruefeUmstellhinweis(viele, std::nullopt, frisch));
}

TEST(ProStammdatenRegelnTest, filling_from_master_data_by_mode_keeps_load_remark_and_number)
{
    ProEingabe e;
    e.wagennummer = QStringLiteral("33 80 6652 007");
    e.ladung = QStringLiteral("30");
    e.rid = QStringLiteral("UN 1203");
    e.man2Leer = QStringLiteral("11");
    ProEingabeRegeln::ausStammdaten(
        e, jsonMap("{'Gattung': 'SGNS', 'Achsen': 'x', 'LüP': 19.74, 'Leergewicht': '20,5', 'Halter': 'GATX', "
                   "'Max Ladung': 0, 'Datum Revision': '01.06.2027', 'Steuerventile': 2, 'isThreeStageManual': true, "
                   "'Bremsgewicht (leer)': 21.6, 'Bremsgewicht (beladen)': 40, 'Bremsgewicht (voll)': 58, "
                   "'Umstellgewicht1': 30.2, 'Umstellgewicht2': 55}"));
    EXPECT_EQ(e.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(e.achsen, 4);
    EXPECT_EQ(e.luep, QStringLiteral("19,7"));
    EXPECT_EQ(e.leergewicht, QStringLiteral("20,5"));
    EXPECT_EQ(e.feststellbremse, QString());
    EXPECT_EQ(e.halter, QStringLiteral("GATX"));
    EXPECT_EQ(e.currentHalterEmail, std::nullopt);
    EXPECT_EQ(e.maxLadung, QString());
    EXPECT_EQ(e.datumRevision, QDate(2027, 6, 1));
    EXPECT_EQ(e.currentSteuerventile, QStringLiteral("2"));
    EXPECT_TRUE(e.extrasOffen);
    EXPECT_EQ(e.bremssohle, QStringLiteral("K"));
    EXPECT_EQ(e.fstb, QStringLiteral("H"));
    EXPECT_EQ(ProEingabeRegeln::modus(e), BremsModus::dreistufig);
    EXPECT_EQ((QStringList{e.man3Leer, e.man3Teil, e.man3Voll, e.man3Umst1, e.man3Umst2}),
              (QStringList{"22", "40", "58", "30", "55"}));
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(e.ladung, QStringLiteral("30"));
    EXPECT_EQ(e.rid, QStringLiteral("UN 1203"));
    EXPECT_EQ(e.man2Leer, QStringLiteral("11"));
}

TEST(ProStammdatenRegelnTest, loading_a_listed_wagon_for_editing)
{
    ProEingabe e;
    ProEingabeRegeln::zumBearbeiten(
        e,
        jsonMap("{'Wagennummer': '33 80 6652 007-7', 'Achsen': '6', 'Gewicht Ladung': 0, 'LüP': '19,7', "
                "'isThreeStageManual': false, 'Umstellgewicht1': 30, 'Umstellgewicht2': 55, "
                "'Bremsgewicht (leer)': 22, 'Bremsgewicht (beladen)': 40, 'individuelleBremsstellung': 'G', "
                "'isBrakeCutOff': true, 'Sonstiges RID': 'Schad K+R1'}"),
        nullptr);
    EXPECT_EQ(e.wagennummer, QStringLiteral("33 80 6652 007"));
    EXPECT_EQ(e.achsen, 6);
    EXPECT_EQ(e.ladung, QStringLiteral("0"));
    EXPECT_EQ(e.luep, QStringLiteral("19,7"));
    EXPECT_EQ(e.tempIndividuelleBremsstellung, QStringLiteral("G"));
    EXPECT_TRUE(e.isBrakeCutOff);
    EXPECT_EQ(e.rid, QStringLiteral("Schad K+R1"));
    // "Umstellgewicht2" above 0 loads as three-stage although stored two-stage.
    EXPECT_EQ(ProEingabeRegeln::modus(e), BremsModus::dreistufig);
    EXPECT_EQ(e.man3Umst2, QStringLiteral("55"));
    EXPECT_FALSE(e.extrasOffen);

    ProEingabe ohneAchsen;
    const VeylMap stamm = jsonMap("{'Halter': 'GATX', 'Max Ladung': 58.5, 'Datum Revision': '01.06.2027', "
                                  "'AutomLastabbremsung': true, 'Bremsgewicht (beladen)': 45}");
    ProEingabeRegeln::zumBearbeiten(ohneAchsen, jsonMap("{'Wagennummer_RAW_11_DIGIT': '3380665', 'Halter': ''}"),
                                    &stamm);
    EXPECT_EQ(ohneAchsen.wagennummer, QStringLiteral("3380665"));
    EXPECT_EQ(ohneAchsen.achsen, 4);
    EXPECT_EQ(ohneAchsen.halter, QStringLiteral("GATX"));
    EXPECT_EQ(ohneAchsen.maxLadung, QStringLiteral("58,5"));
    EXPECT_EQ(ohneAchsen.revision, QStringLiteral("01.06.2027"));
    EXPECT_TRUE(ohneAchsen.extrasOffen);
    EXPECT_TRUE(ohneAchsen.hatAutomLastabbremsung);
    EXPECT_EQ(ohneAchsen.maxBrakeAuto, QStringLiteral("45"));
}

TEST(ProStammdatenRegelnTest, the_master_data_record_and_the_additional_data)
{
    ProEingabe e = vollstaendig();
    e.currentHalter = QStringLiteral("GATX");
    const VeylMap satz = ProEingabeRegeln::wagenSatz(e, 58);
    const VeylMap stamm = ProEingabeRegeln::stammdatenSatz(satz);
    EXPECT_EQ(stamm.keys(),
              (QStringList{"Wagennummer", "Gattung", "Achsen", "LüP", "Leergewicht", "Max Ladung", "Datum Revision",
                           "Bremsgewicht (leer)", "Bremsgewicht (beladen)", "Bremsgewicht (voll)", "Umstellgewicht1",
                           "Umstellgewicht2", "AutomLastabbremsung", "isThreeStageManual", "Bremssohle", "Fstb.",
                           "Feststellbremse kN", "Steuerventile", "Halter", "Halter Email", "updatedBySource"}));
    EXPECT_EQ(stamm.value(u"Wagennummer").toText(), QStringLiteral("33806652007"));
    EXPECT_EQ(stamm.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_AutoSave"));

    const VeylMap zusatz = ProEingabeRegeln::zusatzangaben(satz);
    EXPECT_EQ(zusatz.value(u"Halter").toText(), QStringLiteral("GATX"));
    EXPECT_EQ(zusatz.value(u"updatedBySource").toText(), QStringLiteral("WagonListPro_Zusatzangaben"));
}

TEST(ProBremseTest, a_listed_wagons_brake_is_switched_and_recomputed_with_its_cached_master_data)
{
    const QMap<QString, VeylMap> cache{
        {QStringLiteral("33806652007"), jsonMap("{'Bremsgewicht (leer)': 22, 'Bremsgewicht (beladen)': 58, "
                                                "'Umstellgewicht1': 34}")}};
    VeylMap w = jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Leergewicht': 20, 'Gewicht Ladung': 30, "
                        "'Sonstiges RID': ''}");
    EXPECT_DOUBLE_EQ(ProEingabeRegeln::bremseRechnen(w, cache).bremsgewicht, 58);
    EXPECT_DOUBLE_EQ(w.value(u"Bremsgewicht (berechnet)").toDouble(), 58);

    ProEingabeRegeln::bremseAmWagen(w, QStringLiteral("TOGGLE"), cache);
    EXPECT_TRUE(w.value(u"isBrakeCutOff").isTrue());
    EXPECT_EQ(w.value(u"Sonstiges RID").toText(), QStringLiteral("Schad K+R1"));
    EXPECT_DOUBLE_EQ(w.value(u"Bremsgewicht (berechnet)").toDouble(), 0);

    ProEingabeRegeln::bremseAmWagen(w, QStringLiteral("G"), cache);
    EXPECT_FALSE(w.value(u"isBrakeCutOff").isTrue());
    EXPECT_EQ(w.value(u"individuelleBremsstellung").toText(), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(w.value(u"Bremsgewicht (berechnet)").toDouble(), 58);

    // Without master data the wagon's own (missing) figures count.
    VeylMap fremd = jsonMap("{'Wagennummer_RAW_11_DIGIT': '99999999999', 'Leergewicht': 20}");
    EXPECT_DOUBLE_EQ(ProEingabeRegeln::bremseRechnen(fremd, cache).bremsgewicht, 0);
}
