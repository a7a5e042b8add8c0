#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {
struct VeylSnackBarMessage;
}

namespace veyl::legacy::wagon_list_pro {

class ProDaten;
struct ProEingabe;

// Where the full editor reads and writes the wagons' master data.
struct StammdatenZugang {
    // Master data of the eleven digits (shared collection, device stock,
    // device list), normalised with "Wagennummer_RAW_11_DIGIT"; none when unknown.
    std::function<QCoro::Task<std::optional<VeylMap>>(QString elfZiffern)> nachschlagen;
    std::function<QCoro::Task<bool>(QString nummer, VeylMap satz)> schreibeStammdaten;
    std::function<QCoro::Task<bool>(QString nummer, VeylMap satz)> schreibeZusatzangaben;
    std::function<QCoro::Task<std::optional<VeylMap>>(QString sechsZiffern)> bauartVorlage;
    std::function<QCoro::Task<std::optional<VeylMap>>(QString sechsZiffern)> bauartVorlageAufDemGeraet;

    // Through the data facade; `offlineWagendaten` gives the device list
    // loaded when the page opened.
    static StammdatenZugang ueber(const ProDaten& daten, std::function<QList<VeylMap>()> offlineWagendaten);
};

// What the look-up needs of the page.
struct StammdatenSeite {
    std::function<bool()> angezeigt;
    std::function<void(bool)> beschaeftigt;
    std::function<void(const VeylSnackBarMessage&)> meldung;
    std::function<void()> neuBauen;
    std::function<void()> entwurfSpeichern;
};

// The master data behind the entry cockpit: looking a completed number up
// and filling the entry, the type template of the first six digits, writing
// every saved wagon back, and the list's master-data cache. Lives as long
// as its page; the entry is the page's.
class ProStammdatenAbgleich : public QObject {
    Q_OBJECT
public:
    ProStammdatenAbgleich(ProEingabe* eingabe, StammdatenZugang zugang, StammdatenSeite seite,
                          QObject* parent = nullptr);

    // The lock of the number box: while on, no look-up runs.
    bool gesperrt() const { return m_gesperrt; }
    void setGesperrt(bool gesperrt) { m_gesperrt = gesperrt; }

    // Master data by eleven digits; stored with the list.
    QMap<QString, VeylMap>& cache() { return *m_cacheZeiger; }
    const QMap<QString, VeylMap>& cache() const { return *m_cacheZeiger; }
    // The page's own cache in place of this one's; it outlives the look-up.
    void setCache(QMap<QString, VeylMap>* cache) { m_cacheZeiger = cache ? cache : &m_cache; }

    const std::optional<QString>& bauartSchluessel() const { return m_bauartSchluessel; }
    const std::optional<VeylMap>& bauartVorlage() const { return m_bauartVorlage; }

    // Master data of the number (cached when found).
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> wagenStammdaten(QString elfZiffern);
    // A completed or submitted number: fills the entry from what is known.
    [[nodiscard]] QCoro::Task<void> nachschlagen(QString nummer);
    // Writes a saved wagon back; only its additional data when it is
    // incomplete. Failures are logged; the list is never touched.
    [[nodiscard]] QCoro::Task<void> zurueckschreiben(VeylMap satz);
    // Only the additional data of the saved wagon (keeper, keeper e-mail,
    // revision date, maximum load) into its existing master data; nothing
    // when it has none. Failures are logged, never shown.
    [[nodiscard]] QCoro::Task<void> zusatzangabenSchreiben(QString nummer, VeylMap satz);

    // Every change of the number input.
    void nummerGeaendert(const QString& nummer);

private:
    QCoro::Task<void> sucheBauart(QString schluessel);
    void uebernehmeBauart(const QString& schluessel, const std::optional<VeylMap>& vorlage);

    ProEingabe* m_eingabe;
    StammdatenZugang m_zugang;
    StammdatenSeite m_seite;
    bool m_gesperrt = false;
    QMap<QString, VeylMap> m_cache;
    QMap<QString, VeylMap>* m_cacheZeiger = &m_cache;
    std::optional<QString> m_bauartSchluessel;
    std::optional<VeylMap> m_bauartVorlage;
    QMap<QString, std::optional<VeylMap>> m_bauartCache;
    std::optional<QString> m_bauartSucheFuer;
};

} // namespace veyl::legacy::wagon_list_pro
