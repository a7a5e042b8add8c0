#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace veyl {
class MemoryStore;
class VeylSessionSource;
class WagonNumberCheck;
class WagonRepository;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

class WagenAbgleichService;

// The device's wagon stock as an in-memory store whose path "wagons" holds
// every wagon (without its train-specific fields), so that a wagon
// repository and the number check read it exactly as they read the shared
// collection. Rebuilt whenever the stock's version moved on; one build at a
// time, and the immediate accessors never wait for one. UI thread only.
class GeraeteWagenbestand {
public:
    // A number check over the device store; the store and repository live
    // as long as the check.
    struct Pruefung {
        std::shared_ptr<MemoryStore> store;
        std::unique_ptr<WagonRepository> wagons;
        std::unique_ptr<WagonNumberCheck> check;

        Pruefung();
        ~Pruefung();
        Pruefung(Pruefung&&) noexcept;
    };

    explicit GeraeteWagenbestand(WagenAbgleichService& dienst);
    ~GeraeteWagenbestand();
    GeraeteWagenbestand(const GeraeteWagenbestand&) = delete;
    GeraeteWagenbestand& operator=(const GeraeteWagenbestand&) = delete;

    // The one registered in the legacy locator, else the process's own
    // (over the process's stock).
    static GeraeteWagenbestand& instanz();

    // The current device store, built when missing or outdated; none when
    // the stock is empty or cannot be built (an older store is kept).
    std::shared_ptr<MemoryStore> laden();
    // The store as it is now (possibly of an older version, or none); a
    // rebuild starts in the background when it is missing or outdated.
    std::shared_ptr<MemoryStore> sofort();
    // A check over sofort's store; none without one.
    std::optional<Pruefung> pruefungSofort(const VeylSessionSource* sessions);
    // The stock's fields of the wagon without train-specific fields; empty
    // for fewer than 11 digits or a wagon the stock lacks.
    VeylMap dokument(const QString& nummer);
    // The first wagon whose key begins with the 6 to 11 type digits.
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> bauartVorlage(QString ziffern,
                                                                     const VeylSessionSource* sessions);

    // The stock version the store was built from; -1 before the first build.
    int fassung() const { return m_fassung; }

private:
    WagenAbgleichService& m_dienst;
    std::shared_ptr<MemoryStore> m_store;
    int m_fassung = -1;
    bool m_geplant = false;
    std::shared_ptr<bool> m_lebt;
};

} // namespace veyl::legacy::wagon_list_pro
