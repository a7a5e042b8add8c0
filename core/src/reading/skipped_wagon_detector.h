#pragma once

#include "time/date_time.h"

#include <QString>

#include <array>
#include <optional>

namespace veyl::reading {

// The thresholds kept for telling from the scans along a train that a wagon
// was skipped. Nothing evaluates them yet: the editor's watcher only records
// scans and re-anchors.
struct SkippedWagonRules {
    static constexpr std::array<double, 7> values = {0.7, 1.6, 1.8, 1.4, 0.4, 2, 3};
};

// The last scan a measurement refers to: when it was taken and the length
// over buffers (metres) expected for the scanned wagon.
struct SkippedWagonReference {
    DateTime time;
    double expectedLengthMetres = 0;

    bool operator==(const SkippedWagonReference&) const = default;
};

// The record of scans along one open wagon list (one per editor watcher).
// Created with no reference, no mark and no scans.
class SkippedWagonDetector {
public:
    // One more scan: the reference becomes this scan with the length to
    // expect for the wagon (the given length, or the typical one of its
    // class), and the mark given with it is kept.
    void recordScan(DateTime time, bool mark, std::optional<double> lengthMetres,
                    const std::optional<QString>& wagonClass);
    // Forgets the reference and clears the mark; the next scan starts anew.
    void reanchor();

    const std::optional<SkippedWagonReference>& reference() const { return m_reference; }
    bool mark() const { return m_mark; }
    int scanCount() const { return m_scanCount; }

private:
    std::optional<SkippedWagonReference> m_reference;
    bool m_mark = false;
    int m_scanCount = 0;
};

} // namespace veyl::reading
