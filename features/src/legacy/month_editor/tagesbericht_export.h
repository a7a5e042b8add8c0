#pragma once

#include "monats_editor_stand.h"

#include "legacy/roster_admin/tagesbericht_fuer_tag.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::legacy::month_editor {

// The figures of a report day from the employee's month proof, waiting at
// most `limit`: none when the source has none, fails or is late (each logged
// with "Monatsrechnung fuer den Tagesbericht nicht ladbar: "). A late answer
// is dropped.
[[nodiscard]] QCoro::Task<std::optional<::veyl::legacy::roster_admin::TagesberichtZahlen>>
tagesberichtKennzahlen(std::shared_ptr<::veyl::legacy::roster_admin::TagesberichtZahlenQuelle> quelle, QDate tag,
                       std::chrono::milliseconds limit);

// The office's view of an employee's records for the day report: the
// contract in force now (read through the session narrowed to the
// employee; none when missing or unreadable), the tenant's roster rules
// (the defaults when unreadable) and the employee's days of the year with
// the status "urlaub" (a failing read fails the export).
class VerwaltungTagesberichtDaten final : public ::veyl::legacy::roster_admin::TagesberichtDaten {
public:
    VerwaltungTagesberichtDaten(const ::veyl::compat::Ruduvuza& basis, QString mitarbeiterId, DateTime jetzt);
    ~VerwaltungTagesberichtDaten() override;

    [[nodiscard]] QCoro::Task<std::optional<::veyl::personnel_file::HrEmployeeData>> vertrag() override;
    [[nodiscard]] QCoro::Task<::veyl::roster::TenantRosterSettings> vorgaben() override;
    [[nodiscard]] QCoro::Task<int> urlaubstage(int jahr) override;

private:
    std::unique_ptr<::veyl::compat::Ruduvuza> m_basis;
    QString m_mitarbeiterId;
    DateTime m_jetzt;
};

// What the day report export reads and where the report goes; replaceable
// in tests.
struct TagesberichtExportQuellen {
    // The employee's records the report prints.
    std::function<std::unique_ptr<::veyl::legacy::roster_admin::TagesberichtDaten>(::veyl::compat::AppUser, DateTime)>
        daten;
    // The payroll figures of the employee; this build has no payroll engine,
    // so the default source never has any.
    std::function<std::shared_ptr<::veyl::legacy::roster_admin::TagesberichtZahlenQuelle>(::veyl::compat::AppUser)>
        zahlen;
    std::chrono::milliseconds zahlenLimit{30000};
    // Clock, folder and company signature of the report (the per-user
    // temporary folder by default).
    ::veyl::legacy::roster_admin::DailyReportPdfService::Umgebung umgebung;
    // Opens the written file with its default program; false when nothing
    // took it.
    std::function<bool(QString)> oeffnen;
};
TagesberichtExportQuellen tagesberichtExportQuellen(const ::veyl::compat::Ruduvuza& basis);

// Prints the daily report of the day open in the month editor, for the
// whole day or for one shift together with the other shifts of its customer,
// and opens the file. The page is busy meanwhile; the form is never changed
// (a narrowed day is a copy). The page answers
// `MonatsEditorSeite::tagesberichtExportieren` with `exportieren`.
class TagesberichtExport : public QObject {
    Q_OBJECT
public:
    TagesberichtExport(MonatsEditorSeite& seite, TagesberichtExportQuellen quellen, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<void> exportieren(std::optional<int> schicht);

    // The file of the last export; empty before one or after a failure.
    const QString& letzterPfad() const { return m_letzterPfad; }

    // "Fehler beim PDF-Export: " and the failure.
    static QString fehlerText(const QString& fehler);

private:
    MonatsEditorSeite& m_seite;
    TagesberichtExportQuellen m_quellen;
    QString m_letzterPfad;
};

} // namespace veyl::legacy::month_editor
