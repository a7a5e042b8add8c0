#include "light_wagen_aktionen.h"

#include "light_listen_flaeche.h"
#include "light_wagen_regeln.h"
#include "pro_anleitung_page.h"
#include "wagen_bremsrechnung.h"
#include "wagon_copy_dialog.h"
#include "wagon_list_light_state.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"

#include "async/veyl_detach.h"

#include <QVariantMap>
#include <QWidget>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString lwaText(const char* text)
{
    return QString::fromUtf8(text);
}

// The damage protocol of this build, behind the page registry, as a new
// page; the light editor takes nothing back from it.
void lwaSchadprotokoll(QPointer<QWidget> context, VeylMap eingabe)
{
    if (!context)
        return;
    QVariantMap argumente;
    for (const auto& [schluessel, wert] : eingabe)
        argumente.insert(schluessel, wert.textForm().value_or(QString()));
    const QString titel = lwaText("Schadprotokoll");
    QWidget* seite =
        VeylPageFactories::instance().build({QStringLiteral("DamageProtocolScreen"), argumente, titel, {}}, nullptr);
    if (!seite)
        return;
    if (VeylNavigator* navigator = VeylNavigator::of(context))
        navigator->push(seite);
    else
        proSeiteZeigen(context, seite, titel);
}

QCoro::Task<std::optional<WagonCopyResult>> lwaKopieren(QPointer<QWidget> context, QString anzeige, VeylMap quelle)
{
    QCoro::Task<std::optional<WagonCopyResult>> dialog =
        WagonCopyDialog::show(std::move(context), std::move(anzeige), std::move(quelle));
    co_return co_await std::move(dialog);
}

QCoro::Task<std::optional<VeylMap>> lwaEinWagen(QPointer<WagonListLightScreenState> z, VeylMap wagen)
{
    if (!z)
        co_return std::nullopt;
    QCoro::Task<std::optional<VeylMap>> seite = z->einWagenAufDerDetailseite(std::move(wagen));
    co_return co_await std::move(seite);
}

} // namespace

LightWagenSeite LightWagenSeite::standard(LightWagenSeite u, WagonListLightScreenState& zustand)
{
    QPointer<WagonListLightScreenState> z(&zustand);
    if (!u.detailseite)
        u.detailseite = [z](int index) {
            if (z)
                detach(z->navigateToWagonDetailPage(index), z, QStringLiteral("Detailseite"));
        };
    if (!u.loeschen)
        u.loeschen = [z](int index) {
            if (z)
                z->deleteWagonWithUndo(index);
        };
    if (!u.einWagen)
        u.einWagen = [z](VeylMap wagen) { return lwaEinWagen(z, std::move(wagen)); };
    if (!u.neuerWagen)
        u.neuerWagen = [z](VeylMap wagen) {
            if (z)
                z->neuerWagen(std::move(wagen));
        };
    if (!u.bemerkung)
        u.bemerkung = &LightBemerkungDialog::frage;
    if (!u.kopieren)
        u.kopieren = &lwaKopieren;
    if (!u.schadprotokoll)
        u.schadprotokoll = &lwaSchadprotokoll;
    return u;
}

LightWagenAktionen::LightWagenAktionen(WagonListLightScreenState& zustand, QWidget* seite, LightWagenSeite umgebung,
                                       QObject* parent)
    : QObject(parent ? parent : seite), m_z(zustand), m_seite(seite), m_u(LightWagenSeite::standard(std::move(umgebung), zustand))
{
}

LightWagenAktionen::~LightWagenAktionen() = default;

// --- One wagon ------------------------------------------------------------------------------

void LightWagenAktionen::bremseAmWagen(const WagenSatz& wagen, const QString& modus)
{
    if (!wagen)
        return;
    m_z.aendern([this, &wagen, &modus] {
        const auto it = m_z.cache.constFind(LightWagenRegeln::nummerVon(*wagen));
        WagenBremsrechnung::bremseUmstellen(*wagen, modus, it == m_z.cache.constEnd() ? nullptr : &it.value());
    });
}

void LightWagenAktionen::bremseAn(int index, const QString& modus)
{
    if (index >= 0 && index < m_z.wagonList.size())
        bremseAmWagen(m_z.wagonList.at(index), modus);
}

QCoro::Task<void> LightWagenAktionen::showRemarkDialog(int index)
{
    if (index < 0 || index >= m_z.wagonList.size() || !m_z.wagonList.at(index))
        co_return;
    QPointer<LightWagenAktionen> self(this);
    // The record, not its place: the text goes to this wagon wherever it
    // stands when the dialog closes.
    const WagenSatz satz = m_z.wagonList.at(index);
    QString nummer = satz->value(u"Wagennummer").textForm().value_or(QString());
    QString text = satz->value(u"Sonstiges RID").textForm().value_or(QString());
    QPointer<QWidget> kontext = m_seite;
    QCoro::Task<std::optional<QString>> dialog = m_u.bemerkung(kontext, index + 1, std::move(nummer), std::move(text));
    const std::optional<QString> neu = co_await std::move(dialog);
    if (!self || !neu || !m_z.gezeigt() || !m_z.wagonList.contains(satz))
        co_return;
    const QString wert = *neu;
    m_z.aendern([&satz, &wert] { satz->insert(QStringLiteral("Sonstiges RID"), wert); });
}

QCoro::Task<void> LightWagenAktionen::showCopyOptionsDialog(int index)
{
    if (index < 0 || index >= m_z.wagonList.size() || !m_z.wagonList.at(index))
        co_return;
    QPointer<LightWagenAktionen> self(this);
    VeylMap quelle = *m_z.wagonList.at(index);
    QString anzeige = quelle.value(u"Wagennummer").textForm().value_or(QStringLiteral("?"));
    QPointer<QWidget> kontext = m_seite;
    VeylMap dialogQuelle = quelle;
    QCoro::Task<std::optional<WagonCopyResult>> dialog = m_u.kopieren(kontext, std::move(anzeige), std::move(dialogQuelle));
    const std::optional<WagonCopyResult> wahl = co_await std::move(dialog);
    if (!self || !wahl || !m_z.gezeigt())
        co_return;
    VeylMap neu = LightWagenRegeln::kopie(quelle, *wahl);
    if (!m_u.einWagen)
        co_return;
    QCoro::Task<std::optional<VeylMap>> detail = m_u.einWagen(std::move(neu));
    const std::optional<VeylMap> fertig = co_await std::move(detail);
    if (!self || !fertig || !m_z.gezeigt() || !m_u.neuerWagen)
        co_return;
    m_u.neuerWagen(*fertig);
    emit m_z.meldung(lwaText("Wagen kopiert und hinzugefügt."), LightRolle::erfolg, 4000);
}

VeylMap LightWagenAktionen::schadprotokollDaten(int index) const
{
    if (index < 0 || index >= m_z.wagonList.size() || !m_z.wagonList.at(index))
        return {};
    const VeylMap& wagen = *m_z.wagonList.at(index);
    const auto it = m_z.cache.constFind(LightWagenRegeln::nummerVon(wagen));
    LightSchadKopf kopf;
    kopf.zugnummer = m_z.text(LightText::Zugnummer);
    kopf.datum = m_z.text(LightText::Datum);
    kopf.versand = m_z.text(LightText::Versand);
    kopf.bestimmung = m_z.text(LightText::Bestimmung);
    if (m_z.versandBhf)
        kopf.versandKuerzel = m_z.versandBhf->value(u"B").textForm().value_or(QString());
    kopf.bahnhoefe = m_z.bahnhoefe;
    return LightWagenRegeln::schadprotokoll(wagen, it == m_z.cache.constEnd() ? nullptr : &it.value(), kopf, index);
}

void LightWagenAktionen::navigateToDamageProtocolLight(int index)
{
    if (index < 0 || index >= m_z.wagonList.size())
        return;
    m_u.schadprotokoll(m_seite, schadprotokollDaten(index));
}

// --- Sort mode ------------------------------------------------------------------------------

void LightWagenAktionen::sortierenUmschalten(bool an)
{
    m_z.sortierenUmschalten(an);
}

void LightWagenAktionen::nachUmordnen()
{
    m_z.luecke().reanchor();
}

void LightWagenAktionen::onReorderLight(int alt, int neu)
{
    const int n = int(m_z.wagonList.size());
    if (alt < 0 || alt >= n || neu < 0 || neu >= n)
        return;
    m_z.aendern([this, alt, neu] { m_z.sortierung().umordnen(alt, neu); });
    nachUmordnen();
}

std::optional<QString> LightWagenAktionen::reihungUebernehmen()
{
    const std::optional<QString> fehler = m_z.sortierung().reihungUebernehmen();
    emit m_z.neuAufbauen();
    if (fehler) {
        emit m_z.meldung(*fehler, LightRolle::warnung, 4000);
        return fehler;
    }
    emit m_z.fokusAbgeben();
    nachUmordnen();
    m_z.saveDraft();
    m_z.updateValidationState();
    emit m_z.meldung(lwaText("Neue Reihenfolge übernommen."), LightRolle::erfolg, 1000);
    return std::nullopt;
}

bool LightWagenAktionen::markiertenSchieben(int schritt)
{
    const bool bewegt = m_z.sortierung().schieben(schritt);
    emit m_z.neuAufbauen();
    if (!bewegt)
        return false;
    nachUmordnen();
    m_z.saveDraft();
    m_z.updateValidationState();
    m_z.sortierung().markierteSichtbarHalten(schritt);
    return true;
}

bool LightWagenAktionen::reverseWagonList()
{
    if (m_z.wagonList.size() < 2)
        return false;
    bool umgekehrt = false;
    m_z.aendern([this, &umgekehrt] { umgekehrt = m_z.sortierung().umkehren(); });
    nachUmordnen();
    return umgekehrt;
}

bool LightWagenAktionen::undoLastReorder()
{
    if (!m_z.sortierung().kannRueckgaengig())
        return false;
    bool zurueck = false;
    m_z.aendern([this, &zurueck] { zurueck = m_z.sortierung().rueckgaengig(); });
    nachUmordnen();
    return zurueck;
}

} // namespace veyl::legacy::wagon_list_pro
