#pragma once

#include "legacy/shift_reports/shift_memo_recorder.h"

#include <functional>
#include <memory>

class QMediaRecorder;

namespace veyl::legacy::shift_reports {

// What the recorder over Qt Multimedia needs of the machine; every unset
// question is put to Qt Multimedia.
struct QtMemoGeraet {
    // An audio input exists.
    std::function<bool()> hatMikrofon;
    // AAC in an MPEG-4 container can be encoded.
    std::function<bool()> kannKodieren;
};

// A recorder over Qt Multimedia (the default audio input). StateError
// "Sprachnotizen gibt es auf diesem Geraet nicht." without an audio input or
// without an encoder for AAC in MPEG-4. The desktop asks for no microphone
// permission; the purpose notice before a recording is the consent.
std::unique_ptr<ShiftMemoRecorder> qtMemoRecorder(const QtMemoGeraet& geraet = {});

// The settings of a voice memo: AAC-LC in MPEG-4, 128,000 bit/s, 44,100 Hz,
// two channels, constant quality. The desktop's inputs apply no gain
// control, echo cancellation or noise suppression of their own.
void memoEinstellungen(QMediaRecorder& recorder);

// Picks Qt's FFmpeg media backend (it encodes AAC) unless the environment
// names one; takes effect only before the first use of Qt Multimedia.
void waehleMedienBackend();

// Picks the media backend and registers the recorder over Qt Multimedia as
// the program's recorder of voice memos (ShiftMemoRecorders in the service
// locator).
void registriereQtMemoRecorder();

} // namespace veyl::legacy::shift_reports
