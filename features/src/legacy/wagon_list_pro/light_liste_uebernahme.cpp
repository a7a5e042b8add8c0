#include "light_liste_uebernahme.h"

#include "geladene_liste.h"
#include "light_wagen_regeln.h"
#include "unified_wagon_list.h"
#include "wagenliste_nachschlagen.h"
#include "wagon_list_light_state.h"
#include "zugteile_zusammenfuegen.h"

#include "legacy/compat/compat_log.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "home/catalog/page_factories.h"

#include "errors/failure_text.h"

#include <QVariant>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString lluText(const char* text)
{
    return QString::fromUtf8(text);
}

// The wagons' numbers that the cache has no entry for.
QStringList lluOhneStammdaten(const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache)
{
    QStringList nummern;
    for (const VeylMap& w : wagen) {
        const QString nummer = LightWagenRegeln::nummerVon(w);
        if (!cache.contains(nummer))
            nummern << nummer;
    }
    return nummern;
}

} // namespace

QCoro::Task<void> LightListeUebernahme::uebernehmen(QPointer<WagonListLightScreenState> z, GeladeneListe liste)
{
    if (!z)
        co_return;
    // Copies: the source keeps its maps.
    const QList<VeylMap> wagen = liste.wagen();
    QMap<QString, VeylMap> cache = liste.cache();
    z->isBusy = true;
    emit z->neuAufbauen();

    QStringList fehlen = lluOhneStammdaten(wagen, cache);
    if (!fehlen.isEmpty()) {
        ProDaten daten = z->daten();
        QList<VeylMap> bestand = z->offlineWagendaten;
        try {
            QCoro::Task<QMap<QString, VeylMap>> suche =
                WagenlisteNachschlagen::stammdatenFuerAlle(std::move(daten), std::move(fehlen), std::move(bestand));
            const QMap<QString, VeylMap> gefunden = co_await std::move(suche);
            for (auto it = gefunden.cbegin(); it != gefunden.cend(); ++it)
                cache.insert(it.key(), it.value());
        } catch (...) {
            compat::compatLog(lluText("Stammdaten zur geladenen Liste: ") + veylFailureText(std::current_exception()));
        }
    }
    if (!z || !z->gezeigt())
        co_return;

    const bool darf = liste.type == u"light" && liste.id && z->daten().darfListeAktualisieren(liste.userId);
    const std::optional<QString> grund = LightWagenRegeln::kopieGrund(liste, darf);

    WagonListLightScreenState& s = *z;
    s.aendern([&] {
        s.setzeText(LightText::Zugnummer, liste.zugnummer);
        s.setzeText(LightText::Bemerkung, liste.bemerkung);
        s.setzeText(LightText::Versand, liste.von);
        s.setzeText(LightText::Bestimmung, liste.nach);
        s.setzeText(LightText::Zugfuehrer, liste.zugfuehrer);
        s.setzeText(LightText::LadungHeader, liste.ladung);
        s.setzeText(LightText::RidHeader, liste.rid);
        s.setzeText(LightText::Datum, liste.datum.isEmpty() ? s.heute() : liste.datum);
        const auto station = [&s](const QString& name, const QString& kurz) -> std::optional<VeylMap> {
            if (name.isEmpty())
                return std::nullopt;
            VeylMap m;
            m.insert(QStringLiteral("A"), name);
            m.insert(QStringLiteral("B"), kurz.isEmpty() ? s.kuerzelZu(name) : kurz);
            return m;
        };
        s.versandBhf = station(liste.von, liste.kurzVon);
        s.bestimmungBhf = station(liste.nach, liste.kurzNach);
        s.bremsstellung = liste.bremsstellung;
        s.setzeText(LightText::Wagennummer, QString());
        s.listenId = darf ? liste.id : std::nullopt;
        s.erstelltAm = darf ? liste.createdAt : std::nullopt;
        s.empfangen = liste.isReceived;
        s.kopieGrund = grund;
        s.cache = cache;
        s.wagonList.clear();
        for (const VeylMap& w : wagen)
            s.wagonList.append(std::make_shared<VeylMap>(w));
        s.luecke().reanchor();
        for (const WagenSatz& satz : std::as_const(s.wagonList)) {
            const QString nummer = LightWagenRegeln::nummerVon(*satz);
            const auto neu = cache.constFind(nummer);
            LightWagenRegeln::fehlendesErgaenzen(*satz, neu == cache.constEnd() ? nullptr : &neu.value(),
                                                 WagonListLightScreenState::cacheSchluessel());
            s.bremseRechnen(*satz);
        }
        s.sortierung().umschalten(false);
        s.sortierung().vergessen();
        s.isBusy = false;
        emit s.texteGeaendert();
    });
}

void LightListeUebernahme::anbinden(WagonListLightScreenState& zustand)
{
    QPointer<WagonListLightScreenState> z(&zustand);
    zustand.listeUebernehmen = [z](GeladeneListe liste) { return uebernehmen(z, std::move(liste)); };
}

QCoro::Task<void> LightListeUebernahme::navigateToSavedLists(QPointer<QWidget> seite,
                                                             QPointer<WagonListLightScreenState> z)
{
    if (!seite || !z)
        co_return;
    VeylPageRequest anfrage{QStringLiteral("SavedWagonListsPage"), {}, lluText("Gespeicherte Wagenlisten"), {}};
    QPointer<QWidget> liste = VeylPageFactories::instance().build(anfrage, nullptr);
    if (!liste)
        co_return;
    // The page hands back the chosen stored list or the merged list when it
    // closes; closing without a choice leaves the value empty.
    QCoro::Task<QVariant> warten = seiteMitErgebnis(seite, liste, anfrage.title);
    const QVariant ergebnis = co_await std::move(warten);
    if (!seite || !z || !z->gezeigt())
        co_return;
    std::optional<GeladeneListe> geladen;
    if (ergebnis.metaType() == QMetaType::fromType<UnifiedWagonList>())
        geladen = GeladeneListe::aus(ergebnis.value<UnifiedWagonList>());
    else if (ergebnis.canConvert<VeylMap>())
        geladen = GeladeneListe::aus(VeylValue(ergebnis.value<VeylMap>()));
    if (!geladen)
        co_return;
    QCoro::Task<void> uebernahme = uebernehmen(z, std::move(*geladen));
    co_await std::move(uebernahme);
}

} // namespace veyl::legacy::wagon_list_pro
