#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::legacy::shift_reports {

// The microphone of voice memos. Creating one fails on a device without a
// recorder or encoder.
class ShiftMemoRecorder {
public:
    virtual ~ShiftMemoRecorder() = default;
    [[nodiscard]] virtual QCoro::Task<bool> hasPermission() = 0;
    // Records AAC-LC in MPEG-4 (128 kbit/s, 44.1 kHz, two channels, no gain
    // control, echo cancellation or noise suppression) into the file.
    [[nodiscard]] virtual QCoro::Task<void> start(QString path) = 0;
    // The file of the recording; none when nothing was recorded. Raises when
    // the recording failed (the file is gone then).
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> stop() = 0;
};

// The program's way to a recorder, registered in the service locator by the
// application that has one; without it the editor has none.
struct ShiftMemoRecorders {
    // A new recorder; raises where the device has no microphone or encoder.
    std::function<std::unique_ptr<ShiftMemoRecorder>()> neu;
};

} // namespace veyl::legacy::shift_reports
