// Saving a day of the month editor on both stores: the guarded whole-day
// write with the withdrawn confirmation, the per-diem snapshot and its
// neighbours, the switch while it computes, refusals that keep the form, the
// question before a switch, live days that never overwrite unsaved edits,
// and the shift-paper test.
#include "legacy/month_editor/tag_speichern.h"

#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "day_document/day_data.h"
#include "shift_documents/shift_document_repository.h"
#include "store/memory_store.h"
#include "async/veyl_stream_once.h"

#include "latch.h"
#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veyl::legacy::month_editor::speichern_test {
namespace {

using compat::LegacyDi;
using day_document::DayData;
using day_document::VmaDetails;
using day_document::VmaSource;
using roster_admin::DienstplanVerwaltungDaten;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

QString speichernIso(int monat, int tag, int stunde)
{
    return DateTime::local(2025, monat, tag, stunde).toIso8601String();
}

QString speichernPfad(const char* uid)
{
    return QStringLiteral("users/") + QString::fromLatin1(uid) + QStringLiteral("/dailyEntries");
}

VeylMap speichernKonto(const char* name, VeylList roles)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("roles"), roles},
                   {QStringLiteral("displayName"), name}};
}

// A planned day the employee has confirmed, revision 2.
VeylMap speichernTag(int monat, int tag, int von = 5, int bis = 15)
{
    const VeylMap schicht{{QStringLiteral("clientName"), "Rhein Cargo"},
                          {QStringLiteral("activity"), "Tf"},
                          {QStringLiteral("scheduleStartTime"), speichernIso(monat, tag, von)},
                          {QStringLiteral("scheduleEndTime"), speichernIso(monat, tag, bis)}};
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("date"), DateTime::local(2025, monat, tag).dayKey()},
                   {QStringLiteral("dayStatus"), "none"},
                   {QStringLiteral("remarks"), "Früh"},
                   {QStringLiteral("isConfirmed"), true},
                   {QStringLiteral("dispoRevision"), 2},
                   {QStringLiteral("updatedAt"), DateTime::utc(2025, 2, 1, 8)},
                   {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}};
}

QCoro::Task<std::optional<QString>> speichernAntwort(std::optional<QString> antwort)
{
    co_return antwort;
}

// The page as far as saving needs it.
class FakeSeiteSpeichern : public MonatsEditorSeite {
public:
    explicit FakeSeiteSpeichern(DienstplanVerwaltungDaten daten) : m_daten(std::move(daten)) {}

    MonatsEditorStand& stand() override { return m_stand; }
    const DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return nullptr; }
    DateTime jetzt() const override { return DateTime::local(2025, 3, 5, 9); }
    bool angezeigt() const override { return gezeigt; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return warnungen; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }

    MonatsEditorStand m_stand;
    DienstplanVerwaltungDaten m_daten;
    bool gezeigt = true;
    int warnungen = 0;
};

// The month editor of Anna's March 2025 with a dispatcher signed in; the
// questions are answered with `antwort`, `waehrendFrage` runs while one is
// open.
class SpeichernWelt {
public:
    void oeffnen(VeylStore& speicher)
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&speicher);
        EditorUmgebung umgebung;
        umgebung.melden = [this](QString text) { meldungen.push_back(text); };
        umgebung.fragen = [this](EditorFrage frage) {
            fragen.push_back(frage);
            if (waehrendFrage)
                std::exchange(waehrendFrage, {})();
            return speichernAntwort(antwort);
        };
        TagSpeicherung::PapierQuelle papiere = [this]() -> std::unique_ptr<shift_documents::ShiftDocumentRepository> {
            if (!papierSpeicher)
                return nullptr;
            return std::make_unique<shift_documents::ShiftDocumentRepository>(*papierSpeicher, sitzung, dateien);
        };
        speicherung = std::make_unique<TagSpeicherung>(seite, std::move(umgebung), std::move(papiere));
        QObject::connect(speicherung.get(), &TagSpeicherung::neuLaden,
                         [this](std::optional<VeylMap> tag) { neuGeladen.push_back(tag); });
    }

    MonatsEditorStand& stand() { return seite.m_stand; }

    compat::AppUser anna() const
    {
        compat::AppUser konto;
        konto.id = QStringLiteral("anna");
        konto.tenantId = QStringLiteral("t1");
        konto.displayName = QStringLiteral("Anna Berg");
        return konto;
    }

    // Chooses Anna's day of March, reads the month and the day as the page
    // does, and passes the day through the decision.
    void laden(int tag, int monat = 3)
    {
        stand().isLoading = false;
        stand().dayData.reset();
        stand().savedVersion.reset();
        stand().selectedUser = anna();
        stand().selectedDay = DateTime::local(2025, monat, tag);
        stand().loadedMonth = QDate(2025, 3, 1);
        stand().monthDays.clear();
        const roster_admin::TageKarte monat3 =
            runTask(seite.m_daten.tage(QStringLiteral("anna"), DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 31)));
        for (const auto& [schluessel, karte] : monat3)
            stand().monthDays.insert(schluessel, DayData::fromJson(karte));
        eingang(runTask(seite.m_daten.tag(QStringLiteral("anna"), *stand().selectedDay)));
    }

    TagEingang eingang(const std::optional<VeylMap>& gespeichert)
    {
        const TagEingang wahl = speicherung->tagEingang(gespeichert);
        if (wahl == TagEingang::uebernehmen)
            nehmen(gespeichert);
        return wahl;
    }

    void nehmen(const std::optional<VeylMap>& gespeichert)
    {
        stand().dayData = std::make_shared<DayData>(gespeichert ? DayData::fromJson(*gespeichert) : DayData());
        stand().savedVersion = TagSpeicherung::fassung(*stand().dayData);
    }

    void speichern() { runTask(speicherung->speichern()); }
    QString letzte() const { return meldungen.empty() ? QString() : meldungen.back(); }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FakeSeiteSpeichern seite{DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung))};
    std::unique_ptr<TagSpeicherung> speicherung;
    std::vector<QString> meldungen;
    std::vector<EditorFrage> fragen;
    std::vector<std::optional<VeylMap>> neuGeladen;
    std::optional<QString> antwort;
    std::function<void()> waehrendFrage;
    VeylStore* papierSpeicher = nullptr;
    veyl::testing::MemoryFileStore dateien;
};

class TagSpeichernTest : public veyl::testing::StoreSuite, public SpeichernWelt {
protected:
    TagSpeichernTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), speichernKonto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), speichernKonto("Dora Dispo", {"dispatcher"}));
        seed(speichernPfad("anna"), QStringLiteral("20250305"), speichernTag(3, 5));
    }
    void SetUp() override { oeffnen(store()); }
    void TearDown() override
    {
        speicherung.reset();
        LegacyDi::clear();
    }

    VeylMap gespeichert(const char* key) { return fieldsOf(speichernPfad("anna"), QString::fromLatin1(key)); }
};

TEST_P(TagSpeichernTest, a_save_writes_the_whole_day_withdraws_the_confirmation_and_raises_the_revision)
{
    laden(5);
    ASSERT_TRUE(stand().dayData);
    EXPECT_FALSE(speicherung->ungespeichert());
    stand().dayData->remarks.setText(QStringLiteral("Spät"));
    EXPECT_TRUE(speicherung->ungespeichert()) << "any edit makes the day unsaved";

    seite.warnungen = 3;
    speichern();
    EXPECT_EQ(letzte(), QStringLiteral("Gespeichert – 3 Hinweise zur Arbeitszeit, siehe oben."));
    const VeylMap tag = gespeichert("20250305");
    EXPECT_EQ(tag.value(u"remarks"), VeylValue("Spät"));
    EXPECT_EQ(tag.value(u"isConfirmed"), VeylValue(false)) << "the employee's confirmation is withdrawn";
    EXPECT_EQ(tag.value(u"isAcknowledged"), VeylValue(false));
    EXPECT_EQ(tag.value(u"dispoRevision"), VeylValue(3));
    EXPECT_EQ(tag.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(tag.value(u"userName"), VeylValue("Anna Berg"));
    EXPECT_EQ(tag.value(u"vmaDetails").toMap().value(u"country"), VeylValue("Deutschland"))
        << "the per-diem snapshot is written too";
    EXPECT_FALSE(speicherung->ungespeichert());
    EXPECT_FALSE(stand().isLoading);
    ASSERT_TRUE(stand().monthDays.contains(QStringLiteral("20250305")));
    EXPECT_EQ(stand().monthDays.value(QStringLiteral("20250305")).remarks.text(), QStringLiteral("Spät"));

    // A second save without a reload stands on the version just written.
    stand().dayData->remarks.setText(QStringLiteral("Nacht"));
    seite.warnungen = 0;
    speichern();
    EXPECT_EQ(letzte(), QStringLiteral("Daten gespeichert."));
    EXPECT_EQ(gespeichert("20250305").value(u"remarks"), VeylValue("Nacht"));
    EXPECT_EQ(gespeichert("20250305").value(u"dispoRevision"), VeylValue(4));

    // The day watch delivering the written day takes it into a clean form.
    EXPECT_EQ(eingang(gespeichert("20250305")), TagEingang::uebernehmen);
    EXPECT_TRUE(fragen.empty());
}

TEST_P(TagSpeichernTest, a_new_day_is_written_with_the_employee_tenant_and_one_warning)
{
    laden(12);
    ASSERT_TRUE(stand().dayData);
    stand().dayData->remarks.setText(QStringLiteral("Reserve"));
    seite.warnungen = 1;
    speichern();
    EXPECT_EQ(letzte(), QStringLiteral("Gespeichert – 1 Hinweis zur Arbeitszeit, siehe oben."));
    const VeylMap tag = gespeichert("20250312");
    EXPECT_EQ(tag.value(u"date"), VeylValue("20250312"));
    EXPECT_EQ(tag.value(u"dispoRevision"), VeylValue(1));
    EXPECT_EQ(tag.value(u"remarks"), VeylValue("Reserve"));
}

TEST_P(TagSpeichernTest, a_day_changed_meanwhile_is_refused_and_nothing_is_lost)
{
    laden(5);
    stand().dayData->remarks.setText(QStringLiteral("Meine Änderung"));
    // The employee's own edit lands after the office loaded the day.
    VeylMap fremd = speichernTag(3, 5);
    fremd.insert(QStringLiteral("remarks"), "Seine Änderung");
    fremd.insert(QStringLiteral("updatedAt"), DateTime::utc(2025, 3, 5, 7));
    seed(speichernPfad("anna"), QStringLiteral("20250305"), fremd);

    speichern();
    EXPECT_EQ(letzte(), QStringLiteral("Der Tag wurde inzwischen geändert - bitte neu laden und wiederholen."));
    EXPECT_EQ(gespeichert("20250305").value(u"remarks"), VeylValue("Seine Änderung")) << "his edit stays";
    EXPECT_EQ(gespeichert("20250305").value(u"dispoRevision"), VeylValue(2));
    EXPECT_EQ(stand().dayData->remarks.text(), QStringLiteral("Meine Änderung")) << "the form keeps its edits";
    EXPECT_TRUE(speicherung->ungespeichert());
    EXPECT_FALSE(stand().isLoading);

    // The live day does not replace the edited form; the question comes,
    // and reloading hands over the stored day.
    antwort = QStringLiteral("neuLaden");
    EXPECT_EQ(eingang(gespeichert("20250305")), TagEingang::behalten);
    EXPECT_EQ(stand().dayData->remarks.text(), QStringLiteral("Meine Änderung"));
    veyl::testing::waitUntil([&] { return !neuGeladen.empty(); });
    ASSERT_EQ(fragen.size(), 1U);
    EXPECT_EQ(fragen[0].titel, QStringLiteral("Der Tag wurde inzwischen geändert – neu laden?"));
    ASSERT_EQ(neuGeladen.size(), 1U);
    ASSERT_TRUE(neuGeladen[0]);
    nehmen(neuGeladen[0]);
    stand().dayData->remarks.setText(QStringLiteral("Beides"));
    speichern();
    EXPECT_EQ(letzte(), QStringLiteral("Daten gespeichert.")) << "after the reload the save goes through";
    EXPECT_EQ(gespeichert("20250305").value(u"remarks"), VeylValue("Beides"));
}

TEST_P(TagSpeichernTest, a_locked_month_or_an_acknowledged_day_refuses_and_keeps_the_stored_day)
{
    struct Fall {
        const char* name;
        bool gesperrt;
        const char* text;
    };
    const Fall faelle[] = {
        {"locked_month", true, "Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."},
        {"acknowledged_day", false, "Der Tag ist quittiert – erst die Quittierung zurücknehmen."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        VeylMap tag = speichernTag(3, 6);
        if (fall.gesperrt)
            seed(QStringLiteral("users/anna/dienstplan_sperren"), QStringLiteral("202503"),
                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), true}});
        else
            tag.insert(QStringLiteral("isAcknowledged"), true);
        seed(speichernPfad("anna"), QStringLiteral("20250306"), tag);
        laden(6);
        stand().dayData->remarks.setText(QStringLiteral("Versuch"));
        speichern();
        EXPECT_EQ(letzte(), QString::fromUtf8(fall.text));
        EXPECT_EQ(gespeichert("20250306").value(u"remarks"), VeylValue("Früh"));
        EXPECT_EQ(gespeichert("20250306").value(u"isAcknowledged"), tag.value(u"isAcknowledged"));
        EXPECT_TRUE(speicherung->ungespeichert());
        if (fall.gesperrt)
            seed(QStringLiteral("users/anna/dienstplan_sperren"), QStringLiteral("202503"),
                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), false}});
    }
}

TEST_P(TagSpeichernTest, the_per_diem_snapshot_keeps_manual_and_unchanged_choices)
{
    laden(5);
    // What the day earns now, computed once without details.
    stand().dayData->vmaDetails.reset();
    runTask(speicherung->vmaSchnappschuss(QDate(2025, 3, 5), stand().dayData));
    ASSERT_TRUE(stand().dayData->vmaDetails);
    const double betrag = stand().dayData->vmaDetails->amount;
    EXPECT_EQ(stand().dayData->vmaDetails->country, QStringLiteral("Deutschland")) << "the default country";
    EXPECT_EQ(stand().dayData->vmaDetails->source, VmaSource::automatic);
    EXPECT_GT(betrag, 0.0) << "ten hours away earn a per diem";

    // The amount follows the day's country.
    stand().dayData->vmaDetails = VmaDetails{QStringLiteral("Österreich"), 0.0, VmaSource::automatic};
    runTask(speicherung->vmaSchnappschuss(QDate(2025, 3, 5), stand().dayData));
    const double betragAt = stand().dayData->vmaDetails->amount;
    EXPECT_NE(betragAt, betrag);

    struct Fall {
        const char* name;
        VmaDetails vorher;
        VmaDetails nachher;
    };
    const Fall faelle[] = {
        {"manual_small_kept", {QStringLiteral("Deutschland"), 3.0, VmaSource::manualSmall},
         {QStringLiteral("Deutschland"), 3.0, VmaSource::manualSmall}},
        {"manual_amount_kept", {QStringLiteral("Polen"), 1.5, VmaSource::manualAmount},
         {QStringLiteral("Polen"), 1.5, VmaSource::manualAmount}},
        {"unchanged_automatic_kept", {QStringLiteral("Deutschland"), betrag, VmaSource::automatic},
         {QStringLiteral("Deutschland"), betrag, VmaSource::automatic}},
        {"changed_automatic_keeps_the_country", {QStringLiteral("Österreich"), 99.0, VmaSource::automatic},
         {QStringLiteral("Österreich"), betragAt, VmaSource::automatic}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        stand().dayData->vmaDetails = fall.vorher;
        runTask(speicherung->vmaSchnappschuss(QDate(2025, 3, 5), stand().dayData));
        EXPECT_EQ(stand().dayData->vmaDetails, std::optional<VmaDetails>(fall.nachher));
    }

    // A manual choice survives the save.
    stand().dayData->vmaDetails = VmaDetails{QStringLiteral("Deutschland"), 3.0, VmaSource::manualLarge};
    speichern();
    const VeylMap vma = gespeichert("20250305").value(u"vmaDetails").toMap();
    EXPECT_EQ(vma.value(u"source"), VeylValue("manualLarge"));
    EXPECT_EQ(vma.value(u"amount"), VeylValue(3.0));
    EXPECT_EQ(vma.value(u"isManual"), VeylValue(true));
}

TEST_P(TagSpeichernTest, the_first_day_of_the_month_reads_its_neighbour_from_the_store)
{
    // A hotel night before the 1st makes the 1st a day of return; a short
    // shift alone earns nothing.
    VeylMap vortag = speichernTag(2, 28, 8, 18);
    vortag.insert(QStringLiteral("hotelName"), "Hotel Ost");
    seed(speichernPfad("anna"), QStringLiteral("20250228"), vortag);
    seed(speichernPfad("anna"), QStringLiteral("20250301"), speichernTag(3, 1, 8, 10));
    VeylMap mitte = speichernTag(3, 14, 8, 18);
    mitte.insert(QStringLiteral("hotelName"), "Hotel Ost");
    seed(speichernPfad("anna"), QStringLiteral("20250314"), mitte);
    seed(speichernPfad("anna"), QStringLiteral("20250315"), speichernTag(3, 15, 8, 10));

    laden(1);
    runTask(speicherung->vmaSchnappschuss(QDate(2025, 3, 1), stand().dayData));
    ASSERT_TRUE(stand().dayData->vmaDetails);
    EXPECT_GT(stand().dayData->vmaDetails->amount, 0.0) << "the 28th was read from the store";

    // A middle day's neighbours come from the month days only.
    laden(15);
    stand().monthDays.remove(QStringLiteral("20250314"));
    runTask(speicherung->vmaSchnappschuss(QDate(2025, 3, 15), stand().dayData));
    ASSERT_TRUE(stand().dayData->vmaDetails);
    EXPECT_EQ(stand().dayData->vmaDetails->amount, 0.0) << "the 14th lies in the loaded month and is not read";
}

TEST_P(TagSpeichernTest, the_question_before_a_switch)
{
    laden(5);
    EXPECT_TRUE(runTask(speicherung->vorWechsel())) << "nothing unsaved: no question";
    EXPECT_TRUE(fragen.empty());

    struct Fall {
        const char* name;
        std::optional<QString> antwort;
        bool weiter;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"closed", std::nullopt, false, "Früh"},
        {"cancel", QStringLiteral("abbrechen"), false, "Früh"},
        {"discard", QStringLiteral("verwerfen"), true, "Früh"},
        {"save", QStringLiteral("speichern"), true, "Umgeplant"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        stand().dayData->remarks.setText(QStringLiteral("Umgeplant"));
        antwort = fall.antwort;
        EXPECT_EQ(runTask(speicherung->vorWechsel()), fall.weiter);
        ASSERT_FALSE(fragen.empty());
        EXPECT_EQ(fragen.back().antworten.size(), 3);
        EXPECT_EQ(gespeichert("20250305").value(u"remarks"), VeylValue(fall.gespeichert));
    }
    EXPECT_EQ(fragen.back().antworten[0].label, QStringLiteral("Abbrechen"));
    EXPECT_EQ(fragen.back().antworten[1].label, QStringLiteral("Verwerfen"));
    EXPECT_EQ(fragen.back().antworten[2].label, QStringLiteral("Speichern"));
}

TEST_P(TagSpeichernTest, live_days_replace_a_clean_form_and_never_an_edited_one)
{
    laden(5);
    // Unchanged and clean: taken. A change by someone else on a clean form:
    // taken without a question.
    EXPECT_EQ(eingang(gespeichert("20250305")), TagEingang::uebernehmen);
    VeylMap fremd = speichernTag(3, 5);
    fremd.insert(QStringLiteral("dispoRevision"), 7);
    EXPECT_EQ(eingang(fremd), TagEingang::uebernehmen);

    // Edited: an unchanged day keeps the form quietly; a changed one keeps it
    // and asks; keeping the edits hands nothing over.
    stand().dayData->remarks.setText(QStringLiteral("offen"));
    EXPECT_EQ(eingang(fremd), TagEingang::behalten);
    EXPECT_TRUE(fragen.empty());
    antwort = QStringLiteral("behalten");
    VeylMap spaeter = fremd;
    spaeter.insert(QStringLiteral("dispoRevision"), 8);
    EXPECT_EQ(eingang(spaeter), TagEingang::behalten);
    veyl::testing::waitUntil([&] { return !fragen.empty(); });
    EXPECT_EQ(fragen.size(), 1U);
    EXPECT_TRUE(neuGeladen.empty());
    EXPECT_EQ(stand().dayData->remarks.text(), QStringLiteral("offen"));

    // Another day is always taken.
    stand().selectedDay = DateTime::local(2025, 3, 6);
    EXPECT_EQ(eingang(std::nullopt), TagEingang::uebernehmen);
}

INSTANTIATE_TEST_SUITE_P(Stores, TagSpeichernTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// The in-memory store whose read of one day waits for the test, and whose
// shift-paper list can fail.
class WartenderSpeicher : public MemoryStore {
public:
    veyl::testing::Latch* halt = nullptr;
    QString haltBei;
    bool papiereFehlen = false;

    std::optional<VeylDocument> peek(const QString& path, const QString& id)
    {
        return runTask(MemoryStore::rawGet(path, id));
    }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        if (halt && id == haltBei)
            co_await veyl::testing::LatchWait{halt};
        QCoro::Task<std::optional<VeylDocument>> lesen = MemoryStore::rawGet(std::move(path), std::move(id));
        co_return co_await std::move(lesen);
    }
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (papiereFehlen && path.endsWith(QStringLiteral("/shift_documents")))
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
    VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                             std::optional<int> limit) override
    {
        if (papiereFehlen && path.endsWith(QStringLiteral("/shift_documents")))
            return veylFailedStream<QList<VeylDocument>>(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
        return MemoryStore::rawWatch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

class TagSpeichernWartendTest : public ::testing::Test, public SpeichernWelt {
protected:
    void SetUp() override
    {
        speicher.seedAll(QStringLiteral("users"), {{QStringLiteral("anna"), speichernKonto("Anna Berg", {"driver"})},
                                                   {QStringLiteral("ben"), speichernKonto("Ben Kurz", {"driver"})}});
        speicher.seedAll(speichernPfad("anna"), {{QStringLiteral("20250301"), speichernTag(3, 1)}});
        oeffnen(speicher);
        papierSpeicher = &speicher;
    }
    void TearDown() override
    {
        speicherung.reset();
        LegacyDi::clear();
    }

    WartenderSpeicher speicher;
};

TEST_F(TagSpeichernWartendTest, switching_while_the_per_diem_is_computed_writes_nothing)
{
    struct Fall {
        const char* name;
        std::function<void(SpeichernWelt&)> wechsel;
    };
    const Fall faelle[] = {
        {"another_employee",
         [](SpeichernWelt& welt) {
             welt.seite.m_stand.selectedUser.id = QStringLiteral("ben");
         }},
        {"another_day_form",
         [](SpeichernWelt& welt) { welt.seite.m_stand.dayData = std::make_shared<DayData>(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        laden(1);
        stand().dayData->remarks.setText(QStringLiteral("nicht schreiben"));
        veyl::testing::Latch latch;
        speicher.halt = &latch;
        speicher.haltBei = QStringLiteral("20250228");
        QCoro::Task<void> laufend = speicherung->speichern();
        EXPECT_TRUE(stand().isLoading);
        fall.wechsel(*this);
        latch.release();
        runTask(std::move(laufend));
        speicher.halt = nullptr;
        EXPECT_EQ(letzte(), QStringLiteral("Tag gewechselt - bitte erneut speichern."));
        EXPECT_FALSE(stand().isLoading);
        const std::optional<VeylDocument> tag = speicher.peek(speichernPfad("anna"), QStringLiteral("20250301"));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->data().value(u"remarks"), VeylValue("Früh"));
    }
}

TEST_F(TagSpeichernWartendTest, shift_papers_on_a_later_shift_or_an_unreadable_list_stop_a_removal)
{
    laden(1);
    day_document::ShiftSpecificData zweite;
    zweite.clientName.setText(QStringLiteral("Ost Logistik"));
    zweite.scheduleStartTime = DateTime::local(2025, 3, 1, 16);
    stand().dayData->shifts.push_back(std::move(zweite));
    const auto papier = [](std::optional<int> index, std::optional<QString> label) {
        VeylMap karte{{QStringLiteral("userId"), "anna"},
                      {QStringLiteral("dayKey"), "20250301"},
                      {QStringLiteral("fileName"), "plan.pdf"},
                      {QStringLiteral("contentType"), "application/pdf"},
                      {QStringLiteral("sizeBytes"), 10},
                      {QStringLiteral("tenantId"), "t1"},
                      {QStringLiteral("deleteAfter"), DateTime::utc(2026, 3, 1)},
                      {QStringLiteral("pending"), false}};
        if (index)
            karte.insert(QStringLiteral("shiftIndex"), *index);
        if (label)
            karte.insert(QStringLiteral("shiftLabel"), *label);
        return karte;
    };
    const QString pfad = QStringLiteral("tenants/t1/shift_documents");
    EXPECT_EQ(runTask(speicherung->papiereAbSchicht(0)), SchichtPapiere::keine) << "no papers yet";

    speicher.seedAll(pfad, {{QStringLiteral("p1"), papier(1, QStringLiteral("16:00 · Ost Logistik"))}});
    EXPECT_EQ(runTask(speicherung->papiereAbSchicht(0)), SchichtPapiere::vorhanden)
        << "the second shift's paper would move to the first";
    EXPECT_EQ(runTask(speicherung->papiereAbSchicht(1)), SchichtPapiere::vorhanden);

    speicher.seedAll(pfad, {{QStringLiteral("p1"), papier(1, QStringLiteral("09:00 · Anderer Kunde"))}});
    EXPECT_EQ(runTask(speicherung->papiereAbSchicht(0)), SchichtPapiere::keine)
        << "a paper labelled for another shift does not count";

    speicher.papiereFehlen = true;
    EXPECT_EQ(runTask(speicherung->papiereAbSchicht(0)), SchichtPapiere::nichtGeprueft);
    EXPECT_EQ(TagSpeicherung::papiereNichtGeprueftText(),
              QStringLiteral("Unterlagen konnten nicht geprüft werden – bitte erneut versuchen."));
}

TEST(TagSchreibenText, the_version_key_and_the_text_forms)
{
    const ::veyl::roster_admin::TagSchreiben schreiben{
        .felder = VeylMap{{QStringLiteral("dayStatus"), "frei"}}, .tag = DateTime::local(2025, 3, 5, 14), .uid = "anna"};
    EXPECT_EQ(schreiben.standSchluessel(), QStringLiteral("anna|20250305"));
    EXPECT_EQ(schreiben.toString(), QStringLiteral("TagSchreiben(anna, 20250305, {dayStatus: frei})"));
    const ::veyl::roster_admin::TagSchreiben loeschen{.felder = std::nullopt, .tag = DateTime::local(2025, 3, 5),
                                                      .uid = "anna"};
    EXPECT_EQ(loeschen.toString(), QStringLiteral("TagSchreiben(anna, 20250305, loeschen)"));
    EXPECT_EQ(::veyl::roster_admin::TagInzwischenGeaendert(QStringLiteral("anna"), DateTime::local(2025, 3, 5)).toString(),
              QStringLiteral("TagInzwischenGeaendert(anna, 20250305)"));
}

} // namespace
} // namespace veyl::legacy::month_editor::speichern_test
