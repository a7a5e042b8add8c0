#include "legacy/veyl_commander/train_edit_dialog.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/veyl_commander/raster.h"
#include "legacy/veyl_commander/train_edit_auswahl.h"
#include "legacy/compat/generic_search_dialog.h"

#include "data/operating_points.h"
#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/planner_service.h"
#include "errors/errors.h"
#include "store/veyl_store.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_widgets.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunSaveResult;
using veyl::dispatch::TrainRunStatus;
using veyl::personnel_file::TrainDriver;
using veyl::testing::runTask;

namespace train_edit_dialog_test {
namespace {

const DateTime kTrainEditJetzt = DateTime::local(2026, 3, 10, 9, 0);

template <typename T>
QCoro::Task<T> fertig(T wert)
{
    co_return wert;
}

QCoro::Task<void> nichts()
{
    co_return;
}

QCoro::Task<QList<TrainDriver>> scheitertFahrer()
{
    throw StateError(QStringLiteral("Fahrerliste nicht lesbar"));
    co_return {};
}

QCoro::Task<void> scheitertLoeschen()
{
    throw StateError(QStringLiteral("keine Verbindung"));
    co_return;
}

class TrainEditDialogTest : public ::testing::Test {
protected:
    TrainEditQuellen quellen()
    {
        TrainEditQuellen q;
        q.mandant = [] { return QStringLiteral("t1"); };
        q.gespeichert = [this](QString) { return fertig(gespeichert); };
        q.stationen = [] {
            return QList<data_files::OperatingPoint>{{QStringLiteral("Mannheim Hbf"), QStringLiteral("RM"), {}, {}},
                                                     {QStringLiteral("Karlsruhe Hbf"), QStringLiteral("RK"), {}, {}}};
        };
        q.fahrer = [this] { return fertig(fahrer); };
        q.konten = [] { return fertig(QList<EditorKonto>{{QStringLiteral("u7"), QStringLiteral("Kim Konto"), {}}}); };
        q.partner = [] {
            return fertig(QList<directory::RailwayUndertakingContact>{
                directory::RailwayUndertakingContact(QStringLiteral("p1"), QStringLiteral("Bahnlogistik Süd"))});
        };
        q.loks = [](QString) {
            return fertig(QList<EditorLok>{{QStringLiteral("l1"), QStringLiteral("185 001"), QStringLiteral("185"), true}});
        };
        q.hotels = [] { return fertig(QList<hotel::HotelData>{}); };
        q.hotelAnlegen = [](QWidget*, QString) { return fertig(std::optional<hotel::HotelData>()); };
        q.qualiGrund = [](QList<TrainDriver> f) { return fertig(staff::EinsatzQualiGrund::aus(f)); };
        q.speichern = [this](TrainRun run, VeylMap roh) {
            gespeichertVon.push_back({run, roh});
            TrainRunSaveResult r;
            r.runId = run.id.isEmpty() ? QStringLiteral("neu") : run.id;
            return fertig(r);
        };
        q.loeschen = [this](QString id) {
            geloescht << id;
            return nichts();
        };
        q.bestaetigen = [](QWidget*, QString, QString, QString) { return true; };
        q.uhr = [] { return kTrainEditJetzt; };
        return q;
    }

    std::unique_ptr<TrainEditDialog> oeffnen(std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage = {},
                                             std::optional<TrainEditQuellen> q = {})
    {
        auto dialog = std::make_unique<TrainEditDialog>(std::move(bearbeitet), std::move(vorlage),
                                                        q ? *q : quellen(), nullptr, false);
        dialog->setzeVerfuegbar(QSize(1280, 900));
        runTask(dialog->laden());
        return dialog;
    }

    TrainRun gespeicherterLauf()
    {
        TrainRun run;
        run.id = QStringLiteral("r1");
        run.tenantId = QStringLiteral("t1");
        run.trainNumber = QStringLiteral("4711");
        run.startStation = QStringLiteral("RM");
        run.endStation = QStringLiteral("RK");
        run.scheduledDeparture = DateTime::local(2026, 3, 11, 6, 0);
        run.scheduledArrival = DateTime::local(2026, 3, 11, 9, 0);
        run.grossWeightT = 1200.0;
        run.locoId = QStringLiteral("189 999");
        run.locoSeries = QStringLiteral("189");
        run.partnerId = QStringLiteral("Rheinfracht");
        run.driverId = QStringLiteral("weg");
        run.driverName = QStringLiteral("Alex Altbestand");
        run.status = TrainRunStatus::approved;
        return run;
    }

    std::optional<VeylMap> gespeichert;
    QList<TrainDriver> fahrer;
    std::vector<std::pair<TrainRun, VeylMap>> gespeichertVon;
    QStringList geloescht;
};

TEST_F(TrainEditDialogTest, a_new_run_opens_with_defaults_and_no_delete)
{
    auto dialog = oeffnen(std::nullopt);
    EXPECT_FALSE(dialog->laedt());
    EXPECT_EQ(dialog->titel(), QStringLiteral("Neue Zugfahrt planen"));
    EXPECT_EQ(dialog->formular().abfahrt, DateTime::local(2026, 3, 10, 11, 0));
    EXPECT_EQ(dialog->formular().ankunft, DateTime::local(2026, 3, 10, 15, 0));
    EXPECT_EQ(dialog->formular().status, TrainRunStatus::draft);
    EXPECT_EQ(dialog->formular().zugart, QStringLiteral("G"));
    EXPECT_EQ(dialog->formular().bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("loeschen")), nullptr);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("speichern"))->isEnabled());

    // The button saves; the editor closes.
    dialog->formular().zugnummer = QStringLiteral("4711");
    dialog->findChild<QPushButton*>(QStringLiteral("speichern"))->click();
    ASSERT_EQ(gespeichertVon.size(), 1u);
    EXPECT_EQ(gespeichertVon.front().first.id, QString());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // A template run is still a new run.
    TrainRun vorlage = gespeicherterLauf();
    auto ausVorlage = oeffnen(std::nullopt, vorlage);
    EXPECT_EQ(ausVorlage->titel(), QStringLiteral("Neue Zugfahrt planen"));
}

TEST_F(TrainEditDialogTest, suggestions_rank_the_run_as_the_form_stands_without_its_driver)
{
    const auto person = [](const char* id, const char* vorname) {
        TrainDriver d;
        d.id = QString::fromUtf8(id);
        d.firstName = QString::fromUtf8(vorname);
        d.lastName = QStringLiteral("Fahrer");
        d.firebaseUserId = d.id;
        return d;
    };
    fahrer = {person("u1", "Uli"), person("u2", "Ute")};
    struct Aufruf {
        int anzahl = 0;
        std::optional<QString> ohne;
        TrainRun run;
    } aufruf;
    TrainEditQuellen q = quellen();
    q.vorschlagen = [&aufruf, this](QWidget*, QList<TrainDriver> angeboten, std::optional<QString> ohne, TrainRun run) {
        ++aufruf.anzahl;
        aufruf.ohne = ohne;
        aufruf.run = run;
        EXPECT_EQ(angeboten.size(), fahrer.size());
        return std::optional<TrainDriver>(angeboten.at(1));
    };
    auto dialog = oeffnen(gespeicherterLauf(), {}, q);
    dialog->formular().fahrer = fahrer.at(0);
    dialog->formular().ankunft = DateTime::local(2026, 3, 11, 10, 0);
    dialog->formularGeaendert();

    // A field error stands: nothing is ranked until it is mended.
    dialog->formular().brutto = QStringLiteral("viel");
    dialog->findChild<QPushButton*>(QStringLiteral("fahrerVorschlaege"))->click();
    EXPECT_EQ(aufruf.anzahl, 0);
    EXPECT_TRUE(dialog->feldFehler().contains(QStringLiteral("brutto")));

    dialog->formular().brutto = QStringLiteral("1200");
    dialog->findChild<QPushButton*>(QStringLiteral("fahrerVorschlaege"))->click();
    ASSERT_EQ(aufruf.anzahl, 1);
    EXPECT_EQ(aufruf.ohne, QStringLiteral("u1"));
    EXPECT_EQ(aufruf.run.id, QStringLiteral("r1"));
    EXPECT_EQ(aufruf.run.scheduledArrival, DateTime::local(2026, 3, 11, 10, 0));
    ASSERT_TRUE(dialog->formular().fahrer.has_value());
    EXPECT_EQ(dialog->formular().fahrer->id, QStringLiteral("u2"));
    EXPECT_TRUE(dialog->feldFehler().isEmpty());
    // Picking a driver saves nothing.
    EXPECT_TRUE(gespeichertVon.empty());

    // Only a loading editor keeps the button off; without drivers the
    // suggestions say so themselves.
    fahrer.clear();
    auto ohneFahrer = oeffnen(std::nullopt, {}, q);
    EXPECT_TRUE(ohneFahrer->findChild<QPushButton*>(QStringLiteral("fahrerVorschlaege"))->isEnabled());
}

TEST_F(TrainEditDialogTest, a_stored_run_keeps_what_the_lists_do_not_hold)
{
    auto dialog = oeffnen(gespeicherterLauf());
    EXPECT_EQ(dialog->titel(), QStringLiteral("Zugfahrt bearbeiten"));
    const EditorFormular& f = dialog->formular();
    EXPECT_EQ(f.brutto, QStringLiteral("1200.0"));
    ASSERT_TRUE(f.lok);
    EXPECT_EQ(f.lok->nummer, QStringLiteral("189 999"));
    EXPECT_EQ(f.lok->baureihe, QStringLiteral("189"));
    ASSERT_TRUE(f.partner);
    EXPECT_EQ(f.partner->source(), QStringLiteral("Manuell"));
    ASSERT_TRUE(f.fahrer);
    EXPECT_EQ(f.fahrer->id, QStringLiteral("weg"));
    EXPECT_EQ(f.fahrer->firstName, QStringLiteral("Alex Altbestand"));
    EXPECT_EQ(dialog->findChild<AuswahlFeld*>(QStringLiteral("lok"))->wert(), QStringLiteral("189 999"));
    EXPECT_NE(dialog->findChild<QPushButton*>(QStringLiteral("loeschen")), nullptr);

    ASSERT_TRUE(runTask(dialog->speichern()));
    ASSERT_EQ(gespeichertVon.size(), 1u);
    const TrainRun& run = gespeichertVon.front().first;
    EXPECT_EQ(run.locoId, QStringLiteral("189 999"));
    EXPECT_EQ(run.driverId, QStringLiteral("weg"));
    EXPECT_EQ(run.partnerId, QStringLiteral("Rheinfracht"));

    // An account named by the run comes back as a placeholder with its name.
    TrainRun kontoLauf = gespeicherterLauf();
    kontoLauf.driverId = QStringLiteral("u7");
    auto mitKonto = oeffnen(kontoLauf);
    EXPECT_EQ(mitKonto->formular().fahrer->firstName, QStringLiteral("Kim Konto"));
}

TEST_F(TrainEditDialogTest, after_a_failed_load_saving_is_disabled)
{
    TrainEditQuellen q = quellen();
    q.fahrer = [] { return scheitertFahrer(); };
    auto dialog = oeffnen(gespeicherterLauf(), std::nullopt, q);
    EXPECT_FALSE(dialog->laedt());
    EXPECT_FALSE(dialog->speichernMoeglich());
    EXPECT_EQ(dialog->meldung(), QStringLiteral("Daten nicht geladen – erneut öffnen"));
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("speichern"))->isEnabled());
    EXPECT_FALSE(runTask(dialog->speichern()));
    EXPECT_TRUE(gespeichertVon.empty());
    // The prefilled texts still show.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("zugnummer"))->text(), QStringLiteral("4711"));
}

TEST_F(TrainEditDialogTest, bad_input_gets_a_field_error_and_nothing_is_saved)
{
    struct Fall {
        const char* feld;
        const char* text;
    };
    for (const Fall& fall : {Fall{"brutto", "zwölf"}, Fall{"achsen", "2.5"}, Fall{"anreise", "31.02.2026"},
                             Fall{"zugnummer", ""}}) {
        auto dialog = oeffnen(std::nullopt);
        EditorFormular& f = dialog->formular();
        f.zugnummer = QStringLiteral("4711");
        f.hotelName = QStringLiteral("Hotel am Hafen");
        if (std::string(fall.feld) == "anreise") {
            // A stored date that is none; the field itself only picks.
            f.hotelAnreise = QString::fromUtf8(fall.text);
            dialog->formularGeaendert();
        } else {
            auto* edit = dialog->findChild<QLineEdit*>(QString::fromUtf8(fall.feld));
            ASSERT_NE(edit, nullptr) << fall.feld;
            edit->setText(QString::fromUtf8(fall.text));
            Q_EMIT edit->textEdited(edit->text());
        }
        EXPECT_FALSE(runTask(dialog->speichern())) << fall.feld;
        EXPECT_TRUE(dialog->feldFehler().contains(QString::fromUtf8(fall.feld))) << fall.feld;
        EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("fehler_") + QString::fromUtf8(fall.feld)), nullptr);
    }
    EXPECT_TRUE(gespeichertVon.empty());

    auto dialog = oeffnen(std::nullopt);
    dialog->formular().zugnummer = QStringLiteral("4711");
    dialog->formular().brutto = QStringLiteral("12,5");
    dialog->formular().bremsgewicht = QStringLiteral("12.5");
    ASSERT_TRUE(runTask(dialog->speichern()));
    EXPECT_EQ(gespeichertVon.back().first.grossWeightT, 12.5);
    EXPECT_EQ(gespeichertVon.back().first.brakeWeightT, 12.5);
    EXPECT_EQ(gespeichertVon.back().first.id, QString());
}

TEST_F(TrainEditDialogTest, unreadable_stored_values_show_as_such_and_go_back_unchanged)
{
    VeylMap roh = gespeicherterLauf().toMap();
    roh.insert(QStringLiteral("status"), QStringLiteral("verschollen"));
    roh.insert(QStringLiteral("scheduledArrival"), QStringLiteral("bald"));
    gespeichert = roh;
    auto dialog = oeffnen(TrainRun::fromMap(QStringLiteral("r1"), roh));
    auto* status = dialog->findChild<QComboBox*>(QStringLiteral("status"));
    EXPECT_EQ(status->currentIndex(), -1);
    EXPECT_EQ(status->placeholderText(), QStringLiteral("unlesbar"));
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("ankunft"))->text().contains(QStringLiteral("unlesbar")));
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("abfahrt"))->text().contains(QStringLiteral("unlesbar")));

    ASSERT_TRUE(runTask(dialog->speichern()));
    const VeylMap& zurueck = gespeichertVon.back().second;
    EXPECT_EQ(zurueck.value(u"status"), VeylValue(QStringLiteral("verschollen")));
    EXPECT_EQ(zurueck.value(u"scheduledArrival"), VeylValue(QStringLiteral("bald")));
    EXPECT_FALSE(zurueck.contains(u"scheduledDeparture"));
}

TEST_F(TrainEditDialogTest, a_failed_delete_says_so_and_the_editor_stays)
{
    TrainEditQuellen q = quellen();
    q.loeschen = [](QString) { return scheitertLoeschen(); };
    auto dialog = oeffnen(gespeicherterLauf(), std::nullopt, q);
    EXPECT_FALSE(runTask(dialog->loeschen()));
    EXPECT_EQ(dialog->meldung(), QStringLiteral("Fehler beim Löschen: keine Verbindung"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    auto abgelehnt = quellen();
    abgelehnt.bestaetigen = [](QWidget*, QString, QString, QString) { return false; };
    auto zweiter = oeffnen(gespeicherterLauf(), std::nullopt, abgelehnt);
    EXPECT_FALSE(runTask(zweiter->loeschen()));
    EXPECT_TRUE(geloescht.isEmpty());

    auto dritter = oeffnen(gespeicherterLauf());
    EXPECT_TRUE(runTask(dritter->loeschen()));
    EXPECT_EQ(geloescht, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(dritter->result(), QDialog::Accepted);
}

TEST_F(TrainEditDialogTest, papers_without_a_recipient_are_dropped_only_when_confirmed)
{
    struct Fall {
        const char* was;
        int anzahl;
        std::optional<QString> empfaenger;
        bool bestaetigt;
        bool gefragt;
        bool gespeichert;
        bool papiereGeloescht;
    };
    for (const Fall& fall : {Fall{"no papers", 0, std::nullopt, false, false, true, false},
                             Fall{"recipient found", 2, QStringLiteral("u1"), false, false, true, false},
                             Fall{"declined", 2, std::nullopt, false, true, false, false},
                             Fall{"confirmed", 1, std::nullopt, true, true, true, true}}) {
        gespeichertVon.clear();
        TrainEditQuellen q = quellen();
        int fragen = 0;
        QString frageText;
        QStringList papiereWeg;
        q.papierAnzahl = [&](QString) { return fertig(fall.anzahl); };
        q.papierEmpfaenger = [&](std::optional<QString>) { return fertig(fall.empfaenger); };
        q.papiereLoeschen = [&](QString id) {
            papiereWeg << id;
            return fertig(1);
        };
        q.bestaetigen = [&](QWidget*, QString, QString text, QString) {
            ++fragen;
            frageText = text;
            return fall.bestaetigt;
        };
        auto dialog = oeffnen(gespeicherterLauf(), std::nullopt, q);
        EXPECT_EQ(runTask(dialog->speichern()), fall.gespeichert) << fall.was;
        EXPECT_EQ(fragen > 0, fall.gefragt) << fall.was;
        EXPECT_EQ(!gespeichertVon.empty(), fall.gespeichert) << fall.was;
        EXPECT_EQ(!papiereWeg.isEmpty(), fall.papiereGeloescht) << fall.was;
        if (fall.anzahl == 1 && fall.gefragt) {
            EXPECT_TRUE(frageText.startsWith(QStringLiteral("Die Zugfahrt hat eine Unterlage"))) << frageText.toStdString();
        }
    }

    // A new run never asks and offers the upload only after saving.
    TrainEditQuellen q = quellen();
    q.papiereSichtbar = [] { return true; };
    q.papierAnzahl = [](QString) { return fertig(3); };
    q.bestaetigen = [](QWidget*, QString, QString, QString) {
        ADD_FAILURE() << "a new run asks nothing";
        return false;
    };
    auto neu = oeffnen(std::nullopt, std::nullopt, q);
    EXPECT_NE(neu->findChild<QLabel*>(QStringLiteral("papiereErstSpeichern")), nullptr);
    neu->formular().zugnummer = QStringLiteral("4711");
    EXPECT_TRUE(runTask(neu->speichern()));

    // While the section uploads, a save waits.
    auto laden = oeffnen(gespeicherterLauf());
    laden->setzePapiereLaden(true);
    gespeichertVon.clear();
    EXPECT_FALSE(runTask(laden->speichern()));
    EXPECT_EQ(laden->meldung(), QStringLiteral("Bitte warten, bis das Hochladen fertig ist."));
    EXPECT_TRUE(gespeichertVon.empty());
}

TEST_F(TrainEditDialogTest, the_hint_section_shows_hints_and_the_override_is_saved)
{
    TrainDriver abgelaufen;
    abgelaufen.id = QStringLiteral("f1");
    abgelaufen.firstName = QStringLiteral("Uli");
    abgelaufen.lastName = QStringLiteral("Fahrer");
    abgelaufen.firebaseUserId = QStringLiteral("u1");
    abgelaufen.licenseValidUntil = DateTime::local(2026, 1, 31, 0, 0);
    abgelaufen.medicalFitnessUntil = DateTime::local(2030, 1, 1, 0, 0);
    fahrer = {abgelaufen};
    TrainRun run = gespeicherterLauf();
    run.driverId = QStringLiteral("f1");
    auto dialog = oeffnen(run);
    ASSERT_FALSE(dialog->qualiHinweise().isEmpty());
    auto* abschnitt = dialog->findChild<QWidget*>(QStringLiteral("qualiHinweis"));
    ASSERT_NE(abschnitt, nullptr);
    EXPECT_FALSE(abschnitt->isHidden());
    EXPECT_NE(abschnitt->findChild<VeylBanner*>(), nullptr);
    auto* ignorieren = dialog->findChild<QCheckBox*>(QStringLiteral("qualiIgnorieren"));
    ASSERT_NE(ignorieren, nullptr);
    ignorieren->setChecked(true);
    ASSERT_TRUE(runTask(dialog->speichern())) << "hints never block a save";
    EXPECT_TRUE(gespeichertVon.back().first.isQualiOverridden);

    // Knowledge that may not be read: the note shows with a driver only.
    TrainDriver gueltig = abgelaufen;
    gueltig.licenseValidUntil = DateTime::local(2030, 1, 1, 0, 0);
    gueltig.vehicleSeries = {QStringLiteral("189")};
    fahrer = {gueltig};
    TrainEditQuellen q = quellen();
    q.qualiGrund = [](QList<TrainDriver> f) {
        return fertig(staff::EinsatzQualiGrund::aus(f, staff::KenntnisPruefung::keinLeserecht));
    };
    auto mitFahrer = oeffnen(run, std::nullopt, q);
    EXPECT_TRUE(mitFahrer->qualiHinweise().isEmpty());
    EXPECT_FALSE(mitFahrer->findChild<QWidget*>(QStringLiteral("qualiHinweis"))->isHidden());
    TrainRun ohne = run;
    ohne.driverId = std::nullopt;
    auto ohneFahrer = oeffnen(ohne, std::nullopt, q);
    EXPECT_TRUE(ohneFahrer->findChild<QWidget*>(QStringLiteral("qualiHinweis"))->isHidden());
}

TEST_F(TrainEditDialogTest, a_hotel_the_directory_no_longer_names_keeps_its_details_but_not_the_link)
{
    TrainEditQuellen q = quellen();
    q.hotels = [] {
        hotel::HotelData h;
        h.id = QStringLiteral("h1");
        h.name = QStringLiteral("Hotel am Hafen (neu)");
        return fertig(QList<hotel::HotelData>{h});
    };
    TrainRun run = gespeicherterLauf();
    VeylMap details;
    details.insert(QStringLiteral("name"), QStringLiteral("Hotel am Hafen"));
    details.insert(QStringLiteral("phone"), QStringLiteral("0621 1"));
    run.hotelDetails = details;
    auto dialog = oeffnen(run, std::nullopt, q);
    EXPECT_FALSE(dialog->gewaehltesHotel().has_value());
    EXPECT_EQ(dialog->formular().hotelId, std::nullopt);
    ASSERT_TRUE(runTask(dialog->speichern()));
    EXPECT_EQ(gespeichertVon.back().first.lodgingId, std::nullopt);
    EXPECT_EQ(gespeichertVon.back().first.hotelDetails->value(u"name"), VeylValue(QStringLiteral("Hotel am Hafen")));
    EXPECT_EQ(gespeichertVon.back().first.hotelDetails->value(u"phone"), VeylValue(QStringLiteral("0621 1")));

    // With the name empty nothing of the hotel is stored.
    dialog = oeffnen(std::nullopt, std::nullopt, q);
    dialog->formular().zugnummer = QStringLiteral("4711");
    dialog->formular().hotelAdresse = QStringLiteral("Hafenstr. 1");
    dialog->formular().hotelAnreise = QStringLiteral("20261215");
    ASSERT_TRUE(runTask(dialog->speichern()));
    EXPECT_FALSE(gespeichertVon.back().first.hotelDetails.has_value());
}

TEST_F(TrainEditDialogTest, the_run_keeps_its_linked_hotel_and_a_new_hotel_links_the_created_record)
{
    // Two houses of one name; the run is linked to the newer one.
    TrainEditQuellen q = quellen();
    q.hotels = [] {
        hotel::HotelData alt;
        alt.id = QStringLiteral("alt");
        alt.name = QStringLiteral("Hotel Post");
        hotel::HotelData neu = alt;
        neu.id = QStringLiteral("neu");
        return fertig(QList<hotel::HotelData>{alt, neu});
    };
    QString vorgeschlagen;
    q.hotelAnlegen = [&vorgeschlagen](QWidget*, QString name) {
        vorgeschlagen = name;
        hotel::HotelData angelegt;
        angelegt.id = QStringLiteral("frisch");
        angelegt.name = QStringLiteral("Hotel Post");
        return fertig(std::optional<hotel::HotelData>(angelegt));
    };
    TrainRun run = gespeicherterLauf();
    VeylMap details;
    details.insert(QStringLiteral("name"), QStringLiteral("Hotel Post"));
    details.insert(QStringLiteral("address"), QStringLiteral("getippt"));
    details.insert(QStringLiteral("arrivalDate"), QStringLiteral("20261215"));
    run.hotelDetails = details;
    run.lodgingId = QStringLiteral("neu");
    auto dialog = oeffnen(run, std::nullopt, q);
    EXPECT_EQ(dialog->formular().hotelId, QStringLiteral("neu"));

    // Picking the older house in the hotel search links it.
    dialog->findChild<AuswahlFeld*>(QStringLiteral("hotelWahl"))->antippen();
    compat::GenericSearchPanel* suche = dialog->offeneSuche();
    ASSERT_NE(suche, nullptr);
    suche->applySearchUpdate(QStringLiteral("post"));
    suche->flushSearch();
    ASSERT_EQ(suche->rows().size(), 2);
    suche->tapRow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->formular().hotelId, QStringLiteral("alt"));

    // A new house of the same name from the search's quick entry.
    dialog->findChild<AuswahlFeld*>(QStringLiteral("hotelWahl"))->antippen();
    suche = dialog->offeneSuche();
    ASSERT_NE(suche, nullptr);
    suche->applySearchUpdate(QStringLiteral("Hotel Post"));
    suche->addButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(vorgeschlagen, QStringLiteral("Hotel Post"));
    EXPECT_EQ(dialog->hotels().size(), 3);
    ASSERT_TRUE(runTask(dialog->speichern()));
    const TrainRun& gespeichert = gespeichertVon.back().first;
    EXPECT_EQ(gespeichert.lodgingId, QStringLiteral("frisch"));
    EXPECT_EQ(gespeichert.hotelDetails->value(u"address"), VeylValue(QString()));
    EXPECT_EQ(gespeichert.hotelDetails->value(u"arrivalDate"), VeylValue(QStringLiteral("20261215")));
}

TEST_F(TrainEditDialogTest, hotel_suggestions_follow_the_end_station)
{
    TrainEditQuellen q = quellen();
    QStringList gefragt;
    q.hotelVorschlaege = [&gefragt](QString station) {
        gefragt.append(station);
        QList<hotel::HotelData> hotels;
        if (station == u"RK") {
            hotel::HotelData h;
            h.id = QStringLiteral("k1");
            h.name = QStringLiteral("Hotel Köln");
            h.location = QStringLiteral("Domplatz 1");
            hotels.append(h);
        }
        return fertig(hotels);
    };
    auto dialog = oeffnen(gespeicherterLauf(), std::nullopt, q);
    // The stored run asks for its end station once it is loaded.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("RK")});
    ASSERT_EQ(dialog->hotelVorschlaege().size(), 1);

    // An empty end station asks nothing and leaves the suggestions.
    dialog->formular().ziel.clear();
    runTask(dialog->hotelVorschlaegeAktualisieren());
    EXPECT_EQ(gefragt.size(), 1);
    EXPECT_EQ(dialog->hotelVorschlaege().size(), 1);

    // A chip takes its hotel over.
    auto* chip = dialog->findChild<QPushButton*>(QStringLiteral("hotelVorschlag"));
    ASSERT_NE(chip, nullptr);
    chip->click();
    EXPECT_EQ(dialog->formular().hotelId, QStringLiteral("k1"));
    EXPECT_EQ(dialog->formular().hotelAdresse, QStringLiteral("Domplatz 1"));

    // A station without hotels empties the row.
    dialog->formular().ziel = QStringLiteral("XX");
    runTask(dialog->hotelVorschlaegeAktualisieren());
    EXPECT_TRUE(dialog->hotelVorschlaege().isEmpty());
}

Raster* rasterVon(TrainEditDialog& dialog, const QString& titel)
{
    for (Raster* r : dialog.raster()) {
        if (r->objectName() == titel)
            return r;
    }
    return nullptr;
}

TEST_F(TrainEditDialogTest, the_layout_follows_the_available_width)
{
    auto dialog = oeffnen(gespeicherterLauf());
    dialog->setzeVerfuegbar(QSize(720, 800));
    EXPECT_TRUE(dialog->istBreit());
    dialog->formular().zugnummer = QStringLiteral("4799");
    dialog->setzeVerfuegbar(QSize(719, 800));
    EXPECT_FALSE(dialog->istBreit());
    EXPECT_TRUE(dialog->raster().isEmpty());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("zugnummer"))->text(), QStringLiteral("4799"))
        << "input survives the switch";

    dialog->setzeVerfuegbar(QSize(1280, 900));
    ASSERT_TRUE(dialog->istBreit());
    struct Fall {
        const char* abschnitt;
        int breite;
        RasterMass mass;
    };
    for (const Fall& f : {Fall{"Zug", 1032, {4, 246}}, Fall{"Technische Daten", 1032, {5, 193}},
                          Fall{"Technische Daten", 800, {4, 188}}, Fall{"Lok und Personal", 624, {2, 304}}}) {
        Raster* r = rasterVon(*dialog, QString::fromUtf8(f.abschnitt));
        ASSERT_NE(r, nullptr) << f.abschnitt;
        r->resize(f.breite, r->heightForWidth(f.breite));
        EXPECT_EQ(r->mass(), f.mass) << f.abschnitt << " " << f.breite;
    }
}

std::shared_ptr<const VeylTheme> trainEditThema(bool dunkel)
{
    const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
    return dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
}

// Pictures of the editor, narrow and wide, light and dark.
TEST_F(TrainEditDialogTest, pictures)
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    TrainRun run = gespeicherterLauf();
    run.remarks = QStringLiteral("Lok kommt aus der Werkstatt");
    run.routeWaypoints = {neuerWegpunkt(QStringLiteral("RH"), run.scheduledDeparture),
                          neuerWegpunkt(QStringLiteral("RBR"), run.scheduledDeparture)};
    run.routeWaypoints.back().type = QStringLiteral("Durchfahrt");
    run.kastelorId = QStringLiteral("u7");
    VeylMap hotel;
    hotel.insert(QStringLiteral("name"), QStringLiteral("Hotel am Hafen"));
    hotel.insert(QStringLiteral("arrivalDate"), QStringLiteral("20261215"));
    hotel.insert(QStringLiteral("departureDate"), QStringLiteral("16.12.2026"));
    run.hotelDetails = hotel;
    TrainEditQuellen q = quellen();
    q.hotelVorschlaege = [](QString) {
        hotel::HotelData a;
        a.id = QStringLiteral("a");
        a.name = QStringLiteral("Hotel am Hafen");
        hotel::HotelData b;
        b.id = QStringLiteral("b");
        b.name = QStringLiteral("Pension Rheinblick");
        return fertig(QList<hotel::HotelData>{a, b});
    };
    for (bool dunkel : {false, true}) {
        for (bool breit : {false, true}) {
            auto dialog = oeffnen(run, std::nullopt, q);
            const auto thema = trainEditThema(dunkel);
            VeylContext::setTheme(dialog.get(), thema);
            dialog->setPalette(thema->palette());
            dialog->setAutoFillBackground(true);
            dialog->setzeVerfuegbar(breit ? QSize(1180, 1000) : QSize(420, 1400));
            dialog->show();
            QCoreApplication::processEvents();
            QImage bild(dialog->size(), QImage::Format_ARGB32);
            bild.fill(thema->colorScheme.surface);
            dialog->render(&bild);
            const QString name = QStringLiteral("zugfahrt_editor_%1_%2.png")
                                     .arg(breit ? QStringLiteral("breit") : QStringLiteral("schmal"),
                                          dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"));
            EXPECT_TRUE(bild.save(ordner + u'/' + name));
            dialog->hide();
        }
    }
}

// On the store: a dispatcher plans a run with a driver; the driver's roster
// day holds it; a later save keeps what the form does not show and the
// office's remark of the day.
class TrainEditStoreTest : public veyl::testing::StoreSuite {
protected:
    TrainEditStoreTest()
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&dispatcher);
        for (const char* user : {"disp", "u1"})
            seed(QStringLiteral("users"), QString::fromLatin1(user),
                 {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Uli Fahrer"}});
        TrainDriver f;
        f.id = QStringLiteral("u1");
        f.firstName = QStringLiteral("Uli");
        f.lastName = QStringLiteral("Fahrer");
        f.firebaseUserId = QStringLiteral("u1");
        f.tenantId = QStringLiteral("t1");
        seed(QStringLiteral("train_drivers"), QStringLiteral("u1"), f.toFirestore());
    }
    ~TrainEditStoreTest() override { compat::LegacyDi::clear(); }

    TrainEditQuellen quellen()
    {
        TrainEditQuellen q = trainEditQuellen(compat::Ruduvuza());
        q.stationen = [] { return QList<data_files::OperatingPoint>{}; };
        q.uhr = [] { return kTrainEditJetzt; };
        return q;
    }

    FixedSession dispatcher{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(TrainEditStoreTest, a_planned_run_reaches_the_drivers_roster_and_a_save_keeps_the_rest)
{
    seed(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"),
         {{QStringLiteral("remarks"), "Schlüssel im Büro abholen"}});
    auto dialog = std::make_unique<TrainEditDialog>(std::nullopt, std::nullopt, quellen(), nullptr, false);
    runTask(dialog->laden());
    ASSERT_TRUE(dialog->speichernMoeglich()) << dialog->meldung().toStdString();
    EditorFormular& f = dialog->formular();
    f.zugnummer = QStringLiteral("4711");
    f.start = QStringLiteral("RM");
    f.ziel = QStringLiteral("RK");
    f.abfahrt = DateTime::local(2026, 3, 11, 6, 0);
    f.ankunft = DateTime::local(2026, 3, 11, 9, 0);
    f.bemerkung = QStringLiteral("Lok tanken");
    dialog->findChild<AuswahlFeld*>(QStringLiteral("fahrer"))->antippen();
    compat::GenericSearchPanel* suche = dialog->offeneSuche();
    ASSERT_NE(suche, nullptr);
    suche->applySearchUpdate(QStringLiteral("Uli Fahrer"));
    suche->flushSearch();
    // The record comes first; the dispatcher's account of the same name after it.
    ASSERT_EQ(suche->rows().size(), 2);
    suche->tapRow(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog->formular().fahrer.has_value());
    EXPECT_EQ(dialog->formular().fahrer->id, QStringLiteral("u1"));
    ASSERT_TRUE(runTask(dialog->speichern()));

    dispatch::PlannerService service(&store(), &dispatcher);
    const dispatch::TrainRunRange range = runTask(
        service.runsForRange(QStringLiteral("t1"), DateTime::local(2026, 3, 11, 0, 0), DateTime::local(2026, 3, 12, 0, 0)));
    ASSERT_EQ(range.runs.size(), 1);
    TrainRun run = range.runs.front();
    EXPECT_EQ(run.driverId, QStringLiteral("u1"));
    EXPECT_EQ(run.driverName, QStringLiteral("Uli Fahrer"));

    const std::optional<VeylDocument> tag = peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"));
    ASSERT_TRUE(tag);
    const day_document::DayData day = day_document::DayData::fromJson(tag->data());
    bool gefunden = false;
    for (const auto& schicht : day.shifts)
        for (const auto& eintrag : schicht.trainRuns)
            gefunden = gefunden || eintrag.trainNumber == QStringLiteral("4711");
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(day.remarks.text(), QStringLiteral("Schlüssel im Büro abholen\nZug 4711: Lok tanken"));

    // Stored fields the form does not show.
    VeylMap daten = fieldsOf(QStringLiteral("train_runs"), run.id);
    daten.insert(QStringLiteral("actualDeparture"), DateTime::local(2026, 3, 11, 6, 7));
    daten.insert(QStringLiteral("wagonListId"), QStringLiteral("wl9"));
    daten.insert(QStringLiteral("delayCode"), QStringLiteral("V31"));
    daten.insert(QStringLiteral("requiredRouteKnowledge"), VeylList{VeylValue(QStringLiteral("RK"))});
    seed(QStringLiteral("train_runs"), run.id, daten);

    // The editor was opened before those fields were written.
    auto zweiter = std::make_unique<TrainEditDialog>(run, std::nullopt, quellen(), nullptr, false);
    runTask(zweiter->laden());
    zweiter->formular().bemerkung = QStringLiteral("Lok tanken, Wasser auffüllen");
    ASSERT_TRUE(runTask(zweiter->speichern()));
    const VeylMap danach = fieldsOf(QStringLiteral("train_runs"), run.id);
    EXPECT_EQ(danach.value(u"wagonListId"), VeylValue(QStringLiteral("wl9")));
    EXPECT_EQ(danach.value(u"delayCode"), VeylValue(QStringLiteral("V31")));
    EXPECT_EQ(day_document::SafeDateParser::parseNullable(danach.value(u"actualDeparture")),
              DateTime::local(2026, 3, 11, 6, 7));
    EXPECT_EQ(danach.value(u"requiredRouteKnowledge"), VeylValue(VeylList{VeylValue(QStringLiteral("RK"))}));
    const day_document::DayData spaeter = day_document::DayData::fromJson(
        peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260311"))->data());
    EXPECT_EQ(spaeter.remarks.text(), QStringLiteral("Schlüssel im Büro abholen\nZug 4711: Lok tanken, Wasser auffüllen"));
}

INSTANTIATE_TEST_SUITE_P(Stores, TrainEditStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace train_edit_dialog_test
