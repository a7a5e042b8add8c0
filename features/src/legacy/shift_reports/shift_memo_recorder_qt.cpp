#include "shift_memo_recorder_qt.h"

#include "legacy/compat/legacy_di.h"

#include "errors/errors.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPointer>
#include <QUrl>

#include <QCoroSignal>

#include <chrono>

namespace veyl::legacy::shift_reports {

namespace {

const QString kKeinRecorder = QStringLiteral("Sprachnotizen gibt es auf diesem Geraet nicht.");

// How long the recorder may take to begin or to finish its file.
constexpr std::chrono::milliseconds kAnlauf{5000};
constexpr std::chrono::milliseconds kAbschluss{10000};

QMediaFormat memoFormat()
{
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    return format;
}

class QtMemoRecorder final : public ShiftMemoRecorder {
public:
    explicit QtMemoRecorder(QAudioDevice device) : m_device(std::move(device)) {}
    ~QtMemoRecorder() override { freigeben(); }

    QCoro::Task<bool> hasPermission() override { co_return true; }

    QCoro::Task<void> start(QString path) override
    {
        if (m_recorder)
            throw StateError(QStringLiteral("Es läuft schon eine Aufnahme."));
        m_error.clear();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>(m_device);
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        memoEinstellungen(*m_recorder);
        m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
        m_path = path;
        QObject::connect(m_recorder.get(), &QMediaRecorder::errorOccurred, m_recorder.get(),
                         [this](QMediaRecorder::Error, const QString& text) {
                             m_error = text.isEmpty() ? QStringLiteral("Der Rekorder meldet einen Fehler.") : text;
                         });
        QPointer<QMediaRecorder> recorder(m_recorder.get());
        recorder->record();
        const auto deadline = std::chrono::steady_clock::now() + kAnlauf;
        while (recorder && recorder->recorderState() != QMediaRecorder::RecordingState && m_error.isEmpty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0
                || !co_await qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged, left))
                break;
        }
        if (!recorder)
            throw StateError(QStringLiteral("Die Aufnahme wurde abgebrochen."));
        if (recorder->recorderState() != QMediaRecorder::RecordingState || !m_error.isEmpty()) {
            const QString error =
                m_error.isEmpty() ? QStringLiteral("Der Rekorder hat die Aufnahme nicht begonnen.") : m_error;
            verwerfen();
            throw VeylError(error);
        }
    }

    QCoro::Task<std::optional<QString>> stop() override
    {
        if (!m_recorder)
            co_return std::nullopt;
        QPointer<QMediaRecorder> recorder(m_recorder.get());
        recorder->stop();
        const auto deadline = std::chrono::steady_clock::now() + kAbschluss;
        while (recorder && recorder->recorderState() != QMediaRecorder::StoppedState) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0
                || !co_await qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged, left))
                break;
        }
        if (!recorder)
            co_return std::nullopt;
        if (recorder->recorderState() != QMediaRecorder::StoppedState && m_error.isEmpty())
            m_error = QStringLiteral("Der Rekorder hat die Aufnahme nicht abgeschlossen.");
        const QUrl actual = recorder->actualLocation();
        const QString file = actual.isLocalFile() ? actual.toLocalFile() : m_path;
        if (!m_error.isEmpty()) {
            const QString error = m_error;
            verwerfen(file);
            throw VeylError(error);
        }
        freigeben();
        const QFileInfo info(file);
        if (!info.exists() || info.size() == 0) {
            QFile::remove(file);
            co_return std::nullopt;
        }
        // Some backends append their own extension; the recording keeps the name asked for.
        if (file != m_path && !QFileInfo::exists(m_path) && QFile::rename(file, m_path))
            co_return QString(m_path); // a copy: co_return would move from the member
        co_return file;
    }

private:
    void freigeben()
    {
        if (m_recorder)
            QObject::disconnect(m_recorder.get(), nullptr, nullptr, nullptr);
        if (m_session) {
            m_session->setRecorder(nullptr);
            m_session->setAudioInput(nullptr);
        }
        // The recorder first: it finishes with the session still there.
        m_recorder.reset();
        m_input.reset();
        m_session.reset();
    }
    // A failed recording leaves no file that could pass as a recording.
    void verwerfen(const QString& file = {})
    {
        if (m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState)
            m_recorder->stop();
        freigeben();
        QFile::remove(file.isEmpty() ? m_path : file);
        if (!file.isEmpty() && file != m_path)
            QFile::remove(m_path);
    }

    QAudioDevice m_device;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    QString m_path;
    QString m_error;
};

} // namespace

void memoEinstellungen(QMediaRecorder& recorder)
{
    recorder.setMediaFormat(memoFormat());
    recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    recorder.setAudioBitRate(128000);
    recorder.setAudioSampleRate(44100);
    recorder.setAudioChannelCount(2);
}

std::unique_ptr<ShiftMemoRecorder> qtMemoRecorder(const QtMemoGeraet& geraet)
{
    const bool mikrofon = geraet.hatMikrofon ? geraet.hatMikrofon() : !QMediaDevices::audioInputs().isEmpty();
    if (!mikrofon)
        throw StateError(kKeinRecorder);
    const bool kodierbar = geraet.kannKodieren ? geraet.kannKodieren()
                                               : memoFormat().isSupported(QMediaFormat::Encode);
    if (!kodierbar)
        throw StateError(kKeinRecorder);
    return std::make_unique<QtMemoRecorder>(QMediaDevices::defaultAudioInput());
}

void waehleMedienBackend()
{
    // Qt's FFmpeg backend encodes AAC itself; the GStreamer one of this Qt
    // offers no AAC encoder. A backend chosen in the environment stays.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void registriereQtMemoRecorder()
{
    waehleMedienBackend();
    static ShiftMemoRecorders recorders{[] { return qtMemoRecorder(); }};
    compat::LegacyDi::registerSingleton<ShiftMemoRecorders>(&recorders);
}

} // namespace veyl::legacy::shift_reports
