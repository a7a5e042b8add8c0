// The train-preparation page offscreen: its fields follow the state and the
// draft, the save button rests while a save runs, the first save creates and
// later saves overwrite, a reset keeps the record id, the shift-report link
// and its failure, the locomotive and time actions, the PDF and the e-mail
// hand-off; pictures in the light and the dark theme.
#include "legacy/wagon_list_pro/lok_auswahl.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"
#include "legacy/wagon_list_pro/meldezettel_speicher.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"
#include "legacy/wagon_list_pro/train_preparation_pages.h"
#include "legacy/wagon_list_pro/wagon_list_email_service.h"
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "errors/errors.h"
#include "home/catalog/page_factories.h"
#include "components/veyl_pickers.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::runTask;
using veyl::testing::waitUntil;

const QString kP = QStringLiteral("standalone_meldezettel_v4_");

using ::veyl::legacy::wagon_list_pro::testing::themeSetzen;

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

compat::AppUser anna()
{
    compat::AppUser user;
    user.id = QStringLiteral("u1");
    user.tenantId = QStringLiteral("t1");
    user.displayName = QStringLiteral("Anna Muster");
    user.email = QStringLiteral("anna@example.org");
    return user;
}

// The records' service as a map: a record without id is created under a new
// id, one with an id overwrites; a save can be held and can fail.
class AblageDouble : public FirestoreService {
public:
    QCoro::Task<QString> saveMeldezettel(MeldezettelModel record) const override
    {
        ++*laufend;
        if (*anhalten)
            co_await qCoro(freigabe.get(), &QObject::objectNameChanged);
        --*laufend;
        if (*scheitert)
            throw StateError(QStringLiteral("Keine Verbindung"));
        QString id = record.id.value_or(QString());
        if (id.isEmpty())
            id = QStringLiteral("r%1").arg(records->size() + 1);
        (*records)[id] = record;
        eingaenge->append(record.id);
        co_return id;
    }
    QCoro::Task<std::optional<MeldezettelModel>> ladeMeldezettel(QString id) const override
    {
        gelesen->append(id);
        if (*scheitert)
            throw StateError(QStringLiteral("Keine Verbindung"));
        co_return records->contains(id) ? std::optional<MeldezettelModel>(records->value(id)) : std::nullopt;
    }
    std::shared_ptr<QMap<QString, MeldezettelModel>> records = std::make_shared<QMap<QString, MeldezettelModel>>();
    std::shared_ptr<QStringList> gelesen = std::make_shared<QStringList>();
    std::shared_ptr<QList<std::optional<QString>>> eingaenge = std::make_shared<QList<std::optional<QString>>>();
    std::shared_ptr<int> laufend = std::make_shared<int>(0);
    std::shared_ptr<bool> anhalten = std::make_shared<bool>(false);
    std::shared_ptr<bool> scheitert = std::make_shared<bool>(false);
    std::unique_ptr<QObject> freigabe = std::make_unique<QObject>();
};

class ZugvorbereitungPageTest : public ::testing::Test {
protected:
    ZugvorbereitungPageTest() { window.resize(720, 1500); }

    MeldezettelZugvorbereitungPage::Umgebung umgebung()
    {
        MeldezettelZugvorbereitungPage::Umgebung u;
        u.nutzer = [this] { return nutzer; };
        u.preferences = [this] { return &prefs; };
        u.speicher = ablage;
        u.schichtVerknuepfen = [this](QString id) -> QCoro::Task<QString> {
            verknuepft << id;
            if (verknuepfenScheitert)
                throw StateError(QStringLiteral("Schichtbericht gesperrt"));
            co_return QStringLiteral("u1_20260314");
        };
        u.jetzt = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 41)); };
        u.bestaetigen = [this](QWidget*, QString titel, QString text, QString ja) -> QCoro::Task<bool> {
            gefragt << titel + u'|' + text + u'|' + ja;
            co_return antwort;
        };
        // Copies: the fixture's values are asked more than once.
        u.lokWaehlen = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<LokDaten>> {
            const std::optional<LokDaten> kopie = lok;
            co_return kopie;
        };
        u.lokAnlegen = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<LokDaten>> {
            const std::optional<LokDaten> kopie = lok;
            co_return kopie;
        };
        u.gespeicherteWaehlen = [this](QPointer<QWidget>,
                                       std::optional<QString>) -> QCoro::Task<std::optional<MeldezettelModel>> {
            const std::optional<MeldezettelModel> kopie = gewaehlt;
            co_return kopie;
        };
        u.pdfSchreiben = [this](const MeldezettelPdfData& daten, bool mitBremszettel) -> std::optional<QString> {
            fortschrittBeimPdf = fortschrittOffen();
            if (pdfScheitert)
                throw StateError(QStringLiteral("Platte voll"));
            pdfDaten = daten;
            pdfMitBremszettel = mitBremszettel;
            return pdfPfad;
        };
        u.oeffnen = [this](const QString& pfad) {
            geoeffnet << pfad;
            return true;
        };
        u.emailEntwurf = [this](QWidget*, QString pdf, TrainInfoForEmail info,
                                QString wagenliste) -> QCoro::Task<void> {
            fortschrittBeimEntwurf = fortschrittOffen();
            if (entwurfScheitert)
                throw StateError(QStringLiteral("kein Ordner"));
            emailPdf = pdf;
            emailInfo = info;
            emailWagenliste = wagenliste;
            co_return;
        };
        u.wagenlistePdf = [this](QPointer<QWidget>,
                                 const WagenlistenExportDaten& daten) -> QCoro::Task<std::optional<QString>> {
            fortschrittBeiWagenliste = fortschrittOffen();
            ladendBeiWagenliste = seiteLaedt();
            wagenlistenDaten << daten;
            if (wagenlisteScheitert)
                throw StateError(QStringLiteral("Schrift fehlt"));
            const std::optional<QString> kopie = wagenlistePfad;
            co_return kopie;
        };
        u.zusammenfassungPruefen = [this](QWidget*, ZvZusammenfassung z, QString, QString,
                                          QString) -> QCoro::Task<bool> {
            zusammenfassung = z;
            co_return weiter;
        };
        u.anhaengeWaehlen = [this](QWidget*, bool angeboten) -> QCoro::Task<std::optional<ZvAnhaenge>> {
            wagenlisteAngeboten = angeboten;
            std::optional<ZvAnhaenge> kopie;
            if (bremszettelAnhaengen)
                kopie = ZvAnhaenge{*bremszettelAnhaengen, wagenlisteAnhaengen};
            co_return kopie;
        };
        u.betriebsstellen = [this]() -> QCoro::Task<QList<VeylMap>> {
            ++suchen;
            if (sucheScheitert)
                throw StateError(QStringLiteral("offline"));
            co_return QList<VeylMap>{VeylMap{{"A", QStringLiteral("Hamburg-Billwerder")}, {"B", QStringLiteral("AHBW")}},
                                     VeylMap{{"A", QStringLiteral("Maschen Rbf")}, {"B", QStringLiteral("AMA")}}};
        };
        return u;
    }

    MeldezettelZugvorbereitungPage* seite(ZugvorbereitungEingaben eingaben = {})
    {
        auto* page = new MeldezettelZugvorbereitungPage(std::move(eingaben), umgebung(), &window);
        window.setCentralWidget(page);
        QObject::connect(page, &MeldezettelZugvorbereitungPage::gemeldet, page,
                         [this](const QString& text) { meldungen << text; });
        return page;
    }

    // The e-mail flow's running indicator over the window.
    bool fortschrittOffen() const
    {
        // Closed ones wait for their deletion until the event loop runs.
        for (const QDialog* dialog : window.findChildren<QDialog*>(QStringLiteral("emailFortschritt")))
            if (dialog->isVisible())
                return true;
        return false;
    }

    void tippe(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        feld->insert(text);
        Q_EMIT feld->textEdited(feld->text());
    }

    QMainWindow window;
    std::shared_ptr<AblageDouble> ablage = std::make_shared<AblageDouble>();
    prefs::MemoryPreferences prefs;
    std::optional<compat::AppUser> nutzer = anna();
    QStringList verknuepft;
    bool verknuepfenScheitert = false;
    QStringList gefragt;
    bool antwort = true;
    std::optional<LokDaten> lok;
    std::optional<MeldezettelModel> gewaehlt;
    std::optional<MeldezettelPdfData> pdfDaten;
    bool pdfMitBremszettel = false;
    std::optional<QString> pdfPfad = QStringLiteral("/tmp/Meldezettel_1.pdf");
    QStringList geoeffnet;
    QString emailPdf;
    std::optional<TrainInfoForEmail> emailInfo;
    QString emailWagenliste;
    bool wagenlisteAnhaengen = false;
    std::optional<bool> wagenlisteAngeboten;
    QList<WagenlistenExportDaten> wagenlistenDaten;
    std::optional<QString> wagenlistePfad = QStringLiteral("/tmp/Wagenliste_61234.pdf");
    bool wagenlisteScheitert = false;
    std::optional<bool> fortschrittBeiWagenliste;
    std::optional<bool> ladendBeiWagenliste;
    std::function<bool()> seiteLaedt = [] { return false; };
    QStringList meldungen;
    int suchen = 0;
    std::optional<ZvZusammenfassung> zusammenfassung;
    bool weiter = true;
    std::optional<bool> bremszettelAnhaengen = true;
    bool sucheScheitert = false;
    std::optional<bool> fortschrittBeimPdf;
    std::optional<bool> fortschrittBeimEntwurf;
    bool pdfScheitert = false;
    bool entwurfScheitert = false;
};

TEST_F(ZugvorbereitungPageTest, FieldsShowTheOpenedStateAndEditsReachTheDraft)
{
    auto* page = seite();
    EXPECT_FALSE(page->laedt());
    EXPECT_EQ(page->feld(ZvText::ErstelltDurch)->text(), QStringLiteral("Anna Muster"));
    EXPECT_EQ(page->feld(ZvText::Datum)->text(), QStringLiteral("14.03.2026"));
    EXPECT_TRUE(page->stufeWahl()->property("hervorgehoben").toBool());
    EXPECT_FALSE(page->baZeile()->isVisibleTo(page));

    tippe(page->feld(ZvText::Zugnummer), QStringLiteral("61234"));
    EXPECT_EQ(prefs.getText(kP + "zugnummerController"), QStringLiteral("61234"));
    tippe(page->feld(ZvText::EigengewichtLok), QStringLiteral("12,345"));
    EXPECT_EQ(page->feld(ZvText::EigengewichtLok)->text(), QStringLiteral("12,34"));
    EXPECT_EQ(prefs.getText(kP + "eigengewichtLokController"), QStringLiteral("12,34"));
    tippe(page->feld(ZvText::ErsteWagennummer), QStringLiteral("338066520077"));
    EXPECT_LE(page->feld(ZvText::ErsteWagennummer)->text().size(), 16);
    EXPECT_EQ(page->feld(ZvText::ErsteWagennummer)->text().count(QRegularExpression(QStringLiteral("\\d"))), 12)
        << "eleven digits and the shown check digit";

    page->taetigkeitBox(5)->setChecked(true);
    EXPECT_TRUE(page->baZeile()->isVisibleTo(page));
    page->taetigkeitBox(0)->setChecked(true);
    EXPECT_EQ(page->zusatzarbeitenFeld()->toPlainText(),
              QStringLiteral("Auftrag an Tf:\n1. Ordnungsgemäßer Kuppelzustand prüfen.\n"
                             "6. Nummer der Beförderungsanordnung(en) Fdl mitteilen."));
    EXPECT_EQ(prefs.getBool(kP + "isCheckedBefAnordnungNummer"), true);

    page->stufeWahl()->activated(2);
    EXPECT_FALSE(page->stufeWahl()->property("hervorgehoben").toBool());
    EXPECT_EQ(prefs.getText(kP + "selectedStufe"), QStringLiteral("3"));

    bildSpeichern(window, QStringLiteral("zugvorbereitung_light"));
    themeSetzen(true);
    bildSpeichern(window, QStringLiteral("zugvorbereitung_dark"));
    themeSetzen(false);
}

TEST_F(ZugvorbereitungPageTest, FirstSaveCreatesLaterSavesOverwriteAndResetKeepsTheRecord)
{
    auto* page = seite();
    tippe(page->feld(ZvText::Zugnummer), QStringLiteral("47110"));
    runTask(page->speichern());
    ASSERT_EQ(ablage->records->size(), 1);
    EXPECT_EQ(ablage->eingaenge->last(), std::nullopt) << "the first save creates";
    const QString id = *page->zustand().recordId();
    EXPECT_EQ(verknuepft, QStringList{id});
    EXPECT_EQ(meldungen.last(), QStringLiteral("Datensatz erfolgreich gespeichert und im Schichtbericht verknüpft!"));
    const MeldezettelModel erster = ablage->records->value(id);
    EXPECT_EQ(erster.erstelltAm, DateTime::local(2026, 3, 14, 9, 41));
    EXPECT_EQ(erster.userId, QStringLiteral("u1"));
    EXPECT_EQ(erster.tenantId, QStringLiteral("t1")) << "the user's tenant, not the user id";
    EXPECT_EQ(erster.zugnummer, QStringLiteral("47110"));

    tippe(page->feld(ZvText::Zugnummer), QStringLiteral("47111"));
    runTask(page->speichern());
    EXPECT_EQ(ablage->records->size(), 1);
    EXPECT_EQ(ablage->eingaenge->last(), id) << "later saves overwrite";
    EXPECT_EQ(ablage->records->value(id).zugnummer, QStringLiteral("47111"));

    runTask(page->zuruecksetzen());
    EXPECT_EQ(gefragt.last(), QStringLiteral("Bestätigung|Möchten Sie wirklich alle Eingaben auf dieser Seite "
                                             "unwiderruflich löschen?|Löschen"));
    EXPECT_EQ(page->feld(ZvText::Zugnummer)->text(), QString());
    EXPECT_EQ(meldungen.last(), QStringLiteral("Alle Daten wurden zurückgesetzt."));
    EXPECT_EQ(prefs.getText(kP + "zugnummerController"), QString());
    tippe(page->feld(ZvText::Zugnummer), QStringLiteral("50000"));
    runTask(page->speichern());
    EXPECT_EQ(ablage->records->size(), 1);
    EXPECT_EQ(ablage->records->value(id).zugnummer, QStringLiteral("50000"));
}

TEST_F(ZugvorbereitungPageTest, SaveButtonRestsWhileASaveRuns)
{
    *ablage->anhalten = true;
    auto* page = seite();
    QAbstractButton* knopf = page->aktion(QStringLiteral("Datensatz in Cloud speichern"));
    ASSERT_TRUE(knopf);
    EXPECT_TRUE(knopf->isEnabled());
    knopf->click();
    ASSERT_TRUE(waitUntil([&] { return *ablage->laufend == 1; }));
    EXPECT_FALSE(knopf->isEnabled());
    knopf->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(*ablage->laufend, 1) << "a second press starts no second save";
    ablage->freigabe->setObjectName(QStringLiteral("los"));
    ASSERT_TRUE(waitUntil([&] { return knopf->isEnabled(); }));
    EXPECT_EQ(ablage->records->size(), 1);
}

TEST_F(ZugvorbereitungPageTest, FailedShiftLinkDoesNotClaimTheLink)
{
    verknuepfenScheitert = true;
    auto* page = seite();
    runTask(page->speichern());
    EXPECT_EQ(ablage->records->size(), 1) << "the record stays stored";
    EXPECT_TRUE(page->zustand().recordId());
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_FALSE(meldungen.last().contains(QStringLiteral("verknüpft!")));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Datensatz gespeichert, aber nicht mit dem Schichtbericht verknüpft."));
}

TEST_F(ZugvorbereitungPageTest, SaveWithoutUserOrStoreFailureChangesNothing)
{
    nutzer.reset();
    auto* page = seite();
    runTask(page->speichern());
    EXPECT_EQ(meldungen.last(), QStringLiteral("Fehler: Nicht angemeldet."));
    EXPECT_TRUE(ablage->records->isEmpty());

    nutzer = anna();
    *ablage->scheitert = true;
    runTask(page->speichern());
    EXPECT_TRUE(meldungen.last().startsWith(QStringLiteral("Fehler beim Speichern: ")));
    EXPECT_FALSE(page->zustand().recordId());
    EXPECT_TRUE(verknuepft.isEmpty()) << "no link without a stored record";
}

TEST_F(ZugvorbereitungPageTest, StoredRecordOpensWithoutDraftAndLoadsFromTheList)
{
    prefs.setText(kP + "einsatzVonController", QStringLiteral("05:00"));
    MeldezettelModel r;
    r.id = QStringLiteral("alt");
    r.userId = QStringLiteral("u1");
    r.zugnummer = QStringLiteral("98001");
    r.selectedStufe = QStringLiteral("2");
    r.zusatzarbeiten = QStringLiteral("frei");
    ZugvorbereitungEingaben e;
    e.meldezettel = r;
    auto* page = seite(e);
    EXPECT_EQ(page->feld(ZvText::Zugnummer)->text(), QStringLiteral("98001"));
    EXPECT_EQ(page->feld(ZvText::EinsatzVon)->text(), QString());
    EXPECT_FALSE(page->stufeWahl()->property("hervorgehoben").toBool());
    const QStringList vorher = prefs.keys();
    tippe(page->feld(ZvText::Gleis), QStringLiteral("4"));
    EXPECT_EQ(prefs.keys(), vorher) << "no draft with a stored record";

    MeldezettelModel anderer = r;
    anderer.id = QStringLiteral("neu");
    anderer.zugnummer = QStringLiteral("12345");
    gewaehlt = anderer;
    runTask(page->gespeicherteOeffnen());
    EXPECT_EQ(page->zustand().recordId(), QStringLiteral("neu"));
    EXPECT_EQ(page->feld(ZvText::Zugnummer)->text(), QStringLiteral("12345"));
}

TEST_F(ZugvorbereitungPageTest, LocomotiveAndTimeActions)
{
    auto* page = seite();
    lok = LokDaten{QStringLiteral("185"), QStringLiteral("84,5"), QStringLiteral("18,9"), QStringLiteral("60"),
                   QStringLiteral("95"), QStringLiteral("4")};
    runTask(page->lokAusDatenbank());
    EXPECT_EQ(page->feld(ZvText::EigengewichtLok)->text(), QStringLiteral("84,5"));
    EXPECT_EQ(page->achsenWahl()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Werte für Baureihe 185 übernommen (bitte bei Bedarf anpassen)."));
    EXPECT_EQ(prefs.getText(kP + "anzAchsenLokController"), QStringLiteral("4"));
    runTask(page->neueLok());
    EXPECT_EQ(meldungen.last(), QStringLiteral("Neue Lok 185 angelegt und übernommen (bitte bei Bedarf anpassen)."));

    antwort = false;
    runTask(page->alleZeitenJetzt());
    EXPECT_EQ(page->zeitFeld(3)->text(), QString()) << "declined";
    antwort = true;
    runTask(page->alleZeitenJetzt());
    for (int i = 0; i < kZvTaetigkeiten; ++i)
        EXPECT_EQ(page->zeitFeld(i)->text(), QStringLiteral("14.03.2026 09:41")) << i;
    EXPECT_EQ(meldungen.last(), QStringLiteral("Alle Zeitfelder wurden aktualisiert."));
    EXPECT_EQ(prefs.getText(kP + "wagenlisteTimeDate"), QStringLiteral("14.03.2026 09:41"));
}

TEST_F(ZugvorbereitungPageTest, PdfAndEmailHandOff)
{
    ZugvorbereitungEingaben e;
    e.zugnummer = QStringLiteral("61234");
    e.wagenzugGewicht = 1000;
    e.wagenzugLaenge = 300;
    e.bremsstellung = QStringLiteral("G");
    e.wagonList = QList<VeylMap>{
        VeylMap{{"Versandbahnhof Kürzel", QStringLiteral("AMS")}, {"Sonstiges RID", QStringLiteral("un 1203")}},
        VeylMap{{"Bestimmungsbahnhof Kürzel", QStringLiteral("MMF")}}};
    auto* page = seite(e);
    tippe(page->feld(ZvText::EigengewichtLok), QStringLiteral("84,5"));
    tippe(page->feld(ZvText::LuepLok), QStringLiteral("19"));

    const std::optional<QString> pfad = runTask(page->pdfErstellen(true));
    EXPECT_EQ(pfad, pdfPfad);
    EXPECT_EQ(geoeffnet, QStringList{*pdfPfad});
    ASSERT_TRUE(pdfDaten);
    EXPECT_EQ(pdfDaten->zugnummer, QStringLiteral("61234"));
    EXPECT_EQ(pdfDaten->wagenzugGewicht, 1000.0);
    EXPECT_TRUE(pdfMitBremszettel);

    runTask(page->alsEmailSenden());
    EXPECT_EQ(emailPdf, *pdfPfad);
    ASSERT_TRUE(emailInfo);
    EXPECT_EQ(emailInfo->trainNumber, QStringLiteral("61234"));
    EXPECT_EQ(emailInfo->departureStationCode, QStringLiteral("AMS"));
    EXPECT_EQ(emailInfo->destinationStationCode, QStringLiteral("MMF"));
    EXPECT_DOUBLE_EQ(emailInfo->totalWeight, 1084.5);
    EXPECT_DOUBLE_EQ(emailInfo->length, 319.0);
    EXPECT_EQ(emailInfo->brakePosition, QStringLiteral("G"));

    EXPECT_EQ(suchen, 0) << "the wagons' codes need no look-up";
    EXPECT_TRUE(pdfMitBremszettel);

    bremszettelAnhaengen = false;
    runTask(page->alsEmailSenden());
    EXPECT_FALSE(pdfMitBremszettel) << "without the brake sheet page";

    pdfDaten.reset();
    emailInfo.reset();
    weiter = false;
    runTask(page->alsEmailSenden());
    EXPECT_FALSE(pdfDaten) << "a cancelled summary makes no PDF";
    bremszettelAnhaengen.reset();
    weiter = true;
    runTask(page->alsEmailSenden());
    EXPECT_FALSE(pdfDaten) << "cancelled attachments make no PDF";
    EXPECT_FALSE(emailInfo);
    bremszettelAnhaengen = true;

    pdfPfad.reset();
    emailInfo.reset();
    runTask(page->alsEmailSenden());
    EXPECT_EQ(meldungen.last(), QStringLiteral("Fehler beim Erstellen des PDFs."));
    EXPECT_FALSE(emailInfo) << "no e-mail without the PDF";
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro

namespace veyl::legacy::wagon_list_pro {
namespace {

TEST_F(ZugvorbereitungPageTest, EmailCodesFromTheOperatingPointsWhenTheWagonsHaveNone)
{
    ZugvorbereitungEingaben e;
    e.abBetriebsstelle = QStringLiteral("Hamburg-Billwerder");
    e.wagonList = QList<VeylMap>{VeylMap{{"Versandbahnhof Kürzel", QStringLiteral("ABCDEFG")},
                                         {"Bestimmungsbahnhof", QString()}, {"Zielbahnhof", QStringLiteral("X")}},
                                 VeylMap{{"Zielbahnhof", QStringLiteral("Maschen Rbf")},
                                         {"Sonstiges RID", QStringLiteral("UN 1203")}}};
    auto* page = seite(e);
    runTask(page->alsEmailSenden());
    ASSERT_TRUE(emailInfo);
    EXPECT_EQ(emailInfo->departureStationCode, QStringLiteral("AHBW")) << "a code of 6 or more is skipped";
    EXPECT_EQ(emailInfo->destinationStationCode, QStringLiteral("AMA"))
        << "an empty first destination key hides the wagon's other keys";
    EXPECT_TRUE(emailInfo->dangerousGoods);
    EXPECT_EQ(emailInfo->brakePosition, QStringLiteral("N/A"));

    emailInfo.reset();
    sucheScheitert = true;
    tippe(page->feld(ZvText::Betriebsstelle), QStringLiteral("maschen rbf"));
    runTask(page->alsEmailSenden());
    ASSERT_TRUE(emailInfo);
    EXPECT_EQ(emailInfo->departureStationCode, QStringLiteral("maschen rbf")) << "no code found: the name";
    EXPECT_EQ(emailInfo->destinationStationCode, QStringLiteral("Maschen Rbf"));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro

namespace veyl::legacy::wagon_list_pro {
namespace {

QAction* knopf(QLineEdit* feld, const char* name)
{
    for (QAction* action : feld->actions())
        if (action->objectName() == QString::fromUtf8(name))
            return action;
    return nullptr;
}

TEST_F(ZugvorbereitungPageTest, FieldButtonsClearCopyAndPaste)
{
    auto* page = seite();
    bildSpeichern(window, QStringLiteral("zugvorbereitung_neu_light"));
    QLineEdit* gleis = page->feld(ZvText::Gleis);
    ASSERT_TRUE(knopf(gleis, "Löschen") && knopf(gleis, "Kopieren") && knopf(gleis, "Einfügen"));
    EXPECT_FALSE(knopf(gleis, "Löschen")->isEnabled());
    EXPECT_FALSE(knopf(gleis, "Kopieren")->isEnabled());
    EXPECT_TRUE(knopf(gleis, "Einfügen")->isEnabled());
    EXPECT_FALSE(knopf(page->feld(ZvText::Datum), "Einfügen")) << "no paste on the date";

    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    knopf(gleis, "Einfügen")->trigger();
    EXPECT_EQ(gleis->text(), QStringLiteral("12a"));
    EXPECT_EQ(prefs.getText(kP + "veylNumberController"), QStringLiteral("12a"));
    EXPECT_TRUE(knopf(gleis, "Löschen")->isEnabled());

    QGuiApplication::clipboard()->clear();
    knopf(gleis, "Kopieren")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12a"));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Text kopiert"));

    knopf(gleis, "Löschen")->trigger();
    EXPECT_EQ(gleis->text(), QString());
    EXPECT_EQ(prefs.getText(kP + "veylNumberController"), QString());
    QGuiApplication::clipboard()->clear();
    knopf(gleis, "Einfügen")->trigger();
    EXPECT_EQ(gleis->text(), QString()) << "an empty clipboard changes nothing";
}

TEST_F(ZugvorbereitungPageTest, EmailShowsItsIndicatorUntilTheHandOverAndClosesItOnEveryPath)
{
    ZugvorbereitungEingaben e;
    e.zugnummer = QStringLiteral("61234");
    auto* page = seite(e);
    window.show();

    runTask(page->alsEmailSenden());
    EXPECT_EQ(fortschrittBeimPdf, true) << "shown while the PDF is written";
    EXPECT_EQ(fortschrittBeimEntwurf, false) << "closed before the recipients are chosen";
    EXPECT_FALSE(fortschrittOffen());

    struct Case {
        const char* name;
        bool ohnePdf, pdfScheitert, entwurfScheitert;
        const char* meldung;
    };
    const Case cases[] = {
        {"no_pdf", true, false, false, "Fehler beim Erstellen des PDFs."},
        {"pdf_fails", false, true, false, "Fehler: Platte voll"},
        {"draft_fails", false, false, true, "Fehler: kein Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fortschrittBeimPdf.reset();
        pdfPfad = c.ohnePdf ? std::nullopt : std::optional<QString>(QStringLiteral("/tmp/Meldezettel_1.pdf"));
        pdfScheitert = c.pdfScheitert;
        entwurfScheitert = c.entwurfScheitert;
        runTask(page->alsEmailSenden());
        EXPECT_EQ(fortschrittBeimPdf, true);
        EXPECT_FALSE(fortschrittOffen());
        ASSERT_FALSE(meldungen.isEmpty());
        EXPECT_EQ(meldungen.last(), QString::fromUtf8(c.meldung));
    }

    // A summary cancelled shows no indicator at all.
    fortschrittBeimPdf.reset();
    pdfScheitert = entwurfScheitert = false;
    weiter = false;
    runTask(page->alsEmailSenden());
    EXPECT_FALSE(fortschrittBeimPdf);
    EXPECT_FALSE(fortschrittOffen());
}

TEST_F(ZugvorbereitungPageTest, StoredRecordOpensByItsIdWithoutDraft)
{
    prefs.setText(kP + "zugnummerController", QStringLiteral("aus dem Entwurf"));
    MeldezettelModel r;
    r.id = QStringLiteral("m7");
    r.userId = QStringLiteral("u1");
    r.zugnummer = QStringLiteral("47110");
    r.selectedStufe = QStringLiteral("3");
    (*ablage->records)[QStringLiteral("m7")] = r;

    ZugvorbereitungEingaben e;
    e.meldezettelId = QStringLiteral("m7");
    auto* page = seite(e);
    ASSERT_TRUE(waitUntil([&] { return !page->laedt(); }));
    EXPECT_EQ(*ablage->gelesen, QStringList{QStringLiteral("m7")});
    EXPECT_EQ(page->zustand().recordId(), QStringLiteral("m7"));
    EXPECT_EQ(page->feld(ZvText::Zugnummer)->text(), QStringLiteral("47110"));
    EXPECT_EQ(page->stufeWahl()->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(page->zustand().mitEntwurf());
    const QStringList vorher = prefs.keys();
    tippe(page->feld(ZvText::Gleis), QStringLiteral("4"));
    EXPECT_EQ(prefs.keys(), vorher) << "no draft with a stored record";
    EXPECT_EQ(prefs.getText(kP + "zugnummerController"), QStringLiteral("aus dem Entwurf"));

    // Saving overwrites the record read.
    runTask(page->speichern());
    EXPECT_EQ(ablage->eingaenge->value(0), std::optional<QString>(QStringLiteral("m7")));
}

TEST_F(ZugvorbereitungPageTest, StoredRecordMissingOrUnreadableByItsIdIsSaidAndTheDraftStaysAlone)
{
    prefs.setText(kP + "zugnummerController", QStringLiteral("aus dem Entwurf"));
    struct Case {
        const char* name;
        bool scheitert;
        const char* meldung;
    };
    const Case cases[] = {
        {"missing", false, "Der gespeicherte Meldezettel wurde nicht gefunden."},
        {"store_fails", true, "Fehler: Keine Verbindung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *ablage->scheitert = c.scheitert;
        meldungen.clear();
        ZugvorbereitungEingaben e;
        e.meldezettelId = QStringLiteral("weg");
        auto* page = seite(e);
        ASSERT_TRUE(waitUntil([&] { return !page->laedt(); }));
        EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(c.meldung)});
        EXPECT_EQ(page->feld(ZvText::Zugnummer)->text(), QString()) << "the draft is not read";
        EXPECT_FALSE(page->zustand().recordId());
        tippe(page->feld(ZvText::Gleis), QStringLiteral("4"));
        EXPECT_EQ(prefs.getText(kP + "zugnummerController"), QStringLiteral("aus dem Entwurf"));
        EXPECT_FALSE(prefs.contains(kP + "veylNumberController"));
    }
}

namespace {

template <typename D>
D* offenerPicker()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

template <typename D>
D* warteAufPicker()
{
    D* picker = nullptr;
    waitUntil([&picker] { return (picker = offenerPicker<D>()) != nullptr; });
    return picker;
}

} // namespace

TEST_F(ZugvorbereitungPageTest, DatePickerSetsTheDateAndCancelKeepsIt)
{
    auto* page = seite();
    window.show();
    QLineEdit* datum = page->feld(ZvText::Datum);
    EXPECT_TRUE(datum->isReadOnly());
    EXPECT_EQ(datum->text(), QStringLiteral("14.03.2026"));
    QAction* kalender = knopf(datum, "Datum wählen");
    ASSERT_NE(kalender, nullptr);

    kalender->trigger();
    auto* picker = warteAufPicker<VeylDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedDate(), QDate(2026, 3, 14)) << "opens on today";
    picker->setSelectedDate(QDate(2026, 3, 20));
    picker->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return datum->text() == QStringLiteral("20.03.2026"); }));
    EXPECT_EQ(prefs.getText(kP + "datumController"), QStringLiteral("20.03.2026"));

    kalender->trigger();
    picker = warteAufPicker<VeylDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->setSelectedDate(QDate(2026, 4, 1));
    picker->cancelButton()->click();
    ASSERT_TRUE(waitUntil([] { return offenerPicker<VeylDatePickerDialog>() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(datum->text(), QStringLiteral("20.03.2026"));
    EXPECT_EQ(prefs.getText(kP + "datumController"), QStringLiteral("20.03.2026"));
}

TEST_F(ZugvorbereitungPageTest, ActivityTimePickerTakesDateThenTimeAndEitherCancelKeepsTheTime)
{
    auto* page = seite();
    window.show();
    auto* wahl = page->findChild<QAbstractButton*>(QStringLiteral("zeitWaehlen3"));
    ASSERT_NE(wahl, nullptr);

    wahl->click();
    auto* tag = warteAufPicker<VeylDatePickerDialog>();
    ASSERT_NE(tag, nullptr);
    tag->setSelectedDate(QDate(2026, 3, 13));
    tag->confirmButton()->click();
    auto* uhr = warteAufPicker<VeylTimePickerDialog>();
    ASSERT_NE(uhr, nullptr);
    EXPECT_EQ(uhr->selectedTime(), QTime(9, 41)) << "opens on the current minute";
    uhr->setSelectedTime(QTime(7, 5));
    uhr->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->zeitFeld(3)->text() == QStringLiteral("13.03.2026 07:05"); }));
    EXPECT_EQ(prefs.getText(kP + "bremsprobeTimeDate"), QStringLiteral("13.03.2026 07:05"));
    EXPECT_TRUE(page->zustand().zeit(3) == QStringLiteral("13.03.2026 07:05"));

    // Cancelling the time after a date, or the date itself, keeps the time.
    for (const bool beimTag : {false, true}) {
        SCOPED_TRACE(beimTag ? "date cancelled" : "time cancelled");
        wahl->click();
        tag = warteAufPicker<VeylDatePickerDialog>();
        ASSERT_NE(tag, nullptr);
        if (beimTag) {
            tag->cancelButton()->click();
        } else {
            tag->setSelectedDate(QDate(2026, 3, 1));
            tag->confirmButton()->click();
            uhr = warteAufPicker<VeylTimePickerDialog>();
            ASSERT_NE(uhr, nullptr);
            uhr->cancelButton()->click();
        }
        ASSERT_TRUE(waitUntil([] {
            return !offenerPicker<VeylDatePickerDialog>() && !offenerPicker<VeylTimePickerDialog>();
        }));
        QCoreApplication::processEvents();
        EXPECT_EQ(page->zeitFeld(3)->text(), QStringLiteral("13.03.2026 07:05"));
        EXPECT_EQ(prefs.getText(kP + "bremsprobeTimeDate"), QStringLiteral("13.03.2026 07:05"));
    }
}

TEST(TrainPreparationFactoryTest, TakesAStoredRecordOrItsIdFromTheRequest)
{
    QWidget eltern;
    MeldezettelModel r;
    r.id = QStringLiteral("m7");
    r.userId = QStringLiteral("u1");
    r.zugnummer = QStringLiteral("47110");
    struct Case {
        const char* name;
        QVariantMap arguments;
        std::optional<QString> zugnummer;
        std::optional<QString> id;
        bool mitEntwurf;
    };
    const Case cases[] = {
        {"record", {{QStringLiteral("meldezettel"), QVariant::fromValue(r)}}, QStringLiteral("47110"), std::nullopt,
         false},
        {"id_trimmed", {{QStringLiteral("meldezettelId"), QStringLiteral(" m7 ")}}, std::nullopt, QStringLiteral("m7"),
         false},
        {"blank_id_is_none", {{QStringLiteral("meldezettelId"), QStringLiteral("  ")}}, std::nullopt, std::nullopt, true},
        {"a_map_is_no_record", {{QStringLiteral("meldezettel"), QVariantMap{{QStringLiteral("zugnummer"), 1}}}},
         std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeylPageRequest request;
        request.pageClass = QStringLiteral("MeldezettelZugvorbereitungPage");
        request.arguments = c.arguments;
        std::unique_ptr<QWidget> widget(buildMeldezettelZugvorbereitungPage(request, &eltern));
        auto* page = qobject_cast<MeldezettelZugvorbereitungPage*>(widget.get());
        ASSERT_NE(page, nullptr);
        const ZugvorbereitungEingaben& e = page->zustand().eingaben();
        EXPECT_EQ(e.meldezettel ? std::optional<QString>(e.meldezettel->zugnummer) : std::nullopt, c.zugnummer);
        EXPECT_EQ(e.meldezettelId, c.id);
        EXPECT_EQ(page->zustand().mitEntwurf(), c.mitEntwurf);
    }
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro

namespace veyl::legacy::wagon_list_pro {
namespace {

// --- the wagon list: preview and attachment ----------------------------------------

TEST_F(ZugvorbereitungPageTest, WagonListPreviewFindsItsOwnCodesAndOpensThePdf)
{
    ZugvorbereitungEingaben e;
    e.zugnummer = QStringLiteral("61234");
    e.abBetriebsstelle = QStringLiteral("Hamburg-Billwerder");
    e.wagonList = QList<VeylMap>{
        VeylMap{{"Versandbahnhof Kürzel", QStringLiteral("AMS")}, {"Bestimmungsbahnhof Kürzel", QStringLiteral("X")},
                {"Sonstiges RID", QStringLiteral("un 1203")}},
        VeylMap{{"Bestimmungsbahnhof Kürzel", QStringLiteral("ABCDEF")}}};
    QMap<QString, VeylMap> cache;
    cache.insert(QStringLiteral("31806652007"), VeylMap{{"Gattung", QStringLiteral("Rns")}});
    e.cache = cache;
    auto* page = seite(e);
    seiteLaedt = [page] { return page->laedt(); };
    runTask(page->wagenlisteVorschau());
    ASSERT_EQ(wagenlistenDaten.size(), 1);
    const WagenlistenExportDaten& d = wagenlistenDaten[0];
    EXPECT_EQ(d.kurzVon, QStringLiteral("AHBW")) << "the page's operating point, never the wagons' codes";
    EXPECT_EQ(d.kurzNach, QStringLiteral("ABCDEF")) << "one character is too short, six are taken";
    EXPECT_EQ(d.von, QStringLiteral("Hamburg-Billwerder"));
    EXPECT_EQ(d.nach, QString()) << "nothing handed over";
    EXPECT_EQ(d.zugnummer, QStringLiteral("61234"));
    EXPECT_EQ(d.ersteller, QStringLiteral("Anna Muster"));
    EXPECT_EQ(d.bremsstellung, QStringLiteral("P")) << "the default";
    EXPECT_EQ(d.wagenCache, cache);
    EXPECT_EQ(d.wagen.size(), 2);
    EXPECT_EQ(ladendBeiWagenliste, true) << "the page shows its loading view while the PDF is made";
    EXPECT_FALSE(page->laedt());
    EXPECT_EQ(geoeffnet, QStringList{*wagenlistePfad});
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}

TEST_F(ZugvorbereitungPageTest, WagonListPreviewPrefersTheDestinationHandedOver)
{
    ZugvorbereitungEingaben e;
    e.bestimmungsbahnhofKuerzel = QStringLiteral("Maschen Rbf");
    e.bremsstellung = QStringLiteral("G");
    e.wagonList = QList<VeylMap>{VeylMap{{"Bestimmungsbahnhof Kürzel", QStringLiteral("MMF")},
                                         {"Sonstiges RID", QStringLiteral("UN 1203 Benzin")}}};
    auto* page = seite(e);
    runTask(page->wagenlisteVorschau());
    ASSERT_EQ(wagenlistenDaten.size(), 1);
    EXPECT_EQ(wagenlistenDaten[0].kurzNach, QStringLiteral("AMA"));
    EXPECT_EQ(wagenlistenDaten[0].nach, QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(wagenlistenDaten[0].kurzVon, QString()) << "an empty departure field gives no code";
    EXPECT_EQ(wagenlistenDaten[0].bremsstellung, QStringLiteral("G"));
    EXPECT_TRUE(wagenlistenDaten[0].gefahrgut);
}

TEST_F(ZugvorbereitungPageTest, WagonListPreviewFailuresAreSaidAndTheLoadingViewEnds)
{
    auto* leer = seite();
    runTask(leer->wagenlisteVorschau());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Keine Wagenliste vorhanden.")});
    EXPECT_TRUE(wagenlistenDaten.isEmpty());

    ZugvorbereitungEingaben e;
    e.wagonList = QList<VeylMap>{VeylMap{{"Wagennummer", QStringLiteral("31806652007")}}};
    auto* page = seite(e);
    wagenlistePfad.reset();
    runTask(page->wagenlisteVorschau());
    EXPECT_EQ(meldungen.last(), QStringLiteral("PDF Fehler"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(page->laedt());

    wagenlisteScheitert = true;
    runTask(page->wagenlisteVorschau());
    EXPECT_EQ(meldungen.last(), QStringLiteral("Fehler: Schrift fehlt"));
    EXPECT_FALSE(page->laedt());
}

TEST_F(ZugvorbereitungPageTest, EmailAttachesTheWagonListWithTheEmailCodes)
{
    ZugvorbereitungEingaben e;
    e.zugnummer = QStringLiteral("61234");
    e.wagonList = QList<VeylMap>{
        VeylMap{{"Versandbahnhof Kürzel", QStringLiteral("AMS")}, {"Sonstiges RID", QStringLiteral("un 1203")}},
        VeylMap{{"Bestimmungsbahnhof Kürzel", QStringLiteral("MMF")}}};
    auto* page = seite(e);
    wagenlisteAnhaengen = true;
    runTask(page->alsEmailSenden());
    EXPECT_EQ(wagenlisteAngeboten, true);
    ASSERT_EQ(wagenlistenDaten.size(), 1);
    EXPECT_EQ(wagenlistenDaten[0].kurzVon, QStringLiteral("AMS")) << "the e-mail's codes";
    EXPECT_EQ(wagenlistenDaten[0].kurzNach, QStringLiteral("MMF"));
    EXPECT_EQ(fortschrittBeiWagenliste, true) << "made under the running indicator";
    EXPECT_EQ(emailPdf, *pdfPfad);
    EXPECT_EQ(emailWagenliste, *wagenlistePfad) << "the wagon list is the second attachment";
    ASSERT_TRUE(emailInfo);
    EXPECT_EQ(wagenlistenDaten[0].gefahrgut, emailInfo->dangerousGoods) << "one rule for the PDF and the text";

    wagenlistePfad.reset();
    emailWagenliste = QStringLiteral("alt");
    runTask(page->alsEmailSenden());
    EXPECT_EQ(emailWagenliste, QString()) << "the e-mail goes on with the checklist alone";
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Wagenliste-PDF konnte nicht erstellt werden und fehlt in der E-Mail.")));

    wagenlisteAnhaengen = false;
    wagenlistenDaten.clear();
    runTask(page->alsEmailSenden());
    EXPECT_TRUE(wagenlistenDaten.isEmpty()) << "not chosen: not made";

    auto* ohneWagen = seite();
    wagenlisteAnhaengen = true;
    runTask(ohneWagen->alsEmailSenden());
    EXPECT_EQ(wagenlisteAngeboten, false);
    EXPECT_TRUE(wagenlistenDaten.isEmpty());
}

TEST_F(ZugvorbereitungPageTest, AttachmentDialogOffersTheWagonListOnlyWithWagons)
{
    themeSetzen(false);
    for (const bool mitWagen : {true, false}) {
        ZugvorbereitungEingaben e;
        if (mitWagen)
            e.wagonList = QList<VeylMap>{VeylMap{{"Wagennummer", QStringLiteral("31806652007")}}};
        MeldezettelZugvorbereitungPage::Umgebung u = umgebung();
        u.anhaengeWaehlen = nullptr;  // the page's own dialog
        auto* page = new MeldezettelZugvorbereitungPage(std::move(e), u, &window);
        window.setCentralWidget(page);
        window.show();
        QCoro::Task<void> senden = page->alsEmailSenden();
        QDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = window.findChild<QDialog*>(QStringLiteral("anhaengeWaehlen"));
            return dialog && dialog->isVisible();
        }));
        auto* wagenliste = dialog->findChild<QCheckBox*>(QStringLiteral("wagenliste"));
        auto* bremszettel = dialog->findChild<QCheckBox*>(QStringLiteral("bremszettel"));
        ASSERT_TRUE(bremszettel);
        EXPECT_TRUE(bremszettel->isChecked());
        bool hinweis = false;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            hinweis |= label->text() == QStringLiteral("Keine detaillierte Wagenliste verfügbar.");
        if (mitWagen) {
            ASSERT_TRUE(wagenliste);
            EXPECT_TRUE(wagenliste->isChecked());
            EXPECT_EQ(wagenliste->text(), QStringLiteral("Wagenliste anhängen"));
            EXPECT_FALSE(hinweis);
            bildSpeichern(*dialog, QStringLiteral("zugvorbereitung_anhaenge"));
            wagenliste->setChecked(false);
            dialog->accept();
        } else {
            EXPECT_FALSE(wagenliste);
            EXPECT_TRUE(hinweis);
            bildSpeichern(*dialog, QStringLiteral("zugvorbereitung_anhaenge_ohne_wagen"));
            dialog->reject();
        }
        runTask(std::move(senden));
        if (mitWagen) {
            EXPECT_EQ(emailPdf, *pdfPfad);
            EXPECT_TRUE(wagenlistenDaten.isEmpty()) << "unticked: no wagon list";
        }
    }
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
