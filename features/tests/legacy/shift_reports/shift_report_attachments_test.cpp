// The report editor's tabs "Anhänge" and "Artefakte" and its PDF button
// offscreen on the embedded store: photos stored as JPEG and deleted from the
// file store once a save drops them, voice memos behind the recorder seam,
// linked documents opened and linked by hand, the two list pickers; pictures
// of both tabs in light and dark.
#include "legacy/shift_reports/schicht_listenwahl.h"
#include "legacy/shift_reports/shift_report_editor_page.h"
#include "legacy/shift_reports/shift_report_weather.h"

#include "legacy/compat/bild_wahl.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/paper_presenter.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "damage/damage_protocol.h"
#include "files/veyl_file_store.h"
#include "store/veyl_store.h"

#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "memory_file_store.h"
#include "store_fixture.h"
#include "switchable_session.h"
#include "temp_folder.h"
#include "../wagon_list_pro/thema_test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports {
namespace {

using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kReports = QStringLiteral("shift_reports");

void setTheme(bool dark)
{
    veyl::legacy::wagon_list_pro::testing::themeSetzen(dark);
}

void savePicture(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

QByteArray png()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Hands out a picture file written before, as the desktop's picker would.
class FakePicker : public compat::VeylImagePicker {
public:
    std::optional<QString> file;
    QCoro::Task<std::optional<compat::GewaehlteDatei>> pick(compat::BildQuelle, QPointer<QWidget>, int maxKante,
                                                            int qualitaet) override
    {
        asked = {maxKante, qualitaet};
        if (!file)
            co_return std::nullopt;
        co_return compat::GewaehlteDatei{*file, QStringLiteral("image/png")};
    }
    std::pair<int, int> asked;
};

struct RecorderLog {
    bool permission = true;
    // The recorder's own failures, raised by start or stop.
    std::optional<QString> startFailure;
    std::optional<QString> stopFailure;
    QStringList started;
    int stopped = 0;
};

class FakeRecorder : public ShiftMemoRecorder {
public:
    explicit FakeRecorder(std::shared_ptr<RecorderLog> log) : m_log(std::move(log)) {}
    QCoro::Task<bool> hasPermission() override { co_return m_log->permission; }
    QCoro::Task<void> start(QString path) override
    {
        if (m_log->startFailure)
            throw VeylError(*m_log->startFailure);
        m_log->started.append(path);
        m_path = path;
        co_return;
    }
    QCoro::Task<std::optional<QString>> stop() override
    {
        ++m_log->stopped;
        if (m_log->stopFailure)
            throw VeylError(*m_log->stopFailure);
        QFile file(m_path);
        file.open(QIODevice::WriteOnly);
        file.write("ftypM4A aufnahme");
        file.close();
        co_return m_path;
    }

private:
    std::shared_ptr<RecorderLog> m_log;
    QString m_path;
};

class FakePresenter : public compat::VeylPaperPresenter {
public:
    QByteArray pdf;
    QString name;
    bool fail = false;
    QCoro::Task<bool> present(QByteArray bytes, QString documentName) override
    {
        if (fail)
            throw VeylError(QStringLiteral("Drucker weg"));
        pdf = bytes;
        name = documentName;
        co_return true;
    }
    QCoro::Task<bool> shareFile(QByteArray, QString) override { co_return false; }
};

class ShiftReportAttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        setTheme(false);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        compat::LegacyDi::registerSingleton<VeylFileStore>(&files);
        compat::LegacyDi::registerSingleton<compat::VeylPaperPresenter>(&presenter);
        QFile picture(folder.file(QStringLiteral("bild.png")));
        picture.open(QIODevice::WriteOnly);
        picture.write(png());
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    VeylMap stored(const QString& id)
    {
        const std::optional<VeylDocument> document = database.peek(kReports, id);
        return document ? document->data() : VeylMap();
    }
    // A list of the stored report as the editor reads it.
    QStringList storedList(const QString& id, const char* key)
    {
        const std::optional<ShiftReport> report = runTask(daten()->ladeBericht(id));
        if (!report)
            return {};
        const QString name = QString::fromLatin1(key);
        return name == u"imageUrls" ? report->imageUrls
             : name == u"attachmentUrls" ? report->attachmentUrls
             : name == u"wagonListIds" ? report->wagonListIds
             : name == u"meldezettelIds" ? report->meldezettelIds
                                         : report->damageProtocolIds;
    }
    void seedReport(const QString& id, const char* user, const char* status, VeylMap extra = {})
    {
        VeylMap data{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("userId"), user},
                     {QStringLiteral("date"), DateTime::local(2026, 3, 5)},
                     {QStringLiteral("dateKey"), id.right(8)},
                     {QStringLiteral("activityType"), "Kastelor-Dienst"},
                     {QStringLiteral("status"), status}};
        for (const auto& [key, value] : extra)
            data.insert(key, value);
        database.seed(kReports, id, data);
    }
    std::shared_ptr<SchichtDaten> daten()
    {
        return std::make_shared<SchichtDaten>(&database.store(), &sessions, std::shared_ptr<ShiftReportWeather>(),
                                              [] { return DateTime::local(2026, 3, 5, 15, 0); });
    }
    ShiftReportEditorPage* editor(ShiftReport report)
    {
        ShiftReportEditorPage::Umgebung u;
        u.bildPicker = &picker;
        if (!registeredRecorder)
            u.recorder = [this]() -> std::unique_ptr<ShiftMemoRecorder> {
                if (!recorderLog)
                    throw StateError(QStringLiteral("kein Mikrofon"));
                return std::make_unique<FakeRecorder>(recorderLog);
            };
        u.mikrofonHinweis = [this](QWidget*) -> QCoro::Task<bool> { co_return noticeAccepted; };
        u.aufnahmeOrdner = [this] { return folder.path(); };
        u.memoFrist = memoLimit;
        u.wagenlisteWaehlen = [this](QWidget*, QDate day) -> QCoro::Task<std::optional<QString>> {
            pickedDays.append(day);
            co_return chosenId;
        };
        u.meldezettelWaehlen = [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return chosenId; };
        u.schadprotokollWaehlen = [this](QWidget*, QDate day) -> QCoro::Task<std::optional<QString>> {
            pickedDays.append(day);
            co_return chosenId;
        };
        u.dokumentZeigen = [this](QWidget*, SchichtReferenz kind, QString id, VeylMap) { shown.append({kind, id}); };
        u.dateiZeigen = [this](QWidget*, std::optional<QByteArray> bytes, QString name) -> QCoro::Task<void> {
            viewed.append({bytes, name});
            co_return;
        };
        auto* page = new ShiftReportEditorPage(std::move(report), daten(), u);
        page->resize(900, 900);
        QObject::connect(page, &ShiftReportEditorPage::gemeldet, page, [this](const QString& text) { messages.append(text); });
        pages.emplace_back(page);
        page->show();
        return page;
    }
    ShiftReport draft() const
    {
        return ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), DateTime::local(2026, 3, 5));
    }
    int tabIndex(ShiftReportEditorPage* page, const QString& title)
    {
        for (int i = 0; i < page->tabs()->count(); ++i)
            if (page->tabs()->tabText(i) == title)
                return i;
        return -1;
    }

    veyl::testing::DatabaseUnderTest database;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    veyl::testing::MemoryFileStore files;
    veyl::testing::TempFolder folder;
    FakePicker picker;
    FakePresenter presenter;
    std::shared_ptr<RecorderLog> recorderLog;
    // The editor takes the recorder registered in the service locator.
    bool registeredRecorder = false;
    bool noticeAccepted = true;
    std::chrono::milliseconds memoLimit{120000};
    std::optional<QString> chosenId;
    QList<QDate> pickedDays;
    QList<std::pair<SchichtReferenz, QString>> shown;
    QList<std::pair<std::optional<QByteArray>, QString>> viewed;
    QStringList messages;
    std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(ShiftReportAttachmentsTest, the_editor_has_six_tabs_in_order)
{
    ShiftReportEditorPage* page = editor(draft());
    QStringList titles;
    for (int i = 0; i < page->tabs()->count(); ++i)
        titles << page->tabs()->tabText(i);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Zeiten"), QStringLiteral("Ort && Wetter"), QStringLiteral("Taetigkeit"),
                                   QStringLiteral("Artefakte"), QStringLiteral("Anhänge"), QStringLiteral("Abschluss")}));
}

TEST_F(ShiftReportAttachmentsTest, a_photo_is_stored_as_jpeg_and_leaves_the_file_store_with_the_save_that_drops_it)
{
    ShiftReportEditorPage* page = editor(draft());
    picker.file = folder.file(QStringLiteral("bild.png"));
    runTask(page->pickImage(compat::BildQuelle::galerie));
    EXPECT_EQ(picker.asked, std::make_pair(2400, 70));
    ASSERT_EQ(page->imageUrls().size(), 1) << messages.join(u'|').toStdString();
    const QString path = page->imageUrls().front();
    EXPECT_TRUE(path.startsWith(QStringLiteral("tenants/t1/shift_reports/u1_20260305/img_")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".jpg")));
    // A PNG from the picker is stored as JPEG, as its name and type say.
    EXPECT_TRUE(files.files.value(path).startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(storedList(QStringLiteral("u1_20260305"), "imageUrls"), QStringList{path});
    EXPECT_EQ(messages.last(), QStringLiteral("Gespeichert."));
    EXPECT_FALSE(page->isSaving());

    page->tabs()->setCurrentIndex(tabIndex(page, QStringLiteral("Anhänge")));
    savePicture(*page, QStringLiteral("shift_report_attachments_photo"));
    // A tap on the tile shows the stored bytes under the file name.
    runTask(page->openImage(path));
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(viewed[0].second, path.section(u'/', -1));
    EXPECT_TRUE(viewed[0].first && viewed[0].first->startsWith("\xFF\xD8\xFF"));

    // Removing changes only the list until the next save.
    page->removeImage(0);
    EXPECT_TRUE(page->imageUrls().isEmpty());
    EXPECT_TRUE(files.files.contains(path));
    EXPECT_EQ(storedList(QStringLiteral("u1_20260305"), "imageUrls"), QStringList{path});
    runTask(page->save(false));
    EXPECT_TRUE(storedList(QStringLiteral("u1_20260305"), "imageUrls").isEmpty());
    // The Kastelor deletes in his own report's folder: the save takes the file along.
    EXPECT_TRUE(waitUntil([&] { return !files.files.contains(path); }));

    // The office removes a photo from the report: the save deletes the file.
    picker.file = folder.file(QStringLiteral("bild.png"));
    runTask(page->pickImage(compat::BildQuelle::galerie));
    ASSERT_EQ(page->imageUrls().size(), 1);
    const QString second = page->imageUrls().front();
    sessions.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    const std::optional<ShiftReport> report = runTask(daten()->ladeBericht(QStringLiteral("u1_20260305")));
    ASSERT_TRUE(report);
    ShiftReportEditorPage* office = editor(*report);
    office->removeImage(0);
    runTask(office->save(false));
    EXPECT_TRUE(waitUntil([&] { return !files.files.contains(second); }));
    EXPECT_TRUE(storedList(QStringLiteral("u1_20260305"), "imageUrls").isEmpty());
}

TEST_F(ShiftReportAttachmentsTest, a_failed_upload_keeps_the_list_and_says_why)
{
    ShiftReportEditorPage* page = editor(draft());
    picker.file = folder.file(QStringLiteral("fehlt.png"));
    runTask(page->pickImage(compat::BildQuelle::galerie));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Bild-Upload fehlgeschlagen: ")));

    compat::LegacyDi::clear();
    compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
    picker.file = folder.file(QStringLiteral("bild.png"));
    runTask(page->pickImage(compat::BildQuelle::galerie));
    EXPECT_EQ(messages.last(), QStringLiteral("Bild-Upload fehlgeschlagen: Kein Dateispeicher - niemand angemeldet"));
    EXPECT_TRUE(page->imageUrls().isEmpty());
    EXPECT_FALSE(page->isSaving());
    // Nothing picked: nothing happens.
    const qsizetype count = messages.size();
    picker.file.reset();
    runTask(page->pickImage(compat::BildQuelle::galerie));
    EXPECT_EQ(messages.size(), count);
}

TEST_F(ShiftReportAttachmentsTest, without_a_recorder_voice_memos_are_not_on_this_device)
{
    ShiftReportEditorPage* page = editor(draft());
    runTask(page->recordVoiceMemo());
    EXPECT_EQ(messages.last(), QStringLiteral("Sprachnotizen gibt es auf diesem Geraet nicht."));
    EXPECT_FALSE(page->isRecording());
}

TEST_F(ShiftReportAttachmentsTest, a_voice_memo_is_recorded_uploaded_and_its_local_file_removed)
{
    recorderLog = std::make_shared<RecorderLog>();
    ShiftReportEditorPage* page = editor(draft());
    noticeAccepted = false;
    runTask(page->recordVoiceMemo());
    EXPECT_FALSE(page->isRecording());
    EXPECT_TRUE(recorderLog->started.isEmpty());
    noticeAccepted = true;
    recorderLog->permission = false;
    runTask(page->recordVoiceMemo());
    EXPECT_FALSE(page->isRecording());
    EXPECT_TRUE(messages.isEmpty());

    recorderLog->permission = true;
    runTask(page->recordVoiceMemo());
    ASSERT_TRUE(page->isRecording());
    ASSERT_EQ(recorderLog->started.size(), 1);
    EXPECT_TRUE(QFileInfo(recorderLog->started[0]).fileName().startsWith(QStringLiteral("memo_")));
    EXPECT_EQ(page->attachmentButton(2)->text(), QStringLiteral("Stopp"));

    runTask(page->recordVoiceMemo());
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(page->attachmentButton(2)->text(), QStringLiteral("Memo"));
    ASSERT_EQ(page->attachmentUrls().size(), 1);
    EXPECT_TRUE(page->attachmentUrls()[0].endsWith(QStringLiteral(".m4a")));
    EXPECT_TRUE(files.files.contains(page->attachmentUrls()[0]));
    EXPECT_FALSE(QFile::exists(recorderLog->started[0]));
    EXPECT_EQ(storedList(QStringLiteral("u1_20260305"), "attachmentUrls"), page->attachmentUrls());
    ASSERT_EQ(page->attachmentsPage()->findChildren<QWidget*>(QStringLiteral("memo0")).size(), 1);
    EXPECT_TRUE(page->attachmentsPage()->findChildren<QWidget*>(QStringLiteral("memo0"))[0]->findChildren<QLabel*>().size() >= 2);

    // The author removes the memo: the save deletes the stored file too.
    const QString memo = page->attachmentUrls()[0];
    page->removeMemo(0);
    runTask(page->save(false));
    EXPECT_TRUE(storedList(QStringLiteral("u1_20260305"), "attachmentUrls").isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !files.files.contains(memo); }));
}

TEST_F(ShiftReportAttachmentsTest, the_editor_records_with_the_registered_recorder_and_without_one_has_none)
{
    registeredRecorder = true;
    ShiftReportEditorPage* without = editor(draft());
    runTask(without->recordVoiceMemo());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Sprachnotizen gibt es auf diesem Geraet nicht.")});

    recorderLog = std::make_shared<RecorderLog>();
    ShiftMemoRecorders recorders{[this] { return std::make_unique<FakeRecorder>(recorderLog); }};
    compat::LegacyDi::registerSingleton<ShiftMemoRecorders>(&recorders);
    ShiftReportEditorPage* page = editor(draft());
    runTask(page->recordVoiceMemo());
    EXPECT_TRUE(page->isRecording());
    runTask(page->recordVoiceMemo());
    EXPECT_EQ(page->attachmentUrls().size(), 1);
    compat::LegacyDi::unregister<ShiftMemoRecorders>();
}

TEST_F(ShiftReportAttachmentsTest, a_failing_recorder_says_why_and_uploads_nothing)
{
    recorderLog = std::make_shared<RecorderLog>();
    recorderLog->startFailure = QStringLiteral("Eingabegeraet belegt");
    ShiftReportEditorPage* page = editor(draft());
    runTask(page->recordVoiceMemo());
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(page->attachmentButton(2)->text(), QStringLiteral("Memo"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Aufnahme fehlgeschlagen: Eingabegeraet belegt")});

    // A recording that breaks off: the button is free again, nothing is stored.
    recorderLog->startFailure.reset();
    recorderLog->stopFailure = QStringLiteral("Kodierer abgebrochen");
    runTask(page->recordVoiceMemo());
    ASSERT_TRUE(page->isRecording());
    runTask(page->recordVoiceMemo());
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(page->attachmentButton(2)->text(), QStringLiteral("Memo"));
    EXPECT_EQ(messages.last(), QStringLiteral("Aufnahme fehlgeschlagen: Kodierer abgebrochen"));
    EXPECT_TRUE(page->attachmentUrls().isEmpty());
    EXPECT_TRUE(files.files.isEmpty());
}

TEST_F(ShiftReportAttachmentsTest, a_recording_stops_by_itself_at_its_limit)
{
    recorderLog = std::make_shared<RecorderLog>();
    memoLimit = std::chrono::milliseconds(0);
    ShiftReportEditorPage* page = editor(draft());
    runTask(page->recordVoiceMemo());
    EXPECT_TRUE(waitUntil([&] { return !page->isRecording() && page->attachmentUrls().size() == 1; }));
    EXPECT_EQ(recorderLog->stopped, 1);
}

TEST_F(ShiftReportAttachmentsTest, a_signed_report_offers_neither_uploads_nor_removing_nor_linking)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "signed",
               {{QStringLiteral("imageUrls"), VeylList{VeylValue(QStringLiteral("tenants/t1/shift_reports/u1_20260305/img_x.jpg"))}},
                {QStringLiteral("attachmentUrls"), VeylList{VeylValue(QStringLiteral("tenants/t1/shift_reports/u1_20260305/att_x.m4a"))}}});
    const std::optional<ShiftReport> report = runTask(daten()->ladeBericht(QStringLiteral("u1_20260305")));
    ASSERT_TRUE(report);
    ShiftReportEditorPage* page = editor(*report);
    EXPECT_FALSE(page->attachmentButton(0)->isEnabled());
    EXPECT_FALSE(page->attachmentButton(1)->isEnabled());
    EXPECT_FALSE(page->attachmentButton(2)->isEnabled());
    EXPECT_TRUE(page->attachmentsPage()->findChildren<QToolButton*>(QStringLiteral("bildEntfernen")).isEmpty());
    EXPECT_TRUE(page->attachmentsPage()->findChildren<QToolButton*>(QStringLiteral("memoEntfernen")).isEmpty());
    EXPECT_TRUE(page->artefactsPage()->findChildren<QToolButton*>(QStringLiteral("verknuepfen")).isEmpty());
    page->removeImage(0);
    EXPECT_EQ(page->imageUrls().size(), 1);
    // The PDF is still offered.
    EXPECT_TRUE(page->pdfButton()->isEnabled());
}

TEST_F(ShiftReportAttachmentsTest, linked_documents_are_listed_opened_and_linked_by_hand)
{
    seedReport(QStringLiteral("u1_20260305"), "u1", "draft",
               {{QStringLiteral("wagonListIds"), VeylList{VeylValue(QStringLiteral("L1"))}},
                {QStringLiteral("brakeSlipIds"), VeylList{VeylValue(QStringLiteral("B1"))}},
                {QStringLiteral("referenceSnapshots"),
                 VeylMap{{QStringLiteral("L1"), VeylMap{{QStringLiteral("zugnummer"), "4711"},
                                                        {QStringLiteral("anzahlWagen"), 12},
                                                        {QStringLiteral("createdAt"), DateTime::local(2026, 3, 5, 7, 5)}}}}}});
    database.seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("L1"),
                  {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("isReceived"), false}});
    const std::optional<ShiftReport> report = runTask(daten()->ladeBericht(QStringLiteral("u1_20260305")));
    ASSERT_TRUE(report);
    ShiftReportEditorPage* page = editor(*report);
    page->tabs()->setCurrentIndex(tabIndex(page, QStringLiteral("Artefakte")));
    QStringList headings;
    for (QToolButton* toggle : page->artefactsPage()->findChildren<QToolButton*>(QStringLiteral("aufklappen")))
        headings << toggle->text();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Wagenlisten (1)"), QStringLiteral("Meldezettel (0)"),
                                     QStringLiteral("Schadprotokolle (0)"), QStringLiteral("Bremszettel (1)")}));
    EXPECT_TRUE(page->artefactsPage()->findChildren<QLabel*>(QStringLiteral("keineDokumente")).isEmpty());
    const QList<QPushButton*> rows = page->artefactsPage()->findChildren<QPushButton*>(QStringLiteral("dokument"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->text(), QStringLiteral("L1\nZug 4711 • 12 Wagen | 05.03. 07:05"));
    EXPECT_EQ(rows[1]->text(), QStringLiteral("B1"));
    for (QToolButton* toggle : page->artefactsPage()->findChildren<QToolButton*>(QStringLiteral("aufklappen")))
        toggle->setChecked(true);
    savePicture(*page, QStringLiteral("shift_report_artefacts_light"));
    setTheme(true);
    savePicture(*page, QStringLiteral("shift_report_artefacts_dark"));
    page->tabs()->setCurrentIndex(tabIndex(page, QStringLiteral("Anhänge")));
    savePicture(*page, QStringLiteral("shift_report_attachments_dark"));
    setTheme(false);
    savePicture(*page, QStringLiteral("shift_report_attachments_light"));

    runTask(page->oeffneDokument(SchichtReferenz::bremszettel, QStringLiteral("B1")));
    EXPECT_EQ(messages.last(), veylTexts().shiftReportBrakeSlipNotOpenable());
    runTask(page->oeffneDokument(SchichtReferenz::schadprotokoll, QStringLiteral("weg")));
    EXPECT_EQ(messages.last(), veylTexts().shiftReportDocumentUnavailable());
    EXPECT_TRUE(shown.isEmpty());
    runTask(page->oeffneDokument(SchichtReferenz::wagenliste, QStringLiteral("L1")));
    EXPECT_EQ(shown, (QList<std::pair<SchichtReferenz, QString>>{{SchichtReferenz::wagenliste, QStringLiteral("L1")}}));

    // A damage protocol linked by hand: into the list, without a snapshot.
    chosenId = QStringLiteral("P_20260305_071500");
    runTask(page->selectDamageProtocol());
    EXPECT_EQ(pickedDays, QList<QDate>{QDate(2026, 3, 5)});
    EXPECT_EQ(messages.last(), QStringLiteral("Dokument verknüpft."));
    EXPECT_EQ(page->currentReport().damageProtocolIds, QStringList{QStringLiteral("P_20260305_071500")});
    EXPECT_EQ(storedList(QStringLiteral("u1_20260305"), "damageProtocolIds"), QStringList{QStringLiteral("P_20260305_071500")});
    // Linking it again changes nothing.
    runTask(page->selectDamageProtocol());
    EXPECT_EQ(storedList(QStringLiteral("u1_20260305"), "damageProtocolIds").size(), 1);
    chosenId = QStringLiteral("MZ1");
    runTask(page->selectMeldezettel());
    EXPECT_EQ(page->currentReport().meldezettelIds, QStringList{QStringLiteral("MZ1")});
    // Cancelled: nothing.
    chosenId.reset();
    const qsizetype count = messages.size();
    runTask(page->selectWagonList());
    EXPECT_EQ(messages.size(), count);
}

TEST_F(ShiftReportAttachmentsTest, a_report_without_links_says_how_they_come_and_a_failed_link_says_why)
{
    // The stored report of the day is signed, the editor shows a new one of that day.
    seedReport(QStringLiteral("u1_20260305"), "u1", "signed");
    ShiftReportEditorPage* page = editor(draft());
    EXPECT_EQ(page->artefactsPage()->findChildren<QLabel*>(QStringLiteral("keineDokumente")).size(), 1);
    chosenId = QStringLiteral("L9");
    runTask(page->selectWagonList());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Verknüpfen fehlgeschlagen: "))) << messages.last().toStdString();
}

TEST_F(ShiftReportAttachmentsTest, on_another_employees_report_linking_is_disabled)
{
    sessions.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    seedReport(QStringLiteral("u2_20260305"), "u2", "draft");
    const std::optional<ShiftReport> report = runTask(daten()->ladeBericht(QStringLiteral("u2_20260305")));
    ASSERT_TRUE(report);
    ShiftReportEditorPage* page = editor(*report);
    const QList<QToolButton*> plus = page->artefactsPage()->findChildren<QToolButton*>(QStringLiteral("verknuepfen"));
    ASSERT_EQ(plus.size(), 3);
    for (QToolButton* button : plus)
        EXPECT_FALSE(button->isEnabled());
    chosenId = QStringLiteral("L1");
    runTask(page->selectWagonList());
    EXPECT_FALSE(database.peek(kReports, QStringLiteral("disp_20260305")));
    EXPECT_TRUE(storedList(QStringLiteral("u2_20260305"), "wagonListIds").isEmpty());
}

TEST_F(ShiftReportAttachmentsTest, the_pickers_offer_the_days_own_lists_and_protocols)
{
    database.seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("L1"),
                  {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("isReceived"), false},
                   {QStringLiteral("createdAt"), DateTime::local(2026, 3, 5, 7, 5)},
                   {QStringLiteral("header"), VeylMap{{QStringLiteral("zugNr"), "4711"}}},
                   {QStringLiteral("wagons"), VeylList{VeylValue(VeylMap{}), VeylValue(VeylMap{})}}});
    database.seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("L2"),
                  {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("isReceived"), false},
                   {QStringLiteral("createdAt"), DateTime::local(2026, 3, 4, 7, 5)}});
    database.seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("L3"),
                  {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("isReceived"), true},
                   {QStringLiteral("createdAt"), DateTime::local(2026, 3, 5, 8, 0)}});
    for (const char* id : {"31806651234_20260305_071500", "ohne_stempel", "alt_20260304_120000"})
        database.seed(QStringLiteral("damage_protocols"), QString::fromLatin1(id),
                      {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("wagennummer"), " 31 80 6651 234-5 "},
                       {QStringLiteral("protokollNr"), " 17 "}, {QStringLiteral("ortSchadensfeststellung"), "Maschen"}});

    const QList<damage::DamageProtocol> protocols = runTask(schadprotokolleVom(QDate(2026, 3, 5)));
    ASSERT_EQ(protocols.size(), 1);
    EXPECT_EQ(protokollTitel(protocols[0]), QStringLiteral("31 80 6651 234-5"));
    EXPECT_EQ(protokollUntertitel(protocols[0]), QStringLiteral("Nr. 17 • 07:15 • Maschen"));

    QWidget host;
    host.show();
    std::optional<std::optional<QString>> chosen;
    auto pick = [&]() -> QCoro::Task<void> { chosen = co_await waehleGespeicherteListe(&host, QDate(2026, 3, 5)); };
    QCoro::Task<void> running = pick();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = host.findChild<QDialog*>(QStringLiteral("schichtListenwahl"));
        return dialog && dialog->findChild<QListWidget*>(QStringLiteral("auswahl"));
    }));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("auswahl"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Zug 4711\n2 Wagen • 07:05"));
    savePicture(*dialog, QStringLiteral("shift_report_wagon_list_picker"));
    Q_EMIT list->itemClicked(list->item(0));
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(*chosen, std::optional<QString>(QStringLiteral("L1")));

    chosen.reset();
    auto pickProtocol = [&]() -> QCoro::Task<void> { chosen = co_await waehleSchadprotokoll(&host, QDate(2026, 3, 6)); };
    QCoro::Task<void> second = pickProtocol();
    ASSERT_TRUE(waitUntil([&] {
        dialog = host.findChild<QDialog*>(QStringLiteral("schichtListenwahl"));
        return dialog && dialog->findChild<QLabel*>(QStringLiteral("hinweis"));
    }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("hinweis"))->text(),
              QStringLiteral("Für diesen Tag ist kein Schadprotokoll gespeichert."));
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_FALSE(*chosen);
}

TEST_F(ShiftReportAttachmentsTest, pdf_of_the_form_goes_to_the_output_and_a_failure_is_shown)
{
    ShiftReport report = draft();
    report.actualStart = DateTime::local(2026, 3, 5, 6, 0);
    report.actualEnd = DateTime::local(2026, 3, 5, 14, 30);
    report.pauseMinutes = 30;
    ShiftReportEditorPage* page = editor(report);
    page->tabs()->setCurrentIndex(tabIndex(page, QStringLiteral("Abschluss")));
    EXPECT_EQ(page->pdfButton()->text(), QStringLiteral("PDF erzeugen"));
    runTask(page->generatePdf());
    EXPECT_EQ(presenter.name, QStringLiteral("Tagesrapport_20260305"));
    ASSERT_TRUE(presenter.pdf.startsWith("%PDF-"));
    EXPECT_TRUE(docs::testing::pdfText(presenter.pdf).contains(QStringLiteral("8.00 h (480 min)")));
    // Nothing was stored for it.
    EXPECT_FALSE(database.peek(kReports, QStringLiteral("u1_20260305")));

    presenter.fail = true;
    runTask(page->generatePdf());
    EXPECT_EQ(messages.last(), QStringLiteral("PDF-Export fehlgeschlagen: Drucker weg"));
}

} // namespace
} // namespace veyl::legacy::shift_reports
