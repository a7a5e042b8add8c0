#include "pro_listen_aktionen.h"

#include "detailseite_uebernahme.h"
#include "pro_eingabe.h"
#include "wagen_bremsrechnung.h"
#include "wagenzug_summen.h"
#include "wagon_list_pro_page_state.h"

#include "value/veyl_value.h"

#include <QRegularExpression>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString laText(const char* text)
{
    return QString::fromUtf8(text);
}

bool laGueltig(const WagonListProPageState& z, int index)
{
    return index >= 0 && index < z.wagonList.size() && z.wagonList[index];
}

QString laAlsText(const VeylValue& wert)
{
    return wert.textForm().value_or(QString());
}

// The record loaded for editing, held while the list changes.
WagenSatz laBearbeiteterSatz(const WagonListProPageState& z)
{
    if (!z.editingIndex || *z.editingIndex < 0 || *z.editingIndex >= z.wagonList.size())
        return {};
    return z.wagonList[*z.editingIndex];
}

// The editing index back on its record; the editing ends when it left.
void laFolgen(WagonListProPageState& z, const WagenSatz& satz)
{
    if (!satz)
        return;
    const qsizetype platz = z.wagonList.indexOf(satz);
    z.editingIndex = platz >= 0 ? std::optional<int>(int(platz)) : std::nullopt;
}

} // namespace

ListenForm ProListenAktionen::form(const WagonListProPageState& z)
{
    if (z.wagonList.isEmpty())
        return ListenForm::leer;
    if (z.tabellenAnsicht)
        return ListenForm::tabelle;
    if (z.isSortingActive())
        return ListenForm::sortierung;
    return ListenForm::karten;
}

QSet<int> ProListenAktionen::falschePositionen(WagonListProPageState& z)
{
    return z.isSortingActive() ? z.sortierung().falschePositionen() : QSet<int>{};
}

QStringList ProListenAktionen::stellungen(const WagonListProPageState& z)
{
    return WagenzugSummen::aus(z.wagen(), z.globalBrake).stellungenText();
}

QString ProListenAktionen::kartenSchluessel(const WagonListProPageState& z, int index)
{
    const QString elf = laGueltig(z, index) ? laAlsText(z.wagonList[index]->value(u"Wagennummer_RAW_11_DIGIT")) : QString();
    return elf + u'_' + QString::number(index);
}

void ProListenAktionen::listeGeaendert(WagonListProPageState& z)
{
    emit z.wagenlisteGeaendert();
    z.saveLocalDraft();
    z.updateValidationState();
    emit z.neuAufbauen();
}

// --- One wagon -------------------------------------------------------------------------

std::optional<GeloeschterWagen> ProListenAktionen::loeschen(WagonListProPageState& z, int index)
{
    if (index < 0 || index >= z.wagonList.size())
        return std::nullopt;
    GeloeschterWagen geloescht;
    geloescht.satz = z.wagonList[index];
    geloescht.index = index;
    const QString nummer = geloescht.satz ? laAlsText(geloescht.satz->value(u"Wagennummer")) : QString();
    geloescht.label = nummer.isEmpty() ? QString::number(index + 1) : nummer;
    const bool warBearbeitet = z.editingIndex == index;
    const WagenSatz bearbeitet = warBearbeitet ? WagenSatz() : laBearbeiteterSatz(z);
    z.wagonList.removeAt(index);
    if (warBearbeitet)
        z.resetInput();
    else
        laFolgen(z, bearbeitet);
    listeGeaendert(z);
    return geloescht;
}

void ProListenAktionen::zurueckholen(WagonListProPageState& z, const GeloeschterWagen& geloescht)
{
    // A record that is back already is not put in twice.
    if (!geloescht.satz || z.wagonList.contains(geloescht.satz))
        return;
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    z.wagonList.insert(std::clamp(geloescht.index, 0, int(z.wagonList.size())), geloescht.satz);
    laFolgen(z, bearbeitet);
    listeGeaendert(z);
}

QString ProListenAktionen::geloeschtMeldung(const GeloeschterWagen& geloescht)
{
    return laText("Wagen ") + geloescht.label + laText(" gelöscht");
}

void ProListenAktionen::bemerkungSetzen(WagonListProPageState& z, int index, const QString& text)
{
    if (!laGueltig(z, index))
        return;
    z.wagonList[index]->insert(QStringLiteral("Sonstiges RID"), VeylValue(text.trimmed()));
    z.saveLocalDraft();
    emit z.neuAufbauen();
}

QString ProListenAktionen::stationsName(const VeylMap& station)
{
    return laAlsText(station.value(u"A"));
}

QString ProListenAktionen::stationsCode(const VeylMap& station)
{
    const QString code = laAlsText(station.value(u"B")).trimmed();
    return code.isEmpty() ? stationsName(station) : code;
}

QString ProListenAktionen::zielCode(const WagonListProPageState& z, int index)
{
    return laGueltig(z, index) ? laAlsText(z.wagonList[index]->value(u"Bestimmungsbahnhof Kürzel")) : QString();
}

QString ProListenAktionen::umfangText(ZielUmfang umfang, int index, int anzahl)
{
    switch (umfang) {
    case ZielUmfang::einzeln:
        return laText("Nur Wagen ") + QString::number(index + 1);
    case ZielUmfang::abHier:
        return laText("Für alle Wagen ab hier (") + QString::number(anzahl - index) + u')';
    case ZielUmfang::bisHier:
        return laText("Für alle Wagen bis hier (") + QString::number(index + 1) + u')';
    case ZielUmfang::entfernen:
        break;
    }
    return laText("Eintrag entfernen (nur dieser Wagen)");
}

int ProListenAktionen::zielSetzen(WagonListProPageState& z, int index, const VeylMap& station, ZielUmfang umfang)
{
    if (!laGueltig(z, index))
        return 0;
    int anzahl = 0;
    if (umfang == ZielUmfang::entfernen) {
        z.wagonList[index]->insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), VeylValue(QString()));
        z.wagonList[index]->insert(QStringLiteral("Bestimmungsbahnhof"), VeylValue(QString()));
    } else {
        const QString name = stationsName(station);
        const QString code = stationsCode(station);
        const int von = umfang == ZielUmfang::bisHier ? 0 : index;
        const int bis = umfang == ZielUmfang::abHier ? int(z.wagonList.size()) - 1 : index;
        for (int i = von; i <= bis; ++i) {
            if (!z.wagonList[i])
                continue;
            z.wagonList[i]->insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), VeylValue(code));
            z.wagonList[i]->insert(QStringLiteral("Bestimmungsbahnhof"), VeylValue(name));
            ++anzahl;
        }
    }
    z.saveLocalDraft();
    emit z.neuAufbauen();
    return anzahl;
}

QString ProListenAktionen::zielMeldung(ZielUmfang umfang, int index, const QString& code, int anzahl)
{
    if (umfang == ZielUmfang::entfernen)
        return laText("Bestimmungsort für Wagen ") + QString::number(index + 1) + laText(" entfernt");
    return laText("→ ") + code + laText(" für ") + QString::number(anzahl) + laText(" Wagen gesetzt");
}

void ProListenAktionen::bremse(WagonListProPageState& z, int index, const QString& modus)
{
    if (!laGueltig(z, index))
        return;
    ProEingabeRegeln::bremseAmWagen(*z.wagonList[index], modus, z.cache);
    z.saveLocalDraft();
    z.updateValidationState();
    emit z.neuAufbauen();
}

QStringList ProListenAktionen::schadcodesVon(const VeylMap& wagen)
{
    const VeylValue* wert = wagen.find(u"Schadcodes");
    if (!wert || wert->isNull())
        wert = wagen.find(u"schadcodes");
    const QString text = wert ? laAlsText(*wert) : QString();
    static const QRegularExpression trenner(QStringLiteral("[;,\\s]+"));
    QStringList codes;
    for (const QString& teil : text.split(trenner)) {
        const QString code = teil.trimmed();
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

QString ProListenAktionen::schadenTextZu(const QList<VeylMap>& katalog, const QString& code)
{
    for (const VeylMap& eintrag : katalog) {
        if (laAlsText(eintrag.value(u"Schadcode")) != code)
            continue;
        const QString text = laAlsText(eintrag.value(u"Schaden"));
        return text.section(u'\n', 0, 0).trimmed();
    }
    return {};
}

void ProListenAktionen::schadcodeEntfernen(WagonListProPageState& z, int index, const QString& code)
{
    if (!laGueltig(z, index))
        return;
    QStringList codes = schadcodesVon(*z.wagonList[index]);
    codes.removeOne(code);
    z.wagonList[index]->insert(QStringLiteral("Schadcodes"), VeylValue(codes.join(QStringLiteral(", "))));
    z.saveLocalDraft();
    emit z.neuAufbauen();
}

QString ProListenAktionen::historienNummer(const VeylMap& wagen)
{
    for (const char16_t* key : {u"Wagennummer_RAW_11_DIGIT", u"wagennummer", u"Wagennummer"}) {
        const VeylValue* wert = wagen.find(key);
        if (wert && !wert->isNull())
            return laAlsText(*wert);
    }
    return {};
}

// --- Sorting -----------------------------------------------------------------------------

void ProListenAktionen::sortierenUmschalten(WagonListProPageState& z, bool an)
{
    if (an) {
        z.tabellenAnsicht = false;
        z.sortierung().umschalten(true);
    } else {
        z.sortierung().umschalten(false);
    }
    emit z.neuAufbauen();
}

bool ProListenAktionen::markiertenSchieben(WagonListProPageState& z, int schritt)
{
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    if (!z.sortierung().schieben(schritt)) {
        emit z.neuAufbauen();
        return false;
    }
    laFolgen(z, bearbeitet);
    listeGeaendert(z);
    z.sortierung().markierteSichtbarHalten(schritt);
    return true;
}

void ProListenAktionen::umordnen(WagonListProPageState& z, int alt, int neu)
{
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    z.sortierung().umordnen(alt, neu);
    laFolgen(z, bearbeitet);
    listeGeaendert(z);
}

bool ProListenAktionen::umkehren(WagonListProPageState& z)
{
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    if (!z.sortierung().umkehren())
        return false;
    laFolgen(z, bearbeitet);
    listeGeaendert(z);
    return true;
}

bool ProListenAktionen::rueckgaengig(WagonListProPageState& z)
{
    if (!z.sortierung().kannRueckgaengig())
        return false;
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    emit z.wagenlisteGeaendert();
    z.sortierung().rueckgaengig();
    laFolgen(z, bearbeitet);
    z.saveLocalDraft();
    z.updateValidationState();
    emit z.neuAufbauen();
    return true;
}

std::optional<QString> ProListenAktionen::reihungUebernehmen(WagonListProPageState& z)
{
    const WagenSatz bearbeitet = laBearbeiteterSatz(z);
    std::optional<QString> meldung = z.sortierung().reihungUebernehmen();
    if (meldung) {
        emit z.neuAufbauen();
        return meldung;
    }
    laFolgen(z, bearbeitet);
    listeGeaendert(z);
    return std::nullopt;
}

// --- Look-ups -------------------------------------------------------------------------

QStringList ProListenAktionen::nummernDerListe(const WagonListProPageState& z)
{
    QStringList nummern;
    nummern.reserve(z.wagonList.size());
    for (const WagenSatz& satz : z.wagonList)
        nummern.append(satz ? laAlsText(satz->value(u"Wagennummer_RAW_11_DIGIT")) : QString());
    return nummern;
}

std::optional<int> ProListenAktionen::einfuegeStelle(const WagonListProPageState& z,
                                                     const std::optional<QString>& elf)
{
    if (!elf || elf->isEmpty())
        return std::nullopt;
    for (int i = int(z.wagonList.size()) - 1; i >= 0; --i)
        if (z.wagonList[i] && laAlsText(z.wagonList[i]->value(u"Wagennummer_RAW_11_DIGIT")) == *elf)
            return i;
    return std::nullopt;
}

std::optional<int> ProListenAktionen::stelleInListe(const WagonListProPageState& z, const QString& nummer)
{
    const std::optional<int> stelle = einfuegeStelle(z, ProNummer::elfZiffern(nummer));
    return stelle ? std::optional<int>(*stelle + 1) : std::nullopt;
}

// --- Wagon search ------------------------------------------------------------------------

bool ProListenAktionen::sucheTrifft(const VeylMap& eintrag, const QString& anfrage)
{
    const QString ziffern = ProNummer::nurZiffern(laAlsText(eintrag.value(u"wagennummer")));
    if (ziffern.size() < 12)
        return false;
    const QString erste = ziffern.left(11);
    const QString pruef = ziffern.mid(11, 1);
    if (anfrage.contains(u'-')) {
        const QStringList teile = anfrage.split(u'-');
        const QString links = ProNummer::nurZiffern(teile.value(0));
        const QString rechts = ProNummer::nurZiffern(teile.value(1));
        if (!rechts.isEmpty() && rechts != pruef)
            return false;
        return links.isEmpty() || erste.endsWith(links);
    }
    const QString d = ProNummer::nurZiffern(anfrage);
    if (d.isEmpty())
        return false;
    return erste.endsWith(d) || ziffern.endsWith(d);
}

QString ProListenAktionen::sucheAnzeige(const QString& nummer)
{
    if (nummer.size() < 12)
        return nummer;
    return nummer.left(2) + u' ' + nummer.mid(2, 2) + u' ' + nummer.mid(4, 4) + u' ' + nummer.mid(8, 3) + u'-'
           + nummer.mid(11);
}

// --- After the detail page ----------------------------------------------------------------

std::optional<int> ProListenAktionen::bearbeitetNachZusammenfuehren(const QList<VeylMap>& vorher,
                                                                    const QList<VeylMap>& zurueck, int bearbeitet)
{
    if (bearbeitet < 0 || bearbeitet >= vorher.size())
        return std::nullopt;
    const QString nummer = DetailseiteUebernahme::nummer(vorher[bearbeitet]);
    if (nummer.isEmpty())
        return std::nullopt;
    int rang = 0;
    for (int i = 0; i < bearbeitet; ++i)
        if (DetailseiteUebernahme::nummer(vorher[i]) == nummer)
            ++rang;
    for (int i = 0; i < zurueck.size(); ++i)
        if (DetailseiteUebernahme::nummer(zurueck[i]) == nummer && rang-- == 0)
            return i;
    return std::nullopt;
}

void ProListenAktionen::detailsUebernehmen(WagonListProPageState& z, const QList<VeylMap>& zurueck)
{
    const QList<VeylMap> vorher = z.wagen();
    QList<VeylMap> neu = DetailseiteUebernahme::zusammenfuehren(vorher, zurueck);
    for (VeylMap& wagen : neu) {
        const auto eintrag = z.cache.constFind(DetailseiteUebernahme::nummer(wagen));
        WagenBremsrechnung::eintragen(wagen, eintrag == z.cache.constEnd() ? nullptr : &*eintrag);
    }
    if (z.editingIndex)
        z.editingIndex = bearbeitetNachZusammenfuehren(vorher, zurueck, *z.editingIndex);
    z.setWagen(neu);
    z.saveLocalDraft();
    z.updateValidationState();
    emit z.neuAufbauen();
}

} // namespace veyl::legacy::wagon_list_pro
