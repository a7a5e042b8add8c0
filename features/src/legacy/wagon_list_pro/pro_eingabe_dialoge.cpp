#include "legacy/wagon_list_pro/pro_eingabe_dialoge.h"

#include "legacy/wagon_list_pro/nummer_korrektur.h"
#include "legacy/wagon_list_pro/pro_wagen_speichern.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_validator_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"

#include <QCoroTimer>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kPdTiefOrange(0xE6, 0x51, 0x00);
const QColor kPdDunkelOrange(0xBF, 0x36, 0x0C);
const QColor kPdIndigo(0x39, 0x49, 0xAB);
const QColor kPdGruen(0x2E, 0x7D, 0x32);
// The space between the rows of these dialogs' content.
const int kPdAbstand = 8;

QLabel* pdText(const QString& inhalt, QWidget* parent, bool fett = false)
{
    auto* label = VeylStyle::label(inhalt, fett ? "titleSmall" : "bodyMedium", parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

VeylSnackBarMessage ProEingabeDialoge::fehlendesFeld(const Eingabefehler& fehler, std::function<void()> hin)
{
    VeylSnackBarMessage meldung;
    meldung.text = fehler.feld + QStringLiteral(": ") + fehler.meldung;
    meldung.background = kPdTiefOrange;
    if (fehler.fokus) {
        meldung.actionLabel = QStringLiteral("HIN");
        meldung.action = std::move(hin);
        // Stays until the action is used or the message dismissed.
        meldung.duration = std::chrono::hours(24);
    } else {
        meldung.duration = std::chrono::seconds(5);
    }
    return meldung;
}

QCoro::Task<bool> ProEingabeDialoge::eingabefehler(QPointer<QWidget> context, QList<Eingabefehler> fehler,
                                                   std::function<void(EingabeFeld)> fokus)
{
    const bool sperrt = std::any_of(fehler.cbegin(), fehler.cend(), [](const Eingabefehler& f) { return f.sperrt; });
    DialogGerippe g = dialogGerippe(context, QStringLiteral("eingabefehler"),
                                    sperrt ? QStringLiteral("error") : QStringLiteral("info"),
                                    ProEingabeRegeln::fehlerTitel(int(fehler.size())),
                                    sperrt ? QColor(0xD3, 0x2F, 0x2F) : QColor(0xFF, 0x98, 0x00), kPdAbstand);
    auto* scroll = new QScrollArea(g.dialog);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* liste = new QWidget(scroll);
    auto* spalte = new QVBoxLayout(liste);
    spalte->setContentsMargins(0, 0, 0, 0);
    for (const Eingabefehler& f : fehler) {
        auto* zeile = new QHBoxLayout;
        auto* symbol = new VeylIconView(f.sperrt ? QStringLiteral("close") : QStringLiteral("edit"), 18, liste);
        const QColor farbe = f.sperrt ? QColor(0xD3, 0x2F, 0x2F) : QColor(0xFF, 0x98, 0x00);
        symbol->setColorPicker([farbe](const VeylColors&) { return farbe; });
        zeile->addWidget(symbol, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->addWidget(pdText(f.feld + QStringLiteral(": ") + f.meldung, liste, true));
        if (f.erklaerung)
            texte->addWidget(pdText(*f.erklaerung, liste));
        zeile->addLayout(texte, 1);
        spalte->addLayout(zeile);
    }
    spalte->addStretch(1);
    scroll->setWidget(liste);
    g.inhalt->addWidget(scroll, 1);
    g.dialog->setFixedWidth(468);
    if (!sperrt) {
        QPushButton* trotzdem = VeylStyle::filledButton(QStringLiteral("Trotzdem speichern"), g.dialog);
        trotzdem->setObjectName(QStringLiteral("trotzdem"));
        QObject::connect(trotzdem, &QPushButton::clicked, g.dialog, &QDialog::accept);
        g.knoepfe->addWidget(trotzdem);
    }
    QPushButton* springen = VeylStyle::outlinedButton(
        fehler.size() == 1 ? QStringLiteral("Zum Feld springen") : QStringLiteral("Zum ersten Feld springen"), g.dialog);
    springen->setObjectName(QStringLiteral("springen"));
    QObject::connect(springen, &QPushButton::clicked, g.dialog, &QDialog::reject);
    g.knoepfe->addWidget(springen);
    const int antwort = co_await dialogAntwort(g.dialog);
    if (antwort == QDialog::Accepted)
        co_return true;
    if (context && fokus && !fehler.isEmpty()) {
        std::optional<EingabeFeld> ziel = fehler.first().fokus;
        for (const Eingabefehler& f : fehler) {
            if (f.fokus) {
                ziel = f.fokus;
                break;
            }
        }
        if (ziel)
            fokus(*ziel);
    }
    co_return false;
}

QCoro::Task<bool> ProEingabeDialoge::frage(QPointer<QWidget> context, QString titel, QString text, QString ja,
                                           bool rot)
{
    const std::optional<QString> abbrechen = QStringLiteral("Abbrechen");
    QCoro::Task<bool> frage = veylConfirm(context.data(), titel, text, ja, abbrechen, rot);
    co_return co_await std::move(frage);
}

QCoro::Task<void> ProEingabeDialoge::einzelwagenWarnungen(QPointer<QWidget> context, VeylMap satz,
                                                          QStringList warnungen)
{
    const QString nummer = satz.value(u"Wagennummer").toText();
    DialogGerippe g = dialogGerippe(context, QStringLiteral("wagenhinweis"), QStringLiteral("warning_amber"),
                                    QStringLiteral("Hinweis zu ") + (nummer.isEmpty() ? QStringLiteral("Wagen") : nummer),
                                    QColor(0xFF, 0x98, 0x00), kPdAbstand);
    for (const QString& warnung : warnungen)
        g.inhalt->addWidget(new PruefBefund(warnung, g.dialog));
    QPushButton* verstanden = VeylStyle::filledButton(QStringLiteral("Verstanden"), g.dialog);
    verstanden->setObjectName(QStringLiteral("verstanden"));
    QObject::connect(verstanden, &QPushButton::clicked, g.dialog, &QDialog::accept);
    g.knoepfe->addWidget(verstanden);
    co_await dialogAntwort(g.dialog);
}

void ProEingabeDialoge::speichernDialoge(SpeichernSeite& s, QPointer<QWidget> seite, const QObject* besitzer,
                                         std::function<void(EingabeFeld)> fokus,
                                         std::function<void(const VeylSnackBarMessage&)> zeigen,
                                         std::function<void()> meldungenWeg)
{
    s.fehlendesFeld = [fokus, zeigen, meldungenWeg](const Eingabefehler& fehler) {
        if (meldungenWeg)
            meldungenWeg();
        const std::optional<EingabeFeld> ziel = fehler.fokus;
        if (zeigen)
            zeigen(fehlendesFeld(fehler, [fokus, ziel] {
                if (fokus && ziel)
                    fokus(*ziel);
            }));
    };
    s.eingabefehler = [seite, fokus](QList<Eingabefehler> fehler) {
        return eingabefehler(seite, std::move(fehler), fokus);
    };
    s.frage = [seite](QString titel, QString text, QString ja, bool rot) {
        return frage(seite, std::move(titel), std::move(text), std::move(ja), rot);
    };
    QPointer<const QObject> halter(besitzer);
    s.warnungenZeigen = [seite, halter](VeylMap satz, QStringList warnungen) {
        if (halter)
            detach(einzelwagenWarnungen(seite, std::move(satz), std::move(warnungen)), halter.data(),
                   QStringLiteral("Hinweis zum Wagen"));
    };
    s.heute = [] { return QDate::currentDate(); };
}

VeylSnackBarMessage ProEingabeDialoge::bearbeitetMeldung(int position)
{
    return VeylSnackBarMessage{QStringLiteral("Wagen ") + QString::number(position + 1)
                                   + QStringLiteral(" wird bearbeitet..."),
                               {},
                               {},
                               std::chrono::seconds(1),
                               QColor(0x15, 0x65, 0xC0)};
}

QCoro::Task<void> ProEingabeDialoge::umstellhinweis(QPointer<QWidget> context, Umstellhinweis hinweis)
{
    DialogGerippe g = dialogGerippe(context, QStringLiteral("umstellhinweis"), QStringLiteral("swap_horiz"),
                                    QStringLiteral("Bremsstellung umgestellt"), QColor(0xFF, 0x98, 0x00), kPdAbstand);
    g.inhalt->addWidget(pdText(hinweis.gewichtSatz(), g.dialog));
    g.inhalt->addWidget(pdText(Umstellhinweis::regelSatz(), g.dialog));
    g.inhalt->addWidget(pdText(hinweis.umzustellenSatz(), g.dialog, true));
    auto* kasten = new QFrame(g.dialog);
    kasten->setObjectName(QStringLiteral("hinweisKasten"));
    kasten->setStyleSheet(QStringLiteral("#hinweisKasten { border: 1.5px solid #FF9800; border-radius: 8px; }"));
    auto* kastenSpalte = new QVBoxLayout(kasten);
    kastenSpalte->addWidget(pdText(Umstellhinweis::hinweisSatz(), kasten, true));
    g.inhalt->addWidget(kasten);
    g.dialog->setFixedWidth(460);
    QPushButton* verstanden = VeylStyle::filledButton(QStringLiteral("Verstanden"), g.dialog);
    verstanden->setObjectName(QStringLiteral("verstanden"));
    QObject::connect(verstanden, &QPushButton::clicked, g.dialog, &QDialog::accept);
    g.knoepfe->addWidget(verstanden);
    co_await dialogAntwort(g.dialog);
}

QCoro::Task<void> ProEingabeDialoge::pruefbericht(QPointer<QWidget> context, QStringList befunde,
                                                  std::function<void(const VeylSnackBarMessage&)> meldung)
{
    if (!context)
        co_return;
    if (!befunde.isEmpty()) {
        QCoro::Task<void> bericht = WagenlisteDialoge::pruefbericht(context, befunde);
        co_await std::move(bericht);
        co_return;
    }
    if (meldung)
        meldung(VeylSnackBarMessage{QStringLiteral("✅ Keine Probleme gefunden. Liste ist plausibel."),
                                    {},
                                    {},
                                    std::chrono::seconds(2),
                                    VeylContext::veylColors(context.data()).success.base});
}

bool ProEingabeDialoge::befundeUebernehmen(QStringList& gehalten, const QStringList& neu)
{
    if (gehalten == neu)
        return false;
    gehalten = neu;
    return true;
}

VeylSnackBarMessage ProEingabeDialoge::bremsScanMeldung(bool viaAi)
{
    return VeylSnackBarMessage{(viaAi ? QStringLiteral("🤖 KI-Rückfall") : QStringLiteral("⚡ Lokal (ohne KI)"))
                                   + QStringLiteral("  •  Bremswerte erkannt"),
                               {},
                               {},
                               std::chrono::seconds(3),
                               viaAi ? kPdIndigo : kPdGruen};
}

VeylSnackBarMessage ProEingabeDialoge::bremsScanFehler(std::function<void()> nochmal)
{
    return VeylSnackBarMessage{QStringLiteral("Erkennung fehlgeschlagen. Nochmal mit KI?"), QStringLiteral("KI RETRY"),
                               std::move(nochmal), std::chrono::hours(24), QColor(0xD3, 0x2F, 0x2F)};
}

QCoro::Task<void> ProEingabeDialoge::bremsScan(std::shared_ptr<const KiFehlerAuskunft> ki,
                                               std::function<QCoro::Task<QString>(compat::GewaehlteDatei)> kiLeser,
                                               QPointer<QWidget> context,
                                               std::function<void(const VeylMap&, bool)> uebernehmen,
                                               std::function<void()> fehler, std::function<void(bool)> beschaeftigt)
{
    // Arguments as named values: no temporary lives across the wait.
    ScanFlowRunner::Fehler beiFehler = [fehler](std::exception_ptr) {
        if (fehler)
            fehler();
    };
    QCoro::Task<void> lauf = ScanFlowRunner::run(std::move(ki), std::move(kiLeser), std::move(uebernehmen), context,
                                                 QStringLiteral("Fehler beim Brems-Scan"), QStringLiteral("brakeData"),
                                                 std::move(beiFehler), QStringLiteral("Konnte Schalter nicht erkennen"),
                                                 ScanType::brakeSwitch, std::move(beschaeftigt));
    co_await std::move(lauf);
}

QCoro::Task<void> ProEingabeDialoge::pruefzifferFehlgeschlagen(QString zwoelfZiffern, int versuch,
                                                               PruefzifferSeite seite)
{
    if (!seite.angezeigt())
        co_return;
    if (versuch <= 1) {
        seite.meldung(VeylSnackBarMessage{ProNummer::pruefzifferMeldung(zwoelfZiffern),
                                          {},
                                          {},
                                          std::chrono::milliseconds(1800),
                                          kPdDunkelOrange});
        co_await QCoro::sleepFor(std::chrono::milliseconds(600));
        if (seite.angezeigt())
            seite.neuScannen(versuch + 1);
        co_return;
    }
    QCoro::Task<std::optional<NummerKorrekturErgebnis>> korrektur = seite.korrektur(zwoelfZiffern);
    const std::optional<NummerKorrekturErgebnis> ergebnis = co_await std::move(korrektur);
    if (!ergebnis || !seite.angezeigt())
        co_return;
    if (ergebnis->mitKi) {
        seite.mitKi();
        co_return;
    }
    seite.nummerSetzen(ergebnis->nummer.value_or(zwoelfZiffern));
}

} // namespace veyl::legacy::wagon_list_pro
