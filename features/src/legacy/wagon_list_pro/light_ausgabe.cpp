#include "light_ausgabe.h"

#include "komplett_scan_ablauf.h"
#include "light_wagen_regeln.h"
#include "load_list_import.h"
#include "meldezettel_zugvorbereitung_page.h"
#include "meldezettel_zugvorbereitung_zustand.h"
#include "pro_anleitung_page.h"
#include "pro_daten.h"
#include "pro_scan.h"
#include "pro_scan_dialoge.h"
#include "printed_list_import.h"
#include "scan_ki_anbindung.h"
#include "text_formatters.h"
#include "wagen_bremsrechnung.h"
#include "wagen_scan_uebernahme.h"
#include "wagenliste_nachschlagen.h"
#include "wagenlisten_export.h"
#include "wagenzug_regeln.h"
#include "wagenzug_summen.h"
#include "wagon_ai_service.h"
#include "wagon_list_light_state.h"
#include "wagon_number_recognition.h"

#include "legacy/compat/compat_log.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "reading/wagon_table_mapper.h"

#include <QSet>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString laText(const char* text)
{
    return QString::fromUtf8(text);
}

// The editor's AI service behind the scan seams, held by the state.
std::shared_ptr<WagonAiService> laDienst(WagonListLightScreenState& z)
{
    return std::shared_ptr<WagonAiService>(std::shared_ptr<void>(), &z.aiService());
}

DokumentImport laDokumente()
{
    reading::WagonTableMapper::Settings einstellungen;
    einstellungen.textFallback = true;
    einstellungen.minConfidence = 0.8;
    einstellungen.headerSearchRows = 15;
    return DokumentImport(reading::WagonTableMapper(einstellungen));
}

QCoro::Task<std::optional<ScanErgebnis>> laScanner(QPointer<QWidget> context, QStringList liste)
{
    QCoro::Task<std::optional<ScanErgebnis>> scan = ProScan::oeffnen(std::move(context), ScanType::wagonNumber,
                                                                     std::move(liste));
    co_return co_await std::move(scan);
}

QCoro::Task<QString> laErkennen(std::shared_ptr<ScanKiAnbindung> ki, WagonListLightScreenState* z,
                                compat::GewaehlteDatei foto, bool kiErzwingen)
{
    QCoro::Task<WagonNumberRecognition> lesen =
        WagonNumberRecognizer::recognize(ki->wagennummer, kiErzwingen, std::move(foto), z->textRecognizer());
    const WagonNumberRecognition ergebnis = co_await std::move(lesen);
    QString nummer = ergebnis.number;
    co_return nummer;
}

QCoro::Task<void> laKomplettScan(std::shared_ptr<ScanKiAnbindung> ki, QPointer<QWidget> context,
                                 ScanFlowRunner::Fehler fehler, QList<KomplettScanSchritt> schritte,
                                 ScanFlowRunner::Beschaeftigt beschaeftigt)
{
    QCoro::Task<void> lauf = KomplettScanAblauf::starten(std::move(context), ki->auskunft, ki->kiLeserFuer,
                                                         std::move(fehler), std::move(schritte),
                                                         std::move(beschaeftigt));
    co_await std::move(lauf);
}

QCoro::Task<std::optional<QList<VeylMap>>> laDruckliste(std::shared_ptr<WagonAiService> dienst,
                                                        QPointer<QWidget> context)
{
    PrintedListImportService import(*dienst, laDokumente());
    QCoro::Task<std::optional<QList<VeylMap>>> lauf = import.startCameraImportFlow(std::move(context));
    co_return co_await std::move(lauf);
}

QCoro::Task<QList<VeylMap>> laRid()
{
    co_return WagenlisteNachschlagen::rid();
}

QCoro::Task<QList<VeylMap>> laWagenbestand(ProDaten daten)
{
    co_return daten.geraeteBestand();
}

// One reference load: waits for its source and stores the result while the
// page is shown; names its label in the failures when it failed or, where
// that counts, came back empty.
struct LaLadung {
    QString label;
    bool leerIstFehler = true;
    QList<VeylMap> WagonListLightScreenState::*feld = nullptr;
};

QCoro::Task<void> laLaden(QPointer<QObject> wache, WagonListLightScreenState* z, LaLadung ladung,
                          QCoro::Task<QList<VeylMap>> quelle, std::shared_ptr<QStringList> fehler)
{
    try {
        QList<VeylMap> ergebnis = co_await std::move(quelle);
        if (!wache)
            co_return;
        if (ergebnis.isEmpty() && ladung.leerIstFehler)
            fehler->append(ladung.label);
        if (z->gezeigt()) {
            (z->*ladung.feld) = std::move(ergebnis);
            emit z->neuAufbauen();
        }
    } catch (...) {
        compat::compatLog(ladung.label + laText(" nicht geladen: ") + veylFailureText(std::current_exception()));
        if (wache)
            fehler->append(ladung.label);
    }
}

} // namespace

LightAusgabeUmgebung LightAusgabeUmgebung::standard(LightAusgabeUmgebung u, WagonListLightScreenState& z,
                                                    QPointer<QWidget> seite)
{
    WagonListLightScreenState* zustand = &z;
    auto ki = std::make_shared<ScanKiAnbindung>(ScanKiAnbindung::ueber(laDienst(z)));
    if (!u.scanner)
        u.scanner = &laScanner;
    if (!u.erkennen)
        u.erkennen = [ki, zustand](compat::GewaehlteDatei foto, bool kiErzwingen) {
            return laErkennen(ki, zustand, std::move(foto), kiErzwingen);
        };
    if (!u.komplettScan)
        u.komplettScan = [ki](QPointer<QWidget> context, ScanFlowRunner::Fehler fehler,
                              QList<KomplettScanSchritt> schritte, ScanFlowRunner::Beschaeftigt beschaeftigt) {
            return laKomplettScan(ki, std::move(context), std::move(fehler), std::move(schritte),
                                  std::move(beschaeftigt));
        };
    if (!u.ladeliste)
        u.ladeliste = [ki](QPointer<QWidget> context, QMap<QString, VeylMap> cache, QList<VeylMap>* wagen) {
            return ProScanDialoge::ladelisteImportieren(std::move(context), ki->dienst, std::move(cache), wagen);
        };
    if (!u.importErgebnis)
        u.importErgebnis = &ProScanDialoge::importErgebnis;
    if (!u.druckliste)
        u.druckliste = [ki](QPointer<QWidget> context) { return laDruckliste(ki->dienst, std::move(context)); };
    if (!u.bahnhoefe)
        u.bahnhoefe = [zustand](std::function<void(QList<VeylMap>)> frueh) {
            return WagenlisteNachschlagen::bahnhoefe(zustand->daten(), std::move(frueh));
        };
    if (!u.rid)
        u.rid = &laRid;
    if (!u.schadcodes)
        u.schadcodes = [zustand]() {
            return ladeAvvSchadcodes(std::make_shared<const ProDaten>(zustand->daten()));
        };
    if (!u.wagenbestand)
        u.wagenbestand = [zustand]() { return laWagenbestand(zustand->daten()); };
    if (!u.hinzufuegen)
        u.hinzufuegen = [zustand]() { return zustand->addWagonToList(); };
    if (!u.wagenOeffnen)
        u.wagenOeffnen = [zustand](int index) { return zustand->navigateToWagonDetailPage(index); };
    u.ausgabe = ProAusgabeUmgebung::standard(std::move(u.ausgabe));
    Q_UNUSED(seite);
    return u;
}

LightAusgabe::LightAusgabe(WagonListLightScreenState& zustand, QWidget* seite, LightAusgabeUmgebung umgebung,
                           QObject* parent)
    : QObject(parent ? parent : seite),
      m_z(zustand),
      m_seite(seite),
      m_u(LightAusgabeUmgebung::standard(std::move(umgebung), zustand, seite))
{
}

LightAusgabe::~LightAusgabe() = default;

void LightAusgabe::melde(const QString& text, LightRolle rolle, int ms)
{
    if (m_z.gezeigt())
        emit m_z.meldung(text, rolle, ms);
}

void LightAusgabe::beschaeftigt(bool an)
{
    if (!m_z.gezeigt())
        return;
    m_z.isBusy = an;
    emit m_z.neuAufbauen();
}

// --- Reference data -----------------------------------------------------------------------------

QCoro::Task<void> LightAusgabe::loadJsonData()
{
    QPointer<LightAusgabe> self(this);
    WagonListLightScreenState* z = &m_z;
    auto fehler = std::make_shared<QStringList>();
    // The file's stations as soon as they are read, while none are there.
    std::function<void(QList<VeylMap>)> frueh = [self, z](QList<VeylMap> stationen) {
        if (self && z->gezeigt() && z->bahnhoefe.isEmpty()) {
            z->bahnhoefe = std::move(stationen);
            emit z->neuAufbauen();
        }
    };
    QCoro::Task<QList<VeylMap>> bahnhoefe = m_u.bahnhoefe(frueh);
    QCoro::Task<QList<VeylMap>> rid = m_u.rid();
    QCoro::Task<QList<VeylMap>> schadcodes = m_u.schadcodes();
    QCoro::Task<QList<VeylMap>> bestand = m_u.wagenbestand();
    LaLadung lBahnhoefe{laText("Bahnhöfe"), true, &WagonListLightScreenState::bahnhoefe};
    LaLadung lRid{laText("RID"), true, &WagonListLightScreenState::ridListe};
    LaLadung lAvv{laText("AVV"), true, &WagonListLightScreenState::schadcodes};
    LaLadung lBestand{laText("Wagenbestand"), false, &WagonListLightScreenState::offlineWagendaten};
    QPointer<QObject> wache(this);
    QCoro::Task<void> a = laLaden(wache, z, lBahnhoefe, std::move(bahnhoefe), fehler);
    QCoro::Task<void> b = laLaden(wache, z, lRid, std::move(rid), fehler);
    QCoro::Task<void> c = laLaden(wache, z, lAvv, std::move(schadcodes), fehler);
    QCoro::Task<void> d = laLaden(wache, z, lBestand, std::move(bestand), fehler);
    co_await std::move(a);
    co_await std::move(b);
    co_await std::move(c);
    co_await std::move(d);
    if (!self || fehler->isEmpty() || !m_z.gezeigt())
        co_return;
    melde(laText("Nicht geladen: ") + fehler->join(QStringLiteral(", ")) + u'.', LightRolle::warnung);
}

// --- Number scan --------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> LightAusgabe::scanWagonNumber()
{
    QPointer<LightAusgabe> self(this);
    scan::WagenLueckeWaechter* luecke = &m_z.luecke();
    QPointer<QObject> waechter(luecke);
    luecke->setScannerOpen(true);
    std::optional<QString> nummer;
    try {
        QCoro::Task<std::optional<QString>> lauf = scanWagonNumberIntern();
        nummer = co_await std::move(lauf);
    } catch (...) {
        if (waechter)
            luecke->setScannerOpen(false);
        throw;
    }
    if (waechter)
        luecke->setScannerOpen(false);
    if (!self)
        co_return std::nullopt;
    co_return nummer;
}

QCoro::Task<std::optional<QString>> LightAusgabe::scanWagonNumberIntern()
{
    QPointer<LightAusgabe> self(this);
    QString text;
    try {
        QStringList liste;
        for (const WagenSatz& satz : std::as_const(m_z.wagonList))
            liste << (satz ? LightWagenRegeln::nummerVon(*satz) : QString());
        QPointer<QWidget> kontext = m_seite;
        QCoro::Task<std::optional<ScanErgebnis>> scan = m_u.scanner(kontext, std::move(liste));
        const std::optional<ScanErgebnis> ergebnis = co_await std::move(scan);
        if (!self || !ergebnis || !m_z.gezeigt())
            co_return std::nullopt;
        text = ergebnis->number.value_or(QString());
        if (text.isEmpty() && ergebnis->image) {
            beschaeftigt(true);
            try {
                QCoro::Task<QString> lesen = m_u.erkennen(*ergebnis->image, ergebnis->useAi);
                text = co_await std::move(lesen);
            } catch (...) {
                if (self)
                    beschaeftigt(false);
                throw;
            }
            if (!self)
                co_return std::nullopt;
            beschaeftigt(false);
            if (!m_z.gezeigt())
                co_return std::nullopt;
        }
    } catch (...) {
        if (self)
            melde(laText("Fehler: ") + veylFailureText(std::current_exception()), LightRolle::fehler);
        co_return std::nullopt;
    }
    if (!m_z.gezeigt())
        co_return std::nullopt;
    const LightScanNummer gelesen = LightWagenRegeln::scanNummer(text);
    if (gelesen.art == LightScanNummer::Art::keine) {
        melde(laText("Keine Nummer erkannt."), LightRolle::warnung);
        co_return std::nullopt;
    }
    m_z.setzeText(LightText::Wagennummer, formatWagonNumberUtils(gelesen.nummer));
    emit m_z.texteGeaendert();
    if (gelesen.art == LightScanNummer::Art::pruefzifferFalsch) {
        melde(gelesen.meldung, LightRolle::warnung);
        co_return std::nullopt;
    }
    if (!m_u.hinzufuegen)
        co_return std::nullopt;
    QCoro::Task<bool> hinzu = m_u.hinzufuegen();
    co_await std::move(hinzu);
    if (!self || !m_z.istInListe(gelesen.nummer))
        co_return std::nullopt;
    QString nummer = gelesen.nummer;
    co_return nummer;
}

// --- Guided scan of a new wagon ---------------------------------------------------------------

namespace {

// What the guided scan collects: the number of its first step and the
// values of the inscriptions.
struct LaKomplett {
    std::optional<QString> nummer;
    VeylMap werte;
};

// The number step: the editor's number scan, its number kept unless it
// gives none.
QCoro::Task<void> laNummerScannen(QPointer<LightAusgabe> ausgabe, std::shared_ptr<LaKomplett> stand)
{
    if (!ausgabe)
        co_return;
    QCoro::Task<std::optional<QString>> scan = ausgabe->scanWagonNumber();
    const std::optional<QString> nummer = co_await std::move(scan);
    if (nummer)
        stand->nummer = nummer;
}

} // namespace

QCoro::Task<void> LightAusgabe::komplettScanNeuerWagen()
{
    QPointer<LightAusgabe> self(this);
    auto stand = std::make_shared<LaKomplett>();
    QList<KomplettScanSchritt> schritte;
    schritte.append(KomplettScanSchritt::traegtSelbstEin(
        [stand]() -> std::optional<QString> {
            if (!stand->nummer)
                return std::nullopt;
            return formatWagonNumberUtils(*stand->nummer);
        },
        [self, stand]() { return laNummerScannen(self, stand); }));
    for (Anschrift anschrift : {Anschrift::leergewicht, Anschrift::maxLadung, Anschrift::laenge, Anschrift::lastwechsel,
                                Anschrift::bremssohle, Anschrift::revision})
        schritte.append(KomplettScanSchritt::mitVorschau(anschrift, [stand, anschrift](const VeylMap& werte, bool) {
            return WagenScanUebernahme::inWagenMap(anschrift, werte, stand->werte);
        }));
    ScanFlowRunner::Fehler fehler = [self](std::exception_ptr f) {
        if (self)
            self->melde(laText("Fehler: ") + veylFailureText(f), LightRolle::fehler);
    };
    ScanFlowRunner::Beschaeftigt busy = [self](bool an) {
        if (self)
            self->beschaeftigt(an);
    };
    QPointer<QWidget> kontext = m_seite;
    QCoro::Task<void> lauf = m_u.komplettScan(kontext, std::move(fehler), std::move(schritte), std::move(busy));
    co_await std::move(lauf);
    if (!self || stand->werte.isEmpty() || !m_z.gezeigt())
        co_return;
    std::optional<int> platz;
    if (stand->nummer)
        platz = LightWagenRegeln::letzterMitNummer(m_z.wagen(), *stand->nummer);
    if (!platz) {
        melde(laText("Ohne Wagennummer nicht übernommen. Bitte die Nummer erfassen und den Wagen erneut scannen."),
              LightRolle::warnung);
        co_return;
    }
    const WagenSatz satz = m_z.wagonList.at(*platz);
    const VeylMap werte = stand->werte;
    m_z.aendern([this, &satz, &werte] {
        for (const auto& [schluessel, wert] : werte)
            satz->insert(schluessel, wert);
        m_z.cacheNachfuehren(*satz);
        m_z.bremseRechnen(*satz);
    });
}

// --- Imports ------------------------------------------------------------------------------------

QCoro::Task<void> LightAusgabe::scanAndImportLoadList()
{
    QPointer<LightAusgabe> self(this);
    beschaeftigt(true);
    try {
        // The wagons as the import changes them; written back into the
        // list's records afterwards, which keep their identity.
        auto wagen = std::make_shared<QList<VeylMap>>(m_z.wagen());
        QMap<QString, VeylMap> cache = m_z.cache;
        QPointer<QWidget> kontext = m_seite;
        QCoro::Task<std::optional<ImportResult>> import = m_u.ladeliste(kontext, std::move(cache), wagen.get());
        std::optional<ImportResult> ergebnis;
        std::exception_ptr fehler;
        try {
            ergebnis = co_await std::move(import);
        } catch (...) {
            fehler = std::current_exception();
        }
        if (!self)
            co_return;
        // What the import changed before a failure stays in the list.
        if (m_z.gezeigt() && (ergebnis || fehler)) {
            m_z.aendern([this, &wagen] {
                for (qsizetype i = 0; i < m_z.wagonList.size() && i < wagen->size(); ++i) {
                    if (!m_z.wagonList[i])
                        continue;
                    *m_z.wagonList[i] = (*wagen)[i];
                    m_z.bremseRechnen(*m_z.wagonList[i]);
                }
            });
        }
        if (fehler)
            std::rethrow_exception(fehler);
        if (ergebnis && m_z.gezeigt()) {
            QPointer<QWidget> dialogKontext = m_seite;
            detach(m_u.importErgebnis(dialogKontext, *ergebnis), this, QStringLiteral("Import Ergebnis"));
        }
    } catch (...) {
        if (self)
            melde(laText("Fehler beim Import: ") + veylFailureText(std::current_exception()), LightRolle::fehler);
    }
    if (self)
        beschaeftigt(false);
}

QCoro::Task<void> LightAusgabe::scanAndImportPrintedList()
{
    QPointer<LightAusgabe> self(this);
    QPointer<QWidget> kontext = m_seite;
    QCoro::Task<std::optional<QList<VeylMap>>> import = m_u.druckliste(kontext);
    const std::optional<QList<VeylMap>> karten = co_await std::move(import);
    if (!self || !karten || karten->isEmpty() || !m_z.gezeigt())
        co_return;
    m_z.luecke().reanchor();
    int uebersprungen = 0;
    const QList<VeylMap> liste = *karten;
    m_z.aendern([this, &liste, &uebersprungen] {
        for (const VeylMap& karte : liste) {
            const QString nummer = LightWagenRegeln::nummerVon(karte);
            if (nummer.size() != 11 || m_z.istInListe(nummer)) {
                ++uebersprungen;
                continue;
            }
            VeylMap wagen = karte;
            m_z.cacheNachfuehren(wagen);
            m_z.bremseRechnen(wagen);
            m_z.wagonList.append(std::make_shared<VeylMap>(std::move(wagen)));
        }
    });
    melde(LightWagenRegeln::importMeldung(int(liste.size()) - uebersprungen, uebersprungen), LightRolle::erfolg);
}

// --- Outputs ------------------------------------------------------------------------------------

QList<int> LightAusgabe::ohneUmstellgewicht() const
{
    return WagenBremsrechnung::ohneUmstellgewicht(m_z.wagen(), m_z.cache);
}

QString LightAusgabe::kuerzelVon(const std::optional<VeylMap>& station, const QString& text) const
{
    if (station) {
        const QString b = station->value(u"B").textForm().value_or(QString()).trimmed();
        if (!b.isEmpty())
            return b;
    }
    return m_z.kuerzelZu(text);
}

WagenlistenExportDaten LightAusgabe::exportDaten() const
{
    WagenlistenExportDaten d;
    d.wagen = m_z.wagen();
    d.zugnummer = m_z.text(LightText::Zugnummer);
    d.datum = m_z.text(LightText::Datum);
    d.zugfuehrer = m_z.text(LightText::Zugfuehrer);
    d.bemerkung = m_z.text(LightText::Bemerkung);
    d.von = m_z.text(LightText::Versand);
    d.nach = m_z.text(LightText::Bestimmung);
    d.kurzVon = kuerzelVon(m_z.versandBhf, d.von);
    d.kurzNach = kuerzelVon(m_z.bestimmungBhf, d.nach);
    d.endbahnhof = std::nullopt;
    d.ersteller = m_z.erstellerName();
    d.bremsstellung = m_z.bremsstellung.value_or(QStringLiteral("P"));
    d.gefahrgut = WagenzugRegeln::fuehrtGefahrgut(d.wagen);
    d.aussergewoehnlich = false;
    d.evuName.clear();
    d.wagenCache = m_z.cache;
    return d;
}

MeldezettelPdfData LightAusgabe::meldezettelAnreichern(const MeldezettelPdfData& daten,
                                                       const QString& bremsstellung) const
{
    const MeldezettelPdfData mitSummen = WagenlistenExport::meldezettelMitSummen(daten, bremsstellung, m_z.wagen());
    MeldezettelPdfAenderung aenderung;
    aenderung.zugnummer = m_z.text(LightText::Zugnummer);
    aenderung.datum = m_z.text(LightText::Datum);
    aenderung.abBetriebsstelle = m_z.text(LightText::Versand);
    return mitSummen.copyWith(aenderung);
}

QCoro::Task<bool> LightAusgabe::vorAusgabe(QString aktion)
{
    QPointer<LightAusgabe> self(this);
    WagonListLightScreenState* z = &m_z;
    std::function<QStringList()> befunde = [self, z]() -> QStringList {
        if (!self)
            return {};
        z->validationWarnings = z->pruefen();
        emit z->neuAufbauen();
        return z->validationWarnings;
    };
    QPointer<QWidget> kontext = m_seite;
    QList<int> positionen = ohneUmstellgewicht();
    QList<VeylMap> wagen = m_z.wagen();
    QCoro::Task<bool> fragen = m_u.ausgabe.vorAusgabe(kontext, std::move(befunde), std::move(positionen),
                                                      m_u.wagenOeffnen, std::move(wagen), std::move(aktion));
    const bool ja = co_await std::move(fragen);
    co_return ja && self && m_z.gezeigt();
}

QCoro::Task<void> LightAusgabe::handleMasterExport()
{
    QPointer<LightAusgabe> self(this);
    WagonListLightScreenState* z = &m_z;
    std::function<QCoro::Task<QString>()> aussteller = []() { return WagenlistenExport::ausstellerEvu(); };
    const WagenlistenExportDaten vorab = exportDaten();
    QPointer<QWidget> kontext = m_seite;
    QString ersteller = m_z.erstellerName();
    QString bremse = m_z.bremsstellung.value_or(QStringLiteral("P"));
    QString bemerkung = m_z.text(LightText::Bemerkung);
    QList<Schadwagen> schadwagen = vorab.schadwagen();
    QCoro::Task<std::optional<ExportChoice>> assistent =
        m_u.ausgabe.assistent(kontext, std::move(ersteller), vorab.gefahrgut, std::move(bremse), std::move(bemerkung),
                              aussteller, std::move(schadwagen), false);
    const std::optional<ExportChoice> wahl = co_await std::move(assistent);
    if (!self || !wahl || !m_z.gezeigt())
        co_return;
    QCoro::Task<bool> pruefen = vorAusgabe(laText("exportieren"));
    const bool weiter = co_await std::move(pruefen);
    if (!self || !weiter || !m_z.gezeigt())
        co_return;
    if (!wahl->bemerkung.isEmpty() && wahl->bemerkung != m_z.text(LightText::Bemerkung)) {
        m_z.setzeText(LightText::Bemerkung, wahl->bemerkung);
        emit m_z.texteGeaendert();
        emit m_z.neuAufbauen();
        m_z.saveDraft();
    }
    std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)> anreicherer =
        [self](const MeldezettelPdfData& daten, const QString& bremsstellung) {
            if (!self)
                return daten;
            return self->meldezettelAnreichern(daten, bremsstellung);
        };
    std::function<void(bool)> busy = [self](bool an) {
        if (self)
            self->beschaeftigt(an);
    };
    // The light editor keeps no international details.
    std::function<void(VeylMap)> international = [](VeylMap) {};
    WagenlistenExportDaten daten = exportDaten();
    ExportChoice choice = *wahl;
    try {
        QCoro::Task<void> lauf = m_u.ausgabe.exportieren(kontext, std::move(daten), aussteller, std::move(anreicherer),
                                                         busy, std::move(choice), std::move(international));
        co_await std::move(lauf);
    } catch (...) {
        compat::compatLog(laText("Export fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        if (self && z->gezeigt()) {
            z->isBusy = false;
            emit z->neuAufbauen();
            melde(laText("Export fehlgeschlagen: ") + veylFailureText(std::current_exception()), LightRolle::fehler);
        }
    }
}

ZugvorbereitungEingaben LightAusgabe::meldezettelEingaben() const
{
    const QList<VeylMap> wagen = m_z.wagen();
    const WagenzugSummen s = WagenzugSummen::aus(wagen, m_z.bremsstellung);
    ZugvorbereitungEingaben e;
    e.zugnummer = m_z.text(LightText::Zugnummer);
    e.datum = m_z.text(LightText::Datum);
    e.abBetriebsstelle = m_z.text(LightText::Versand);
    e.bestimmungsbahnhofKuerzel = kuerzelVon(m_z.bestimmungBhf, m_z.text(LightText::Bestimmung));
    e.zugfuehrer = m_z.text(LightText::Zugfuehrer);
    e.ersteWagennummer = s.ersteWagennummer;
    e.letzteWagennummer = s.letzteWagennummer;
    e.anzahlBremsenComposid = s.anzahlBremsenComposid;
    e.anzahlBremsenD = s.anzahlBremsenD;
    e.wagonList = wagen;
    e.wagenzugGewicht = s.gewicht;
    e.wagenzugBremsgewicht = s.bremsgewicht;
    e.wagenzugAchsen = s.achsen;
    e.wagenzugLaenge = s.laenge;
    e.anzahlWagen = s.anzahlWagen;
    e.bremsstellung = s.fahrplan == FahrplanBremsstellung::g ? QStringLiteral("G") : QStringLiteral("P");
    e.gebremsteAchsen = s.gebremsteAchsen;
    e.wirkendeBremsen = s.wirkendeBremsen;
    e.cache = m_z.cache;
    return e;
}

QCoro::Task<void> LightAusgabe::navigateToMeldezettelPage()
{
    QPointer<LightAusgabe> self(this);
    if (m_z.wagonList.isEmpty()) {
        melde(laText("Bitte fügen Sie zuerst Wagen zur Liste hinzu."), LightRolle::ohne);
        co_return;
    }
    QCoro::Task<bool> pruefen = vorAusgabe(laText("weiter"));
    const bool weiter = co_await std::move(pruefen);
    if (!self || !weiter || !m_z.gezeigt() || !m_seite)
        co_return;
    auto* seite = new MeldezettelZugvorbereitungPage(meldezettelEingaben());
    m_meldezettelSeite = seite;
    m_u.ausgabe.seiteZeigen(m_seite, seite, laText("Zugvorbereitung"));
}

} // namespace veyl::legacy::wagon_list_pro
