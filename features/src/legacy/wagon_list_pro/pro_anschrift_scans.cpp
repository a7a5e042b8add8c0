// The full editor's marking scans, the tools of the app bar that scan or
// import, and speech input (the members of ProScans for them).

#include "legacy/wagon_list_pro/pro_scans.h"

#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/pro_scan_dialoge.h"
#include "legacy/wagon_list_pro/pro_sprache.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "legacy/compat/compat_log.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <chrono>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString asText(const char* text)
{
    return QString::fromUtf8(text);
}

QCoro::Task<void> asNichts()
{
    co_return;
}

QColor asModusFarbe(bool viaAi)
{
    return viaAi ? ProScans::kIndigo : ProScans::kGruen;
}

// A whole number in the value's text form ("6", not "6.0"); none otherwise.
std::optional<int> asGanzeZahl(const VeylValue& wert)
{
    bool ok = false;
    const int zahl = wert.textForm().value_or(QString()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(zahl) : std::nullopt;
}

// One marking scan: its kind, the key of its values, its texts.
struct AsLauf {
    ScanType typ;
    const char* datenSchluessel;
    const char* logPrefix;
    const char* unlesbar;
};

const AsLauf kAsLaeufe[] = {
    {ScanType::revision, "revisionData", "Fehler beim Revisions-Scan", "Konnte Revision nicht erkennen"},
    {ScanType::maxLoad, "maxLoadData", "Fehler beim Max-Ladung-Scan", "Konnte Lastgrenzraster nicht erkennen"},
    {ScanType::loadLimit, "loadLimitData", "Fehler beim Leergewicht-Scan", "Konnte Anschrift nicht erkennen"},
    {ScanType::wagonLength, "wagonLengthData", "Fehler beim LüP-Scan", "Konnte Längenanschrift nicht erkennen"},
    {ScanType::dangerousGoodsPlacard, "placardData", "Fehler beim Gefahrgut-Tafel-Scan",
     "Konnte Gefahrgut-Tafel nicht erkennen"},
};

} // namespace

// --- The marking scans ---------------------------------------------------------------------

QCoro::Task<void> ProScans::scanRevisionGrid()
{
    co_await scanLauf(0);
}

QCoro::Task<void> ProScans::scanMaxLoad()
{
    co_await scanLauf(1);
}

QCoro::Task<void> ProScans::scanLoadLimit()
{
    co_await scanLauf(2);
}

QCoro::Task<void> ProScans::scanWagenLaenge()
{
    co_await scanLauf(3);
}

QCoro::Task<void> ProScans::scanGefahrgutTafel()
{
    co_await scanLauf(4);
}

QCoro::Task<void> ProScans::scanLauf(int art)
{
    QPointer<ProScans> self(this);
    const std::function<QCoro::Task<void>()> lauf = [self, art]() -> QCoro::Task<void> {
        if (!self)
            return asNichts();
        const AsLauf& l = kAsLaeufe[art];
        ProScans* s = self.data();
        ScanFlowRunner::KiLeser leser = s->m_u.ki->fotoFrage ? s->m_u.ki->fotoFrage(l.typ) : ScanFlowRunner::KiLeser{};
        ScanFlowRunner::Ergebnis uebernehmen = [self, art](const VeylMap& werte, bool viaAi) {
            if (!self)
                return;
            switch (art) {
            case 0: self->applyRevisionData(werte, viaAi); break;
            case 1: self->applyMaxLoadData(werte, viaAi); break;
            case 2: self->applyLoadLimitData(werte, viaAi); break;
            case 3: self->applyWagenLaenge(werte, viaAi); break;
            default: self->applyPlacardData(werte, viaAi); break;
            }
        };
        ScanFlowRunner::Fehler fehler = [self, art](std::exception_ptr f) {
            if (!self)
                return;
            if (art == 0) {
                // The revision scan's error leaves the other messages standing.
                if (self->m_zustand.gezeigt())
                    self->melde(asText("Fehler: ") + veylFailureText(f), kRot, 4000);
                return;
            }
            self->showScanAiError(f);
        };
        ScanFlowRunner::Beschaeftigt beschaeftigt = [self](bool an) {
            if (self)
                self->setScanBusy(an);
        };
        return ScanFlowRunner::run(s->m_u.ki->auskunft, std::move(leser), std::move(uebernehmen), s->m_u.seite,
                                   QString::fromUtf8(l.logPrefix), QString::fromUtf8(l.datenSchluessel),
                                   std::move(fehler), QString::fromUtf8(l.unlesbar), l.typ, std::move(beschaeftigt));
    };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

void ProScans::setScanBusy(bool an)
{
    if (!m_zustand.gezeigt())
        return;
    m_zustand.isBusy = an;
    m_zustand.busyText = an ? asText("🤖 KI prüft die Anschrift …")
                            : QString::fromUtf8(WagonListProPageState::kBitteWarten);
    emit m_zustand.neuAufbauen();
}

void ProScans::showScanAiError(std::exception_ptr fehler)
{
    if (!m_zustand.gezeigt())
        return;
    alleWegUndMelde(asText("Fehler: ") + veylFailureText(fehler), kRot, 4000);
}

// --- Revision grid -------------------------------------------------------------------------------

std::optional<ProScans::Revision> ProScans::revisionAus(const VeylMap& werte, QDate heute)
{
    const QString text = werte.value(u"letztesDatum").textForm().value_or(QString()).trimmed();
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})$"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int jahr = m.captured(3).toInt();
    if (jahr < 100)
        jahr = jahr > (heute.year() % 100) + 1 ? 1900 + jahr : 2000 + jahr;
    Revision r;
    r.letzte = QDate(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    if (!r.letzte.isValid())
        return std::nullopt;
    const std::optional<int> intervall = asGanzeZahl(werte.value(u"intervallJahre"));
    r.angenommen = werte.value(u"intervallAssumed").isTrue() || !intervall || *intervall < 1;
    r.intervall = intervall && *intervall >= 1 ? *intervall : 6;
    r.monate = asGanzeZahl(werte.value(u"monatsZuschlag")).value_or(0);
    // Year and month added, the day kept; a day beyond the month's end runs on.
    const int monate = (r.letzte.year() + r.intervall) * 12 + (r.letzte.month() - 1) + r.monate;
    const int j = monate >= 0 ? monate / 12 : (monate - 11) / 12;
    const int mo = monate - j * 12 + 1;
    r.naechste = QDate(j, mo, 1).addDays(r.letzte.day() - 1);
    return r;
}

bool ProScans::applyRevisionData(const VeylMap& werte, bool viaAi)
{
    const QString text = werte.value(u"letztesDatum").textForm().value_or(QString());
    if (text.trimmed().isEmpty()) {
        melde(asText("Kein Revisionsdatum erkannt."), kOrange, 4000);
        return false;
    }
    const std::optional<Revision> r = revisionAus(werte, m_u.heute());
    if (!r) {
        melde(asText("Datum unlesbar: ") + text, kOrange, 4000);
        return false;
    }
    const QString naechste = r->naechste.toString(QStringLiteral("dd.MM.yyyy"));
    m_zustand.datumRevision = r->naechste;
    m_zustand.setText(ProText::Revision, naechste);
    m_zustand.currentDatumRevision = naechste;
    nachWertAenderung();
    if (m_zustand.gezeigt()) {
        QString zeile = modusText(viaAi) + asText("  •  Revision: ") + QString::number(r->intervall) + asText(" J.");
        if (r->monate >= 1)
            zeile += QStringLiteral(" +") + QString::number(r->monate) + QStringLiteral(" M");
        zeile += QStringLiteral(" ab ") + r->letzte.toString(QStringLiteral("dd.MM.yyyy")) + asText(" → ") + naechste;
        alleWegUndMelde(zeile, asModusFarbe(viaAi), 4000);
        if (r->angenommen)
            detach(ProScanDialoge::intervallNichtErkannt(m_u.seite, naechste), this,
                   QStringLiteral("Intervall nicht erkannt"));
    }
    return true;
}

// --- Load-limit grid, weight and length inscriptions --------------------------------------------

bool ProScans::applyMaxLoadData(const VeylMap& werte, bool viaAi)
{
    const double maxLadung = WagonFormat::safeDouble(werte.value(u"maxLoad"));
    if (maxLadung < 5 || maxLadung > 150) {
        alleWegUndMelde(asText("Keine plausible Max. Ladung erkannt."), kOrange, 4000);
        return false;
    }
    m_zustand.currentMaxLadung = maxLadung;
    m_zustand.setText(ProText::MaxLadung, WagonFormat::fmt(maxLadung));
    nachWertAenderung();
    if (m_zustand.gezeigt())
        alleWegUndMelde(modusText(viaAi) + asText("  •  Max. Ladung ") + WagonFormat::fmt(maxLadung) + asText(" t"),
                        asModusFarbe(viaAi), 4000);
    return true;
}

bool ProScans::applyLoadLimitData(const VeylMap& werte, bool viaAi)
{
    const double kg = WagonFormat::safeDouble(werte.value(u"leerKg"));
    if (kg < 3000 || kg > 130000) {
        alleWegUndMelde(asText("Kein plausibles Leergewicht erkannt."), kOrange, 4000);
        return false;
    }
    const double tonnen = std::round(kg / 100.0) / 10.0;
    const VeylValue& kn = werte.value(u"kN");
    const QString knText = kn.textForm().value_or(QString());
    const double kraft = WagonFormat::safeDouble(kn);
    const bool kraftGilt = !kn.isNull() && !knText.isEmpty() && knText.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0
                           && kraft > 0;
    const QString art = werte.value(u"fstbArt").textForm().value_or(QString());
    const bool artGilt = art == QLatin1String("H") || art == QLatin1String("(H)") || art == QLatin1String("keine");

    m_zustand.setText(ProText::Leergewicht, WagonFormat::fmt(tonnen));
    if (kraftGilt)
        m_zustand.setText(ProText::Feststellbremse, WagonFormat::fmt(kraft));
    if (artGilt)
        m_zustand.selectedFstb = art;
    nachWertAenderung();
    if (m_zustand.gezeigt()) {
        QString zeile = modusText(viaAi) + asText("  •  Leergewicht ") + WagonFormat::fmt(tonnen) + asText(" t");
        if (kraftGilt)
            zeile += QStringLiteral(", ") + WagonFormat::fmt(kraft) + QStringLiteral(" kN");
        if (artGilt)
            zeile += asText("  •  Fstb. Art = ") + art;
        alleWegUndMelde(zeile, asModusFarbe(viaAi), 4000);
    }
    return true;
}

bool ProScans::applyWagenLaenge(const VeylMap& werte, bool viaAi)
{
    const double laenge = WagonFormat::safeDouble(werte.value(u"laengeUeberPuffer"));
    if (laenge < 5 || laenge > 40) {
        // The length warning.
        alleWegUndMelde(asText("Keine plausible Länge über Puffer erkannt."), kOrange, 4000);
        return false;
    }
    m_zustand.setText(ProText::Luep, WagonFormat::fmtLuep(laenge));
    nachWertAenderung();
    if (m_zustand.gezeigt())
        alleWegUndMelde(modusText(viaAi) + asText("  •  LüP ") + m_zustand.text(ProText::Luep) + asText(" m"),
                        asModusFarbe(viaAi), 4000);
    return true;
}

// --- Dangerous-goods plate -------------------------------------------------------------------------

void ProScans::applyPlacardData(const VeylMap& werte, bool viaAi)
{
    const QString unText = werte.value(u"unNummer").textForm().value_or(QString()).trimmed();
    bool ok = false;
    const int un = unText.toInt(&ok);
    if (unText.isEmpty() || !ok) {
        alleWegUndMelde(asText("Keine plausible UN-Nummer erkannt."), kOrange, 4000);
        return;
    }
    std::optional<RidData> treffer;
    for (const VeylMap& eintrag : std::as_const(m_zustand.ridListe)) {
        const RidData rid = RidData::fromMap(eintrag);
        bool zahl = false;
        if (rid.unNummer.toInt(&zahl) == un && zahl) {
            treffer = rid;
            break;
        }
    }
    if (!m_zustand.gezeigt())
        return;
    if (!treffer) {
        alleWegUndMelde(modusText(viaAi) + asText("  •  UN ") + unText
                            + asText(" erkannt, aber nicht in der RID-Liste gefunden."),
                        kOrange, 5000);
        return;
    }
    const QString ausgabe = treffer->verketteteAusgabe();
    m_u.ridVorbelegen(ausgabe);
    alleWegUndMelde(modusText(viaAi) + asText("  •  ") + ausgabe, asModusFarbe(viaAi), 4000);
}

// --- Tools of the app bar ------------------------------------------------------------------------------

QCoro::Task<void> ProScans::scanAndImportLoadList()
{
    QPointer<ProScans> self(this);
    busy(true);
    std::exception_ptr fehler;
    try {
        // The wagons as the import changes them; written back into the list's
        // records afterwards, which keep their identity.
        std::shared_ptr<QList<VeylMap>> wagen = std::make_shared<QList<VeylMap>>(m_zustand.wagen());
        QMap<QString, VeylMap> cache = m_zustand.cache;
        QCoro::Task<std::optional<ImportResult>> import = m_u.ladeliste(cache, wagen.get());
        const std::optional<ImportResult> ergebnis = co_await std::move(import);
        if (!self)
            co_return;
        if (ergebnis && m_zustand.gezeigt()) {
            for (qsizetype i = 0; i < m_zustand.wagonList.size() && i < wagen->size(); ++i)
                *m_zustand.wagonList[i] = (*wagen)[i];
            emit m_zustand.neuAufbauen();
            m_zustand.saveLocalDraft();
            m_zustand.updateValidationState();
            detach(ProScanDialoge::importErgebnis(m_u.seite, *ergebnis), this, QStringLiteral("Import Ergebnis"));
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler && m_zustand.gezeigt())
        melde(asText("Fehler beim Import: ") + veylFailureText(fehler), kRot, 4000);
    if (m_zustand.gezeigt())
        busy(false);
}

void ProScans::scanAndImportPrintedList()
{
    ProScan::meldeFallsNichtVerfuegbar(m_u.seite);
}

QCoro::Task<void> ProScans::serienScanStarten()
{
    QPointer<QWidget> seite = m_u.seite;
    const std::function<QCoro::Task<void>()> lauf = [seite] {
        ProScan::meldeFallsNichtVerfuegbar(seite);
        return asNichts();
    };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

void ProScans::startCompleteWagonScan()
{
    ProScan::meldeFallsNichtVerfuegbar(m_u.seite);
}

// --- Speech input ----------------------------------------------------------------------------------------

QCoro::Task<void> ProScans::toggleSpeechToText(QLineEdit* zielFeld)
{
    QPointer<ProScans> self(this);
    QPointer<QLineEdit> ziel = zielFeld;
    if (!ziel)
        co_return;
    std::shared_ptr<ProSprache> sprache = m_u.sprache;
    if (m_zustand.isListening) {
        if (sprache)
            co_await sprache->stoppen();
        if (self && m_zustand.gezeigt()) {
            m_zustand.isListening = false;
            emit m_zustand.neuAufbauen();
        }
        co_return;
    }
    // Whether the device can recognise speech at all comes first: without
    // it the microphone's notice would ask for something that cannot follow.
    bool verfuegbar = false;
    if (sprache) {
        ProSprache::BeiFehler beiFehler = [self](const QString& fehler) {
            compat::compatLog(asText("STT Error: ") + fehler);
            if (self && self->m_zustand.gezeigt()) {
                self->m_zustand.isListening = false;
                emit self->m_zustand.neuAufbauen();
            }
        };
        ProSprache::BeiStatus beiStatus = [self](const QString& status) {
            compat::compatLog(asText("STT Status: ") + status);
            if ((status == QLatin1String("done") || status == QLatin1String("notListening")) && self
                && self->m_zustand.gezeigt()) {
                self->m_zustand.isListening = false;
                emit self->m_zustand.neuAufbauen();
            }
        };
        try {
            verfuegbar = co_await sprache->initialisieren(std::move(beiFehler), std::move(beiStatus));
        } catch (...) {
            compat::compatLog(asText("STT Error: ") + veylFailureText(std::current_exception()));
            verfuegbar = false;
        }
        if (!self || !m_zustand.gezeigt())
            co_return;
    }
    if (!verfuegbar) {
        melde(asText("Spracherkennung nicht verfügbar."), QColor(), 4000);
        co_return;
    }
    bool zugestimmt = false;
    try {
        if (m_u.mikrofonHinweis) {
            QCoro::Task<bool> hinweis = m_u.mikrofonHinweis();
            zugestimmt = co_await std::move(hinweis);
        }
    } catch (...) {
        compat::compatLog(asText("STT Error: ") + veylFailureText(std::current_exception()));
        zugestimmt = false;
    }
    if (!self || !zugestimmt || !m_zustand.gezeigt() || !ziel)
        co_return;
    m_zustand.isListening = true;
    emit m_zustand.neuAufbauen();
    ProSprache::BeiErgebnis beiErgebnis = [self, ziel](const QString& worte, bool endgueltig) {
        if (self)
            self->sprachErgebnis(ziel, worte, endgueltig);
    };
    try {
        co_await sprache->hoeren(QStringLiteral("de_DE"), std::move(beiErgebnis));
    } catch (...) {
        compat::compatLog(asText("STT Error: ") + veylFailureText(std::current_exception()));
        if (self && m_zustand.gezeigt()) {
            m_zustand.isListening = false;
            emit m_zustand.neuAufbauen();
        }
    }
}

void ProScans::sprachErgebnis(QLineEdit* ziel, const QString& worte, bool endgueltig)
{
    if (!m_zustand.gezeigt() || !endgueltig)
        return;
    const auto aus = [this] {
        m_zustand.isListening = false;
        emit m_zustand.neuAufbauen();
    };
    if (worte.isEmpty() || !ziel) {
        aus();
        return;
    }
    if (ziel->objectName() == QStringLiteral("eingabe_%1").arg(int(EingabeFeld::wagennummer))) {
        const QString ziffern = ProNummer::nurZiffern(worte).left(12);
        if (!ziffern.isEmpty()) {
            ziel->setText(ziffern);
            ziel->setCursorPosition(int(ziffern.size()));
            m_zustand.setText(ProText::Wagennummer, ziffern);
            m_zustand.saveLocalDraft();
        }
        aus();
        return;
    }
    QString text = ziel->text();
    int cursor = 0;
    if (ziel->hasSelectedText()) {
        const int anfang = ziel->selectionStart();
        text.replace(anfang, int(ziel->selectedText().size()), worte);
        cursor = anfang + int(worte.size());
    } else {
        text = text.isEmpty() ? worte : text + QLatin1Char(' ') + worte;
        cursor = int(text.size());
    }
    // As typed: the input's own signal carries the text into the entry.
    ziel->setText(text);
    ziel->setCursorPosition(cursor);
    emit ziel->textEdited(text);
    m_zustand.saveLocalDraft();
    aus();
}

void ProScans::spracheBeenden()
{
    if (!m_zustand.isListening)
        return;
    m_zustand.isListening = false;
    if (m_u.sprache)
        detach(m_u.sprache->stoppen(), nullptr, QStringLiteral("Spracheingabe beenden"));
}

} // namespace veyl::legacy::wagon_list_pro
