#include "reading/skipped_wagon_detector.h"

#include "rail/wagon_length_defaults.h"

namespace veyl::reading {

void SkippedWagonDetector::recordScan(DateTime time, bool mark, std::optional<double> lengthMetres,
                                      const std::optional<QString>& wagonClass)
{
    ++m_scanCount;
    m_reference = SkippedWagonReference{time, rail::WagonLengthDefaults::expectedFor(lengthMetres, wagonClass)};
    m_mark = mark;
}

void SkippedWagonDetector::reanchor()
{
    m_reference.reset();
    m_mark = false;
}

} // namespace veyl::reading
