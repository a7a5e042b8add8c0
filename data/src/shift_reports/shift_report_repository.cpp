#include "shift_reports/shift_report_repository.h"

#include "roster/day_keys.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_once.h"
#include "value/veyl_value.h"

#include <algorithm>

namespace veyl::shift_reports {

namespace {

const QString kUserId = QStringLiteral("userId");
const QString kTenantId = QStringLiteral("tenantId");
const QString kUpdatedAt = QStringLiteral("updatedAt");
const QString kStatus = QStringLiteral("status");
const QString kIsClosed = QStringLiteral("isClosed");
const QString kDate = QStringLiteral("date");
const QString kDateKey = QStringLiteral("dateKey");
const QString kActivityType = QStringLiteral("activityType");
const QString kSchemaVersion = QStringLiteral("schemaVersion");
const QString kTrainNumber = QStringLiteral("trainNumber");
const QString kLocation = QStringLiteral("location");
const QString kDs100 = QStringLiteral("ds100");
const QString kStation = QStringLiteral("station");
const QString kCity = QStringLiteral("city");
const QString kReferenceSnapshots = QStringLiteral("referenceSnapshots");
const QString kAudit = QStringLiteral("audit");
const QString kWagonListIds = QStringLiteral("wagonListIds");
const QString kMeldezettelIds = QStringLiteral("meldezettelIds");
const QString kDamageProtocolIds = QStringLiteral("damageProtocolIds");
const QString kBrakeSlipIds = QStringLiteral("brakeSlipIds");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kId = QStringLiteral("id");
const QString kReason = QStringLiteral("reason");

const VeylCollection& reports() { return collections::shiftReports; }

const ShiftReportCodec& reportCodec()
{
    static const ShiftReportCodec instance;
    return instance;
}

const QList<VeylRole>& maintainers()
{
    static const QList<VeylRole> roles{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};
    return roles;
}

QString checkedId(const QString& id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(QStringLiteral("Ein Bericht braucht eine Kennung"), kId, id);
    return trimmed;
}

void checkReopen(const VeylSession& session, const QString& reason)
{
    if (!session.hasAnyRole(maintainers()))
        throw VeylWriteDenied(reports().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                              session.roles());
    if (reason.trimmed().isEmpty())
        throw ArgumentError(QStringLiteral("Ohne Grund kein Oeffnen"), kReason, reason);
}

std::optional<QString> blankToNone(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// The stored list's non-empty entries as text, then the id when it is new.
VeylList withId(const VeylDocument* stored, const QString& field, const std::optional<QString>& id)
{
    QStringList entries;
    if (stored)
        for (const VeylValue& value : stored->data().value(field).isList() ? stored->data().value(field).toList()
                                                                          : VeylList())
            if (const std::optional<QString> text = value.textForm(); text && !text->isEmpty())
                entries.append(*text);
    if (const std::optional<QString> added = blankToNone(id); added && !entries.contains(*added))
        entries.append(*added);
    VeylList list;
    for (const QString& entry : entries)
        list.push_back(entry);
    return list;
}

QString textOf(const VeylMap& map, const QString& key)
{
    return map.value(key).textForm().value_or(QString()).trimmed();
}

// What linkToDay merges into the day's report.
VeylMap linkFields(const std::optional<VeylDocument>& stored, const DateTime& day,
                   const std::optional<QString>& damageProtocolId, const std::optional<QString>& reportSlipId,
                   const std::optional<VeylMap>& snapshot, const std::optional<QString>& wagonListId)
{
    const VeylDocument* report = stored ? &*stored : nullptr;
    const VeylMap none;
    const VeylMap& data = report ? report->data() : none;

    VeylMap snapshots = data.value(kReferenceSnapshots).isMap() ? data.value(kReferenceSnapshots).toMap() : VeylMap();
    if (const std::optional<QString> listId = blankToNone(wagonListId); listId && snapshot && !snapshot->isEmpty())
        snapshots.insert(*listId, *snapshot);
    const VeylValue& storedLocation = data.value(kLocation);
    const bool needsLocation = !storedLocation.isMap() || textOf(storedLocation.toMap(), kStation).isEmpty();
    const bool hasTrainNumber = !textOf(data, kTrainNumber).isEmpty();

    VeylMap update;
    if (!report) {
        update.insert(kDate, day);
        update.insert(kDateKey, roster::day_keys::dayKeyOf(day));
        update.insert(kActivityType, QStringLiteral("Kastelor-Dienst"));
        update.insert(kStatus, QStringLiteral("draft"));
        update.insert(kIsClosed, false);
        update.insert(kSchemaVersion, 2);
    }
    update.insert(kWagonListIds, withId(report, kWagonListIds, wagonListId));
    update.insert(kMeldezettelIds, withId(report, kMeldezettelIds, reportSlipId));
    update.insert(kDamageProtocolIds, withId(report, kDamageProtocolIds, damageProtocolId));
    update.insert(kBrakeSlipIds, withId(report, kBrakeSlipIds, std::nullopt));
    if (!hasTrainNumber && snapshot) {
        const QString trainNumber = textOf(*snapshot, QStringLiteral("zugnummer"));
        if (!trainNumber.isEmpty())
            update.insert(kTrainNumber, trainNumber);
    }
    if (needsLocation && snapshot) {
        const QString station = textOf(*snapshot, QStringLiteral("bahnhof"));
        const QString ds100 = textOf(*snapshot, kDs100);
        if (!station.isEmpty() || !ds100.isEmpty()) {
            VeylMap location = storedLocation.isMap() ? storedLocation.toMap() : VeylMap();
            location.insert(kStation, station.isEmpty() ? VeylValue() : VeylValue(station));
            location.insert(kDs100, ds100.isEmpty() ? VeylValue() : VeylValue(ds100));
            update.insert(kLocation, location);
        }
    }
    if (!snapshots.isEmpty())
        update.insert(kReferenceSnapshots, snapshots);
    return update;
}

} // namespace

ShiftReportSigned::ShiftReportSigned(QString id)
    : StateError(QStringLiteral("ShiftReportSigned(") + id + u')'), m_id(std::move(id))
{
}

ShiftReportSummary ShiftReportCodec::read(const VeylDocument& document) const
{
    document.requireString(kUserId);
    ShiftReportSummary summary;
    summary.id = document.id();
    summary.dateKey = document.string(kDateKey).value_or(QString());
    if (const std::optional<VeylMap> location = document.map(kLocation)) {
        const VeylDocument place(document.path(), document.id(), *location);
        summary.location = ShiftSummaryLocation{place.string(kDs100).value_or(QString()),
                                                place.string(kStation).value_or(QString()),
                                                place.string(kCity).value_or(QString())};
    }
    return summary;
}

VeylMap ShiftReportCodec::write(const ShiftReportSummary&) const
{
    throw StateError(QStringLiteral("Schichtberichte werden nicht ueber die Kurzansicht geschrieben"));
}

std::optional<QString> ShiftReportCodec::idOf(const ShiftReportSummary& report) const
{
    if (report.id.isEmpty())
        return std::nullopt;
    return report.id;
}

QList<VeylRecord> sortedNewestFirst(QList<VeylRecord> records)
{
    std::stable_sort(records.begin(), records.end(), [](const VeylRecord& a, const VeylRecord& b) {
        const std::optional<DateTime> atA = a.data.value(kCreatedAt).toTimestamp();
        const std::optional<DateTime> atB = b.data.value(kCreatedAt).toTimestamp();
        if (atA && atB)
            return *atA > *atB;
        return atA.has_value() && !atB.has_value();
    });
    return records;
}

ShiftReportRepository::ShiftReportRepository(VeylStore* store, const VeylSessionSource* sessions)
    : VeylRepository<ShiftReportSummary>(store, sessions, collections::shiftReports, &reportCodec())
{
}

QString ShiftReportRepository::idFor(const QString& userId, const DateTime& day)
{
    return userId + u'_' + roster::day_keys::dayKeyOf(day);
}

bool ShiftReportRepository::isSignedDocument(const VeylDocument& document)
{
    const std::optional<QString> status = document.string(kStatus);
    return status == QStringLiteral("signed") || status == QStringLiteral("archived");
}

void ShiftReportRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    ++m_unreadable;
    qCWarning(veylDataLog).noquote() << "Schichtbericht" << document.id() << "nicht lesbar:" << error.message();
}

QCoro::Task<std::optional<VeylDocument>> ShiftReportRepository::documentById(QString id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    const VeylSession current = session();
    co_return co_await store().read(collection(), trimmed, current);
}

QCoro::Task<QString> ShiftReportRepository::record(QString id, Change change, bool forced)
{
    const QString trimmed = checkedId(id);
    const VeylSession current = session();
    VeylStore* store = &this->store();
    VeylWriteDecision decide = [store, current, trimmed, change, forced](
                                   const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        const VeylCollection& collection = reports();
        if (stored) {
            if (!store->belongsTo(collection, *stored, current))
                throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::foreignDocument,
                                      collection.writeAccess(), current.roles());
            const std::optional<QString> author = stored->string(kUserId);
            if (author && *author != current.user().value() && !current.hasAnyRole(maintainers()))
                throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::notAuthor,
                                      VeylWriteRules::maintenance, current.roles());
            if (!forced && isSignedDocument(*stored))
                throw ShiftReportSigned(trimmed);
        }
        std::optional<VeylMap> fields = change(stored);
        if (!fields)
            return std::nullopt;
        VeylMap map;
        for (const auto& [key, value] : *fields)
            if (key != kUserId && key != kTenantId)
                map.insert(key, value);
        if (!stored || !stored->string(kUserId))
            map.insert(kUserId, current.user().value());
        map.insert(kUpdatedAt, VeylServerTime{});
        return map;
    };
    co_await store->writeChecked(collection(), trimmed, current, std::move(decide));
    co_return trimmed;
}

QCoro::Task<QString> ShiftReportRepository::recordDocument(QString id, VeylMap fields)
{
    Change change = [fields](const std::optional<VeylDocument>&) -> std::optional<VeylMap> { return fields; };
    co_return co_await record(std::move(id), std::move(change), false);
}

QCoro::Task<QString> ShiftReportRepository::submit(QString id)
{
    Change change = [](const std::optional<VeylDocument>&) -> std::optional<VeylMap> {
        return VeylMap{{kStatus, QStringLiteral("submitted")}};
    };
    co_return co_await record(std::move(id), std::move(change), false);
}

bool ShiftReportRepository::mayReopen() const
{
    const std::optional<VeylSession> current = sessionSource().sessionOrNull();
    return current && current->hasAnyRole(maintainers());
}

QCoro::Task<void> ShiftReportRepository::reopen(QString id, QString reason)
{
    const VeylSession current = session();
    checkReopen(current, reason);
    const QString by = current.user().value();
    const QString why = reason.trimmed();
    // The count is taken from the report as read in the write's transaction.
    Change change = [by, why](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (!stored)
            return std::nullopt;
        const VeylValue& storedAudit = stored->data().value(kAudit);
        VeylMap audit = storedAudit.isMap() ? storedAudit.toMap() : VeylMap();
        const VeylValue& count = audit.value(u"reopenCount");
        audit.insert(QStringLiteral("reopenCount"), count.isNumber() ? qint64(count.toDouble()) + 1 : qint64(1));
        audit.insert(QStringLiteral("lastReopenReason"), why);
        audit.insert(QStringLiteral("lastReopenBy"), by);
        audit.insert(QStringLiteral("lastReopenAt"), VeylServerTime{});
        return VeylMap{{kStatus, QStringLiteral("reopened")}, {kIsClosed, false}, {kAudit, audit}};
    };
    co_await record(std::move(id), std::move(change), true);
}

VeylStream<QList<VeylDocument>> ShiftReportRepository::watchDocuments(std::optional<QString> userId)
{
    return veylStreamOrFailure<QList<VeylDocument>>([&] {
        QList<VeylFilter> filters;
        if (userId)
            filters.append(VeylFilter{kUserId, VeylOp::isEqualTo, *userId});
        return store().watch(query(filters)).map([](const QList<VeylDocument>& documents) {
            QList<VeylDocument> sorted = documents;
            std::stable_sort(sorted.begin(), sorted.end(), [](const VeylDocument& a, const VeylDocument& b) {
                const QString keyA = a.string(kDateKey).value_or(QString());
                const QString keyB = b.string(kDateKey).value_or(QString());
                if (keyA != keyB)
                    return keyA > keyB;
                return a.id() > b.id();
            });
            return sorted;
        });
    });
}

QCoro::Task<QString> ShiftReportRepository::linkToDay(std::optional<QString> damageProtocolId, DateTime day,
                                                      std::optional<QString> reportSlipId,
                                                      std::optional<VeylMap> wagonListSnapshot,
                                                      std::optional<QString> wagonListId)
{
    const VeylSession current = session();
    const DateTime midnight = DateTime::local(day.year(), day.month(), day.day());
    const QString id = idFor(current.user().value(), midnight);
    Change change = [midnight, damageProtocolId, reportSlipId, wagonListSnapshot,
                     wagonListId](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        return linkFields(stored, midnight, damageProtocolId, reportSlipId, wagonListSnapshot, wagonListId);
    };
    co_return co_await record(id, std::move(change), false);
}

} // namespace veyl::shift_reports
