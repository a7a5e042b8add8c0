#include "personnel/personnel_repositories.h"

#include "roster/day_keys.h"
#include "tenant/tenant_feature_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "files/veyl_file_area.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <algorithm>

namespace veyl::personnel {

namespace {

const QString kContractData = QStringLiteral("contract_data");
const QString kTrainDriverData = QStringLiteral("train_driver_data");
const QString kStammdaten = QStringLiteral("stammdaten");
const QString kBeschaeftigung = QStringLiteral("beschaeftigung");
const QString kZeitkonto = QStringLiteral("zeitkonto");
const QString kFirebaseUserId = QStringLiteral("firebaseUserId");
const QString kMyHrRecord = QStringLiteral("myHrRecord");
const QString kDocument = QStringLiteral("document");
const QString kSpeicherPfad = QStringLiteral("speicherPfad");

constexpr WriteByRoles kMasterDataRule{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher};
constexpr WriteByRoles kEmploymentRule{VeylRole::owner, VeylRole::admin, VeylRole::accounting};

QStringList words(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

VeylMap reduced(const VeylMap& data, const QStringList& fields)
{
    VeylMap out;
    for (const QString& field : fields)
        if (data.contains(field))
            out.insert(field, data.value(field));
    return out;
}

std::optional<VeylRecord> recordOf(const std::optional<VeylDocument>& document)
{
    if (!document)
        return std::nullopt;
    return VeylRecord{document->id(), document->data()};
}

// Who may write one of the personnel documents for the user.
void checkPersonnelWrite(const VeylSession& session, const QString& userId, const WriteByRoles& rule)
{
    const bool own = userId == session.user().value();
    const bool allowed = own ? session.hasAnyRole({VeylRole::owner, VeylRole::admin}) : rule.allows(session);
    if (!allowed)
        throw VeylWriteDenied(collections::hrPersonnel.name(), VeylWriteDenialReason::missingRole, rule, session.roles());
}

// The fields of the set from the caller's map (null removes the field),
// stamped with the acting user.
VeylMap personnelFields(const VeylMap& fields, const QStringList& allowed, const VeylSession& acting)
{
    VeylMap out;
    for (const auto& [key, value] : fields) {
        if (!allowed.contains(key))
            continue;
        out.insert(key, value.isNull() ? VeylValue(VeylDelete{}) : value);
    }
    out.insert(QStringLiteral("geaendertVon"), acting.user().value());
    out.insert(QStringLiteral("geaendertAm"), VeylServerTime{});
    out.insert(QStringLiteral("tenantId"), acting.tenant().value());
    return out;
}

QString monthPrefix(int year, int month)
{
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

void checkReceipt(const VeylSession& session, const VeylMap& receipt, const QString& monthKey)
{
    if (!VeylWriteRules::billing.allows(session))
        throw VeylWriteDenied(collections::hrDetails.name(), VeylWriteDenialReason::missingRole, VeylWriteRules::billing,
                              session.roles());
    QStringList unknown;
    for (const auto& [key, value] : receipt)
        if (!PayrollReceiptFields::all().contains(key))
            unknown.append(key);
    if (!unknown.isEmpty())
        throw ArgumentError(QStringLiteral("kein Feld eines Belegs"), kDocument, unknown);
    PayrollReceiptFields::documentId(monthKey);
}

} // namespace

// --- Field sets ----------------------------------------------------------------------

const QStringList& HrRecordFields::masterData()
{
    static const QStringList fields = words(
        {"firstName", "lastName", "birthDate", "birthPlace", "nationality", "gender", "personnelNumber", "phoneNumber",
         "companyPhone", "emergencyContactName", "emergencyContactPhone", "street", "houseNumber", "zipCode", "city",
         "blockedEvuIds", "approvedEvuIds", "wagonInspectorLevel", "brakeCertification", "medicalFitnessUntil",
         "medicalType", "medicalFitnessIntervalYears", "otherCompetencies", "needsRetraining", "retrainingNotes",
         "nextSupervisionOverrideDate", "onboardingChecklist", "onboardingCompleted"});
    return fields;
}

const QStringList& HrRecordFields::employment()
{
    static const QStringList fields = words({"entryDate", "exitDate", "employmentStatus", "employmentRole", "isApprentice"});
    return fields;
}

const QStringList& HrRecordFields::timeAccount()
{
    static const QStringList fields = words({"monat", "stand"});
    return fields;
}

const QStringList& HrRecordFields::ownHrRecord()
{
    static const QStringList fields = words(
        {"firstName", "lastName", "birthDate", "birthPlace", "nationality", "gender", "personnelNumber", "taxId",
         "socialSecurityNumber", "iban", "bic", "bankName", "phoneNumber", "companyPhone", "emergencyContactName",
         "emergencyContactPhone", "street", "houseNumber", "zipCode", "city", "isPrivateInsurance", "insuranceName",
         "entryDate", "exitDate", "employmentStatus", "employmentRole", "isApprentice", "blockedEvuIds",
         "approvedEvuIds", "wagonInspectorLevel", "brakeCertification", "medicalFitnessUntil", "medicalType",
         "medicalFitnessIntervalYears", "otherCompetencies", "needsRetraining", "retrainingNotes",
         "nextSupervisionOverrideDate", "salaryMode", "salaryConfidential", "monthlySalary", "hourlyWage",
         "weeklyHoursContract", "monthlyTargetHours", "vacationDaysPerYear", "vacationCarryOverDays",
         "vacationDayHours", "payBreakTime", "payCancelledShifts", "zeitkontoAutomatik", "minimumShiftHours",
         "surchargesCumulate", "nightSurchargePercent", "sundaySurchargePercent", "holidaySurchargePercent",
         "surchargeStartHour", "surchargeEndHour", "travelPayMode", "travelPayValue", "travelPaySurcharges",
         "travelPayOnFixedSalary", "travelBillable", "travelSurchargeStartHour", "travelSurchargeEndHour",
         "eligibleForPerDiem", "perDiemSmall", "perDiemLarge", "overtimeBalance", "overtimeBaseDate",
         "workTrainAllowanceBasis", "workTrainAllowanceCents", "taxClass", "childAllowances", "churchTax",
         "healthInsuranceExtraRate", "statutoryHealthInsurance", "privateHealthContribution", "childrenUnder25",
         "childlessOver23", "monthlyTaxAllowance"});
    return fields;
}

const QStringList& HrRecordFields::ownTrainDriver()
{
    static const QStringList fields = words(
        {"licenseNumber", "licenseValidUntil", "psychologicalFitnessDate", "nextMedicalFitnessAppointment",
         "customerApprovals", "brakeCertifications", "trainControlSystems", "tractionTypes", "vehicleSeries",
         "technicalTraining"});
    return fields;
}

const QStringList& HrRecordFields::trainDriverMirror()
{
    static const QStringList fields = words(
        {"trainDriverLicense", "vehicleSeries", "trainControlSystems", "brakeCertifications", "tractionTypes",
         "medicalFitnessUntil", "psychologicalFitnessDate", "nextMedicalFitnessAppointment"});
    return fields;
}

const QStringList& PayrollReceiptFields::all()
{
    static const QStringList fields = words({"schema", "userId", "month", "salaryConfidential", "completedAt",
                                             "completedByUid", "periodStart", "periodEnd", "payload"});
    return fields;
}

QString PayrollReceiptFields::documentId(const QString& monthKey)
{
    return QStringLiteral("payroll_") + roster::day_keys::checkMonth(monthKey);
}

VeylSession sessionForFile(const VeylSession& session, const QString& userId)
{
    if (userId == session.user().value())
        return session;
    return session.forEmployee(UserId(userId));
}

// --- Own personnel file -------------------------------------------------------------

OwnHrRecordRepository::OwnHrRecordRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

QCoro::Task<bool> OwnHrRecordRepository::enabledForSession()
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session)
        co_return false;
    const TenantFeatureRepository features(m_store);
    const TenantFeatures loaded = co_await features.load(*session);
    co_return loaded.isEnabled(kMyHrRecord);
}

QCoro::Task<std::optional<VeylRecord>> OwnHrRecordRepository::contract()
{
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> contract = co_await m_store.read(collections::hrDetails, kContractData, session);
    if (!contract)
        co_return std::nullopt;
    std::optional<VeylMap> master;
    try {
        const std::optional<VeylDocument> stored = co_await m_store.read(collections::hrPersonnel, kStammdaten, session);
        if (stored)
            master = stored->data();
    } catch (...) {
        // Without master data the contract alone is shown.
    }
    VeylMap overlaid = HrPersonnelRepository::overlay(contract->data(), master);
    const bool office = session.clerk() && *session.clerk() != session.user();
    if (!office)
        overlaid = reduced(overlaid, HrRecordFields::ownHrRecord());
    co_return VeylRecord{contract->id(), overlaid};
}

QCoro::Task<QList<VeylRecord>> OwnHrRecordRepository::rosterMonth(int year, int month)
{
    const VeylSession session = m_sessions.requireSession();
    const QString prefix = monthPrefix(year, month);
    const QList<VeylDocument> days = co_await m_store.fetchByIdPrefix(collections::dailyEntries, prefix, session);
    QList<VeylRecord> records;
    for (const VeylDocument& day : days)
        records.append(VeylRecord{day.id(), day.data()});
    co_return records;
}

QCoro::Task<std::optional<VeylRecord>> OwnHrRecordRepository::ownTenant()
{
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> tenant = co_await m_store.read(collections::tenants, session.tenant().value(), session);
    co_return recordOf(tenant);
}

QCoro::Task<std::optional<VeylRecord>> OwnHrRecordRepository::ownTrainDriver()
{
    const VeylSession session = m_sessions.requireSession();
    const VeylQuery query = VeylQuery::of(collections::trainDrivers, session,
                                          {VeylFilter{kFirebaseUserId, VeylOp::isEqualTo, session.user().value()}}, {}, 1);
    const QList<VeylDocument> drivers = co_await m_store.fetch(query);
    if (drivers.isEmpty())
        co_return std::nullopt;
    co_return VeylRecord{drivers.first().id(), reduced(drivers.first().data(), HrRecordFields::ownTrainDriver())};
}

QCoro::Task<std::optional<VeylRecord>> OwnHrRecordRepository::trainDriverMirror()
{
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> mirror = co_await m_store.read(collections::hrDetails, kTrainDriverData, session);
    if (!mirror)
        co_return std::nullopt;
    co_return VeylRecord{mirror->id(), reduced(mirror->data(), HrRecordFields::trainDriverMirror())};
}

QCoro::Task<QList<staff::KastelorSupervision>> OwnHrRecordRepository::ownSupervisions()
{
    const VeylSession session = m_sessions.requireSession();
    qualification::KastelorSupervisionRepository supervisions(&m_store, &m_sessions);
    co_return co_await supervisions.forExaminee(session.user().value());
}

QCoro::Task<QList<staff::AccompaniedRun>> OwnHrRecordRepository::ownAccompaniedRuns()
{
    const VeylSession session = m_sessions.requireSession();
    qualification::AccompaniedRunRepository runs(&m_store, &m_sessions);
    co_return co_await runs.forEmployee(session.user().value());
}

// --- Personnel documents --------------------------------------------------------------

HrPersonnelRepository::HrPersonnelRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylMap HrPersonnelRepository::overlay(const VeylMap& contract, const std::optional<VeylMap>& masterData)
{
    VeylMap out = contract;
    if (!masterData)
        return out;
    for (const QString& field : HrRecordFields::masterData())
        if (masterData->contains(field))
            out.insert(field, masterData->value(field));
    return out;
}

QCoro::Task<std::optional<VeylRecord>> HrPersonnelRepository::masterData(QString userId)
{
    const VeylSession session = sessionForFile(m_sessions.requireSession(), userId);
    const std::optional<VeylDocument> stored = co_await m_store.read(collections::hrPersonnel, kStammdaten, session);
    co_return recordOf(stored);
}

QCoro::Task<std::optional<VeylRecord>> HrPersonnelRepository::timeAccount(QString userId)
{
    const VeylSession session = sessionForFile(m_sessions.requireSession(), userId);
    const std::optional<VeylDocument> stored = co_await m_store.read(collections::hrPersonnel, kZeitkonto, session);
    co_return recordOf(stored);
}

QCoro::Task<VeylMap> HrPersonnelRepository::load(QString userId)
{
    const VeylSession session = sessionForFile(m_sessions.requireSession(), userId);
    const std::optional<VeylDocument> master = co_await m_store.read(collections::hrPersonnel, kStammdaten, session);
    const std::optional<VeylDocument> employment = co_await m_store.read(collections::hrPersonnel, kBeschaeftigung, session);
    VeylMap loaded;
    if (employment)
        loaded = reduced(employment->data(), HrRecordFields::employment());
    if (master)
        for (const auto& [key, value] : reduced(master->data(), HrRecordFields::masterData()))
            loaded.insert(key, value);
    co_return loaded;
}

QCoro::Task<void> HrPersonnelRepository::saveMasterData(QString userId, VeylMap fields)
{
    const VeylSession acting = m_sessions.requireSession();
    checkPersonnelWrite(acting, userId, kMasterDataRule);
    const VeylSession session = sessionForFile(acting, userId);
    const VeylMap map = personnelFields(fields, HrRecordFields::masterData(), acting);
    co_await m_store.write(collections::hrPersonnel, kStammdaten, map, session);
}

QCoro::Task<void> HrPersonnelRepository::mirrorEmployment(QString userId, VeylMap fields)
{
    const VeylSession acting = m_sessions.requireSession();
    checkPersonnelWrite(acting, userId, kEmploymentRule);
    const VeylSession session = sessionForFile(acting, userId);
    const VeylMap map = personnelFields(fields, HrRecordFields::employment(), acting);
    co_await m_store.write(collections::hrPersonnel, kBeschaeftigung, map, session);
}

QCoro::Task<void> HrPersonnelRepository::mirrorTimeAccount(QString userId, QString month, double balance)
{
    const VeylSession acting = m_sessions.requireSession();
    checkPersonnelWrite(acting, userId, kEmploymentRule);
    const VeylSession session = sessionForFile(acting, userId);
    const VeylMap fields{{HrRecordFields::timeAccount().at(0), month}, {HrRecordFields::timeAccount().at(1), balance}};
    const VeylMap map = personnelFields(fields, HrRecordFields::timeAccount(), acting);
    co_await m_store.write(collections::hrPersonnel, kZeitkonto, map, session);
}

// --- Payroll receipts -------------------------------------------------------------------

PayrollReceiptRepository::PayrollReceiptRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

QCoro::Task<std::optional<VeylRecord>> PayrollReceiptRepository::read(QString userId, QString monthKey)
{
    const QString id = PayrollReceiptFields::documentId(monthKey);
    const VeylSession session = sessionForFile(m_sessions.requireSession(), userId);
    const std::optional<VeylDocument> stored = co_await m_store.read(collections::hrDetails, id, session);
    co_return recordOf(stored);
}

QCoro::Task<bool> PayrollReceiptRepository::create(QString userId, QString monthKey, VeylMap receipt)
{
    const VeylSession acting = m_sessions.requireSession();
    checkReceipt(acting, receipt, monthKey);
    const QString id = PayrollReceiptFields::documentId(monthKey);
    const VeylSession session = sessionForFile(acting, userId);
    VeylMap map = receipt;
    map.insert(PayrollReceiptFields::all().at(4), VeylServerTime{});
    map.insert(PayrollReceiptFields::all().at(5), acting.user().value());
    // Looked up and created in one transaction: of two writers of the same
    // month only one creates the receipt, the other answers false.
    VeylWriteDecision decide = [map](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (stored)
            return std::nullopt;
        return map;
    };
    co_return co_await m_store.writeChecked(collections::hrDetails, id, session, std::move(decide));
}

// --- Staff register ------------------------------------------------------------------------

staff::Employee EmployeeCodec::read(const VeylDocument& document) const
{
    staff::Employee employee;
    employee.id = document.id();
    employee.firstName = document.string(QStringLiteral("firstName")).value_or(QString());
    employee.lastName = document.string(QStringLiteral("lastName")).value_or(QString());
    employee.function = document.string(QStringLiteral("function"));
    employee.firebaseUserId = document.string(kFirebaseUserId);
    employee.medicalType = document.string(QStringLiteral("medicalType"));
    employee.medicalFitnessUntil = document.timestamp(QStringLiteral("medicalFitnessUntil"));
    employee.wagonInspectorCertification = document.string(QStringLiteral("wagonInspectorCertification"));
    employee.brakeCertification = document.string(QStringLiteral("brakeCertification"));
    employee.needsRetraining = document.boolean(QStringLiteral("needsRetraining")).value_or(false);
    employee.nextSupervisionOverrideDate = document.timestamp(QStringLiteral("nextSupervisionOverrideDate"));
    employee.otherCompetencies = document.stringList(QStringLiteral("otherCompetencies"));
    employee.blockedEvuIds = document.stringList(QStringLiteral("blockedEvuIds"));
    return employee;
}

VeylMap EmployeeCodec::write(const staff::Employee&) const
{
    throw StateError(QStringLiteral("Das Personalverzeichnis pflegt die Verwaltung."));
}

std::optional<QString> EmployeeCodec::idOf(const staff::Employee& employee) const
{
    return employee.id.isEmpty() ? std::nullopt : std::optional<QString>(employee.id);
}

namespace {
const EmployeeCodec& employeeCodec()
{
    static const EmployeeCodec instance;
    return instance;
}
} // namespace

EmployeeRepository::EmployeeRepository(VeylStore* store, const VeylSessionSource* sessions, UnreadableDocument unreadable)
    : VeylRepository<staff::Employee>(store, sessions, collections::employees, &employeeCodec()),
      m_unreadable(std::move(unreadable))
{
}

QCoro::Task<QList<staff::Employee>> EmployeeRepository::byName()
{
    QList<staff::Employee> employees = co_await all();
    std::stable_sort(employees.begin(), employees.end(),
                     [](const staff::Employee& a, const staff::Employee& b) { return a.compareTo(b) < 0; });
    co_return employees;
}

void EmployeeRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    qCWarning(veylDataLog).noquote() << "Mitarbeiter" << document.id() << "nicht lesbar:" << error.message();
    if (m_unreadable)
        m_unreadable(document, error);
}

// --- Employee documents ----------------------------------------------------------------------

EmployeeDocumentRepository::EmployeeDocumentRepository(VeylStore* store, const VeylSessionSource* sessions)
    : OwnRecordsRepository<VeylRecord>(store, sessions, collections::employeeDocuments, &veylRecordCodec())
{
}

std::optional<VeylFileRef> EmployeeDocumentRepository::fileRefOf(const VeylRecord& record) const
{
    const VeylSession current = session();
    const QString user = current.user().value();
    const QString folder = QStringLiteral("tenants/") + current.tenant().value() + u'/'
                           + VeylFileAreas::folder(VeylFileArea::employeeDocuments) + u'/' + user + u'/';
    const QString path = record.data.value(kSpeicherPfad).toText();
    if (!path.startsWith(folder))
        return std::nullopt;
    const QString name = path.mid(folder.size());
    if (name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    try {
        return VeylFileRef(VeylFileArea::employeeDocuments, user, name);
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

} // namespace veyl::personnel
