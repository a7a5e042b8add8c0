// The recorder of voice memos over Qt Multimedia, as far as it runs without
// a microphone: the device questions, the format of a memo, the backend that
// can encode it, and the editor's answer where the machine has no input.
#include "legacy/shift_reports/shift_memo_recorder_qt.h"
#include "legacy/shift_reports/shift_report_editor_page.h"

#include "legacy/compat/legacy_di.h"

#include "errors/errors.h"
#include "run_task.h"

#include <QMediaFormat>
#include <QMediaRecorder>

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports {
namespace {

using veyl::testing::runTask;

const QString kKeinRecorder = QStringLiteral("Sprachnotizen gibt es auf diesem Geraet nicht.");

class QtMemoRecorderTest : public ::testing::Test {
protected:
    // Before anything of Qt Multimedia runs in this process.
    static void SetUpTestSuite() { waehleMedienBackend(); }
    void SetUp() override { compat::LegacyDi::clear(); }
    void TearDown() override { compat::LegacyDi::clear(); }
};

TEST_F(QtMemoRecorderTest, a_machine_without_input_or_encoder_has_no_recorder)
{
    struct Case {
        const char* name;
        bool mikrofon;
        bool kodierbar;
        bool recorder;
    };
    const Case cases[] = {
        {"no_audio_input", false, true, false},
        {"no_aac_encoder", true, false, false},
        {"neither", false, false, false},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        QtMemoGeraet geraet;
        geraet.hatMikrofon = [&] { return c.mikrofon; };
        geraet.kannKodieren = [&] { return c.kodierbar; };
        try {
            const std::unique_ptr<ShiftMemoRecorder> recorder = qtMemoRecorder(geraet);
            EXPECT_TRUE(c.recorder) << c.name;
            ASSERT_TRUE(recorder) << c.name;
            // The desktop asks for no permission of its own.
            EXPECT_TRUE(runTask(recorder->hasPermission())) << c.name;
            // Stopping before a start gives no file.
            EXPECT_FALSE(runTask(recorder->stop())) << c.name;
        } catch (const StateError& e) {
            EXPECT_FALSE(c.recorder) << c.name;
            EXPECT_EQ(e.message(), kKeinRecorder) << c.name;
        }
    }
}

TEST_F(QtMemoRecorderTest, a_memo_is_aac_in_mpeg4_at_128_kbits_44_1_khz_in_stereo)
{
    QMediaRecorder recorder;
    memoEinstellungen(recorder);
    EXPECT_EQ(recorder.mediaFormat().fileFormat(), QMediaFormat::MPEG4);
    EXPECT_EQ(recorder.mediaFormat().audioCodec(), QMediaFormat::AudioCodec::AAC);
    EXPECT_EQ(recorder.audioBitRate(), 128000);
    EXPECT_EQ(recorder.audioSampleRate(), 44100);
    EXPECT_EQ(recorder.audioChannelCount(), 2);
    EXPECT_EQ(recorder.encodingMode(), QMediaRecorder::ConstantBitRateEncoding);
}

TEST_F(QtMemoRecorderTest, the_chosen_backend_encodes_aac_in_mpeg4)
{
    EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), QByteArray("ffmpeg"));
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    EXPECT_TRUE(format.isSupported(QMediaFormat::Encode));
}

TEST_F(QtMemoRecorderTest, the_editor_says_so_where_the_registered_recorder_finds_no_microphone)
{
    ShiftMemoRecorders recorders{[] {
        QtMemoGeraet geraet;
        geraet.hatMikrofon = [] { return false; };
        return qtMemoRecorder(geraet);
    }};
    compat::LegacyDi::registerSingleton<ShiftMemoRecorders>(&recorders);
    ShiftReportEditorPage::Umgebung umgebung;
    umgebung.mikrofonHinweis = [](QWidget*) -> QCoro::Task<bool> { co_return true; };
    ShiftReportEditorPage page(ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"),
                                                     DateTime::local(2026, 3, 5)),
                               {}, umgebung);
    QStringList messages;
    QObject::connect(&page, &ShiftReportEditorPage::gemeldet, &page, [&](const QString& text) { messages.append(text); });
    runTask(page.recordVoiceMemo());
    EXPECT_EQ(messages, QStringList{kKeinRecorder});
    EXPECT_FALSE(page.isRecording());
}

} // namespace
} // namespace veyl::legacy::shift_reports
