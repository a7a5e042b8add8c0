#include "legacy/wagon_list_pro/pro_ausgabe.h"

#include "legacy/wagon_list_pro/export_master_menu.h"
#include "legacy/wagon_list_pro/geladene_liste.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"
#include "legacy/wagon_list_pro/pro_anleitung_page.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagenlisten_export.h"
#include "legacy/wagon_list_pro/wagenzug_regeln.h"
#include "legacy/wagon_list_pro/wagenzug_summen.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "home/catalog/page_factories.h"
#include "home/drawer/veyl_close_wait.h"
#include "home/frame/veyl_navigator.h"

#include "errors/failure_text.h"

#include <QDialog>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString paText(const char* text)
{
    return QString::fromUtf8(text);
}

QString paFeld(const VeylMap& karte, const char* schluessel)
{
    const VeylValue& wert = karte.value(paText(schluessel));
    if (wert.isNull())
        return {};
    return wert.textForm().value_or(QString());
}

// The first of the keys whose text is not empty, in the map; empty else.
QString paErstes(const VeylMap& karte, std::initializer_list<const char*> schluessel)
{
    for (const char* s : schluessel) {
        const QString t = paFeld(karte, s);
        if (!t.isEmpty())
            return t;
    }
    return {};
}

// "B" of the first station whose "A" is the name exactly; empty when none.
QString paKuerzel(const QList<VeylMap>& bahnhoefe, const QString& name)
{
    for (const VeylMap& station : bahnhoefe)
        if (paFeld(station, "A") == name)
            return paFeld(station, "B");
    return {};
}

// The damage protocol of this build, behind the page registry: its page
// hands a damage code back as its "ergebnis" when it closes.
QCoro::Task<VeylValue> paSchadprotokoll(QPointer<QWidget> context, VeylMap eingabe)
{
    if (!context)
        co_return VeylValue();
    QVariantMap argumente;
    for (const auto& [schluessel, wert] : eingabe)
        argumente.insert(schluessel, wert.textForm().value_or(QString()));
    const QString titel = paText("Schadprotokoll");
    QPointer<QWidget> seite =
        VeylPageFactories::instance().build({QStringLiteral("DamageProtocolScreen"), argumente, titel, {}}, nullptr);
    if (!seite)
        co_return VeylValue();
    auto ergebnis = std::make_shared<QVariant>();
    auto lesen = [seite, ergebnis] {
        if (seite)
            *ergebnis = seite->property("ergebnis");
    };
    if (VeylNavigator* navigator = VeylNavigator::of(context)) {
        navigator->push(seite, lesen);
        co_await home::veylUntilClosed(seite.data(), &QObject::destroyed);
    } else {
        proSeiteZeigen(context, seite, titel);
        auto* dialog = seite ? qobject_cast<QDialog*>(seite->parentWidget()) : nullptr;
        if (dialog) {
            QObject::connect(dialog, &QDialog::finished, dialog, lesen);
            co_await home::veylUntilClosed(dialog, &QDialog::finished);
        }
    }
    if (ergebnis->typeId() == QMetaType::QString)
        co_return VeylValue(ergebnis->toString());
    co_return VeylValue();
}

} // namespace

// --- Rules ---------------------------------------------------------------------------------

QString ProAusgabe::kuerzelOderName(const QList<VeylMap>& bahnhoefe, const QString& name)
{
    const QString kuerzel = paKuerzel(bahnhoefe, name);
    return kuerzel.isEmpty() ? name : kuerzel;
}

QString ProAusgabe::endbahnhof(const WagonListProPageState& z)
{
    if (z.extraSectionsCount > 0)
        return z.abschnitt(ProAbschnitt::Nach, z.extraSectionsCount - 1);
    return z.text(ProText::Bestimmung);
}

WagenlistenExportDaten ProAusgabe::exportDaten(const WagonListProPageState& z, const std::optional<QString>& ersteller)
{
    WagenlistenExportDaten d;
    d.wagen = z.wagen();
    d.zugnummer = z.text(ProText::Zugnummer);
    d.datum = z.text(ProText::Datum);
    d.zugfuehrer = z.text(ProText::Zugfuehrer);
    d.bemerkung = z.text(ProText::Bemerkung);
    d.von = z.text(ProText::Versand);
    d.nach = z.text(ProText::Bestimmung);
    const QString ende = endbahnhof(z);
    d.endbahnhof = ende;
    d.kurzVon = kuerzelOderName(z.bahnhoefe, d.von);
    d.kurzNach = kuerzelOderName(z.bahnhoefe, ende);
    d.ersteller = ersteller && !ersteller->isEmpty() ? *ersteller : paText("Unbekannt");
    d.bremsstellung = z.globalBrake == QStringLiteral("G") ? QStringLiteral("G") : QStringLiteral("P");
    d.gefahrgut = z.containsGefahrgut;
    d.aussergewoehnlich = z.zugHatAussergewoehnlicheSendung();
    d.evuName = z.text(ProText::Evu);
    for (int s = 0; s < z.extraSectionsCount; ++s) {
        d.weitereZugnummern << z.abschnitt(ProAbschnitt::ZugNr, s);
        d.weitereZugfuehrer << z.abschnitt(ProAbschnitt::Zugfuehrer, s);
        d.weitereVon << z.abschnitt(ProAbschnitt::Von, s);
    }
    d.wagenCache = z.cache;
    return d;
}

ZugvorbereitungEingaben ProAusgabe::meldezettelEingaben(const WagonListProPageState& z)
{
    const QList<VeylMap> wagen = z.wagen();
    const WagenzugSummen s = WagenzugSummen::aus(wagen, z.globalBrake);
    ZugvorbereitungEingaben e;
    e.zugnummer = z.text(ProText::Zugnummer);
    e.datum = z.text(ProText::Datum);
    e.zugfuehrer = z.text(ProText::Zugfuehrer);
    e.abBetriebsstelle = z.text(ProText::Versand);
    e.bestimmungsbahnhofKuerzel = WagenzugRegeln::kuerzel(z.bahnhoefe, z.text(ProText::Bestimmung));
    e.ersteWagennummer = s.ersteWagennummer;
    e.letzteWagennummer = s.letzteWagennummer;
    e.anzahlBremsenComposid = s.anzahlBremsenComposid;
    e.anzahlBremsenD = s.anzahlBremsenD;
    e.wagenzugGewicht = s.gewicht;
    e.wagenzugBremsgewicht = s.bremsgewicht;
    e.wagenzugAchsen = s.achsen;
    e.wagenzugLaenge = s.laenge;
    e.anzahlWagen = s.anzahlWagen;
    e.gebremsteAchsen = s.gebremsteAchsen;
    e.wirkendeBremsen = s.wirkendeBremsen;
    e.bremsstellung = s.fahrplan == FahrplanBremsstellung::g ? QStringLiteral("G") : QStringLiteral("P");
    e.wagonList = wagen;
    e.cache = z.cache;
    return e;
}

MeldezettelPdfData ProAusgabe::meldezettelAnreichern(const WagonListProPageState& z, const MeldezettelPdfData& daten,
                                                     const QString& bremsstellung,
                                                     const std::optional<QString>& ersteller)
{
    const MeldezettelPdfData mitSummen = WagenlistenExport::meldezettelMitSummen(daten, bremsstellung, z.wagen());
    MeldezettelPdfAenderung aenderung;
    aenderung.zugnummer = z.text(ProText::Zugnummer);
    aenderung.datum = z.text(ProText::Datum);
    aenderung.abBetriebsstelle = z.text(ProText::Versand);
    aenderung.erstellerName = ersteller.value_or(QString());
    return mitSummen.copyWith(aenderung);
}

VeylMap ProAusgabe::schadprotokollEingabe(const WagonListProPageState& z, const VeylMap& wagen, int index)
{
    const QString nummer = paFeld(wagen, "Wagennummer_RAW_11_DIGIT");
    const VeylMap stamm = z.cache.value(nummer);
    const QString datum = z.text(ProText::Datum).trimmed();
    const QString von = z.text(ProText::Versand).trimmed();
    QString halter = paErstes(stamm, {"halter", "Halter"});
    if (halter.isEmpty())
        halter = paFeld(wagen, "Halter");
    QString halterEmail = paErstes(stamm, {"halterEmail", "Halter Email"});
    if (halterEmail.isEmpty())
        halterEmail = paFeld(wagen, "Halter Email");
    QString evu = z.text(ProText::Evu);
    if (evu.isEmpty())
        evu = paErstes(stamm, {"verwendendesEvu", "Verwendendes EVU"});
    QString kuerzel;
    try {
        if (!von.isEmpty())
            kuerzel = paKuerzel(z.bahnhoefe, von);
    } catch (...) {
        compat::compatLog(paText("Fehler beim Suchen des Bahnhofskürzels: ") + veylFailureText(std::current_exception()));
        kuerzel.clear();
    }
    VeylMap m;
    m.insert(QStringLiteral("wagennummer"), nummer);
    m.insert(QStringLiteral("zugNr_aus_wagenliste"), z.text(ProText::Zugnummer).trimmed());
    m.insert(QStringLiteral("versanddatum_aus_wagenliste"), datum);
    m.insert(QStringLiteral("schadenFestgestelltAm_aus_wagenliste"), datum);
    m.insert(QStringLiteral("ladezustand"), WagonFormat::safeDouble(wagen.value(QStringLiteral("Gewicht Ladung"))) > 0.1
                                                ? QStringLiteral("Beladen")
                                                : QStringLiteral("Leer"));
    m.insert(QStringLiteral("halter_aus_wagenliste"), halter);
    m.insert(QStringLiteral("halter_email_aus_wagenliste"), halterEmail);
    m.insert(QStringLiteral("verwendendesEvu_aus_wagenliste"), evu);
    m.insert(QStringLiteral("versandbahnhof_aus_wagenliste"), von);
    m.insert(QStringLiteral("empfangsbahnhof_aus_wagenliste"), z.text(ProText::Bestimmung).trimmed());
    m.insert(QStringLiteral("ortSchadensfeststellung_aus_wagenliste"), von);
    m.insert(QStringLiteral("schadcode_aus_wagenliste"), paFeld(wagen, "Schadcodes"));
    m.insert(QStringLiteral("versandbahnhof_kuerzel_aus_wagenliste"), kuerzel);
    m.insert(QStringLiteral("laufende_nummer_aus_wagenliste"), QString::number(index + 1));
    return m;
}

QString ProAusgabe::schadNotiz(const QList<VeylMap>& schadcodes, const QString& code)
{
    QString bezettelung;
    try {
        for (const VeylMap& eintrag : schadcodes) {
            if (paFeld(eintrag, "Schadcode") != code)
                continue;
            bezettelung = paFeld(eintrag, "Bezettelung").remove(QStringLiteral("Muster ")).trimmed();
            break;
        }
    } catch (...) {
        bezettelung.clear();
    }
    return (paText("Schad ") + code + u' ' + bezettelung).trimmed();
}

void ProAusgabe::schadcodeEintragen(VeylMap& wagen, const QString& code, const QString& notiz)
{
    QStringList codes = ProWagonMapper::schadcodes(wagen);
    if (!codes.contains(code))
        codes << code;
    wagen.insert(QStringLiteral("Schadcodes"), codes.join(QStringLiteral(", ")));
    const QString rid = paFeld(wagen, "Sonstiges RID");
    if (rid.isEmpty())
        wagen.insert(QStringLiteral("Sonstiges RID"), notiz);
    else if (!rid.contains(code))
        wagen.insert(QStringLiteral("Sonstiges RID"), rid + QStringLiteral("; ") + notiz);
}

void ProAusgabe::ridVorbelegen(WagonListProPageState& z, const QString& neu)
{
    const QString vorher = z.text(ProText::GlobalRid);
    // One change: the inputs are set without a draft write each.
    const bool warRestoring = z.isRestoring;
    z.isRestoring = true;
    z.setText(ProText::GlobalRid, neu);
    if (!neu.isEmpty()) {
        z.containsGefahrgut = true;
        z.setText(ProText::Rid, neu);
    } else if (z.text(ProText::Rid) == vorher) {
        z.setText(ProText::Rid, QString());
    }
    for (const WagenSatz& satz : z.wagonList) {
        if (!satz)
            continue;
        satz->insert(QStringLiteral("Sonstiges RID"),
                     WagenlisteVorbelegung::rid(paFeld(*satz, "Sonstiges RID"), vorher, neu));
    }
    z.isRestoring = warRestoring;
    emit z.texteGeaendert();
    emit z.neuAufbauen();
    z.saveLocalDraft();
    z.updateValidationState();
}

// --- The page's flows ---------------------------------------------------------------------

ProAusgabeAblauf::ProAusgabeAblauf(WagonListProPageState& zustand, QWidget* seite,
                                   std::function<QCoro::Task<void>(int)> wagenOeffnen,
                                   compat::SearchHistoryService* verlauf)
    : QObject(seite), m_z(zustand), m_seite(seite), m_wagenOeffnen(std::move(wagenOeffnen)), m_verlauf(verlauf)
{
    setUmgebung({});
}

void ProAusgabeAblauf::setUmgebung(ProAusgabeUmgebung u)
{
    m_u = ProAusgabeUmgebung::standard(std::move(u));
}

ProAusgabeUmgebung ProAusgabeUmgebung::standard(ProAusgabeUmgebung u)
{
    if (!u.assistent)
        u.assistent = &showExportMasterMenu;
    if (!u.exportieren)
        u.exportieren = [](QPointer<QWidget> context, WagenlistenExportDaten daten,
                           std::function<QCoro::Task<QString>()> aussteller,
                           std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)> anreicherer,
                           std::function<void(bool)> beschaeftigt, ExportChoice choice,
                           std::function<void(VeylMap)> international) -> QCoro::Task<void> {
            WagenlistenExport exporter;
            QCoro::Task<void> lauf =
                exporter.ausfuehren(std::move(context), std::move(daten), std::move(aussteller),
                                    std::move(anreicherer), std::move(beschaeftigt), std::move(choice),
                                    std::move(international));
            co_await std::move(lauf);
        };
    if (!u.vorAusgabe)
        u.vorAusgabe = &WagenlisteDialoge::vorAusgabe;
    if (!u.seiteZeigen)
        u.seiteZeigen = [](QWidget* context, QWidget* seite, const QString& titel) {
            proSeiteZeigen(context, seite, titel);
        };
    if (!u.schadprotokoll)
        u.schadprotokoll = &paSchadprotokoll;
    if (!u.rid)
        u.rid = &WagenlisteDialoge::rid;
    if (!u.nutzerName)
        u.nutzerName = []() -> std::optional<QString> {
            if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
                if (const std::optional<compat::AppUser> nutzer = auth->appUser())
                    return nutzer->displayName;
            return std::nullopt;
        };
    return u;
}

std::optional<QString> ProAusgabeAblauf::nutzer() const
{
    return m_u.nutzerName();
}

QCoro::Task<void> ProAusgabeAblauf::handleMasterExport()
{
    QPointer<ProAusgabeAblauf> self(this);
    if (m_z.wagonList.isEmpty()) {
        emit m_z.meldung(paText("Keine Wagen vorhanden."), ProMeldungArt::info, 4000);
        co_return;
    }
    const std::optional<QString> name = nutzer();
    WagonListProPageState* z = &m_z;
    std::function<QCoro::Task<QString>()> aussteller = [z]() { return z->ladeAusstellerEvu(); };
    const WagenlistenExportDaten vorab = ProAusgabe::exportDaten(m_z, name);
    QPointer<QWidget> kontext = m_seite;
    QString ersteller = name.value_or(QString());
    QString bremse = m_z.globalBrake == QStringLiteral("G") ? QStringLiteral("G") : QStringLiteral("P");
    QString bemerkung = m_z.text(ProText::Bemerkung);
    QList<Schadwagen> schadwagen = vorab.schadwagen();
    const bool gefahrgut = m_z.zugHatGefahrgut();
    const bool aussergewoehnlich = m_z.zugHatAussergewoehnlicheSendung();
    QCoro::Task<std::optional<ExportChoice>> assistent =
        m_u.assistent(kontext, std::move(ersteller), gefahrgut, std::move(bremse), std::move(bemerkung), aussteller,
                      std::move(schadwagen), aussergewoehnlich);
    const std::optional<ExportChoice> wahl = co_await std::move(assistent);
    if (!self || !wahl || !m_z.gezeigt())
        co_return;
    QCoro::Task<bool> pruefen = vorAusgabe(paText("exportieren"));
    const bool weiter = co_await std::move(pruefen);
    if (!self || !weiter || !m_z.gezeigt())
        co_return;
    if (!wahl->bemerkung.isEmpty()) {
        m_z.setText(ProText::Bemerkung, wahl->bemerkung);
        emit m_z.texteGeaendert();
    }
    // The export works on a fresh input; a failure it does not show itself
    // is logged and leaves the editor as it was.
    std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)> anreicherer =
        [self, z](const MeldezettelPdfData& daten, const QString& bremsstellung) {
            if (!self)
                return daten;
            return ProAusgabe::meldezettelAnreichern(*z, daten, bremsstellung, self->nutzer());
        };
    std::function<void(bool)> beschaeftigt = [self, z](bool an) {
        if (!self || !z->gezeigt())
            return;
        z->isBusy = an;
        emit z->neuAufbauen();
    };
    std::function<void(VeylMap)> international = [self, z](VeylMap daten) {
        if (self)
            z->internationalDaten = std::move(daten);
    };
    WagenlistenExportDaten daten = ProAusgabe::exportDaten(m_z, name);
    ExportChoice choice = *wahl;
    try {
        QCoro::Task<void> lauf = m_u.exportieren(kontext, std::move(daten), aussteller, std::move(anreicherer),
                                                 beschaeftigt, std::move(choice), std::move(international));
        co_await std::move(lauf);
    } catch (...) {
        compat::compatLog(paText("Export fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        if (self && z->gezeigt()) {
            z->isBusy = false;
            emit z->meldung(paText("Export fehlgeschlagen: ") + veylFailureText(std::current_exception()),
                            ProMeldungArt::fehler, 4000);
            emit z->neuAufbauen();
        }
    }
}

QCoro::Task<bool> ProAusgabeAblauf::vorAusgabe(QString weiter)
{
    QPointer<ProAusgabeAblauf> self(this);
    WagonListProPageState* z = &m_z;
    QList<int> positionen = m_z.ohneUmstellgewicht();
    std::function<QStringList()> befunde = [self, z]() -> QStringList {
        if (!self)
            return {};
        z->updateValidationState();
        return z->validationWarnings;
    };
    QPointer<QWidget> kontext = m_seite;
    QList<VeylMap> wagen = m_z.wagen();
    QCoro::Task<bool> fragen = m_u.vorAusgabe(kontext, std::move(befunde), std::move(positionen), m_wagenOeffnen,
                                              std::move(wagen), std::move(weiter));
    const bool ja = co_await std::move(fragen);
    co_return ja && self && m_z.gezeigt();
}

QCoro::Task<void> ProAusgabeAblauf::meldezettelWeiter()
{
    QPointer<ProAusgabeAblauf> self(this);
    QCoro::Task<bool> pruefen = vorAusgabe(paText("weiter"));
    const bool weiter = co_await std::move(pruefen);
    if (!self || !weiter || !m_z.gezeigt())
        co_return;
    navigateToMeldezettelPage();
}

void ProAusgabeAblauf::navigateToMeldezettelPage()
{
    if (m_z.wagonList.isEmpty()) {
        emit m_z.meldung(paText("Bitte fügen Sie zuerst Wagen zur Liste hinzu."), ProMeldungArt::info, 4000);
        return;
    }
    if (!m_seite)
        return;
    auto* seite = new MeldezettelZugvorbereitungPage(ProAusgabe::meldezettelEingaben(m_z));
    m_meldezettelSeite = seite;
    m_u.seiteZeigen(m_seite, seite, paText("Zugvorbereitung"));
}

QCoro::Task<void> ProAusgabeAblauf::navigateToDamageProtocol(int index)
{
    if (index < 0 || index >= m_z.wagonList.size() || !m_z.wagonList.at(index))
        co_return;
    QPointer<ProAusgabeAblauf> self(this);
    // The record, not its position: the code goes to this wagon wherever it
    // stands when the protocol closes.
    const WagenSatz satz = m_z.wagonList.at(index);
    VeylMap eingabe = ProAusgabe::schadprotokollEingabe(m_z, *satz, index);
    QPointer<QWidget> kontext = m_seite;
    VeylValue antwort;
    try {
        QCoro::Task<VeylValue> protokoll = m_u.schadprotokoll(kontext, std::move(eingabe));
        antwort = co_await std::move(protokoll);
    } catch (...) {
        compat::compatLog(paText("Schadprotokoll fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        co_return;
    }
    if (!self || !m_z.gezeigt() || !antwort.isText())
        co_return;
    const QString code = antwort.toText().trimmed();
    if (code.isEmpty())
        co_return;
    // The same record, or the list's wagon of that number when the records
    // were replaced meanwhile.
    WagenSatz ziel = m_z.wagonList.contains(satz) ? satz : WagenSatz();
    const QString nummer = paFeld(*satz, "Wagennummer_RAW_11_DIGIT");
    for (int i = 0; !ziel && !nummer.isEmpty() && i < m_z.wagonList.size(); ++i)
        if (m_z.wagonList.at(i) && paFeld(*m_z.wagonList.at(i), "Wagennummer_RAW_11_DIGIT") == nummer)
            ziel = m_z.wagonList.at(i);
    if (!ziel)
        co_return;
    try {
        ProAusgabe::schadcodeEintragen(*ziel, code, ProAusgabe::schadNotiz(m_z.schadcodes, code));
        emit m_z.neuAufbauen();
        m_z.saveLocalDraft();
    } catch (...) {
        compat::compatLog(paText("Schadcode nicht übernommen: ") + veylFailureText(std::current_exception()));
    }
}

QCoro::Task<void> ProAusgabeAblauf::showGlobalRidDialog()
{
    QPointer<ProAusgabeAblauf> self(this);
    if (m_z.ridListe.isEmpty())
        m_z.loadAdditionalJsonData();
    QPointer<QWidget> kontext = m_seite;
    QList<VeylMap> eintraege = m_z.ridListe;
    QCoro::Task<std::optional<QString>> waehlen = m_u.rid(kontext, std::move(eintraege), m_verlauf);
    const std::optional<QString> rid = co_await std::move(waehlen);
    if (!self || !rid || !m_z.gezeigt())
        co_return;
    ProAusgabe::ridVorbelegen(m_z, *rid);
}

} // namespace veyl::legacy::wagon_list_pro
