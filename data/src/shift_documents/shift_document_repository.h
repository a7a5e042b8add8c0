#pragma once

#include "shift_documents/shift_document_check.h"

#include "files/veyl_file_ref.h"
#include "identity/identity.h"
#include "repository/veyl_random_id.h"

#include "async/veyl_stream.h"
#include "errors/errors.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylFileStore;
class VeylStore;
} // namespace veyl

namespace veyl::shift_documents {

// A picked file the upload refuses before anything is stored.
class ShiftDocumentRejected : public VeylError {
public:
    ShiftDocumentRejected(ShiftDocumentProblem problem, QString fileName);
    ShiftDocumentProblem problem() const { return m_problem; }
    // The cleaned file name.
    const QString& fileName() const { return m_fileName; }
    // "ShiftDocumentRejected(" + the problem's name + ")".
    QString toString() const;

private:
    ShiftDocumentProblem m_problem;
    QString m_fileName;
};

// A paper whose file is gone from the file store.
class ShiftDocumentFileMissing : public VeylError {
public:
    ShiftDocumentFileMissing();
    QString toString() const { return QStringLiteral("ShiftDocumentFileMissing"); }
};

namespace ShiftDocumentCodec {
// None unless "userId" and "fileName" are non-empty, "dayKey" is eight
// digits, "contentType" names a known kind, "sizeBytes" reads as an integer
// and "deleteAfter" as a timestamp. "pending" only when it reads as yes.
std::optional<ShiftDocument> read(const VeylDocument& document);
} // namespace ShiftDocumentCodec

// The order of papers: shift index (none counts as 99), upload time (none
// counts as the year 9999), file name.
void sortShiftDocuments(QList<ShiftDocument>& papers);

// Shift papers: files the dispatch office attaches to one shift of an
// employee's roster day or to a planned train run, the records in
// "tenants/<tenant>/shift_documents" and the files in the file store's
// shift-paper area (folder = record id). Admin, dispatcher and owner attach,
// move, list and delete; a user reads his own papers. The repository is the
// file store's folder guard of that area: the file of a paper is open only
// to its recipient (once it is in place) and the office. Upload is two
// steps: the record is written "pending", then the file, then "pending"
// false; a failure in between removes both, and pending papers stay out of
// the recipient's lists and out of the guard. Moves and reassignments update
// one paper at a time. Lists skip records that do not decode, log and count
// them. The store, session source and file store must outlive the
// repository and the tasks and streams it hands out.
class ShiftDocumentRepository final : public VeylFolderGuard {
public:
    ShiftDocumentRepository(VeylStore& store, const VeylSessionSource& sessions, VeylFileStore& files,
                            VeylRandomByte random = {});

    // A session exists and holds admin, dispatcher or owner.
    bool mayManage() const;
    // The session source every call reads its session from.
    const VeylSessionSource& sessions() const { return m_sessions; }

    // Checks first (nothing is written on a refusal): the manage check,
    // "kein Tag JJJJMMTT" (dayKey), "keine Nutzerkennung" (userId), a shift
    // index outside 0..9 ("nicht zwischen 0 und 9", shiftIndex), ShiftDocumentRejected.
    [[nodiscard]] QCoro::Task<ShiftDocument> upload(QByteArray bytes, QString dayKey, QString fileName,
                                                    std::optional<int> shiftIndex, std::optional<QString> shiftLabel,
                                                    std::optional<QString> trainRunId, QString recipientUserId);

    // The user's papers of the day, in paper order; for the user himself
    // and the office, else a stream that fails with VeylReadDenied.
    VeylStream<QList<ShiftDocument>> watchDay(QString userId, QString dayKey, bool includePending = false);
    // The run's papers; office only (stream error VeylReadDenied).
    VeylStream<QList<ShiftDocument>> watchTrainRun(QString trainRunId);
    [[nodiscard]] QCoro::Task<bool> trainRunHasDocuments(QString trainRunId);
    // User id → day keys with papers in place between the two days; office
    // only (VeylReadDenied). From after to gives an empty map unread.
    [[nodiscard]] QCoro::Task<QMap<QString, QSet<QString>>> dayKeysOfAll(DateTime first, DateTime last);
    // The day keys of the user's papers in place that he has not opened.
    VeylStream<QSet<QString>> watchDaysWithUnread(QString userId, DateTime first, DateTime last);

    // Sets "readAt" once, by the recipient only, of a paper in place; true
    // when it was set now.
    [[nodiscard]] QCoro::Task<bool> markSeen(QString id);
    // ShiftDocumentFileMissing when the file is gone.
    [[nodiscard]] QCoro::Task<QByteArray> download(ShiftDocument paper);
    // Removes the record, then the file. A file that cannot be deleted is
    // logged and left for the retention sweep; the deletion still counts.
    [[nodiscard]] QCoro::Task<void> remove(ShiftDocument paper);
    [[nodiscard]] QCoro::Task<int> deleteForTrainRun(QString trainRunId);
    // Moves the run's papers to the user and day; gives how many moved.
    [[nodiscard]] QCoro::Task<int> reassignTrainRun(QString trainRunId, QString newDayKey, QString newUserId);
    // Moves the papers of one shift (fromIndex) of a user's day to another
    // user, day and shift index, and moves the papers of the day's later
    // shifts up by one. labels: the source day's shift labels, when known;
    // a paper whose label differs from its shift's is not moved. Train-run
    // papers, papers without shift index and those in skip stay. Gives the
    // ids moved; a swap of two shifts passes the first call's result as
    // skip of the second.
    [[nodiscard]] QCoro::Task<QSet<QString>> moveShift(QString fromDayKey, int fromIndex,
                                                       std::optional<QStringList> labels, QString fromUserId,
                                                       QString toDayKey, int toIndex, QString toUserId,
                                                       QSet<QString> skip = {});

    // "tenants/<tenant>/shift_documents/<id>/<file name>" for the session.
    QString storagePathOf(const QString& id, const QString& fileName) const;
    // The day at 00:00 UTC plus the retention period of "shift_documents"
    // (12 months, at most to the last day of the month).
    static DateTime deleteAfterFor(const QString& dayKey);
    QString newId() const;

    [[nodiscard]] QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession session) const override;

    int unreadableCount() const { return m_unreadable; }

private:
    QList<ShiftDocument> decodeAll(const QList<VeylDocument>& documents);
    [[nodiscard]] QCoro::Task<QList<ShiftDocument>> fetchTrainRun(VeylSession session, QString trainRunId);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    VeylFileStore& m_files;
    VeylRandomByte m_random;
    int m_unreadable = 0;
};

} // namespace veyl::shift_documents
