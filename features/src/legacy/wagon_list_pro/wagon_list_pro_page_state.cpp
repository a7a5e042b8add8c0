#include "wagon_list_pro_page_state.h"

#include "gelieferte_datei.h"
#include "pro_eingabe.h"
#include "pro_liste_oeffnen.h"
#include "geladene_liste.h"
#include "wagen_bremsrechnung.h"
#include "wagenliste_ablage.h"
#include "wagenliste_nachschlagen.h"
#include "wagenzug_regeln.h"
#include "wagon_format_utils.h"
#include "wagon_validator_service.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wpText(const char* text)
{
    return QString::fromUtf8(text);
}

// The draft keys of the texts, in the order of ProText (Halter and Revision
// travel as "currentHalter" and "currentDatumRevision").
constexpr std::array<const char*, kProTextAnzahl> kEntwurfsSchluessel = {
    "zugnummer", "datum",       "versand", "bestimmung",      "evu",  "bemerkung",
    "zugfuehrer", "globalLadung", "globalRid", "wagennummer",   "gattung", "luep",
    "leergewicht", "ladung",     "feststellbremse", "rid",      "",     "maxBrakeAuto",
    "man2Leer",  "man2Bel",     "man2Umst", "man3Leer",        "man3Teil", "man3Voll",
    "man3Umst1", "man3Umst2",   "",        "",
};

constexpr std::array<const char*, 4> kAbschnittSchluessel = {"extraZugNr", "extraVon", "extraNach",
                                                             "extraZugfuehrer"};

VeylValue wpOptText(const std::optional<QString>& wert)
{
    return wert ? VeylValue(*wert) : VeylValue();
}

std::optional<QString> wpOptAus(const VeylValue& wert)
{
    if (wert.isText())
        return wert.toText();
    return std::nullopt;
}

QString wpTextAus(const VeylMap& karte, const char* schluessel)
{
    const VeylValue& wert = karte.value(wpText(schluessel));
    if (wert.isNull())
        return {};
    return wert.textForm().value_or(QString());
}

// A whole number from a number or a text of digits; none otherwise.
std::optional<qint64> wpGanzzahl(const VeylValue& wert)
{
    if (wert.isInt())
        return wert.toInt();
    if (wert.isDouble() && wert.toDouble() == std::floor(wert.toDouble()))
        return qint64(wert.toDouble());
    if (wert.isText()) {
        bool ok = false;
        const qint64 zahl = wert.toText().trimmed().toLongLong(&ok);
        if (ok)
            return zahl;
    }
    return std::nullopt;
}

QString wpZiffern(const QString& text)
{
    QString ziffern;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            ziffern.append(c);
    return ziffern;
}

// The maps of a JSON list; anything else gives none.
QList<VeylMap> wpKarten(const VeylValue& liste)
{
    QList<VeylMap> karten;
    if (!liste.isList())
        return karten;
    for (const VeylValue& eintrag : liste.toList())
        if (eintrag.isMap())
            karten.append(eintrag.toMap());
    return karten;
}

void wpLog(const QString& prefix, std::exception_ptr fehler)
{
    compat::compatLog(prefix + veylFailureText(fehler));
}

} // namespace

WagonListProPageState::WagonListProPageState(WagonListProEingaben eingaben, QObject* parent)
    : QObject(parent),
      m_daten(eingaben.daten.value_or(ProDaten())),
      m_externalData(std::move(eingaben.externalData)),
      m_gegebeneListId(std::move(eingaben.listId))
{
    if (listenIdGegeben())
        listenId = m_gegebeneListId;
    m_texte[size_t(ProText::Datum)] = heute();
    m_kopfTimer = new QTimer(this);
    m_kopfTimer->setSingleShot(true);
    m_kopfTimer->setInterval(kKopfAusblendenMs);
    connect(m_kopfTimer, &QTimer::timeout, this, [this] {
        if (!m_gezeigt || headerExpanded)
            return;
        headerVisible = false;
        emit neuAufbauen();
    });
}

WagonListProPageState::~WagonListProPageState()
{
    m_gezeigt = false;
    if (m_sortierung)
        m_sortierung->dispose();
    if (m_luecke)
        m_luecke->close();
}

QString WagonListProPageState::heute() const
{
    const DateTime jetzt = m_daten.jetzt().toLocal();
    return QDate(jetzt.year(), jetzt.month(), jetzt.day()).toString(QStringLiteral("dd.MM.yyyy"));
}

bool WagonListProPageState::mitEntwurf() const
{
    return !m_externalData && !listenIdGegeben();
}

QString WagonListProPageState::entwurfSchluessel() const
{
    return compat::Ruduvuza().geraeteSchluessel(QString::fromUtf8(WagonDraftStore::kProKey));
}

void WagonListProPageState::melde(const QString& text, ProMeldungArt art, int ms)
{
    if (m_gezeigt)
        emit meldung(text, art, ms);
}

// --- Opening ---------------------------------------------------------------

QCoro::Task<void> WagonListProPageState::inhaltLaden()
{
    if (m_externalData) {
        applyUnifiedResult(VeylValue(*m_externalData));
        co_return;
    }
    if (listenIdGegeben()) {
        QString id = *m_gegebeneListId;
        co_await loadUnifiedById(std::move(id));
        co_return;
    }
    restoreLocalDraft();
    if (m_gezeigt)
        updateValidationState();
}

QCoro::Task<void> WagonListProPageState::loadUnifiedById(QString id)
{
    if (!m_gezeigt)
        co_return;
    QPointer<WagonListProPageState> self(this);
    isBusy = true;
    emit neuAufbauen();
    try {
        // The facade's calls run on a copy that lives in this frame, so a
        // page closed meanwhile leaves them nothing to touch.
        const ProDaten daten = m_daten;
        QString gesucht = id;
        const std::optional<UnifiedWagonList> liste = co_await daten.ladeListe(std::move(gesucht));
        if (!self)
            co_return;
        if (!liste)
            melde(wpText("Die Wagenliste wurde nicht gefunden."), ProMeldungArt::warnung, 4000);
        else
            listeUebernehmen(GeladeneListe::aus(*liste));
    } catch (...) {
        if (!self)
            co_return;
        melde(wpText("Wagenliste konnte nicht geladen werden: ") + veylFailureText(std::current_exception()),
              ProMeldungArt::fehler, 4000);
    }
    if (!self)
        co_return;
    isBusy = false;
    updateValidationState();
    emit neuAufbauen();
}

// --- Texts -----------------------------------------------------------------

void WagonListProPageState::setText(ProText feld, const QString& wert)
{
    QString& ziel = m_texte[size_t(feld)];
    if (ziel == wert)
        return;
    ziel = wert;
    beimTippen(feld);
}

void WagonListProPageState::beimTippen(ProText feld)
{
    if (isRestoring)
        return;
    if (feld == ProText::Wagennummer || feld == ProText::Leergewicht || feld == ProText::Ladung
        || feld == ProText::MaxLadung)
        emit neuAufbauen();
    if (int(feld) < kProBeobachtet)
        saveLocalDraft();
}

const QString& WagonListProPageState::abschnitt(ProAbschnitt feld, int slot) const
{
    return m_abschnitte[size_t(feld)][size_t(std::clamp(slot, 0, kProAbschnitte - 1))];
}

void WagonListProPageState::setAbschnitt(ProAbschnitt feld, int slot, const QString& wert)
{
    if (slot < 0 || slot >= kProAbschnitte)
        return;
    m_abschnitte[size_t(feld)][size_t(slot)] = wert;
}

QList<VeylMap> WagonListProPageState::wagen() const
{
    QList<VeylMap> kopien;
    kopien.reserve(wagonList.size());
    for (const WagenSatz& satz : wagonList)
        kopien.append(satz ? *satz : VeylMap());
    return kopien;
}

void WagonListProPageState::setWagen(const QList<VeylMap>& wagen)
{
    wagonList.clear();
    for (const VeylMap& w : wagen)
        wagonList.append(std::make_shared<VeylMap>(w));
}

// --- Derived values ----------------------------------------------------------

WagenSortierung& WagonListProPageState::sortierung()
{
    if (!m_sortierung)
        m_sortierung = new WagenSortierung(wagonList, this);
    return *m_sortierung;
}

scan::WagenLueckeWaechter& WagonListProPageState::luecke()
{
    if (!m_luecke) {
        m_luecke = new scan::WagenLueckeWaechter({}, this);
        // Deleting, restoring and reordering wagons starts a new measurement:
        // the gap between the last wagons no longer says anything.
        connect(this, &WagonListProPageState::wagenlisteGeaendert, m_luecke, [w = m_luecke] { w->reanchor(); });
    }
    return *m_luecke;
}

bool WagonListProPageState::isSortingActive() const
{
    return m_sortierung && m_sortierung->aktiv();
}

void WagonListProPageState::setSortingActive(bool an)
{
    if (an == isSortingActive())
        return;
    sortierung().umschalten(an);
    emit neuAufbauen();
}

double WagonListProPageState::currentGesamtgewicht() const
{
    return WagonFormat::safeDouble(VeylValue(text(ProText::Leergewicht)))
           + WagonFormat::safeDouble(VeylValue(text(ProText::Ladung)));
}

bool WagonListProPageState::isLoadOverMax() const
{
    const double eingabe = WagonFormat::safeDouble(VeylValue(text(ProText::MaxLadung).trimmed()));
    const double grenze = eingabe > 0 ? eingabe : currentMaxLadung;
    if (grenze <= 0)
        return false;
    return WagonFormat::safeDouble(VeylValue(text(ProText::Ladung).trimmed())) > grenze;
}

std::optional<int> WagonListProPageState::duplicateWagonIndex() const
{
    const QString ziffern = wpZiffern(text(ProText::Wagennummer));
    if (ziffern.size() <= 10)
        return std::nullopt;
    const QString elf = ziffern.left(11);
    for (int i = 0; i < wagonList.size(); ++i) {
        if (editingIndex && *editingIndex == i)
            continue;
        if (wagonList[i] && wpTextAus(*wagonList[i], "Wagennummer_RAW_11_DIGIT") == elf)
            return i;
    }
    return std::nullopt;
}

int WagonListProPageState::effectiveCopySourceIndex() const
{
    if (wagonList.isEmpty())
        return -1;
    return std::max(0, int(wagonList.size()) - copySourceOffset - 1);
}

QList<int> WagonListProPageState::ohneUmstellgewicht() const
{
    return WagenBremsrechnung::ohneUmstellgewicht(wagen(), cache);
}

bool WagonListProPageState::kritischerBefund() const
{
    return std::any_of(validationWarnings.cbegin(), validationWarnings.cend(),
                       [](const QString& befund) { return WagonValidatorService::istKritisch(befund); });
}

bool WagonListProPageState::zeigtReihungsLeiste() const
{
    return isSortingActive() && !tabellenAnsicht && wagonList.size() >= 2;
}

bool WagonListProPageState::zugHatGefahrgut() const
{
    return WagenzugRegeln::fuehrtGefahrgut(wagen());
}

bool WagonListProPageState::zugHatAussergewoehnlicheSendung() const
{
    for (const WagenSatz& satz : wagonList) {
        if (!satz)
            continue;
        const VeylValue* wert = satz->find(u"Außergewöhnliche Sendung");
        if (!wert || wert->isNull())
            wert = satz->find(u"aussergewoehnlicheSendung");
        if (!wert)
            continue;
        if (wert->isTrue())
            return true;
        if (wert->isText()) {
            const QString t = wert->toText().toLower();
            if (t == u"true" || t == u"ja" || t == u"1")
                return true;
        }
    }
    return false;
}

bool WagonListProPageState::bauartVorlageVorhanden() const
{
    const QString ziffern = wpZiffern(text(ProText::Wagennummer));
    if (ziffern.size() < 6)
        return false;
    const QString sechs = ziffern.left(6);
    for (int i = 0; i < wagonList.size(); ++i) {
        if ((editingIndex && *editingIndex == i) || !wagonList[i])
            continue;
        const QString roh = wpZiffern(wpTextAus(*wagonList[i], "Wagennummer_RAW_11_DIGIT"));
        if (roh.size() > 5 && roh.startsWith(sechs))
            return true;
    }
    return bauartSchluessel && *bauartSchluessel == sechs;
}

bool WagonListProPageState::listEquals(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// --- Header hide timer ---------------------------------------------------------

void WagonListProPageState::startHeaderHideTimer()
{
    m_kopfTimer->stop();
    if (!headerExpanded)
        m_kopfTimer->start();
}

void WagonListProPageState::showHeaderAndResetTimer()
{
    if (!headerVisible) {
        headerVisible = true;
        emit neuAufbauen();
    }
    startHeaderHideTimer();
}

void WagonListProPageState::stopHeaderTimer()
{
    m_kopfTimer->stop();
}

void WagonListProPageState::kopfEinklappen()
{
    headerExpanded = false;
    emit neuAufbauen();
    startHeaderHideTimer();
}

void WagonListProPageState::kopfAusklappen()
{
    headerExpanded = true;
    stopHeaderTimer();
    headerVisible = true;
    emit neuAufbauen();
}

void WagonListProPageState::kopfAntippen()
{
    headerExpanded = true;
    headerVisible = true;
    emit neuAufbauen();
}

// --- Leaving and view switches ---------------------------------------------------

bool WagonListProPageState::zurueck()
{
    if (isSortingActive()) {
        setSortingActive(false);
        return false;
    }
    return true;
}

void WagonListProPageState::ansichtUmschalten()
{
    tabellenAnsicht = !tabellenAnsicht;
    if (tabellenAnsicht && isSortingActive())
        sortierung().umschalten(false);
    emit neuAufbauen();
}

// --- Validation --------------------------------------------------------------------

QStringList WagonListProPageState::befunde() const
{
    return WagonValidatorService::validate(globalBrake, wagen(), &cache);
}

void WagonListProPageState::updateValidationState()
{
    if (const std::optional<Umstellhinweis> hinweis =
            ProEingabeRegeln::pruefeUmstellhinweis(wagen(), globalBrake, umstellhinweisGezeigt))
        emit umstellhinweisFaellig(hinweis->gewicht, hinweis->begruendung);
    const QStringList neu = befunde();
    if (listEquals(neu, validationWarnings))
        return;
    validationWarnings = neu;
    emit neuAufbauen();
}

// --- Entry -----------------------------------------------------------------------------

void WagonListProPageState::resetInput()
{
    copySourceOffset = 0;
    editingIndex.reset();
    for (ProText feld : {ProText::Wagennummer, ProText::Gattung, ProText::Luep, ProText::Leergewicht,
                         ProText::MaxBrakeAuto, ProText::Feststellbremse, ProText::Man2Leer, ProText::Man2Bel,
                         ProText::Man2Umst, ProText::Man3Leer, ProText::Man3Teil, ProText::Man3Voll,
                         ProText::Man3Umst1, ProText::Man3Umst2, ProText::Halter, ProText::MaxLadung,
                         ProText::Revision})
        m_texte[size_t(feld)].clear();
    currentMaxLadung = 0.0;
    currentHalter.reset();
    currentHalterEmail.reset();
    tempIndividuelleBremsstellung.reset();
    currentDatumRevision.reset();
    currentSteuerventile.reset();
    m_texte[size_t(ProText::Ladung)] = text(ProText::GlobalLadung);
    m_texte[size_t(ProText::Rid)] = text(ProText::GlobalRid);
    isBrakeCutOffInput = false;
    achsen = 4;
    selectedBremssohle = QStringLiteral("K");
    hatAutomLastabbremsung = false;
    datumRevision.reset();
    emit texteGeaendert();
    emit neuAufbauen();
    emit wagennummerFokus();
}

// --- Train header ------------------------------------------------------------------------

bool WagonListProPageState::abschnittHinzufuegen()
{
    if (extraSectionsCount >= kProAbschnitte) {
        melde(wpText("Maximal 3 zusätzliche Abschnitte möglich."), ProMeldungArt::info, 1000);
        return false;
    }
    const int n = extraSectionsCount;
    const QString vorher = n == 0 ? text(ProText::Bestimmung) : abschnitt(ProAbschnitt::Nach, n - 1);
    QString& von = m_abschnitte[size_t(ProAbschnitt::Von)][size_t(n)];
    if (!vorher.isEmpty() && von.isEmpty())
        von = vorher;
    ++extraSectionsCount;
    emit texteGeaendert();
    emit neuAufbauen();
    return true;
}

void WagonListProPageState::abschnittLeeren(int slot)
{
    for (auto& feld : m_abschnitte)
        feld[size_t(slot)].clear();
}

void WagonListProPageState::abschnittEntfernen()
{
    if (extraSectionsCount <= 0)
        return;
    --extraSectionsCount;
    abschnittLeeren(extraSectionsCount);
    emit texteGeaendert();
    emit neuAufbauen();
}

void WagonListProPageState::updateStationChain(const QString& gewaehlt, bool istZiel,
                                               std::optional<int> abschnittIndex)
{
    if (!istZiel)
        return;
    const int naechster = abschnittIndex ? *abschnittIndex + 1 : 0;
    if (naechster < kProAbschnitte)
        m_abschnitte[size_t(ProAbschnitt::Von)][size_t(naechster)] = gewaehlt;
}

void WagonListProPageState::stationGewaehlt(const QString& name, bool istZiel, std::optional<int> abschnittIndex)
{
    if (abschnittIndex)
        setAbschnitt(istZiel ? ProAbschnitt::Nach : ProAbschnitt::Von, *abschnittIndex, name);
    else
        m_texte[size_t(istZiel ? ProText::Bestimmung : ProText::Versand)] = name;
    updateStationChain(name, istZiel, abschnittIndex);
    emit texteGeaendert();
    emit neuAufbauen();
    saveLocalDraft();
}

bool WagonListProPageState::zugnummerAusZwischenablage(const QString& zwischenablage)
{
    if (zwischenablage.isEmpty())
        return false;
    const QString ziffern = wpZiffern(zwischenablage.trimmed());
    if (ziffern.size() != 5 || ziffern == text(ProText::Zugnummer))
        return false;
    m_texte[size_t(ProText::Zugnummer)] = ziffern;
    emit texteGeaendert();
    emit neuAufbauen();
    saveLocalDraft();
    melde(wpText("Zugnummer ") + ziffern + wpText(" eingefügt"), ProMeldungArt::info, 2000);
    return true;
}

std::optional<VeylMap> WagonListProPageState::bahnhofZu(const QString& name) const
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    const QString kuerzel = WagenzugRegeln::kuerzel(bahnhoefe, n);
    VeylMap karte{{QStringLiteral("A"), n}};
    if (!(kuerzel == n && n.size() > 5))
        karte.insert(QStringLiteral("B"), kuerzel);
    return karte;
}

void WagonListProPageState::setContainsGefahrgut(bool ja)
{
    containsGefahrgut = ja;
    emit neuAufbauen();
    saveLocalDraft();
}

void WagonListProPageState::evuGewaehlt(const QString& name)
{
    m_texte[size_t(ProText::Evu)] = name;
    emit texteGeaendert();
    saveLocalDraft();
}

void WagonListProPageState::zugfuehrerGewaehlt(const QString& name, std::optional<int> abschnittIndex)
{
    if (abschnittIndex)
        setAbschnitt(ProAbschnitt::Zugfuehrer, *abschnittIndex, name);
    else
        m_texte[size_t(ProText::Zugfuehrer)] = name;
    emit texteGeaendert();
    saveLocalDraft();
}

void WagonListProPageState::setGlobalBrake(const std::optional<QString>& stellung)
{
    globalBrake = stellung;
    for (const WagenSatz& satz : wagonList)
        if (satz)
            satz->insert(QStringLiteral("individuelleBremsstellung"), VeylValue());
    emit neuAufbauen();
    updateValidationState();
}

void WagonListProPageState::applyGlobalLoad(const QString& eingabe)
{
    const double ladung = WagonFormat::safeDouble(VeylValue(eingabe.trimmed()));
    int anzahl = 0;
    for (const WagenSatz& satz : wagonList) {
        if (!satz)
            continue;
        satz->insert(QStringLiteral("Gewicht Ladung"), ladung);
        satz->insert(QStringLiteral("individuelleBremsstellung"), VeylValue());
        const auto stamm = cache.constFind(wpTextAus(*satz, "Wagennummer_RAW_11_DIGIT"));
        WagenBremsrechnung::eintragen(*satz, stamm == cache.constEnd() ? nullptr : &*stamm);
        ++anzahl;
    }
    emit neuAufbauen();
    melde(wpText("Vorbelegung aktiv: ") + doubleTextForm(ladung) + wpText(" t (") + QString::number(anzahl)
              + wpText(" Wagen aktualisiert)"),
          ProMeldungArt::info, 1000);
    updateValidationState();
    // The load input's change writes the draft, as typing it would; an
    // unchanged input still carries the wagons' new loads into it.
    const QString neu = ladung == 0 ? QStringLiteral("0") : WagonFormat::fmt(ladung);
    if (text(ProText::Ladung) == neu)
        saveLocalDraft();
    else
        setText(ProText::Ladung, neu);
    emit texteGeaendert();
}

QString WagonListProPageState::gcuNummer() const
{
    QString nummer = wpZiffern(text(ProText::Wagennummer));
    if (nummer.size() == 11) {
        const QString pruef = WagonFormat::calculateCheckDigit(nummer);
        if (pruef != u"?")
            nummer += pruef;
    }
    return nummer;
}

QList<EvuContact> WagonListProPageState::evuZusammenfuehren(const QList<VeylMap>& datei,
                                                            const QList<EvuContact>& verzeichnis)
{
    QList<QString> reihenfolge;
    QMap<QString, EvuContact> nachSchluessel;
    for (const VeylMap& eintrag : datei) {
        const QString name = wpTextAus(eintrag, "Name").trimmed();
        if (name.isEmpty())
            continue;
        const QString schluessel = name.toLower();
        if (nachSchluessel.contains(schluessel))
            continue;
        const QString email = wpTextAus(eintrag, "Email").trimmed();
        const QString vkm = wpTextAus(eintrag, "VKM").trimmed();
        nachSchluessel.insert(schluessel, EvuContact(QString(), name, vkm,
                                                     email.isEmpty() ? QStringList() : QStringList{email}, {}, {}, {},
                                                     QStringLiteral("System")));
        reihenfolge.append(schluessel);
    }
    for (const EvuContact& kontakt : verzeichnis) {
        if (kontakt.name().trimmed().isEmpty())
            continue;
        const QString schluessel = kontakt.name().toLower();
        EvuContact neu = kontakt;
        const auto alt = nachSchluessel.constFind(schluessel);
        if (alt != nachSchluessel.constEnd() && kontakt.vkm().isEmpty() && !alt->vkm().isEmpty())
            neu = EvuContact(kontakt.id(), kontakt.name(), alt->vkm(), kontakt.emails(), kontakt.phones(),
                             kontakt.contactPersons(), kontakt.mailingLists(), kontakt.source());
        if (alt == nachSchluessel.constEnd())
            reihenfolge.append(schluessel);
        nachSchluessel.insert(schluessel, neu);
    }
    QList<EvuContact> ergebnis;
    for (const QString& schluessel : reihenfolge)
        ergebnis.append(nachSchluessel.value(schluessel));
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const EvuContact& a, const EvuContact& b) {
        return a.name().compare(b.name(), Qt::CaseInsensitive) < 0;
    });
    return ergebnis;
}

// --- Reference data ----------------------------------------------------------------------

QCoro::Task<void> WagonListProPageState::loadBahnhofData()
{
    QPointer<WagonListProPageState> self(this);
    ProDaten daten = m_daten;
    std::function<void(QList<VeylMap>)> frueh = [self](QList<VeylMap> dateiStationen) {
        if (self && self->bahnhoefe.isEmpty())
            self->bahnhoefe = std::move(dateiStationen);
    };
    try {
        QList<VeylMap> alle = co_await WagenlisteNachschlagen::bahnhoefe(std::move(daten), std::move(frueh));
        if (self && self->m_gezeigt && !alle.isEmpty())
            self->bahnhoefe = std::move(alle);
    } catch (...) {
        wpLog(wpText("Fehler beim Laden der Bahnhofsdaten: "), std::current_exception());
    }
}

QCoro::Task<void> WagonListProPageState::loadEvuData()
{
    QPointer<WagonListProPageState> self(this);
    try {
        QList<VeylMap> datei;
        try {
            datei = wpKarten(GelieferteDatei::json(wpText("avv_evu.json")));
        } catch (...) {
            wpLog(wpText("EVU Asset Load Error (AVV): "), std::current_exception());
        }
        QList<EvuContact> verzeichnis;
        const ProDaten daten = m_daten;
        try {
            verzeichnis = co_await daten.evuKontakte();
        } catch (...) {
            wpLog(wpText("EVU Firestore Load Error: "), std::current_exception());
        }
        if (!self || !self->m_gezeigt)
            co_return;
        self->evuKontakte = evuZusammenfuehren(datei, verzeichnis);
    } catch (...) {
        wpLog(wpText("Genereller Fehler beim Laden der EVU Daten: "), std::current_exception());
    }
}

void WagonListProPageState::loadAdditionalJsonData()
{
    try {
        ridListe = WagenlisteNachschlagen::rid();
        schadcodes = wpKarten(GelieferteDatei::json(wpText("avv_schadcodes.json")));
        offlineWagendaten = m_daten.geraeteBestand();
        compat::compatLog(wpText("Offline-Wagendaten geladen: ") + QString::number(offlineWagendaten.size())
                          + wpText(" Einträge."));
    } catch (...) {
        wpLog(wpText("Fehler beim Laden von JSON-Dateien: "), std::current_exception());
    }
}

QCoro::Task<QString> WagonListProPageState::ladeAusstellerEvu()
{
    const ProDaten daten = m_daten;
    try {
        const QString name = co_await daten.firmenname();
        co_return name.trimmed();
    } catch (...) {
        co_return QString();
    }
}

// --- Draft ------------------------------------------------------------------------------------

VeylMap WagonListProPageState::entwurfKarte() const
{
    VeylMap karte;
    for (int i = 0; i <= int(ProText::GlobalRid); ++i)
        karte.insert(wpText(kEntwurfsSchluessel[size_t(i)]), m_texte[size_t(i)]);
    karte.insert(QStringLiteral("containsGefahrgut"), containsGefahrgut);
    karte.insert(QStringLiteral("globalBrake"), wpOptText(globalBrake));
    VeylList liste;
    for (const WagenSatz& satz : wagonList)
        liste.push_back(satz ? VeylValue(*satz) : VeylValue(VeylMap()));
    karte.insert(QStringLiteral("wagonList"), liste);
    VeylMap cacheKarte;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it)
        cacheKarte.insert(it.key(), it.value());
    karte.insert(QStringLiteral("cache"), cacheKarte);
    karte.insert(QStringLiteral("listenId"), wpOptText(listenId));
    karte.insert(QStringLiteral("erstelltAm"),
                 erstelltAm ? VeylValue(erstelltAm->toIso8601String()) : VeylValue());
    karte.insert(QStringLiteral("empfangen"), empfangen);

    VeylMap eingabe;
    for (int i = int(ProText::Wagennummer); i < kProTextAnzahl; ++i) {
        const char* schluessel = kEntwurfsSchluessel[size_t(i)];
        if (*schluessel)
            eingabe.insert(wpText(schluessel), m_texte[size_t(i)]);
    }
    eingabe.insert(QStringLiteral("achsen"), achsen);
    eingabe.insert(QStringLiteral("hatAutomLastabbremsung"), hatAutomLastabbremsung);
    eingabe.insert(QStringLiteral("isThreeStageMode"), isThreeStageMode);
    eingabe.insert(QStringLiteral("isBrakeCutOffInput"), isBrakeCutOffInput);
    eingabe.insert(QStringLiteral("selectedBremssohle"), selectedBremssohle);
    eingabe.insert(QStringLiteral("selectedFstb"), selectedFstb);
    eingabe.insert(QStringLiteral("currentHalter"), wpOptText(currentHalter));
    eingabe.insert(QStringLiteral("currentHalterEmail"), wpOptText(currentHalterEmail));
    eingabe.insert(QStringLiteral("currentMaxLadung"), currentMaxLadung);
    eingabe.insert(QStringLiteral("currentDatumRevision"), wpOptText(currentDatumRevision));
    eingabe.insert(QStringLiteral("currentSteuerventile"), wpOptText(currentSteuerventile));
    eingabe.insert(QStringLiteral("tempIndividuelleBremsstellung"), wpOptText(tempIndividuelleBremsstellung));
    eingabe.insert(QStringLiteral("isAutoPreviewMode"), isAutoPreviewMode);
    eingabe.insert(QStringLiteral("editingIndex"), editingIndex ? VeylValue(*editingIndex) : VeylValue());
    for (size_t f = 0; f < kAbschnittSchluessel.size(); ++f) {
        VeylList plaetze;
        for (const QString& wert : m_abschnitte[f])
            plaetze.push_back(wert);
        eingabe.insert(wpText(kAbschnittSchluessel[f]), plaetze);
    }
    eingabe.insert(QStringLiteral("extraSectionsCount"), extraSectionsCount);
    karte.insert(QStringLiteral("inputState"), eingabe);
    karte.insert(QStringLiteral("timestamp"), m_daten.jetzt().toLocal().toIso8601String());
    return karte;
}

void WagonListProPageState::saveLocalDraft()
{
    if (!m_gezeigt || isRestoring || !mitEntwurf())
        return;
    try {
        m_daten.entwurf(entwurfSchluessel()).save(entwurfKarte());
        emit draftWritten();
    } catch (...) {
        wpLog(wpText("CRITICAL SAVE ERROR: "), std::current_exception());
    }
}

void WagonListProPageState::restoreLocalDraft()
{
    isRestoring = true;
    try {
        const std::optional<VeylMap> entwurf = m_daten.entwurf(entwurfSchluessel()).load();
        if (entwurf)
            entwurfAnwenden(*entwurf);
    } catch (...) {
        wpLog(wpText("Restore Error: "), std::current_exception());
    }
    isRestoring = false;
}

void WagonListProPageState::entwurfAnwenden(const VeylMap& entwurf)
{
    const bool vorher = isRestoring;
    isRestoring = true;
    for (int i = 0; i <= int(ProText::GlobalRid); ++i)
        m_texte[size_t(i)] = wpTextAus(entwurf, kEntwurfsSchluessel[size_t(i)]);
    containsGefahrgut = entwurf.value(u"containsGefahrgut").isTrue();
    empfangen = entwurf.value(u"empfangen").isTrue();
    globalBrake = wpOptAus(entwurf.value(u"globalBrake"));
    const VeylValue& id = entwurf.value(u"listenId");
    if (id.isText() && !id.toText().isEmpty())
        listenId = id.toText();
    const VeylValue& erstellt = entwurf.value(u"erstelltAm");
    erstelltAm = erstellt.isText() ? DateTime::tryParse(erstellt.toText())
                                   : (erstellt.isTimestamp() ? erstellt.toTimestamp() : std::nullopt);
    if (const VeylValue* liste = entwurf.find(u"wagonList"); liste && liste->isList()) {
        wagonList.clear();
        for (const VeylValue& w : liste->toList())
            if (w.isMap())
                wagonList.append(std::make_shared<VeylMap>(w.toMap()));
        luecke().reanchor();
    }
    if (const VeylValue* c = entwurf.find(u"cache"); c && c->isMap()) {
        cache.clear();
        for (const auto& [nummer, daten] : c->toMap())
            if (daten.isMap())
                cache.insert(nummer, daten.toMap());
    }
    if (const VeylValue* e = entwurf.find(u"inputState"); e && e->isMap()) {
        const VeylMap& eingabe = e->toMap();
        for (int i = int(ProText::Wagennummer); i < kProTextAnzahl; ++i) {
            const char* schluessel = kEntwurfsSchluessel[size_t(i)];
            if (*schluessel)
                m_texte[size_t(i)] = wpTextAus(eingabe, schluessel);
        }
        m_texte[size_t(ProText::Gattung)] = WagonFormat::formatGattung(text(ProText::Gattung));
        if (const VeylValue* a = eingabe.find(u"achsen"))
            achsen = int(wpGanzzahl(*a).value_or(4));
        const QString sohle = wpTextAus(eingabe, "selectedBremssohle");
        selectedBremssohle = eingabe.value(u"selectedBremssohle").isNull() ? QStringLiteral("K") : sohle;
        const QString fstb = wpTextAus(eingabe, "selectedFstb");
        selectedFstb = eingabe.value(u"selectedFstb").isNull() ? QStringLiteral("H") : fstb;
        hatAutomLastabbremsung = eingabe.value(u"hatAutomLastabbremsung").isTrue();
        isThreeStageMode = eingabe.value(u"isThreeStageMode").isTrue();
        isBrakeCutOffInput = eingabe.value(u"isBrakeCutOffInput").isTrue();
        const VeylValue& vorschau = eingabe.value(u"isAutoPreviewMode");
        isAutoPreviewMode = vorschau.isNull() ? true : vorschau.isTrue();
        currentHalter = wpOptAus(eingabe.value(u"currentHalter"));
        currentHalterEmail = wpOptAus(eingabe.value(u"currentHalterEmail"));
        currentDatumRevision = wpOptAus(eingabe.value(u"currentDatumRevision"));
        currentSteuerventile = wpOptAus(eingabe.value(u"currentSteuerventile"));
        tempIndividuelleBremsstellung = wpOptAus(eingabe.value(u"tempIndividuelleBremsstellung"));
        if (const VeylValue* m = eingabe.find(u"currentMaxLadung"))
            currentMaxLadung = m->isNumber() ? m->toDouble() : WagonFormat::safeDouble(*m);
        if (const VeylValue* i = eingabe.find(u"editingIndex")) {
            const std::optional<qint64> index = wpGanzzahl(*i);
            editingIndex = index ? std::optional<int>(int(*index)) : std::nullopt;
        }
        if (const VeylValue* n = eingabe.find(u"extraSectionsCount"))
            extraSectionsCount = int(std::clamp<qint64>(wpGanzzahl(*n).value_or(0), 0, kProAbschnitte));
        for (size_t f = 0; f < kAbschnittSchluessel.size(); ++f) {
            const VeylValue& plaetze = eingabe.value(wpText(kAbschnittSchluessel[f]));
            if (!plaetze.isList())
                continue;
            const VeylList& werte = plaetze.toList();
            for (int s = 0; s < kProAbschnitte; ++s)
                m_abschnitte[f][size_t(s)] = s < int(werte.size()) && !werte[s].isNull()
                                                 ? werte[s].textForm().value_or(QString())
                                                 : QString();
        }
    }
    emit texteGeaendert();
    emit neuAufbauen();
    if (m_gezeigt)
        updateValidationState();
    isRestoring = vorher;
}

void WagonListProPageState::clearLocalDraft()
{
    if (mitEntwurf())
        m_daten.entwurf(entwurfSchluessel()).clear();
}

// --- Storing ------------------------------------------------------------------------------------

QCoro::Task<void> WagonListProPageState::saveWagenlisteToFirebase()
{
    if (m_speichertListe)
        co_return;
    if (!m_daten.nutzerId() || wagonList.isEmpty()) {
        melde(wpText("Speichern nicht möglich (Login oder Liste leer)."), ProMeldungArt::warnung, 4000);
        co_return;
    }
    QPointer<WagonListProPageState> self(this);
    m_speichertListe = true;
    isBusy = true;
    emit neuAufbauen();
    try {
        const QList<VeylMap> liste = wagen();
        const VeylMap kopf = WagenlisteAblage::kopf(
            text(ProText::Bemerkung), bahnhofZu(text(ProText::Bestimmung)), globalBrake.value_or(QString()),
            text(ProText::Datum), text(ProText::GlobalLadung), text(ProText::Bestimmung), text(ProText::GlobalRid),
            bahnhofZu(text(ProText::Versand)), text(ProText::Versand), liste, text(ProText::Zugfuehrer),
            text(ProText::Zugnummer), QStringLiteral("2.0_Pro"));
        const DateTime jetzt = m_daten.jetzt();
        const bool aktualisiert = !empfangen && listenId && !listenId->isEmpty();
        const DateTime erstellt = aktualisiert ? erstelltAm.value_or(jetzt) : jetzt;
        VeylMap extra = WagenlisteAblage::extra(liste, cache, jetzt);
        if (internationalDaten)
            for (const auto& [schluessel, wert] : *internationalDaten)
                extra.insert(schluessel, wert);
        const bool warFremd = fremdeListe;
        ProDaten daten = m_daten;
        std::optional<QString> bisherigeId = listenId;
        QList<VeylMap> wagenKopie = liste;
        VeylMap kopfKopie = kopf;
        QString typ = QStringLiteral("pro");
        const QString id = co_await WagenlisteAblage::speichern(std::move(daten), empfangen, erstellt, std::move(extra),
                                                                jetzt, std::move(kopfKopie), std::move(bisherigeId),
                                                                std::move(wagenKopie), std::move(typ));
        if (!self)
            co_return;
        QString anzeigename;
        if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
            if (const std::optional<compat::AppUser> nutzer = auth->appUser())
                anzeigename = nutzer->displayName.value_or(QString());
        detach(WagenlisteAblage::nachDemSpeichern(m_daten, anzeigename, erstellt, kopf, id, liste), nullptr,
               QStringLiteral("Nach dem Speichern"));
        if (m_gezeigt) {
            listenId = id;
            erstelltAm = erstellt;
            empfangen = false;
            fremdeListe = false;
            emit neuAufbauen();
        }
        melde(warFremd ? wpText("Als eigene Liste gespeichert – die Liste des Kollegen bleibt unverändert.")
                       : wpText("Liste erfolgreich in Unified Cloud gespeichert!"),
              ProMeldungArt::erfolg, 4000);
        clearLocalDraft();
    } catch (...) {
        if (!self)
            co_return;
        melde(wpText("Fehler: ") + veylFailureText(std::current_exception()), ProMeldungArt::fehler, 4000);
    }
    m_speichertListe = false;
    if (m_gezeigt) {
        isBusy = false;
        emit neuAufbauen();
    }
}

void WagonListProPageState::allesLeeren()
{
    if (!m_gezeigt)
        return;
    wagonList.clear();
    cache.clear();
    luecke().reset();
    for (ProText feld : {ProText::Zugnummer, ProText::Versand, ProText::Bestimmung, ProText::Evu, ProText::Bemerkung,
                         ProText::Zugfuehrer, ProText::GlobalLadung, ProText::GlobalRid})
        m_texte[size_t(feld)].clear();
    m_texte[size_t(ProText::Datum)] = heute();
    for (int s = 0; s < kProAbschnitte; ++s)
        abschnittLeeren(s);
    extraSectionsCount = 0;
    globalBrake.reset();
    containsGefahrgut = false;
    if (m_sortierung) {
        m_sortierung->umschalten(false);
        m_sortierung->vergessen();
    }
    headerExpanded = true;
    listenId.reset();
    erstelltAm.reset();
    empfangen = false;
    fremdeListe = false;
    internationalDaten.reset();
    validationWarnings.clear();
    resetInput();
    saveLocalDraft();
    melde(wpText("Liste wurde zurückgesetzt."), ProMeldungArt::info, 4000);
}

bool WagonListProPageState::applyUnifiedResult(const VeylValue& ergebnis)
{
    const std::optional<GeladeneListe> gelesen = GeladeneListe::aus(ergebnis);
    return gelesen && listeUebernehmen(*gelesen);
}

bool WagonListProPageState::listeUebernehmen(const GeladeneListe& liste)
{
    if (!m_gezeigt)
        return false;
    // The inputs' listeners stay silent while the list goes in; they speak
    // again also when a step fails.
    isRestoring = true;
    try {
        m_texte[size_t(ProText::Zugnummer)] = liste.zugnummer;
        if (!liste.datum.isEmpty())
            m_texte[size_t(ProText::Datum)] = liste.datum;
        m_texte[size_t(ProText::Versand)] = liste.von;
        m_texte[size_t(ProText::Bestimmung)] = liste.nach;
        m_texte[size_t(ProText::Zugfuehrer)] = liste.zugfuehrer;
        m_texte[size_t(ProText::Bemerkung)] = liste.bemerkung;
        globalBrake = liste.bremsstellung;
        m_texte[size_t(ProText::GlobalLadung)] = liste.ladung;
        m_texte[size_t(ProText::GlobalRid)] = liste.rid;
        const bool darf = liste.id && m_daten.darfListeAktualisieren(liste.userId);
        listenId = darf ? liste.id : std::nullopt;
        erstelltAm = darf ? liste.createdAt : std::nullopt;
        empfangen = liste.isReceived;
        fremdeListe = liste.id && !darf;
        if (m_sortierung)
            m_sortierung->vergessen();
        internationalDaten.reset();
        cache = liste.cache();
        wagonList.clear();
        luecke().reanchor();
        for (const VeylMap& w : liste.wagen())
            wagonList.append(std::make_shared<VeylMap>(ProListeOeffnen::normalisieren(w, cache)));
        for (const WagenSatz& satz : wagonList)
            ProEingabeRegeln::bremseRechnen(*satz, cache);
        emit texteGeaendert();
        emit neuAufbauen();
        updateValidationState();
        melde(wpText("Liste importiert & Daten analysiert!"), ProMeldungArt::info, 4000);
    } catch (...) {
        isRestoring = false;
        throw;
    }
    isRestoring = false;
    saveLocalDraft();
    return true;
}

} // namespace veyl::legacy::wagon_list_pro
