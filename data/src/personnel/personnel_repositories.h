#pragma once

#include "own_records/own_records_repository.h"
#include "qualification/qualification_records.h"
#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "staff/employee.h"

#include "document/veyl_record.h"
#include "files/veyl_file_ref.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::personnel {

// The field sets of the personnel file's documents.
namespace HrRecordFields {
// The 28 fields of "stammdaten", the only ones written there.
const QStringList& masterData();
// The 5 fields of "beschaeftigung".
const QStringList& employment();
// The 2 fields of "zeitkonto": "monat" (month text), "stand" (balance).
const QStringList& timeAccount();
// The 80 fields an employee sees of his own contract record.
const QStringList& ownHrRecord();
// The 10 fields of the own train-driver record.
const QStringList& ownTrainDriver();
// The 8 fields of the train-driver mirror "train_driver_data".
const QStringList& trainDriverMirror();
} // namespace HrRecordFields

// The monthly payroll receipts under the employee ("hr_details",
// "payroll_<yyyyMM>"), written once and never changed.
namespace PayrollReceiptFields {
// "schema", "userId", "month", "salaryConfidential", "completedAt",
// "completedByUid", "periodStart", "periodEnd", "payload".
const QStringList& all();
// "payroll_" + the month key; ArgumentError "kein Monat JJJJMM" (month)
// unless it is six digits.
QString documentId(const QString& monthKey);
} // namespace PayrollReceiptFields

// The session for an employee's file: the session itself for its own user,
// else narrowed with forEmployee (office roles only: StateError "Fremde
// Akten oeffnet nur die Verwaltung. Vorhanden: …").
VeylSession sessionForFile(const VeylSession& session, const QString& userId);

// An employee's read-only view of his own personnel file, roster month,
// train-driver data and proofs; with a session narrowed to an employee, the
// office's view of that file. Writes nothing.
class OwnHrRecordRepository {
public:
    OwnHrRecordRepository(VeylStore& store, const VeylSessionSource& sessions);

    // False without session; else the tenant feature "myHrRecord".
    [[nodiscard]] QCoro::Task<bool> enabledForSession();
    // "contract_data" with the master data laid over it; the employee sees
    // only the own-record fields, an office user acting for him all. None
    // when there is no contract record. A failing master-data read counts
    // as no master data.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> contract();
    // The day documents of the month (year as 4 digits, month as 2).
    [[nodiscard]] QCoro::Task<QList<VeylRecord>> rosterMonth(int year, int month);
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> ownTenant();
    // The first "train_drivers" record linked to the user, reduced to the
    // own train-driver fields.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> ownTrainDriver();
    // "train_driver_data" reduced to the mirror fields.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> trainDriverMirror();
    [[nodiscard]] QCoro::Task<QList<staff::KastelorSupervision>> ownSupervisions();
    [[nodiscard]] QCoro::Task<QList<staff::AccompaniedRun>> ownAccompaniedRuns();

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The office's reads and writes of "hr_personnel" ("stammdaten",
// "beschaeftigung", "zeitkonto"). Each write takes only its document's field
// set (a null value removes the field), is stamped with the acting user
// ("geaendertVon", "geaendertAm", "tenantId") and has its role rule: master
// data owner, admin, dispatcher; employment and time account owner, admin,
// accounting; one's own file only owner and admin (VeylWriteDenied
// missingRole otherwise, nothing written).
class HrPersonnelRepository {
public:
    HrPersonnelRepository(VeylStore& store, const VeylSessionSource& sessions);

    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> masterData(QString userId);
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> timeAccount(QString userId);
    // The employment fields of "beschaeftigung", then the master-data fields
    // of "stammdaten", those present.
    [[nodiscard]] QCoro::Task<VeylMap> load(QString userId);
    [[nodiscard]] QCoro::Task<void> saveMasterData(QString userId, VeylMap fields);
    [[nodiscard]] QCoro::Task<void> mirrorEmployment(QString userId, VeylMap fields);
    [[nodiscard]] QCoro::Task<void> mirrorTimeAccount(QString userId, QString month, double balance);

    // The contract with each master-data field the master data holds (also
    // an empty one) laid over it.
    static VeylMap overlay(const VeylMap& contract, const std::optional<VeylMap>& masterData);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The payroll receipts. create looks the month's receipt up and writes it in
// one store transaction, so two writers never both create it.
class PayrollReceiptRepository {
public:
    PayrollReceiptRepository(VeylStore& store, const VeylSessionSource& sessions);

    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> read(QString userId, QString monthKey);
    // Owner, admin, accounting only (VeylWriteDenied missingRole); a key
    // outside the receipt fields: ArgumentError "kein Feld eines Belegs"
    // (document); true when written, false when the month has a receipt.
    [[nodiscard]] QCoro::Task<bool> create(QString userId, QString monthKey, VeylMap receipt);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The staff register "employees"; reads only.
class EmployeeCodec final : public VeylCodec<staff::Employee> {
public:
    staff::Employee read(const VeylDocument& document) const override;
    // The register is kept by the office application: refuses (StateError).
    VeylMap write(const staff::Employee& employee) const override;
    std::optional<QString> idOf(const staff::Employee& employee) const override;
};

class EmployeeRepository final : public VeylRepository<staff::Employee> {
public:
    // unreadable: told of every document the codec cannot read.
    EmployeeRepository(VeylStore* store, const VeylSessionSource* sessions, UnreadableDocument unreadable);

    // Every employee by last name, then first name, ignoring case.
    [[nodiscard]] QCoro::Task<QList<staff::Employee>> byName();

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_unreadable;
};

// The signed-in employee's own personnel documents ("employee_documents").
class EmployeeDocumentRepository final : public OwnRecordsRepository<VeylRecord> {
public:
    EmployeeDocumentRepository(VeylStore* store, const VeylSessionSource* sessions);

    // The file of the record's "speicherPfad" when it lies directly in the
    // user's own folder of the tenant's employee documents; none otherwise.
    std::optional<VeylFileRef> fileRefOf(const VeylRecord& record) const;
};

} // namespace veyl::personnel
