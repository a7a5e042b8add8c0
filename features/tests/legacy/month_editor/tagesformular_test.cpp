// The month editor's day form: the rules of shifts and hotels, the local
// operating-point list, and the form as the office uses it.
#include "legacy/month_editor/betriebsstellen_datei.h"
#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/month_editor/tagesformular.h"
#include "legacy/month_editor/tagesformular_bausteine.h"
#include "legacy/month_editor/tagesformular_hotel.h"
#include "legacy/month_editor/tagesformular_schichten.h"
#include "legacy/month_editor/tagesformular_steuerung.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "roster_admin/dienstplan_warnungen.h"

#include "components/veyl_snack_bar.h"
#include "day_document/day_data.h"
#include "errors/errors.h"
#include "json/veyl_json.h"
#include "prefs/preferences.h"
#include "run_task.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

using compat::ContactPersonItem;
using compat::EvuContact;
using day_document::DayData;
using day_document::PauseEntry;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using hotel::HotelData;
using testing::runTask;

// ---- Rules ------------------------------------------------------------------------------------

struct PausenFall {
    const char* name;
    int stunde, minute;
    std::optional<DateTime> bezug;
    DateTime erwartet;
};

TEST(TagesformularRegeln, pause_times_roll_over_past_their_reference_by_the_calendar)
{
    const QDate tag(2025, 3, 29);
    const PausenFall faelle[] = {
        {"start_after_a_22_o_clock_shift_start_stays", 23, 30, DateTime::local(2025, 3, 29, 22, 0),
         DateTime::local(2025, 3, 29, 23, 30)},
        {"end_after_midnight_moves_to_the_next_day", 0, 15, DateTime::local(2025, 3, 29, 23, 30),
         DateTime::local(2025, 3, 30, 0, 15)},
        {"start_at_5_in_a_night_shift_lies_on_the_next_day", 5, 0, DateTime::local(2025, 3, 29, 22, 0),
         DateTime::local(2025, 3, 30, 5, 0)},
        {"equal_to_the_reference_stays", 10, 0, DateTime::local(2025, 3, 29, 10, 0),
         DateTime::local(2025, 3, 29, 10, 0)},
        {"without_reference_stays", 5, 0, std::nullopt, DateTime::local(2025, 3, 29, 5, 0)},
        // The night the clocks go forward: still the same clock time, not 24 hours later.
        {"over_the_clock_change_keeps_the_clock_time", 3, 30, DateTime::local(2025, 3, 29, 22, 0),
         DateTime::local(2025, 3, 30, 3, 30)},
    };
    for (const PausenFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const DateTime t = pausenZeitAmTag(tag, QTime(fall.stunde, fall.minute), fall.bezug);
        EXPECT_EQ(t.toIso8601String(), fall.erwartet.toIso8601String());
    }
    EXPECT_EQ(tagesformularDatumUndZeit(QDate(2025, 3, 5), QTime(7, 5, 42)).toIso8601String(),
              DateTime::local(2025, 3, 5, 7, 5).toIso8601String());
}

struct EvuFall {
    const char* name;
    const char* kunde;
    const char* taetigkeit;
    bool laedt;
    bool gueltig;
};

TEST(TagesformularRegeln, customer_approval_test)
{
    const QSet<QString> freigaben{QStringLiteral("rail ost"), QStringLiteral("beides")};
    const QSet<QString> sperren{QStringLiteral("gesperrt ag"), QStringLiteral("beides")};
    const EvuFall faelle[] = {
        {"approved_in_other_case_and_blanks", "  Rail OST ", "WU", false, true},
        {"unknown_customer", "Fremdbahn", "WU", false, false},
        {"blocked_customer", "Gesperrt AG", "WU", false, false},
        {"blocks_win_over_approvals", "Beides", "WU", false, false},
        {"intern_in_any_case", "Kastelor INTERN", "WU", false, true},
        {"standby_activity_makes_any_customer_valid", "Gesperrt AG", "Bereitschaft Nacht", false, true},
        {"empty_customer", "  ", "WU", false, true},
        {"while_loading_everything_counts", "Gesperrt AG", "WU", true, true},
    };
    for (const EvuFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(tagesformularEvuGueltig(QString::fromUtf8(fall.kunde), QString::fromUtf8(fall.taetigkeit), fall.laedt,
                                          freigaben, sperren),
                  fall.gueltig);
    }
}

TEST(TagesformularRegeln, contact_search_lists_staff_per_customer_and_each_account_once)
{
    const directory::ContactPerson anna(QStringLiteral("Anna Berg"), QStringLiteral("Dispo"), QStringLiteral("0170 1"),
                                        QString());
    const QList<EvuContact> kunden{
        EvuContact(QStringLiteral("k1"), QStringLiteral("Rail Ost"), {}, {}, {}, {anna, anna}),
        EvuContact(QStringLiteral("k2"), QStringLiteral("Rail West"), {}, {}, {}, {anna}),
    };
    compat::AppUser mitName;
    mitName.id = QStringLiteral("u1");
    mitName.displayName = QStringLiteral("Bernd Kurz");
    mitName.phoneNumber = QStringLiteral("0171 2");
    compat::AppUser ohneName;
    ohneName.id = QStringLiteral("u2");
    ohneName.email = QStringLiteral("carla@example.org");
    const QList<ContactPersonItem> personen =
        ansprechpartnerAuswahl(kunden, QList<compat::AppUser>{mitName, ohneName, mitName});
    const QList<ContactPersonItem> erwartet{
        {QStringLiteral("Anna Berg"), QStringLiteral("0170 1"), QStringLiteral("EVU"), std::nullopt},
        {QStringLiteral("Anna Berg"), QStringLiteral("0170 1"), QStringLiteral("EVU"), std::nullopt},
        {QStringLiteral("Bernd Kurz"), QStringLiteral("0171 2"), QStringLiteral("Mitarbeiter"), std::nullopt},
        {QStringLiteral("carla@example.org"), QString(), QStringLiteral("Mitarbeiter"), std::nullopt},
    };
    EXPECT_EQ(personen, erwartet);
    EXPECT_EQ(ansprechpartnerAuswahl({}, std::nullopt).size(), 0);
}

TEST(TagesformularRegeln, a_pasted_shift_takes_texts_and_planned_clock_times_onto_the_target_day)
{
    ShiftSpecificData nacht{.clientName = QStringLiteral("Rail Ost"), .clientPhone = QStringLiteral("030 1"),
                            .activity = QStringLiteral("WU"), .locationName = QStringLiteral("Musterdorf"),
                            .remarks = QStringLiteral("Gleis 3")};
    nacht.scheduleStartTime = DateTime::local(2025, 3, 3, 22, 0);
    nacht.scheduleEndTime = DateTime::local(2025, 3, 3, 6, 0);
    const VeylMap kopie = nacht.toJson();

    ShiftSpecificData ziel{.employeeRemarks = QStringLiteral("krank gemeldet")};
    ziel.dienstbeginnOrt = QStringLiteral("Testingen");
    ziel.startTime = DateTime::local(2025, 3, 12, 21, 55);
    ziel.isCancelled = true;
    schichtEinfuegen(ziel, kopie, QDate(2025, 3, 12));
    EXPECT_EQ(ziel.activity.text(), QStringLiteral("WU"));
    EXPECT_EQ(ziel.clientPhone.text(), QStringLiteral("030 1"));
    EXPECT_EQ(ziel.remarks.text(), QStringLiteral("Gleis 3"));
    EXPECT_EQ(ziel.scheduleStartTime, DateTime::local(2025, 3, 12, 22, 0));
    // The end keeps the target's date; the evaluations read it as the next day.
    EXPECT_EQ(ziel.scheduleEndTime, DateTime::local(2025, 3, 12, 6, 0));
    EXPECT_EQ(ziel.employeeRemarks.text(), QStringLiteral("krank gemeldet"));
    EXPECT_EQ(ziel.dienstbeginnOrt, QStringLiteral("Testingen"));
    EXPECT_TRUE(ziel.isCancelled);
    EXPECT_EQ(ziel.startTime, DateTime::local(2025, 3, 12, 21, 55));

    schichtEinfuegen(ziel, ShiftSpecificData{.activity = QStringLiteral("RB")}.toJson(), QDate(2025, 3, 12));
    EXPECT_FALSE(ziel.scheduleStartTime);
    EXPECT_FALSE(ziel.scheduleEndTime);
    schichtEinfuegen(ziel, kopie, std::nullopt);
    EXPECT_FALSE(ziel.scheduleStartTime);
}

TEST(TagesformularRegeln, hotel_station_suggestions_copy_and_texts)
{
    DayData tag;
    tag.shifts.clear();
    ShiftSpecificData frueh{.locationName = QStringLiteral("Musterdorf")};
    frueh.locationDs100 = QStringLiteral("xmd");
    ShiftSpecificData abgesagt{.locationName = QStringLiteral("Probehafen Nord")};
    abgesagt.isCancelled = true;
    tag.shifts.push_back(frueh);
    tag.shifts.push_back(abgesagt);
    EXPECT_EQ(hotelStationDesTages(tag), (HotelStation{QStringLiteral("Musterdorf"), QStringLiteral("xmd")}));
    tag.shifts[0].dienstendeOrt = QStringLiteral("  Testingen Güterbahnhof ");
    EXPECT_EQ(hotelStationDesTages(tag), (HotelStation{QStringLiteral("Testingen Güterbahnhof"), std::nullopt}));
    tag.shifts[0].isCancelled = true;
    EXPECT_FALSE(hotelStationDesTages(tag));

    HotelData perKuerzel{.name = QStringLiteral("Hotel Post")};
    perKuerzel.associatedStations = {{QStringLiteral("Musterdorf Ost"), QStringLiteral("XMD"), std::nullopt}};
    HotelData perName{.name = QStringLiteral("Gasthof")};
    perName.associatedStations = {{QStringLiteral("musterdorf"), QStringLiteral("ZZZ"), std::nullopt}};
    HotelData fremd{.name = QStringLiteral("Fern")};
    fremd.associatedStations = {{QStringLiteral("Anderswo"), QStringLiteral("XAW"), std::nullopt}};
    const QList<HotelData> vorschlaege = hotelVorschlaegeFuer(
        {fremd, perName, perKuerzel}, HotelStation{QStringLiteral("Musterdorf"), QStringLiteral("xmd")});
    ASSERT_EQ(vorschlaege.size(), 2);
    EXPECT_EQ(vorschlaege[0].name, QStringLiteral("Gasthof"));
    EXPECT_EQ(vorschlaege[1].name, QStringLiteral("Hotel Post"));

    DayData quelle(DayData::Args{.hotelName = QStringLiteral("Hotel Post"), .hotelPhone = QStringLiteral("0301"),
                                 .hotelLocation = QStringLiteral("Hauptstr. 1"), .arrivalDate = QStringLiteral("20250131"),
                                 .departureDate = QStringLiteral("01.02.2025"), .nextHotelName = QStringLiteral("Zweit"),
                                 .fruehstueckChecked = true});
    DayData ziel(DayData::Args{.nextHotelName = QStringLiteral("Bleibt")});
    hotelEinfuegen(ziel, hotelKopieVon(quelle));
    EXPECT_EQ(ziel.hotelName.text(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(ziel.hotelLocation.text(), QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(ziel.departureDate.text(), QStringLiteral("01.02.2025"));
    EXPECT_TRUE(ziel.fruehstueckChecked);
    EXPECT_EQ(ziel.nextHotelName.text(), QStringLiteral("Bleibt"));

    EXPECT_EQ(reiseTitel(true, 0, 1), QStringLiteral("VOR dem Dienst"));
    EXPECT_EQ(reiseTitel(false, 1, 2), QStringLiteral("NACH dem Dienst (Schicht 2)"));
    EXPECT_EQ(vmaBetragText(14), QStringLiteral("14.00 €"));
    EXPECT_EQ(vmaBetragText(9.6), QStringLiteral("9.60 €"));
    TravelData reise{.type = day_document::TravelType::anreise, .fromLocation = QStringLiteral(" Musterdorf "),
                     .toLocation = QStringLiteral("Testingen"), .hotelName = QStringLiteral("Hotel Post")};
    reise.startTime = DateTime::local(2025, 3, 5, 5, 10);
    EXPECT_EQ(reiseZeilen(reise), (QStringList{QStringLiteral("ANREISE: Musterdorf > Testingen"),
                                               QStringLiteral("Zeit: 05:10 - HH:MM"),
                                               QStringLiteral("Hotel: Hotel Post")}));
}

// ---- The local operating-point list ---------------------------------------------------------

class BetriebsstellenDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        QDir(ordner.path()).mkpath(QStringLiteral("geliefert"));
        schreiben(ordner.filePath(QStringLiteral("geliefert/betriebsstellen_mit_koordinaten.json")), kGeliefert);
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    static QByteArray lesen(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
    BetriebsstellenDatei datei() const
    {
        return BetriebsstellenDatei(pfad(), ordner.filePath(QStringLiteral("geliefert")));
    }
    QString pfad() const { return ordner.filePath(QStringLiteral("mandant/betriebsstellen_mit_koordinaten.json")); }

    static inline const QByteArray kGeliefert =
        "{\n  \"hinweis\": \"Beispiel\",\n  \"bahnhof\": [\n    {\"A\": \"testingen\", \"B\": \"XTG\", \"lat\": 1.5, "
        "\"lon\": null},\n    {\"A\": \"Beispielstadt Hbf\", \"B\": \"XBS\"},\n    {\"B\": \"XX\"},\n    7\n  ]\n}\n";
    QTemporaryDir ordner;
};

TEST_F(BetriebsstellenDateiTest, first_use_copies_the_shipped_text_and_lists_its_names)
{
    EXPECT_FALSE(datei().vorhanden());
    const std::optional<QStringList> namen = datei().namen();
    EXPECT_EQ(lesen(pfad()), kGeliefert);
    ASSERT_TRUE(namen);
    EXPECT_EQ(*namen, (QStringList{QStringLiteral("Beispielstadt Hbf"), QStringLiteral("testingen")}));
}

TEST_F(BetriebsstellenDateiTest, a_new_name_is_appended_and_a_name_differing_only_in_case_writes_nothing)
{
    datei().sicherstellen();
    EXPECT_FALSE(datei().hinzufuegen(QStringLiteral("TESTINGEN")));
    EXPECT_FALSE(datei().hinzufuegen(QStringLiteral("   ")));
    EXPECT_EQ(lesen(pfad()), kGeliefert);

    EXPECT_TRUE(datei().hinzufuegen(QStringLiteral("Abstellgruppe Süd ")));
    const VeylMap gelesen = VeylJson::parseObject(lesen(pfad()));
    // The other top-level keys and the other keys of the entries stay.
    EXPECT_EQ(gelesen.value(u"hinweis").toText(), QStringLiteral("Beispiel"));
    const VeylList& liste = gelesen.value(u"bahnhof").toList();
    ASSERT_EQ(liste.size(), 5u);
    EXPECT_EQ(liste[0].toMap().value(u"lat").toDouble(), 1.5);
    EXPECT_EQ(liste.back().toMap(),
              (VeylMap{{QStringLiteral("A"), QStringLiteral("Abstellgruppe Süd ")}, {QStringLiteral("B"), QString()}}));
    EXPECT_EQ(datei().namen()->first(), QStringLiteral("Abstellgruppe Süd "));
}

TEST_F(BetriebsstellenDateiTest, a_corrupt_or_listless_file_is_never_overwritten)
{
    QDir(ordner.path()).mkpath(QStringLiteral("mandant"));
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool hinzufuegenScheitert;
    };
    const Fall faelle[] = {
        {"no_json", "{\"bahnhof\": [", true},
        {"no_object", "[1, 2]", true},
        {"bahnhof_no_list", "{\"bahnhof\": {\"A\": \"x\"}}", true},
        {"empty_file", "", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreiben(pfad(), fall.inhalt);
        EXPECT_FALSE(datei().namen());
        if (fall.hinzufuegenScheitert) {
            EXPECT_THROW(datei().hinzufuegen(QStringLiteral("Neu")), VeylError);
            EXPECT_EQ(lesen(pfad()), fall.inhalt);
        }
    }
    // Without a list the names stay none; adding starts the list.
    schreiben(pfad(), "{\"hinweis\": 1}");
    EXPECT_FALSE(datei().namen());
    EXPECT_TRUE(datei().hinzufuegen(QStringLiteral("Neu")));
    EXPECT_EQ(*datei().namen(), QStringList{QStringLiteral("Neu")});
}

TEST_F(BetriebsstellenDateiTest, a_missing_shipped_file_leaves_no_file_and_a_tenant_is_one_folder)
{
    const BetriebsstellenDatei ohne(pfad(), ordner.filePath(QStringLiteral("fehlt")));
    EXPECT_FALSE(ohne.namen());
    EXPECT_FALSE(ohne.vorhanden());
    EXPECT_TRUE(BetriebsstellenDatei::pfadFuer(QStringLiteral("mandant-1"))
                    .endsWith(QStringLiteral("/mandant-1/betriebsstellen_mit_koordinaten.json")));
    EXPECT_TRUE(BetriebsstellenDatei::pfadFuer(QStringLiteral("../x"))
                    .endsWith(QStringLiteral("/_/betriebsstellen_mit_koordinaten.json")));
}

// ---- The form -------------------------------------------------------------------------------------

class FakeSeiteFormular : public MonatsEditorSeite {
public:
    MonatsEditorStand& stand() override { return m_stand; }
    const roster_admin::DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return fenster; }
    DateTime jetzt() const override { return DateTime::local(2025, 3, 5, 9, 41); }
    bool angezeigt() const override { return true; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int> schicht) override
    {
        berichte.append(schicht);
        co_return;
    }

    QWidget* fenster = nullptr;
    QList<std::optional<int>> berichte;

private:
    MonatsEditorStand m_stand;
    roster_admin::DienstplanVerwaltungDaten m_daten;
};

template <typename T>
QCoro::Task<std::optional<T>> tfTestAntwort(std::optional<T> wert)
{
    co_return wert;
}

void tfTestVerbindungWeg()
{
    throw StateError(QStringLiteral("keine Verbindung"));
}

// The check answers, cannot run (none), or fails.
QCoro::Task<std::optional<bool>> tfTestPapiere(std::optional<bool> antwort, bool scheitert)
{
    if (scheitert)
        tfTestVerbindungWeg();
    co_return antwort;
}

class TagesformularFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TagesformularAblage::instanz().leeren();
        fenster.resize(1100, 900);
        seite.fenster = &fenster;
        MonatsEditorStand& stand = seite.stand();
        stand.selectedUser.id = QStringLiteral("u1");
        stand.selectedUser.displayName = QStringLiteral("Jana Beispiel");
        stand.selectedDay = DateTime::local(2025, 3, 5);
        stand.focusedDay = DateTime::local(2025, 3, 5);
        stand.isLoading = false;
        stand.evuApprovalsLoading = false;
        stand.evuApprovals = {QStringLiteral("rail ost")};
        stand.dayData = std::make_shared<DayData>();
        steuerung = std::make_unique<TagesformularSteuerung>(
            seite, TagesformularSteuerung::Quellen{}, std::make_unique<BetriebsstellenDatei>(QString()),
            dialoge());
    }
    void TearDown() override
    {
        delete form;
        TagesformularAblage::instanz().leeren();
    }

    TagesformularDialoge dialoge()
    {
        TagesformularDialoge d;
        d.zeit = [this](QWidget*, QTime anfang) {
            zeitAnfaenge.append(anfang);
            std::optional<QTime> antwort;
            if (!zeiten.empty()) {
                antwort = zeiten.front();
                zeiten.pop_front();
            }
            return tfTestAntwort(antwort);
        };
        d.datum = [this](QWidget*, QDate anfang, QDate erstes, QDate letztes, QString) {
            datumsRahmen = {anfang, erstes, letztes};
            return tfTestAntwort(datum);
        };
        d.evu = [this](QWidget*, QList<EvuContact>, std::function<void()>) { return tfTestAntwort(kunde); };
        d.hotel = [this](QWidget*, QList<HotelData>) { return tfTestAntwort(hotel); };
        d.ort = [this](QWidget*, QStringList, std::function<QStringList(QString)>) { return tfTestAntwort(ort); };
        return d;
    }

    Tagesformular* bauen()
    {
        delete form;
        form = new Tagesformular(seite, *steuerung, {}, &fenster);
        form->resize(fenster.size());
        return form;
    }
    DayData& tag() { return *seite.stand().dayData; }
    template <typename W = QWidget>
    W* finden(const QString& name) const
    {
        return form->inhalt()->findChild<W*>(name);
    }
    // The buttons with this tooltip; `aktion`: only the small action buttons.
    static QList<QAbstractButton*> knoepfeIn(QWidget* wo, const QString& name, bool aktion = false)
    {
        QList<QAbstractButton*> gefunden;
        for (QAbstractButton* knopf : wo->findChildren<QAbstractButton*>())
            if (knopf->toolTip() == name && (!aktion || qobject_cast<AktionsKnopf*>(knopf)))
                gefunden.append(knopf);
        return gefunden;
    }
    QList<QAbstractButton*> knoepfe(const QString& name, bool aktion = false) const
    {
        return knoepfeIn(form->inhalt(), name, aktion);
    }
    QString meldung() { return VeylSnackBarHost::of(&fenster)->currentText(); }

    QWidget fenster;
    FakeSeiteFormular seite;
    std::unique_ptr<TagesformularSteuerung> steuerung;
    Tagesformular* form = nullptr;
    std::deque<QTime> zeiten;
    QList<QTime> zeitAnfaenge;
    std::optional<QDate> datum;
    QList<QDate> datumsRahmen;
    std::optional<EvuContact> kunde;
    std::optional<HotelData> hotel;
    std::optional<QString> ort;
};

TEST_F(TagesformularFormTest, without_a_day_the_form_says_so)
{
    seite.stand().dayData.reset();
    bauen();
    EXPECT_TRUE(form->inhalt()->findChild<QLabel*>()->text() == QStringLiteral("Keine Daten."));
}

TEST_F(TagesformularFormTest, delete_shows_with_two_shifts_and_adding_stops_at_five)
{
    bauen();
    EXPECT_TRUE(knoepfe(QStringLiteral("Löschen"), true).isEmpty());
    tag().shifts[0].activity.setText(QStringLiteral("WU"));
    form->schichtHinzufuegen();
    EXPECT_EQ(tag().shifts.size(), 2u);
    EXPECT_EQ(tag().shifts[0].activity.text(), QStringLiteral("WU"));
    EXPECT_EQ(knoepfe(QStringLiteral("Löschen"), true).size(), 2);
    EXPECT_EQ(finden<EinklappAbschnitt>(QStringLiteral("schichtenAbschnitt"))->kopf()->accessibleName(),
              QStringLiteral("Schichten (2)"));
    for (int i = 0; i < 5; ++i)
        form->schichtHinzufuegen();
    EXPECT_EQ(tag().shifts.size(), 5u);

    // A field of the form still edits the day's shift after the list was rebuilt.
    auto* notizen = finden<AktionsTextFeld>(QStringLiteral("schichtNotizen"));
    ASSERT_TRUE(notizen);
    QTest::keyClicks(notizen->mehrzeilig(), QStringLiteral("Gleis 3"));
    EXPECT_EQ(tag().shifts[0].remarks.text(), QStringLiteral("Gleis 3"));
}

TEST_F(TagesformularFormTest, removing_a_shift_asks_the_paper_check_and_refuses_on_papers_or_failure)
{
    tag().shifts.resize(3);
    tag().shifts[2].activity.setText(QStringLiteral("dritte"));
    bauen();
    struct Fall {
        const char* name;
        std::optional<bool> papiere;
        bool scheitert;
        const char* meldung;
        std::size_t schichten;
    };
    const Fall faelle[] = {
        {"papers_on_a_later_shift", true, false,
         "Diese oder eine spätere Schicht hat Unterlagen. Bitte die Unterlagen zuerst löschen – sonst stünden sie bei "
         "der falschen Schicht.",
         3},
        {"check_not_run", std::nullopt, false, "Unterlagen konnten nicht geprüft werden – bitte erneut versuchen.", 3},
        {"check_failed", false, true, "Unterlagen konnten nicht geprüft werden – bitte erneut versuchen.", 3},
        {"no_papers", false, false, "", 2},
    };
    QList<int> gefragt;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        VeylSnackBarHost::of(&fenster)->dismiss();
        const std::optional<bool> antwort = fall.papiere;
        const bool scheitert = fall.scheitert;
        steuerung->setPapierPruefung([&gefragt, antwort, scheitert](int schicht) {
            gefragt.append(schicht);
            return tfTestPapiere(antwort, scheitert);
        });
        runTask(form->schichtEntfernen(0));
        EXPECT_EQ(meldung(), QString::fromUtf8(fall.meldung));
        EXPECT_EQ(tag().shifts.size(), fall.schichten);
    }
    EXPECT_EQ(gefragt, (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(tag().shifts[1].activity.text(), QStringLiteral("dritte"));
    // The last shift stays.
    steuerung->setPapierPruefung({});
    runTask(form->schichtEntfernen(1));
    runTask(form->schichtEntfernen(0));
    EXPECT_EQ(tag().shifts.size(), 1u);
}

TEST_F(TagesformularFormTest, planned_times_lie_on_the_selected_day_and_pauses_roll_over)
{
    bauen();
    zeiten = {QTime(22, 0), QTime(6, 0)};
    runTask(form->planZeitWaehlen(0, true));
    runTask(form->planZeitWaehlen(0, false));
    EXPECT_EQ(tag().shifts[0].scheduleStartTime, DateTime::local(2025, 3, 5, 22, 0));
    EXPECT_EQ(tag().shifts[0].scheduleEndTime, DateTime::local(2025, 3, 5, 6, 0));
    // Without a stored time the picker starts at the page's now.
    EXPECT_EQ(zeitAnfaenge.first(), QTime(9, 41));
    EXPECT_EQ(finden<ZeitKnopf>(QStringLiteral("planBeginn"))->text(), QStringLiteral("22:00"));

    tag().shifts[0].startTime = DateTime::local(2025, 3, 5, 22, 0);
    form->pauseHinzufuegen(0);
    form->pauseHinzufuegen(0);
    ASSERT_EQ(tag().shifts[0].pauseEntries.size(), 2u);
    EXPECT_EQ(tag().shifts[0].pauseEntries[0].startTime, DateTime::local(2025, 3, 5));
    zeiten = {QTime(23, 30), QTime(0, 15), QTime(5, 0), QTime(5, 20)};
    runTask(form->pauseWaehlen(0, 0));
    runTask(form->pauseWaehlen(0, 1));
    EXPECT_EQ(tag().shifts[0].pauseEntries[0].startTime, DateTime::local(2025, 3, 5, 23, 30));
    EXPECT_EQ(tag().shifts[0].pauseEntries[0].endTime, DateTime::local(2025, 3, 6, 0, 15));
    EXPECT_EQ(tag().shifts[0].pauseEntries[1].startTime, DateTime::local(2025, 3, 6, 5, 0));
    EXPECT_EQ(tag().shifts[0].pauseEntries[1].endTime, DateTime::local(2025, 3, 6, 5, 20));

    // A cancelled second step leaves the pause as it was.
    zeiten = {QTime(1, 0)};
    runTask(form->pauseWaehlen(0, 0));
    EXPECT_EQ(tag().shifts[0].pauseEntries[0].startTime, DateTime::local(2025, 3, 5, 23, 30));

    auto* ort = finden<QLineEdit>(QStringLiteral("pausenOrt1"));
    ASSERT_TRUE(ort);
    QTest::keyClicks(ort, QStringLiteral("Kantine"));
    EXPECT_EQ(tag().shifts[0].pauseEntries[1].location, QStringLiteral("Kantine"));
    EXPECT_EQ(finden<QLineEdit>(QStringLiteral("pausenOrt1")), ort);
    form->pauseEntfernen(0, 0);
    EXPECT_EQ(tag().shifts[0].pauseEntries.size(), 1u);
    EXPECT_EQ(tag().shifts[0].pauseEntries[0].location, QStringLiteral("Kantine"));
    EXPECT_TRUE(finden<QWidget>(QStringLiteral("istDaten")));
}

TEST_F(TagesformularFormTest, a_copied_night_shift_pasted_on_another_employees_day_gets_that_date)
{
    bauen();
    EXPECT_FALSE(knoepfe(QStringLiteral("Einfügen"), true).first()->isEnabled());

    // A second form on another day of another employee.
    FakeSeiteFormular andere;
    andere.fenster = &fenster;
    andere.stand().selectedUser.id = QStringLiteral("u2");
    andere.stand().selectedDay = DateTime::local(2025, 3, 12);
    andere.stand().dayData = std::make_shared<DayData>();
    andere.stand().isLoading = false;
    TagesformularSteuerung andereSteuerung(andere, {}, std::make_unique<BetriebsstellenDatei>(QString()), dialoge());
    Tagesformular zweites(andere, andereSteuerung, {});

    ShiftSpecificData& nacht = tag().shifts[0];
    nacht.activity.setText(QStringLiteral("WU"));
    nacht.scheduleStartTime = DateTime::local(2025, 3, 5, 22, 0);
    nacht.scheduleEndTime = DateTime::local(2025, 3, 5, 6, 0);
    form->schichtKopieren(0);
    EXPECT_EQ(meldung(), QStringLiteral("Schicht 1 kopiert."));

    const QList<QAbstractButton*> einfuegen = knoepfeIn(zweites.inhalt(), QStringLiteral("Einfügen"), true);
    ASSERT_EQ(einfuegen.size(), 1);
    EXPECT_TRUE(einfuegen[0]->isEnabled());
    VeylSnackBarHost::of(&fenster)->dismiss();
    einfuegen[0]->click();
    const ShiftSpecificData& ziel = andere.stand().dayData->shifts[0];
    EXPECT_EQ(ziel.activity.text(), QStringLiteral("WU"));
    EXPECT_EQ(ziel.scheduleStartTime, DateTime::local(2025, 3, 12, 22, 0));
    EXPECT_EQ(ziel.scheduleEndTime, DateTime::local(2025, 3, 12, 6, 0));
    EXPECT_EQ(meldung(), QStringLiteral("Schichtdaten in Schicht 1 eingefügt."));
}

TEST_F(TagesformularFormTest, cancelling_a_shift_keeps_its_texts_and_marks_the_card)
{
    tag().shifts[0].clientName.setText(QStringLiteral("Rail Ost"));
    bauen();
    form->ausfallUmschalten(0);
    EXPECT_TRUE(tag().shifts[0].isCancelled);
    EXPECT_EQ(tag().shifts[0].clientName.text(), QStringLiteral("Rail Ost"));
    EXPECT_EQ(finden<QLabel>(QStringLiteral("schichtTitel"))->text(), QStringLiteral("Schicht 1 (AUSFALL)"));
    EXPECT_EQ(knoepfe(QStringLiteral("Ausfall aufheben")).size(), 1);
    form->ausfallUmschalten(0);
    EXPECT_FALSE(tag().shifts[0].isCancelled);
}

TEST_F(TagesformularFormTest, choosing_a_customer_sets_its_phone_and_the_warning_follows_the_approvals)
{
    bauen();
    kunde = EvuContact(QStringLiteral("k1"), QStringLiteral("Rail Ost"), {}, {},
                       {directory::ContactPhone{QStringLiteral("Leitstelle"), QStringLiteral("030 9")}});
    runTask(form->evuWaehlen(0));
    EXPECT_EQ(tag().shifts[0].clientPhone.text(), QStringLiteral("030 9"));
    EXPECT_TRUE(finden<QWidget>(QStringLiteral("evuLeitstelle")));
    EXPECT_TRUE(finden<SuchFeld>(QStringLiteral("evu"))->fehlerText().isEmpty());

    kunde = EvuContact(QStringLiteral("k2"), QStringLiteral("Fremdbahn"));
    runTask(form->evuWaehlen(0));
    EXPECT_EQ(tag().shifts[0].clientPhone.text(), QString());
    EXPECT_FALSE(finden<QWidget>(QStringLiteral("evuLeitstelle")));
    EXPECT_EQ(finden<SuchFeld>(QStringLiteral("evu"))->fehlerText(), QStringLiteral("Keine Freigabe für diesen Kunden"));

    // The approvals arriving for the employee rebuild the form.
    seite.stand().evuApprovals.insert(QStringLiteral("fremdbahn"));
    emit seite.stand().geaendert();
    EXPECT_TRUE(finden<SuchFeld>(QStringLiteral("evu"))->fehlerText().isEmpty());

    kunde.reset();
    runTask(form->evuWaehlen(0));
    EXPECT_EQ(tag().shifts[0].clientName.text(), QStringLiteral("Fremdbahn"));
}

TEST_F(TagesformularFormTest, places_of_duty_are_trimmed_and_a_blank_choice_clears_them)
{
    bauen();
    ort = QStringLiteral("  Musterdorf ");
    runTask(form->dienstOrtWaehlen(0, false));
    EXPECT_EQ(tag().shifts[0].dienstendeOrt, QStringLiteral("Musterdorf"));
    ort = QStringLiteral("   ");
    runTask(form->dienstOrtWaehlen(0, false));
    EXPECT_FALSE(tag().shifts[0].dienstendeOrt);
    ort = QStringLiteral("Testingen");
    runTask(form->ortWaehlen(0));
    EXPECT_EQ(tag().shifts[0].locationName.text(), QStringLiteral("Testingen"));
}

TEST_F(TagesformularFormTest, hotel_dates_show_read_and_write_day_keys)
{
    tag().arrivalDate.setText(QStringLiteral("31.01.2025"));
    tag().departureDate.setText(QStringLiteral("20250231"));
    bauen();
    auto datumText = [this](const char* name) {
        return finden<QWidget>(QString::fromLatin1(name))->findChild<QLabel*>(QStringLiteral("datumWert"))->text();
    };
    EXPECT_EQ(datumText("anreise"), QStringLiteral("31.01.2025"));
    EXPECT_EQ(datumText("abreise"), QStringLiteral("—"));
    EXPECT_FALSE(finden<QWidget>(QStringLiteral("abreise"))->findChild<QAbstractButton*>());

    datum = QDate(2025, 2, 1);
    runTask(form->hotelDatumWaehlen(true));
    EXPECT_EQ(tag().arrivalDate.text(), QStringLiteral("20250201"));
    EXPECT_EQ(datumsRahmen, (QList<QDate>{QDate(2025, 1, 31), QDate(2023, 1, 1), QDate(2027, 1, 1)}));
    // An unreadable date starts the picker at the selected day.
    runTask(form->hotelDatumWaehlen(false));
    EXPECT_EQ(datumsRahmen.first(), QDate(2025, 3, 5));

    datum.reset();
    runTask(form->hotelDatumWaehlen(true));
    EXPECT_EQ(tag().arrivalDate.text(), QStringLiteral("20250201"));
    form->hotelDatumEntfernen(true);
    EXPECT_EQ(tag().arrivalDate.text(), QString());
}

TEST_F(TagesformularFormTest, a_chosen_hotel_fills_the_fields_and_a_pasted_one_forgets_the_directory_entry)
{
    bauen();
    EXPECT_FALSE(knoepfe(QStringLiteral("Hotel einfügen"), true).first()->isEnabled());
    hotel = HotelData{.id = QStringLiteral("h1"), .name = QStringLiteral("Hotel Post"),
                      .phoneNumber = QStringLiteral("0301"), .location = QStringLiteral("Hauptstr. 1")};
    runTask(form->hotelWaehlen(false));
    EXPECT_EQ(tag().hotelPhone.text(), QStringLiteral("0301"));
    EXPECT_EQ(seite.stand().selectedHotel->name, QStringLiteral("Hotel Post"));
    form->hotelKopieren();
    EXPECT_EQ(meldung(), QStringLiteral("Hoteldaten kopiert."));
    EXPECT_TRUE(knoepfe(QStringLiteral("Hotel einfügen"), true).first()->isEnabled());

    // The copy survives a change of the employee and its day.
    seite.stand().selectedUser.id = QStringLiteral("u9");
    seite.stand().dayData = std::make_shared<DayData>(DayData::Args{.hotelPhone = QStringLiteral("alt")});
    bauen();
    hotel->phoneNumber.reset();
    runTask(form->hotelWaehlen(false));
    EXPECT_EQ(tag().hotelPhone.text(), QString());
    VeylSnackBarHost::of(&fenster)->dismiss();
    form->hotelEinfuegen();
    EXPECT_EQ(tag().hotelPhone.text(), QStringLiteral("0301"));
    EXPECT_FALSE(seite.stand().selectedHotel);
    EXPECT_EQ(meldung(), QStringLiteral("Hoteldaten eingefügt."));

    // The second hotel: hidden, its texts stay.
    form->zweitesHotelUmschalten();
    ASSERT_TRUE(finden<QWidget>(QStringLiteral("zweitesHotelSuchen")));
    hotel->name = QStringLiteral("Gasthof");
    runTask(form->hotelWaehlen(true));
    form->zweitesHotelUmschalten();
    EXPECT_FALSE(tag().showNextHotel);
    EXPECT_FALSE(finden<QWidget>(QStringLiteral("zweitesHotelSuchen")));
    EXPECT_EQ(tag().nextHotelName.text(), QStringLiteral("Gasthof"));
    EXPECT_EQ(seite.stand().selectedNextHotel->name, QStringLiteral("Gasthof"));
}

TEST_F(TagesformularFormTest, travel_and_per_diem_are_shown_read_only)
{
    bauen();
    auto texte = [this](const QString& abschnitt) {
        QStringList alle;
        for (QLabel* label : finden<QWidget>(abschnitt)->findChildren<QLabel*>())
            alle.append(label->text());
        return alle;
    };
    EXPECT_TRUE(texte(QStringLiteral("reiseAbschnitt")).contains(QStringLiteral("Keine Gastfahrten eingetragen.")));
    EXPECT_TRUE(texte(QStringLiteral("vmaAbschnitt")).contains(QStringLiteral("Keine VMA-Daten hinterlegt.")));

    // A new day, as the page loads it.
    auto neu = std::make_shared<DayData>();
    neu->shifts.resize(2);
    neu->shifts[1].travelAfter = TravelData{.type = day_document::TravelType::abreise,
                                            .route = QStringLiteral("Musterdorf > Testingen")};
    neu->vmaDetails = day_document::VmaDetails{QStringLiteral("Deutschland"), 14, day_document::VmaSource::manualAmount};
    seite.stand().dayData = neu;
    bauen();
    EXPECT_TRUE(texte(QStringLiteral("reiseAbschnitt")).contains(QStringLiteral("NACH DEM DIENST (SCHICHT 2)")));
    EXPECT_TRUE(texte(QStringLiteral("reiseAbschnitt")).contains(QStringLiteral("ABREISE: Musterdorf > Testingen")));
    EXPECT_TRUE(finden<QLabel>(QStringLiteral("vmaBetrag"))->text().contains(QStringLiteral("14.00 €")));
    EXPECT_TRUE(finden<QLabel>(QStringLiteral("vmaManuell")));
}

TEST_F(TagesformularFormTest, a_replaced_day_is_followed_and_a_picker_of_the_old_day_changes_nothing)
{
    tag().shifts[0].remarks.setText(QStringLiteral("alt"));
    bauen();
    auto alt = seite.stand().dayData;
    // The page releases the old day's texts and puts the new day in.
    alt->disposeControllers();
    seite.stand().dayData = std::make_shared<DayData>();
    tag().shifts[0].remarks.setText(QStringLiteral("neu"));
    emit seite.stand().geaendert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* notizen = finden<AktionsTextFeld>(QStringLiteral("schichtNotizen"));
    EXPECT_EQ(notizen->wert(), QStringLiteral("neu"));
    notizen->mehrzeilig()->moveCursor(QTextCursor::End);
    QTest::keyClicks(notizen->mehrzeilig(), QStringLiteral("!"));
    EXPECT_EQ(tag().shifts[0].remarks.text(), QStringLiteral("neu!"));
    EXPECT_EQ(alt->shifts[0].remarks.text(), QStringLiteral("alt"));

    // A picker opened on one day and answered after the day was replaced.
    auto vorher = seite.stand().dayData;
    TagesformularDialoge d = dialoge();
    d.zeit = [this](QWidget*, QTime) {
        seite.stand().dayData = std::make_shared<DayData>();
        emit seite.stand().geaendert();
        return tfTestAntwort(std::optional<QTime>(QTime(8, 0)));
    };
    steuerung->setDialoge(d);
    runTask(form->planZeitWaehlen(0, true));
    EXPECT_FALSE(vorher->shifts[0].scheduleStartTime);
    EXPECT_FALSE(tag().shifts[0].scheduleStartTime);

    seite.stand().dayData.reset();
    emit seite.stand().geaendert();
    EXPECT_TRUE(form->inhalt()->findChild<QLabel*>()->text() == QStringLiteral("Keine Daten."));
    form->schichtHinzufuegen();
    form->hotelKopieren();
    EXPECT_FALSE(TagesformularAblage::instanz().hotel());
}

TEST_F(TagesformularFormTest, shift_report_button_asks_the_page_for_that_shift)
{
    tag().shifts.resize(2);
    bauen();
    const QList<QAbstractButton*> pdf = knoepfe(QStringLiteral("Bericht für diese Schicht (PDF)"));
    ASSERT_EQ(pdf.size(), 2);
    pdf[1]->click();
    EXPECT_EQ(seite.berichte, (QList<std::optional<int>>{1}));
}

TEST_F(TagesformularFormTest, pictures_of_the_form_wide_and_narrow)
{
    DayData& t = tag();
        t.shifts.resize(2);
    ShiftSpecificData& a = t.shifts[0];
    a.activity.setText(QStringLiteral("WU"));
    a.clientName.setText(QStringLiteral("Rail Ost"));
    a.clientPhone.setText(QStringLiteral("030 123456"));
    a.locationName.setText(QStringLiteral("Musterdorf"));
    a.contactName.setText(QStringLiteral("Anna Berg"));
    a.scheduleStartTime = DateTime::local(2025, 3, 5, 22, 0);
    a.scheduleEndTime = DateTime::local(2025, 3, 5, 6, 0);
    a.dienstbeginnOrt = QStringLiteral("Beispielstadt Rangierbahnhof");
    a.startTime = DateTime::local(2025, 3, 5, 22, 5);
    a.pauseEntries.push_back(PauseEntry{DateTime::local(2025, 3, 5, 23, 30), DateTime::local(2025, 3, 6, 0, 15),
                                        QStringLiteral("Kantine")});
    a.employeeRemarks.setText(QStringLiteral("Zug hatte 20 min Verspätung."));
    a.travelBefore = TravelData{.type = day_document::TravelType::anreise, .fromLocation = QStringLiteral("Testingen"),
                                .toLocation = QStringLiteral("Musterdorf")};
    ShiftSpecificData& b = t.shifts[1];
    b.isCancelled = true;
    b.clientName.setText(QStringLiteral("Fremdbahn"));
    t.hotelName.setText(QStringLiteral("Hotel Post"));
    t.arrivalDate.setText(QStringLiteral("20250305"));
    t.vmaDetails = day_document::VmaDetails{QStringLiteral("Deutschland"), 14, day_document::VmaSource::automatic};
    t.remarks.setText(QStringLiteral("Bitte Warnweste mitnehmen."));

    struct Bild {
        int breite, hoehe;
        const char* name;
    };
    for (const Bild& bild : {Bild{1100, 2600, "tagesformular_breit.png"}, Bild{700, 3400, "tagesformular_schmal.png"}}) {
        const int breite = bild.breite;
        const char* name = bild.name;
        fenster.resize(breite, bild.hoehe);
        bauen();
        form->resize(breite, bild.hoehe);
        fenster.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->breit(), breite > 900);
        QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
        EXPECT_TRUE(form->grab().save(QStringLiteral(VEYL_SCREENS_DIR "/") + QString::fromLatin1(name)));
    }
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

TEST_F(TagesformularFormTest, a_shift_list_replaced_elsewhere_rebuilds_the_fields_on_the_new_shifts)
{
    tag().shifts.resize(3);
    bauen();
    std::vector<ShiftSpecificData> neu;
    neu.push_back(ShiftSpecificData{.remarks = QStringLiteral("neu")});
    tag().shifts = std::move(neu);
    emit seite.stand().geaendert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* notizen = finden<AktionsTextFeld>(QStringLiteral("schichtNotizen"));
    ASSERT_TRUE(notizen);
    EXPECT_EQ(notizen->wert(), QStringLiteral("neu"));
    notizen->mehrzeilig()->moveCursor(QTextCursor::End);
    QTest::keyClicks(notizen->mehrzeilig(), QStringLiteral(" Gleis"));
    EXPECT_EQ(tag().shifts[0].remarks.text(), QStringLiteral("neu Gleis"));
    // A text set on the day shows in its field.
    tag().shifts[0].remarks.setText(QStringLiteral("von außen"));
    EXPECT_EQ(notizen->wert(), QStringLiteral("von außen"));
}

QCoro::Task<QList<HotelData>> tfTestHotels(QList<HotelData> hotels)
{
    co_return hotels;
}

QCoro::Task<QList<EvuContact>> tfTestKunden(QList<EvuContact> kunden)
{
    co_return kunden;
}

TEST_F(TagesformularFormTest, the_lists_load_sorted_and_the_local_place_names_follow_the_file)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QDir(ordner.path()).mkpath(QStringLiteral("geliefert"));
    {
        QFile geliefert(ordner.filePath(QStringLiteral("geliefert/betriebsstellen_mit_koordinaten.json")));
        ASSERT_TRUE(geliefert.open(QIODevice::WriteOnly));
        geliefert.write(R"({"bahnhof": [{"A": "testingen", "B": "XTG"}, {"A": "Beispielstadt", "B": "XBS"}]})");
    }
    TagesformularSteuerung::Quellen quellen;
    quellen.hotels = [] {
        return tfTestHotels({HotelData{.name = QStringLiteral("zur Post")}, HotelData{.name = QStringLiteral("Adler")}});
    };
    quellen.evuKontakte = [] {
        return tfTestKunden({EvuContact(QStringLiteral("2"), QStringLiteral("rail West")),
                             EvuContact(QStringLiteral("1"), QStringLiteral("Bahn Ost"))});
    };
    TagesformularSteuerung lader(
        seite, quellen,
        std::make_unique<BetriebsstellenDatei>(ordner.filePath(QStringLiteral("m/betriebsstellen_mit_koordinaten.json")),
                                               ordner.filePath(QStringLiteral("geliefert"))),
        dialoge());
    int gemeldet = 0;
    QObject::connect(&seite.stand(), &MonatsEditorStand::geaendert, [&gemeldet] { ++gemeldet; });
    runTask(lader.vorschlagslistenLaden());
    ASSERT_EQ(seite.stand().hotels.size(), 2);
    EXPECT_EQ(seite.stand().hotels[0].name, QStringLiteral("Adler"));
    EXPECT_EQ(lader.evuKontakte()[0].name(), QStringLiteral("Bahn Ost"));
    EXPECT_EQ(gemeldet, 1);

    lader.ortsvorschlaegeLaden();
    EXPECT_EQ(lader.ortsvorschlaege(), (QStringList{QStringLiteral("Beispielstadt"), QStringLiteral("testingen")}));
    lader.ortHinzufuegen(QStringLiteral("Abstellgruppe"));
    lader.ortHinzufuegen(QStringLiteral("TESTINGEN"));
    EXPECT_EQ(lader.ortsvorschlaege(), (QStringList{QStringLiteral("Abstellgruppe"), QStringLiteral("Beispielstadt"),
                                                     QStringLiteral("testingen")}));
    // A list that cannot be read any more leaves the names as they were.
    {
        QFile kaputt(lader.datei().pfad());
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write(R"({"bahnhof": "keine Liste"})");
    }
    lader.ortsvorschlaegeLaden();
    EXPECT_EQ(lader.ortsvorschlaege().size(), 3);

    // The paper labels of the day in the form.
    tag().shifts[0].clientName.setText(QStringLiteral("Rail Ost"));
    tag().shifts[0].scheduleStartTime = DateTime::local(2025, 3, 5, 6, 0);
    EXPECT_EQ(lader.schichtTexte(), (QList<std::optional<QString>>{QStringLiteral("06:00 · Rail Ost")}));
}

TEST_F(TagesformularFormTest, the_hotel_suggestion_needs_a_place_and_enters_the_chosen_hotel)
{
    HotelData post{.name = QStringLiteral("Hotel Post"), .phoneNumber = QStringLiteral("0301"),
                   .location = QStringLiteral("Hauptstr. 1")};
    post.associatedStations = {{QStringLiteral("Musterdorf"), QStringLiteral("XMD"), std::nullopt}};
    seite.stand().hotels = {post};
    seite.stand().selectedHotel = HotelData{.name = QStringLiteral("Alt")};
    bauen();
    auto* knopf = finden<HotelVorschlagKnopf>(QStringLiteral("hotelVorschlag"));
    ASSERT_TRUE(knopf);
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(knopf->toolTip(), HotelVorschlagKnopf::kOhneStation);

    tag().shifts[0].locationName.setText(QStringLiteral("Musterdorf"));
    tag().shifts[0].locationDs100 = QStringLiteral("XMD");
    bauen();
    knopf = finden<HotelVorschlagKnopf>(QStringLiteral("hotelVorschlag"));
    ASSERT_TRUE(knopf->isEnabled());
    QList<HotelData> angeboten;
    TagesformularDialoge d = dialoge();
    d.hotelVorschlag = [&angeboten](QWidget*, QList<HotelData> vorschlaege, QString) {
        angeboten = vorschlaege;
        return tfTestAntwort(std::optional<HotelData>(vorschlaege.first()));
    };
    steuerung->setDialoge(d);
    bauen();
    runTask(finden<HotelVorschlagKnopf>(QStringLiteral("hotelVorschlag"))->vorschlagen());
    EXPECT_EQ(angeboten.size(), 1);
    EXPECT_EQ(tag().hotelName.text(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(tag().hotelLocation.text(), QStringLiteral("Hauptstr. 1"));
    // An entered suggestion keeps its values at saving: no directory entry is remembered.
    EXPECT_FALSE(seite.stand().selectedHotel);
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

TEST_F(TagesformularFormTest, activity_and_contact_choices_fill_the_shift)
{
    seite.stand().activities = {QStringLiteral("RB"), QStringLiteral("WU")};
    seite.stand().selectedUser.roles = {QStringLiteral("lokfuehrer")};
    QStringList angeboten;
    QString aktuell;
    std::function<QCoro::Task<bool>(QString)> anlegen;
    TagesformularDialoge d = dialoge();
    d.taetigkeit = [&](QWidget*, QString jetzt, QSet<VeylRole>, QStringList auswahl,
                       std::function<QCoro::Task<bool>(QString)> neu) {
        aktuell = jetzt;
        angeboten = auswahl;
        anlegen = neu;
        return tfTestAntwort(std::optional<QString>(QStringLiteral("RB")));
    };
    std::optional<ContactPersonItem> person =
        ContactPersonItem{QStringLiteral("Anna Berg"), QStringLiteral("0170 1"), QStringLiteral("EVU"), std::nullopt};
    QList<ContactPersonItem> personen;
    d.ansprechpartner = [&](QWidget*, QList<ContactPersonItem> liste) {
        personen = liste;
        return tfTestAntwort(person);
    };
    steuerung->setDialoge(d);
    tag().shifts[0].activity.setText(QStringLiteral("WU"));
    bauen();
    runTask(form->taetigkeitWaehlen(0));
    EXPECT_EQ(aktuell, QStringLiteral("WU"));
    EXPECT_EQ(angeboten, seite.stand().activities);
    EXPECT_EQ(tag().shifts[0].activity.text(), QStringLiteral("RB"));
    EXPECT_EQ(finden<SuchFeld>(QStringLiteral("aktivitaet"))->wert(), QStringLiteral("RB"));
    // Creating needs the office's store; without one the picker hears the refusal.
    ASSERT_TRUE(anlegen);
    EXPECT_THROW(runTask(anlegen(QStringLiteral("Neu"))), VeylError);
    EXPECT_EQ(seite.stand().activities.size(), 2);

    compat::AppUser kollege;
    kollege.id = QStringLiteral("u7");
    kollege.displayName = QStringLiteral("Bernd");
    seite.stand().users = QList<compat::AppUser>{kollege};
    runTask(form->ansprechpartnerWaehlen(0));
    EXPECT_EQ(personen.size(), 1);
    EXPECT_EQ(tag().shifts[0].contactName.text(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(tag().shifts[0].contactPhone.text(), QStringLiteral("0170 1"));
    person.reset();
    runTask(form->ansprechpartnerWaehlen(0));
    EXPECT_EQ(tag().shifts[0].contactName.text(), QStringLiteral("Anna Berg"));
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

TEST_F(TagesformularFormTest, building_anew_keeps_the_scroll_position)
{
    tag().shifts.resize(4);
    fenster.resize(1000, 700);
    bauen();
    fenster.show();
    QCoreApplication::processEvents();
    QScrollBar* leiste = form->scrollBereich()->verticalScrollBar();
    ASSERT_GT(leiste->maximum(), 900);
    leiste->setValue(900);
    form->ausfallUmschalten(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->scrollBereich()->verticalScrollBar()->value(), 900);
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

// What the form stores is what the day's evaluations read: an end before the
// start lies on the next day, equal times give no span.
TEST_F(TagesformularFormTest, planned_times_from_the_form_read_as_spans_in_the_day_evaluations)
{
    bauen();
    const DateTime datum = DateTime::local(2025, 3, 5);
    zeiten = {QTime(22, 0), QTime(6, 0)};
    runTask(form->planZeitWaehlen(0, true));
    runTask(form->planZeitWaehlen(0, false));
    const ::veyl::roster_admin::WarnTag nacht = ::veyl::roster_admin::WarnTag::aus(tag(), datum);
    ASSERT_EQ(nacht.schichten.size(), 1u);
    EXPECT_EQ(nacht.schichten[0].periode.span.start, DateTime::local(2025, 3, 5, 22, 0));
    EXPECT_EQ(nacht.schichten[0].periode.span.end, DateTime::local(2025, 3, 6, 6, 0));

    zeiten = {QTime(10, 0), QTime(10, 0)};
    runTask(form->planZeitWaehlen(0, true));
    runTask(form->planZeitWaehlen(0, false));
    EXPECT_TRUE(::veyl::roster_admin::WarnTag::aus(tag(), datum).schichten.empty());
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

TEST_F(TagesformularFormTest, the_pages_parts_are_placed_and_the_warnings_follow_every_change)
{
    int warnungen = 0;
    QString warnungsText = QStringLiteral("1 Hinweis");
    TagesformularTeile teile;
    teile.warnungen = [&](QWidget* parent) -> QWidget* {
        ++warnungen;
        if (warnungsText.isEmpty())
            return nullptr;
        auto* karte = new QLabel(warnungsText, parent);
        karte->setObjectName(QStringLiteral("warnkarte"));
        return karte;
    };
    teile.zugfahrten = [](QWidget* parent) -> QWidget* {
        auto* abschnitt = new QLabel(QStringLiteral("Zugfahrten"), parent);
        abschnitt->setObjectName(QStringLiteral("zugfahrten"));
        return abschnitt;
    };
    form = new Tagesformular(seite, *steuerung, teile, &fenster);
    EXPECT_TRUE(finden<QWidget>(QStringLiteral("zugfahrten")));
    EXPECT_EQ(warnungen, 1);

    // A change the form does not show still asks for the warnings again.
    warnungsText = QStringLiteral("2 Hinweise");
    emit seite.stand().geaendert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(warnungen, 2);
    ASSERT_TRUE(finden<QLabel>(QStringLiteral("warnkarte")));
    EXPECT_EQ(finden<QLabel>(QStringLiteral("warnkarte"))->text(), QStringLiteral("2 Hinweise"));
    warnungsText.clear();
    emit seite.stand().geaendert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(finden<QLabel>(QStringLiteral("warnkarte")));

    // While the page is busy the form takes no input.
    seite.stand().isLoading = true;
    emit seite.stand().geaendert();
    EXPECT_FALSE(form->isEnabled());
    seite.stand().isLoading = false;
    emit seite.stand().geaendert();
    EXPECT_TRUE(form->isEnabled());

    // Without an employee neither the runs nor the papers show.
    seite.stand().selectedUser = compat::AppUser();
    emit seite.stand().geaendert();
    EXPECT_FALSE(finden<QWidget>(QStringLiteral("zugfahrten")));
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

struct TfLaufendeWahl {
    bool fertig = false;
    std::optional<QString> ergebnis;
};

QCoro::Task<void> tfWahlAbwarten(QCoro::Task<std::optional<QString>> wahl, std::shared_ptr<TfLaufendeWahl> stand)
{
    stand->ergebnis = co_await std::move(wahl);
    stand->fertig = true;
}

// The program's place search: a query finds by the folded search key, a
// typed name is stored and offered while the dialog stays open.
TEST(TagesformularOrtssuche, finds_by_search_key_and_offers_an_added_name_at_once)
{
    prefs::MemoryPreferences geraet;
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&geraet);
    compat::SearchHistoryService verlauf;
    runTask(verlauf.init(QStringLiteral("u1")));
    QWidget seite;
    seite.resize(900, 800);
    seite.show();

    QStringList orte{QStringLiteral("Beispielstadt Hbf"), QStringLiteral("Testingen Güterbahnhof")};
    QStringList gespeichert;
    const TagesformularDialoge dialoge = TagesformularDialoge::standard(&verlauf, nullptr, nullptr);
    auto laufend = std::make_shared<TfLaufendeWahl>();
    QCoro::Task<void> warten = tfWahlAbwarten(dialoge.ort(&seite, orte,
                               [&](QString name) {
                                   gespeichert.append(name);
                                   orte.append(name);
                                   return orte;
                               }),
                                              laufend);
    compat::GenericSearchPanel* panel = nullptr;
    ASSERT_TRUE(testing::waitUntil([&] {
        panel = seite.findChild<compat::GenericSearchPanel*>();
        return panel && panel->isVisible();
    }));
    panel->searchField()->setText(QStringLiteral("gueterbahn"));
    panel->flushSearch();
    EXPECT_EQ(panel->results(), QList<int>{1});

    panel->searchField()->setText(QStringLiteral("Abstellgruppe"));
    panel->flushSearch();
    EXPECT_TRUE(panel->results().isEmpty());
    panel->addRecordButton()->click();
    EXPECT_EQ(gespeichert, QStringList{QStringLiteral("Abstellgruppe")});
    EXPECT_FALSE(laufend->fertig);
    panel->flushSearch();
    ASSERT_EQ(panel->results(), QList<int>{2});
    panel->tapRow(0);
    ASSERT_TRUE(testing::waitUntil([&] { return laufend->fertig; }));
    EXPECT_EQ(laufend->ergebnis, QStringLiteral("Abstellgruppe"));
    compat::LegacyDi::unregister<prefs::Preferences>();
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test

namespace veyl::legacy::month_editor::tagesformular_test {
namespace {

TEST_F(TagesformularFormTest, a_list_of_equal_shape_put_in_elsewhere_is_bound_anew)
{
    bauen();
    std::vector<ShiftSpecificData> neu;
    neu.push_back(ShiftSpecificData{.remarks = QStringLiteral("eingefügt")});
    neu.reserve(4);
    tag().shifts = std::move(neu);
    emit seite.stand().geaendert();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* notizen = finden<AktionsTextFeld>(QStringLiteral("schichtNotizen"));
    EXPECT_EQ(notizen->wert(), QStringLiteral("eingefügt"));
    notizen->mehrzeilig()->moveCursor(QTextCursor::End);
    QTest::keyClicks(notizen->mehrzeilig(), QStringLiteral("!"));
    EXPECT_EQ(tag().shifts[0].remarks.text(), QStringLiteral("eingefügt!"));
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_test
