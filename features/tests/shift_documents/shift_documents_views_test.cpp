// The shift papers as the employee reads them and the office manages them,
// over the embedded store and a file store in memory: the roster's list and
// the viewer, and the dispatcher's upload section. Pictures of the list, the
// viewer and the section go into the build folder for a person to look at.
#include "features/shift_documents/shift_document_cache.h"
#include "features/shift_documents/shift_document_picker.h"
#include "features/shift_documents/shift_document_viewer.h"
#include "features/shift_documents/shift_documents_list.h"
#include "features/shift_documents/shift_documents_upload_section.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "shift_documents/shift_document_repository.h"

#include "collection/veyl_collections.h"
#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::shift_documents {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

const QString kToday = QStringLiteral("20260305");
const QString kYesterday = QStringLiteral("20260304");
const QString kEarly = QStringLiteral("06:00 · Kunde A");
const QString kLate = QStringLiteral("14:00 · Kunde B");

QString picturesFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
    QDir().mkpath(folder);
    return folder;
}

void savePicture(QWidget* widget, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(picturesFolder() + u'/' + name));
}

// Whether the page preview has drawn the sample's dark text yet: the
// preview renders its pages in the background.
bool previewShowsInk(QWidget* page)
{
    auto* view = page->findChild<QPdfView*>();
    if (!view)
        return false;
    const QImage shot = view->grab().toImage();
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (qGray(shot.pixel(x, y)) < 60)
                return true;
    return false;
}

QByteArray samplePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(28);
        painter.setFont(font);
        painter.drawText(QRect(600, 600, 8000, 1200), QStringLiteral("Fahrplananordnung 4711"));
        painter.drawRect(QRect(600, 2200, 8000, 6000));
    }
    return buffer.data();
}

QByteArray samplePng()
{
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(0x2a, 0x6f, 0x97));
    QPainter painter(&image);
    painter.fillRect(QRect(40, 40, 400, 240), QColor(0xf4, 0xd3, 0x5e));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Remembers the files handed to the default program.
class RecordingOpener : public compat::VeylUrlOpener {
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

class ViewsPicker : public ShiftDocumentFilePicker {
public:
    std::optional<QList<Chosen>> files;
    bool fails = false;
    QCoro::Task<std::optional<QList<Chosen>>> pick(QPointer<QWidget>, QStringList) override
    {
        if (fails)
            throw StateError(QStringLiteral("Dateiauswahl nicht verfügbar"));
        // A copy: the same files serve every pick.
        const std::optional<QList<Chosen>> copy = files;
        co_return copy;
    }
};

class ShiftDocumentViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        VeylFonts::ensureLoaded();
        applyTheme(VeylThemeMode::light);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<VeylFileStore>(&files);
        compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&opener);
        compat::LegacyDi::registerSingleton<ShiftDocumentFilePicker>(&picker);
        ShiftDocumentCache::setRoot([this] { return cacheRoot.path() + QStringLiteral("/schichtpapiere"); });
        ShiftDocumentCache::setClock([] { return DateTime::local(2026, 3, 5, 10, 0); });

        content = new QWidget;
        column = new QVBoxLayout(content);
        column->addStretch();
        navigator = new VeylNavigator(content, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        window.resize(520, 640);
        window.show();
    }

    void TearDown() override
    {
        ShiftDocumentCache::setRoot({});
        ShiftDocumentCache::setClock({});
        compat::LegacyDi::clear();
        qApp->setStyleSheet(QString());
    }

    void applyTheme(VeylThemeMode mode)
    {
        VeylThemeConfig config;
        config.themeMode = mode;
        theme = std::make_unique<VeylThemeController>(config);
        theme->apply();
    }

    ShiftDocument uploadAsOffice(const QByteArray& bytes, const QString& name, const QString& dayKey,
                                 std::optional<int> shift, std::optional<QString> label)
    {
        const std::optional<VeylSession> before = sessions.sessionOrNull();
        sessions.set(dispatcher);
        ShiftDocumentRepository repository(database.store(), sessions, files);
        const ShiftDocument paper
            = runTask(repository.upload(bytes, dayKey, name, shift, std::move(label), std::nullopt, QStringLiteral("anna")));
        sessions.set(before);
        return paper;
    }

    std::optional<VeylDocument> stored(const QString& id)
    {
        return database.peek(collections::shiftDocuments.pathFor(dispatcher), id);
    }

    // Adds the view above the page's closing stretch.
    void place(QWidget* view) { column->insertWidget(column->count() - 1, view); }

    int downloads() const { return int(files.calls.filter(QStringLiteral("get ")).size()); }

    ShiftDocumentViewerPage* viewer() const { return qobject_cast<ShiftDocumentViewerPage*>(navigator->top()); }

    QString snackText() { return VeylSnackBarHost::of(&window)->currentText(); }

    template <typename W>
    QStringList textsOf(QWidget* root, const QString& objectName)
    {
        // Widgets added to a shown page show once the event loop turns.
        QApplication::processEvents();
        QStringList texts;
        for (W* widget : root->findChildren<W*>(objectName)) {
            if (!widget->isVisibleTo(root))
                continue;
            if constexpr (std::is_same_v<W, QLabel>)
                texts.append(widget->text());
            else
                texts.append(widget->message());
        }
        return texts;
    }

    testing::DatabaseUnderTest database;
    testing::MemoryFileStore files;
    const VeylSession anna = sessionOf("t1", "anna", {VeylRole::kastelor});
    const VeylSession dispatcher = sessionOf("t1", "dispo", {VeylRole::dispatcher});
    testing::SwitchableSession sessions{anna};
    RecordingOpener opener;
    ViewsPicker picker;
    testing::TempFolder cacheRoot;
    std::unique_ptr<VeylThemeController> theme;
    QWidget window;
    VeylNavigator* navigator = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
};

TEST_F(ShiftDocumentViews, the_employee_opens_a_new_paper_of_his_shift_and_it_turns_read)
{
    const ShiftDocument plan = uploadAsOffice(samplePdf(), QStringLiteral("Fahrplan.pdf"), kToday, 0, kEarly);
    uploadAsOffice(samplePng(), QStringLiteral("Lageplan.png"), kToday, std::nullopt, std::nullopt);

    auto* list = new ShiftDocumentsList({QStringLiteral("anna"), kToday, 0, QStringList{kEarly, kLate},
                                         DateTime::local(2026, 3, 6, 6, 0)});
    place(list);
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().size() == 1; }));
    EXPECT_EQ(list->shownPapers().first().id, plan.id);
    EXPECT_EQ(textsOf<QLabel>(list, QStringLiteral("shiftDocumentsHeader")), QStringList{QStringLiteral("Unterlagen")});
    EXPECT_EQ(textsOf<QLabel>(list, QStringLiteral("shiftDocumentNew")), QStringList{QStringLiteral("neu")});
    const QString subtitle = textsOf<QLabel>(list, QStringLiteral("shiftDocumentSubtitle")).value(0);
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("PDF · ")) && subtitle.endsWith(QStringLiteral(" KB"))) << qPrintable(subtitle);
    savePicture(&window, QStringLiteral("shift_documents_list_light.png"));

    list->open(plan);
    EXPECT_EQ(list->opening(), plan.id);
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 2; }));
    ShiftDocumentViewerPage* page = viewer();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->showsContent());
    EXPECT_EQ(page->bottomLine(),
              QStringLiteral("Bleibt bis 6.3.2026 06:00 auf diesem Gerät, danach wird die Kopie gelöscht."));
    ASSERT_TRUE(waitUntil([&] { return stored(plan.id) && stored(plan.id)->data().find(QStringLiteral("readAt")); }));
    ASSERT_TRUE(waitUntil([&] { return previewShowsInk(page); }));
    savePicture(&window, QStringLiteral("shift_document_viewer_pdf_light.png"));

    // The copy on the device opens with another program, through the allow-list.
    ASSERT_NE(page->openWithButton(), nullptr);
    page->openWithButton()->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened.first().toLocalFile().endsWith(plan.id + QStringLiteral("/Fahrplan.pdf")));

    page->backButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !list->opening() && navigator->depth() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().value(0).readAt.has_value(); }));
    EXPECT_TRUE(textsOf<QLabel>(list, QStringLiteral("shiftDocumentNew")).isEmpty());

    // Opened again before the shift ends: from the device copy, no download.
    const int before = downloads();
    list->open(list->shownPapers().first());
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 2; }));
    EXPECT_EQ(downloads(), before);
    viewer()->backButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !list->opening(); }));
}

TEST_F(ShiftDocumentViews, a_past_day_paper_is_downloaded_every_time_and_keeps_no_copy)
{
    const ShiftDocument old = uploadAsOffice(samplePng(), QStringLiteral("Lageplan.png"), kYesterday, std::nullopt, std::nullopt);
    auto* list = new ShiftDocumentsList({QStringLiteral("anna"), kYesterday, std::nullopt, std::nullopt, std::nullopt});
    place(list);
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().size() == 1; }));
    for (int round = 1; round <= 2; ++round) {
        const int before = downloads();
        list->open(old);
        ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 2; }));
        EXPECT_EQ(downloads(), before + 1) << round;
        ShiftDocumentViewerPage* page = viewer();
        EXPECT_EQ(page->bottomLine(), QStringLiteral("Der Schichttag ist vorbei – es bleibt keine Kopie auf diesem Gerät."));
        ASSERT_TRUE(page->imageZoom());
        page->setImageZoom(20);
        EXPECT_EQ(page->imageZoom(), 8.0);
        page->setImageZoom(0.1);
        EXPECT_EQ(page->imageZoom(), 0.5);
        page->setImageZoom(1);
        if (round == 1)
            savePicture(&window, QStringLiteral("shift_document_viewer_image_light.png"));
        page->backButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !list->opening(); }));
    }
}

TEST_F(ShiftDocumentViews, a_missing_file_is_named_and_nothing_opens)
{
    const ShiftDocument plan = uploadAsOffice(samplePdf(), QStringLiteral("Fahrplan.pdf"), kToday, 0, kEarly);
    files.files.clear();
    auto* list = new ShiftDocumentsList({QStringLiteral("anna"), kToday, 0, std::nullopt, std::nullopt});
    place(list);
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().size() == 1; }));
    list->open(plan);
    // A second row tapped meanwhile does nothing.
    list->open(list->shownPapers().first());
    ASSERT_TRUE(waitUntil([&] { return !list->opening(); }));
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(snackText(), QStringLiteral("Die Unterlage konnte nicht geöffnet werden. Die Datei ist nicht mehr auf "
                                          "dem Server – bitte die Disposition fragen."));
    EXPECT_FALSE(stored(plan.id)->data().find(QStringLiteral("readAt")));
}

TEST_F(ShiftDocumentViews, the_day_level_shows_what_no_current_shift_shows_and_never_a_pending_upload)
{
    uploadAsOffice(samplePdf(), QStringLiteral("Frueh.pdf"), kToday, 0, kEarly);
    uploadAsOffice(samplePdf(), QStringLiteral("Umgeplant.pdf"), kToday, 1, QStringLiteral("13:00 · Kunde B"));
    uploadAsOffice(samplePng(), QStringLiteral("Tag.png"), kToday, std::nullopt, std::nullopt);
    database.seed(collections::shiftDocuments.pathFor(anna), QStringLiteral("Pp3dE6gH9jK2mN5pQ8sT"),
                  VeylMap{{"userId", "anna"}, {"dayKey", kToday}, {"fileName", "Halb.pdf"},
                          {"contentType", "application/pdf"}, {"sizeBytes", 10}, {"pending", true},
                          {"deleteAfter", DateTime::utc(2027, 3, 31)}});
    auto* day = new ShiftDocumentsList({QStringLiteral("anna"), kToday, std::nullopt, QStringList{kEarly, kLate}, std::nullopt});
    place(day);
    ASSERT_TRUE(waitUntil([&] { return day->shownPapers().size() == 2; }));
    QStringList names;
    for (const ShiftDocument& paper : day->shownPapers())
        names.append(paper.fileName);
    EXPECT_EQ(names, (QStringList{"Umgeplant.pdf", "Tag.png"}));
    EXPECT_EQ(textsOf<QLabel>(day, QStringLiteral("shiftDocumentsHeader")), QStringList{QStringLiteral("Unterlagen zum Tag")});

    // Another employee sees none of it.
    sessions.set(sessionOf("t1", "bert", {VeylRole::kastelor}));
    auto* foreign = new ShiftDocumentsList({QStringLiteral("anna"), kToday, std::nullopt, std::nullopt, std::nullopt});
    place(foreign);
    ASSERT_TRUE(waitUntil([&] { return !foreign->failureText().isEmpty(); }));
    EXPECT_TRUE(foreign->failureText().startsWith(QStringLiteral("Die Unterlagen konnten nicht geladen werden. Keine Berechtigung")));
    EXPECT_TRUE(foreign->shownPapers().isEmpty());
}

TEST_F(ShiftDocumentViews, signed_out_or_without_a_file_store_the_list_shows_nothing)
{
    uploadAsOffice(samplePdf(), QStringLiteral("Fahrplan.pdf"), kToday, 0, kEarly);
    sessions.set(std::nullopt);
    auto* signedOut = new ShiftDocumentsList({QStringLiteral("anna"), kToday, std::nullopt, std::nullopt, std::nullopt});
    place(signedOut);
    sessions.set(anna);
    compat::LegacyDi::unregister<VeylFileStore>();
    auto* withoutFiles = new ShiftDocumentsList({QStringLiteral("anna"), kToday, std::nullopt, std::nullopt, std::nullopt});
    place(withoutFiles);
    QApplication::processEvents();
    for (ShiftDocumentsList* list : {signedOut, withoutFiles}) {
        EXPECT_TRUE(list->shownPapers().isEmpty());
        EXPECT_TRUE(list->findChildren<QLabel*>().isEmpty());
    }
}

TEST_F(ShiftDocumentViews, a_file_that_cannot_be_shown_gets_the_notice_and_the_dark_theme_reads)
{
    ShiftDocument broken;
    broken.id = QStringLiteral("Bb3dE6gH9jK2mN5pQ8sT");
    broken.fileName = QStringLiteral("kaputt.pdf");
    ShiftDocumentViewerPage failing(broken, QByteArrayLiteral("%PDF-1.7 abgeschnitten"), std::nullopt, std::nullopt);
    EXPECT_FALSE(failing.showsContent());
    EXPECT_EQ(failing.openWithButton(), nullptr);
    const QLabel* notice = failing.findChild<QLabel*>(QStringLiteral("shiftDocumentNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Die Datei lässt sich hier nicht anzeigen. Bitte „Mit anderer App öffnen“."));

    applyTheme(VeylThemeMode::dark);
    ShiftDocument plan = broken;
    plan.fileName = QStringLiteral("Fahrplan.pdf");
    ShiftDocumentViewerPage pdf(plan, samplePdf(), QStringLiteral("/tmp/x.pdf"), DateTime::local(2026, 3, 6));
    pdf.resize(520, 640);
    pdf.show();
    EXPECT_TRUE(pdf.showsContent());
    ASSERT_TRUE(waitUntil([&] { return previewShowsInk(&pdf); }));
    savePicture(&pdf, QStringLiteral("shift_document_viewer_pdf_dark.png"));
    auto* list = new ShiftDocumentsList({QStringLiteral("anna"), kToday, std::nullopt, std::nullopt, std::nullopt});
    place(list);
    uploadAsOffice(samplePdf(), QStringLiteral("Fahrplan.pdf"), kToday, 0, kEarly);
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().size() == 1; }));
    savePicture(&window, QStringLiteral("shift_documents_list_dark.png"));
}

// --- The dispatcher's upload section ---------------------------------------

ShiftDocumentFilePicker::Chosen chosen(const QString& name, const QByteArray& bytes)
{
    return {name, QString(), bytes.size(), bytes};
}

class ShiftDocumentSection : public ShiftDocumentViews {
protected:
    void SetUp() override
    {
        ShiftDocumentViews::SetUp();
        sessions.set(dispatcher);
    }

    ShiftDocumentsUploadSection* section(ShiftDocumentsUploadSection::Options options)
    {
        options.onBusy = [this](bool busy) { busyCalls.append(busy); };
        auto* made = new ShiftDocumentsUploadSection(std::move(options));
        place(made);
        return made;
    }

    static ShiftDocumentsUploadSection::Options shiftOf(int index, const QString& dayKey = kToday)
    {
        ShiftDocumentsUploadSection::Options options;
        options.form = ShiftDocumentsUploadSection::Form::shift;
        options.userId = QStringLiteral("anna");
        options.dayKey = dayKey;
        options.shiftIndex = index;
        options.shiftLabels = QStringList{kEarly, kLate};
        return options;
    }

    QStringList warningsShown(QWidget* root) { return textsOf<VeylBanner>(root, QStringLiteral("shiftDocumentsWarning")); }

    int storedPapers() { return int(database.peekAll(collections::shiftDocuments.pathFor(dispatcher)).size()); }

    QList<bool> busyCalls;
};

TEST_F(ShiftDocumentSection, three_files_with_one_too_large_upload_two_and_name_the_third)
{
    ShiftDocumentsUploadSection* shift = section(shiftOf(0));
    ASSERT_TRUE(waitUntil([&] { return !textsOf<QLabel>(shift, QStringLiteral("shiftDocumentsEmpty")).isEmpty(); }));
    EXPECT_EQ(textsOf<QLabel>(shift, QStringLiteral("shiftDocumentsEmpty")), QStringList{QStringLiteral("Noch keine Unterlagen.")});
    EXPECT_EQ(textsOf<QLabel>(shift, QStringLiteral("shiftDocumentsHint")).value(0),
              QStringLiteral("PDF, JPEG oder PNG, bis 20 MB je Datei. Der Mitarbeiter bekommt eine Mitteilung – ohne Dateinamen."));
    ASSERT_NE(shift->uploadButton(), nullptr);
    savePicture(&window, QStringLiteral("shift_documents_section_empty_light.png"));

    picker.files = QList<ShiftDocumentFilePicker::Chosen>{
        chosen(QStringLiteral("Fahrplan.pdf"), samplePdf()),
        {QStringLiteral("Scan gross.pdf"), QString(), 25 * 1048576, std::nullopt},
        chosen(QStringLiteral("Lageplan.png"), samplePng()),
    };
    shift->uploadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !shift->progress() && shift->shownPapers().size() == 2; }));
    EXPECT_EQ(busyCalls, (QList<bool>{true, false}));
    EXPECT_EQ(warningsShown(shift),
              QStringList{QStringLiteral("„Scan gross.pdf“ ist größer als 20 MB und wurde nicht hochgeladen.")});
    EXPECT_EQ(snackText(), QStringLiteral("2 Unterlagen hochgeladen."));
    EXPECT_EQ(storedPapers(), 2);
    for (const ShiftDocument& paper : shift->shownPapers()) {
        EXPECT_EQ(paper.shiftIndex, 0);
        EXPECT_EQ(paper.shiftLabel, kEarly);
    }
    EXPECT_EQ(textsOf<QLabel>(shift, QStringLiteral("shiftDocumentSubtitle")).size(), 2);
    savePicture(&window, QStringLiteral("shift_documents_section_light.png"));

    // Dismissing the banner removes it.
    shift->findChild<VeylBanner*>(QStringLiteral("shiftDocumentsWarning"))->closeButton()->click();
    EXPECT_TRUE(shift->warnings().isEmpty());

    // In a narrow place the button moves under the title.
    const auto buttonBelowTitle = [shift] {
        const QLabel* heading = nullptr;
        for (const QLabel* label : shift->findChildren<QLabel*>(QStringLiteral("shiftDocumentsHeader")))
            if (label->isVisibleTo(shift))
                heading = label;
        QAbstractButton* button = shift->uploadButton();
        return heading && button && button->mapTo(shift, QPoint()).y() >= heading->mapTo(shift, QPoint()).y() + heading->height();
    };
    ASSERT_TRUE(waitUntil([&] { return !buttonBelowTitle(); }));
    window.resize(200, 640);
    ASSERT_TRUE(waitUntil(buttonBelowTitle));
    savePicture(&window, QStringLiteral("shift_documents_section_narrow_light.png"));
}

TEST_F(ShiftDocumentSection, refused_files_and_too_many_files_are_named_and_nothing_is_stored)
{
    ShiftDocumentsUploadSection* shift = section(shiftOf(1));
    ASSERT_TRUE(waitUntil([&] { return shift->uploadButton() != nullptr; }));

    QList<ShiftDocumentFilePicker::Chosen> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(chosen(QStringLiteral("seite%1.pdf").arg(i), samplePdf()));
    picker.files = eleven;
    shift->upload();
    ASSERT_TRUE(waitUntil([&] { return !shift->warnings().isEmpty(); }));
    EXPECT_EQ(shift->warnings(),
              QStringList{QStringLiteral("Höchstens 10 Dateien auf einmal – bitte in mehreren Schritten hochladen.")});
    EXPECT_TRUE(busyCalls.isEmpty());

    picker.files = QList<ShiftDocumentFilePicker::Chosen>{
        chosen(QStringLiteral("photo.jpg"), samplePng()),
        chosen(QStringLiteral("leer.pdf"), QByteArray()),
    };
    shift->upload();
    ASSERT_TRUE(waitUntil([&] { return busyCalls.size() == 2; }));
    EXPECT_EQ(shift->warnings(), (QStringList{QStringLiteral("„photo.jpg“ wurde nicht hochgeladen – nur PDF, JPEG oder PNG."),
                                              QStringLiteral("„leer.pdf“ ist leer und wurde nicht hochgeladen.")}));
    EXPECT_EQ(storedPapers(), 0);
    EXPECT_TRUE(files.files.isEmpty());

    picker.fails = true;
    shift->upload();
    ASSERT_TRUE(waitUntil([&] { return shift->warnings() == QStringList{QStringLiteral("Bitte erneut versuchen.")}; }));

    // Another day: the banners go with it.
    shift->setOptions(shiftOf(1, kYesterday));
    EXPECT_TRUE(shift->warnings().isEmpty());
    EXPECT_TRUE(warningsShown(shift).isEmpty());
}

TEST_F(ShiftDocumentSection, a_train_run_without_a_driver_delivers_nothing)
{
    ShiftDocumentsUploadSection::Options options;
    options.form = ShiftDocumentsUploadSection::Form::trainRun;
    options.trainRunId = QStringLiteral("run1");
    options.title = veylTexts().shiftDocumentsForDriverTitle();
    options.extraHint = veylTexts().shiftDocumentsSavedDriverHint();
    options.compact = true;
    std::optional<ShiftDocumentTarget> driver;
    options.resolveTarget = [&driver]() -> QCoro::Task<std::optional<ShiftDocumentTarget>> { co_return driver; };
    ShiftDocumentsUploadSection* run = section(options);
    ASSERT_TRUE(waitUntil([&] { return run->uploadButton() != nullptr; }));
    EXPECT_EQ(textsOf<QLabel>(run, QStringLiteral("shiftDocumentsHeader")), QStringList{QStringLiteral("Unterlagen für den Lokführer")});
    EXPECT_TRUE(textsOf<QLabel>(run, QStringLiteral("shiftDocumentsEmpty")).isEmpty());

    picker.files = QList<ShiftDocumentFilePicker::Chosen>{chosen(QStringLiteral("Fahrplan.pdf"), samplePdf())};
    run->upload();
    ASSERT_TRUE(waitUntil([&] { return busyCalls.size() == 2; }));
    EXPECT_EQ(run->warnings(), QStringList{QStringLiteral(
                                   "Kein Lokführer mit App-Konto eingeteilt – Unterlagen können nicht zugestellt werden.")});
    EXPECT_EQ(storedPapers(), 0);

    driver = ShiftDocumentTarget{QStringLiteral("anna"), kToday};
    run->upload();
    ASSERT_TRUE(waitUntil([&] { return run->shownPapers().size() == 1 && !run->progress(); }))
        << qPrintable(run->warnings().join(u'|'));
    EXPECT_EQ(run->shownPapers().first().trainRunId, QStringLiteral("run1"));
    EXPECT_EQ(run->shownPapers().first().userId, QStringLiteral("anna"));
    EXPECT_FALSE(run->shownPapers().first().shiftIndex);
}

TEST_F(ShiftDocumentSection, the_day_form_shows_only_when_it_has_papers_and_only_the_office_sees_it)
{
    ShiftDocumentsUploadSection::Options dayOptions = shiftOf(0);
    dayOptions.form = ShiftDocumentsUploadSection::Form::day;
    dayOptions.shiftIndex.reset();
    ShiftDocumentsUploadSection* day = section(dayOptions);
    QApplication::processEvents();
    EXPECT_TRUE(textsOf<QLabel>(day, QStringLiteral("shiftDocumentsHeader")).isEmpty());
    EXPECT_EQ(day->uploadButton(), nullptr);

    uploadAsOffice(samplePdf(), QStringLiteral("Umgeplant.pdf"), kToday, 1, QStringLiteral("13:00 · Kunde B"));
    ASSERT_TRUE(waitUntil([&] { return day->shownPapers().size() == 1; }));
    EXPECT_EQ(textsOf<QLabel>(day, QStringLiteral("shiftDocumentsHeader")), QStringList{QStringLiteral("Unterlagen zum Tag")});
    EXPECT_EQ(day->uploadButton(), nullptr);

    sessions.set(anna);
    ShiftDocumentsUploadSection* employee = section(shiftOf(1));
    QApplication::processEvents();
    EXPECT_FALSE(employee->mayManage());
    EXPECT_TRUE(employee->shownPapers().isEmpty());
    EXPECT_EQ(employee->uploadButton(), nullptr);
    EXPECT_TRUE(employee->findChildren<QLabel*>().isEmpty());
}

TEST_F(ShiftDocumentSection, opening_does_not_mark_read_and_deleting_asks_first)
{
    const ShiftDocument plan = uploadAsOffice(samplePdf(), QStringLiteral("Fahrplan.pdf"), kToday, 0, kEarly);
    ShiftDocumentsUploadSection* shift = section(shiftOf(0));
    ASSERT_TRUE(waitUntil([&] { return shift->shownPapers().size() == 1; }));
    EXPECT_EQ(textsOf<QLabel>(shift, QStringLiteral("shiftDocumentSubtitle")).size(), 1);

    shift->open(plan);
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 2; }));
    EXPECT_EQ(viewer()->bottomLine(),
              QStringLiteral("Bleibt bis 6.3.2026 00:00 auf diesem Gerät, danach wird die Kopie gelöscht."));
    viewer()->backButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1; }));
    EXPECT_FALSE(stored(plan.id)->data().find(QStringLiteral("readAt")));

    const auto answer = [](bool confirm) {
        return waitUntil([confirm] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<VeylConfirmDialog*>(top); dialog && dialog->isVisible()) {
                    (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
                    return true;
                }
            }
            return false;
        });
    };
    shift->remove(plan);
    ASSERT_TRUE(answer(false));
    QApplication::processEvents();
    EXPECT_TRUE(stored(plan.id).has_value());

    shift->remove(plan);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return shift->shownPapers().isEmpty(); }));
    EXPECT_EQ(snackText(), QStringLiteral("Unterlage gelöscht."));
    EXPECT_FALSE(stored(plan.id).has_value());
    EXPECT_TRUE(files.files.isEmpty());

    applyTheme(VeylThemeMode::dark);
    uploadAsOffice(samplePng(), QStringLiteral("Lageplan.png"), kToday, 0, kEarly);
    ASSERT_TRUE(waitUntil([&] { return shift->shownPapers().size() == 1; }));
    savePicture(&window, QStringLiteral("shift_documents_section_dark.png"));
}


TEST_F(ShiftDocumentSection, papers_uploaded_in_the_month_editor_are_opened_by_their_recipient)
{
    // The office's host: the day's section and the early shift's section.
    auto* host = new QWidget;
    auto* hostColumn = new QVBoxLayout(host);
    ShiftDocumentsUploadSection::Options dayOptions = shiftOf(0);
    dayOptions.form = ShiftDocumentsUploadSection::Form::day;
    dayOptions.shiftIndex.reset();
    auto* daySection = new ShiftDocumentsUploadSection(dayOptions);
    auto* early = new ShiftDocumentsUploadSection(shiftOf(0));
    hostColumn->addWidget(daySection);
    hostColumn->addWidget(early);
    place(host);
    ASSERT_TRUE(waitUntil([&] { return early->uploadButton() != nullptr; }));
    picker.files = QList<ShiftDocumentFilePicker::Chosen>{chosen(QStringLiteral("Fahrplan.pdf"), samplePdf())};
    early->uploadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return early->shownPapers().size() == 1 && !early->progress(); }));
    EXPECT_TRUE(daySection->shownPapers().isEmpty());
    const QString id = early->shownPapers().first().id;
    delete host;

    // The employee's roster day: the paper waits at the early shift as new.
    sessions.set(anna);
    auto* list = new ShiftDocumentsList({QStringLiteral("anna"), kToday, 0, QStringList{kEarly, kLate}, std::nullopt});
    place(list);
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().size() == 1; }));
    EXPECT_EQ(list->shownPapers().first().id, id);
    list->open(list->shownPapers().first());
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 2; }));
    viewer()->backButton()->click();
    ASSERT_TRUE(waitUntil([&] { return list->shownPapers().value(0).readAt.has_value(); }));

    // Back at the office the row reads "gelesen am …" in the success colour.
    sessions.set(dispatcher);
    auto* again = section(shiftOf(0));
    ASSERT_TRUE(waitUntil([&] { return again->shownPapers().size() == 1; }));
    const QString subtitle = textsOf<QLabel>(again, QStringLiteral("shiftDocumentSubtitle")).value(0);
    EXPECT_TRUE(subtitle.contains(QStringLiteral("gelesen am "))) << qPrintable(subtitle);
}

} // namespace
} // namespace veyl::shift_documents
