#include "wagon_list_light_state.h"

#include "wagen_bremsrechnung.h"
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

#include "errors/failure_text.h"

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

} // namespace

WagonListLightScreenState::WagonListLightScreenState(WagonListLightEingaben eingaben, QObject* parent)
    : QObject(parent),
      m_daten(eingaben.daten.value_or(ProDaten())),
      m_gegebeneListId(std::move(eingaben.listId)),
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
}

WagonListLightScreenState::~WagonListLightScreenState()
{
    m_gezeigt = false;
    if (m_sortierung)
        m_sortierung->dispose();
    if (m_luecke)
        m_luecke->dispose();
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

} // namespace veyl::legacy::wagon_list_pro
