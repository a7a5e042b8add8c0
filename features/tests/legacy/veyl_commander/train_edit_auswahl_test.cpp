#include "legacy/veyl_commander/train_edit_auswahl.h"
#include "legacy/veyl_commander/train_edit_dialog.h"

#include "legacy/compat/generic_search_dialog.h"

#include "components/veyl_widgets.h"
#include "data/operating_points.h"
#include "dispatch/planner_service.h"

#include "run_task.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::data_files::OperatingPoint;
using veyl::directory::RailwayUndertakingContact;
using veyl::dispatch::RouteWaypoint;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunSaveResult;
using veyl::personnel_file::TrainDriver;
using veyl::testing::runTask;

namespace train_edit_auswahl_test {
namespace {

const DateTime kAuswahlJetzt = DateTime::local(2026, 3, 10, 9, 0);

template <typename T>
QCoro::Task<T> bereit(T wert)
{
    co_return wert;
}

QCoro::Task<void> nichtsGeloescht()
{
    co_return;
}

// Closed searches and dialogs hand their result over through the event loop.
void weiter()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TrainDriver akte(const char* id, const char* vorname, const char* nachname, QStringList baureihen = {})
{
    TrainDriver d;
    d.id = QString::fromUtf8(id);
    d.firstName = QString::fromUtf8(vorname);
    d.lastName = QString::fromUtf8(nachname);
    d.firebaseUserId = d.id;
    d.vehicleSeries = std::move(baureihen);
    return d;
}

hotel::HotelData hotelMit(const char* id, const char* name, const char* ort = nullptr)
{
    hotel::HotelData h;
    if (id)
        h.id = QString::fromUtf8(id);
    h.name = QString::fromUtf8(name);
    if (ort)
        h.location = QString::fromUtf8(ort);
    return h;
}

// ---- rules ------------------------------------------------------------------------

TEST(TrainEditAuswahlRegeln, the_unified_list_has_records_first_and_each_id_once)
{
    const QList<TrainDriver> akten{akte("f1", "Jürgen", "Maß", {QStringLiteral("185"), QStringLiteral("189")}),
                                   akte("u2", "Uta", "Ost")};
    const QList<EditorKonto> konten{{QStringLiteral("u2"), QStringLiteral("Uta als Konto"), {}, QStringLiteral("driver")},
                                    {QStringLiteral("k9"), QStringLiteral("kim@bahn.de"), QStringLiteral("kim@bahn.de"),
                                     QStringLiteral("kastelor")},
                                    {QStringLiteral("o1"), QStringLiteral("Ole Büro"), {}}};
    const QList<UnifiedDriver> liste = unifiedDrivers(akten, konten);
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste.at(0).displayName, QStringLiteral("Jürgen Maß"));
    EXPECT_EQ(liste.at(0).quelle, QStringLiteral("TF-Akte (BR: 185, 189)"));
    EXPECT_FALSE(liste.at(0).istKonto);
    // The account of a record's id is the record.
    EXPECT_EQ(liste.at(1).id, QStringLiteral("u2"));
    EXPECT_EQ(liste.at(1).quelle, QStringLiteral("TF-Akte (BR: )"));
    // Every other account follows, Kastelor or not.
    EXPECT_EQ(liste.at(2).quelle, QStringLiteral("Nutzer-Account (kastelor)"));
    EXPECT_TRUE(liste.at(2).istKonto);
    EXPECT_EQ(liste.at(3).quelle, QStringLiteral("Nutzer-Account (user)"));

    // A record stays as it is; an account becomes a placeholder without e-mail.
    EXPECT_EQ(fahrerAus(liste.at(0)), akten.at(0));
    const TrainDriver konto = fahrerAus(liste.at(2));
    EXPECT_EQ(konto.id, QStringLiteral("k9"));
    EXPECT_EQ(konto.firstName, QStringLiteral("kim@bahn.de"));
    EXPECT_EQ(konto.email, QString());

    // An umlaut name is found typed with the umlaut or with the plain vowel.
    for (const char* anfrage : {"jürgen", "jurgen", "JÜRG", "maß"}) {
        const QString q = compat::genericSearchNormalize(QString::fromUtf8(anfrage));
        EXPECT_TRUE(fahrerPasst(liste.at(0), q)) << anfrage;
    }
    EXPECT_FALSE(fahrerPasst(liste.at(0), compat::genericSearchNormalize(QStringLiteral("uta"))));
}

TEST(TrainEditAuswahlRegeln, stations_match_by_search_key_of_name_or_code)
{
    const OperatingPoint koeln{QStringLiteral("Köln Hbf"), QStringLiteral("KK"), {}, {}};
    const OperatingPoint ohneName{std::nullopt, QStringLiteral("RM"), {}, {}};
    struct Fall {
        const OperatingPoint* station;
        const char* anfrage;
        bool passt;
    };
    for (const Fall& f : {Fall{&koeln, "köln", true}, Fall{&koeln, "koeln", true}, Fall{&koeln, "koln hbf", true},
                          Fall{&koeln, "kk", true}, Fall{&koeln, "   ", false}, Fall{&koeln, "", false},
                          Fall{&koeln, "bonn", false}, Fall{&ohneName, "rm", true}, Fall{&ohneName, "hbf", false}}) {
        EXPECT_EQ(matchesStation(*f.station, compat::genericSearchNormalize(QString::fromUtf8(f.anfrage))), f.passt)
            << f.anfrage;
    }
}

TEST(TrainEditAuswahlRegeln, waypoints_locomotives_partners_and_hotels)
{
    const DateTime ab = DateTime::local(2026, 3, 11, 6, 0);
    const RouteWaypoint w = neuerWegpunkt(QStringLiteral("RK"), ab);
    EXPECT_EQ(w.station, QStringLiteral("RK"));
    EXPECT_EQ(w.scheduledArrival, DateTime::local(2026, 3, 11, 7, 0));
    EXPECT_EQ(w.scheduledDeparture, DateTime::local(2026, 3, 11, 7, 5));
    EXPECT_EQ(w.type, QStringLiteral("Halt"));
    EXPECT_EQ(wegpunktZeile(w), QStringLiteral("Halt | 07:00 - 07:05"));
    RouteWaypoint ohneZeiten;
    ohneZeiten.type = QStringLiteral("Betriebshalt");
    EXPECT_EQ(wegpunktZeile(ohneZeiten), QStringLiteral("Betriebshalt | --:-- - --:--"));
    EXPECT_EQ(haltTypen(), (QStringList{QStringLiteral("Halt"), QStringLiteral("Durchfahrt"), QStringLiteral("Betriebshalt")}));
    for (const QString& typ : {QStringLiteral("Durchfahrt"), QStringLiteral("Betriebshalt"), QStringLiteral("Lokwechsel")})
        EXPECT_EQ(haltTypBeschriftung(typ), typ);

    const EditorLok lok{QStringLiteral("l1"), QStringLiteral("185 001-X"), QStringLiteral("185"), false};
    EXPECT_TRUE(lokPasst(lok, QStringLiteral("001-x")));
    EXPECT_TRUE(lokPasst(lok, QStringLiteral("185")));
    EXPECT_FALSE(lokPasst(lok, QStringLiteral("189")));

    const RailwayUndertakingContact partner(QStringLiteral("p1"), QStringLiteral("Bahnlogistik Süd"));
    EXPECT_TRUE(partnerPasst(partner, compat::genericSearchNormalize(QStringLiteral("SÜD"))));
    EXPECT_FALSE(partnerPasst(partner, QStringLiteral("nord")));

    // Name or address, folded like the query; the identity is the id, else the name.
    const hotel::HotelData h = hotelMit("h1", "Hotel Köln", "Domplatz 1, Köln");
    for (const char* anfrage : {"köln", "koln", "domplatz"})
        EXPECT_TRUE(hotelPasst(h, compat::genericSearchNormalize(QString::fromUtf8(anfrage)))) << anfrage;
    EXPECT_FALSE(hotelPasst(h, QStringLiteral("bonn")));
    EXPECT_EQ(hotelIdentitaet(h), QStringLiteral("h1"));
    EXPECT_EQ(hotelIdentitaet(hotelMit(nullptr, "Pension Ruh")), QStringLiteral("Pension Ruh"));
}

TEST(TrainEditAuswahlRegeln, the_provisional_run_carries_only_the_form_fields_it_names)
{
    EditorFormular form = formularAus(std::nullopt, kAuswahlJetzt);
    form.zugnummer = QStringLiteral("  4711 ");
    form.start = QStringLiteral("RM");
    form.ziel = QStringLiteral("RK");
    form.brutto = QStringLiteral("viel");
    form.lok = EditorLok{QStringLiteral("l1"), QStringLiteral("185 001"), QStringLiteral("185"), true};
    form.wegpunkte.push_back(neuerWegpunkt(QStringLiteral("RH"), form.abfahrt));
    form.fahrer = akte("f1", "Uli", "Fahrer");
    TrainRun bearbeitet;
    bearbeitet.id = QStringLiteral("r1");
    bearbeitet.tenantId = QStringLiteral("t1");
    bearbeitet.partnerId = QStringLiteral("Rheinfracht");
    bearbeitet.remarks = QStringLiteral("alt");

    const TrainRun neu = entwurf(form, std::nullopt);
    EXPECT_EQ(neu.id, QString());
    EXPECT_EQ(neu.tenantId, QString());
    EXPECT_EQ(neu.partnerId, QString());
    EXPECT_EQ(neu.trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(neu.scheduledDeparture, form.abfahrt);
    EXPECT_EQ(neu.scheduledArrival, form.ankunft);
    EXPECT_EQ(neu.locoId, QStringLiteral("185 001"));
    EXPECT_EQ(neu.locoSeries, QStringLiteral("185"));
    EXPECT_EQ(neu.driverId, std::nullopt);
    EXPECT_TRUE(neu.routeWaypoints.empty());
    EXPECT_EQ(neu.grossWeightT, std::nullopt);

    const TrainRun alt = entwurf(form, bearbeitet);
    EXPECT_EQ(alt.id, QStringLiteral("r1"));
    EXPECT_EQ(alt.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(alt.partnerId, QStringLiteral("Rheinfracht"));
    EXPECT_EQ(alt.remarks, std::nullopt);
    form.partner = manuellerPartner(QStringLiteral("Bahnlogistik Süd"));
    form.lok = std::nullopt;
    const TrainRun mitPartner = entwurf(form, bearbeitet);
    EXPECT_EQ(mitPartner.partnerId, QStringLiteral("Bahnlogistik Süd"));
    EXPECT_EQ(mitPartner.locoId, std::nullopt);
    EXPECT_EQ(mitPartner.locoSeries, std::nullopt);
}

// ---- the editor ---------------------------------------------------------------------

class TrainEditAuswahlTest : public ::testing::Test {
protected:
    TrainEditQuellen quellen()
    {
        TrainEditQuellen q;
        q.mandant = [] { return QStringLiteral("t1"); };
        q.gespeichert = [](QString) { return bereit(std::optional<VeylMap>()); };
        q.stationen = [] {
            return QList<OperatingPoint>{{QStringLiteral("Mannheim Hbf"), QStringLiteral("RM"), {}, {}},
                                         {QStringLiteral("Karlsruhe Hbf"), QStringLiteral("RK"), {}, {}},
                                         {QStringLiteral("Heidelberg Hbf"), QStringLiteral("RH"), {}, {}}};
        };
        q.fahrer = [] { return bereit(QList<TrainDriver>{akte("f1", "Uli", "Fahrer", {QStringLiteral("185")})}); };
        q.konten = [] {
            return bereit(QList<EditorKonto>{
                {QStringLiteral("f1"), QStringLiteral("Uli (Konto)"), {}, QStringLiteral("driver")},
                {QStringLiteral("k7"), QStringLiteral("Kim Konto"), QStringLiteral("kim@bahn.de"), QStringLiteral("kastelor")},
                {QStringLiteral("b3"), QStringLiteral("Bea Büro"), {}, QStringLiteral("dispatcher")}});
        };
        q.partner = [] {
            return bereit(QList<RailwayUndertakingContact>{
                RailwayUndertakingContact(QStringLiteral("p1"), QStringLiteral("Bahnlogistik Süd"))});
        };
        q.loks = [](QString) {
            return bereit(QList<EditorLok>{{QStringLiteral("l2"), QStringLiteral("189 002"), QStringLiteral("189"), false},
                                           {QStringLiteral("l1"), QStringLiteral("185 001"), QStringLiteral("185"), true}});
        };
        q.hotels = [this] { return bereit(hotels); };
        q.hotelAnlegen = [this](QWidget*, QString name) {
            anlageNamen.append(name);
            return bereit(angelegt);
        };
        q.hotelVorschlaege = [this](QString station) {
            vorschlagStationen.append(station);
            return bereit(QList<hotel::HotelData>{hotelMit("v1", "Hotel am Bahnhof")});
        };
        q.qualiGrund = [](QList<TrainDriver> f) { return bereit(staff::EinsatzQualiGrund::aus(f)); };
        q.speichern = [this](TrainRun run, VeylMap) {
            gespeichert.push_back(run);
            TrainRunSaveResult r;
            r.runId = QStringLiteral("neu");
            return bereit(r);
        };
        q.loeschen = [](QString) { return nichtsGeloescht(); };
        q.bestaetigen = [](QWidget*, QString, QString, QString) { return true; };
        q.uhr = [] { return kAuswahlJetzt; };
        return q;
    }

    std::unique_ptr<TrainEditDialog> oeffnen(std::optional<TrainRun> bearbeitet = std::nullopt)
    {
        auto dialog = std::make_unique<TrainEditDialog>(std::move(bearbeitet), std::nullopt, quellen(), nullptr, false);
        dialog->setzeVerfuegbar(QSize(1280, 900));
        runTask(dialog->laden());
        return dialog;
    }

    static AuswahlFeld* feld(TrainEditDialog& d, const char* name)
    {
        return d.findChild<AuswahlFeld*>(QString::fromUtf8(name));
    }

    // Types into the open search and gives back the texts of its rows.
    static QStringList suchen(TrainEditDialog& d, const QString& anfrage)
    {
        compat::GenericSearchPanel* s = d.offeneSuche();
        if (!s)
            return {QStringLiteral("<keine Suche>")};
        s->applySearchUpdate(anfrage);
        s->flushSearch();
        QStringList zeilen;
        for (QWidget* row : s->rows()) {
            QStringList texte;
            for (QLabel* l : row->findChildren<QLabel*>()) {
                // "Zuletzt: …" depends on earlier picks of the process.
                if (l->objectName() != u"lastUsed")
                    texte.append(l->text());
            }
            zeilen.append(texte.join(u'|'));
        }
        return zeilen;
    }

    static void waehlen(TrainEditDialog& d, const QString& anfrage, int zeile = 0)
    {
        suchen(d, anfrage);
        ASSERT_NE(d.offeneSuche(), nullptr);
        d.offeneSuche()->tapRow(zeile);
        weiter();
    }

    QList<hotel::HotelData> hotels;
    std::optional<hotel::HotelData> angelegt;
    QStringList anlageNamen;
    QStringList vorschlagStationen;
    std::vector<TrainRun> gespeichert;
};

TEST_F(TrainEditAuswahlTest, fields_show_their_values_or_placeholders)
{
    auto dialog = oeffnen();
    struct Fall {
        const char* feld;
        const char* anzeige;
    };
    for (const Fall& f : {Fall{"start", "Wählen..."}, Fall{"ziel", "Wählen..."}, Fall{"lok", "Wählen..."},
                          Fall{"fahrer", "Wählen..."}, Fall{"kastelor", "Optional wählen..."}, Fall{"partner", ""},
                          Fall{"hotelWahl", "Hotel suchen..."}, Fall{"anreise", "Wählen..."}}) {
        AuswahlFeld* a = feld(*dialog, f.feld);
        ASSERT_NE(a, nullptr) << f.feld;
        EXPECT_EQ(a->anzeige(), QString::fromUtf8(f.anzeige)) << f.feld;
        EXPECT_TRUE(a->wert().isEmpty()) << f.feld;
    }
    EXPECT_EQ(feld(*dialog, "partner")->entfernenKnopf(), nullptr);
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("keineWegpunkte")), nullptr);
    auto* knopf = dialog->findChild<QPushButton*>(QStringLiteral("fahrerVorschlaege"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("Passende Lokführer vorschlagen"));
    EXPECT_TRUE(knopf->toolTip().startsWith(QStringLiteral("Zeigt die Lokführer mit App-Konto")));
}

TEST_F(TrainEditAuswahlTest, picking_partner_stations_locomotive_and_people)
{
    auto dialog = oeffnen();
    dialog->formular().ziel = QString();

    // Partner: a typed name the list lacks becomes a manual partner.
    feld(*dialog, "partner")->antippen();
    ASSERT_NE(dialog->offeneSuche(), nullptr);
    EXPECT_EQ(suchen(*dialog, QStringLiteral("sud")), QStringList{QStringLiteral("Bahnlogistik Süd|Quelle: Cloud")});
    suchen(*dialog, QStringLiteral("Rheinfracht"));
    dialog->offeneSuche()->addButton()->click();
    weiter();
    EXPECT_EQ(dialog->offeneSuche(), nullptr);
    ASSERT_TRUE(dialog->formular().partner);
    EXPECT_EQ(dialog->formular().partner->name(), QStringLiteral("Rheinfracht"));
    EXPECT_EQ(dialog->formular().partner->source(), QStringLiteral("Manuell"));
    ASSERT_NE(feld(*dialog, "partner")->entfernenKnopf(), nullptr);
    EXPECT_EQ(feld(*dialog, "partner")->entfernenKnopf()->toolTip(), QStringLiteral("Partner entfernen"));

    // Start station: no hotel suggestions; end station: suggestions for it.
    feld(*dialog, "start")->antippen();
    waehlen(*dialog, QStringLiteral("mannheim"));
    EXPECT_EQ(dialog->formular().start, QStringLiteral("RM"));
    EXPECT_TRUE(vorschlagStationen.isEmpty());
    feld(*dialog, "ziel")->antippen();
    waehlen(*dialog, QStringLiteral("karlsruhe"));
    EXPECT_EQ(dialog->formular().ziel, QStringLiteral("RK"));
    EXPECT_EQ(vorschlagStationen, QStringList{QStringLiteral("RK")});
    EXPECT_EQ(feld(*dialog, "ziel")->wert(), QStringLiteral("RK"));

    // Locomotives: own first with the badge, others from the pool.
    feld(*dialog, "lok")->antippen();
    const QStringList loks = suchen(*dialog, QStringLiteral("00"));
    ASSERT_EQ(loks.size(), 2);
    EXPECT_EQ(loks.at(0), QStringLiteral("185 001|EIGENE|BR: 185 "));
    EXPECT_EQ(loks.at(1), QStringLiteral("189 002|BR: 189 (Global Pool)"));
    dialog->offeneSuche()->tapRow(1);
    weiter();
    ASSERT_TRUE(dialog->formular().lok);
    EXPECT_EQ(dialog->formular().lok->nummer, QStringLiteral("189 002"));

    // Driver: the record; its account is not listed twice.
    feld(*dialog, "fahrer")->antippen();
    EXPECT_EQ(suchen(*dialog, QStringLiteral("uli")), QStringList{QStringLiteral("Uli Fahrer|TF-Akte (BR: 185)")});
    dialog->offeneSuche()->tapRow(0);
    weiter();
    ASSERT_TRUE(dialog->formular().fahrer);
    EXPECT_EQ(dialog->formular().fahrer->vehicleSeries, QStringList{QStringLiteral("185")});
    EXPECT_EQ(feld(*dialog, "fahrer")->wert(), QStringLiteral("Uli Fahrer"));

    // Kastelor: any account, here one of the office, as a placeholder.
    feld(*dialog, "kastelor")->antippen();
    EXPECT_EQ(suchen(*dialog, QStringLiteral("bea")), QStringList{QStringLiteral("Bea Büro|Nutzer-Account (dispatcher)")});
    dialog->offeneSuche()->tapRow(0);
    weiter();
    ASSERT_TRUE(dialog->formular().kastelor);
    EXPECT_EQ(dialog->formular().kastelor->id, QStringLiteral("b3"));
    EXPECT_EQ(dialog->formular().kastelor->firstName, QStringLiteral("Bea Büro"));

    // Closing a search without a choice changes nothing.
    feld(*dialog, "fahrer")->antippen();
    dialog->offeneSuche()->finish(-1);
    weiter();
    EXPECT_EQ(dialog->formular().fahrer->id, QStringLiteral("f1"));

    // The partner can be cleared; the run is saved without one.
    feld(*dialog, "partner")->entfernenKnopf()->click();
    EXPECT_FALSE(dialog->formular().partner);
    EXPECT_EQ(feld(*dialog, "partner")->entfernenKnopf(), nullptr);
    dialog->formular().zugnummer = QStringLiteral("4711");
    ASSERT_TRUE(runTask(dialog->speichern()));
    ASSERT_EQ(gespeichert.size(), 1u);
    EXPECT_EQ(gespeichert.back().partnerId, QString());
    EXPECT_EQ(gespeichert.back().startStation, QStringLiteral("RM"));
    EXPECT_EQ(gespeichert.back().locoId, QStringLiteral("189 002"));
    EXPECT_EQ(gespeichert.back().driverId, QStringLiteral("f1"));
    EXPECT_EQ(gespeichert.back().kastelorId, QStringLiteral("b3"));
}

TEST_F(TrainEditAuswahlTest, two_waypoints_take_the_departure_plus_an_hour_and_65_minutes)
{
    auto dialog = oeffnen();
    dialog->setzeAbfahrt(DateTime::local(2026, 3, 11, 6, 0));
    for (const char* station : {"heidelberg", "karlsruhe"}) {
        dialog->findChild<VeylIconButton*>(QStringLiteral("wegpunktHinzufuegen"))->click();
        ASSERT_NE(dialog->offeneSuche(), nullptr);
        waehlen(*dialog, QString::fromUtf8(station));
    }
    const auto& w = dialog->formular().wegpunkte;
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w.at(0).station, QStringLiteral("RH"));
    EXPECT_EQ(w.at(1).station, QStringLiteral("RK"));
    for (const RouteWaypoint& p : w) {
        EXPECT_EQ(p.scheduledArrival, DateTime::local(2026, 3, 11, 7, 0));
        EXPECT_EQ(p.scheduledDeparture, DateTime::local(2026, 3, 11, 7, 5));
        EXPECT_EQ(p.type, QStringLiteral("Halt"));
    }
    QList<AuswahlFeld*> karten = dialog->findChildren<AuswahlFeld*>(QStringLiteral("wegpunkt"));
    ASSERT_EQ(karten.size(), 2);
    EXPECT_EQ(karten.at(0)->findChild<QLabel*>(QStringLiteral("wegpunktZeile"))->text(),
              QStringLiteral("Halt | 07:00 - 07:05"));

    // A later departure moves neither the arrival nor the waypoints.
    const DateTime ankunft = dialog->formular().ankunft;
    dialog->setzeAbfahrt(DateTime::local(2026, 3, 11, 8, 0));
    EXPECT_EQ(dialog->formular().wegpunkte.at(0).scheduledArrival, DateTime::local(2026, 3, 11, 7, 0));
    EXPECT_EQ(dialog->formular().ankunft, ankunft);

    // The type choice: closing changes nothing, a choice replaces the type.
    dialog->findChildren<AuswahlFeld*>(QStringLiteral("wegpunkt")).at(1)->antippen();
    ASSERT_NE(dialog->offeneAuswahl(), nullptr);
    EXPECT_EQ(dialog->offeneAuswahl()->windowTitle(), QStringLiteral("Halt-Typ wählen"));
    dialog->offeneAuswahl()->reject();
    weiter();
    EXPECT_EQ(dialog->formular().wegpunkte.at(1).type, QStringLiteral("Halt"));
    dialog->findChildren<AuswahlFeld*>(QStringLiteral("wegpunkt")).at(1)->antippen();
    QDialog* wahl = dialog->offeneAuswahl();
    ASSERT_NE(wahl, nullptr);
    QStringList angeboten;
    for (QPushButton* b : wahl->findChildren<QPushButton*>())
        angeboten.append(b->text());
    EXPECT_EQ(angeboten, haltTypen());
    wahl->findChild<QPushButton*>(QStringLiteral("haltTyp:Betriebshalt"))->click();
    weiter();
    EXPECT_EQ(dialog->formular().wegpunkte.at(1).type, QStringLiteral("Betriebshalt"));
    EXPECT_EQ(dialog->formular().wegpunkte.at(1).station, QStringLiteral("RK"));
    EXPECT_EQ(dialog->formular().wegpunkte.at(1).scheduledDeparture, DateTime::local(2026, 3, 11, 7, 5));

    // Removing asks nothing; the rest is saved with the run.
    dialog->findChildren<VeylIconButton*>(QStringLiteral("wegpunktEntfernen")).at(0)->click();
    ASSERT_EQ(dialog->formular().wegpunkte.size(), 1u);
    dialog->formular().zugnummer = QStringLiteral("4711");
    ASSERT_TRUE(runTask(dialog->speichern()));
    ASSERT_EQ(gespeichert.back().routeWaypoints.size(), 1u);
    EXPECT_EQ(gespeichert.back().routeWaypoints.front().type, QStringLiteral("Betriebshalt"));
}

TEST_F(TrainEditAuswahlTest, the_hotel_search_takes_a_hotel_over_and_adds_a_new_one_once)
{
    hotels = {hotelMit("h1", "Hotel Post", "Bahnhofstr. 2, Köln"), hotelMit("h2", "Pension Ruh")};
    auto dialog = oeffnen();
    dialog->formular().hotelAdresse = QStringLiteral("getippt");

    feld(*dialog, "hotelWahl")->antippen();
    ASSERT_NE(dialog->offeneSuche(), nullptr);
    // By the address; a hotel without one shows "-".
    EXPECT_EQ(suchen(*dialog, QStringLiteral("koln")), QStringList{QStringLiteral("Hotel Post|Bahnhofstr. 2, Köln")});
    EXPECT_EQ(suchen(*dialog, QStringLiteral("ruh")), QStringList{QStringLiteral("Pension Ruh|-")});
    dialog->offeneSuche()->tapRow(0);
    weiter();
    // Taken over: no phone, no location: both texts empty, also a typed address.
    EXPECT_EQ(dialog->formular().hotelName, QStringLiteral("Pension Ruh"));
    EXPECT_EQ(dialog->formular().hotelAdresse, QString());
    EXPECT_EQ(dialog->formular().hotelId, QStringLiteral("h2"));
    EXPECT_EQ(feld(*dialog, "hotelWahl")->wert(), QStringLiteral("Pension Ruh"));

    // Cancelled quick entry: the search stays open.
    feld(*dialog, "hotelWahl")->antippen();
    suchen(*dialog, QStringLiteral("Haus am See"));
    dialog->offeneSuche()->addButton()->click();
    weiter();
    EXPECT_EQ(anlageNamen, QStringList{QStringLiteral("Haus am See")});
    ASSERT_NE(dialog->offeneSuche(), nullptr);
    EXPECT_EQ(dialog->hotels().size(), 2);

    // A created hotel joins the list once and becomes the run's hotel.
    angelegt = hotelMit("h3", "Haus am See", "Seeweg 1");
    dialog->offeneSuche()->addButton()->click();
    weiter();
    EXPECT_EQ(dialog->offeneSuche(), nullptr);
    EXPECT_EQ(dialog->hotels().size(), 3);
    EXPECT_EQ(dialog->formular().hotelId, QStringLiteral("h3"));
    EXPECT_EQ(dialog->formular().hotelAdresse, QStringLiteral("Seeweg 1"));
    feld(*dialog, "hotelWahl")->antippen();
    suchen(*dialog, QStringLiteral("Haus am See"));
    dialog->offeneSuche()->addButton()->click();
    weiter();
    EXPECT_EQ(dialog->hotels().size(), 3) << "the same id is not added twice";

    dialog->formular().zugnummer = QStringLiteral("4711");
    ASSERT_TRUE(runTask(dialog->speichern()));
    EXPECT_EQ(gespeichert.back().lodgingId, QStringLiteral("h3"));
    EXPECT_EQ(gespeichert.back().hotelDetails->value(u"name"), VeylValue(QStringLiteral("Haus am See")));
}

TEST_F(TrainEditAuswahlTest, hotel_dates_are_picked_shown_and_cleared)
{
    TrainRun run;
    run.id = QStringLiteral("r1");
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QStringLiteral("4711");
    run.scheduledDeparture = DateTime::local(2026, 12, 14, 6, 0);
    run.scheduledArrival = DateTime::local(2026, 12, 14, 9, 0);
    VeylMap details;
    details.insert(QStringLiteral("name"), QStringLiteral("Hotel Post"));
    details.insert(QStringLiteral("arrivalDate"), QStringLiteral("15.12.2026"));
    details.insert(QStringLiteral("departureDate"), QStringLiteral("2026-12-16"));
    run.hotelDetails = details;
    auto dialog = oeffnen(run);

    // Readable: shown with dots and a clear button; unreadable: as it stands, with its error.
    EXPECT_EQ(feld(*dialog, "anreise")->wert(), QStringLiteral("15.12.2026"));
    ASSERT_NE(feld(*dialog, "anreise")->entfernenKnopf(), nullptr);
    EXPECT_EQ(feld(*dialog, "anreise")->entfernenKnopf()->toolTip(), QStringLiteral("Datum entfernen"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fehler_anreise")), nullptr);
    EXPECT_EQ(feld(*dialog, "abreise")->wert(), QStringLiteral("2026-12-16"));
    auto* fehler = dialog->findChild<QLabel*>(QStringLiteral("fehler_abreise"));
    ASSERT_NE(fehler, nullptr);
    EXPECT_EQ(fehler->text(), QStringLiteral("Kein gültiges Datum - bitte neu wählen"));

    // The picker starts at the field's date, two years each way, labelled.
    feld(*dialog, "anreise")->antippen();
    QDialog* wahl = dialog->offeneAuswahl();
    ASSERT_NE(wahl, nullptr);
    auto* kalender = wahl->findChild<QCalendarWidget*>();
    EXPECT_EQ(kalender->selectedDate(), QDate(2026, 12, 15));
    EXPECT_EQ(kalender->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(kalender->maximumDate(), QDate(2028, 1, 1));
    EXPECT_EQ(wahl->findChild<QLabel*>(QStringLiteral("hilfeText"))->text(), QStringLiteral("Anreise"));
    // Cancelling keeps the text.
    kalender->setSelectedDate(QDate(2026, 12, 20));
    wahl->reject();
    weiter();
    EXPECT_EQ(dialog->formular().hotelAnreise, QStringLiteral("15.12.2026"));

    // An unreadable field starts at the run's departure; a pick stores the day key.
    feld(*dialog, "abreise")->antippen();
    wahl = dialog->offeneAuswahl();
    ASSERT_NE(wahl, nullptr);
    kalender = wahl->findChild<QCalendarWidget*>();
    EXPECT_EQ(kalender->selectedDate(), QDate(2026, 12, 14));
    kalender->setSelectedDate(QDate(2026, 12, 15));
    wahl->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    weiter();
    EXPECT_EQ(dialog->formular().hotelAbreise, QStringLiteral("20261215"));
    EXPECT_EQ(feld(*dialog, "abreise")->wert(), QStringLiteral("15.12.2026"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fehler_abreise")), nullptr);

    // Cleared: empty, with the calendar symbol again; saved as empty text.
    feld(*dialog, "anreise")->entfernenKnopf()->click();
    EXPECT_EQ(dialog->formular().hotelAnreise, QString());
    EXPECT_EQ(feld(*dialog, "anreise")->anzeige(), QStringLiteral("Wählen..."));
    ASSERT_TRUE(runTask(dialog->speichern()));
    EXPECT_EQ(gespeichert.back().hotelDetails->value(u"arrivalDate"), VeylValue(QString()));
    EXPECT_EQ(gespeichert.back().hotelDetails->value(u"departureDate"), VeylValue(QStringLiteral("20261215")));
}

// Pictures of the hotel search, the locomotive search and the halt type choice.
TEST_F(TrainEditAuswahlTest, pictures)
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    hotels = {hotelMit("h1", "Hotel Post", "Bahnhofstr. 2, Köln"), hotelMit("h2", "Hotel am Dom", "Domplatz 1, Köln")};
    auto dialog = oeffnen();
    dialog->show();
    const auto bild = [&](QWidget* w, const char* name) {
        ASSERT_NE(w, nullptr) << name;
        w->resize(420, 520);
        w->show();
        weiter();
        QImage b(w->size(), QImage::Format_ARGB32);
        b.fill(Qt::white);
        w->render(&b);
        EXPECT_TRUE(b.save(ordner + u'/' + QString::fromUtf8(name)));
    };
    feld(*dialog, "hotelWahl")->antippen();
    suchen(*dialog, QStringLiteral("köln"));
    bild(dialog->offeneSuche()->window(), "zugfahrt_editor_hotelsuche.png");
    dialog->offeneSuche()->finish(-1);
    weiter();
    feld(*dialog, "lok")->antippen();
    suchen(*dialog, QStringLiteral("00"));
    bild(dialog->offeneSuche()->window(), "zugfahrt_editor_loksuche.png");
    dialog->offeneSuche()->finish(-1);
    weiter();
    dialog->formular().wegpunkte.push_back(neuerWegpunkt(QStringLiteral("RH"), dialog->formular().abfahrt));
    dialog->formularGeaendert();
    dialog->findChild<AuswahlFeld*>(QStringLiteral("wegpunkt"))->antippen();
    bild(dialog->offeneAuswahl(), "zugfahrt_editor_halttyp.png");
    dialog->offeneAuswahl()->reject();
    weiter();
    feld(*dialog, "anreise")->antippen();
    bild(dialog->offeneAuswahl(), "zugfahrt_editor_anreise.png");
    dialog->offeneAuswahl()->reject();
    weiter();
    dialog->hide();
}

} // namespace
} // namespace train_edit_auswahl_test
