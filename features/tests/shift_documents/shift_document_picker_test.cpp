#include "features/shift_documents/shift_document_picker.h"

#include "legacy/compat/legacy_di.h"

#include "shift_documents/shift_document_repository.h"

#include "files/veyl_file_store.h"
#include "store/memory_store.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veyl::shift_documents {
namespace {

using testing::runTask;

// Gives the files it was told to, or fails; remembers the filter.
class ScriptedPicker : public ShiftDocumentFilePicker {
public:
    std::optional<QList<Chosen>> files;
    bool fails = false;
    QStringList filter;

    QCoro::Task<std::optional<QList<Chosen>>> pick(QPointer<QWidget>, QStringList extensions) override
    {
        filter = extensions;
        if (fails)
            throw StateError(QStringLiteral("Dateiauswahl nicht verfügbar"));
        // A copy: the same files serve every pick.
        const std::optional<QList<Chosen>> copy = files;
        co_return copy;
    }
};

class ShiftDocumentPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<ShiftDocumentFilePicker>(&picker);
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    ScriptedPicker picker;
};

TEST_F(ShiftDocumentPickerTest, content_is_read_only_within_the_limit)
{
    testing::TempFolder folder;
    const QString onDisk = folder.file(QStringLiteral("plan.pdf"));
    {
        QFile file(onDisk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.7 vom Laufwerk");
    }
    picker.files = QList<ShiftDocumentFilePicker::Chosen>{
        {QStringLiteral("plan.pdf"), onDisk, 21, std::nullopt},
        {QStringLiteral("given.png"), QString(), 4, QByteArray("\x89PNG")},
        {QStringLiteral("limit.pdf"), QString(), 20971520, QByteArray("%PDF-")},
        {QStringLiteral("gross.pdf"), onDisk, 20971521, std::nullopt},
        {QStringLiteral("weg.pdf"), folder.file(QStringLiteral("weg.pdf")), 10, std::nullopt},
    };
    const std::optional<QList<PickedShiftDocument>> picked = runTask(pickShiftDocuments(nullptr));
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->size(), 5);
    EXPECT_EQ(picked->at(0).bytes, QByteArray("%PDF-1.7 vom Laufwerk"));
    EXPECT_EQ(picked->at(1).bytes, QByteArray("\x89PNG"));
    EXPECT_EQ(picked->at(2).bytes, QByteArray("%PDF-"));
    EXPECT_EQ(picked->at(3).name, QStringLiteral("gross.pdf"));
    EXPECT_FALSE(picked->at(3).bytes);
    EXPECT_EQ(picked->at(4).bytes, QByteArray());
    EXPECT_EQ(picker.filter, (QStringList{"pdf", "jpg", "jpeg", "png"}));
}

TEST_F(ShiftDocumentPickerTest, cancelling_gives_none_and_a_failing_picker_raises)
{
    EXPECT_FALSE(runTask(pickShiftDocuments(nullptr)));
    picker.fails = true;
    EXPECT_THROW(runTask(pickShiftDocuments(nullptr)), StateError);
}

TEST_F(ShiftDocumentPickerTest, the_repository_needs_store_sessions_and_file_store)
{
    MemoryStore store;
    testing::MemoryFileStore files;
    FixedSession sessions{testing::sessionOf("t1", "dispo", {VeylRole::dispatcher})};
    compat::LegacyDi::registerSingleton<VeylStore>(&store);
    compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
    EXPECT_EQ(shiftDocumentRepositoryFromDi(), nullptr);
    compat::LegacyDi::registerSingleton<VeylFileStore>(&files);
    const std::unique_ptr<ShiftDocumentRepository> repository = shiftDocumentRepositoryFromDi();
    ASSERT_NE(repository, nullptr);
    EXPECT_TRUE(repository->mayManage());
}

} // namespace
} // namespace veyl::shift_documents
