#include "qualification/qualification_records.h"

#include "staff_ratings/staff_ratings.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "log/data_log.h"

#include <algorithm>

namespace veyl::qualification {

using staff::AccompaniedRun;
using staff::KastelorSupervision;
using staff::LocalKnowledge;

namespace {

const QList<VeylRole>& proofReaders()
{
    static const QList<VeylRole> roles{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::teamLead,
                                       VeylRole::accounting};
    return roles;
}

QString textOrEmpty(const VeylDocument& document, const QString& key) { return document.string(key).value_or(QString()); }

QSet<QString> setOf(const VeylDocument& document, const QString& key)
{
    const QStringList list = document.stringList(key);
    return QSet<QString>(list.begin(), list.end());
}

// A text of any stored value, trimmed; empty for none.
QString looseText(const VeylValue& value) { return value.textForm().value_or(QString()).trimmed(); }

const VeylMap& mapOrEmpty(const VeylDocument& document, const QString& key)
{
    static const VeylMap empty;
    const VeylValue& value = document.data().value(key);
    return value.isMap() ? value.toMap() : empty;
}

QStringList activitiesOf(const VeylDocument& document, const QString& key)
{
    QStringList out;
    const VeylValue& value = document.data().value(key);
    if (!value.isList())
        return out;
    for (const VeylValue& entry : value.toList()) {
        const QString text = looseText(entry);
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

[[noreturn]] void refuseWrite()
{
    throw StateError(QStringLiteral("Nachweise schreiben die Formulare, nicht dieser Leser."));
}

// Whether the session may read the proofs of the person.
bool mayReadProofsOf(const VeylSession& session, const QString& personId)
{
    return session.hasAnyRole(proofReaders()) || personId == session.user().value();
}

const QString kExamineeId = QStringLiteral("examineeId");
const QString kSupervisionDate = QStringLiteral("supervisionDate");
const QString kEmployeeId = QStringLiteral("employeeId");
const QString kRideDate = QStringLiteral("rideDate");

void logUnreadable(const char* what, const VeylDocument& document, const VeylFieldError& error)
{
    qCWarning(veylDataLog).noquote() << what << document.id() << "nicht lesbar:" << error.message();
}

} // namespace

// --- Codecs ------------------------------------------------------------------------

std::optional<QString> AccompaniedRunCodec::textOrNone(const VeylValue& value)
{
    const QString text = looseText(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

KastelorSupervision KastelorSupervisionCodec::read(const VeylDocument& document) const
{
    const VeylMap& data = document.data();
    KastelorSupervision record;
    record.id = document.id();
    record.examineeId = AccompaniedRunCodec::textOrNone(data.value(u"examineeId"));
    record.examineeName = textOrEmpty(document, QStringLiteral("examineeName"));
    record.examineeBirthDate = document.timestamp(QStringLiteral("examineeBirthDate"));
    record.examinerName = textOrEmpty(document, QStringLiteral("examinerName"));
    record.examinerRoles = setOf(document, QStringLiteral("examinerRoles"));
    record.supervisionDate = document.timestamp(QStringLiteral("supervisionDate"));
    record.followUpDate = document.timestamp(QStringLiteral("followUpDate"));
    record.createdAt = document.timestamp(QStringLiteral("createdAt"));
    record.supervisionLocation = textOrEmpty(document, QStringLiteral("supervisionLocation"));
    record.trainNumber = textOrEmpty(document, QStringLiteral("trainNumber"));
    record.supervisionStartTime = textOrEmpty(document, QStringLiteral("supervisionStartTime"));
    record.supervisionEndTime = textOrEmpty(document, QStringLiteral("supervisionEndTime"));
    for (const QString& section : KastelorSupervision::sectionKeys()) {
        std::map<QString, staff::CheckpointStatus>& statuses = record.checkpoints[section];
        for (const auto& [checkpoint, value] : mapOrEmpty(document, section))
            statuses[checkpoint] = staff::CheckpointStatuses::fromStored(value);
        // "supervisionCheckpoints" keeps its remarks in "supervisionRemarks".
        QString remarksField = section;
        remarksField.replace(QStringLiteral("Checkpoints"), QStringLiteral("Remarks"));
        std::map<QString, QString>& remarks = record.remarks[section];
        for (const auto& [checkpoint, value] : mapOrEmpty(document, remarksField)) {
            const QString remark = looseText(value);
            if (!remark.isEmpty())
                remarks[checkpoint] = remark;
        }
    }
    for (const VeylMap& point : document.maps(QStringLiteral("technicalDiscussionPoints")))
        record.technicalDiscussionPoints.push_back(
            staff::TechnicalDiscussionPoint{looseText(point.value(u"topic")),
                                            staff::CheckpointStatuses::fromStored(point.value(u"status")),
                                            looseText(point.value(u"remark"))});
    record.safetyDefectsOccurred = document.boolean(QStringLiteral("safetyDefectsOccurred"));
    record.knowledgeGapsOccurred = document.boolean(QStringLiteral("knowledgeGapsOccurred"));
    record.furtherMeasuresRequired = document.boolean(QStringLiteral("furtherMeasuresRequired"));
    record.safetyDefectsDetails = textOrEmpty(document, QStringLiteral("safetyDefectsDetails"));
    record.knowledgeGapsDetails = textOrEmpty(document, QStringLiteral("knowledgeGapsDetails"));
    record.furtherMeasuresDetails = textOrEmpty(document, QStringLiteral("furtherMeasuresDetails"));
    record.examineeSignatureUrl = AccompaniedRunCodec::textOrNone(data.value(u"examineeSignatureUrl"));
    record.examinerSignatureUrl = AccompaniedRunCodec::textOrNone(data.value(u"examinerSignatureUrl"));
    return record;
}

VeylMap KastelorSupervisionCodec::write(const KastelorSupervision&) const { refuseWrite(); }

std::optional<QString> KastelorSupervisionCodec::idOf(const KastelorSupervision& record) const
{
    return record.id.isEmpty() ? std::nullopt : std::optional<QString>(record.id);
}

AccompaniedRun AccompaniedRunCodec::read(const VeylDocument& document) const
{
    const VeylMap& data = document.data();
    AccompaniedRun record;
    record.id = document.id();
    record.employeeId = textOrNone(data.value(u"employeeId"));
    record.employeeName = textOrEmpty(document, QStringLiteral("employeeName"));
    record.employeeBirthDate = document.timestamp(QStringLiteral("employeeBirthDate"));
    record.functionGroup = setOf(document, QStringLiteral("functionGroup"));
    record.euLicenseNumber = textOrEmpty(document, QStringLiteral("euLicenseNumber"));
    record.tfIdNumber = textOrEmpty(document, QStringLiteral("tfIdNumber"));
    record.supervisorName = textOrEmpty(document, QStringLiteral("supervisorName"));
    record.supervisorRoles = setOf(document, QStringLiteral("supervisorRoles"));
    record.createdAt = document.timestamp(QStringLiteral("createdAt"));
    record.rideDate = document.timestamp(QStringLiteral("rideDate"));
    record.startTime = textOrEmpty(document, QStringLiteral("startTime"));
    record.endTime = textOrEmpty(document, QStringLiteral("endTime"));
    record.company = textOrEmpty(document, QStringLiteral("company"));
    record.locoNumber = textOrEmpty(document, QStringLiteral("locoNumber"));
    record.trainNumber = textOrEmpty(document, QStringLiteral("trainNumber"));
    record.departureStation = textOrEmpty(document, QStringLiteral("departureStation"));
    record.arrivalStation = textOrEmpty(document, QStringLiteral("arrivalStation"));
    record.etcsLevel = textOrEmpty(document, QStringLiteral("etcsLevel"));
    record.departureTime = data.value(u"departureTime").textForm().value_or(QString());
    record.arrivalTime = data.value(u"arrivalTime").textForm().value_or(QString());
    for (const QString& scope : AccompaniedRun::scopeKeys()) {
        std::map<QString, bool>& ticked = record.scopes[scope];
        for (const auto& [item, value] : mapOrEmpty(document, scope)) {
            if (value.isBool())
                ticked[item] = value.toBool();
            else if (value.isNumber())
                ticked[item] = value.toDouble() != 0;
        }
    }
    for (const QString& section : AccompaniedRun::sectionKeys()) {
        std::map<QString, staff::EvaluationStatus>& ratings = record.evaluations[section];
        for (const auto& [item, value] : mapOrEmpty(document, section))
            ratings[item] = staff::EvaluationStatuses::fromStored(value);
    }
    record.safetyDefectsOccurred = document.boolean(QStringLiteral("safetyDefectsOccurred"));
    record.knowledgeGapsOccurred = document.boolean(QStringLiteral("knowledgeGapsOccurred"));
    record.substanceAbuseSigns = document.boolean(QStringLiteral("substanceAbuseSigns"));
    record.alcoholTestConducted = document.boolean(QStringLiteral("alcoholTestConducted"));
    record.employeeStatementMade = document.boolean(QStringLiteral("employeeStatementMade"));
    record.alcoholTestValue = textOrEmpty(document, QStringLiteral("alcoholTestValue"));
    record.performanceRating = int(document.integer(QStringLiteral("performanceRating")).value_or(0));
    record.performanceRemarks = textOrEmpty(document, QStringLiteral("performanceRemarks"));
    record.employeeStatementText = textOrEmpty(document, QStringLiteral("employeeStatementText"));
    record.employeeStatementName = data.value(u"employeeStatementName").textForm().value_or(QString());
    record.supervisorSignatureUrl = textOrNone(data.value(u"supervisorSignatureUrl"));
    record.employeeSignatureUrl = textOrNone(data.value(u"employeeSignatureUrl"));
    return record;
}

VeylMap AccompaniedRunCodec::write(const AccompaniedRun&) const { refuseWrite(); }

std::optional<QString> AccompaniedRunCodec::idOf(const AccompaniedRun& record) const
{
    return record.id.isEmpty() ? std::nullopt : std::optional<QString>(record.id);
}

LocalKnowledge LocalKnowledgeCodec::read(const VeylDocument& document) const
{
    LocalKnowledge record;
    record.id = document.id();
    record.locationLongName = document.requireString(QStringLiteral("locationLongName"));
    record.locationShortName = textOrEmpty(document, QStringLiteral("locationShortName"));
    record.evuName = textOrEmpty(document, QStringLiteral("evuName"));
    record.activities = activitiesOf(document, QStringLiteral("activities"));
    record.customActivities = activitiesOf(document, QStringLiteral("customActivities"));
    record.lastVisitedAt = document.timestamp(QStringLiteral("lastVisitedAt"));
    return record;
}

VeylMap LocalKnowledgeCodec::write(const LocalKnowledge&) const { refuseWrite(); }

std::optional<QString> LocalKnowledgeCodec::idOf(const LocalKnowledge& record) const
{
    return record.id.isEmpty() ? std::nullopt : std::optional<QString>(record.id);
}

// --- Repositories -----------------------------------------------------------------

namespace {

const KastelorSupervisionCodec& supervisionCodec()
{
    static const KastelorSupervisionCodec instance;
    return instance;
}

const AccompaniedRunCodec& runCodec()
{
    static const AccompaniedRunCodec instance;
    return instance;
}

const LocalKnowledgeCodec& knowledgeCodec()
{
    static const LocalKnowledgeCodec instance;
    return instance;
}

} // namespace

KastelorSupervisionRepository::KastelorSupervisionRepository(VeylStore* store, const VeylSessionSource* sessions)
    : VeylRepository<KastelorSupervision>(store, sessions, collections::supervisions, &supervisionCodec())
{
}

QCoro::Task<QList<KastelorSupervision>> KastelorSupervisionRepository::forExaminee(QString examineeId,
                                                                                  std::optional<int> limit)
{
    if (examineeId.isEmpty() || !mayReadProofsOf(session(), examineeId))
        co_return QList<KastelorSupervision>();
    const QList<VeylFilter> filters{VeylFilter{kExamineeId, VeylOp::isEqualTo, examineeId}};
    const QList<VeylOrder> order{VeylOrder{kSupervisionDate, true}};
    co_return co_await all(filters, limit, order);
}

void KastelorSupervisionRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    ++m_unreadable;
    logUnreadable("Ueberwachung", document, error);
}

AccompaniedRunRepository::AccompaniedRunRepository(VeylStore* store, const VeylSessionSource* sessions)
    : VeylRepository<AccompaniedRun>(store, sessions, collections::accompaniedRuns, &runCodec())
{
}

QCoro::Task<QList<AccompaniedRun>> AccompaniedRunRepository::forEmployee(QString employeeId, std::optional<int> limit)
{
    if (employeeId.isEmpty() || !mayReadProofsOf(session(), employeeId))
        co_return QList<AccompaniedRun>();
    const QList<VeylFilter> filters{VeylFilter{kEmployeeId, VeylOp::isEqualTo, employeeId}};
    const QList<VeylOrder> order{VeylOrder{kRideDate, true}};
    co_return co_await all(filters, limit, order);
}

void AccompaniedRunRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    ++m_unreadable;
    logUnreadable("Begleitfahrt", document, error);
}

LocalKnowledgeRepository::LocalKnowledgeRepository(VeylStore* store, const VeylSessionSource* sessions,
                                                   UnreadableDocument unreadable)
    : VeylRepository<LocalKnowledge>(store, sessions, collections::userLocalKnowledge, &knowledgeCodec()),
      m_unreadable(std::move(unreadable))
{
}

QCoro::Task<QList<LocalKnowledge>> LocalKnowledgeRepository::recentFirst()
{
    QList<LocalKnowledge> entries = co_await all();
    std::stable_sort(entries.begin(), entries.end(), [](const LocalKnowledge& a, const LocalKnowledge& b) {
        if (a.lastVisitedAt && b.lastVisitedAt)
            return *a.lastVisitedAt > *b.lastVisitedAt;
        if (a.lastVisitedAt || b.lastVisitedAt)
            return a.lastVisitedAt.has_value();
        return a.locationLabel() < b.locationLabel();
    });
    co_return entries;
}

bool LocalKnowledgeRepository::mayReadOthers(const VeylSession& session) { return session.hasRole(VeylRole::owner); }

void LocalKnowledgeRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    logUnreadable("Ortskenntnis", document, error);
    if (m_unreadable)
        m_unreadable(document, error);
}

RouteKnowledgeRepository::RouteKnowledgeRepository(VeylStore* store, const VeylSessionSource* sessions)
    : OwnRecordsRepository<VeylRecord>(store, sessions, collections::userRouteKnowledge, &veylRecordCodec())
{
}

} // namespace veyl::qualification
