#include "veyl_catalog.h"

#include "catalog/destination_row.h"
#include "errors/errors.h"
#include "features/app_manual/app_manual_help.h"
#include "legacy/legacy_catalog/legacy_destinations.h"
#include "veyl_localizations.h"

namespace veyl::VeylCatalog {

namespace {

using catalog::DestinationRow;

const QStringList kOffice = {QStringLiteral("owner"), QStringLiteral("dispatcher"), QStringLiteral("admin"),
                             QStringLiteral("accounting")};

QList<VeylDestination> buildNewer()
{
    // Both manual destinations share one label, so they show the same name.
    const VeylTextFn manualLabel = VEYL_MESSAGE(manualTitle);
    return {
        DestinationRow(QStringLiteral("dashboard"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(navDashboard))
            .tags(VEYL_MESSAGE(navDashboard))
            .page(QStringLiteral("DashboardPage"))
            .flags("A")
            .glyph(QStringLiteral("dashboard"))
            .build(),
        DestinationRow(QStringLiteral("calendar"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(calendarTitle))
            .tags(VEYL_MESSAGE(calendarTags))
            .page(QStringLiteral("CalendarPage"))
            .glyph(QStringLiteral("event_note"))
            .build(),
        DestinationRow(QStringLiteral("absenceOverview"), QStringLiteral("dispatch"))
            .label(VEYL_MESSAGE(absenceOverviewTitle))
            .tags(VEYL_MESSAGE(absenceOverviewTags))
            .page(QStringLiteral("AbsenceOverviewPage"), {{QStringLiteral("showAppBar"), false}})
            .roles(kOffice)
            .glyph(QStringLiteral("event_busy"))
            .build(),
        DestinationRow(QStringLiteral("appManual"), QStringLiteral("misc"))
            .label(manualLabel)
            .tags(VEYL_MESSAGE(manualTags))
            .page(QStringLiteral("AppManualPage"), app_manual::fieldHandbook())
            .flags("O")
            .glyphs(QStringLiteral("help_outline"), QStringLiteral("help"))
            .build(),
        DestinationRow(QStringLiteral("dispoManual"), QStringLiteral("misc"))
            .label(manualLabel)
            .tags(VEYL_MESSAGE(manualTags))
            .page(QStringLiteral("AppManualPage"), app_manual::dispoHandbook())
            .flags("O")
            .glyphs(QStringLiteral("help_outline"), QStringLiteral("help"))
            .build(),
        DestinationRow(QStringLiteral("trainList"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navTrainList))
            .tags(VEYL_MESSAGE(tagsTrainList))
            .page(QStringLiteral("TrainListPage"))
            .flags("A")
            .glyph(QStringLiteral("view_list"))
            .build(),
        DestinationRow(QStringLiteral("damage"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navDamage))
            .tags(VEYL_MESSAGE(tagsDamage))
            .page(QStringLiteral("DamageListPage"))
            .flags("B")
            .glyph(QStringLiteral("report"))
            .build(),
        DestinationRow(QStringLiteral("wagons"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navWagonDatabase))
            .tags(VEYL_MESSAGE(tagsWagonDatabase))
            .page(QStringLiteral("WagonDatabasePage"))
            .glyph(QStringLiteral("train"))
            .build(),
        DestinationRow(QStringLiteral("staff"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(staffTitle))
            .tags(VEYL_MESSAGE(tagsStaff))
            .page(QStringLiteral("StaffPage"))
            .glyph(QStringLiteral("badge"))
            .build(),
        DestinationRow(QStringLiteral("supervisions"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navSupervisions))
            .tags(VEYL_MESSAGE(tagsSupervisions))
            .page(QStringLiteral("SupervisionListPage"))
            .glyph(QStringLiteral("fact_check"))
            .build(),
        DestinationRow(QStringLiteral("accompaniedRuns"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navAccompaniedRuns))
            .tags(VEYL_MESSAGE(tagsAccompaniedRuns))
            .page(QStringLiteral("AccompaniedRunListPage"))
            .glyph(QStringLiteral("co_present"))
            .build(),
        DestinationRow(QStringLiteral("shiftSwaps"), QStringLiteral("dispatch"))
            .label(VEYL_MESSAGE(navShiftSwaps))
            .tags(VEYL_MESSAGE(tagsShiftSwaps))
            .page(QStringLiteral("ShiftSwapDispoPage"))
            .roles({QStringLiteral("owner"), QStringLiteral("admin"), QStringLiteral("dispatcher")})
            .glyphs(QStringLiteral("swap_horiz"), QStringLiteral("swap_horizontal_circle"))
            .build(),
        DestinationRow(QStringLiteral("shiftSwapBoard"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navShiftSwapBoard))
            .tags(VEYL_MESSAGE(tagsShiftSwapBoard))
            .page(QStringLiteral("ShiftSwapEmployeeView"), {{QStringLiteral("text"), QString()}})
            .glyphs(QStringLiteral("swap_horiz"), QStringLiteral("swap_horizontal_circle"))
            .build(),
        DestinationRow(QStringLiteral("dataCheck"), QStringLiteral("admin"))
            .label(VEYL_MESSAGE(navDataCheck))
            .tags(VEYL_MESSAGE(tagsDataCheck))
            .page(QStringLiteral("DataCheckPage"))
            .glyph(QStringLiteral("cloud"))
            .build(),
    };
}

} // namespace

const QList<VeylDestination>& newerDestinations()
{
    static const QList<VeylDestination> rows = buildNewer();
    return rows;
}

const QList<VeylDestination>& all()
{
    static const QList<VeylDestination> rows = newerDestinations() + legacy::legacyDestinations();
    return rows;
}

const QStringList& fieldPickIds()
{
    static const QStringList ids = {
        QStringLiteral("dashboard"),         QStringLiteral("appManual"),
        QStringLiteral("wagonListPro"),      QStringLiteral("wagonListLight"),
        QStringLiteral("trainPreparation"),  QStringLiteral("damageProtocol"),
        QStringLiteral("wagonCounter"),      QStringLiteral("securing"),
        QStringLiteral("shiftReports"),      QStringLiteral("luChecklist"),
        QStringLiteral("helper"),            QStringLiteral("lineCategory"),
        QStringLiteral("overload"),          QStringLiteral("axleLoad"),
        QStringLiteral("loadPlan"),          QStringLiteral("calculator"),
        QStringLiteral("loadingGauge"),      QStringLiteral("intermodal"),
        QStringLiteral("operatingPoints"),   QStringLiteral("regulations"),
        QStringLiteral("avvCatalog"),        QStringLiteral("rid"),
        QStringLiteral("keepers"),           QStringLiteral("websites"),
        QStringLiteral("evuDirectory"),      QStringLiteral("deploymentLocations"),
        QStringLiteral("calendar"),          QStringLiteral("roster"),
        QStringLiteral("shiftSwapBoard"),    QStringLiteral("localKnowledge"),
        QStringLiteral("myExpenses"),        QStringLiteral("accidentReports"),
        QStringLiteral("taxiAssumption"),    QStringLiteral("hotelAssumption"),
        QStringLiteral("myVehicle"),         QStringLiteral("logbook"),
        QStringLiteral("routeKnowledge"),    QStringLiteral("myDocuments"),
        QStringLiteral("myHrRecord"),        QStringLiteral("chat"),
        QStringLiteral("feedback"),          QStringLiteral("formsCenter"),
        QStringLiteral("incidentReports"),   QStringLiteral("tlSupervisions"),
        QStringLiteral("tlFreigaben"),       QStringLiteral("tlAccompaniedRuns"),
        QStringLiteral("tlDamageProtocols"), QStringLiteral("tlWagonLists"),
        QStringLiteral("tlRetrainingPlan"),  QStringLiteral("tlCertificates"),
        QStringLiteral("tlRfu"),             QStringLiteral("tlRfuTemplates"),
        QStringLiteral("ownerFeatures"),     QStringLiteral("ownerUsers"),
        QStringLiteral("ownerReports"),      QStringLiteral("adminLogo"),
        QStringLiteral("adminCompanyData"),  QStringLiteral("partnerSharing"),
    };
    return ids;
}

QList<VeylDestination> pick(const QStringList& ids)
{
    QList<VeylDestination> picked;
    for (const QString& id : ids) {
        const auto& rows = all();
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const VeylDestination& d) { return d.id == id; });
        if (it == rows.end())
            throw ArgumentError(QStringLiteral("Kein Bereich \"%1\" im Katalog.").arg(id), QStringLiteral("id"), id);
        picked.append(*it);
    }
    return picked;
}

QList<VeylDestination> pick()
{
    return pick(fieldPickIds());
}

} // namespace veyl::VeylCatalog
