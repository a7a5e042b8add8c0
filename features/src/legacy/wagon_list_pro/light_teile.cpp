#include "light_teile.h"

#include "light_ausgabe.h"
#include "light_liste_uebernahme.h"
#include "light_listen_flaeche.h"
#include "light_wagen_aktionen.h"
#include "wagon_list_light_screen.h"

#include "async/veyl_detach.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

// The screen's actions, made once per screen.
LightWagenAktionen* ltAktionen(WagonListLightScreen& s)
{
    if (auto* a = s.findChild<LightWagenAktionen*>(QString(), Qt::FindDirectChildrenOnly))
        return a;
    return new LightWagenAktionen(s.zustand(), &s, {}, &s);
}

// The screen's list area, made once per screen, following its rebuilds.
LightListenFlaeche* ltFlaeche(WagonListLightScreen& s)
{
    if (auto* f = s.findChild<LightListenFlaeche*>())
        return f;
    auto* flaeche = new LightListenFlaeche(s.zustand(), *ltAktionen(s), &s);
    QObject::connect(&s.zustand(), &WagonListLightScreenState::neuAufbauen, flaeche, &LightListenFlaeche::aufbauen);
    LightListeUebernahme::anbinden(s.zustand());
    flaeche->aufbauen();
    return flaeche;
}

LightAusgabe* ltAusgabe(WagonListLightScreen& s)
{
    if (auto* a = s.findChild<LightAusgabe*>(QString(), Qt::FindDirectChildrenOnly))
        return a;
    return new LightAusgabe(s.zustand(), &s, {}, &s);
}

} // namespace

void lightTeileAnmelden()
{
    LightSeitenTeile& t = WagonListLightScreen::teile();
    t.listenFlaeche = [](WagonListLightScreen& s) -> QWidget* { return ltFlaeche(s); };
    t.sortierListe = [](WagonListLightScreen& s) -> QWidget* { return ltFlaeche(s)->sortierSeite(); };
    t.sortierKopf = [](WagonListLightScreen& s, QWidget* parent) { return ltFlaeche(s)->sortierKopfleiste(parent); };
    t.reihungUebernehmen = [](WagonListLightScreen& s) { ltAktionen(s)->reihungUebernehmen(); };
    t.referenzLaden = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->loadJsonData(), &s, QStringLiteral("Referenzdaten"));
    };
    t.nummerScannen = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->scanWagonNumber(), &s, QStringLiteral("Nummer scannen"));
    };
    t.komplettScannen = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->komplettScanNeuerWagen(), &s, QStringLiteral("Komplett-Scan"));
    };
    t.ladeliste = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->scanAndImportLoadList(), &s, QStringLiteral("Ladeliste"));
    };
    t.papierliste = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->scanAndImportPrintedList(), &s, QStringLiteral("Papierliste"));
    };
    t.meldezettel = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->navigateToMeldezettelPage(), &s, QStringLiteral("Meldezettel"));
    };
    t.exportieren = [](WagonListLightScreen& s) {
        detach(ltAusgabe(s)->handleMasterExport(), &s, QStringLiteral("Export"));
    };
    t.laden = [](WagonListLightScreen& s) {
        detach(LightListeUebernahme::navigateToSavedLists(&s, &s.zustand()), &s, QStringLiteral("Laden"));
    };
}

} // namespace veyl::legacy::wagon_list_pro
