#include "personal_data_export.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_links.h"
#include "files/veyl_file_store.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "store/veyl_sub_collections.h"

#include "json/veyl_json.h"

#include <QRegularExpression>

#include <algorithm>
#include <type_traits>

namespace veyl {

namespace {

const QString kFilesFolder = QStringLiteral("dateien/");

QStringList fieldList(std::initializer_list<const char16_t*> keys)
{
    QStringList list;
    list.reserve(qsizetype(keys.size()));
    for (const char16_t* key : keys)
        list.append(QString::fromUtf16(key));
    return list;
}

const QStringList& userFields()
{
    static const QStringList fields =
        fieldList({u"displayName", u"phoneNumber", u"email", u"federalState", u"tenantId", u"roles", u"accountType",
                   u"isAccessLocked", u"accessValidUntil", u"uiPreferences"});
    return fields;
}

const QStringList& trainDriverFields()
{
    static const QStringList fields = fieldList(
        {u"licenseNumber", u"licenseValidUntil", u"psychologicalFitnessDate", u"nextMedicalFitnessAppointment",
         u"customerApprovals", u"brakeCertifications", u"trainControlSystems", u"tractionTypes", u"vehicleSeries",
         u"technicalTraining", u"firebaseUserId", u"firstName", u"lastName", u"email", u"phoneNumber"});
    return fields;
}

const QStringList& trainDriverDataFields()
{
    static const QStringList fields =
        fieldList({u"trainDriverLicense", u"vehicleSeries", u"trainControlSystems", u"brakeCertifications",
                   u"tractionTypes", u"medicalFitnessUntil", u"psychologicalFitnessDate",
                   u"nextMedicalFitnessAppointment"});
    return fields;
}

// The contract part of the personnel file as the person may see it; notes
// of the management and everything else stay out.
const QStringList& contractDataFields()
{
    static const QStringList fields = fieldList({
        u"firstName", u"lastName", u"birthDate", u"birthPlace", u"nationality", u"gender", u"personnelNumber",
        u"taxId", u"socialSecurityNumber", u"iban", u"bic", u"bankName", u"phoneNumber", u"companyPhone",
        u"emergencyContactName", u"emergencyContactPhone", u"street", u"houseNumber", u"zipCode", u"city",
        u"isPrivateInsurance", u"insuranceName", u"entryDate", u"exitDate", u"employmentStatus", u"employmentRole",
        u"isApprentice", u"blockedEvuIds", u"approvedEvuIds", u"wagonInspectorLevel", u"brakeCertification",
        u"medicalFitnessUntil", u"medicalType", u"medicalFitnessIntervalYears", u"otherCompetencies",
        u"needsRetraining", u"retrainingNotes", u"nextSupervisionOverrideDate", u"salaryMode", u"salaryConfidential",
        u"monthlySalary", u"hourlyWage", u"weeklyHoursContract", u"monthlyTargetHours", u"vacationDaysPerYear",
        u"vacationCarryOverDays", u"vacationDayHours", u"payBreakTime", u"payCancelledShifts", u"zeitkontoAutomatik",
        u"minimumShiftHours", u"surchargesCumulate", u"nightSurchargePercent", u"sundaySurchargePercent",
        u"holidaySurchargePercent", u"surchargeStartHour", u"surchargeEndHour", u"travelPayMode", u"travelPayValue",
        u"travelPaySurcharges", u"travelPayOnFixedSalary", u"travelBillable", u"travelSurchargeStartHour",
        u"travelSurchargeEndHour", u"eligibleForPerDiem", u"perDiemSmall", u"perDiemLarge", u"overtimeBalance",
        u"overtimeBaseDate", u"workTrainAllowanceBasis", u"workTrainAllowanceCents", u"taxClass", u"childAllowances",
        u"churchTax", u"healthInsuranceExtraRate", u"statutoryHealthInsurance", u"privateHealthContribution",
        u"childrenUnder25", u"childlessOver23", u"monthlyTaxAllowance",
    });
    return fields;
}

const QString kContractData = QStringLiteral("contract_data");
const QString kTrainDriverData = QStringLiteral("train_driver_data");

// A value as the export writes it: JSON kinds as they are, instants as UTC
// ISO-8601 text, bytes as Base64, everything else as its text form.
VeylValue exported(const VeylValue& value)
{
    using Kind = VeylValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
    case Kind::Bool:
    case Kind::Int:
    case Kind::Double:
    case Kind::Text:
        return value;
    case Kind::Timestamp:
        return value.toTimestamp()->toUtc().toIso8601String();
    case Kind::Bytes:
        return QString::fromLatin1(value.toBytes().toBase64());
    case Kind::List: {
        VeylList list;
        list.reserve(value.toList().size());
        for (const VeylValue& item : value.toList())
            list.push_back(exported(item));
        return list;
    }
    case Kind::Map: {
        VeylMap map;
        for (const auto& [key, item] : value.toMap())
            map.insert(key, exported(item));
        return map;
    }
    default:
        break;
    }
    return value.textForm().value_or(QString());
}

VeylMap exportedMap(const VeylMap& map)
{
    VeylMap out;
    out.reserve(map.size());
    for (const auto& [key, value] : map)
        out.insert(key, exported(value));
    return out;
}

bool isSignature(const QString& key)
{
    static const QRegularExpression signature(QStringLiteral("Signature(Url)?$"));
    return signature.match(key).hasMatch();
}

struct Filtered {
    VeylMap kept;
    QSet<QString> withheld;
};

Filtered filtered(const VeylCollection& collection, const QString& id, const VeylMap& data,
                  const QSet<QString>& others)
{
    const std::optional<QStringList> allowed = PersonalDataExport::exportFieldsOf(collection, id);
    Filtered result;
    for (const auto& [key, value] : data) {
        if (isSignature(key) || others.contains(key) || (allowed && !allowed->contains(key)))
            result.withheld.insert(key);
        else
            result.kept.insert(key, value);
    }
    return result;
}

// A field's value as trimmed text, none when absent or empty.
std::optional<QString> fieldText(const VeylMap& data, const QString& field)
{
    return VeylDocument::stringOf(data.value(field));
}

// File references in insertion order, each once.
class RefList {
public:
    void add(const VeylFileRef& ref)
    {
        if (m_seen.contains(ref))
            return;
        m_seen.insert(ref);
        m_refs.append(ref);
    }
    const QList<VeylFileRef>& refs() const { return m_refs; }

private:
    QSet<VeylFileRef> m_seen;
    QList<VeylFileRef> m_refs;
};

QList<VeylFileRef> sortedRefs(const QSet<VeylFileRef>& refs)
{
    QList<VeylFileRef> list(refs.begin(), refs.end());
    std::sort(list.begin(), list.end(),
              [](const VeylFileRef& a, const VeylFileRef& b) { return a.textForm() < b.textForm(); });
    return list;
}

// The person's documents of one collection, found as its data subject says.
QCoro::Task<QList<VeylDocument>> readOwn(VeylStore* store, VeylCollection collection, VeylDataSubject subject,
                                         VeylSession session)
{
    const QString user = session.user().value();
    QList<VeylDocument> own;
    if (std::holds_alternative<SubjectBySeparation>(subject)) {
        if (collection == collections::hrDetails) {
            // Only the two parts of the personnel file that concern the
            // person; the payroll receipts and notes beside them are not read.
            for (const QString& id : {kContractData, kTrainDriverData})
                if (std::optional<VeylDocument> document = co_await store->read(collection, id, session))
                    own.append(std::move(*document));
            co_return own;
        }
        const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collection, session));
        for (const VeylDocument& document : documents) {
            if (!store->belongsTo(collection, document, session))
                continue;
            if (collection.scope() == VeylScope::perUser && fieldText(document.data(), QStringLiteral("userId")) != user)
                continue;
            own.append(document);
        }
        co_return own;
    }
    if (const auto* byField = std::get_if<SubjectByField>(&subject)) {
        const QString field = byField->field;
        const QList<VeylFilter> filters{VeylFilter{field, VeylOp::isEqualTo, VeylValue(user)}};
        const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collection, session, filters));
        for (const VeylDocument& document : documents)
            if (fieldText(document.data(), field) == user && store->belongsTo(collection, document, session))
                own.append(document);
        co_return own;
    }
    if (const auto* byAny = std::get_if<SubjectByAnyField>(&subject)) {
        QSet<QString> found;
        const QList<SubjectByAnyField::Side> sides = byAny->sides;
        for (const SubjectByAnyField::Side& side : sides) {
            const QList<VeylFilter> filters{VeylFilter{side.field, VeylOp::isEqualTo, VeylValue(user)}};
            const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collection, session, filters));
            for (const VeylDocument& document : documents) {
                if (found.contains(document.id()) || fieldText(document.data(), side.field) != user
                    || !store->belongsTo(collection, document, session))
                    continue;
                found.insert(document.id());
                own.append(document);
            }
        }
        co_return own;
    }
    if (std::holds_alternative<SubjectByDocumentId>(subject)) {
        if (std::optional<VeylDocument> document = co_await store->read(collection, user, session))
            own.append(std::move(*document));
        co_return own;
    }
    if (std::holds_alternative<SubjectByMembership>(subject)) {
        // Of a chat only whether it is a group and its name; the messages of
        // the others stay out.
        const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collection, session));
        for (const VeylDocument& document : documents) {
            if (!store->belongsTo(collection, document, session))
                continue;
            VeylMap reduced;
            for (const QString& key : {QStringLiteral("isGroup"), QStringLiteral("groupName")})
                if (const VeylValue* value = document.data().find(key))
                    reduced.insert(key, *value);
            own.append(VeylDocument(document.path(), document.id(), reduced));
        }
    }
    co_return own;
}

// The person's own messages of each chat of the section, with their
// attachments noted for the file export.
QCoro::Task<void> addOwnMessages(VeylStore* store, VeylCollection collection, PersonalDataSection* section,
                                 RefList* messageFiles, VeylSession session)
{
    const QString user = session.user().value();
    const QStringList chatIds = section->records.keys();
    for (const QString& chatId : chatIds) {
        const QList<VeylFilter> filters{VeylFilter{QStringLiteral("senderId"), VeylOp::isEqualTo, VeylValue(user)}};
        // Messages are reached only through a chat the person reads.
        const std::optional<VeylStore::SubCollections> chat =
            co_await VeylStore::SubCollections::open(*store, collection, chatId, session);
        QList<VeylDocument> messages;
        if (chat)
            messages = co_await chat->fetch(QStringLiteral("messages"), filters);
        VeylList own;
        for (const VeylDocument& message : messages) {
            if (fieldText(message.data(), QStringLiteral("senderId")) != user)
                continue;
            VeylMap entry{{"id", message.id()}};
            for (const auto& [key, value] : message.data())
                entry.insert(key, exported(value));
            own.push_back(entry);
            const VeylValue& attachments = message.data().value(u"attachments");
            if (!attachments.isList())
                continue;
            for (const VeylValue& attachment : attachments.toList()) {
                const VeylValue& name = attachment.isMap() ? attachment.toMap().value(u"storedName") : VeylValue();
                if (!name.isText())
                    continue;
                try {
                    messageFiles->add(VeylFileRef(VeylFileArea::chats, chatId, name.toText()));
                } catch (const ArgumentError&) {
                    // A stored name that is no path segment names no file of the chat.
                }
            }
        }
        VeylMap record = section->records.value(chatId).toMap();
        record.insert(QStringLiteral("messages"), own);
        section->records.insert(chatId, record);
    }
}

QCoro::Task<PersonalDataSection> readSection(VeylStore* store, VeylCollection collection, VeylDataSubject subject,
                                             RefList* recordFiles, RefList* messageFiles, VeylSession session)
{
    PersonalDataSection section{collection, {}, false, {}};
    const QString user = session.user().value();
    const QList<VeylDocument> documents = co_await readOwn(store, collection, subject, session);
    RefList files;
    RefList attachments;
    for (const VeylDocument& document : documents) {
        const QSet<QString> others = PersonalDataExport::othersFieldsOf(subject, document.data(), user);
        const Filtered kept = filtered(collection, document.id(), document.data(), others);
        section.records.insert(document.id(), exportedMap(kept.kept));
        section.withheldFields.unite(kept.withheld);
        for (const VeylFileRef& ref : sortedRefs(VeylFileLinks::refsOf(collection, kept.kept, session)))
            files.add(ref);
    }
    if (std::holds_alternative<SubjectByMembership>(subject))
        co_await addOwnMessages(store, collection, &section, &attachments, session);
    // Only a section read completely contributes its files.
    for (const VeylFileRef& ref : files.refs())
        recordFiles->add(ref);
    for (const VeylFileRef& ref : attachments.refs())
        messageFiles->add(ref);
    co_return section;
}

QCoro::Task<QList<PersonalDataFile>> readFiles(VeylFileStore* files, QList<VeylFileRef> refs, VeylSession session,
                                               const VeylFolderGuard* guard)
{
    QList<PersonalDataFile> read;
    if (!files)
        co_return read;
    for (const VeylFileRef& ref : refs) {
        try {
            std::optional<QByteArray> bytes = co_await files->read(ref, session, guard);
            if (bytes)
                read.append(PersonalDataFile{ref, std::move(*bytes)});
        } catch (...) {
            // A file that cannot be read is left out without a trace.
        }
    }
    co_return read;
}

QCoro::Task<PersonalDataBundle> collectFor(VeylStore* store, VeylFileStore* files, const VeylFolderGuard* chats,
                                           VeylSession session)
{
    RefList recordFiles;
    RefList messageFiles;
    PersonalDataBundle bundle;
    bundle.tenant = session.tenant().value();
    bundle.user = session.user().value();
    for (const VeylCollection& collection : PersonalDataExport::sources()) {
        const VeylDataSubject subject = VeylRetention::ruleOf(collection)->subject;
        bool failed = false;
        try {
            bundle.sections.append(co_await readSection(store, collection, subject, &recordFiles, &messageFiles, session));
        } catch (...) {
            failed = true;
        }
        // A collection the person cannot read is named, not skipped.
        if (failed)
            bundle.sections.append(PersonalDataSection{collection, {}, true, {}});
    }
    bundle.createdAt = DateTime::now();
    bundle.files = co_await readFiles(files, recordFiles.refs(), session, nullptr);
    bundle.files += co_await readFiles(files, messageFiles.refs(), session, chats);
    co_return bundle;
}

} // namespace

// --- PersonalDataBundle -----------------------------------------------------

VeylMap PersonalDataBundle::toJson() const
{
    VeylList sectionList;
    for (const PersonalDataSection& section : sections) {
        VeylMap entry{
            {"collection", scopeName(section.collection.scope()) + u'_' + section.collection.name()},
            {"category", personalDataCategoryName(VeylRetention::policyOf(section.collection).category)},
        };
        if (section.unavailable)
            entry.insert(QStringLiteral("unavailable"), true);
        if (!section.withheldFields.isEmpty()) {
            QStringList withheld(section.withheldFields.begin(), section.withheldFields.end());
            withheld.sort();
            VeylList keys;
            for (const QString& key : withheld)
                keys.push_back(key);
            entry.insert(QStringLiteral("withheldFields"), keys);
        }
        entry.insert(QStringLiteral("records"), section.records);
        sectionList.push_back(entry);
    }
    VeylList fileList;
    for (const PersonalDataFile& file : files)
        fileList.push_back(kFilesFolder + file.ref.textForm());
    return VeylMap{
        {"format", "veyl-personal-data-v1"},
        {"createdAt", createdAt.toUtc().toIso8601String()},
        {"tenant", tenant},
        {"user", user},
        {"retentionTable", QString::fromUtf16(VeylRetention::kVersion)},
        {"sections", sectionList},
        {"files", fileList},
    };
}

QByteArray PersonalDataBundle::toJsonText() const
{
    return VeylJson::toIndentedUtf8(toJson()) + '\n';
}

QMap<PersonalDataCategory, int> PersonalDataBundle::countsByCategory() const
{
    QMap<PersonalDataCategory, int> counts;
    for (const PersonalDataSection& section : sections)
        counts[VeylRetention::policyOf(section.collection).category] += int(section.records.size());
    return counts;
}

int PersonalDataBundle::recordCount() const
{
    int count = 0;
    for (const PersonalDataSection& section : sections)
        count += int(section.records.size());
    return count;
}

bool PersonalDataBundle::hasUnavailable() const
{
    return std::any_of(sections.begin(), sections.end(), [](const PersonalDataSection& s) { return s.unavailable; });
}

// --- PersonalDataExport -----------------------------------------------------

PersonalDataExport::PersonalDataExport(VeylStore& store, const VeylSessionSource& sessions, VeylFileStore* files,
                                       const VeylFolderGuard& chats)
    : m_store(&store), m_sessions(&sessions), m_files(files), m_chats(&chats)
{
}

QCoro::Task<PersonalDataBundle> PersonalDataExport::collect() const
{
    return collectFor(m_store, m_files, m_chats, m_sessions->requireSession());
}

QList<VeylCollection> PersonalDataExport::sources()
{
    QList<VeylCollection> sources;
    for (const VeylCollection& collection : VeylRetention::covered()) {
        const VeylRetentionRule* rule = VeylRetention::ruleOf(collection);
        if (rule && !std::holds_alternative<SubjectNone>(rule->subject))
            sources.append(collection);
    }
    return sources;
}

std::optional<QStringList> PersonalDataExport::exportFieldsOf(const VeylCollection& collection,
                                                              const QString& documentId)
{
    if (collection == collections::users)
        return userFields();
    if (collection == collections::trainDrivers)
        return trainDriverFields();
    if (collection == collections::hrDetails) {
        if (documentId == kTrainDriverData)
            return trainDriverDataFields();
        if (documentId == kContractData)
            return contractDataFields();
        return QStringList();
    }
    return std::nullopt;
}

QSet<QString> PersonalDataExport::othersFieldsOf(const VeylDataSubject& subject, const VeylMap& document,
                                                 const QString& userId)
{
    const auto* byAny = std::get_if<SubjectByAnyField>(&subject);
    if (!byAny)
        return {};
    std::optional<QSet<QString>> common;
    QSet<QString> all;
    for (const SubjectByAnyField::Side& side : byAny->sides) {
        const QSet<QString> fields(side.withheld.begin(), side.withheld.end());
        all.unite(fields);
        if (fieldText(document, side.field) != userId)
            continue;
        if (common)
            common->intersect(fields);
        else
            common = fields;
    }
    return common.value_or(all);
}

} // namespace veyl
