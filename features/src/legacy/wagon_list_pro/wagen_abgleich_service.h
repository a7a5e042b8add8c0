#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylDocument;
}

namespace veyl::data_files {
struct WagonAsset;
}

namespace veyl::compat {
template <typename T>
class GeteilteLadung;
}

namespace veyl::legacy::wagon_list_pro {

class VeylVerbindung;

// The outcome of one synchronisation.
struct WagenAbgleichErgebnis {
    bool erfolgreich = false;
    int empfangen = 0;
    // Wagons the device stock holds afterwards.
    int bestand = 0;
    // On failure: "Keine Berechtigung für die Wagendatenbank.", "Keine
    // Verbindung zum Server." or "Der Abgleich ist fehlgeschlagen.".
    QString fehler;

    bool operator==(const WagenAbgleichErgebnis&) const = default;
};

// The device's own wagon stock: the stock shipped with the program plus the
// master data fetched from the shared collection "wagons" since, kept in the
// state file "wagen_abgleich.json" of the user's application-data folder
// (written through a temporary file and a rename). It is the same for every
// user of the device and survives sign-out.
//
// Synchronisation runs only when it is sensible: the newest change seen is
// at least 24 hours old and the device is on Wi-Fi or a wired network; a
// full renewal when the last one is more than 30 days old, else a query for
// the changes since the newest one seen. One synchronisation runs at a time
// (callers share it); each finished one raises the version, by which the
// in-memory device store and the suggestion list know they are outdated.
// Loading reads local files only and is a plain call. UI thread only.
class WagenAbgleichService {
public:
    using Abruf = std::function<QCoro::Task<QList<VeylDocument>>(std::optional<DateTime>)>;

    // The seams; every unset member takes the platform's default.
    struct Umgebung {
        // The shipped stock (default: WagonAsset::load()).
        std::function<data_files::WagonAsset()> grundbestand;
        // The folder of the state file (default: the application-data folder).
        std::function<std::optional<QString>()> ablageOrdner;
        std::shared_ptr<const VeylVerbindung> verbindung;
        std::function<DateTime()> uhr;
        // The documents of "wagons" changed after the time, all without one
        // (default: ProDaten::wagenGeaendertSeit of a new facade).
        Abruf abrufen;
    };

    static constexpr const char* kDateiName = "wagen_abgleich.json";

    explicit WagenAbgleichService(Umgebung umgebung = {});
    ~WagenAbgleichService();
    WagenAbgleichService(const WagenAbgleichService&) = delete;
    WagenAbgleichService& operator=(const WagenAbgleichService&) = delete;

    // The one registered in the legacy locator, else the process's own.
    static WagenAbgleichService& instanz();

    // Reads the shipped stock and the state file, once.
    void laden();
    // The merged fields of the wagon (the cloud's over the shipped ones), or
    // none for fewer than 11 digits or an unknown wagon.
    std::optional<VeylMap> wagen(const QString& nummer);
    // Every wagon key with its merged fields: the shipped ones in their
    // order, then the fetched ones the shipped stock lacks.
    QList<std::pair<QString, VeylMap>> alleDokumente();
    // One map of twelve texts per wagon, built once per version.
    QList<VeylMap> alsListe();

    // Synchronises when sensible; never fails (failures are logged).
    [[nodiscard]] QCoro::Task<void> abgleichWennSinnvoll();
    // One synchronisation, or the one in progress.
    [[nodiscard]] QCoro::Task<WagenAbgleichErgebnis> abgleichen();

    int fassung() const { return m_fassung; }
    std::optional<DateTime> stand() const { return m_stand; }
    std::optional<DateTime> vollabgleich() const { return m_vollabgleich; }
    std::optional<DateTime> grunddatum() const { return m_grunddatum; }
    // The later of stand and the shipped stock's date.
    std::optional<DateTime> wirksamerStand() const;
    // The path of the state file; none without a folder.
    std::optional<QString> dateiPfad() const;

    // The wagon key of a number: its first 11 digits, none with fewer.
    static std::optional<QString> schluessel(const QString& nummer);

private:
    [[nodiscard]] static QCoro::Task<WagenAbgleichErgebnis> abgleichLauf(WagenAbgleichService* self);
    [[nodiscard]] static QCoro::Task<void> fahre(WagenAbgleichService* self,
                                                 std::shared_ptr<compat::GeteilteLadung<WagenAbgleichErgebnis>> lauf);
    [[nodiscard]] static QCoro::Task<void> wennSinnvoll(WagenAbgleichService* self);
    void leseZustand();
    void schreibeZustand() const;
    VeylMap zusammen(const QString& key) const;
    DateTime jetzt() const;

    Umgebung m_umgebung;
    bool m_geladen = false;
    VeylMap m_grundbestand; // key → map
    VeylMap m_zusaetze;     // key → map
    std::optional<DateTime> m_grunddatum;
    std::optional<DateTime> m_stand;
    std::optional<DateTime> m_vollabgleich;
    int m_fassung = 0;
    std::optional<QList<VeylMap>> m_liste;
    std::shared_ptr<compat::GeteilteLadung<WagenAbgleichErgebnis>> m_laufend;
};

} // namespace veyl::legacy::wagon_list_pro
