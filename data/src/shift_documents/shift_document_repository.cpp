#include "shift_documents/shift_document_repository.h"

#include "roster/day_keys.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "files/veyl_file_store.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "retention/veyl_retention.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_once.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <exception>

namespace veyl::shift_documents {

namespace {

const QString kUserId = QStringLiteral("userId");
const QString kDayKey = QStringLiteral("dayKey");
const QString kShiftIndex = QStringLiteral("shiftIndex");
const QString kShiftLabel = QStringLiteral("shiftLabel");
const QString kTrainRunId = QStringLiteral("trainRunId");
const QString kFileName = QStringLiteral("fileName");
const QString kContentType = QStringLiteral("contentType");
const QString kSizeBytes = QStringLiteral("sizeBytes");
const QString kStoragePath = QStringLiteral("storagePath");
const QString kUploadedBy = QStringLiteral("uploadedBy");
const QString kUploadedAt = QStringLiteral("uploadedAt");
const QString kDeleteAfter = QStringLiteral("deleteAfter");
const QString kPending = QStringLiteral("pending");
const QString kReadAt = QStringLiteral("readAt");
const QString kToUserId = QStringLiteral("toUserId");
const QString kToIndex = QStringLiteral("toIndex");

const VeylCollection& papers() { return collections::shiftDocuments; }

const QList<VeylRole>& managers()
{
    static const QList<VeylRole> roles{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};
    return roles;
}

void checkManage(const VeylSession& session)
{
    if (!session.hasAnyRole(managers()))
        throw VeylWriteDenied(papers().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                              session.roles());
}

void checkManagerRead(const VeylSession& session)
{
    if (!session.hasAnyRole(managers()))
        throw VeylReadDenied(papers().pathFor(session));
}

void checkReader(const VeylSession& session, const QString& userId)
{
    if (session.user().value() != userId && !session.hasAnyRole(managers()))
        throw VeylReadDenied(papers().pathFor(session));
}

void checkDayKey(const QString& dayKey)
{
    if (!roster::day_keys::dayOf(dayKey))
        throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), kDayKey, dayKey);
}

void checkUserId(const QString& userId, const QString& name)
{
    if (userId.isEmpty() || userId.contains(u'/'))
        throw ArgumentError(QStringLiteral("keine Nutzerkennung"), name, userId);
}

void checkIndex(int index, const QString& name)
{
    if (index < 0 || index > 9)
        throw ArgumentError(QStringLiteral("nicht zwischen 0 und 9"), name, index);
}

VeylFileRef fileOf(const QString& id, const QString& fileName)
{
    return VeylFileRef(VeylFileArea::shiftDocuments, id, fileName);
}

bool sameDocument(const ShiftDocument& paper, const QString& userId, const QString& dayKey)
{
    return paper.userId == userId && paper.dayKey == dayKey;
}

// What an upload has done so far, for the roll-back of a failure.
struct UploadSteps {
    bool fileStored = false;
    std::exception_ptr failure;
};

} // namespace

ShiftDocumentRejected::ShiftDocumentRejected(ShiftDocumentProblem problem, QString fileName)
    : VeylError(QStringLiteral("ShiftDocumentRejected(") + name(problem) + u')'), m_problem(problem),
      m_fileName(std::move(fileName))
{
}

QString ShiftDocumentRejected::toString() const { return message(); }

ShiftDocumentFileMissing::ShiftDocumentFileMissing() : VeylError(QStringLiteral("ShiftDocumentFileMissing")) {}

std::optional<ShiftDocument> ShiftDocumentCodec::read(const VeylDocument& document)
{
    const std::optional<QString> userId = document.string(kUserId);
    const std::optional<QString> dayKey = document.string(kDayKey);
    const std::optional<QString> fileName = document.string(kFileName);
    const std::optional<QString> contentType = document.string(kContentType);
    const std::optional<ShiftDocumentKind> kind
        = contentType ? ShiftDocumentKinds::ofContentType(*contentType) : std::nullopt;
    const std::optional<qint64> sizeBytes = document.integer(kSizeBytes);
    if (!userId || !dayKey || !roster::day_keys::hasDayKeyForm(*dayKey) || !fileName || !kind || !sizeBytes
        || !document.timestamp(kDeleteAfter))
        return std::nullopt;
    ShiftDocument paper;
    paper.id = document.id();
    paper.userId = *userId;
    paper.dayKey = *dayKey;
    if (const std::optional<qint64> index = document.integer(kShiftIndex))
        paper.shiftIndex = int(*index);
    paper.shiftLabel = document.string(kShiftLabel);
    paper.trainRunId = document.string(kTrainRunId);
    paper.fileName = *fileName;
    paper.kind = *kind;
    paper.sizeBytes = *sizeBytes;
    paper.uploadedAt = document.timestamp(kUploadedAt);
    paper.readAt = document.timestamp(kReadAt);
    paper.pending = document.boolean(kPending) == true;
    return paper;
}

void sortShiftDocuments(QList<ShiftDocument>& list)
{
    static const DateTime farFuture = DateTime::utc(9999, 1, 1);
    std::stable_sort(list.begin(), list.end(), [](const ShiftDocument& a, const ShiftDocument& b) {
        const int indexA = a.shiftIndex.value_or(99);
        const int indexB = b.shiftIndex.value_or(99);
        if (indexA != indexB)
            return indexA < indexB;
        const DateTime atA = a.uploadedAt.value_or(farFuture);
        const DateTime atB = b.uploadedAt.value_or(farFuture);
        if (atA != atB)
            return atA < atB;
        return a.fileName < b.fileName;
    });
}

ShiftDocumentRepository::ShiftDocumentRepository(VeylStore& store, const VeylSessionSource& sessions,
                                                 VeylFileStore& files, VeylRandomByte random)
    : m_store(store), m_sessions(sessions), m_files(files),
      m_random(random ? std::move(random) : VeylRandomByte(&veylSecureRandomByte))
{
}

bool ShiftDocumentRepository::mayManage() const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    return session && session->hasAnyRole(managers());
}

QString ShiftDocumentRepository::newId() const { return veylRandomId(m_random); }

DateTime ShiftDocumentRepository::deleteAfterFor(const QString& dayKey)
{
    checkDayKey(dayKey);
    const DateTime day = *roster::day_keys::dayOf(dayKey);
    const DateTime midnight = DateTime::utc(day.year(), day.month(), day.day());
    const RetentionPolicy& policy = VeylRetention::policyOf(papers());
    return policy.period ? policy.period->endFrom(midnight) : midnight;
}

QString ShiftDocumentRepository::storagePathOf(const QString& id, const QString& fileName) const
{
    return m_files.pathFor(fileOf(id, fileName), m_sessions.requireSession());
}

QList<ShiftDocument> ShiftDocumentRepository::decodeAll(const QList<VeylDocument>& documents)
{
    QList<ShiftDocument> decoded;
    for (const VeylDocument& document : documents) {
        if (std::optional<ShiftDocument> paper = ShiftDocumentCodec::read(document)) {
            decoded.append(std::move(*paper));
            continue;
        }
        ++m_unreadable;
        qCWarning(veylDataLog).noquote() << "Schichtunterlage" << document.id() << "nicht lesbar";
    }
    sortShiftDocuments(decoded);
    return decoded;
}

QCoro::Task<ShiftDocument> ShiftDocumentRepository::upload(QByteArray bytes, QString dayKey, QString fileName,
                                                           std::optional<int> shiftIndex,
                                                           std::optional<QString> shiftLabel,
                                                           std::optional<QString> trainRunId, QString recipientUserId)
{
    const VeylSession session = m_sessions.requireSession();
    checkManage(session);
    checkDayKey(dayKey);
    checkUserId(recipientUserId, kUserId);
    if (shiftIndex)
        checkIndex(*shiftIndex, kShiftIndex);
    const ShiftDocumentCheck check = ShiftDocumentCheck::of(fileName, bytes);
    if (!check.isAccepted())
        throw ShiftDocumentRejected(*check.problem, check.fileName);

    ShiftDocument paper;
    paper.id = newId();
    paper.userId = recipientUserId;
    paper.dayKey = dayKey;
    paper.shiftIndex = shiftIndex;
    if (shiftLabel && !shiftLabel->trimmed().isEmpty())
        paper.shiftLabel = ShiftDocumentLabel::of(*shiftLabel, std::nullopt);
    if (trainRunId && !trainRunId->isEmpty())
        paper.trainRunId = trainRunId;
    paper.fileName = check.fileName;
    paper.kind = *check.kind;
    paper.sizeBytes = bytes.size();
    const VeylFileRef file = fileOf(paper.id, paper.fileName);

    VeylMap record;
    record.insert(kUserId, paper.userId);
    record.insert(kDayKey, paper.dayKey);
    if (paper.shiftIndex)
        record.insert(kShiftIndex, *paper.shiftIndex);
    if (paper.shiftLabel)
        record.insert(kShiftLabel, *paper.shiftLabel);
    if (paper.trainRunId)
        record.insert(kTrainRunId, *paper.trainRunId);
    record.insert(kFileName, paper.fileName);
    record.insert(kContentType, mediaType(paper.kind));
    record.insert(kSizeBytes, paper.sizeBytes);
    record.insert(kStoragePath, m_files.pathFor(file, session));
    record.insert(kUploadedBy, session.user().value());
    record.insert(kUploadedAt, VeylServerTime{});
    record.insert(kDeleteAfter, deleteAfterFor(dayKey));
    record.insert(kPending, true);
    co_await m_store.write(papers(), paper.id, record, session);

    UploadSteps steps;
    try {
        co_await m_files.upload(file, bytes, mediaType(paper.kind), session, this);
        steps.fileStored = true;
        const VeylMap placed{{kPending, false}, {kUploadedAt, VeylServerTime{}}};
        if (!co_await m_store.update(papers(), paper.id, placed, session))
            throw StateError(QStringLiteral("Schichtunterlage verschwand beim Hochladen: ") + paper.id);
    } catch (...) {
        steps.failure = std::current_exception();
    }
    if (steps.failure) {
        if (steps.fileStored) {
            try {
                co_await m_files.remove(file, session, this);
            } catch (...) {
                qCWarning(veylDataLog).noquote() << "Datei der Schichtunterlage" << paper.id << "bleibt liegen";
            }
        }
        try {
            co_await m_store.remove(papers(), paper.id, session);
        } catch (...) {
            qCWarning(veylDataLog).noquote() << "Schichtunterlage" << paper.id << "nicht entfernt";
        }
        std::rethrow_exception(steps.failure);
    }
    co_return paper;
}

VeylStream<QList<ShiftDocument>> ShiftDocumentRepository::watchDay(QString userId, QString dayKey,
                                                                   bool includePending)
{
    return veylStreamOrFailure<QList<ShiftDocument>>([&] {
        const VeylSession session = m_sessions.requireSession();
        checkReader(session, userId);
        checkDayKey(dayKey);
        const VeylQuery query = VeylQuery::of(papers(), session,
                                              {VeylFilter{kUserId, VeylOp::isEqualTo, userId},
                                               VeylFilter{kDayKey, VeylOp::isEqualTo, dayKey}});
        return m_store.watch(query).map([this, userId, dayKey, includePending](const QList<VeylDocument>& documents) {
            QList<ShiftDocument> day;
            for (const ShiftDocument& paper : decodeAll(documents))
                if (sameDocument(paper, userId, dayKey) && (includePending || !paper.pending))
                    day.append(paper);
            return day;
        });
    });
}

VeylStream<QList<ShiftDocument>> ShiftDocumentRepository::watchTrainRun(QString trainRunId)
{
    return veylStreamOrFailure<QList<ShiftDocument>>([&] {
        const VeylSession session = m_sessions.requireSession();
        checkManagerRead(session);
        const VeylQuery query
            = VeylQuery::of(papers(), session, {VeylFilter{kTrainRunId, VeylOp::isEqualTo, trainRunId}});
        return m_store.watch(query).map([this, trainRunId](const QList<VeylDocument>& documents) {
            QList<ShiftDocument> run;
            for (const ShiftDocument& paper : decodeAll(documents))
                if (paper.trainRunId == trainRunId)
                    run.append(paper);
            return run;
        });
    });
}

QCoro::Task<QList<ShiftDocument>> ShiftDocumentRepository::fetchTrainRun(VeylSession session, QString trainRunId)
{
    checkManagerRead(session);
    const VeylQuery query = VeylQuery::of(papers(), session, {VeylFilter{kTrainRunId, VeylOp::isEqualTo, trainRunId}});
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    QList<ShiftDocument> run;
    for (const ShiftDocument& paper : decodeAll(documents))
        if (paper.trainRunId == trainRunId)
            run.append(paper);
    co_return run;
}

QCoro::Task<bool> ShiftDocumentRepository::trainRunHasDocuments(QString trainRunId)
{
    const VeylSession session = m_sessions.requireSession();
    const QList<ShiftDocument> run = co_await fetchTrainRun(session, trainRunId);
    co_return !run.isEmpty();
}

QCoro::Task<QMap<QString, QSet<QString>>> ShiftDocumentRepository::dayKeysOfAll(DateTime first, DateTime last)
{
    const VeylSession session = m_sessions.requireSession();
    checkManagerRead(session);
    const QString from = roster::day_keys::dayKeyOf(first);
    const QString to = roster::day_keys::dayKeyOf(last);
    QMap<QString, QSet<QString>> days;
    if (from > to)
        co_return days;
    const VeylQuery query = VeylQuery::of(papers(), session,
                                          {VeylFilter{kDayKey, VeylOp::isGreaterThanOrEqualTo, from},
                                           VeylFilter{kDayKey, VeylOp::isLessThanOrEqualTo, to}});
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    for (const ShiftDocument& paper : decodeAll(documents))
        if (!paper.pending && paper.dayKey >= from && paper.dayKey <= to)
            days[paper.userId].insert(paper.dayKey);
    co_return days;
}

VeylStream<QSet<QString>> ShiftDocumentRepository::watchDaysWithUnread(QString userId, DateTime first, DateTime last)
{
    return veylStreamOrFailure<QSet<QString>>([&] {
        const VeylSession session = m_sessions.requireSession();
        checkReader(session, userId);
        const QString from = roster::day_keys::dayKeyOf(first);
        const QString to = roster::day_keys::dayKeyOf(last);
        if (from > to)
            return veylStreamOf(QSet<QString>());
        const VeylQuery query = VeylQuery::of(papers(), session,
                                              {VeylFilter{kUserId, VeylOp::isEqualTo, userId},
                                               VeylFilter{kDayKey, VeylOp::isGreaterThanOrEqualTo, from},
                                               VeylFilter{kDayKey, VeylOp::isLessThanOrEqualTo, to}});
        return m_store.watch(query).map([this, userId, from, to](const QList<VeylDocument>& documents) {
            QSet<QString> days;
            for (const ShiftDocument& paper : decodeAll(documents))
                if (paper.userId == userId && !paper.pending && !paper.readAt && paper.dayKey >= from
                    && paper.dayKey <= to)
                    days.insert(paper.dayKey);
            return days;
        });
    });
}

QCoro::Task<bool> ShiftDocumentRepository::markSeen(QString id)
{
    if (id.isEmpty() || id.contains(u'/'))
        co_return false;
    const VeylSession session = m_sessions.requireSession();
    const QString user = session.user().value();
    // Read and set in one transaction: "readAt" is set once, by the
    // recipient, however often the paper is opened at the same time.
    VeylWriteDecision decide = [user](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (!stored)
            return std::nullopt;
        const std::optional<ShiftDocument> paper = ShiftDocumentCodec::read(*stored);
        if (!paper || paper->userId != user || paper->readAt || paper->pending || stored->has(kReadAt))
            return std::nullopt;
        return VeylMap{{kReadAt, VeylServerTime{}}};
    };
    co_return co_await m_store.writeChecked(papers(), id, session, std::move(decide));
}

QCoro::Task<QByteArray> ShiftDocumentRepository::download(ShiftDocument paper)
{
    const VeylSession session = m_sessions.requireSession();
    const VeylFileRef file = fileOf(paper.id, paper.fileName);
    const std::optional<QByteArray> bytes = co_await m_files.read(file, session, this);
    if (!bytes)
        throw ShiftDocumentFileMissing();
    co_return *bytes;
}

QCoro::Task<void> ShiftDocumentRepository::remove(ShiftDocument paper)
{
    const VeylSession session = m_sessions.requireSession();
    checkManage(session);
    co_await m_store.remove(papers(), paper.id, session);
    const VeylFileRef file = fileOf(paper.id, paper.fileName);
    bool kept = false;
    try {
        co_await m_files.remove(file, session, this);
    } catch (...) {
        kept = true;
    }
    // The record is gone; the file stays behind for the retention sweep.
    // It is logged with its path rather than dropped without a trace.
    if (kept)
        qCWarning(veylDataLog).noquote() << "Datei der Schichtunterlage" << paper.id << "nicht geloescht, bleibt"
                                         << "bis zur Aufbewahrungsfrist:" << m_files.pathFor(file, session);
}

QCoro::Task<int> ShiftDocumentRepository::deleteForTrainRun(QString trainRunId)
{
    const VeylSession session = m_sessions.requireSession();
    checkManage(session);
    const QList<ShiftDocument> run = co_await fetchTrainRun(session, trainRunId);
    for (const ShiftDocument& paper : run)
        co_await remove(paper);
    co_return int(run.size());
}

QCoro::Task<int> ShiftDocumentRepository::reassignTrainRun(QString trainRunId, QString newDayKey, QString newUserId)
{
    const VeylSession session = m_sessions.requireSession();
    checkManage(session);
    checkDayKey(newDayKey);
    checkUserId(newUserId, kUserId);
    const QList<ShiftDocument> run = co_await fetchTrainRun(session, trainRunId);
    const VeylMap moved{{kUserId, newUserId},
                        {kDayKey, newDayKey},
                        {kDeleteAfter, deleteAfterFor(newDayKey)},
                        {kReadAt, VeylDelete{}}};
    int count = 0;
    for (const ShiftDocument& paper : run) {
        if (sameDocument(paper, newUserId, newDayKey))
            continue;
        if (co_await m_store.update(papers(), paper.id, moved, session))
            ++count;
    }
    co_return count;
}

QCoro::Task<QSet<QString>> ShiftDocumentRepository::moveShift(QString fromDayKey, int fromIndex,
                                                              std::optional<QStringList> labels, QString fromUserId,
                                                              QString toDayKey, int toIndex, QString toUserId,
                                                              QSet<QString> skip)
{
    const VeylSession session = m_sessions.requireSession();
    checkManage(session);
    checkDayKey(fromDayKey);
    checkDayKey(toDayKey);
    checkUserId(toUserId, kToUserId);
    checkIndex(toIndex, kToIndex);
    const VeylQuery query = VeylQuery::of(papers(), session,
                                          {VeylFilter{kUserId, VeylOp::isEqualTo, fromUserId},
                                           VeylFilter{kDayKey, VeylOp::isEqualTo, fromDayKey}});
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    const QList<ShiftDocument> day = decodeAll(documents);
    const VeylMap moved{{kUserId, toUserId},
                        {kDayKey, toDayKey},
                        {kShiftIndex, toIndex},
                        {kDeleteAfter, deleteAfterFor(toDayKey)},
                        {kReadAt, VeylDelete{}}};
    QSet<QString> movedIds;
    for (const ShiftDocument& paper : day) {
        if (!sameDocument(paper, fromUserId, fromDayKey) || skip.contains(paper.id)
            || (paper.trainRunId && !paper.trainRunId->isEmpty()) || !paper.shiftIndex)
            continue;
        bool ofShift = *paper.shiftIndex == fromIndex;
        if (ofShift && labels) {
            ofShift = fromIndex >= 0 && fromIndex < labels->size()
                      && (!paper.shiftLabel || *paper.shiftLabel == labels->at(fromIndex));
        }
        if (ofShift) {
            co_await m_store.update(papers(), paper.id, moved, session);
            movedIds.insert(paper.id);
        } else if (*paper.shiftIndex > fromIndex) {
            const VeylMap up{{kShiftIndex, *paper.shiftIndex - 1}};
            co_await m_store.update(papers(), paper.id, up, session);
        }
    }
    co_return movedIds;
}

QCoro::Task<bool> ShiftDocumentRepository::admits(VeylFileArea area, QString folder, VeylSession session) const
{
    if (area != VeylFileArea::shiftDocuments)
        co_return false;
    if (session.hasAnyRole(managers()))
        co_return true;
    const std::optional<VeylDocument> stored = co_await m_store.read(papers(), folder, session);
    if (!stored)
        co_return false;
    const std::optional<ShiftDocument> paper = ShiftDocumentCodec::read(*stored);
    co_return paper && !paper->pending && paper->userId == session.user().value();
}

} // namespace veyl::shift_documents
