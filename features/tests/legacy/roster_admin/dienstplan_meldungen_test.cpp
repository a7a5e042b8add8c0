// The sentences, limits and explanation lines of the roster notes.
#include "legacy/roster_admin/dienstplan_meldungen.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::legacy::roster_admin::dienstplan_meldungen_test {
namespace {

using namespace std::chrono_literals;
using A = ::veyl::roster_admin::DienstplanWarnungArt;

struct DauerFall {
    const char* name;
    Duration dauer;
    const char* text;
};

class WarnDauerTest : public ::testing::TestWithParam<DauerFall> {};

TEST_P(WarnDauerTest, reads_alike_in_both_languages)
{
    for (const char* sprache : {"de", "en"}) {
        const auto texts = lookupVeylLocalizations(QString::fromLatin1(sprache));
        EXPECT_EQ(warnDauer(GetParam().dauer, *texts), QString::fromUtf8(GetParam().text)) << sprache;
    }
}

const DauerFall kDauern[] = {
    {"minutes", 45min, "45 min"},     {"zero", 0min, "0 min"},        {"hours", 6h, "6 h"},
    {"padded", 6h + 5min, "6 h 05 min"}, {"negative", -30min, "30 min"}, {"seconds_dropped", 59s, "0 min"},
};

INSTANTIATE_TEST_SUITE_P(Dauern, WarnDauerTest, ::testing::ValuesIn(kDauern),
                         [](const auto& info) { return std::string(info.param.name); });

DienstplanWarnung warnung(A art)
{
    DienstplanWarnung w;
    w.art = art;
    return w;
}

TEST(DienstplanMeldungenTest, sentences_with_the_tenant_limit_and_the_law)
{
    const auto de = lookupVeylLocalizations(QStringLiteral("de"));
    DienstplanWarnung rest = warnung(A::ruhezeitVorher);
    rest.ist = 9h + 30min;
    rest.soll = 10h;
    rest.gesetzlich = 11h;
    rest.zeitpunkt = DateTime::local(2026, 3, 2, 22, 0);
    EXPECT_EQ(dienstplanWarnungText(rest, *de),
              QStringLiteral("Ruhezeit seit dem Dienstende am Vortag (Mo. 02.03. 22:00): 9 h 30 min – vorgesehen sind "
                             "mindestens 10 h (Vorgabe des Unternehmens; gesetzlich 11 h)."));

    DienstplanWarnung pausen = warnung(A::pausen);
    pausen.ist = 0min;
    pausen.soll = 30min;
    pausen.arbeitszeit = 6h + 30min;
    EXPECT_EQ(dienstplanWarnungText(pausen, *de),
              QStringLiteral("Pausen 0 min bei 6 h 30 min Arbeitszeit – vorgesehen sind mindestens 30 min."));
    pausen.gesetzlich = 0min;
    EXPECT_EQ(dienstplanWarnungText(pausen, *de),
              QStringLiteral("Pausen 0 min bei 6 h 30 min Arbeitszeit – vorgesehen sind mindestens 30 min (Vorgabe "
                             "des Unternehmens)."));

    // Missing values read as zero and empty.
    EXPECT_EQ(dienstplanWarnungText(warnung(A::tagesarbeitszeit), *de),
              QStringLiteral("Arbeitszeit des Tages 0 min – vorgesehen sind höchstens 0 min."));
    EXPECT_EQ(dienstplanWarnungText(warnung(A::qualifikation), *de), QString());
}

TEST(DienstplanMeldungenTest, shift_numbers_count_from_one_and_runs_show_their_times)
{
    const auto de = lookupVeylLocalizations(QStringLiteral("de"));
    DienstplanWarnung ueber = warnung(A::schichtenUeberschneiden);
    ueber.schicht = 0;
    ueber.zweiteSchicht = 2;
    EXPECT_EQ(dienstplanWarnungText(ueber, *de), QStringLiteral("Schicht 1 und Schicht 3 überschneiden sich."));

    DienstplanWarnung nachbar = warnung(A::schichtUeberschneidetNachbartag);
    nachbar.nachbartag = DateTime::local(2026, 3, 3);
    EXPECT_EQ(dienstplanWarnungText(nachbar, *de), QStringLiteral("Schicht 1 überschneidet sich mit einem Dienst am Di. 03.03.."));

    DienstplanWarnung krank = warnung(A::zugfahrtTrotzAbwesenheit);
    krank.zug = QStringLiteral("4711");
    krank.fahrzeit = working_time::TimeSpan{DateTime::local(2026, 3, 2, 8, 5), DateTime::local(2026, 3, 2, 9, 40)};
    krank.text = QStringLiteral("Krank");
    EXPECT_EQ(dienstplanWarnungText(krank, *de),
              QStringLiteral("Zugfahrt 4711 (08:05–09:40) ist geplant, obwohl am Tag „Krank“ steht."));

    DienstplanWarnung evu = warnung(A::evuGesperrt);
    evu.schicht = 1;
    evu.text = QStringLiteral("Nordbahn");
    EXPECT_EQ(dienstplanWarnungText(evu, *de), QStringLiteral("Für Nordbahn gesperrt (Schicht 2)."));

    DienstplanWarnung ohneFahrzeit = warnung(A::zugfahrtOhneSchicht);
    EXPECT_EQ(dienstplanWarnungText(ohneFahrzeit, *de), QStringLiteral("Zugfahrt  () liegt außerhalb jeder Schicht."));
}

TEST(DienstplanMeldungenTest, explanation_lines_add_the_company_sentence_and_the_law)
{
    const auto de = lookupVeylLocalizations(QStringLiteral("de"));
    DienstplanWarnung rest = warnung(A::ruhezeitVorher);
    DienstplanWarnung nachher = warnung(A::ruhezeitNachher);
    nachher.gesetzlich = 11h;
    const std::vector<DienstplanWarnung> liste{rest, warnung(A::evuGesperrt), nachher};
    EXPECT_EQ(dienstplanWarnungErklaerungZeile(liste, 0, *de),
              QStringLiteral("Nach dem Ende der täglichen Arbeitszeit sind mindestens 11 Stunden ununterbrochene "
                             "Ruhezeit vorgesehen. · Das Unternehmen hat eigene Grenzwerte eingestellt (Tarifvertrag "
                             "oder Betriebsvereinbarung) – die Hinweise richten sich danach. · § 5 Abs. 1 ArbZG"));
    EXPECT_EQ(dienstplanWarnungErklaerungZeile(liste, 1, *de),
              QStringLiteral("EVU-Freigaben und -Sperren stehen im Beschäftigtenstamm (Personalakte)."));
    EXPECT_FALSE(dienstplanWarnungGesetz(DienstplanWarnungGruppe::konflikt, *de));

    const auto en = lookupVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(dienstplanWarnungGesetz(DienstplanWarnungGruppe::pausen, *en),
              QStringLiteral("§ 4 ArbZG (German Working Hours Act)"));
    EXPECT_EQ(warnGrenze(10h, 11h, *en), QStringLiteral("10 h (company setting; statutory 11 h)"));
}

} // namespace
} // namespace veyl::legacy::roster_admin::dienstplan_meldungen_test
