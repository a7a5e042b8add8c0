// The month editor's range and day actions on both stores: status and
// deletion over a range in one guarded write with protected days left out,
// the questions and their answers, paste moved to the day, standby merged
// over recorded shifts, cancel, delete of the day, the settings, and the
// button rows as the administrator sees them.
#include "legacy/month_editor/bereichs_aktionen.h"

#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/month_editor/tag_speichern.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veyl::legacy::month_editor::bereich_test {
namespace {

using compat::LegacyDi;
using day_document::DayData;
using day_document::DayStatus;
using roster_admin::DienstplanVerwaltungDaten;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

QString bereichIso(int tag, int stunde)
{
    return DateTime::local(2025, 3, tag, stunde).toIso8601String();
}

QString bereichPfad()
{
    return QStringLiteral("users/anna/dailyEntries");
}

QString bereichKey(int tag)
{
    return DateTime::local(2025, 3, tag).dayKey();
}

VeylMap bereichKonto(const char* name, VeylList roles)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("roles"), roles},
                   {QStringLiteral("displayName"), name}};
}

// A stored day: with a planned shift 06–14 when `schicht`.
VeylMap bereichTag(int tag, const char* status, bool schicht)
{
    VeylMap karte{{QStringLiteral("tenantId"), "t1"},
                  {QStringLiteral("date"), bereichKey(tag)},
                  {QStringLiteral("dayStatus"), status},
                  {QStringLiteral("isConfirmed"), true},
                  {QStringLiteral("dispoRevision"), 1},
                  {QStringLiteral("updatedAt"), DateTime::utc(2025, 2, 1, 8)}};
    if (schicht)
        karte.insert(QStringLiteral("shifts"),
                     VeylList{VeylValue(VeylMap{{QStringLiteral("clientName"), "Rhein Cargo"},
                                                {QStringLiteral("activity"), "Tf"},
                                                {QStringLiteral("scheduleStartTime"), bereichIso(tag, 6)},
                                                {QStringLiteral("scheduleEndTime"), bereichIso(tag, 14)}})});
    return karte;
}

QCoro::Task<std::optional<QString>> bereichAntwort(std::optional<QString> antwort)
{
    co_return antwort;
}

class FakeSeiteBereich : public MonatsEditorSeite {
public:
    explicit FakeSeiteBereich(DienstplanVerwaltungDaten daten) : m_daten(std::move(daten)) {}

    MonatsEditorStand& stand() override { return m_stand; }
    const DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return nullptr; }
    DateTime jetzt() const override { return DateTime::local(2025, 3, 5, 9); }
    bool angezeigt() const override { return true; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime& tag) override { monateGeladen.push_back(tag); }
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }

    MonatsEditorStand m_stand;
    DienstplanVerwaltungDaten m_daten;
    std::vector<DateTime> monateGeladen;
};

class BereichsAktionenTest : public veyl::testing::StoreSuite {
protected:
    BereichsAktionenTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), bereichKonto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), bereichKonto("Dora Dispo", {"dispatcher"}));
    }
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
        EditorUmgebung editor;
        editor.melden = [this](QString text) { meldungen.push_back(text); };
        editor.fragen = [this](EditorFrage frage) {
            fragen.push_back(frage);
            if (waehrendFrage)
                std::exchange(waehrendFrage, {})();
            return bereichAntwort(antwort);
        };
        speicherung = std::make_unique<TagSpeicherung>(seite, editor);
        BereichsAktionen::Umgebung umgebung;
        umgebung.editor = editor;
        umgebung.einstellungen = &geraet;
        umgebung.seiteOeffnen = [this](QWidget* neu, std::function<void()> geschlossen) {
            geoeffnet.reset(neu);
            schliessen = std::move(geschlossen);
        };
        aktionen = std::make_unique<BereichsAktionen>(seite, *speicherung, std::move(umgebung));
        compat::AppUser konto;
        konto.id = QStringLiteral("anna");
        konto.tenantId = QStringLiteral("t1");
        konto.displayName = QStringLiteral("Anna Berg");
        stand().selectedUser = konto;
        stand().focusedDay = DateTime::local(2025, 3, 5);
        stand().weekLoadedKey = QStringLiteral("anna|20250303|20250309");
        stand().isLoading = false;
    }
    void TearDown() override
    {
        aktionen.reset();
        speicherung.reset();
        LegacyDi::clear();
    }

    MonatsEditorStand& stand() { return seite.m_stand; }
    std::optional<VeylMap> gespeichert(int tag)
    {
        const std::optional<VeylDocument> dokument = peek(bereichPfad(), bereichKey(tag));
        return dokument ? std::optional<VeylMap>(dokument->data()) : std::nullopt;
    }
    QString statusVon(int tag) { return gespeichert(tag).value_or(VeylMap()).value(u"dayStatus").toText(); }
    void bereich(DayStatus status, int von, std::optional<int> bis)
    {
        stand().rangeStatus = status;
        stand().rangeStart = QDate(2025, 3, von);
        stand().rangeEnd = bis ? std::optional<QDate>(QDate(2025, 3, *bis)) : std::nullopt;
    }
    // The day of the 5th open in the form, as the page would load it.
    void tagOeffnen(int tag)
    {
        stand().selectedDay = DateTime::local(2025, 3, tag);
        stand().dayData.reset();
        const std::optional<VeylMap> karte = gespeichert(tag);
        if (speicherung->tagEingang(karte) == TagEingang::uebernehmen) {
            stand().dayData = std::make_shared<DayData>(karte ? DayData::fromJson(*karte) : DayData());
            stand().savedVersion = TagSpeicherung::fassung(*stand().dayData);
        }
    }
    QString letzte() const { return meldungen.empty() ? QString() : meldungen.back(); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FakeSeiteBereich seite{DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung))};
    prefs::MemoryPreferences geraet;
    std::unique_ptr<TagSpeicherung> speicherung;
    std::unique_ptr<BereichsAktionen> aktionen;
    std::vector<QString> meldungen;
    std::vector<EditorFrage> fragen;
    std::optional<QString> antwort;
    std::function<void()> waehrendFrage;
    std::unique_ptr<QWidget> geoeffnet;
    std::function<void()> schliessen;
};

QStringList bereichLabels(const EditorFrage& frage)
{
    QStringList labels;
    for (const EditorAntwort& a : frage.antworten)
        labels.append(a.label);
    return labels;
}

TEST_P(BereichsAktionenTest, a_status_range_asks_about_shifts_and_writes_in_one_go)
{
    seed(bereichPfad(), bereichKey(3), bereichTag(3, "frei", false));
    seed(bereichPfad(), bereichKey(4), bereichTag(4, "none", true));

    // Cancelled: nothing written, the range stays.
    bereich(DayStatus::urlaub, 3, 5);
    antwort = QStringLiteral("abbrechen");
    runTask(aktionen->bereichSpeichern());
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("An 1 Tag(en) stehen schon Schichten"));
    EXPECT_EQ(bereichLabels(fragen[0]),
              (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Nur Tage ohne Schichten"),
                           QStringLiteral("Alle Tage")}));
    EXPECT_TRUE(fragen[0].text.startsWith(QStringLiteral("04.03.\n\nGesetzt wird nur der Status „Urlaub“.")));
    EXPECT_EQ(statusVon(3), QStringLiteral("frei"));
    EXPECT_TRUE(stand().rangeStart.has_value());

    antwort = QStringLiteral("ohne");
    runTask(aktionen->bereichSpeichern());
    EXPECT_EQ(letzte(), QStringLiteral("Status „Urlaub“ für 2 Tag(e) gesetzt."));
    EXPECT_EQ(statusVon(3), QStringLiteral("urlaub"));
    EXPECT_EQ(statusVon(4), QStringLiteral("none"));
    EXPECT_EQ(statusVon(5), QStringLiteral("urlaub"));
    EXPECT_EQ(gespeichert(3)->value(u"isConfirmed"), VeylValue(false)) << "the confirmation is withdrawn";
    EXPECT_EQ(gespeichert(3)->value(u"dispoRevision"), VeylValue(2));
    EXPECT_FALSE(stand().rangeStatus || stand().rangeStart || stand().rangeEnd) << "the range ends";
    EXPECT_FALSE(stand().weekLoadedKey) << "the week figures read again";
    ASSERT_EQ(seite.monateGeladen.size(), 1U);
    EXPECT_FALSE(stand().isLoading);

    // Every changing day has shifts: only "Status setzen".
    bereich(DayStatus::krank, 4, std::nullopt);
    antwort = QStringLiteral("alle");
    runTask(aktionen->bereichSpeichern());
    EXPECT_EQ(bereichLabels(fragen.back()), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Status setzen")}));
    EXPECT_EQ(statusVon(4), QStringLiteral("krank"));
    EXPECT_EQ(letzte(), QStringLiteral("Status „Krank“ für 1 Tag(e) gesetzt."));

    // Nothing changes: said, nothing written.
    bereich(DayStatus::krank, 4, 4);
    const std::size_t gefragt = fragen.size();
    runTask(aktionen->bereichSpeichern());
    EXPECT_EQ(letzte(), QStringLiteral("Alle Tage haben schon den Status „Krank“."));
    EXPECT_EQ(fragen.size(), gefragt);
    EXPECT_EQ(gespeichert(4)->value(u"dispoRevision"), VeylValue(2));
    EXPECT_FALSE(stand().rangeStart);
}

TEST_P(BereichsAktionenTest, a_range_deletion_lists_its_days_and_leaves_protected_ones)
{
    bereich(DayStatus::none, 2, 9);
    runTask(aktionen->bereichSpeichern());
    EXPECT_EQ(letzte(), QStringLiteral("Im gewählten Zeitraum gibt es keine Einträge."));
    EXPECT_TRUE(fragen.empty());
    EXPECT_FALSE(stand().rangeStart);

    for (int tag = 1; tag <= 20; ++tag)
        seed(bereichPfad(), bereichKey(tag), bereichTag(tag, "none", true));
    VeylMap quittiert = bereichTag(7, "none", true);
    quittiert.insert(QStringLiteral("isAcknowledged"), true);
    seed(bereichPfad(), bereichKey(7), quittiert);
    VeylMap abgerechnet = bereichTag(8, "none", true);
    abgerechnet.insert(QStringLiteral("expenses"),
                       VeylList{VeylValue(VeylMap{{QStringLiteral("description"), "Taxi"}, {QStringLiteral("amount"), 12.5}})});
    seed(bereichPfad(), bereichKey(8), abgerechnet);

    bereich(DayStatus::none, 1, 20);
    antwort = QStringLiteral("loeschen");
    runTask(aktionen->bereichSpeichern());
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("20 Tag(e) löschen?"));
    EXPECT_TRUE(fragen[0].text.startsWith(
        QStringLiteral("Anna Berg: 01.03., 02.03., 03.03., 04.03., 05.03., 06.03., 07.03., 08.03., 09.03., 10.03., "
                       "11.03., 12.03. … (20 Tage)\n\nGelöscht werden alle Angaben")));
    EXPECT_TRUE(fragen[0].antworten[1].rot);
    EXPECT_EQ(letzte(), QStringLiteral("18 Tage gelöscht, 2 nicht: 07.03., 08.03."));
    EXPECT_FALSE(gespeichert(1));
    EXPECT_FALSE(gespeichert(20));
    EXPECT_TRUE(gespeichert(7)) << "an acknowledged day stays";
    EXPECT_TRUE(gespeichert(8)) << "a day with billing data stays";
}

TEST_P(BereichsAktionenTest, a_day_changed_while_the_question_is_open_writes_no_day_of_the_range)
{
    for (int tag = 3; tag <= 5; ++tag)
        seed(bereichPfad(), bereichKey(tag), bereichTag(tag, "none", true));
    bereich(DayStatus::none, 3, 5);
    antwort = QStringLiteral("loeschen");
    waehrendFrage = [this] {
        VeylMap geaendert = bereichTag(5, "none", true);
        geaendert.insert(QStringLiteral("dispoRevision"), 2);
        seed(bereichPfad(), bereichKey(5), geaendert);
    };
    runTask(aktionen->bereichSpeichern());
    EXPECT_EQ(letzte(), QStringLiteral("Der Tag wurde inzwischen geändert - bitte neu laden und wiederholen."));
    for (int tag = 3; tag <= 5; ++tag)
        EXPECT_TRUE(gespeichert(tag)) << tag;
    EXPECT_TRUE(stand().rangeStart) << "the range stays selected";
    EXPECT_FALSE(stand().isLoading);
}

TEST(BereichsDatumsListe, lists_at_most_twelve_days)
{
    struct Fall {
        const char* name;
        int anzahl;
        const char* text;
    };
    const Fall faelle[] = {
        {"none", 0, ""},
        {"one", 1, "01.03."},
        {"twelve", 12, "01.03., 02.03., 03.03., 04.03., 05.03., 06.03., 07.03., 08.03., 09.03., 10.03., 11.03., 12.03."},
        {"thirteen", 13,
         "01.03., 02.03., 03.03., 04.03., 05.03., 06.03., 07.03., 08.03., 09.03., 10.03., 11.03., 12.03. … (13 Tage)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QList<QDate> tage;
        for (int i = 0; i < fall.anzahl; ++i)
            tage.append(QDate(2025, 3, 1 + i));
        EXPECT_EQ(BereichsAktionen::datumsListe(tage), QString::fromUtf8(fall.text));
    }
}

TEST_P(BereichsAktionenTest, paste_moves_only_the_plan_to_the_chosen_day)
{
    VeylMap quelle = bereichTag(3, "none", true);
    VeylMap schicht = quelle.value(u"shifts").toList().front().toMap();
    schicht.insert(QStringLiteral("startTime"), bereichIso(3, 6));
    schicht.insert(QStringLiteral("endTime"), bereichIso(3, 15));
    quelle.insert(QStringLiteral("shifts"), VeylList{VeylValue(schicht)});
    quelle.insert(QStringLiteral("hotelName"), "Hotel Ost");
    quelle.insert(QStringLiteral("expenses"),
                  VeylList{VeylValue(VeylMap{{QStringLiteral("description"), "Taxi"}, {QStringLiteral("amount"), 12.5}})});
    seed(bereichPfad(), bereichKey(3), quelle);

    tagOeffnen(3);
    aktionen->tagKopieren();
    EXPECT_EQ(letzte(), QStringLiteral("Tagesdaten kopiert."));

    // Another page of the program finds the copied day.
    BereichsAktionen::Umgebung andere;
    BereichsAktionen zweite(seite, *speicherung, andere);
    tagOeffnen(10);
    EXPECT_TRUE(zweite.tagEinfuegenMoeglich());
    aktionen->tagEinfuegen();
    EXPECT_EQ(letzte(), QStringLiteral("Tagesdaten eingefügt."));
    ASSERT_TRUE(stand().dayData);
    const DayData& tag = *stand().dayData;
    ASSERT_FALSE(tag.shifts.empty());
    EXPECT_EQ(tag.shifts[0].scheduleStartTime, DateTime::local(2025, 3, 10, 6)) << "moved by seven days";
    EXPECT_EQ(tag.shifts[0].scheduleEndTime, DateTime::local(2025, 3, 10, 14));
    EXPECT_FALSE(tag.shifts[0].startTime) << "the recorded times stay on the 3rd";
    EXPECT_TRUE(tag.expenses.empty()) << "so do the expenses";
    EXPECT_EQ(tag.hotelName.text(), QStringLiteral("Hotel Ost"));
    EXPECT_EQ(tag.date, std::optional<QString>(QStringLiteral("20250310")));
    EXPECT_TRUE(speicherung->ungespeichert());
    EXPECT_FALSE(gespeichert(10)) << "nothing is stored before the save";
}

TEST_P(BereichsAktionenTest, standby_merges_the_plan_and_keeps_recorded_shifts)
{
    // Without a stored company the signed-in tenant is the client.
    tagOeffnen(12);
    runTask(aktionen->bereitschaftSetzen());
    EXPECT_EQ(letzte(), QStringLiteral("Bereitschaft gesetzt."));
    ASSERT_EQ(stand().dayData->shifts.size(), 1U);
    const day_document::ShiftSpecificData& erste = stand().dayData->shifts[0];
    EXPECT_EQ(erste.clientName.text(), QStringLiteral("t1"));
    EXPECT_EQ(erste.activity.text(), QStringLiteral("Bereitschaft"));
    EXPECT_EQ(erste.locationName.text(), QStringLiteral("Wohnort"));
    EXPECT_EQ(erste.scheduleStartTime, DateTime::local(2025, 3, 12, 8));
    EXPECT_EQ(erste.scheduleEndTime, DateTime::local(2025, 3, 12, 16, 30));
    EXPECT_EQ(stand().dayData->remarks.text(), QStringLiteral("Dienstbeginn / -ende nach Bedarf."));
    EXPECT_TRUE(fragen.empty());

    // A day with recorded times asks first and keeps them.
    geraet.setText(QStringLiteral("defaultStandbyEvuName.t1.disp"), QStringLiteral(" Ost Logistik "));
    VeylMap erfasst = bereichTag(13, "none", true);
    VeylMap schicht = erfasst.value(u"shifts").toList().front().toMap();
    schicht.insert(QStringLiteral("startTime"), bereichIso(13, 6));
    schicht.insert(QStringLiteral("endTime"), bereichIso(13, 15));
    erfasst.insert(QStringLiteral("shifts"), VeylList{VeylValue(schicht)});
    seed(bereichPfad(), bereichKey(13), erfasst);
    tagOeffnen(13);
    antwort = QStringLiteral("abbrechen");
    runTask(aktionen->bereitschaftSetzen());
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(stand().dayData->shifts[0].clientName.text(), QStringLiteral("Rhein Cargo")) << "cancelled";
    antwort = QStringLiteral("setzen");
    runTask(aktionen->bereitschaftSetzen());
    EXPECT_EQ(stand().dayData->shifts[0].clientName.text(), QStringLiteral("Ost Logistik"));
    EXPECT_EQ(stand().dayData->shifts[0].startTime, DateTime::local(2025, 3, 13, 6)) << "the recorded start stays";
    EXPECT_EQ(aktionen->standbyEvu(), std::optional<QString>(QStringLiteral(" Ost Logistik ")));
}

TEST_P(BereichsAktionenTest, cancel_all_and_delete_the_day)
{
    seed(bereichPfad(), bereichKey(5), bereichTag(5, "none", true));
    tagOeffnen(5);
    stand().monthDays.insert(bereichKey(5), *stand().dayData);
    stand().weekDays.insert(bereichKey(5), *stand().dayData);

    antwort = QStringLiteral("stornieren");
    runTask(aktionen->alleStornieren());
    EXPECT_EQ(fragen.back().titel, QStringLiteral("Alle Schichten stornieren?"));
    EXPECT_TRUE(stand().dayData->shifts[0].isCancelled);
    EXPECT_EQ(letzte(), QStringLiteral("Alle Schichten storniert."));
    EXPECT_EQ(gespeichert(5)->value(u"dispoRevision"), VeylValue(1)) << "only the form changed";

    antwort = QStringLiteral("loeschen");
    runTask(aktionen->tagLoeschenFragen());
    EXPECT_EQ(fragen.back().titel, QStringLiteral("Löschen?"));
    EXPECT_EQ(fragen.back().text, QStringLiteral("Eintrag für Anna Berg am 05.03.2025 löschen?"));
    EXPECT_EQ(letzte(), QStringLiteral("Gelöscht."));
    EXPECT_FALSE(gespeichert(5));
    EXPECT_FALSE(stand().monthDays.contains(bereichKey(5)));
    EXPECT_FALSE(stand().weekDays.contains(bereichKey(5)));
    ASSERT_TRUE(stand().dayData);
    EXPECT_TRUE(stand().dayData->shifts.empty() || stand().dayData->isEmpty());
    EXPECT_FALSE(speicherung->ungespeichert());
    EXPECT_EQ(speicherung->tagEingang(std::nullopt), TagEingang::uebernehmen) << "the watch's empty day is taken";

    // A day changed since it was loaded is not deleted unseen.
    seed(bereichPfad(), bereichKey(6), bereichTag(6, "none", true));
    tagOeffnen(6);
    VeylMap spaeter = bereichTag(6, "none", true);
    spaeter.insert(QStringLiteral("dispoRevision"), 4);
    seed(bereichPfad(), bereichKey(6), spaeter);
    runTask(aktionen->tagLoeschen());
    EXPECT_EQ(letzte(), QStringLiteral("Der Tag wurde inzwischen geändert - bitte neu laden und wiederholen."));
    EXPECT_TRUE(gespeichert(6));
    EXPECT_FALSE(stand().isLoading);
}

TEST_P(BereichsAktionenTest, the_settings_reload_the_standby_company_and_the_limits)
{
    const working_time::WorkingTimeLimits geladen = runTask(seite.m_daten.arbeitszeitGrenzen());
    const working_time::WorkingTimeLimits anders =
        geladen.withValue(working_time::WorkingTimeLimit::minRest,
                          geladen.value(working_time::WorkingTimeLimit::minRest) + std::chrono::hours(1));
    stand().workingTimeLimits = anders;
    aktionen->einstellungenOeffnen();
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(geoeffnet->objectName(), QStringLiteral("AdminDienstplanSettingsPage"));
    geraet.setText(QStringLiteral("defaultStandbyEvuName.t1.disp"), QStringLiteral("Nord Bahn"));
    ASSERT_TRUE(schliessen);
    schliessen();
    veyl::testing::waitUntil([&] { return stand().workingTimeLimits == geladen; });
    EXPECT_EQ(stand().workingTimeLimits, geladen);
    EXPECT_EQ(aktionen->standbyEvu(), std::optional<QString>(QStringLiteral("Nord Bahn")));
}

TEST_P(BereichsAktionenTest, the_button_rows_follow_the_state)
{
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    auto* leiste = new BereichsLeiste(seite, *aktionen, &fenster);
    auto* bestaetigung = new BereichsBestaetigung(seite, *aktionen, &fenster);
    auto* tagAktionen = new TagAktionenLeiste(seite, *aktionen, &fenster);
    spalte->addWidget(tagAktionen, 0, Qt::AlignRight);
    spalte->addWidget(leiste);
    spalte->addWidget(bestaetigung);
    spalte->addStretch(1);
    fenster.resize(460, 260);
    fenster.show();

    const struct {
        DayStatus status;
        const char* text;
        const char* tooltip;
    } modi[] = {
        {DayStatus::none, "Löschen", "Dienst für ausgewählte Tage löschen"},
        {DayStatus::urlaub, "Urlaub", "Urlaub für ausgewählte Tage eintragen"},
        {DayStatus::krank, "Krank", "Krankheit für ausgewählte Tage eintragen"},
        {DayStatus::frei, "Frei", "Freizeit für ausgewählte Tage eintragen"},
        {DayStatus::wunschfrei, "Wunschfrei", "Wunschfrei für ausgewählte Tage eintragen"},
        {DayStatus::verfuegbar, "Verfügbar",
         "Verfügbar / nicht verplant für ausgewählte Tage eintragen - erzeugt keine Arbeitszeit"},
    };
    for (const auto& modus : modi) {
        QPushButton* knopf = leiste->modusKnopf(modus.status);
        ASSERT_TRUE(knopf);
        EXPECT_EQ(knopf->text(), QString::fromUtf8(modus.text));
        EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(modus.tooltip));
    }
    EXPECT_EQ(leiste->bereitschaftKnopf()->toolTip(),
              QStringLiteral("Standard Bereitschaftszeiten eintragen (08:00 - 16:30)"));
    EXPECT_FALSE(leiste->stornoKnopf()->isEnabled()) << "no day form yet";
    EXPECT_FALSE(bestaetigung->isVisibleTo(&fenster));
    EXPECT_FALSE(tagAktionen->kopierenKnopf()->isEnabled());

    // A mode, a second press clears it; another mode keeps the new one.
    leiste->modusKnopf(DayStatus::urlaub)->click();
    EXPECT_EQ(stand().rangeStatus, std::optional<DayStatus>(DayStatus::urlaub));
    leiste->modusKnopf(DayStatus::urlaub)->click();
    EXPECT_FALSE(stand().rangeStatus);
    leiste->modusKnopf(DayStatus::krank)->click();
    stand().rangeStart = QDate(2025, 3, 3);
    emit stand().geaendert();
    leiste->modusKnopf(DayStatus::none)->click();
    EXPECT_EQ(stand().rangeStatus, std::optional<DayStatus>(DayStatus::none));
    EXPECT_FALSE(stand().rangeStart) << "a mode change clears the range";

    stand().rangeStart = QDate(2025, 3, 3);
    emit stand().geaendert();
    EXPECT_TRUE(bestaetigung->isVisibleTo(&fenster));
    EXPECT_EQ(bestaetigung->text(), QStringLiteral("Auswahl löschen"));
    stand().rangeStatus = DayStatus::urlaub;
    seed(bereichPfad(), bereichKey(5), bereichTag(5, "none", true));
    tagOeffnen(5);
    emit stand().geaendert();
    EXPECT_EQ(bestaetigung->text(), QStringLiteral("Bereich speichern"));
    EXPECT_TRUE(leiste->stornoKnopf()->isEnabled());
    EXPECT_TRUE(tagAktionen->loeschenKnopf()->isEnabled());
    EXPECT_TRUE(tagAktionen->kopierenKnopf()->isEnabled());

    QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
    fenster.grab().save(QStringLiteral(VEYL_SCREENS_DIR "/bereichs_leiste_urlaub.png"));

    stand().isLoading = true;
    emit stand().geaendert();
    EXPECT_FALSE(tagAktionen->loeschenKnopf()->isEnabled()) << "busy";
    EXPECT_FALSE(tagAktionen->einfuegenKnopf()->isEnabled());
    EXPECT_FALSE(leiste->modusKnopf(DayStatus::urlaub)->isEnabled());
    EXPECT_FALSE(leiste->stornoKnopf()->isEnabled());
    EXPECT_FALSE(bestaetigung->isEnabled());
    stand().isLoading = false;
    stand().showCalendar = false;
    emit stand().geaendert();
    EXPECT_FALSE(leiste->isVisibleTo(&fenster)) << "only with the calendar";

    // The delete question of a range, as the administrator reads it.
    EditorFrage frage;
    frage.titel = QStringLiteral("20 Tag(e) löschen?");
    QList<QDate> tage;
    for (int tag = 1; tag <= 20; ++tag)
        tage.append(QDate(2025, 3, tag));
    frage.text = QStringLiteral("Anna Berg: ") + BereichsAktionen::datumsListe(tage)
                 + QStringLiteral("\n\nGelöscht werden alle Angaben dieser Tage - Schichten, Reisen, Hotel, Auslagen "
                                  "und Anhänge. Das lässt sich nicht rückgängig machen.");
    frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                       EditorAntwort{QStringLiteral("loeschen"), QStringLiteral("Löschen"), true}};
    EditorFrageDialog dialog(frage);
    dialog.resize(420, 240);
    ASSERT_EQ(dialog.knoepfe().size(), 2);
    dialog.knoepfe()[1]->click();
    EXPECT_EQ(dialog.antwort(), std::optional<QString>(QStringLiteral("loeschen")));
    dialog.grab().save(QStringLiteral(VEYL_SCREENS_DIR "/bereich_loeschen_frage.png"));
}

INSTANTIATE_TEST_SUITE_P(Stores, BereichsAktionenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::month_editor::bereich_test
