// The weekly plan's writes over both stores, from the cell action to the
// stored day: fresh reads, questions and refusals, the guarded write with
// the reload of the touched days, the undo stack and its limits, and the
// busy flag that lets one write run at a time.
#include "legacy/weekly_plan/wochenplan_bearbeitung.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "collection/veyl_collection.h"
#include "prefs/preferences.h"
#include "roster/roster_day.h"
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_schreiben.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <utility>

namespace veyl::legacy::weekly_plan::bearbeitung_test {
namespace {

using compat::LegacyDi;
namespace PlanFelder = ::veyl::roster_admin::PlanFelder;
using ::veyl::roster_admin::WochenplanAnsicht;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const DateTime kMo = DateTime::local(2025, 3, 3);
const DateTime kMi = DateTime::local(2025, 3, 5);
const DateTime kDo = DateTime::local(2025, 3, 6);
const DateTime kSo = DateTime::local(2025, 3, 9);

QString iso(int tag, int stunde)
{
    return DateTime::local(2025, 3, tag, stunde).toIso8601String();
}

QString tagePfad(const char* uid)
{
    return QStringLiteral("users/") + QString::fromLatin1(uid) + QStringLiteral("/dailyEntries");
}

VeylMap konto(const char* name, VeylList roles)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("roles"), roles},
                   {QStringLiteral("displayName"), name}};
}

// A planned day as an earlier dispatcher write left it.
VeylMap geplant(int tag)
{
    const VeylMap schicht{{QStringLiteral("clientName"), "Rhein Cargo"},
                          {QStringLiteral("activity"), "Tf"},
                          {QStringLiteral("scheduleStartTime"), iso(tag, 6)},
                          {QStringLiteral("scheduleEndTime"), iso(tag, 14)}};
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("date"), DateTime::local(2025, 3, tag).dayKey()},
                   {QStringLiteral("dayStatus"), "none"},
                   {QStringLiteral("remarks"), "Früh"},
                   {QStringLiteral("dispoRevision"), 1},
                   {QStringLiteral("updatedAt"), DateTime::utc(2025, 2, 1, 8)},
                   {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}};
}

VeylMap mit(VeylMap tag, const char* key, VeylValue wert)
{
    tag.insert(QString::fromLatin1(key), std::move(wert));
    return tag;
}

QCoro::Task<bool> antwortGeben(bool ja)
{
    co_return ja;
}

// The plan of one week with Anna and Ben, a dispatcher signed in, and the
// page's questions and messages caught: questions are answered with
// `antwort`; `waehrendFrage` runs once while the next question is open.
class BearbeitungWelt {
protected:
    void einrichten(VeylStore& store)
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
    }

    void oeffnen()
    {
        runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
        runTask(stand.seiteLaden(WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMo), kMo, kSo));
        WochenplanBearbeitung::Umgebung umgebung;
        umgebung.fragen = [this](WochenplanRueckfrage frage) {
            fragen.push_back(frage);
            if (waehrendFrage)
                std::exchange(waehrendFrage, {})();
            return antwortGeben(antwort);
        };
        umgebung.verschiebenFragen = [this](WochenplanVerschiebeFrage frage) {
            verschiebeFragen.push_back(frage);
            if (waehrendFrage)
                std::exchange(waehrendFrage, {})();
            return antwortGeben(antwort);
        };
        umgebung.melden = [this](WochenplanMeldung meldung) { meldungen.push_back(meldung); };
        umgebung.dienstplanOeffnen = [this](compat::AppUser mitarbeiter, DateTime tag) {
            geoeffnet.emplace_back(mitarbeiter.id, tag.dayKey());
        };
        umgebung.einstellungen = &geraet;
        bearbeitung = std::make_unique<WochenplanBearbeitung>(stand, daten, std::move(umgebung));
    }

    compat::AppUser mitarbeiter(const char* uid) const
    {
        for (const compat::AppUser& konto : stand.mitarbeiter())
            if (konto.id == QString::fromLatin1(uid))
                return konto;
        ADD_FAILURE() << "no employee " << uid;
        return {};
    }
    void aktion(ZellAktion aktion, const char* uid, const DateTime& tag)
    {
        runTask(bearbeitung->aktion(aktion, mitarbeiter(uid), tag));
    }
    void verschieben(const char* von, const DateTime& quellTag, const char* nach, const DateTime& zielTag)
    {
        const compat::AppUser quelle = mitarbeiter(von);
        runTask(bearbeitung->verschieben(quelle.id, *quelle.displayName, quellTag, mitarbeiter(nach), zielTag));
    }
    WochenplanMeldung letzte() const { return meldungen.empty() ? WochenplanMeldung{} : meldungen.back(); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    WochenplanBearbeitung::DienstplanVerwaltungDaten daten{compat::Ruduvuza(&sitzung)};
    WochenplanStand stand{daten, [] { return DateTime::local(2025, 3, 5, 9); }};
    prefs::MemoryPreferences geraet;
    std::unique_ptr<WochenplanBearbeitung> bearbeitung;
    bool antwort = true;
    std::function<void()> waehrendFrage;
    std::vector<WochenplanRueckfrage> fragen;
    std::vector<WochenplanVerschiebeFrage> verschiebeFragen;
    std::vector<WochenplanMeldung> meldungen;
    std::vector<std::pair<QString, QString>> geoeffnet;
};

class WochenplanBearbeitungTest : public veyl::testing::StoreSuite, public BearbeitungWelt {
protected:
    WochenplanBearbeitungTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        seed(tagePfad("anna"), QStringLiteral("20250303"), geplant(3));
    }
    void SetUp() override
    {
        einrichten(store());
        oeffnen();
    }
    void TearDown() override
    {
        bearbeitung.reset();
        LegacyDi::clear();
    }

    std::optional<VeylMap> gespeichert(const char* uid, const char* key)
    {
        const std::optional<VeylDocument> dokument = peek(tagePfad(uid), QString::fromLatin1(key));
        if (!dokument)
            return std::nullopt;
        return dokument->data();
    }
    QString statusVon(const char* uid, const char* key)
    {
        return gespeichert(uid, key).value_or(VeylMap()).value(u"dayStatus").toText();
    }
    VeylMap ersteSchicht(const char* uid, const char* key)
    {
        const VeylList schichten = gespeichert(uid, key).value_or(VeylMap()).value(u"shifts").toList();
        return schichten.empty() ? VeylMap() : schichten.front().toMap();
    }
};

TEST_P(WochenplanBearbeitungTest, every_cell_action_reads_the_day_fresh_and_writes_it)
{
    // A status on an empty day: no question, a message with its undo entry.
    aktion(ZellAktion::urlaub, "ben", kMo);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(statusVon("ben", "20250303"), QStringLiteral("urlaub"));
    EXPECT_EQ(letzte().text, QStringLiteral("Urlaub: Mo 03.03.2025"));
    EXPECT_FALSE(letzte().fehler);
    ASSERT_TRUE(letzte().rueckgaengig);
    EXPECT_EQ(stand.tag(QStringLiteral("ben"), kMo).status, day_document::DayStatus::urlaub)
        << "the written day is reloaded into the plan";

    // A status on a day with shifts asks and keeps the shifts.
    aktion(ZellAktion::krank, "anna", kMo);
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("Status setzen?"));
    EXPECT_EQ(fragen[0].text, QStringLiteral("Mo 03.03.2025 · Anna Berg: Am Tag stehen schon Schichten. Es ändert "
                                             "sich nur der Status – die Schichten bleiben stehen."));
    EXPECT_EQ(fragen[0].bestaetigen, QStringLiteral("Status setzen"));
    EXPECT_EQ(statusVon("anna", "20250303"), QStringLiteral("krank"));
    EXPECT_EQ(ersteSchicht("anna", "20250303").value(u"clientName"), VeylValue("Rhein Cargo"));
    EXPECT_EQ(letzte().text, QStringLiteral("Krank: Mo 03.03.2025"));

    // Standby for the device's customer on an empty day.
    geraet.setText(QStringLiteral("defaultStandbyEvuName.t1.disp"), QStringLiteral("  Ost Logistik "));
    aktion(ZellAktion::bereitschaft, "anna", kMi);
    EXPECT_EQ(fragen.size(), 1U) << "an empty day is planned without a question";
    EXPECT_EQ(ersteSchicht("anna", "20250305").value(u"clientName"), VeylValue("Ost Logistik"));
    EXPECT_EQ(letzte().text, QStringLiteral("Bereitschaft eingetragen: Mi 05.03.2025"));

    // Cancelling and lifting it.
    aktion(ZellAktion::storno, "anna", kMi);
    EXPECT_EQ(ersteSchicht("anna", "20250305").value(u"isCancelled"), VeylValue(true));
    EXPECT_EQ(letzte().text, QStringLiteral("Storniert: Mi 05.03.2025"));
    aktion(ZellAktion::storno, "anna", kMi);
    EXPECT_EQ(letzte().text, QStringLiteral("Schon storniert."));
    EXPECT_FALSE(letzte().fehler);
    EXPECT_FALSE(letzte().rueckgaengig);
    aktion(ZellAktion::stornoAufheben, "anna", kMi);
    EXPECT_EQ(ersteSchicht("anna", "20250305").value(u"isCancelled"), VeylValue(false));
    EXPECT_EQ(letzte().text, QStringLiteral("Storno aufgehoben: Mi 05.03.2025"));

    // Copy and paste onto another employee's empty day.
    const std::size_t gefragt = fragen.size();
    aktion(ZellAktion::kopieren, "anna", kMi);
    EXPECT_EQ(fragen.size(), gefragt);
    ASSERT_TRUE(bearbeitung->ablage());
    EXPECT_EQ(letzte().text, QStringLiteral("Kopiert: Anna Berg, 05.03."));
    aktion(ZellAktion::einfuegen, "ben", kDo);
    EXPECT_EQ(fragen.size(), gefragt);
    EXPECT_EQ(ersteSchicht("ben", "20250306").value(u"scheduleStartTime"), VeylValue(iso(6, 8)));
    EXPECT_EQ(letzte().text, QStringLiteral("Eingefügt: Do 06.03.2025"));
    EXPECT_TRUE(bearbeitung->ablage()) << "pasting keeps the clipboard";

    // Clearing asks as a destructive question.
    aktion(ZellAktion::loeschen, "ben", kDo);
    EXPECT_EQ(fragen.back().titel, QStringLiteral("Plan leeren?"));
    EXPECT_TRUE(fragen.back().destruktiv);
    EXPECT_EQ(fragen.back().bestaetigen, QStringLiteral("Leeren"));
    EXPECT_FALSE(PlanFelder::hatPlan(gespeichert("ben", "20250306")));
    EXPECT_EQ(letzte().text, QStringLiteral("Plan geleert: Do 06.03.2025"));

    // Acknowledging and its undo.
    aktion(ZellAktion::quittieren, "anna", kMi);
    EXPECT_EQ(gespeichert("anna", "20250305")->value(u"isAcknowledged"), VeylValue(true));
    EXPECT_EQ(letzte().text, QStringLiteral("Quittiert: Mi 05.03.2025"));
    EXPECT_TRUE(stand.tag(QStringLiteral("anna"), kMi).quittiert);
    runTask(bearbeitung->rueckgaengigAusfuehren(*letzte().rueckgaengig));
    EXPECT_EQ(gespeichert("anna", "20250305")->value(u"isAcknowledged"), VeylValue(false));
    EXPECT_EQ(letzte().text, QStringLiteral("Rückgängig gemacht: Quittiert: Mi 05.03.2025"));

    // The month editor is the page's; nothing is written.
    aktion(ZellAktion::dienstplan, "ben", kSo);
    ASSERT_EQ(geoeffnet.size(), 1U);
    EXPECT_EQ(geoeffnet[0], std::make_pair(QStringLiteral("ben"), QStringLiteral("20250309")));
    EXPECT_FALSE(gespeichert("ben", "20250309"));
    EXPECT_FALSE(bearbeitung->beschaeftigt());
}

TEST_P(WochenplanBearbeitungTest, questions_and_refusals_write_nothing)
{
    const std::optional<VeylMap> anna = gespeichert("anna", "20250303");

    // Pasting onto a planned day asks to replace it; no means nothing.
    aktion(ZellAktion::kopieren, "anna", kMo);
    antwort = false;
    aktion(ZellAktion::einfuegen, "anna", kMo);
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("Plan ersetzen?"));
    EXPECT_EQ(fragen[0].bestaetigen, QStringLiteral("Ersetzen"));
    EXPECT_EQ(gespeichert("anna", "20250303"), anna);
    EXPECT_EQ(letzte().text, QStringLiteral("Kopiert: Anna Berg, 03.03.")) << "a declined question says nothing";
    EXPECT_TRUE(bearbeitung->rueckStapel().isEmpty());
    antwort = true;

    // A move of a day with actual times to another employee names the side
    // and the contents.
    VeylMap mitIst = geplant(3);
    VeylMap schicht = mitIst.value(u"shifts").toList().at(0).toMap();
    schicht.insert(QStringLiteral("startTime"), iso(3, 6));
    mitIst.insert(QStringLiteral("shifts"), VeylList{VeylValue(schicht)});
    seed(tagePfad("ben"), QStringLiteral("20250305"), mitIst);
    verschieben("ben", kMi, "anna", kSo);
    EXPECT_TRUE(verschiebeFragen.empty());
    EXPECT_EQ(letzte().text, QStringLiteral("Quelltag: Der Tag hat schon Ist-Zeiten oder Abrechnungsdaten (Auslagen, "
                                            "Belege, VMA) – er lässt sich nicht auf einen anderen Mitarbeiter "
                                            "verschieben. (Ist-Zeiten)"));
    // An acknowledged target refuses on the target side.
    seed(tagePfad("ben"), QStringLiteral("20250306"), mit(geplant(6), "isAcknowledged", true));
    verschieben("ben", kMi, "ben", kDo);
    EXPECT_EQ(letzte().text, QStringLiteral("Zieltag: Der Tag ist quittiert – erst die Quittierung aufheben."));
    EXPECT_TRUE(verschiebeFragen.empty());

    // Dropped on its own cell: nothing written, nothing said.
    const std::size_t gesagt = meldungen.size();
    verschieben("ben", kMi, "ben", kMi);
    EXPECT_EQ(meldungen.size(), gesagt);
    EXPECT_TRUE(bearbeitung->rueckStapel().isEmpty());

    // A locked month refuses before any question.
    seed(QStringLiteral("users/anna/dienstplan_sperren"), QStringLiteral("202503"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), true}});
    runTask(stand.seiteLaden(WochenplanStand::seitenSchluessel(WochenplanAnsicht::woche, kMo), kMo, kSo, true));
    aktion(ZellAktion::loeschen, "anna", kMo);
    EXPECT_EQ(fragen.size(), 1U) << "no question";
    EXPECT_EQ(letzte().text, QStringLiteral("Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."));
    EXPECT_TRUE(letzte().fehler);
    EXPECT_EQ(gespeichert("anna", "20250303"), anna);
}

TEST_P(WochenplanBearbeitungTest, a_day_changed_by_its_employee_while_the_question_is_open_writes_nothing)
{
    const VeylMap bearbeitet = mit(mit(geplant(3), "remarks", "Arzttermin"), "updatedAt", DateTime::utc(2025, 3, 4, 7));
    waehrendFrage = [&] { seed(tagePfad("anna"), QStringLiteral("20250303"), bearbeitet); };
    aktion(ZellAktion::krank, "anna", kMo);

    ASSERT_EQ(fragen.size(), 1U);
    const VeylMap gespeichertJetzt = gespeichert("anna", "20250303").value_or(VeylMap());
    EXPECT_EQ(gespeichertJetzt.value(u"remarks"), VeylValue("Arzttermin"));
    EXPECT_EQ(gespeichertJetzt.value(u"dayStatus"), VeylValue("none"));
    EXPECT_TRUE(letzte().fehler);
    EXPECT_EQ(letzte().text, QStringLiteral("Mo 03.03.2025 · Anna Berg: Der Tag wurde inzwischen geändert - bitte neu "
                                            "laden und wiederholen."));
    EXPECT_TRUE(bearbeitung->rueckStapel().isEmpty());
    EXPECT_EQ(stand.roh(QStringLiteral("anna"), kMo), gespeichertJetzt) << "the day is reloaded";
    EXPECT_FALSE(bearbeitung->beschaeftigt());
}

TEST_P(WochenplanBearbeitungTest, a_move_asks_writes_both_days_and_undoes_them)
{
    const VeylMap vorher = gespeichert("anna", "20250303").value();
    verschieben("anna", kMo, "ben", kDo);
    ASSERT_EQ(verschiebeFragen.size(), 1U);
    const WochenplanVerschiebeFrage& frage = verschiebeFragen[0];
    EXPECT_EQ(frage.frage, QStringLiteral("Eintrag vom Mo 03.03.2025 (Anna Berg)\nverschieben zu Ben Kurz am Do "
                                          "06.03.2025?"));
    EXPECT_FALSE(frage.belegterZiel);
    EXPECT_EQ(frage.zielName, QStringLiteral("Ben Kurz"));
    EXPECT_EQ(letzte().text, QStringLiteral("Verschoben zu Ben Kurz, Do 06.03.2025"));
    EXPECT_EQ(ersteSchicht("ben", "20250306").value(u"clientName"), VeylValue("Rhein Cargo"));
    EXPECT_FALSE(PlanFelder::hatPlan(gespeichert("anna", "20250303")));
    EXPECT_TRUE(stand.tag(QStringLiteral("ben"), kDo).hatInhalt());

    // Within one employee, onto a planned day: the target's plan is named.
    seed(tagePfad("ben"), QStringLiteral("20250305"), geplant(5));
    verschieben("ben", kDo, "ben", kMi);
    ASSERT_EQ(verschiebeFragen.size(), 2U);
    EXPECT_EQ(verschiebeFragen[1].frage, QStringLiteral("Eintrag verschieben auf Mi 05.03.2025?"));
    ASSERT_TRUE(verschiebeFragen[1].belegterZiel);
    EXPECT_EQ(verschiebeFragen[1].belegterZiel->schichten.size(), 1);
    EXPECT_TRUE(verschiebeFragen[1].maengel.empty());
    EXPECT_EQ(letzte().text, QStringLiteral("Verschoben auf Mi 05.03.2025"));
    ASSERT_EQ(bearbeitung->rueckStapel().size(), 2);
    EXPECT_EQ(bearbeitung->rueckTitel(), QStringLiteral("Rückgängig: Verschoben auf Mi 05.03.2025"));

    runTask(bearbeitung->rueckgaengigLetztes());
    runTask(bearbeitung->rueckgaengigLetztes());
    EXPECT_EQ(letzte().text, QStringLiteral("Rückgängig gemacht: Verschoben zu Ben Kurz, Do 06.03.2025"));
    EXPECT_TRUE(bearbeitung->rueckStapel().isEmpty());
    EXPECT_FALSE(gespeichert("ben", "20250306")) << "the day the move created is gone again";
    const VeylMap zurueck = gespeichert("anna", "20250303").value();
    EXPECT_EQ(zurueck.value(u"shifts"), vorher.value(u"shifts"));
    EXPECT_EQ(zurueck.value(u"remarks"), vorher.value(u"remarks"));
    EXPECT_TRUE(stand.tag(QStringLiteral("anna"), kMo).hatInhalt());
}

TEST_P(WochenplanBearbeitungTest, twenty_one_writes_leave_the_newest_twenty_undo_steps)
{
    std::vector<int> ids;
    for (int i = 0; i < 21; ++i) {
        aktion(i % 2 == 0 ? ZellAktion::frei : ZellAktion::wunschfrei, "ben", kDo);
        ASSERT_TRUE(letzte().rueckgaengig) << i;
        ids.push_back(*letzte().rueckgaengig);
    }
    const QList<WochenplanRueckEintrag> stapel = bearbeitung->rueckStapel();
    ASSERT_EQ(stapel.size(), WochenplanBearbeitung::kRueckgaengigMax);
    EXPECT_EQ(stapel.first().id, ids[1]);
    EXPECT_EQ(stapel.last().id, ids[20]);

    // The oldest is no longer offered: its message's undo does nothing.
    const std::size_t gesagt = meldungen.size();
    runTask(bearbeitung->rueckgaengigAusfuehren(ids[0]));
    EXPECT_EQ(meldungen.size(), gesagt);
    EXPECT_EQ(statusVon("ben", "20250306"), QStringLiteral("frei"));
}

TEST_P(WochenplanBearbeitungTest, undo_after_an_employee_edit_is_refused_and_dropped)
{
    aktion(ZellAktion::urlaub, "anna", kMo);
    ASSERT_EQ(bearbeitung->rueckStapel().size(), 1);
    const VeylMap bearbeitet = mit(gespeichert("anna", "20250303").value(), "remarks", "Tausch mit Ben");
    seed(tagePfad("anna"), QStringLiteral("20250303"), bearbeitet);

    runTask(bearbeitung->rueckgaengigLetztes());
    EXPECT_TRUE(letzte().fehler);
    EXPECT_EQ(letzte().text, QStringLiteral("Rückgängig nicht möglich: Der Tag wurde inzwischen geändert."));
    EXPECT_TRUE(bearbeitung->rueckStapel().isEmpty());
    EXPECT_EQ(gespeichert("anna", "20250303"), bearbeitet);
    EXPECT_EQ(stand.roh(QStringLiteral("anna"), kMo), bearbeitet);
}

TEST_P(WochenplanBearbeitungTest, undo_of_a_created_day_that_now_carries_data_clears_its_plan)
{
    aktion(ZellAktion::kopieren, "anna", kMo);
    aktion(ZellAktion::einfuegen, "ben", kDo);
    ASSERT_TRUE(gespeichert("ben", "20250306"));
    // The driver confirmed the new day meanwhile.
    seed(tagePfad("ben"), QStringLiteral("20250306"),
         mit(gespeichert("ben", "20250306").value(), "confirmedByDriverAt", DateTime::utc(2025, 3, 5, 18)));

    runTask(bearbeitung->rueckgaengigLetztes());
    EXPECT_EQ(letzte().text, QStringLiteral("Rückgängig gemacht: Eingefügt: Do 06.03.2025"));
    const std::optional<VeylMap> danach = gespeichert("ben", "20250306");
    ASSERT_TRUE(danach) << "a confirmed day is never removed";
    EXPECT_FALSE(PlanFelder::hatPlan(danach));
    EXPECT_TRUE(danach->contains(u"confirmedByDriverAt"));
}

TEST_P(WochenplanBearbeitungTest, a_double_delete_asks_once)
{
    std::optional<QCoro::Task<void>> zweites;
    std::optional<QCoro::Task<void>> rueck;
    waehrendFrage = [&] {
        EXPECT_TRUE(bearbeitung->beschaeftigt());
        zweites.emplace(bearbeitung->aktion(ZellAktion::loeschen, mitarbeiter("anna"), kMo));
        rueck.emplace(bearbeitung->rueckgaengigLetztes());
    };
    aktion(ZellAktion::loeschen, "anna", kMo);
    ASSERT_TRUE(zweites);
    runTask(std::move(*zweites));
    runTask(std::move(*rueck));

    EXPECT_EQ(fragen.size(), 1U);
    EXPECT_EQ(bearbeitung->rueckStapel().size(), 1);
    EXPECT_EQ(letzte().text, QStringLiteral("Plan geleert: Mo 03.03.2025"));
    EXPECT_FALSE(bearbeitung->beschaeftigt());
    // The next press finds nothing left to clear.
    aktion(ZellAktion::loeschen, "anna", kMo);
    EXPECT_EQ(letzte().text, QStringLiteral("Am Tag steht kein Plan."));
}

TEST_P(WochenplanBearbeitungTest, a_write_the_store_refuses_changes_nothing_and_names_the_day)
{
    aktion(ZellAktion::frei, "ben", kDo);
    ASSERT_EQ(bearbeitung->rueckStapel().size(), 1);
    const std::optional<VeylMap> anna = gespeichert("anna", "20250303");
    // The month was closed after the page read its locks.
    seed(QStringLiteral("users/anna/dienstplan_sperren"), QStringLiteral("202503"),
         VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), true}});

    aktion(ZellAktion::urlaub, "anna", kMo);
    EXPECT_TRUE(letzte().fehler);
    EXPECT_EQ(letzte().text,
              QStringLiteral("Mo 03.03.2025 · Anna Berg: Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."));
    EXPECT_EQ(gespeichert("anna", "20250303"), anna);
    EXPECT_EQ(stand.roh(QStringLiteral("anna"), kMo), anna);
    ASSERT_EQ(bearbeitung->rueckStapel().size(), 1);
    EXPECT_EQ(bearbeitung->rueckText(), QStringLiteral("Frei: Do 06.03.2025"));

    // Without the office role nothing is read or written.
    sitzung.set(sessionOf("t1", "disp", {VeylRole::driver}));
    aktion(ZellAktion::urlaub, "ben", kMi);
    EXPECT_TRUE(letzte().fehler);
    EXPECT_TRUE(letzte().text.startsWith(QStringLiteral("Mi 05.03.2025 · Ben Kurz: "))) << letzte().text.toStdString();
    EXPECT_FALSE(gespeichert("ben", "20250305"));
    EXPECT_EQ(bearbeitung->rueckStapel().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, WochenplanBearbeitungTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// The in-memory store whose reads of the acknowledgements fail.
class QuittungenUnlesbar : public MemoryStore {
public:
    std::optional<VeylDocument> peek(const QString& path, const QString& id)
    {
        return runTask(MemoryStore::rawGet(path, id));
    }

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (path.endsWith(QStringLiteral("/acknowledgements")))
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

class WochenplanBearbeitungOhneQuittungenTest : public ::testing::Test, public BearbeitungWelt {
protected:
    void SetUp() override
    {
        speicher.seedAll(QStringLiteral("users"), {{QStringLiteral("anna"), konto("Anna Berg", {"driver"})},
                                                   {QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"})}});
        speicher.seedAll(tagePfad("anna"), {{QStringLiteral("20250303"), geplant(3)}});
        einrichten(speicher);
        oeffnen();
    }
    void TearDown() override
    {
        bearbeitung.reset();
        LegacyDi::clear();
    }

    QuittungenUnlesbar speicher;
};

TEST_F(WochenplanBearbeitungOhneQuittungenTest, undo_keeps_a_created_day_while_the_acknowledgements_are_unreadable)
{
    aktion(ZellAktion::kopieren, "anna", kMo);
    aktion(ZellAktion::einfuegen, "ben", kDo);
    runTask(bearbeitung->rueckgaengigLetztes());

    EXPECT_EQ(letzte().text, QStringLiteral("Rückgängig gemacht: Eingefügt: Do 06.03.2025"));
    const std::optional<VeylDocument> danach =
        speicher.peek(QStringLiteral("users/ben/dailyEntries"), QStringLiteral("20250306"));
    ASSERT_TRUE(danach) << "the day stays while its acknowledgements cannot be read";
    EXPECT_FALSE(PlanFelder::hatPlan(danach->data()));
}

TEST(WochenplanBearbeitungTexteTest, question_texts)
{
    using ::veyl::roster_admin::Schutzart;
    WochenplanAenderung einfuegen;
    einfuegen.aktion = WochenplanAktion::einfuegen;
    einfuegen.rueckfrage = true;
    einfuegen.zielStatusBleibt = day_document::DayStatus::urlaub;
    einfuegen.bleibtStehen = {Schutzart::auslagen, Schutzart::istZeiten};
    const std::optional<WochenplanRueckfrage> eintragen =
        WochenplanBearbeitung::rueckfrage(einfuegen, QStringLiteral("Ben Kurz"), kDo);
    ASSERT_TRUE(eintragen);
    EXPECT_EQ(eintragen->titel, QStringLiteral("Eintragen?"));
    EXPECT_EQ(eintragen->bestaetigen, QStringLiteral("Eintragen"));
    EXPECT_EQ(eintragen->text,
              QStringLiteral("Do 06.03.2025 · Ben Kurz: Der neue Plan wird eingetragen.\n\n„Urlaub“ bleibt stehen – "
                             "die Schicht steht dann trotzdem an diesem Tag (Konflikt).\n\nEs bleibt stehen: "
                             "Ist-Zeiten und Auslagen."));

    einfuegen.aktion = WochenplanAktion::bereitschaft;
    einfuegen.zielBelegt = true;
    einfuegen.zielStatusBleibt.reset();
    einfuegen.bleibtStehen.clear();
    const std::optional<WochenplanRueckfrage> ersetzen =
        WochenplanBearbeitung::rueckfrage(einfuegen, QStringLiteral("Ben Kurz"), kDo);
    ASSERT_TRUE(ersetzen);
    EXPECT_EQ(ersetzen->titel, QStringLiteral("Plan ersetzen?"));
    EXPECT_EQ(ersetzen->text, QStringLiteral("Do 06.03.2025 · Ben Kurz: Am Tag steht schon ein Plan – er wird "
                                             "ersetzt. Rückgängig ist danach möglich."));
    EXPECT_FALSE(ersetzen->destruktiv);

    einfuegen.aktion = WochenplanAktion::verschieben;
    EXPECT_FALSE(WochenplanBearbeitung::rueckfrage(einfuegen, QStringLiteral("Ben Kurz"), kDo))
        << "a move asks its own question";
}

TEST(WochenplanBearbeitungTexteTest, failure_texts)
{
    const ::veyl::roster::RosterDayRef tag(QStringLiteral("anna"), kMo);
    struct Fall {
        const char* name;
        std::exception_ptr fehler;
        const char* text;
    };
    const Fall faelle[] = {
        {"changed meanwhile",
         std::make_exception_ptr(::veyl::roster_admin::TagInzwischenGeaendert(QStringLiteral("anna"), kMo)),
         "Der Tag wurde inzwischen geändert - bitte neu laden und wiederholen."},
        {"read denied", std::make_exception_ptr(VeylReadDenied(QStringLiteral("users/anna"))),
         "Dafür fehlt die Berechtigung."},
        {"month locked",
         std::make_exception_ptr(::veyl::roster::RosterDayLocked(tag, ::veyl::roster::RosterDayLockReason::monthLocked)),
         "Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."},
        {"acknowledged",
         std::make_exception_ptr(
             ::veyl::roster::RosterDayLocked(tag, ::veyl::roster::RosterDayLockReason::acknowledged)),
         "Der Tag ist quittiert – erst die Quittierung zurücknehmen."},
        {"not removable", std::make_exception_ptr(::veyl::roster::RosterDayNotRemovable(tag)),
         "Der Tag trägt inzwischen Abrechnungs- oder Quittungsdaten und wird nicht entfernt – bitte neu laden."},
        {"state error", std::make_exception_ptr(StateError(QStringLiteral("Kein Speicher eingetragen."))),
         "Kein Speicher eingetragen."},
        {"anything else", std::make_exception_ptr(std::runtime_error("Netz weg")), "Fehler: Netz weg"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(WochenplanBearbeitung::fehlerText(f.fehler), QString::fromUtf8(f.text)) << f.name;
}

} // namespace
} // namespace veyl::legacy::weekly_plan::bearbeitung_test
