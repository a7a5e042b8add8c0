#pragma once

#include "dienstplan_excel_generator.h"

#include "legacy/compat/app_user.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace veyl::compat {
class ProtokollKopf;
}

namespace veyl::legacy::roster_admin {
class TagesberichtDaten;
class TagesberichtZahlenQuelle;
struct TagesberichtZahlen;
} // namespace veyl::legacy::roster_admin

namespace veyl::roster {
struct TenantRosterSettings;
}

// The daily report workbook of a roster day, gathered the way the roster
// page's export menu needs it: the payroll's day figures where there are
// any, else the roster's own hours; the tenant's rules and accounting
// contact; the employee's personnel number; the company header and logo.
namespace veyl::legacy::roster::bericht {

// What the roster page knows itself of the day and the month, for a day
// without payroll figures.
struct TagesberichtRosterZahlen {
    // The planned and actual hours of the day as the roster counts them.
    double planStunden = 0;
    double istStunden = 0;
    // The roster's hour total of the month; none while it is not counted.
    std::optional<double> monatsStunden;
    // The page shows the driver view.
    bool fahrerAnsicht = true;
};

struct TagesberichtMappeUmgebung {
    // The company header of the signed-in user's tenant
    // (`ProtokollKopf::laden` when empty).
    std::function<QCoro::Task<compat::ProtokollKopf>()> kopf;
    // The local time of the creation note (the system's clock when empty).
    std::function<DateTime()> uhr;
};

// The report's inputs: hours and per diem from the figures, else the
// roster's planned and actual hours and 0 for the rest; the month's hours
// from the figures, else the roster's; the minimum hours from the figures,
// else the tenant's, else 8; the break rule from the figures, else the
// tenant's (paid unless it says otherwise); the display name, "Unbekannt"
// without one.
TagesberichtMappeEingaben tagesberichtMappeEingaben(QDate datum, day_document::DayData tag,
                                                    const compat::AppUser& nutzer,
                                                    const std::optional<QString>& personalnummer,
                                                    const veyl::roster::TenantRosterSettings& einstellungen,
                                                    const std::optional<roster_admin::TagesberichtZahlen>& zahlen,
                                                    const TagesberichtRosterZahlen& roster,
                                                    const compat::ProtokollKopf& kopf);

// The one call of the export menu: gathers contract, tenant settings,
// figures and company header and gives the workbook's bytes. The writer's
// errors pass on to the caller.
[[nodiscard]] QCoro::Task<QByteArray> tagesberichtMappeBytes(QDate datum, day_document::DayData tag,
                                                             compat::AppUser nutzer, roster_admin::TagesberichtDaten& daten,
                                                             roster_admin::TagesberichtZahlenQuelle& zahlen,
                                                             TagesberichtRosterZahlen roster,
                                                             TagesberichtMappeUmgebung umgebung = {});

} // namespace veyl::legacy::roster::bericht
