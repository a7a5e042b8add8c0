#include "wagen_abgleich_service.h"

#include "pro_daten.h"
#include "verbindungsart.h"

#include "data/wagon_asset.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/geraeteablagen.h"
#include "legacy/compat/geteilte_ladung.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "document/veyl_document.h"
#include "store/veyl_store.h"

#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "rail/wagon_number.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {
namespace {

QString abText(const char* text)
{
    return QString::fromUtf8(text);
}

void abLog(const char* prefix, std::exception_ptr error)
{
    compat::compatLog(abText(prefix) + veylFailureText(error));
}

// Times as ISO 8601 text; anything else JSON cannot hold as its text.
VeylValue abStorable(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp()->toIso8601String();
    if (value.isList()) {
        VeylList out;
        for (const VeylValue& item : value.toList())
            out.push_back(abStorable(item));
        return out;
    }
    if (value.isMap()) {
        VeylMap out;
        for (const auto& [key, item] : value.toMap())
            out.insert(key, abStorable(item));
        return out;
    }
    if (VeylJson::firstUnwritable(value))
        return value.textForm().value_or(QString());
    return value;
}

VeylValue abTime(const std::optional<DateTime>& time)
{
    return time ? VeylValue(time->toIso8601String()) : VeylValue();
}

std::optional<DateTime> abLater(const std::optional<DateTime>& a, const std::optional<DateTime>& b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return *a > *b ? a : b;
}

// The key of a fetched document: the id's digits when it has 11, else those
// of "wagennummer" (or "Wagennummer" when that is missing).
std::optional<QString> abKeyOf(const VeylDocument& document)
{
    const QString idDigits = rail::UicCheckDigit::digitsOnly(document.id());
    if (idDigits.size() >= 11)
        return idDigits.left(11);
    const VeylValue* field = document.data().find(abText("wagennummer"));
    if (!field || field->isNull())
        field = document.data().find(abText("Wagennummer"));
    const QString digits = field ? rail::UicCheckDigit::digitsOnly(field->textForm().value_or(QString())) : QString();
    if (digits.size() < 11)
        return std::nullopt;
    return digits.left(11);
}

QString abFailureText(std::exception_ptr error)
{
    switch (VeylStoreFailure::of(error)) {
    case VeylStoreFailure::noPermission:
        return abText("Keine Berechtigung für die Wagendatenbank.");
    case VeylStoreFailure::unavailable:
        return abText("Keine Verbindung zum Server.");
    default:
        return abText("Der Abgleich ist fehlgeschlagen.");
    }
}

QString abFirstText(const VeylMap& wagon, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString text = wagon.value(abText(key)).textForm().value_or(QString()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

WagenAbgleichService& abProcessService()
{
    static WagenAbgleichService service;
    return service;
}

} // namespace

WagenAbgleichService::WagenAbgleichService(Umgebung umgebung) : m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.grundbestand)
        m_umgebung.grundbestand = [] { return data_files::WagonAsset::load(); };
    if (!m_umgebung.ablageOrdner)
        m_umgebung.ablageOrdner = &compat::Geraeteablagen::platformDocumentsFolder;
    if (!m_umgebung.verbindung)
        m_umgebung.verbindung = std::make_shared<SystemVerbindung>();
    if (!m_umgebung.abrufen)
        m_umgebung.abrufen = [](std::optional<DateTime> since) { return ProDaten().wagenGeaendertSeit(since); };
}

WagenAbgleichService::~WagenAbgleichService() = default;

WagenAbgleichService& WagenAbgleichService::instanz()
{
    if (WagenAbgleichService* registered = compat::LegacyDi::find<WagenAbgleichService>())
        return *registered;
    return abProcessService();
}

DateTime WagenAbgleichService::jetzt() const
{
    return m_umgebung.uhr ? m_umgebung.uhr() : DateTime::now();
}

std::optional<QString> WagenAbgleichService::schluessel(const QString& nummer)
{
    const QString digits = rail::UicCheckDigit::digitsOnly(nummer);
    if (digits.size() < 11)
        return std::nullopt;
    return digits.left(11);
}

std::optional<QString> WagenAbgleichService::dateiPfad() const
{
    const std::optional<QString> folder = m_umgebung.ablageOrdner();
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return *folder + u'/' + abText(kDateiName);
}

std::optional<DateTime> WagenAbgleichService::wirksamerStand() const
{
    return abLater(m_stand, m_grunddatum);
}

void WagenAbgleichService::laden()
{
    if (m_geladen)
        return;
    m_geladen = true;
    try {
        const data_files::WagonAsset asset = m_umgebung.grundbestand();
        m_grunddatum = asset.info.stand;
        for (auto it = asset.wagen.constBegin(); it != asset.wagen.constEnd(); ++it) {
            // The shipped file may key a wagon by its twelve digits.
            if (const std::optional<QString> key = schluessel(it.key()))
                m_grundbestand.insert(*key, it.value());
        }
    } catch (...) {
        abLog("Wagenabgleich: kein mitgelieferter Grundbestand: ", std::current_exception());
    }
    leseZustand();
}

void WagenAbgleichService::leseZustand()
{
    const std::optional<QString> path = dateiPfad();
    if (!path || !QFile::exists(*path))
        return;
    try {
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(file.errorString());
        const VeylMap state = VeylJson::parseObject(file.readAll());
        const auto timeOf = [&state](const char* key) {
            return DateTime::tryParse(state.value(abText(key)).textForm().value_or(QString()));
        };
        VeylMap additions;
        const VeylValue& wagons = state.value(abText("wagen"));
        if (wagons.isMap()) {
            for (const auto& [key, fields] : wagons.toMap())
                if (fields.isMap())
                    additions.insert(key, fields);
        }
        m_stand = timeOf("stand");
        m_vollabgleich = timeOf("vollabgleich");
        m_zusaetze = std::move(additions);
    } catch (...) {
        abLog("Wagenabgleich: Bestand nicht lesbar: ", std::current_exception());
        m_zusaetze = VeylMap();
        m_stand.reset();
    }
}

void WagenAbgleichService::schreibeZustand() const
{
    const std::optional<QString> path = dateiPfad();
    if (!path)
        throw StateError(abText("kein Ablageordner"));
    QDir().mkpath(QFileInfo(*path).absolutePath());
    const VeylMap state{
        {abText("stand"), abTime(m_stand)},
        {abText("vollabgleich"), abTime(m_vollabgleich)},
        {abText("wagen"), abStorable(m_zusaetze)},
    };
    compat::writeFileReplacing(*path, VeylJson::toUtf8(state));
}

VeylMap WagenAbgleichService::zusammen(const QString& key) const
{
    VeylMap merged;
    if (const VeylValue* base = m_grundbestand.find(key))
        merged = base->toMap();
    if (const VeylValue* addition = m_zusaetze.find(key))
        for (const auto& [field, value] : addition->toMap())
            merged.insert(field, value);
    return merged;
}

std::optional<VeylMap> WagenAbgleichService::wagen(const QString& nummer)
{
    laden();
    const std::optional<QString> key = schluessel(nummer);
    if (!key || (!m_grundbestand.contains(*key) && !m_zusaetze.contains(*key)))
        return std::nullopt;
    return zusammen(*key);
}

QList<std::pair<QString, VeylMap>> WagenAbgleichService::alleDokumente()
{
    laden();
    QList<std::pair<QString, VeylMap>> all;
    all.reserve(m_grundbestand.size() + m_zusaetze.size());
    for (const auto& [key, fields] : m_grundbestand)
        all.append({key, zusammen(key)});
    for (const auto& [key, fields] : m_zusaetze)
        if (!m_grundbestand.contains(key))
            all.append({key, zusammen(key)});
    return all;
}

QList<VeylMap> WagenAbgleichService::alsListe()
{
    laden();
    if (m_liste)
        return *m_liste;
    QList<VeylMap> list;
    for (const auto& [key, wagon] : alleDokumente()) {
        QString number = abFirstText(wagon, {"wagennummer_display"});
        if (number.isEmpty())
            number = key;
        list.append(VeylMap{
            {abText("wagennummer"), number},
            {abText("gattung"), abFirstText(wagon, {"Gattung", "gattung"})},
            {abText("anzahlAchsen"), abFirstText(wagon, {"anzahlAchsen", "Achsen"})},
            {abText("laengeUeberPuffer"), abFirstText(wagon, {"laengeUeberPuffer", "LüP"})},
            {abText("leergewicht"), abFirstText(wagon, {"leergewicht", "Leergewicht"})},
            {abText("bremsgewichtLeerLast"), abFirstText(wagon, {"bremsgewichtLeer", "Bremsgewicht (leer)"})},
            {abText("bremsgewichtVoll"), abFirstText(wagon, {"bremsgewichtBeladen", "Bremsgewicht (beladen)"})},
            {abText("bremskraftKn"), abFirstText(wagon, {"bremskraftKn", "Feststellbremse kN"})},
            {abText("steuerventileAnzahl"), abFirstText(wagon, {"steuerventileAnzahl", "Steuerventile"})},
            {abText("bremssohleArt"), abFirstText(wagon, {"bremssohleArt", "Bremssohle"})},
            {abText("feststellbremseArt"), abFirstText(wagon, {"feststellbremseArt", "Fstb."})},
            {abText("verwendendesEvu"), abFirstText(wagon, {"verwendendesEvu", "Verwendendes EVU", "Halter"})},
        });
    }
    m_liste = list;
    return list;
}

QCoro::Task<void> WagenAbgleichService::abgleichWennSinnvoll()
{
    return wennSinnvoll(this);
}

QCoro::Task<void> WagenAbgleichService::wennSinnvoll(WagenAbgleichService* self)
{
    try {
        self->laden();
        const std::optional<DateTime> effective = self->wirksamerStand();
        if (effective && self->jetzt() - *effective < std::chrono::hours(24))
            co_return;
        Verbindungsart art = Verbindungsart::keine;
        try {
            art = self->m_umgebung.verbindung->art();
        } catch (...) {
            abLog("Wagenabgleich: Verbindungsart unbekannt: ", std::current_exception());
            co_return;
        }
        if (art != Verbindungsart::wlan && art != Verbindungsart::ethernet)
            co_return;
        [[maybe_unused]] const WagenAbgleichErgebnis outcome = co_await self->abgleichen();
    } catch (...) {
        abLog("Wagenabgleich (automatisch) fehlgeschlagen: ", std::current_exception());
    }
}

QCoro::Task<WagenAbgleichErgebnis> WagenAbgleichService::abgleichen()
{
    std::shared_ptr<compat::GeteilteLadung<WagenAbgleichErgebnis>> lauf = m_laufend;
    if (!lauf) {
        lauf = std::make_shared<compat::GeteilteLadung<WagenAbgleichErgebnis>>();
        m_laufend = lauf;
        // Catches everything itself; it runs on without being awaited.
        [[maybe_unused]] QCoro::Task<void> driver = fahre(this, lauf);
    }
    return compat::GeteilteLadung<WagenAbgleichErgebnis>::abwarten(lauf);
}

QCoro::Task<void> WagenAbgleichService::fahre(WagenAbgleichService* self,
                                              std::shared_ptr<compat::GeteilteLadung<WagenAbgleichErgebnis>> lauf)
{
    const WagenAbgleichErgebnis outcome = co_await abgleichLauf(self);
    if (self->m_laufend == lauf)
        self->m_laufend.reset();
    lauf->abschliessen(outcome);
}

QCoro::Task<WagenAbgleichErgebnis> WagenAbgleichService::abgleichLauf(WagenAbgleichService* self)
{
    try {
        self->laden();
        const DateTime now = self->jetzt();
        const std::optional<DateTime> effective = self->wirksamerStand();
        const std::optional<DateTime> reference = self->m_vollabgleich ? self->m_vollabgleich : self->m_grunddatum;
        const bool full = !effective || (self->m_grundbestand.isEmpty() && self->m_zusaetze.isEmpty()) || !reference
            || now - *reference > std::chrono::hours(24 * 30);
        const std::optional<DateTime> since = full ? std::nullopt : effective;
        QCoro::Task<QList<VeylDocument>> fetching = self->m_umgebung.abrufen(since);
        const QList<VeylDocument> documents = co_await std::move(fetching);
        // An empty answer to a full renewal keeps what the device has.
        if (full && !documents.isEmpty())
            self->m_zusaetze = VeylMap();
        std::optional<DateTime> newest;
        for (const VeylDocument& document : documents) {
            const std::optional<QString> key = abKeyOf(document);
            if (!key)
                continue;
            self->m_zusaetze.insert(*key, document.data());
            newest = abLater(newest, document.timestamp(abText("lastUpdated")));
        }
        if (newest && (!self->m_stand || *newest > *self->m_stand))
            self->m_stand = newest;
        if (!self->m_stand)
            self->m_stand = self->m_grunddatum;
        if (full)
            self->m_vollabgleich = now;
        self->m_liste.reset();
        ++self->m_fassung;
        try {
            self->schreibeZustand();
        } catch (...) {
            abLog("Wagenabgleich: Bestand nicht schreibbar: ", std::current_exception());
        }
        WagenAbgleichErgebnis outcome;
        outcome.erfolgreich = true;
        outcome.empfangen = int(documents.size());
        outcome.bestand = int(self->alleDokumente().size());
        co_return outcome;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        abLog("Wagenabgleich fehlgeschlagen: ", error);
        WagenAbgleichErgebnis outcome;
        outcome.fehler = abFailureText(error);
        co_return outcome;
    }
}

} // namespace veyl::legacy::wagon_list_pro
