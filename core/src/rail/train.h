#pragma once

#include "rail/brake_rules.h"
#include "rail/wagon.h"
#include "rail/wagon_number.h"
#include "time/date_time.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace veyl::rail {

// The rule by which a wagon counts as carrying dangerous goods.
enum class DangerousGoodsRule { legacyText };

// Whether a remark speaks of dangerous goods ("un ", "rid", "gef", any case).
// Remarks about damage labels and cut-off brakes ("bremse aus!",
// "schad k+r1") are no dangerous goods by themselves; those phrases are
// taken out before the rest of the remark is looked at, so "Bremse aus!
// UN 1203" still counts. False for an absent or blank text.
bool mentionsDangerousGoods(const std::optional<QString>& text,
                            DangerousGoodsRule rule = DangerousGoodsRule::legacyText);
// True when the UN number is not blank; otherwise mentionsDangerousGoods.
bool isDangerousGoodsWagon(const std::optional<QString>& otherText, const std::optional<QString>& unNumber,
                           DangerousGoodsRule rule = DangerousGoodsRule::legacyText);

// The flat figures of one vehicle that the calculator and the train check
// work on. Weights in tonnes, lengths in metres.
struct TrainVehicle {
    std::optional<double> totalWeightTonnes;
    std::optional<double> lengthM;
    std::optional<int> axles;
    std::optional<int> controlValves;
    std::optional<double> brakedWeightTonnes;  // before deductions
    bool isBrakeCutOff = false;
    std::optional<VehicleBrakePosition> position;  // explicit; absent: by rule
    QString label;                                 // display form of the wagon number

    QString toString() const;
    bool operator==(const TrainVehicle&) const = default;
};

// One wagon of a train with its load and what the train list says about it.
struct TrainPosition {
    Wagon wagon;
    double loadTonnes = 0;  // 0 for an empty wagon
    bool isBrakeCutOff = false;
    std::optional<VehicleBrakePosition> brakePosition;  // explicit; absent: by rule
    std::optional<QString> departureCode;
    std::optional<QString> destinationCode;
    std::optional<QString> otherRid;     // free text on dangerous goods and other remarks
    std::optional<QString> damageCodes;
    std::optional<QString> unNumber;

    // Tare plus load; absent without tare.
    std::optional<double> totalWeightTonnes() const;
    // Braked weight before deductions: 0 when the brake is cut off, absent
    // when the wagon's braking or total weight is not known.
    std::optional<double> rawBrakedWeightTonnes() const;
    // The remark holds "UN " (capitals and a blank).
    bool carriesDangerousGoods() const;
    bool carriesDangerousGoodsBy(DangerousGoodsRule rule = DangerousGoodsRule::legacyText) const;
    TrainVehicle vehicle() const;

    QString toString() const;
    bool operator==(const TrainPosition&) const = default;
};

size_t qHash(const TrainPosition& position, size_t seed = 0) noexcept;

// The train's locomotive; every figure may be unknown. Tonnes and metres.
struct Locomotive {
    std::optional<WagonNumber> number;
    std::optional<double> tare;
    std::optional<double> brakedG;  // braked weight in position G
    std::optional<double> brakedP;  // braked weight in position P
    std::optional<int> axles;
    std::optional<double> lengthOverBuffers;
    std::optional<double> minimumBrakePercentage;
    std::optional<QString> brakeBlock;
    std::optional<double> handbrakeForce;  // kilonewtons

    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    // The tractive-unit class of the number; absent without number.
    std::optional<QString> series() const;
    // G in a G train or above 800 t, else P.
    VehicleBrakePosition positionAt(TimetableBrakePosition train, double trainWeight) const;
    // The whole tonnes (rounded down) the brake sheet shows for the
    // locomotive after deduction; absent when neither braked weight is above
    // zero or the result is not above zero. An unknown weight counts as 0.
    std::optional<int> brakeSheetBrakedWeight(TimetableBrakePosition train, double trainLength,
                                              double trainWeight) const;

    QString toString() const;
    bool operator==(const Locomotive&) const = default;
};

size_t qHash(const Locomotive& locomotive, size_t seed = 0) noexcept;

// One entry of the tenant's register of locomotives.
struct LocomotiveRecord {
    QString id;
    QString locomotiveNumber;
    QString series;
    std::optional<int> axles;
    std::optional<double> tare;
    std::optional<double> lengthOverBuffers;
    std::optional<double> brakedWeightG;
    std::optional<double> brakedWeightP;

    // "LocomotiveRecord(<number>, BR <series>)", for logs.
    QString toString() const;
    bool operator==(const LocomotiveRecord&) const = default;
};

// Sets a field of a copy to a value or to absent; a default-made change
// leaves the field as it is.
template <typename T>
class FieldChange {
public:
    FieldChange() = default;
    FieldChange(T value) : m_set(true), m_value(std::move(value)) {}
    static FieldChange toAbsent()
    {
        FieldChange change;
        change.m_set = true;
        return change;
    }

    std::optional<T> applyTo(const std::optional<T>& current) const { return m_set ? m_value : current; }

private:
    bool m_set = false;
    std::optional<T> m_value;
};

struct TrainListHeaderChanges {
    FieldChange<QString> trainNumber;
    FieldChange<DateTime> date;
    FieldChange<QString> departure;
    FieldChange<QString> destination;
    FieldChange<QString> trainManager;
    FieldChange<QString> remarks;
    FieldChange<double> requiredBrakePercentage;
};

// The header of a train list; every field optional.
struct TrainListHeader {
    std::optional<QString> trainNumber;
    std::optional<DateTime> date;
    std::optional<QString> departure;        // name of the departure operating point
    std::optional<QString> destination;
    std::optional<QString> departureCode;    // short code of that operating point
    std::optional<QString> destinationCode;
    std::optional<QString> trainManager;
    std::optional<QString> preparedBy;
    std::optional<QString> remarks;
    std::optional<QString> dangerousGoods;
    std::optional<double> requiredBrakePercentage;  // minimum the timetable demands

    bool isEmpty() const;
    QString toString() const;
    // A copy with the given fields replaced or cleared; the codes, the
    // preparer and the dangerous-goods text are kept.
    TrainListHeader copyWith(const TrainListHeaderChanges& changes) const;

    bool operator==(const TrainListHeader&) const = default;
};

size_t qHash(const TrainListHeader& header, size_t seed = 0) noexcept;

// Where a train list was made; stored by its name.
enum class TrainListKind { pro, light, merged };
QString name(TrainListKind kind);
// The kind whose name equals the stored text; pro for any other text.
TrainListKind trainListKindFromName(QStringView storedName);

// One freight train: header, locomotive and wagons in train order.
struct TrainList {
    QString id;
    TrainListHeader header;
    std::vector<TrainPosition> positions;
    TimetableBrakePosition brakePosition = TimetableBrakePosition::p;
    TrainListKind kind = TrainListKind::pro;
    std::optional<DateTime> createdAt;  // absent for a list that never recorded one
    Locomotive locomotive;

    int length() const { return int(positions.size()); }

    QString toString() const;
    bool operator==(const TrainList&) const = default;
};

size_t qHash(const TrainList& list, size_t seed = 0) noexcept;

} // namespace veyl::rail
