#include "wagon_list_light_state.h"

#include "detailseite_uebernahme.h"
#include "geladene_liste.h"
#include "text_formatters.h"
#include "unified_wagon_list.h"
#include "wagen_bremsrechnung.h"
#include "wagenliste_nachschlagen.h"
#include "wagon_format_utils.h"
#include "wagenliste_ablage.h"
#include "wagenzug_regeln.h"
#include "wagon_ai_service.h"
#include "wagon_draft_store.h"
#include "wagon_number_recognition.h"
#include "wagon_validator_service.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/search_history_service.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"

#include <QPointer>

#include <QDate>
#include <QTimer>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wllText(const char* text)
{
    return QString::fromUtf8(text);
}

VeylValue wllOptText(const std::optional<QString>& wert)
{
    return wert ? VeylValue(*wert) : VeylValue();
}

QString wllZiffern(const QString& text)
{
    QString ziffern;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            ziffern.append(c);
    return ziffern;
}

QString wllTextAus(const VeylMap& karte, const char* schluessel)
{
    const VeylValue& wert = karte.value(wllText(schluessel));
    if (wert.isNull())
        return {};
    return wert.textForm().value_or(QString());
}

std::optional<QString> wllNichtLeer(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Clears the add flag on every way out of an add, while the state lives.
class WllHinzufuegenKlammer {
public:
    explicit WllHinzufuegenKlammer(WagonListLightScreenState* state) : m_state(state)
    {
        m_state->hinzufuegenLaeuft = true;
    }
    ~WllHinzufuegenKlammer()
    {
        if (m_state)
            m_state->hinzufuegenLaeuft = false;
    }
    WllHinzufuegenKlammer(const WllHinzufuegenKlammer&) = delete;
    WllHinzufuegenKlammer& operator=(const WllHinzufuegenKlammer&) = delete;

private:
    QPointer<WagonListLightScreenState> m_state;
};

WagonListLightScreenState::WagonListLightScreenState(WagonListLightEingaben eingaben, QObject* parent)
    : QObject(parent),
      m_daten(eingaben.daten.value_or(ProDaten())),
      m_gegebeneListId(std::move(eingaben.listId)),
      m_suchverlauf(eingaben.suchverlauf),
      m_aiService(std::make_unique<WagonAiService>()),
      m_textRecognizer(std::make_unique<VeylTextRecognizer>())
{
    m_texte[size_t(LightText::Datum)] = heute();
    m_entwurfTimer = new QTimer(this);
    m_entwurfTimer->setSingleShot(true);
    m_entwurfTimer->setInterval(kEntwurfMs);
    connect(m_entwurfTimer, &QTimer::timeout, this, &WagonListLightScreenState::saveLocalDraft);
    m_undoTimer = new QTimer(this);
    m_undoTimer->setSingleShot(true);
    m_undoTimer->setInterval(kUndoMs);
    connect(m_undoTimer, &QTimer::timeout, this, [this] {
        if (m_gezeigt)
            emit undoSchliessen(m_undoToken);
    });
}

WagonListLightScreenState::~WagonListLightScreenState()
{
    m_gezeigt = false;
    if (m_sortierung)
        m_sortierung->dispose();
    if (m_luecke)
        m_luecke->close();
}

bool WagonListLightScreenState::mitEntwurf() const
{
    return !m_gegebeneListId || m_gegebeneListId->isEmpty();
}

QString WagonListLightScreenState::entwurfSchluessel() const
{
    return compat::Ruduvuza().geraeteSchluessel(wllText(kEntwurfBasis));
}

QString WagonListLightScreenState::heute() const
{
    const DateTime jetzt = m_daten.jetzt().toLocal();
    return QDate(jetzt.year(), jetzt.month(), jetzt.day()).toString(QStringLiteral("dd.MM.yyyy"));
}

QString WagonListLightScreenState::erstellerName() const
{
    if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        if (const std::optional<compat::AppUser> nutzer = auth->appUser())
            return nutzer->displayName.value_or(QString());
    return {};
}

bool WagonListLightScreenState::angemeldet() const
{
    if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        return auth->appUser().has_value();
    return m_daten.nutzerId().has_value();
}

compat::SearchHistoryService& WagonListLightScreenState::suchverlauf() const
{
    return m_suchverlauf ? *m_suchverlauf : compat::SearchHistoryService::instance();
}

void WagonListLightScreenState::melde(const QString& text, LightRolle rolle, int ms)
{
    if (m_gezeigt)
        emit meldung(text, rolle, ms);
}

// --- Texts -------------------------------------------------------------------

void WagonListLightScreenState::setText(LightText feld, const QString& wert)
{
    QString& ziel = m_texte[size_t(feld)];
    if (ziel == wert)
        return;
    ziel = wert;
    if (!isRestoring)
        saveDraft();
}

void WagonListLightScreenState::setzeText(LightText feld, const QString& wert)
{
    m_texte[size_t(feld)] = wert;
}

// --- Services ------------------------------------------------------------------

scan::WagenLueckeWaechter& WagonListLightScreenState::luecke()
{
    if (!m_luecke)
        m_luecke = new scan::WagenLueckeWaechter({}, this);
    return *m_luecke;
}

WagenSortierung& WagonListLightScreenState::sortierung()
{
    if (!m_sortierung)
        m_sortierung = new WagenSortierung(wagonList, this);
    return *m_sortierung;
}

bool WagonListLightScreenState::isSortingActive() const
{
    return m_sortierung && m_sortierung->aktiv();
}

void WagonListLightScreenState::setSortingActive(bool an)
{
    sortierung().umschalten(an);
}

// --- The list ----------------------------------------------------------------------

QList<VeylMap> WagonListLightScreenState::wagen() const
{
    QList<VeylMap> liste;
    liste.reserve(wagonList.size());
    for (const WagenSatz& satz : wagonList)
        liste.append(satz ? *satz : VeylMap());
    return liste;
}

void WagonListLightScreenState::setWagen(const QList<VeylMap>& wagen)
{
    wagonList.clear();
    for (const VeylMap& w : wagen)
        wagonList.append(std::make_shared<VeylMap>(w));
}

// --- The change step and the draft ---------------------------------------------------

void WagonListLightScreenState::aendern(const std::function<void()>& aenderung)
{
    aenderung();
    emit neuAufbauen();
    saveDraft();
    updateValidationState();
}

void WagonListLightScreenState::saveDraft()
{
    if (!mitEntwurf())
        return;
    m_entwurfTimer->start();
}

void WagonListLightScreenState::saveLocalDraft()
{
    m_entwurfTimer->stop();
    if (!m_gezeigt || isRestoring || !mitEntwurf())
        return;
    try {
        m_daten.entwurf(entwurfSchluessel()).save(entwurfDaten());
        emit draftWritten();
    } catch (...) {
        compat::compatLog(wllText("Entwurf nicht gespeichert: ") + veylFailureText(std::current_exception()));
    }
}

VeylMap WagonListLightScreenState::entwurfDaten() const
{
    VeylMap karte;
    karte.insert(QStringLiteral("zugnummer"), text(LightText::Zugnummer));
    karte.insert(QStringLiteral("datum"), text(LightText::Datum));
    karte.insert(QStringLiteral("bemerkung"), text(LightText::Bemerkung));
    karte.insert(QStringLiteral("versandHeader"), text(LightText::Versand));
    karte.insert(QStringLiteral("bestimmungHeader"), text(LightText::Bestimmung));
    karte.insert(QStringLiteral("versandBhf"), versandBhf ? VeylValue(*versandBhf) : VeylValue());
    karte.insert(QStringLiteral("bestimmungBhf"), bestimmungBhf ? VeylValue(*bestimmungBhf) : VeylValue());
    karte.insert(QStringLiteral("ladungHeader"), text(LightText::LadungHeader));
    karte.insert(QStringLiteral("ridHeader"), text(LightText::RidHeader));
    karte.insert(QStringLiteral("zugfuehrer"), text(LightText::Zugfuehrer));
    karte.insert(QStringLiteral("bremsstellung"), WagenlisteAblage::bremsstellungText(bremsstellung));
    karte.insert(QStringLiteral("inputWagennummer"), text(LightText::Wagennummer));
    VeylList liste;
    for (const WagenSatz& satz : wagonList)
        liste.push_back(satz ? VeylValue(*satz) : VeylValue(VeylMap()));
    karte.insert(QStringLiteral("wagonList"), liste);
    VeylMap cacheKarte;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it)
        cacheKarte.insert(it.key(), it.value());
    karte.insert(QStringLiteral("cache"), cacheKarte);
    karte.insert(QStringLiteral("listenId"), wllOptText(listenId));
    karte.insert(QStringLiteral("erstelltAm"), erstelltAm ? VeylValue(erstelltAm->toIso8601String()) : VeylValue());
    karte.insert(QStringLiteral("empfangen"), empfangen);
    karte.insert(QStringLiteral("kopieGrund"), wllOptText(kopieGrund));
    karte.insert(QStringLiteral("lastUpdated"), m_daten.jetzt().toLocal().toIso8601String());
    return karte;
}

// --- Checks ----------------------------------------------------------------------------

QStringList WagonListLightScreenState::pruefen() const
{
    return WagonValidatorService::validate(bremsstellung, wagen(), &cache);
}

void WagonListLightScreenState::updateValidationState()
{
    if (!m_gezeigt)
        return;
    const QStringList neu = pruefen();
    if (neu.join(u'\n') == validationWarnings.join(u'\n'))
        return;
    validationWarnings = neu;
    emit neuAufbauen();
}

// --- Helpers ---------------------------------------------------------------------------------

QString WagonListLightScreenState::nummerVon(const VeylMap& wagen)
{
    const VeylValue& wert = wagen.value(u"Wagennummer_RAW_11_DIGIT");
    if (wert.isNull())
        return {};
    return wert.textForm().value_or(QString());
}

bool WagonListLightScreenState::istInListe(const QString& nummer) const
{
    for (const WagenSatz& satz : wagonList)
        if (satz && nummerVon(*satz) == nummer)
            return true;
    return false;
}

const QStringList& WagonListLightScreenState::cacheSchluessel()
{
    static const QStringList schluessel = {
        QStringLiteral("Bremsgewicht (leer)"), QStringLiteral("Bremsgewicht (beladen)"),
        QStringLiteral("Bremsgewicht (voll)"), QStringLiteral("Umstellgewicht1"),
        QStringLiteral("Umstellgewicht2"),     QStringLiteral("Feststellbremse kN"),
        QStringLiteral("Leergewicht"),         QString::fromUtf8("LüP"),
        QStringLiteral("Max Ladung"),          QStringLiteral("Halter"),
        QStringLiteral("Halter Email"),        QStringLiteral("Datum Revision"),
        QStringLiteral("Steuerventile"),       QStringLiteral("isThreeStageManual"),
        QStringLiteral("AutomLastabbremsung"), QStringLiteral("Gattung"),
        QStringLiteral("Achsen"),              QStringLiteral("Bremssohle"),
        QStringLiteral("Fstb."),
    };
    return schluessel;
}

void WagonListLightScreenState::cacheNachfuehren(const VeylMap& wagen)
{
    const QString nummer = nummerVon(wagen);
    if (nummer.size() != 11)
        return;
    VeylMap& eintrag = cache[nummer];
    for (const QString& schluessel : cacheSchluessel()) {
        const VeylValue* wert = wagen.find(schluessel);
        if (wert && !wert->isNull())
            eintrag.insert(schluessel, *wert);
    }
}

void WagonListLightScreenState::bremseRechnen(VeylMap& wagen) const
{
    const auto it = cache.constFind(nummerVon(wagen));
    WagenBremsrechnung::eintragen(wagen, it == cache.constEnd() ? nullptr : &it.value());
}

void WagonListLightScreenState::kopfVorbelegungAnwenden(VeylMap& wagen) const
{
    if (versandBhf) {
        wagen.insert(QStringLiteral("Versandbahnhof Lang"), versandBhf->value(u"A"));
        wagen.insert(QString::fromUtf8("Versandbahnhof Kürzel"), versandBhf->value(u"B"));
    }
    if (bestimmungBhf) {
        wagen.insert(QStringLiteral("Bestimmungsbahnhof Lang"), bestimmungBhf->value(u"A"));
        wagen.insert(QString::fromUtf8("Bestimmungsbahnhof Kürzel"), bestimmungBhf->value(u"B"));
    }
    const QString& rid = text(LightText::RidHeader);
    if (!rid.isEmpty())
        wagen.insert(QStringLiteral("Sonstiges RID"), rid);
}

QString WagonListLightScreenState::kuerzelZu(const QString& name) const
{
    return WagenzugRegeln::kuerzel(bahnhoefe, name);
}

// --- Adding a wagon -------------------------------------------------------------------------

void WagonListLightScreenState::eingabeLeeren()
{
    m_texte[size_t(LightText::Wagennummer)].clear();
    emit texteGeaendert();
    saveDraft();
}

bool WagonListLightScreenState::anhaengen(const VeylMap& wagen)
{
    wagonList.append(std::make_shared<VeylMap>(wagen));
    return false;
}

void WagonListLightScreenState::angehaengtMelden(const VeylMap& wagen, bool eingefuegt)
{
    const double laenge = WagonFormat::parseFloatSafeDynamic(wagen.value(QString::fromUtf8("LüP")));
    const VeylValue& gattung = wagen.value(u"Gattung");
    luecke().wagonAppended(eingefuegt, laenge > 0 ? std::optional<double>(laenge) : std::nullopt, nummerVon(wagen),
                           gattung.isNull() ? std::nullopt : gattung.textForm());
}

void WagonListLightScreenState::neuerWagen(VeylMap wagen)
{
    bool eingefuegt = false;
    aendern([&] {
        cacheNachfuehren(wagen);
        bremseRechnen(wagen);
        eingefuegt = anhaengen(wagen);
    });
    angehaengtMelden(wagen, eingefuegt);
}

QCoro::Task<bool> WagonListLightScreenState::addWagonToList()
{
    if (hinzufuegenLaeuft)
        co_return false;
    const QString eingabe = text(LightText::Wagennummer);
    const QString ziffern = wllZiffern(eingabe).left(11);
    if (ziffern.size() != 11) {
        melde(wllText("Ungültige Wagennummer (muss 11 oder 12 Stellen haben)."), LightRolle::warnung);
        co_return false;
    }
    if (istInListe(ziffern)) {
        melde(wllText("Wagen ") + eingabe + wllText(" ist bereits in der Liste."), LightRolle::warnung);
        eingabeLeeren();
        co_return false;
    }
    QPointer<WagonListLightScreenState> self(this);
    WllHinzufuegenKlammer klammer(this);
    QString gesucht = ziffern;
    const std::optional<VeylMap> gefunden = co_await fetchDataForWagonLight(std::move(gesucht));
    if (!self || !m_gezeigt)
        co_return false;
    if (istInListe(ziffern)) {
        eingabeLeeren();
        co_return true;
    }
    if (!gefunden) {
        QString nummer = ziffern;
        const bool angelegt = co_await askToCreateWagon(std::move(nummer));
        co_return angelegt;
    }
    VeylMap wagen = *gefunden;
    wagen.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), ziffern);
    wagen.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(ziffern));
    wagen.insert(QStringLiteral("Gewicht Ladung"),
                 WagonFormat::parseFloatSafeDynamic(VeylValue(text(LightText::LadungHeader))));
    kopfVorbelegungAnwenden(wagen);
    bremseRechnen(wagen);
    aendern([&] {
        anhaengen(wagen);
        m_texte[size_t(LightText::Wagennummer)].clear();
        emit texteGeaendert();
    });
    angehaengtMelden(wagen, false);
    melde(wllText("Wagen ") + wllTextAus(wagen, "Wagennummer") + wllText(" hinzugefügt."), LightRolle::erfolg, 2000);
    co_return true;
}

QCoro::Task<std::optional<VeylMap>> WagonListLightScreenState::fetchDataForWagonLight(QString nummer)
{
    if (nummer.size() != 11)
        co_return std::nullopt;
    const auto it = cache.constFind(nummer);
    if (it != cache.constEnd() && !it.value().isEmpty()) {
        VeylMap karte = it.value();
        karte.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), nummer);
        karte.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(nummer));
        co_return karte;
    }
    QPointer<WagonListLightScreenState> self(this);
    ProDaten daten = m_daten;
    QList<VeylMap> bestand = offlineWagendaten;
    QString gesucht = nummer;
    const std::optional<VeylMap> gefunden =
        co_await WagenlisteNachschlagen::stammdaten(std::move(daten), std::move(gesucht), std::move(bestand));
    if (!gefunden)
        co_return std::nullopt;
    VeylMap karte = *gefunden;
    karte.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(nummer));
    if (!karte.contains(u"Gewicht Ladung"))
        karte.insert(QStringLiteral("Gewicht Ladung"), 0.0);
    if (!karte.contains(u"Bremsgewicht (berechnet)"))
        karte.insert(QStringLiteral("Bremsgewicht (berechnet)"), 0.0);
    if (self)
        cache.insert(nummer, karte);
    co_return karte;
}

QCoro::Task<bool> WagonListLightScreenState::askToCreateWagon(QString nummer)
{
    QPointer<WagonListLightScreenState> self(this);
    const QString formatiert = formatWagonNumberUtils(nummer);
    const auto frage = umgebung.frage;
    bool ja = false;
    if (frage) {
        QString titel = wllText("Kein Datensatz gefunden");
        QString inhalt = wllText("Für die Wagennummer ") + formatiert
                         + wllText(" ist noch kein Datensatz vorhanden.\n\nMöchten Sie ihn jetzt anlegen?");
        QString nein = wllText("Abbrechen");
        QString jaText = wllText("Ja, anlegen");
        ja = co_await frage(std::move(titel), std::move(inhalt), std::move(nein), std::move(jaText), false);
    }
    if (!ja || !self || !m_gezeigt)
        co_return false;
    VeylMap neu;
    neu.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), nummer);
    neu.insert(QStringLiteral("Wagennummer"), formatiert);
    neu.insert(QStringLiteral("Gattung"), QString());
    neu.insert(QStringLiteral("Achsen"), 4);
    neu.insert(QString::fromUtf8("LüP"), 0.0);
    neu.insert(QStringLiteral("Leergewicht"), 0.0);
    neu.insert(QStringLiteral("Max Ladung"), 0.0);
    neu.insert(QStringLiteral("AutomLastabbremsung"), false);
    neu.insert(QStringLiteral("isThreeStageManual"), false);
    neu.insert(QStringLiteral("Gewicht Ladung"),
               WagonFormat::parseFloatSafeDynamic(VeylValue(text(LightText::LadungHeader))));
    neu.insert(QStringLiteral("Bremsgewicht (berechnet)"), 0.0);
    kopfVorbelegungAnwenden(neu);
    const std::optional<VeylMap> bearbeitet = co_await einWagenAufDerDetailseite(std::move(neu));
    if (!self || !bearbeitet)
        co_return false;
    if (!istInListe(nummer)) {
        neuerWagen(*bearbeitet);
        eingabeLeeren();
        melde(wllText("Wagen erfolgreich angelegt und hinzugefügt."), LightRolle::erfolg);
    }
    co_return true;
}

QCoro::Task<std::optional<VeylMap>> WagonListLightScreenState::einWagenAufDerDetailseite(VeylMap wagen)
{
    QPointer<WagonListLightScreenState> self(this);
    const auto detailseite = umgebung.detailseite;
    if (!detailseite)
        co_return std::nullopt;
    QList<VeylMap> liste{wagen};
    const std::optional<QList<VeylMap>> zurueck = co_await detailseite(0, std::move(liste));
    if (!self || !m_gezeigt || !zurueck || zurueck->isEmpty())
        co_return std::nullopt;
    VeylMap erster = zurueck->first();
    co_return erster;
}

QCoro::Task<void> WagonListLightScreenState::navigateToWagonDetailPage(int index)
{
    if (index < 0 || index >= wagonList.size())
        co_return;
    QPointer<WagonListLightScreenState> self(this);
    isBusy = true;
    emit neuAufbauen();
    QString nummer = nummerVon(*wagonList[index]);
    std::optional<VeylMap> daten;
    try {
        daten = co_await fetchDataForWagonLight(std::move(nummer));
    } catch (...) {
        if (self && m_gezeigt) {
            isBusy = false;
            emit neuAufbauen();
        }
        throw;
    }
    if (!self || !m_gezeigt)
        co_return;
    isBusy = false;
    emit neuAufbauen();
    if (index >= wagonList.size())
        co_return;
    QList<VeylMap> liste;
    for (int i = 0; i < wagonList.size(); ++i) {
        const VeylMap& w = *wagonList[i];
        const auto eintrag = cache.constFind(nummerVon(w));
        const VeylMap* stamm = i == index ? (daten ? &*daten : nullptr)
                                          : (eintrag == cache.constEnd() ? nullptr : &eintrag.value());
        liste.append(DetailseiteUebernahme::anreichern(w, stamm));
    }
    const auto detailseite = umgebung.detailseite;
    if (!detailseite)
        co_return;
    const std::optional<QList<VeylMap>> zurueck = co_await detailseite(index, std::move(liste));
    if (!self || !m_gezeigt || !zurueck || zurueck->isEmpty())
        co_return;
    const QList<VeylMap> zusammen = DetailseiteUebernahme::zusammenfuehren(wagen(), *zurueck);
    aendern([&] {
        wagonList.clear();
        for (VeylMap w : zusammen) {
            cacheNachfuehren(w);
            bremseRechnen(w);
            wagonList.append(std::make_shared<VeylMap>(std::move(w)));
        }
    });
}

// --- Checks on screen ----------------------------------------------------------------------------

QCoro::Task<void> WagonListLightScreenState::pruefungGedrueckt()
{
    if (validationWarnings.isEmpty()) {
        melde(wllText("✅ Keine Auffälligkeiten."), LightRolle::erfolg, 1000);
        updateValidationState();
        co_return;
    }
    co_await showValidationDialog();
}

QCoro::Task<void> WagonListLightScreenState::showValidationDialog()
{
    QStringList befunde = pruefen();
    validationWarnings = befunde;
    emit neuAufbauen();
    if (befunde.isEmpty()) {
        melde(wllText("✅ Keine Probleme gefunden. Liste ist plausibel."), LightRolle::erfolg);
        co_return;
    }
    const auto pruefbericht = umgebung.pruefbericht;
    if (pruefbericht)
        co_await pruefbericht(std::move(befunde));
}

// --- Deleting with undo ----------------------------------------------------------------------------

void WagonListLightScreenState::deleteWagonWithUndo(int index)
{
    if (index < 0 || index >= wagonList.size())
        return;
    const VeylMap geloescht = wagonList[index] ? *wagonList[index] : VeylMap();
    aendern([&] {
        wagonList.removeAt(index);
        luecke().reanchor();
    });
    m_geloescht = std::make_pair(geloescht, index);
    const QString nummer = wllTextAus(geloescht, "Wagennummer");
    const QString name = geloescht.contains(u"Wagennummer") ? nummer : QString::number(index + 1);
    m_undoTimer->stop();
    ++m_undoToken;
    if (m_gezeigt)
        emit undoAngebot(wllText("Wagen ") + name + wllText(" gelöscht"), m_undoToken);
    m_undoTimer->start();
}

void WagonListLightScreenState::rueckgaengig()
{
    if (!m_gezeigt || !m_geloescht)
        return;
    const auto [wagen, index] = *m_geloescht;
    m_geloescht.reset();
    m_undoTimer->stop();
    aendern([&] {
        wagonList.insert(std::min<qsizetype>(index, wagonList.size()), std::make_shared<VeylMap>(wagen));
        luecke().reanchor();
    });
}

void WagonListLightScreenState::undoGeschlossen(int token)
{
    if (token == m_undoToken)
        m_undoTimer->stop();
}

// --- Ordering and view ---------------------------------------------------------------------------------

void WagonListLightScreenState::sortierenUmschalten(bool an)
{
    sortierung().umschalten(an);
    if (an)
        tabellenAnsicht = false;
    else
        emit fokusAbgeben();
    emit neuAufbauen();
}

void WagonListLightScreenState::ansichtUmschalten()
{
    tabellenAnsicht = !tabellenAnsicht;
    if (tabellenAnsicht && isSortingActive())
        sortierung().umschalten(false);
    emit neuAufbauen();
}

void WagonListLightScreenState::seiteSichtbar(bool sichtbar)
{
    luecke().setPageVisible(sichtbar);
}

// --- Opening, draft restore, list loading and closing ------------------------------------------------

void WagonListLightScreenState::restoreLocalDraft()
{
    isRestoring = true;
    try {
        const std::optional<VeylMap> entwurf = m_daten.entwurf(entwurfSchluessel()).load();
        if (entwurf && m_gezeigt) {
            entwurfAnwenden(*entwurf);
            updateValidationState();
        }
    } catch (...) {
        compat::compatLog(wllText("Entwurf nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    isRestoring = false;
}

void WagonListLightScreenState::entwurfAnwenden(const VeylMap& entwurf)
{
    const bool vorher = isRestoring;
    isRestoring = true;
    const std::array<std::pair<LightText, const char*>, 8> felder = {{
        {LightText::Zugnummer, "zugnummer"},
        {LightText::Bemerkung, "bemerkung"},
        {LightText::Versand, "versandHeader"},
        {LightText::Bestimmung, "bestimmungHeader"},
        {LightText::LadungHeader, "ladungHeader"},
        {LightText::RidHeader, "ridHeader"},
        {LightText::Zugfuehrer, "zugfuehrer"},
        {LightText::Wagennummer, "inputWagennummer"},
    }};
    for (const auto& [feld, schluessel] : felder)
        m_texte[size_t(feld)] = wllTextAus(entwurf, schluessel);
    const QString datum = wllTextAus(entwurf, "datum");
    m_texte[size_t(LightText::Datum)] = datum.isEmpty() ? heute() : datum;
    const VeylValue& versand = entwurf.value(u"versandBhf");
    versandBhf = versand.isMap() ? std::optional<VeylMap>(versand.toMap()) : std::nullopt;
    const VeylValue& bestimmung = entwurf.value(u"bestimmungBhf");
    bestimmungBhf = bestimmung.isMap() ? std::optional<VeylMap>(bestimmung.toMap()) : std::nullopt;
    bremsstellung = GeladeneListe::bremsstellungAus(entwurf.value(u"bremsstellung"));
    listenId = wllNichtLeer(wllTextAus(entwurf, "listenId"));
    kopieGrund = wllNichtLeer(wllTextAus(entwurf, "kopieGrund"));
    const QString erstellt = wllTextAus(entwurf, "erstelltAm");
    erstelltAm = erstellt.isEmpty() ? std::nullopt : DateTime::tryParse(erstellt);
    empfangen = entwurf.value(u"empfangen").isTrue();
    wagonList.clear();
    if (const VeylValue& liste = entwurf.value(u"wagonList"); liste.isList())
        for (const VeylValue& w : liste.toList())
            if (w.isMap())
                wagonList.append(std::make_shared<VeylMap>(w.toMap()));
    luecke().reanchor();
    cache.clear();
    if (const VeylValue& c = entwurf.value(u"cache"); c.isMap())
        for (const auto& [nummer, daten] : c.toMap())
            if (daten.isMap())
                cache.insert(nummer, daten.toMap());
    emit texteGeaendert();
    emit neuAufbauen();
    isRestoring = vorher;
}

QCoro::Task<void> WagonListLightScreenState::ladeListe(QString id)
{
    QPointer<WagonListLightScreenState> self(this);
    isBusy = true;
    emit neuAufbauen();
    try {
        const ProDaten daten = m_daten;
        QString gesucht = id;
        const std::optional<UnifiedWagonList> liste = co_await daten.ladeListe(std::move(gesucht));
        if (!self || !m_gezeigt)
            co_return;
        if (!liste) {
            melde(wllText("Die Wagenliste wurde nicht gefunden."), LightRolle::warnung);
        } else {
            GeladeneListe gelesen = GeladeneListe::aus(*liste);
            const auto uebernehmen = listeUebernehmen;
            if (uebernehmen)
                co_await uebernehmen(std::move(gelesen));
            else
                listeEinfachUebernehmen(gelesen);
        }
    } catch (...) {
        if (!self)
            co_return;
        melde(wllText("Wagenliste konnte nicht geladen werden: ") + veylFailureText(std::current_exception()),
              LightRolle::fehler);
    }
    if (!self || !m_gezeigt)
        co_return;
    isBusy = false;
    emit neuAufbauen();
}

void WagonListLightScreenState::listeEinfachUebernehmen(const GeladeneListe& liste)
{
    if (!m_gezeigt)
        return;
    const bool darf = liste.type == QStringLiteral("light") && liste.id
                      && m_daten.darfListeAktualisieren(liste.userId);
    aendern([&] {
        m_texte[size_t(LightText::Zugnummer)] = liste.zugnummer;
        m_texte[size_t(LightText::Bemerkung)] = liste.bemerkung;
        m_texte[size_t(LightText::Versand)] = liste.von;
        m_texte[size_t(LightText::Bestimmung)] = liste.nach;
        m_texte[size_t(LightText::Zugfuehrer)] = liste.zugfuehrer;
        m_texte[size_t(LightText::LadungHeader)] = liste.ladung;
        m_texte[size_t(LightText::RidHeader)] = liste.rid;
        m_texte[size_t(LightText::Datum)] = liste.datum.isEmpty() ? heute() : liste.datum;
        m_texte[size_t(LightText::Wagennummer)].clear();
        const auto station = [this](const QString& name, const QString& kurz) -> std::optional<VeylMap> {
            if (name.isEmpty())
                return std::nullopt;
            VeylMap karte;
            karte.insert(QStringLiteral("A"), name);
            karte.insert(QStringLiteral("B"), kurz.isEmpty() ? kuerzelZu(name) : kurz);
            return karte;
        };
        versandBhf = station(liste.von, liste.kurzVon);
        bestimmungBhf = station(liste.nach, liste.kurzNach);
        bremsstellung = liste.bremsstellung;
        listenId = darf ? liste.id : std::nullopt;
        erstelltAm = darf ? liste.createdAt : std::nullopt;
        empfangen = liste.isReceived;
        kopieGrund.reset();
        cache = liste.cache();
        wagonList.clear();
        for (VeylMap w : liste.wagen()) {
            bremseRechnen(w);
            wagonList.append(std::make_shared<VeylMap>(std::move(w)));
        }
        luecke().reanchor();
        if (m_sortierung) {
            m_sortierung->umschalten(false);
            m_sortierung->vergessen();
        }
        emit texteGeaendert();
    });
}

void WagonListLightScreenState::schliessen()
{
    // The watcher is a child of the state and goes with it.
    if (m_luecke)
        m_luecke->close();
    if (m_sortierung)
        m_sortierung->dispose();
    if (m_entwurfTimer->isActive()) {
        m_entwurfTimer->stop();
        if (mitEntwurf() && !isRestoring) {
            try {
                m_daten.entwurf(entwurfSchluessel()).save(entwurfDaten());
                emit draftWritten();
            } catch (...) {
                compat::compatLog(wllText("Entwurf: ") + veylFailureText(std::current_exception()));
            }
        }
    }
    m_undoTimer->stop();
    m_gezeigt = false;
    detach(m_textRecognizer->stop(), nullptr, QStringLiteral("Texterkennung beenden"));
}

// --- Header operations ---------------------------------------------------------------------------

void WagonListLightScreenState::datumSetzen(const QDate& datum)
{
    m_texte[size_t(LightText::Datum)] = datum.toString(QStringLiteral("dd.MM.yyyy"));
    emit texteGeaendert();
    emit neuAufbauen();
    saveDraft();
}

void WagonListLightScreenState::bahnhofSetzen(const VeylMap& station, bool bestimmung)
{
    aendern([&] {
        const VeylValue& lang = station.value(u"A");
        m_texte[size_t(bestimmung ? LightText::Bestimmung : LightText::Versand)] =
            lang.isNull() ? QString() : lang.textForm().value_or(QString());
        (bestimmung ? bestimmungBhf : versandBhf) = station;
        const QString langSchluessel = bestimmung ? wllText("Bestimmungsbahnhof Lang") : wllText("Versandbahnhof Lang");
        const QString kurzSchluessel = bestimmung ? wllText("Bestimmungsbahnhof Kürzel") : wllText("Versandbahnhof Kürzel");
        for (const WagenSatz& satz : wagonList) {
            satz->insert(langSchluessel, station.value(u"A"));
            satz->insert(kurzSchluessel, station.value(u"B"));
        }
        emit texteGeaendert();
    });
}

void WagonListLightScreenState::setBremsstellung(const std::optional<QString>& stellung)
{
    aendern([&] {
        bremsstellung = stellung;
        for (const WagenSatz& satz : wagonList) {
            satz->insert(QStringLiteral("individuelleBremsstellung"), VeylValue());
            bremseRechnen(*satz);
        }
    });
}

void WagonListLightScreenState::ridVorbelegen(const QString& neu)
{
    const QString vorher = text(LightText::RidHeader);
    aendern([&] {
        m_texte[size_t(LightText::RidHeader)] = neu;
        for (const WagenSatz& satz : wagonList)
            satz->insert(QStringLiteral("Sonstiges RID"),
                         WagenlisteVorbelegung::rid(wllTextAus(*satz, "Sonstiges RID"), vorher, neu));
        emit texteGeaendert();
    });
}

QCoro::Task<void> WagonListLightScreenState::ladungUebernehmen()
{
    const QString feld = text(LightText::LadungHeader).trimmed();
    if (feld.isEmpty() || wagonList.isEmpty())
        co_return;
    const double wert = WagonFormat::parseFloatSafeDynamic(VeylValue(feld));
    int konflikte = 0;
    for (const WagenSatz& satz : wagonList) {
        const double ladung = WagonFormat::parseFloatSafeDynamic(satz->value(u"Gewicht Ladung"));
        if (ladung > 0 && ladung != wert)
            ++konflikte;
    }
    if (konflikte > 0) {
        QPointer<WagonListLightScreenState> self(this);
        const auto frage = umgebung.frage;
        if (!frage)
            co_return;
        const QString wertText = WagonFormat::fmt(wert);
        QString titel = wllText("Ladung für alle Wagen?");
        QString inhalt = QString::number(konflikte) + wllText(" Wagen haben schon eine andere Ladung. Bei allen ")
                         + (wertText.isEmpty() ? QStringLiteral("0") : wertText) + wllText(" t eintragen?");
        QString nein = wllText("Abbrechen");
        QString ja = wllText("Für alle");
        const bool fuerAlle = co_await frage(std::move(titel), std::move(inhalt), std::move(nein), std::move(ja), false);
        if (!fuerAlle || !self || !m_gezeigt)
            co_return;
    }
    aendern([&] {
        for (const WagenSatz& satz : wagonList) {
            satz->insert(QStringLiteral("Gewicht Ladung"), wert);
            bremseRechnen(*satz);
        }
    });
}

// --- Clearing and storing -------------------------------------------------------------------------------

QCoro::Task<void> WagonListLightScreenState::saveWagenlisteLightToFirebase()
{
    if (text(LightText::Zugnummer).trimmed().isEmpty()) {
        melde(wllText("Bitte eine Zugnummer eingeben."));
        co_return;
    }
    if (wagonList.isEmpty()) {
        melde(wllText("Bitte mindestens einen Wagen hinzufügen."));
        co_return;
    }
    if (!angemeldet()) {
        melde(wllText("Benutzer nicht angemeldet. Speichern nicht möglich."));
        co_return;
    }
    QPointer<WagonListLightScreenState> self(this);
    isBusy = true;
    emit neuAufbauen();
    try {
        const QList<VeylMap> liste = wagen();
        const VeylMap kopf = WagenlisteAblage::kopf(
            text(LightText::Bemerkung), bestimmungBhf, WagenlisteAblage::bremsstellungText(bremsstellung),
            text(LightText::Datum), text(LightText::LadungHeader), text(LightText::Bestimmung),
            text(LightText::RidHeader), versandBhf, text(LightText::Versand), liste, text(LightText::Zugfuehrer),
            text(LightText::Zugnummer), QStringLiteral("2.0_Light"));
        const DateTime jetzt = m_daten.jetzt();
        VeylMap extra = WagenlisteAblage::extra(liste, cache, jetzt);
        ProDaten daten = m_daten;
        std::optional<DateTime> erstellt = erstelltAm;
        std::optional<QString> bisherigeId = listenId;
        QList<VeylMap> wagenKopie = liste;
        VeylMap kopfKopie = kopf;
        QString typ = QStringLiteral("light");
        const QString id = co_await WagenlisteAblage::speichern(std::move(daten), empfangen, std::move(erstellt),
                                                                std::move(extra), jetzt, std::move(kopfKopie),
                                                                std::move(bisherigeId), std::move(wagenKopie),
                                                                std::move(typ));
        if (!self)
            co_return;
        detach(WagenlisteAblage::nachDemSpeichern(m_daten, erstellerName(), erstelltAm.value_or(jetzt), kopf, id,
                                                  liste),
               nullptr, QStringLiteral("Nach dem Speichern"));
        if (m_gezeigt) {
            melde(kopieGrund ? wllText("Als neue Liste gespeichert – ") + *kopieGrund + wllText(".")
                             : wllText("Wagenliste erfolgreich gespeichert."),
                  LightRolle::erfolg);
            clearAllInput();
        }
    } catch (...) {
        if (!self)
            co_return;
        melde(wllText("Fehler beim Speichern: ") + veylFailureText(std::current_exception()), LightRolle::fehler);
    }
    if (!self || !m_gezeigt)
        co_return;
    isBusy = false;
    emit neuAufbauen();
}

QCoro::Task<void> WagonListLightScreenState::confirmAndClearAll()
{
    QPointer<WagonListLightScreenState> self(this);
    const auto frage = umgebung.frage;
    if (!frage)
        co_return;
    QString titel = wllText("Alles löschen?");
    QString inhalt = wllText("Möchten Sie wirklich die gesamte Liste und alle Formulardaten unwiderruflich löschen?");
    QString nein = wllText("Abbrechen");
    QString ja = wllText("Alles löschen");
    const bool loeschen = co_await frage(std::move(titel), std::move(inhalt), std::move(nein), std::move(ja), true);
    if (!loeschen || !self || !m_gezeigt)
        co_return;
    clearAllInput();
    melde(wllText("Liste und Eingaben wurden zurückgesetzt."));
}

void WagonListLightScreenState::clearAllInput()
{
    for (LightText feld : {LightText::Zugnummer, LightText::Bemerkung, LightText::Versand, LightText::Bestimmung,
                           LightText::LadungHeader, LightText::RidHeader, LightText::Zugfuehrer,
                           LightText::Wagennummer})
        m_texte[size_t(feld)].clear();
    m_texte[size_t(LightText::Datum)] = heute();
    wagonList.clear();
    cache.clear();
    luecke().reset();
    if (m_sortierung) {
        m_sortierung->vergessen();
        m_sortierung->umschalten(false);
    }
    bremsstellung.reset();
    versandBhf.reset();
    bestimmungBhf.reset();
    listenId.reset();
    erstelltAm.reset();
    kopieGrund.reset();
    empfangen = false;
    validationWarnings.clear();
    emit texteGeaendert();
    emit neuAufbauen();
    saveDraft();
}

} // namespace veyl::legacy::wagon_list_pro
