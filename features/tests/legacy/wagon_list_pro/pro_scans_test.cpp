#include "legacy/wagon_list_pro/pro_scans.h"

#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/nummer_korrektur.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_scan_dialoge.h"
#include "legacy/wagon_list_pro/pro_sprache.h"
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "bildschirm_test_support.h"
#include "scan_test_doubles.h"
#include "wagon_list_test_support.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "components/veyl_snack_bar.h"
#include "device/speech_recognition.h"
#include "rail/wagon_number.h"
#include "run_task.h"
#include "store_suite.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::compat::LegacyDi;
using veyl::legacy::wagon_list_pro::testing::jsonMap;
using veyl::legacy::wagon_list_pro::testing::QueueScanner;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

QString elf(const char* elfZiffern)
{
    return *rail::UicCheckDigit::complete(QString::fromLatin1(elfZiffern));
}

// A valid number with its check digit replaced by a wrong one.
QString falsch(const QString& gueltig)
{
    const int richtig = gueltig.right(1).toInt();
    return gueltig.left(11) + QString::number((richtig + 1) % 10);
}

QCoro::Task<QString> antwortAus(std::shared_ptr<std::deque<QString>> antworten, std::shared_ptr<int> gefragt)
{
    ++*gefragt;
    if (antworten->empty())
        co_return QString();
    const QString text = antworten->front();
    antworten->pop_front();
    co_return text;
}

QCoro::Task<void> merke(std::shared_ptr<QStringList> liste, QString nummer)
{
    liste->append(nummer);
    co_return;
}

QCoro::Task<bool> bekanntAus(std::shared_ptr<bool> bekannt, std::shared_ptr<int> gefragt)
{
    ++*gefragt;
    co_return *bekannt;
}

QCoro::Task<bool> hinweisAus(std::shared_ptr<bool> antwort, std::shared_ptr<int> gefragt)
{
    ++*gefragt;
    co_return *antwort;
}

QCoro::Task<std::optional<ImportResult>> ladelisteFake(std::shared_ptr<bool> scheitern, QList<VeylMap>* wagen)
{
    if (*scheitern)
        throw std::runtime_error("Datei kaputt");
    (*wagen)[1].insert(QStringLiteral("Gewicht Ladung"), 22.5);
    ImportResult r;
    r.matches = {jsonMap("{'pos': 2, 'number': '31804960255', 'weight': 22.5}")};
    r.notFound = {QStringLiteral("21804960000")};
    co_return r;
}

// Reads the text the test set last.
class TextMaschine final : public VeylTextRecognitionEngine {
public:
    explicit TextMaschine(std::shared_ptr<QString> text) : m_text(std::move(text)) {}
    QCoro::Task<QString> textOf(QString) override { co_return QString(*m_text); }
    QCoro::Task<void> close() override { co_return; }

private:
    std::shared_ptr<QString> m_text;
};

// A speech recognition that answers as scripted and hands results in on call.
class FakeSprache final : public ProSprache {
public:
    bool verfuegbar = true;
    int initialisiert = 0;
    int gehoert = 0;
    QString locale;
    BeiErgebnis ergebnis;
    BeiStatus status;

    QCoro::Task<bool> initialisieren(BeiFehler, BeiStatus s) override
    {
        ++initialisiert;
        status = s;
        co_return verfuegbar;
    }
    QCoro::Task<void> hoeren(QString l, BeiErgebnis e) override
    {
        ++gehoert;
        locale = l;
        ergebnis = e;
        co_return;
    }
    QCoro::Task<void> stoppen() override { co_return; }
};

struct Gemeldet {
    QString text;
    int ms = 0;
    std::optional<QColor> farbe;
    QString aktion;
    std::function<void()> tun;
};

// Answers the dialogs as they appear, one step per dialog.
class DialogSkript : public QObject {
public:
    using Schritt = std::function<void(QDialog*)>;
    DialogSkript()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &DialogSkript::schauen);
        m_timer.start();
    }
    DialogSkript& dann(Schritt schritt)
    {
        m_schritte << std::move(schritt);
        return *this;
    }
    bool fertig() const { return m_schritte.isEmpty(); }
    QStringList gesehen;

private:
    void schauen()
    {
        if (m_schritte.isEmpty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || dialog->property("geskriptet").toBool())
                continue;
            dialog->setProperty("geskriptet", true);
            gesehen << dialog->objectName();
            m_schritte.takeFirst()(dialog);
            return;
        }
    }
    QList<Schritt> m_schritte;
    QTimer m_timer;
};

QPushButton* knopf(QWidget* dialog, const char* name)
{
    auto* gefunden = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(gefunden) << name;
    return gefunden;
}

const QColor& kGruen = ProScans::kGruen;
const QColor& kIndigo = ProScans::kIndigo;
const QColor& kOrange = ProScans::kOrange;
const QColor& kRot = ProScans::kRot;
const QColor& kBlauGrau = ProScans::kBlauGrau;

// The full editor's state with the scans over fakes: the photo scanner,
// the text recognizer, the AI's answers, the master-data check, the look-up
// and the messages.
class ProScansTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seite.resize(900, 600);
        LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
    }
    void TearDown() override
    {
        scans.reset();
        LegacyDi::unregister<VeylFotoScanner>();
    }

    ProScans& bauen(ProScanUmgebung extra = {})
    {
        ProScanUmgebung u = std::move(extra);
        u.seite = &seite;
        u.meldung = [this](const VeylSnackBarMessage& m) {
            meldungen.push_back({m.text, int(m.duration.count()), m.background, m.actionLabel, m.action});
        };
        u.meldungenWeg = [this] { ++weggeraeumt; };
        u.nachschlagen = [this](QString nummer) { return merke(nachgeschlagen, std::move(nummer)); };
        auto ki = std::make_shared<ScanKiAnbindung>();
        std::shared_ptr<std::deque<QString>> a = kiAntworten;
        std::shared_ptr<int> g = kiGefragt;
        ki->wagennummer = [a, g](compat::GewaehlteDatei) { return antwortAus(a, g); };
        std::shared_ptr<std::deque<QString>> f = fotoAntworten;
        ki->fotoFrage = [f, g](ScanType) -> ScanFlowRunner::KiLeser {
            return [f, g](compat::GewaehlteDatei) { return antwortAus(f, g); };
        };
        u.ki = ki;
        if (!u.erkenner) {
            std::shared_ptr<QString> text = lokalerText;
            u.erkenner = std::make_shared<VeylTextRecognizer>(
                [text]() -> std::unique_ptr<VeylTextRecognitionEngine> { return std::make_unique<TextMaschine>(text); });
        }
        std::shared_ptr<bool> b = bekannt;
        std::shared_ptr<int> bg = bekanntGefragt;
        u.giltAlsBekannt = [b, bg](QString) { return bekanntAus(b, bg); };
        u.kiVerfuegbar = [] { return true; };
        if (!u.sprache)
            u.sprache = sprache;
        std::shared_ptr<bool> h = hinweisAntwort;
        std::shared_ptr<int> hg = hinweisGefragt;
        u.mikrofonHinweis = [h, hg] { return hinweisAus(h, hg); };
        u.heute = [] { return QDate(2026, 12, 17); };
        u.suchverlauf = &verlauf;
        scans = std::make_unique<ProScans>(zustand, std::move(u));
        return *scans;
    }

    ScanErgebnis foto(bool useAi = false)
    {
        ScanErgebnis e;
        e.image = compat::GewaehlteDatei{QStringLiteral("/tmp/wagen.jpg"), QStringLiteral("image/jpeg")};
        e.useAi = useAi;
        return e;
    }

    QStringList texte() const
    {
        QStringList t;
        for (const Gemeldet& m : meldungen)
            t << m.text;
        return t;
    }
    const Gemeldet* meldung(const QString& text) const
    {
        for (const Gemeldet& m : meldungen)
            if (m.text == text)
                return &m;
        return nullptr;
    }

    QueueScanner scanner;
    QWidget seite;
    WagonListProPageState zustand;
    compat::SearchHistoryService verlauf;
    std::unique_ptr<ProScans> scans;
    std::vector<Gemeldet> meldungen;
    int weggeraeumt = 0;
    std::shared_ptr<QStringList> nachgeschlagen = std::make_shared<QStringList>();
    std::shared_ptr<std::deque<QString>> kiAntworten = std::make_shared<std::deque<QString>>();
    std::shared_ptr<std::deque<QString>> fotoAntworten = std::make_shared<std::deque<QString>>();
    std::shared_ptr<int> kiGefragt = std::make_shared<int>(0);
    std::shared_ptr<QString> lokalerText = std::make_shared<QString>();
    std::shared_ptr<bool> bekannt = std::make_shared<bool>(true);
    std::shared_ptr<int> bekanntGefragt = std::make_shared<int>(0);
    std::shared_ptr<FakeSprache> sprache = std::make_shared<FakeSprache>();
    std::shared_ptr<bool> hinweisAntwort = std::make_shared<bool>(true);
    std::shared_ptr<int> hinweisGefragt = std::make_shared<int>(0);
};

// --- Photo recognition of wagon numbers -----------------------------------------------------------

TEST_F(ProScansTest, on_the_desktop_every_scan_shows_only_the_scanner_notice)
{
    LegacyDi::unregister<VeylFotoScanner>();
    ProScans& s = bauen();
    zustand.setText(ProText::Wagennummer, QStringLiteral("3380"));
    zustand.setText(ProText::Leergewicht, QStringLiteral("20,5"));
    const std::vector<std::function<void()>> scans_ = {
        [&] { runTask(s.pickImageAndRecognize()); },
        [&] { runTask(s.scanRevisionGrid()); },
        [&] { runTask(s.scanMaxLoad()); },
        [&] { runTask(s.scanLoadLimit()); },
        [&] { runTask(s.scanWagenLaenge()); },
        [&] { runTask(s.scanGefahrgutTafel()); },
        [&] { runTask(s.scanHalterEmail()); },
        [&] { runTask(s.scanHalterVkm()); },
        [&] { s.scanAndImportPrintedList(); },
        [&] { runTask(s.serienScanStarten()); },
        [&] { s.startCompleteWagonScan(); },
    };
    VeylSnackBarHost* host = VeylSnackBarHost::of(&seite);
    for (size_t i = 0; i < scans_.size(); ++i) {
        while (host->isShowing())
            host->dismiss();
        scans_[i]();
        EXPECT_EQ(host->currentText(), ProScan::kNichtVerfuegbar) << i;
        EXPECT_EQ(host->queued(), 0) << i;
    }
    EXPECT_EQ(zustand.text(ProText::Wagennummer), QStringLiteral("3380"));
    EXPECT_EQ(zustand.text(ProText::Leergewicht), QStringLiteral("20,5"));
    EXPECT_FALSE(zustand.isBusy);
    EXPECT_TRUE(meldungen.empty()) << texte().join(u'|').toStdString();
    EXPECT_TRUE(nachgeschlagen->isEmpty());
}

TEST_F(ProScansTest, a_live_number_is_taken_without_checks_and_keeps_a_typed_type_code)
{
    ProScans& s = bauen();
    const QString nummer = falsch(elf("33806652007"));
    zustand.setText(ProText::Gattung, QStringLiteral("Eanos"));
    ScanErgebnis live;
    live.number = nummer;
    live.gattung = QStringLiteral("SGNS");
    live.doppeltBestaetigt = true;
    scanner.results.push_back(live);
    runTask(s.pickImageAndRecognize());

    EXPECT_EQ(scanner.opened, QList<ScanType>{ScanType::wagonNumber});
    EXPECT_EQ(zustand.text(ProText::Wagennummer), nummer) << "a wrong check digit is not tested";
    EXPECT_EQ(*nachgeschlagen, QStringList{nummer});
    EXPECT_EQ(zustand.text(ProText::Gattung), QStringLiteral("Eanos"));
    EXPECT_EQ(zustand.doppeltBestaetigt, nummer.left(11));
    EXPECT_EQ(*bekanntGefragt, 0);
    EXPECT_EQ(*kiGefragt, 0);
    ASSERT_EQ(texte(), QStringList{QStringLiteral("Nummer erkannt via Live-Scan")});
    EXPECT_EQ(meldungen[0].ms, 2000);
    EXPECT_EQ(meldungen[0].farbe, kGruen);
    EXPECT_FALSE(zustand.isBusy);

    // An empty type code input takes the scanned one, formatted.
    zustand.setText(ProText::Gattung, QString());
    live.doppeltBestaetigt = false;
    scanner.results.push_back(live);
    runTask(s.pickImageAndRecognize());
    EXPECT_EQ(zustand.text(ProText::Gattung), QStringLiteral("Sgns"));
}

TEST_F(ProScansTest, thirteen_recognised_digits_are_cut_to_twelve_before_the_check_digit_test)
{
    ProScans& s = bauen();
    // Neither twelve-digit window of the answer is a valid number.
    const QString dreizehn = falsch(elf("33806652007")) + QStringLiteral("0");
    ASSERT_FALSE(rail::UicCheckDigit::isValid(dreizehn.mid(1)));
    kiAntworten->push_back(dreizehn);
    scanner.results.push_back(foto(true));
    runTask(s.pickImageAndRecognize());
    // The first failed attempt says so and scans again.
    EXPECT_TRUE(waitUntil([&] { return scanner.opened.size() == 2; }));
    EXPECT_TRUE(texte().contains(ProNummer::pruefzifferMeldung(dreizehn.left(12)))) << texte().join(u'|').toStdString();
    EXPECT_TRUE(nachgeschlagen->isEmpty());
    EXPECT_TRUE(zustand.text(ProText::Wagennummer).isEmpty());
}

TEST_F(ProScansTest, eleven_digits_pass_unchecked_and_an_ai_reading_gets_no_second_opinion)
{
    ProScans& s = bauen();
    *bekannt = false;
    kiAntworten->push_back(QStringLiteral("33806652007"));
    scanner.results.push_back(foto(true));
    runTask(s.pickImageAndRecognize());
    EXPECT_EQ(zustand.text(ProText::Wagennummer), QStringLiteral("33806652007"));
    EXPECT_EQ(*nachgeschlagen, QStringList{QStringLiteral("33806652007")});
    EXPECT_EQ(*bekanntGefragt, 0);
    const Gemeldet* erkannt = meldung(QStringLiteral("Nummer erkannt via KI-Prozessor (erzwungen)"));
    ASSERT_TRUE(erkannt);
    EXPECT_EQ(erkannt->farbe, kIndigo);
    EXPECT_FALSE(meldung(QStringLiteral("Nummer unkorrekt?"))) << "no KI SCAN offer after an AI reading";
}

TEST_F(ProScansTest, a_known_wagon_read_on_the_device_is_entered_and_offers_ki_scan_for_five_seconds)
{
    ProScans& s = bauen();
    const QString nummer = elf("33806652007");
    *lokalerText = ProNummer::formatUicAnzeige(nummer);
    scanner.results.push_back(foto());
    runTask(s.pickImageAndRecognize());

    EXPECT_EQ(zustand.text(ProText::Wagennummer), nummer);
    EXPECT_EQ(*nachgeschlagen, QStringList{nummer});
    EXPECT_EQ(*bekanntGefragt, 1);
    EXPECT_EQ(*kiGefragt, 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.front().text, QStringLiteral("Nummer erkannt via lokale Texterkennung"));
    EXPECT_EQ(meldungen.front().farbe, kGruen);
    const Gemeldet& angebot = meldungen.back();
    EXPECT_EQ(angebot.text, QStringLiteral("Nummer unkorrekt?"));
    EXPECT_EQ(angebot.aktion, QStringLiteral("KI SCAN"));
    EXPECT_EQ(angebot.ms, 5000);
    EXPECT_EQ(angebot.farbe, kIndigo);
    EXPECT_FALSE(zustand.isBusy);

    // "KI SCAN" reads the same photo by the AI only.
    const QString korrigiert = elf("31804960255");
    kiAntworten->push_back(korrigiert);
    angebot.tun();
    EXPECT_TRUE(waitUntil([&] { return nachgeschlagen->size() == 2; }));
    EXPECT_EQ(zustand.text(ProText::Wagennummer), korrigiert);
    EXPECT_TRUE(meldung(QStringLiteral("Erfolgreich korrigiert via KI-Prozessor")));
}

TEST_F(ProScansTest, a_new_wagon_gets_a_second_opinion_from_the_ai)
{
    const QString nummer = elf("33806652007");
    struct Fall {
        const char* name;
        QString kiAntwort;
        QString meldung;
    };
    const Fall faelle[] = {
        {"same reading", nummer, QStringLiteral("Beide Erkennungen stimmen überein - Wagen ist neu.")},
        {"no valid number", QStringLiteral("Error: Die KI hat nichts erkannt."),
         QStringLiteral("Wagen noch nicht in der Datenbank.")},
        {"empty answer", QString(), QStringLiteral("Wagen noch nicht in der Datenbank.")},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        nachgeschlagen->clear();
        ProScans& s = bauen();
        *bekannt = false;
        *lokalerText = ProNummer::formatUicAnzeige(nummer);
        kiAntworten->push_back(f.kiAntwort);
        scanner.results.push_back(foto());
        runTask(s.pickImageAndRecognize());
        EXPECT_TRUE(meldung(QString::fromUtf8("Wagen unbekannt - zweite Meinung wird eingeholt …"))) << f.name;
        const Gemeldet* m = meldung(f.meldung);
        ASSERT_TRUE(m) << f.name << ": " << texte().join(u'|').toStdString();
        EXPECT_EQ(m->farbe, kBlauGrau);
        EXPECT_EQ(m->ms, 2000);
        EXPECT_EQ(*nachgeschlagen, QStringList{nummer}) << f.name;
        EXPECT_EQ(zustand.text(ProText::Wagennummer), nummer) << f.name;
    }
}

TEST_F(ProScansTest, two_different_valid_readings_let_the_inspector_choose)
{
    const QString lokal = elf("33806652007");
    const QString ki = elf("33806652017");
    for (bool dunkel : {false, true}) {
        legacy::wagon_list_pro::bildschirm::themeSetzen(dunkel);
        nachgeschlagen->clear();
        ProScans& s = bauen();
        zustand.setText(ProText::Wagennummer, QStringLiteral("12"));
        *bekannt = false;
        *lokalerText = ProNummer::formatUicAnzeige(lokal);
        kiAntworten->push_back(ki);
        scanner.results.push_back(foto());
        DialogSkript skript;
        skript.dann([&](QDialog* d) {
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lokal"))->text(), ProNummer::formatUicAnzeige(lokal));
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("ki"))->text(), ProNummer::formatUicAnzeige(ki));
            EXPECT_TRUE(legacy::wagon_list_pro::bildschirm::speichern(*d, QStringLiteral("pro_zwei_nummern"), dunkel));
            knopf(d, "neuScannen")->click();
        });
        runTask(s.pickImageAndRecognize());
        EXPECT_EQ(skript.gesehen, QStringList{QStringLiteral("zweiNummern")});
        EXPECT_EQ(zustand.text(ProText::Wagennummer), QStringLiteral("12")) << "Neu scannen enters nothing";
        EXPECT_TRUE(nachgeschlagen->isEmpty());
    }

    // "KI übernehmen" and "Texterkennung" enter the one chosen.
    for (const auto& [knopfName, erwartet] : {std::pair{"kiUebernehmen", ki}, std::pair{"texterkennung", lokal}}) {
        nachgeschlagen->clear();
        ProScans& s = bauen();
        kiAntworten->push_back(ki);
        scanner.results.push_back(foto());
        DialogSkript skript;
        const char* name = knopfName;
        skript.dann([name](QDialog* d) { knopf(d, name)->click(); });
        runTask(s.pickImageAndRecognize());
        EXPECT_EQ(*nachgeschlagen, QStringList{erwartet}) << name;
    }
}

TEST_F(ProScansTest, an_ai_reading_with_a_wrong_check_digit_is_entered_after_the_warning)
{
    ProScans& s = bauen();
    const QString gueltig = elf("33806652007");
    const QString gelesen = falsch(gueltig);
    kiAntworten->push_back(gelesen);
    runTask(s.retryWithAi(*foto().image));
    EXPECT_EQ(zustand.text(ProText::Wagennummer), gelesen);
    EXPECT_EQ(*nachgeschlagen, QStringList{gelesen});
    const Gemeldet& warnung = meldungen.back();
    EXPECT_EQ(warnung.text, QStringLiteral("KI las ") + ProNummer::formatUicAnzeige(gelesen)
                                + QStringLiteral(" - Prüfziffer müsste ") + gueltig.right(1)
                                + QStringLiteral(" sein. Bitte am Wagen vergleichen."));
    EXPECT_EQ(warnung.ms, 6000);
    EXPECT_EQ(warnung.farbe, ProScans::kDunkelOrange);

    // Nothing read, or a failure text: red, nothing entered.
    for (const QString& antwort : {QString(), QStringLiteral("Error: Die KI hat nichts erkannt.")}) {
        meldungen.clear();
        nachgeschlagen->clear();
        kiAntworten->push_back(antwort);
        runTask(s.retryWithAi(*foto().image));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, antwort.isEmpty() ? QStringLiteral("Keine Nummer erkannt.")
                                                       : QStringLiteral("KI Fehler: ") + antwort);
        EXPECT_EQ(meldungen[0].farbe, kRot);
        EXPECT_EQ(meldungen[0].ms, 3000);
        EXPECT_TRUE(nachgeschlagen->isEmpty());
        EXPECT_FALSE(zustand.isBusy);
    }
}

TEST_F(ProScansTest, recognition_errors_and_readings_without_digits_end_in_their_notices)
{
    struct Fall {
        const char* name;
        QString kiAntwort;
        QString meldung;
        QColor farbe;
    };
    const Fall faelle[] = {
        {"AI failure", QStringLiteral("Error: Das KI-Kontingent ist erschöpft."),
         QStringLiteral("Scan-Fehler: Error: Das KI-Kontingent ist erschöpft."), kRot},
        {"nothing", QString(), QStringLiteral("Keine Nummer erkannt."), kRot},
        {"no digits", QStringLiteral("keine Nummer"), QStringLiteral("Keine Nummer erkannt."), kOrange},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        ProScans& s = bauen();
        kiAntworten->push_back(f.kiAntwort);
        scanner.results.push_back(foto(true));
        runTask(s.pickImageAndRecognize());
        ASSERT_FALSE(meldungen.empty()) << f.name;
        EXPECT_EQ(meldungen.back().text, f.meldung) << f.name;
        EXPECT_EQ(meldungen.back().farbe, f.farbe) << f.name;
        EXPECT_TRUE(nachgeschlagen->isEmpty()) << f.name;
        EXPECT_FALSE(zustand.isBusy) << f.name;
    }
}

// --- Markings ----------------------------------------------------------------------------------

TEST_F(ProScansTest, revision_grid_gives_the_next_revision_and_warns_when_the_interval_is_assumed)
{
    ProScans& s = bauen();
    EXPECT_TRUE(s.applyRevisionData(
        jsonMap("{'letztesDatum': '20.08.20', 'intervallJahre': 6, 'monatsZuschlag': 3}"), false));
    EXPECT_EQ(zustand.datumRevision, QDate(2026, 11, 20));
    EXPECT_EQ(zustand.text(ProText::Revision), QStringLiteral("20.11.2026"));
    EXPECT_EQ(zustand.currentDatumRevision, QStringLiteral("20.11.2026"));
    EXPECT_EQ(meldungen.back().text,
              QString::fromUtf8("⚡ Lokal (ohne KI)  •  Revision: 6 J. +3 M ab 20.08.2020 → 20.11.2026"));
    EXPECT_EQ(meldungen.back().farbe, kGruen);

    struct Fall {
        const char* werte;
        QDate letzte;
        QDate naechste;
        bool angenommen;
    };
    const Fall faelle[] = {
        {"{'letztesDatum': '20.08.2020', 'intervallJahre': 0}", QDate(2020, 8, 20), QDate(2026, 8, 20), true},
        {"{'letztesDatum': '20.08.2020'}", QDate(2020, 8, 20), QDate(2026, 8, 20), true},
        {"{'letztesDatum': '20.08.2020', 'intervallJahre': '4.5'}", QDate(2020, 8, 20), QDate(2026, 8, 20), true},
        {"{'letztesDatum': '20.08.2020', 'intervallJahre': 4, 'intervallAssumed': true}", QDate(2020, 8, 20),
         QDate(2024, 8, 20), true},
        {"{'letztesDatum': '20.08.30', 'intervallJahre': 6}", QDate(1930, 8, 20), QDate(1936, 8, 20), false},
        {"{'letztesDatum': '20.08.27', 'intervallJahre': 6}", QDate(2027, 8, 20), QDate(2033, 8, 20), false},
        {"{'letztesDatum': '31.01.2020', 'intervallJahre': 1, 'monatsZuschlag': 1}", QDate(2020, 1, 31),
         QDate(2021, 3, 3), false},
        {"{'letztesDatum': '15.06.2020', 'intervallJahre': 6, 'monatsZuschlag': 7}", QDate(2020, 6, 15),
         QDate(2027, 1, 15), false},
    };
    for (const Fall& f : faelle) {
        const std::optional<ProScans::Revision> r = ProScans::revisionAus(jsonMap(f.werte), QDate(2026, 12, 17));
        ASSERT_TRUE(r) << f.werte;
        EXPECT_EQ(r->letzte, f.letzte) << f.werte;
        EXPECT_EQ(r->naechste, f.naechste) << f.werte;
        EXPECT_EQ(r->angenommen, f.angenommen) << f.werte;
    }

    for (bool dunkel : {false, true}) {
        legacy::wagon_list_pro::bildschirm::themeSetzen(dunkel);
        DialogSkript skript;
        skript.dann([dunkel](QDialog* d) {
            EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("text"))->text().contains(
                QStringLiteral("nächste Revision = 20.08.2026.")));
            EXPECT_TRUE(legacy::wagon_list_pro::bildschirm::speichern(*d, QStringLiteral("pro_intervall"), dunkel));
            knopf(d, "verstanden")->click();
        });
        EXPECT_TRUE(s.applyRevisionData(jsonMap("{'letztesDatum': '20.08.2020', 'intervallJahre': 0}"), true));
        EXPECT_TRUE(waitUntil([&] { return skript.fertig(); }));
        EXPECT_EQ(skript.gesehen, QStringList{QStringLiteral("intervallNichtErkannt")});
        EXPECT_EQ(meldungen.back().farbe, kIndigo);
    }

    meldungen.clear();
    zustand.setText(ProText::Revision, QStringLiteral("01.01.2030"));
    EXPECT_FALSE(s.applyRevisionData(jsonMap("{'intervallJahre': 6}"), false));
    EXPECT_FALSE(s.applyRevisionData(jsonMap("{'letztesDatum': '31.02.2020'}"), false));
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("Kein Revisionsdatum erkannt."),
                                    QStringLiteral("Datum unlesbar: 31.02.2020")}));
    EXPECT_EQ(zustand.text(ProText::Revision), QStringLiteral("01.01.2030"));
}

TEST_F(ProScansTest, implausible_values_are_refused_and_the_inputs_keep_theirs)
{
    ProScans& s = bauen();
    struct Fall {
        const char* name;
        std::function<bool(const VeylMap&)> anwenden;
        const char* werte;
        bool genommen;
        ProText feld;
        QString text;
    };
    const auto maxLadung = [&](const VeylMap& w) { return s.applyMaxLoadData(w, false); };
    const auto leer = [&](const VeylMap& w) { return s.applyLoadLimitData(w, false); };
    const auto laenge = [&](const VeylMap& w) { return s.applyWagenLaenge(w, false); };
    const Fall faelle[] = {
        {"150 t", maxLadung, "{'maxLoad': 150}", true, ProText::MaxLadung, QStringLiteral("150,0")},
        {"150.1 t", maxLadung, "{'maxLoad': 150.1}", false, ProText::MaxLadung, QStringLiteral("alt")},
        {"4.9 t", maxLadung, "{'maxLoad': '4,9'}", false, ProText::MaxLadung, QStringLiteral("alt")},
        {"40 m", laenge, "{'laengeUeberPuffer': 40}", true, ProText::Luep, QStringLiteral("40,0")},
        {"19.74 m", laenge, "{'laengeUeberPuffer': 19.74}", true, ProText::Luep, QStringLiteral("19,74")},
        {"40.01 m", laenge, "{'laengeUeberPuffer': 40.01}", false, ProText::Luep, QStringLiteral("alt")},
        {"3000 kg", leer, "{'leerKg': 3000}", true, ProText::Leergewicht, QStringLiteral("3,0")},
        {"2999 kg", leer, "{'leerKg': 2999}", false, ProText::Leergewicht, QStringLiteral("alt")},
        {"24950 kg", leer, "{'leerKg': 24950}", true, ProText::Leergewicht, QStringLiteral("25,0")},
        {"24940 kg", leer, "{'leerKg': 24940}", true, ProText::Leergewicht, QStringLiteral("24,9")},
    };
    for (const Fall& f : faelle) {
        zustand.setText(f.feld, QStringLiteral("alt"));
        meldungen.clear();
        EXPECT_EQ(f.anwenden(jsonMap(f.werte)), f.genommen) << f.name;
        EXPECT_EQ(zustand.text(f.feld), f.text) << f.name;
        ASSERT_EQ(meldungen.size(), 1u) << f.name;
        EXPECT_EQ(meldungen[0].farbe, f.genommen ? kGruen : kOrange) << f.name;
    }
    EXPECT_EQ(zustand.currentMaxLadung, 150.0);

    // Holding force and handbrake kind count only when plausible.
    zustand.setText(ProText::Feststellbremse, QStringLiteral("35,0"));
    zustand.selectedFstb = QStringLiteral("H");
    for (const char* werte : {"{'leerKg': 21000, 'kN': 'null', 'fstbArt': 'X'}", "{'leerKg': 21000, 'kN': 0}",
                              "{'leerKg': 21000, 'kN': null, 'fstbArt': null}"}) {
        meldungen.clear();
        EXPECT_TRUE(s.applyLoadLimitData(jsonMap(werte), true)) << werte;
        EXPECT_EQ(zustand.text(ProText::Feststellbremse), QStringLiteral("35,0")) << werte;
        EXPECT_EQ(zustand.selectedFstb, QStringLiteral("H")) << werte;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8("🤖 KI-Rückfall  •  Leergewicht 21,0 t")) << werte;
    }
    meldungen.clear();
    EXPECT_TRUE(s.applyLoadLimitData(jsonMap("{'leerKg': 21000, 'kN': 40, 'fstbArt': '(H)'}"), false));
    EXPECT_EQ(zustand.text(ProText::Feststellbremse), QStringLiteral("40,0"));
    EXPECT_EQ(zustand.selectedFstb, QStringLiteral("(H)"));
    EXPECT_EQ(meldungen[0].text, QString::fromUtf8("⚡ Lokal (ohne KI)  •  Leergewicht 21,0 t, 40,0 kN  •  Fstb. Art = (H)"));
}

TEST_F(ProScansTest, a_marking_read_on_the_device_or_by_the_ai_reaches_the_entry_through_the_scanner)
{
    ProScans& s = bauen();
    ScanErgebnis geraet;
    geraet.daten.insert(QStringLiteral("maxLoadData"), jsonMap("{'maxLoad': 58.5}"));
    scanner.results.push_back(geraet);
    runTask(s.scanMaxLoad());
    EXPECT_EQ(zustand.text(ProText::MaxLadung), QStringLiteral("58,5"));
    EXPECT_EQ(meldungen.back().text, QString::fromUtf8("⚡ Lokal (ohne KI)  •  Max. Ladung 58,5 t"));
    EXPECT_FALSE(zustand.isBusy);
    EXPECT_EQ(zustand.busyText, QString::fromUtf8(WagonListProPageState::kBitteWarten));

    fotoAntworten->push_back(QStringLiteral("{\"laengeUeberPuffer\": 16.52}"));
    scanner.results.push_back(foto());
    runTask(s.scanWagenLaenge());
    EXPECT_EQ(zustand.text(ProText::Luep), QStringLiteral("16,52"));
    EXPECT_EQ(meldungen.back().text, QString::fromUtf8("🤖 KI-Rückfall  •  LüP 16,52 m"));
    EXPECT_EQ(meldungen.back().farbe, kIndigo);

    // An answer that is no values map: the table's text, red, after clearing the others.
    fotoAntworten->push_back(QStringLiteral("Ich sehe nichts"));
    scanner.results.push_back(foto());
    const int vorher = weggeraeumt;
    runTask(s.scanLoadLimit());
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Fehler: Konnte Anschrift nicht erkennen: Ich sehe nichts"));
    EXPECT_EQ(meldungen.back().farbe, kRot);
    EXPECT_GT(weggeraeumt, vorher);
}

TEST_F(ProScansTest, a_plate_sets_the_dangerous_goods_of_every_wagon_or_names_an_unknown_un_number)
{
    ProScans& s = bauen();
    zustand.ridListe = {jsonMap("{'UnNummer': '1203', 'Benennung': 'Benzin', 'Gefahrzettel': '3'}"),
                        jsonMap("{'UnNummer': 33, 'Benennung': 'Beispielstoff'}")};
    zustand.setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Sonstiges RID': 'Bremse aus!'}"),
                      jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804960255'}")});
    s.applyPlacardData(jsonMap("{'unNummer': '9999', 'kemlerzahl': '33'}"), false);
    EXPECT_EQ(meldungen.back().text,
              QString::fromUtf8("⚡ Lokal (ohne KI)  •  UN 9999 erkannt, aber nicht in der RID-Liste gefunden."));
    EXPECT_EQ(meldungen.back().farbe, kOrange);
    EXPECT_EQ(meldungen.back().ms, 5000);
    EXPECT_TRUE(zustand.text(ProText::GlobalRid).isEmpty());

    s.applyPlacardData(jsonMap("{'unNummer': 1203}"), true);
    EXPECT_EQ(zustand.text(ProText::GlobalRid), QStringLiteral("UN 1203, Gef 3"));
    const QList<VeylMap> wagen = zustand.wagen();
    EXPECT_TRUE(wagen[0].value(u"Sonstiges RID").toText().contains(QStringLiteral("UN 1203, Gef 3")));
    EXPECT_TRUE(wagen[0].value(u"Sonstiges RID").toText().contains(QStringLiteral("Bremse aus!")));
    EXPECT_EQ(wagen[1].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203, Gef 3"));
    EXPECT_EQ(meldungen.back().text, QString::fromUtf8("🤖 KI-Rückfall  •  UN 1203, Gef 3"));

    s.applyPlacardData(jsonMap("{'unNummer': '33'}"), false);
    EXPECT_EQ(zustand.text(ProText::GlobalRid), QStringLiteral("UN 0033"));
    EXPECT_EQ(zustand.wagen()[1].value(u"Sonstiges RID").toText(), QStringLiteral("UN 0033"))
        << "the previous preset is replaced";

    s.applyPlacardData(jsonMap("{'unNummer': 'UN'}"), false);
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Keine plausible UN-Nummer erkannt."));
}

TEST_F(ProScansTest, the_load_list_changes_the_listed_wagons_in_place_and_shows_its_result)
{
    ProScanUmgebung u;
    std::shared_ptr<bool> scheitern = std::make_shared<bool>(false);
    u.ladeliste = [scheitern](QMap<QString, VeylMap>, QList<VeylMap>* wagen) {
        return ladelisteFake(scheitern, wagen);
    };
    ProScans& s = bauen(u);
    zustand.setWagen({jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007'}"),
                      jsonMap("{'Wagennummer_RAW_11_DIGIT': '31804960255'}")});
    const WagenSatz zweiter = zustand.wagonList[1];
    DialogSkript skript;
    skript.dann([](QDialog* d) { d->accept(); });
    runTask(s.scanAndImportLoadList());
    EXPECT_TRUE(waitUntil([&] { return skript.fertig(); }));
    EXPECT_EQ(skript.gesehen.size(), 1);
    EXPECT_EQ(zustand.wagonList[1], zweiter) << "the record keeps its identity";
    EXPECT_EQ(zweiter->value(u"Gewicht Ladung").toDouble(), 22.5);
    EXPECT_FALSE(zustand.isBusy);

    *scheitern = true;
    runTask(s.scanAndImportLoadList());
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Fehler beim Import: Datei kaputt"));
    EXPECT_EQ(meldungen.back().farbe, kRot);
    EXPECT_FALSE(zustand.isBusy);
}

// --- Speech input -----------------------------------------------------------------------------------

TEST_F(ProScansTest, without_speech_recognition_the_notice_comes_and_no_consent_is_asked)
{
    // This desktop's recognition answers "not available".
    std::unique_ptr<device::SpeechRecognition> desktop = device::desktopSpeechRecognition();
    ProScanUmgebung u;
    u.sprache = ProSprache::ueber(*desktop);
    ProScans& s = bauen(u);
    QLineEdit bemerkung;
    runTask(s.toggleSpeechToText(&bemerkung));
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Spracherkennung nicht verfügbar.")});
    EXPECT_EQ(meldungen[0].ms, 4000);
    EXPECT_EQ(*hinweisGefragt, 0);
    EXPECT_FALSE(zustand.isListening);

    // No recognition at all: the same.
    ProScanUmgebung ohne;
    scans.reset();
    ProScans& s2 = bauen(ohne);
    s2.umgebung().sprache.reset();
    meldungen.clear();
    runTask(s2.toggleSpeechToText(&bemerkung));
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Spracherkennung nicht verfügbar.")});
    EXPECT_EQ(*hinweisGefragt, 0);
}

TEST_F(ProScansTest, dictating_fills_the_target_with_final_results_only)
{
    ProScans& s = bauen();
    QLineEdit nummer;
    nummer.setObjectName(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::wagennummer)));

    // The notice refused: nothing listens.
    *hinweisAntwort = false;
    runTask(s.toggleSpeechToText(&nummer));
    EXPECT_EQ(*hinweisGefragt, 1);
    EXPECT_EQ(sprache->gehoert, 0);
    EXPECT_FALSE(zustand.isListening);

    *hinweisAntwort = true;
    runTask(s.toggleSpeechToText(&nummer));
    EXPECT_TRUE(zustand.isListening);
    EXPECT_EQ(sprache->locale, QStringLiteral("de_DE"));
    sprache->ergebnis(QStringLiteral("drei drei 80"), false);
    EXPECT_TRUE(nummer.text().isEmpty()) << "not final";
    sprache->ergebnis(QStringLiteral("33 80 und 6652 dann 007 5 und 99"), true);
    EXPECT_EQ(nummer.text(), QStringLiteral("338066520075"));
    EXPECT_EQ(zustand.text(ProText::Wagennummer), QStringLiteral("338066520075"));
    EXPECT_EQ(nummer.cursorPosition(), 12);
    EXPECT_FALSE(zustand.isListening);

    // A remark with a selected word: only that word is replaced.
    QLineEdit bemerkung(QStringLiteral("Bremse defekt links"));
    bemerkung.setSelection(7, 6);
    runTask(s.toggleSpeechToText(&bemerkung));
    sprache->ergebnis(QStringLiteral("gut"), true);
    EXPECT_EQ(bemerkung.text(), QStringLiteral("Bremse gut links"));
    EXPECT_EQ(bemerkung.cursorPosition(), 10);

    // Without a selection the words are appended after a blank.
    runTask(s.toggleSpeechToText(&bemerkung));
    sprache->ergebnis(QStringLiteral("geprüft"), true);
    EXPECT_EQ(bemerkung.text(), QStringLiteral("Bremse gut links geprüft"));

    // A second press stops; "done" ends listening too.
    runTask(s.toggleSpeechToText(&bemerkung));
    EXPECT_TRUE(zustand.isListening);
    runTask(s.toggleSpeechToText(&bemerkung));
    EXPECT_FALSE(zustand.isListening);
    runTask(s.toggleSpeechToText(&bemerkung));
    sprache->status(QStringLiteral("done"));
    EXPECT_FALSE(zustand.isListening);
    runTask(s.toggleSpeechToText(nullptr));
    EXPECT_FALSE(zustand.isListening) << "no target: nothing happens";
}

TEST(ProSpracheTest, the_platforms_last_words_become_final_when_listening_ends)
{
    class Plattform final : public device::SpeechRecognition {
    public:
        OnStatus status;
        OnResult ergebnis;
        QCoro::Task<bool> initialize(OnError, OnStatus s) override
        {
            status = s;
            co_return true;
        }
        QCoro::Task<void> listen(QString, OnResult r) override
        {
            ergebnis = r;
            co_return;
        }
        QCoro::Task<void> stop() override { co_return; }
    } plattform;
    std::shared_ptr<ProSprache> sprache = ProSprache::ueber(plattform);
    QStringList gehoert;
    QStringList stati;
    ProSprache::BeiFehler fehler = [](const QString&) {};
    ProSprache::BeiStatus status = [&](const QString& s) { stati << s; };
    EXPECT_TRUE(runTask(sprache->initialisieren(fehler, status)));
    ProSprache::BeiErgebnis ergebnis = [&](const QString& w, bool endgueltig) {
        gehoert << (endgueltig ? QStringLiteral("!") : QString()) + w;
    };
    runTask(sprache->hoeren(QStringLiteral("de_DE"), ergebnis));
    plattform.ergebnis(QStringLiteral("drei"));
    plattform.ergebnis(QStringLiteral("drei acht"));
    plattform.status(QStringLiteral("done"));
    EXPECT_EQ(gehoert, (QStringList{QStringLiteral("drei"), QStringLiteral("drei acht"), QStringLiteral("!drei acht")}));
    EXPECT_EQ(stati, QStringList{QStringLiteral("done")});
}

// --- Keeper ------------------------------------------------------------------------------------------

EvuContact kontakt(const char* name, const char* vkm, QStringList mails = {}, QList<directory::MailingList> listen = {})
{
    return EvuContact(QString(), QString::fromUtf8(name), QString::fromUtf8(vkm), std::move(mails), {}, {},
                      std::move(listen));
}

TEST_F(ProScansTest, a_scanned_email_or_marking_finds_its_keeper_in_the_directory)
{
    ProScans& s = bauen();
    zustand.evuKontakte = {
        kontakt("Bahnlog", " whv ", {}),
        kontakt("Cargo Nord", "CN", {QStringLiteral("info@cargo-nord.example")},
                {directory::MailingList(QStringLiteral("Schaden"), {QStringLiteral("Schaden@Wagenhalter.example")})}),
    };
    ScanErgebnis email;
    email.email = QStringLiteral("schaden@wagenhalter.EXAMPLE");
    scanner.results.push_back(email);
    runTask(s.scanHalterEmail());
    EXPECT_EQ(zustand.text(ProText::Halter), QStringLiteral("Cargo Nord"));
    EXPECT_EQ(zustand.currentHalter, QStringLiteral("Cargo Nord"));
    EXPECT_EQ(zustand.currentHalterEmail, QStringLiteral("schaden@wagenhalter.EXAMPLE"));
    EXPECT_EQ(meldungen.back().text, QString::fromUtf8("⚡ Halter erkannt: Cargo Nord"));
    EXPECT_EQ(meldungen.back().farbe, kGruen);

    // A marking with country letters finds the entry by its keeper letters;
    // an entry without addresses leaves the earlier e-mail in place.
    ScanErgebnis vkm;
    vkm.vkm = QStringLiteral("D-WHV");
    scanner.results.push_back(vkm);
    runTask(s.scanHalterVkm());
    EXPECT_EQ(zustand.currentHalter, QStringLiteral("Bahnlog"));
    EXPECT_EQ(zustand.currentHalterEmail, QStringLiteral("schaden@wagenhalter.EXAMPLE"));
    EXPECT_EQ(meldungen.back().text, QString::fromUtf8("⚡ D-WHV  →  Bahnlog"));

    // Read from the photo by the device's recognizer.
    *lokalerText = QStringLiteral("33 80 6652 007-5  RIV  D-CN  Eanos");
    scanner.results.push_back(foto());
    runTask(s.scanHalterVkm());
    EXPECT_EQ(zustand.currentHalter, QStringLiteral("Cargo Nord"));
    EXPECT_EQ(zustand.currentHalterEmail, QStringLiteral("info@cargo-nord.example"));

    // Nothing read.
    *lokalerText = QStringLiteral("nichts");
    scanner.results.push_back(foto());
    runTask(s.scanHalterEmail());
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Keine E-Mail-Adresse erkannt."));
    EXPECT_EQ(meldungen.back().farbe, kOrange);
    scanner.results.push_back(foto());
    runTask(s.scanHalterVkm());
    EXPECT_EQ(meldungen.back().text, QStringLiteral("Kein Halterkürzel (VKM) erkannt."));
    EXPECT_FALSE(zustand.isBusy);
}

TEST_F(ProScansTest, the_keeper_search_takes_a_keeper_typed_by_hand_at_once_and_finds_it_next_time)
{
    ProScans& s = bauen();
    zustand.evuKontakte = {kontakt("Cargo Nord", "CN", {QStringLiteral("info@cargo-nord.example")}),
                           kontakt("Zeta Rail", "ZR", {})};
    zustand.currentHalterEmail = QStringLiteral("alt@example.org");
    DialogSkript skript;
    skript
        .dann([](QDialog* d) {
            auto* panel = d->findChild<compat::GenericSearchPanel*>();
            panel->applySearchUpdate(QStringLiteral("Alpha Wagen"));
            panel->flushSearch();
            EXPECT_EQ(panel->view(), compat::GenericSearchPanel::View::noResults);
            panel->addButton()->click();
        })
        .dann([](QDialog* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("halterManuell"));
            auto* dialog = static_cast<HalterManuellDialog*>(d);
            EXPECT_EQ(dialog->name()->text(), QStringLiteral("Alpha Wagen"));
            dialog->name()->setText(QStringLiteral("   "));
            dialog->uebernehmen()->click();
            EXPECT_FALSE(dialog->pflicht()->isHidden()) << "Pflichtfeld";
            dialog->name()->setText(QStringLiteral(" Alpha Wagen "));
            dialog->uebernehmen()->click();
        });
    runTask(s.openHalterSearchForPopup());
    EXPECT_EQ(zustand.text(ProText::Halter), QStringLiteral("Alpha Wagen"));
    EXPECT_EQ(zustand.currentHalterEmail, std::nullopt) << "a keeper without address clears it";
    ASSERT_EQ(zustand.evuKontakte.size(), 3);
    EXPECT_EQ(zustand.evuKontakte[0].name(), QStringLiteral("Alpha Wagen")) << "sorted by name";

    DialogSkript weiter;
    weiter.dann([](QDialog* d) {
        auto* panel = d->findChild<compat::GenericSearchPanel*>();
        panel->applySearchUpdate(QStringLiteral("alpha"));
        panel->flushSearch();
        ASSERT_EQ(panel->rows().size(), 1);
        panel->tapRow(0);
    });
    runTask(s.openHalterSearchForPopup());
    EXPECT_EQ(zustand.currentHalter, QStringLiteral("Alpha Wagen"));

    // The filter looks at name, marking and every address, in any case.
    DialogSkript filter;
    filter.dann([](QDialog* d) {
        auto* panel = d->findChild<compat::GenericSearchPanel*>();
        panel->applySearchUpdate(QStringLiteral("CARGO-NORD.ex"));
        panel->flushSearch();
        ASSERT_EQ(panel->rows().size(), 1);
        panel->tapRow(0);
    });
    runTask(s.openHalterSearchForPopup());
    EXPECT_EQ(zustand.currentHalter, QStringLiteral("Cargo Nord"));
    EXPECT_EQ(zustand.currentHalterEmail, QStringLiteral("info@cargo-nord.example"));
}

TEST(ProHalterManuellTest, the_manual_keeper_needs_a_name_and_is_drawn_in_both_themes)
{
    for (bool dunkel : {false, true}) {
        legacy::wagon_list_pro::bildschirm::themeSetzen(dunkel);
        HalterManuellDialog dialog(QStringLiteral("Alpha"));
        dialog.name()->clear();
        dialog.uebernehmen()->click();
        EXPECT_FALSE(dialog.pflicht()->isHidden());
        EXPECT_FALSE(dialog.ergebnis());
        EXPECT_TRUE(legacy::wagon_list_pro::bildschirm::speichern(dialog, QStringLiteral("pro_halter_manuell"), dunkel));
        dialog.name()->setText(QStringLiteral(" Alpha Wagen "));
        dialog.email()->setText(QStringLiteral("  "));
        dialog.uebernehmen()->click();
        ASSERT_TRUE(dialog.ergebnis());
        EXPECT_EQ(dialog.ergebnis()->name(), QStringLiteral("Alpha Wagen"));
        EXPECT_TRUE(dialog.ergebnis()->emails().isEmpty());
        EXPECT_TRUE(dialog.ergebnis()->vkm().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(ProScansTest, the_keeper_scan_sheet_starts_the_chosen_scan)
{
    LegacyDi::unregister<VeylFotoScanner>();
    ProScans& s = bauen();
    seite.show();
    for (bool dunkel : {false, true}) {
        legacy::wagon_list_pro::bildschirm::themeSetzen(dunkel);
        // After the sheet's slide-in.
        QTimer::singleShot(600, &seite, [&, dunkel] {
            auto* blatt = seite.window()->findChild<VeylBottomSheet*>(QStringLiteral("halterScanBlatt"));
            ASSERT_TRUE(blatt);
            EXPECT_TRUE(legacy::wagon_list_pro::bildschirm::speichern(seite, QStringLiteral("pro_halter_scan_wahl"),
                                                                      dunkel));
            knopf(blatt, dunkel ? "email" : "vkm")->click();
        });
        runTask(s.showHalterScanChooser());
        EXPECT_EQ(VeylSnackBarHost::of(&seite)->currentText(), ProScan::kNichtVerfuegbar);
    }
}

class ProHalterSpeichernTest : public veyl::testing::StoreSuite {
protected:
    void oeffnen(VeylRole rolle)
    {
        scans.reset();
        zustand.reset();
        welt.reset();
        meldungen.clear();
        gcu = 0;
        welt = std::make_unique<legacy::wagon_list_pro::testing::FacadeWorld>(
            store(), veyl::testing::sessionOf("t1", "u1", {rolle}));
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        WagonListProEingaben eingaben;
        eingaben.daten = welt->daten();
        zustand = std::make_unique<WagonListProPageState>(eingaben);
        zustand->evuKontakte = {kontakt("Zeta Rail", "ZR", {})};
        ProScanUmgebung u;
        u.seite = &seite;
        u.meldung = [this](const VeylSnackBarMessage& m) { meldungen.push_back({m.text, 0, m.background, {}, {}}); };
        u.meldungenWeg = [] {};
        u.gcuBureau = [this] { ++gcu; };
        scans = std::make_unique<ProScans>(*zustand, u);
    }

    std::unique_ptr<legacy::wagon_list_pro::testing::FacadeWorld> welt;
    QWidget seite;
    std::unique_ptr<WagonListProPageState> zustand;
    std::unique_ptr<ProScans> scans;
    std::vector<Gemeldet> meldungen;
    int gcu = 0;
};

TEST_P(ProHalterSpeichernTest, an_unknown_marking_opens_the_dialog_which_stores_the_keeper_where_the_user_may)
{
    for (const auto& [rolle, gespeichert] : {std::pair{VeylRole::driver, false}, std::pair{VeylRole::admin, true}}) {
        oeffnen(rolle);
        zustand->currentHalterEmail = QStringLiteral("alt@example.org");
        const bool dunkel = gespeichert;
        legacy::wagon_list_pro::bildschirm::themeSetzen(dunkel);
        DialogSkript skript;
        skript.dann([&, dunkel](QDialog* d) {
            auto* dialog = static_cast<HalterNichtGefundenDialog*>(d);
            EXPECT_EQ(dialog->hinweis()->text(),
                      QStringLiteral("Zum Halterkürzel 'WHV' ist noch kein Halter hinterlegt. Bitte neu erfassen:"));
            EXPECT_EQ(dialog->vkm()->text(), QStringLiteral("WHV"));
            EXPECT_TRUE(dialog->email()->text().isEmpty());
            dialog->gcu()->click();
            dialog->name()->setText(QStringLiteral("  "));
            dialog->speichernKnopf()->click();
            EXPECT_FALSE(dialog->pflicht()->isHidden());
            EXPECT_TRUE(dialog->isVisible()) << "a blank name stores nothing";
            EXPECT_TRUE(legacy::wagon_list_pro::bildschirm::speichern(*dialog, QStringLiteral("pro_halter_nicht_gefunden"),
                                                                      dunkel));
            dialog->name()->setText(QStringLiteral(" Wagenhalter Vogel "));
            dialog->email()->setText(QStringLiteral(" dispo@vogel.example "));
            dialog->speichernKnopf()->click();
        });
        runTask(scans->handleScannedHalterVkm(QStringLiteral("D-WHV")));
        EXPECT_EQ(skript.gesehen, QStringList{QStringLiteral("halterNichtGefunden")});
        EXPECT_EQ(gcu, 1);
        EXPECT_EQ(zustand->text(ProText::Halter), QStringLiteral("Wagenhalter Vogel"));
        EXPECT_EQ(zustand->currentHalterEmail, QStringLiteral("dispo@vogel.example"));
        ASSERT_EQ(zustand->evuKontakte.size(), 2);
        EXPECT_EQ(zustand->evuKontakte[0].name(), QStringLiteral("Wagenhalter Vogel"));
        EXPECT_EQ(zustand->evuKontakte[0].vkm(), QStringLiteral("WHV"));
        EXPECT_EQ(zustand->evuKontakte[0].source(), QStringLiteral("System"));
        ASSERT_FALSE(meldungen.empty());
        if (gespeichert) {
            EXPECT_EQ(meldungen.back().text, QStringLiteral("Halter 'Wagenhalter Vogel' gespeichert"));
            EXPECT_EQ(meldungen.back().farbe, kGruen);
        } else {
            EXPECT_EQ(meldungen.back().text,
                      QStringLiteral("Halter 'Wagenhalter Vogel' für diese Liste übernommen - das EVU-Verzeichnis "
                                     "pflegt die Disposition."));
            EXPECT_EQ(meldungen.back().farbe, kOrange);
        }
        const QList<EvuContact> verzeichnis = runTask(welt->daten().evuKontakte());
        EXPECT_EQ(verzeichnis.size(), gespeichert ? 1 : 0);
        scans.reset();
    }
}

TEST_P(ProHalterSpeichernTest, an_unknown_email_opens_the_dialog_with_the_address_and_cancel_changes_nothing)
{
    oeffnen(VeylRole::driver);
    DialogSkript skript;
    skript.dann([](QDialog* d) {
        auto* dialog = static_cast<HalterNichtGefundenDialog*>(d);
        EXPECT_EQ(dialog->hinweis()->text(),
                  QStringLiteral("Zur E-Mail 'dispo@vogel.example' ist noch kein Halter hinterlegt. Bitte neu erfassen:"));
        EXPECT_EQ(dialog->email()->text(), QStringLiteral("dispo@vogel.example"));
        dialog->abbrechen()->click();
    });
    runTask(scans->handleScannedHalterEmail(QStringLiteral("dispo@vogel.example")));
    EXPECT_EQ(skript.gesehen, QStringList{QStringLiteral("halterNichtGefunden")});
    EXPECT_TRUE(zustand->text(ProText::Halter).isEmpty());
    EXPECT_EQ(zustand->evuKontakte.size(), 1);
}

// The page's cockpit hooks and tools on this desktop: each ends in its notice.
TEST(ProScansSeiteTest, the_cockpit_and_the_tools_end_in_their_notices_on_the_desktop)
{
    LegacyDi::unregister<VeylFotoScanner>();
    compat::SearchHistoryService verlauf;
    WagonListProEingaben eingaben;
    eingaben.suchverlauf = &verlauf;
    WagonListProPage seite(eingaben);
    seite.resize(1280, 820);
    seite.show();
    ASSERT_TRUE(waitUntil([&] { return !seite.zustand().isRestoring; }));
    VeylSnackBarHost* host = VeylSnackBarHost::of(&seite);
    const auto leeren = [host] {
        while (host->isShowing())
            host->dismiss();
    };
    const auto werkzeug = [&](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* k : seite.findChildren<QAbstractButton*>(name))
            if (k->isVisibleTo(&seite))
                return k;
        for (QToolButton* k : seite.findChildren<QToolButton*>())
            if (k->toolTip() == name && k->isVisibleTo(&seite))
                return k;
        return nullptr;
    };
    for (const QString& name : {QStringLiteral("Wagennummer scannen"), QStringLiteral("Gewichtsanschrift scannen"),
                               QStringLiteral("serienscan"), QStringLiteral("komplettscan"),
                               QStringLiteral("papierliste"), QStringLiteral("gefahrgutScan")}) {
        leeren();
        QAbstractButton* knopf = werkzeug(name);
        ASSERT_TRUE(knopf) << name.toStdString();
        knopf->click();
        EXPECT_TRUE(waitUntil([&] { return host->currentText() == ProScan::kNichtVerfuegbar; })) << name.toStdString();
    }
    leeren();
    QAbstractButton* mikro = werkzeug(QStringLiteral("Spracheingabe"));
    ASSERT_TRUE(mikro);
    mikro->click();
    EXPECT_TRUE(waitUntil([&] { return host->currentText() == QStringLiteral("Spracherkennung nicht verfügbar."); }));
    EXPECT_FALSE(seite.zustand().isListening);
    leeren();
}

INSTANTIATE_TEST_SUITE_P(Stores, ProHalterSpeichernTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
