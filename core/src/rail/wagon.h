#pragma once

#include "rail/wagon_number.h"
#include "time/date_time.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace veyl::rail {

// The brake figures of one wagon as marked on it: the braked weights of its
// load stages and the masses at which the stages change over. How a braked
// weight follows from these figures is the business of the brake rules.
// All weights in tonnes.
struct WagonBrakeData {
    // The braked weight follows the mass (up to brakedWeightLoaded).
    bool automaticLoadBraking = false;
    // Three stages (empty, loaded, full) instead of two.
    bool threeStageLoadBraking = false;
    std::optional<double> brakedWeightEmpty;
    // With automatic load braking: the highest braked weight.
    std::optional<double> brakedWeightLoaded;
    std::optional<double> brakedWeightFull;     // three-stage only
    std::optional<double> changeoverWeight1;    // mass from which the loaded stage applies
    std::optional<double> changeoverWeight2;    // mass from which the full stage applies

    // Both flags off and no weights: a wagon without brake data.
    bool isEmpty() const;

    QString toString() const;
    bool operator==(const WagonBrakeData&) const = default;
};

size_t qHash(const WagonBrakeData& data, size_t seed = 0) noexcept;

// A figure that a wagon record still lacks; the order is the order in which
// the form lists them.
enum class WagonRequirement {
    wagonClass,
    axles,
    lengthOverBuffers,
    tareWeight,
    brakeBlock,
    handbrake,
    handbrakeForce,
    controlValves,
    brakedWeightEmpty,
    brakedWeightLoaded,
    brakedWeightFull,
    changeoverWeight1,
    changeoverWeight2,
};

// An entry that is present but looks doubtful.
enum class WagonAdvice { wagonClassMissingIndexLetters };

// The typed record of one freight wagon as the wagon database and the train
// lists hold it: its number, its brake data and the construction figures a
// brake sheet needs. Every figure except number and brake data may be
// unknown; completeness rules tell the user which ones are still missing.
struct Wagon {
    WagonNumber number;
    WagonBrakeData brakeData;
    std::optional<QString> wagonClass;      // class letters as marked, e.g. "Sgns"
    std::optional<int> axles;
    std::optional<double> lengthOverBuffers; // metres
    std::optional<double> tare;              // tonnes, empty weight
    std::optional<double> maxLoad;           // tonnes
    std::optional<QString> brakeBlock;       // marking as entered (see BrakeBlock::parse)
    std::optional<QString> handbrake;        // kind as entered, or a word for "none"
    std::optional<double> handbrakeForce;    // kilonewtons
    std::optional<int> controlValves;        // each control valve counts as one brake
    std::optional<QString> keeper;
    std::optional<QString> keeperEmail;
    std::optional<DateTime> revision;        // last overhaul

    // The store's document id: the number without its check digit.
    QString documentId() const { return number.withoutCheckDigit(); }

    // The figures still missing, in form order; empty when complete. Only
    // absence counts: a figure of 0 is present.
    std::vector<WagonRequirement> missingRequirements() const;
    std::vector<WagonAdvice> advisories() const;

    // "Wagon(<display form>, <class or ?>)", for logs.
    QString toString() const;

    bool operator==(const Wagon&) const = default;
};

size_t qHash(const Wagon& wagon, size_t seed = 0) noexcept;

// The brake part of the missing figures: with automatic load braking only
// the highest (loaded) braked weight; otherwise the empty and loaded braked
// weights and the first changeover weight, then, for three stages, the full
// braked weight and the second changeover weight (in that order).
std::vector<WagonRequirement> missingRequirements(const WagonBrakeData& data);

class HandbrakeKinds {
public:
    HandbrakeKinds() = delete;

    // Whether a handbrake entry names a real handbrake: false for an absent
    // entry and for the words of "none" ("n", "keine", "nein", "-", "ohne",
    // any case, trimmed); true for anything else, an empty entry included.
    static bool exists(const std::optional<QString>& entry);
};

class WagonClasses {
public:
    WagonClasses() = delete;

    // Whether a class marking carries index letters: capitals A-Z followed by
    // a lower-case letter a-z ("Sgns" yes, "SGNS" and "S" no).
    static bool hasIndexLetters(QStringView wagonClass);
};

} // namespace veyl::rail
