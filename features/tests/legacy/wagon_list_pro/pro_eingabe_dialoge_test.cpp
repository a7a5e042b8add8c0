#include "legacy/wagon_list_pro/pro_eingabe_dialoge.h"

#include "legacy/wagon_list_pro/nummer_korrektur.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include "components/veyl_snack_bar.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::testing::runTask;

namespace {

// Answers the next dialog that opens with the given step.
void beimNaechstenDialog(std::function<void(QDialog*)> schritt)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, schritt] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            schritt(dialog);
            return;
        }
    });
    timer->start();
}

QStringList knoepfe(QDialog* dialog)
{
    QStringList texte;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisibleTo(dialog))
            texte.append(b->text());
    return texte;
}

QString titel(QDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("titel"))->text();
}

const Eingabefehler kKurzeGattung{QStringLiteral("Gattung"), QStringLiteral("Hinter dem …"), QStringLiteral("Bitte …"),
                                  EingabeFeld::gattung, false};
const Eingabefehler kLaenge{QStringLiteral("LüP (m)"), QStringLiteral("Die Länge über Puffer fehlt."), std::nullopt,
                            EingabeFeld::luep, true};
const Eingabefehler kTara{QStringLiteral("Leer (t)"), QStringLiteral("Das Eigengewicht fehlt."), std::nullopt,
                          EingabeFeld::leergewicht, true};

} // namespace

TEST(ProEingabeDialogeTest, a_warning_only_may_be_saved_anyway)
{
    QWidget seite;
    QString gesehen;
    QStringList angeboten;
    beimNaechstenDialog([&](QDialog* d) {
        gesehen = titel(d);
        angeboten = knoepfe(d);
        d->findChild<QPushButton*>(QStringLiteral("trotzdem"))->click();
    });
    std::optional<EingabeFeld> fokus;
    EXPECT_TRUE(runTask(ProEingabeDialoge::eingabefehler(&seite, {kKurzeGattung}, [&](EingabeFeld f) { fokus = f; })));
    EXPECT_EQ(gesehen, QStringLiteral("Eine Angabe fehlt"));
    EXPECT_EQ(angeboten, (QStringList{QStringLiteral("Trotzdem speichern"), QStringLiteral("Zum Feld springen")}));
    EXPECT_EQ(fokus, std::nullopt);
}

TEST(ProEingabeDialogeTest, blocking_findings_offer_no_override_and_send_to_the_first_field)
{
    QWidget seite;
    QString gesehen;
    QStringList angeboten;
    beimNaechstenDialog([&](QDialog* d) {
        gesehen = titel(d);
        angeboten = knoepfe(d);
        d->reject();
    });
    std::optional<EingabeFeld> fokus;
    EXPECT_FALSE(
        runTask(ProEingabeDialoge::eingabefehler(&seite, {kLaenge, kTara}, [&](EingabeFeld f) { fokus = f; })));
    EXPECT_EQ(gesehen, QStringLiteral("2 Angaben prüfen"));
    EXPECT_EQ(angeboten, QStringList{QStringLiteral("Zum ersten Feld springen")});
    EXPECT_EQ(fokus, EingabeFeld::luep);
}

TEST(ProEingabeDialogeTest, a_single_blocking_finding_is_a_message_with_the_way_to_its_field)
{
    bool hin = false;
    const VeylSnackBarMessage m = ProEingabeDialoge::fehlendesFeld(
        {QStringLiteral("Wagennummer"), QStringLiteral("Die Wagennummer ist unvollständig – 10 von 11 Ziffern."),
         std::nullopt, EingabeFeld::wagennummer, true},
        [&] { hin = true; });
    EXPECT_EQ(m.text, QStringLiteral("Wagennummer: Die Wagennummer ist unvollständig – 10 von 11 Ziffern."));
    EXPECT_EQ(m.actionLabel, QStringLiteral("HIN"));
    EXPECT_GT(m.duration, std::chrono::minutes(1));
    m.action();
    EXPECT_TRUE(hin);

    const VeylSnackBarMessage ohne = ProEingabeDialoge::fehlendesFeld({QStringLiteral("X"), QStringLiteral("Y")}, {});
    EXPECT_TRUE(ohne.actionLabel.isEmpty());
    EXPECT_EQ(ohne.duration, std::chrono::seconds(5));
}

TEST(ProEingabeDialogeTest, brake_scan_messages_name_where_the_values_came_from)
{
    EXPECT_EQ(ProEingabeDialoge::bremsScanMeldung(true).text, QStringLiteral("🤖 KI-Rückfall  •  Bremswerte erkannt"));
    EXPECT_EQ(ProEingabeDialoge::bremsScanMeldung(false).text, QStringLiteral("⚡ Lokal (ohne KI)  •  Bremswerte erkannt"));
    EXPECT_EQ(ProEingabeDialoge::bremsScanFehler({}).actionLabel, QStringLiteral("KI RETRY"));
}

TEST(ProEingabeDialogeTest, new_findings_replace_the_held_ones_only_when_they_differ)
{
    QStringList gehalten{QStringLiteral("a")};
    EXPECT_FALSE(ProEingabeDialoge::befundeUebernehmen(gehalten, {QStringLiteral("a")}));
    EXPECT_TRUE(ProEingabeDialoge::befundeUebernehmen(gehalten, {QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(gehalten.size(), 2);
}

TEST(ProEingabeDialogeTest, a_wrong_check_digit_is_scanned_again_once_then_corrected_in_the_dialog)
{
    struct Protokoll {
        QStringList meldungen;
        QList<int> neu;
        QStringList gesetzt;
        int korrekturen = 0;
        int ki = 0;
    } p;
    std::optional<NummerKorrekturErgebnis> antwort;
    ProEingabeDialoge::PruefzifferSeite seite;
    seite.angezeigt = [] { return true; };
    seite.meldung = [&](const VeylSnackBarMessage& m) { p.meldungen.append(m.text); };
    seite.neuScannen = [&](int versuch) { p.neu.append(versuch); };
    seite.korrektur = [&](QString) -> QCoro::Task<std::optional<NummerKorrekturErgebnis>> {
        ++p.korrekturen;
        return [](std::optional<NummerKorrekturErgebnis> a) -> QCoro::Task<std::optional<NummerKorrekturErgebnis>> {
            co_return a;
        }(antwort);
    };
    seite.mitKi = [&] { ++p.ki; };
    seite.nummerSetzen = [&](QString n) { p.gesetzt.append(n); };

    QElapsedTimer uhr;
    uhr.start();
    runTask(ProEingabeDialoge::pruefzifferFehlgeschlagen(QStringLiteral("338066520071"), 1, seite));
    EXPECT_GE(uhr.elapsed(), 550);
    EXPECT_EQ(p.meldungen, QStringList{QStringLiteral("Prüfziffer passt nicht (1 statt 7) - wird neu gescannt")});
    EXPECT_EQ(p.neu, QList<int>{2});
    EXPECT_EQ(p.korrekturen, 0);

    runTask(ProEingabeDialoge::pruefzifferFehlgeschlagen(QStringLiteral("338066520071"), 2, seite));
    EXPECT_EQ(p.korrekturen, 1);
    EXPECT_TRUE(p.gesetzt.isEmpty());

    antwort = NummerKorrekturErgebnis{std::nullopt, false};
    runTask(ProEingabeDialoge::pruefzifferFehlgeschlagen(QStringLiteral("338066520071"), 2, seite));
    EXPECT_EQ(p.gesetzt, QStringList{QStringLiteral("338066520071")});

    antwort = NummerKorrekturErgebnis{QStringLiteral("338066520077"), false};
    runTask(ProEingabeDialoge::pruefzifferFehlgeschlagen(QStringLiteral("338066520071"), 3, seite));
    EXPECT_EQ(p.gesetzt.last(), QStringLiteral("338066520077"));

    antwort = NummerKorrekturErgebnis{std::nullopt, true};
    runTask(ProEingabeDialoge::pruefzifferFehlgeschlagen(QStringLiteral("338066520071"), 2, seite));
    EXPECT_EQ(p.ki, 1);
    EXPECT_EQ(p.gesetzt.size(), 2);
}

TEST(ProEingabeDialogeTest, pictures_of_the_findings_warning_and_heavy_train_dialogs)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        QWidget seite;
        const auto bild = [dunkel](const char* name) {
            return [dunkel, name](QDialog* d) {
                bildschirm::speichern(*d, QString::fromLatin1(name), dunkel);
                d->reject();
            };
        };
        beimNaechstenDialog(bild("pro_eingabefehler"));
        (void)runTask(ProEingabeDialoge::eingabefehler(&seite, {kKurzeGattung, kLaenge}, {}));
        beimNaechstenDialog(bild("pro_wagenhinweis"));
        VeylMap satz;
        satz.insert(QStringLiteral("Wagennummer"), QStringLiteral("33 80 6652 007-7"));
        runTask(ProEingabeDialoge::einzelwagenWarnungen(
            &seite, satz, {QStringLiteral("🛑 Revision abgelaufen (seit 3 Tagen) – LU erforderlich!")}));
        beimNaechstenDialog(bild("pro_umstellhinweis"));
        runTask(ProEingabeDialoge::umstellhinweis(
            &seite, Umstellhinweis{1200.1, QStringLiteral("Wagen 1 bis 2 mit zusammen 6 Bremsen.")}));
    }
    bildschirm::themeSetzen(false);
}
