#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace veyl {
class VeylCollection;
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// Reads one wagon's master data from the cloud: the master list
// ("wagons_master_list") with the shared collection "wagons" over it, the
// shared collection winning for every field both hold. A failing read of
// either is handed to the callback and counts as missing.
class WagonLookup {
public:
    using Fehler = std::function<void(const VeylCollection&, std::exception_ptr)>;

    // store and sessions must outlive the running calls.
    WagonLookup(VeylStore* store, const VeylSessionSource* sessions, Fehler onError);

    // Id = the eleven digits; without train-specific fields. None for a
    // number that does not parse or a wagon neither collection holds.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> documentByNumber(QString number) const;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    Fehler m_onError;
};

// The look-up of a wagon for the review of imported printed lists: the
// device stock first, the cloud only when the device lacks the wagon.
class WagonLookupService {
public:
    static WagonLookupService& instance();

    // The normalised fields, or none for fewer than 11 digits or a wagon
    // found nowhere.
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> lookupWagon(QString number) const;

    // A copy with the eleven digits, the display number and "Max Ladung",
    // "Leergewicht", "LüP", "Gattung" and "Achsen" filled from the
    // camel-case keys where the display keys are missing.
    static VeylMap normalize(const VeylMap& fields, const QString& elevenDigits);
};

} // namespace veyl::legacy::wagon_list_pro
