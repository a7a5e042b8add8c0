#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>

namespace veyl::shift_reports {

// The device's cache of shift papers opened from a shift: copies of the
// stored files, kept for a while so that they open offline. Files older than
// the keeping time are removed by the sweep at every start.
class ShiftDocumentCache {
public:
    static constexpr std::chrono::hours kKeepFor{24 * 30};

    // The cache folder under the application's cache location.
    static QString folder();

    // Deletes the expired files (and folders left empty) of the cache folder
    // (the default one when none is given), never following links; gives how
    // many files went. A file that cannot be removed is printed and kept.
    [[nodiscard]] static QCoro::Task<int> sweep(QString cacheFolder = {});
};

} // namespace veyl::shift_reports
