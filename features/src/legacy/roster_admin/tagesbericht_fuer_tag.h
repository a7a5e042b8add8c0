#pragma once

#include "daily_report_pdf_service.h"

#include "roster/tenant_roster_settings.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace veyl::legacy::roster {
class DienstplanDaten;
}

namespace veyl::legacy::roster_admin {

// The payroll figures of a report day. The payroll engine computes them;
// where it cannot (an incomplete month, a failure, no engine in this build)
// there are none and the report prints its own figures only.
struct TagesberichtZahlen {
    double planStunden = 0;
    double istStunden = 0;
    // Hours topped up to the planned or minimum time.
    double aufstockungsStunden = 0;
    std::optional<bool> pausenBezahlt;
    std::optional<double> mindestStunden;
    double feiertagsStunden = 0;
    double nachtStunden = 0;
    double sonntagsStunden = 0;
    double istStundenMonat = 0;
    double verpflegung = 0; // euros
};

// Where the figures come from; the payroll engine plugs in here.
class TagesberichtZahlenQuelle {
public:
    virtual ~TagesberichtZahlenQuelle() = default;
    // None when the month of the date cannot be evaluated.
    [[nodiscard]] virtual QCoro::Task<std::optional<TagesberichtZahlen>> zahlen(QDate datum) = 0;
};

// The source of a build without payroll engine: never any figures.
class KeineTagesberichtZahlen final : public TagesberichtZahlenQuelle {
public:
    [[nodiscard]] QCoro::Task<std::optional<TagesberichtZahlen>> zahlen(QDate datum) override;
};

// What the report reads of the employee's records.
class TagesberichtDaten {
public:
    virtual ~TagesberichtDaten() = default;
    // The contract data; none when there are none or they cannot be read.
    [[nodiscard]] virtual QCoro::Task<std::optional<personnel_file::HrEmployeeData>> vertrag() = 0;
    // The tenant's roster settings: how it pays working time and its
    // accounting contact (the defaults without settings).
    [[nodiscard]] virtual QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben() = 0;
    // The employee's days of the calendar year with the status holiday.
    [[nodiscard]] virtual QCoro::Task<int> urlaubstage(int jahr) = 0;
};

// The signed-in employee's own records through the roster's data access:
// his contract record (none when it is missing or unreadable), the tenant's
// roster settings and his holiday days of the year.
class DienstplanTagesberichtDaten final : public TagesberichtDaten {
public:
    explicit DienstplanTagesberichtDaten(roster::DienstplanDaten daten);
    ~DienstplanTagesberichtDaten() override;

    [[nodiscard]] QCoro::Task<std::optional<personnel_file::HrEmployeeData>> vertrag() override;
    [[nodiscard]] QCoro::Task<veyl::roster::TenantRosterSettings> vorgaben() override;
    [[nodiscard]] QCoro::Task<int> urlaubstage(int jahr) override;

private:
    std::unique_ptr<roster::DienstplanDaten> m_daten;
};

// The report's inputs from what was gathered: pauses and minimum hours from
// the figures, else from the contract, else from the tenant, else paid and
// 8 hours (a negative minimum counts as not set); leave left = the
// contract's days per year (30 without contract) less the holiday days.
TagesberichtEingaben tagesberichtEingaben(QDate datum, day_document::DayData tag, compat::AppUser nutzer,
                                          std::optional<personnel_file::HrEmployeeData> vertrag,
                                          const veyl::roster::WorkTimePolicy& vorgaben, int urlaubstage,
                                          const std::optional<TagesberichtZahlen>& zahlen);

// The day for the report of one chosen shift: when the day's shifts belong
// to at least two customers (shifts without one not counted), only the
// shifts of the chosen shift's customer (letter case ignored); otherwise the
// whole day.
day_document::DayData tagFuerSchicht(const day_document::DayData& tag, int schicht);

// The one call of the roster page: gathers contract, tenant rules, leave and
// figures and writes the day's report; gives the path of the written file.
[[nodiscard]] QCoro::Task<QString> tagesberichtPdfSchreiben(QDate datum, day_document::DayData tag,
                                                            compat::AppUser nutzer, TagesberichtDaten& daten,
                                                            TagesberichtZahlenQuelle& zahlen,
                                                            DailyReportPdfService::Umgebung umgebung = {});

} // namespace veyl::legacy::roster_admin
