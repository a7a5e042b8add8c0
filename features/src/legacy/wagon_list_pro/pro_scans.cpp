#include "legacy/wagon_list_pro/pro_scans.h"

#include "legacy/wagon_list_pro/detailseite_uebernahme.h"
#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/nummer_korrektur.h"
#include "legacy/wagon_list_pro/pro_ausgabe.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_eingabe_dialoge.h"
#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/pro_scan_dialoge.h"
#include "legacy/wagon_list_pro/pro_sprache.h"
#include "legacy/wagon_list_pro/printed_list_review_dialog.h"
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "ai/veyl_ai_gateway.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "privacy/purpose_notice.h"
#include "rail/wagon_number.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QUrl>
#include <QWidget>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString psText(const char* text)
{
    return QString::fromUtf8(text);
}

QCoro::Task<void> psNichts()
{
    co_return;
}

QCoro::Task<std::optional<NummerKorrekturErgebnis>> psKeineKorrektur()
{
    co_return std::nullopt;
}

bool psIstKiQuelle(const QString& quelle)
{
    return quelle.contains(QLatin1String("KI"));
}

bool psIstFehlerText(const QString& text)
{
    return text.contains(QLatin1String("Error")) || text.contains(QLatin1String("API_KEY"));
}

} // namespace

// --- Environment --------------------------------------------------------------------------

ProScanUmgebung ProScanUmgebung::standard(ProScanUmgebung u, WagonListProPageState& zustand)
{
    WagonListProPageState* z = &zustand;
    if (!u.meldung) {
        QPointer<QWidget> seite = u.seite;
        u.meldung = [seite](const VeylSnackBarMessage& m) {
            if (seite)
                VeylSnackBarHost::of(seite)->show(m);
        };
    }
    if (!u.meldungenWeg) {
        QPointer<QWidget> seite = u.seite;
        u.meldungenWeg = [seite] {
            if (!seite)
                return;
            VeylSnackBarHost* host = VeylSnackBarHost::of(seite);
            // Each dismissal shows the next queued message: all go.
            while (host->isShowing())
                host->dismiss();
        };
    }
    if (!u.eingabeZeigen)
        u.eingabeZeigen = [z] { emit z->texteGeaendert(); };
    if (!u.mitCockpitStelle)
        u.mitCockpitStelle = [](std::function<QCoro::Task<void>()> lauf) { return lauf(); };
    if (!u.ki)
        u.ki = std::make_shared<ScanKiAnbindung>(ScanKiAnbindung::neu());
    if (!u.kiVerfuegbar)
        u.kiVerfuegbar = [] { return !UnavailableAiGateway::isUnavailable(compat::LegacyDi::find<VeylAiGateway>()); };
    if (!u.erkenner)
        u.erkenner = std::make_shared<VeylTextRecognizer>();
    if (!u.giltAlsBekannt)
        u.giltAlsBekannt = [z](QString ziffern) { return z->daten().wagenGiltAlsBekannt(std::move(ziffern)); };
    if (!u.korrektur) {
        QPointer<QWidget> seite = u.seite;
        u.korrektur = [seite](QString nummer, bool kiAnbieten, QString titel) {
            std::shared_ptr<std::optional<GeraeteWagenbestand::Pruefung>> bestand =
                std::make_shared<std::optional<GeraeteWagenbestand::Pruefung>>(ProScan::bestand());
            WagonNumberCheck* pruefung = *bestand ? bestand->value().check.get() : nullptr;
            return ProScanDialoge::korrektur(seite, bestand, pruefung, std::move(nummer), kiAnbieten, std::move(titel));
        };
    }
    if (!u.sprache)
        u.sprache = ProSprache::geraet();
    if (!u.mikrofonHinweis) {
        QPointer<QWidget> seite = u.seite;
        u.mikrofonHinweis = [seite]() -> QCoro::Task<bool> { return ProScanDialoge::mikrofonHinweis(seite); };
    }
    if (!u.ladeliste) {
        QPointer<QWidget> seite = u.seite;
        std::shared_ptr<ScanKiAnbindung> ki = u.ki;
        u.ladeliste = [seite, ki](QMap<QString, VeylMap> cache, QList<VeylMap>* wagen) {
            return ProScanDialoge::ladelisteImportieren(seite, ki->dienst, std::move(cache), wagen);
        };
    }
    if (!u.ridVorbelegen) {
        u.ridVorbelegen = [z](QString rid) { ProAusgabe::ridVorbelegen(*z, rid); };
    }
    if (!u.gcuBureau) {
        std::function<void(const VeylSnackBarMessage&)> meldung = u.meldung;
        u.gcuBureau = [z, meldung] {
            const QString nummer = z->gcuNummer();
            if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(ProScans::kGcuAdresse))))
                return;
            QGuiApplication::clipboard()->setText(nummer);
            meldung(VeylSnackBarMessage{psText("Wagennummer kopiert & GCU-Bureau geöffnet"), {}, {},
                                        std::chrono::seconds(2), {}});
        };
    }
    if (!u.heute)
        u.heute = [] { return QDate::currentDate(); };
    return u;
}

// --- The scans' own steps --------------------------------------------------------------------

ProScans::ProScans(WagonListProPageState& zustand, ProScanUmgebung umgebung, QObject* parent)
    : QObject(parent), m_zustand(zustand), m_u(ProScanUmgebung::standard(std::move(umgebung), zustand))
{
}

ProScans::~ProScans() = default;

QString ProScans::modusText(bool viaAi)
{
    return viaAi ? psText("🤖 KI-Rückfall") : psText("⚡ Lokal (ohne KI)");
}

void ProScans::melde(const QString& text, QColor farbe, int ms)
{
    if (!m_u.meldung)
        return;
    VeylSnackBarMessage m{text, {}, {}, std::chrono::milliseconds(ms), {}};
    if (farbe.isValid())
        m.background = farbe;
    m_u.meldung(m);
}

void ProScans::alleWegUndMelde(const QString& text, QColor farbe, int ms)
{
    if (m_u.meldungenWeg)
        m_u.meldungenWeg();
    melde(text, farbe, ms);
}

void ProScans::busy(bool an)
{
    m_zustand.isBusy = an;
    emit m_zustand.neuAufbauen();
}

void ProScans::nummerEintragen(const QString& ziffern)
{
    m_zustand.setText(ProText::Wagennummer, ziffern);
    m_u.eingabeZeigen();
}

void ProScans::nachWertAenderung()
{
    m_u.eingabeZeigen();
    m_zustand.saveLocalDraft();
    m_zustand.updateValidationState();
}

// --- Wagon number from a photo -----------------------------------------------------------------

QCoro::Task<void> ProScans::pickImageAndRecognize()
{
    QPointer<ProScans> self(this);
    const std::function<QCoro::Task<void>()> lauf = [self] {
        return self ? self->pickImageAndRecognizeIntern(1) : psNichts();
    };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

void ProScans::uebernehmeGescannteGattung(const std::optional<QString>& gattung)
{
    const QString text = gattung.value_or(QString()).trimmed();
    if (text.isEmpty() || !m_zustand.text(ProText::Gattung).trimmed().isEmpty())
        return;
    m_zustand.setText(ProText::Gattung, WagonFormat::formatGattung(text));
    m_u.eingabeZeigen();
}

QCoro::Task<void> ProScans::pickImageAndRecognizeIntern(int versuch)
{
    QPointer<ProScans> self(this);
    QPointer<QWidget> seite = m_u.seite;
    QStringList liste;
    for (const VeylMap& w : m_zustand.wagen()) {
        const QString stamm = DetailseiteUebernahme::nummer(w);
        if (!stamm.isEmpty())
            liste << stamm;
    }
    std::optional<ScanErgebnis> ergebnis = co_await ProScan::oeffnen(seite, ScanType::wagonNumber, liste, true);
    if (!self || !ergebnis || !m_zustand.gezeigt())
        co_return;

    std::exception_ptr fehler;
    try {
        const QString live = ergebnis->number.value_or(QString());
        if (!live.isEmpty()) {
            // A number the scanner read and confirmed while the camera was live.
            busy(true);
            uebernehmeGescannteGattung(ergebnis->gattung);
            if (ergebnis->doppeltBestaetigt && live.size() >= 11)
                m_zustand.doppeltBestaetigt = live.left(11);
            melde(psText("Nummer erkannt via Live-Scan"), kGruen, 2000);
            nummerEintragen(live);
            QCoro::Task<void> suche = m_u.nachschlagen(live);
            co_await std::move(suche);
            if (self)
                busy(false);
            co_return;
        }
        if (!ergebnis->image) {
            co_return;
        }
        const compat::GewaehlteDatei foto = *ergebnis->image;
        busy(true);
        std::shared_ptr<VeylTextRecognizer> erkenner = m_u.erkenner;
        WagennummerKiFrage frage = m_u.ki->wagennummer;
        const WagonNumberRecognition erkannt =
            co_await WagonNumberRecognizer::recognize(frage, ergebnis->useAi, foto, *erkenner);
        if (!self || !m_zustand.gezeigt())
            co_return;
        const bool ki = psIstKiQuelle(erkannt.source);
        if (erkannt.number.isEmpty() || psIstFehlerText(erkannt.number)) {
            melde(erkannt.number.isEmpty() ? psText("Keine Nummer erkannt.")
                                           : psText("Scan-Fehler: ") + erkannt.number,
                  kRot, 4000);
        } else {
            melde(psText("Nummer erkannt via ") + erkannt.source, ki ? kIndigo : kGruen, 2000);
            QString ziffern = ProNummer::nurZiffern(erkannt.number);
            if (ziffern.isEmpty()) {
                melde(psText("Keine Nummer erkannt."), kOrange, 4000);
            } else {
                if (ziffern.size() > 12)
                    ziffern = ziffern.left(12);
                if (!ProNummer::pruefzifferPasst(ziffern)) {
                    ProEingabeDialoge::PruefzifferSeite p;
                    p.angezeigt = [self] { return self && self->m_zustand.gezeigt(); };
                    p.meldung = [self](const VeylSnackBarMessage& m) {
                        if (self && self->m_u.meldung)
                            self->m_u.meldung(m);
                    };
                    p.neuScannen = [self](int naechster) {
                        if (self)
                            detach(self->pickImageAndRecognizeIntern(naechster), self, QStringLiteral("Nummern-Scan"));
                    };
                    p.korrektur = [self](QString zwoelf) -> QCoro::Task<std::optional<NummerKorrekturErgebnis>> {
                        if (!self)
                            return psKeineKorrektur();
                        return self->m_u.korrektur(std::move(zwoelf), self->m_u.kiVerfuegbar(),
                                                   NummerKorrekturDialog::standardTitel());
                    };
                    p.mitKi = [self, foto] {
                        if (self)
                            detach(self->retryWithAi(foto), self, QStringLiteral("KI-Scan"));
                    };
                    p.nummerSetzen = [self](QString nummer) {
                        if (!self)
                            return;
                        self->nummerEintragen(nummer);
                        detach(self->m_u.nachschlagen(nummer), self, QStringLiteral("Wagen nachschlagen"));
                    };
                    detach(ProEingabeDialoge::pruefzifferFehlgeschlagen(ziffern, versuch, std::move(p)), self,
                           QStringLiteral("Prüfziffer"));
                } else {
                    bool eintragen = true;
                    if (!ki) {
                        bool bekannt = true;
                        try {
                            QCoro::Task<bool> pruefung = m_u.giltAlsBekannt(ziffern);
                            bekannt = co_await std::move(pruefung);
                        } catch (...) {
                            bekannt = true; // a failed check counts as known: no second opinion
                        }
                        if (!self)
                            co_return;
                        if (!bekannt) {
                            if (!m_zustand.gezeigt())
                                co_return;
                            eintragen = co_await zweiteMeinungEinholen(ziffern, foto);
                            if (!self)
                                co_return;
                        }
                    }
                    if (eintragen) {
                        nummerEintragen(ziffern);
                        QCoro::Task<void> suche = m_u.nachschlagen(ziffern);
                        co_await std::move(suche);
                        if (!self)
                            co_return;
                        if (!ki && m_zustand.gezeigt()) {
                            if (m_u.meldungenWeg)
                                m_u.meldungenWeg();
                            VeylSnackBarMessage angebot{psText("Nummer unkorrekt?"), QStringLiteral("KI SCAN"),
                                                        [self, foto] {
                                                            if (self)
                                                                detach(self->retryWithAi(foto), self,
                                                                       QStringLiteral("KI-Scan"));
                                                        },
                                                        std::chrono::seconds(5), kIndigo};
                            m_u.meldung(angebot);
                        }
                    }
                }
            }
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler) {
        const QString text = veylFailureText(fehler);
        compat::compatLog(psText("Kamera Fehler: ") + text);
        if (m_zustand.gezeigt())
            melde(psText("Kamera Fehler: ") + text, kRot, 4000);
        busy(false);
        co_return;
    }
    if (m_zustand.gezeigt())
        busy(false);
}

QCoro::Task<bool> ProScans::zweiteMeinungEinholen(QString ziffern, compat::GewaehlteDatei foto)
{
    QPointer<ProScans> self(this);
    QPointer<QWidget> seite = m_u.seite;
    alleWegUndMelde(psText("Wagen unbekannt - zweite Meinung wird eingeholt …"), QColor(), 1500);
    QString antwort;
    try {
        WagennummerKiFrage frage = m_u.ki->wagennummer;
        QString roh = WagonNumberRecognizer::ohneKiAntwort();
        if (frage) {
            QCoro::Task<QString> lauf = frage(foto);
            roh = co_await std::move(lauf);
        }
        antwort = UicNumberExtractor::cleanAiAnswer(roh);
    } catch (...) {
        compat::compatLog(psText("Zweite Meinung fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        antwort.clear();
    }
    if (!self || !m_zustand.gezeigt())
        co_return false;
    const QString kiZiffern = ProNummer::nurZiffern(antwort);
    const bool kiGueltig = kiZiffern.size() == 12 && rail::UicCheckDigit::isValid(kiZiffern);
    if (kiGueltig && kiZiffern != ziffern) {
        const ZweiNummernWahl wahl = co_await ProScanDialoge::zweiNummern(seite, ziffern, kiZiffern);
        if (!self || !m_zustand.gezeigt())
            co_return false;
        switch (wahl) {
        case ZweiNummernWahl::texterkennung:
            co_return true;
        case ZweiNummernWahl::kiUebernehmen: {
            nummerEintragen(kiZiffern);
            QCoro::Task<void> suche = m_u.nachschlagen(kiZiffern);
            co_await std::move(suche);
            co_return false;
        }
        case ZweiNummernWahl::vonHand: {
            const QString titel = psText("Nummer nachbessern");
            QCoro::Task<std::optional<NummerKorrekturErgebnis>> dialog = m_u.korrektur(ziffern, false, titel);
            const std::optional<NummerKorrekturErgebnis> korrigiert = co_await std::move(dialog);
            if (!self || !m_zustand.gezeigt() || !korrigiert || !korrigiert->nummer)
                co_return false;
            const QString nummer = *korrigiert->nummer;
            nummerEintragen(nummer);
            QCoro::Task<void> suche = m_u.nachschlagen(nummer);
            co_await std::move(suche);
            co_return false;
        }
        case ZweiNummernWahl::neuScannen:
        case ZweiNummernWahl::keine:
            co_return false;
        }
        co_return false;
    }
    alleWegUndMelde(kiGueltig ? psText("Beide Erkennungen stimmen überein - Wagen ist neu.")
                              : psText("Wagen noch nicht in der Datenbank."),
                    kBlauGrau, 2000);
    co_return true;
}

QCoro::Task<void> ProScans::retryWithAi(compat::GewaehlteDatei foto)
{
    QPointer<ProScans> self(this);
    const std::function<QCoro::Task<void>()> lauf = [self, foto] {
        return self ? self->retryWithAiIntern(foto) : psNichts();
    };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

QCoro::Task<void> ProScans::retryWithAiIntern(compat::GewaehlteDatei foto)
{
    QPointer<ProScans> self(this);
    busy(true);
    try {
        WagennummerKiFrage frage = m_u.ki->wagennummer;
        QString roh = WagonNumberRecognizer::ohneKiAntwort();
        if (frage) {
            QCoro::Task<QString> lauf = frage(foto);
            roh = co_await std::move(lauf);
        }
        if (!self || !m_zustand.gezeigt())
            co_return;
        const QString antwort = UicNumberExtractor::cleanAiAnswer(roh);
        if (antwort.isEmpty() || antwort.contains(QLatin1String("Error"))) {
            melde(antwort.isEmpty() ? psText("Keine Nummer erkannt.") : psText("KI Fehler: ") + antwort, kRot, 3000);
        } else {
            melde(psText("Erfolgreich korrigiert via KI-Prozessor"), kIndigo, 2000);
            const QString ziffern = ProNummer::nurZiffern(antwort).left(12);
            if (ziffern.size() == 12 && !rail::UicCheckDigit::isValid(ziffern)) {
                const std::optional<int> soll = rail::UicCheckDigit::of(QStringView(ziffern).left(11));
                alleWegUndMelde(psText("KI las ") + ProNummer::formatUicAnzeige(ziffern)
                                    + psText(" - Prüfziffer müsste ")
                                    + (soll ? QString::number(*soll) : QStringLiteral("?"))
                                    + psText(" sein. Bitte am Wagen vergleichen."),
                                kDunkelOrange, 6000);
            }
            nummerEintragen(ziffern);
            QCoro::Task<void> suche = m_u.nachschlagen(ziffern);
            co_await std::move(suche);
            if (!self)
                co_return;
        }
    } catch (...) {
        compat::compatLog(psText("Retry Error: ") + veylFailureText(std::current_exception()));
    }
    if (self && m_zustand.gezeigt())
        busy(false);
}

} // namespace veyl::legacy::wagon_list_pro
