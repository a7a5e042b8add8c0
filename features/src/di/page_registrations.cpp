#include "page_registrations.h"

#include "home/catalog/page_factories.h"
#include "features/absence_overview/absence_overview_pages.h"
#include "features/accompanied_runs/accompanied_runs_pages.h"
#include "features/app_manual/app_manual_pages.h"
#include "features/branding/branding_pages.h"
#include "features/calendar/calendar_pages.h"
#include "features/chat_hub/chat_hub_pages.h"
#include "features/damage/damage_pages.h"
#include "features/diagnostics/diagnostics_pages.h"
#include "features/owner/operations_pages.h"
#include "features/owner/owner_pages.h"
#include "features/partner/partner_pages.h"
#include "features/shift_swap/shift_swap_pages.h"
#include "features/staff/staff_pages.h"
#include "features/supervisions/supervisions_pages.h"
#include "features/train_list/train_list_pages.h"
#include "features/wagons/wagons_pages.h"
#include "home/home_pages.h"
#include "legacy/accident_report/accident_report_pages.h"
#include "legacy/anue_abrechnung/anue_abrechnung_pages.h"
#include "legacy/avv_catalog/avv_catalog_pages.h"
#include "legacy/axle_load/axle_load_pages.h"
#include "legacy/calculator/calculator_pages.h"
#include "legacy/chat/chat_pages.h"
#include "legacy/damage_protocol/damage_protocol_pages.h"
#include "legacy/deployment_sites/deployment_sites_pages.h"
#include "legacy/evu_directory/evu_directory_pages.h"
#include "legacy/fleet/fleet_pages.h"
#include "legacy/forms_center/forms_center_pages.h"
#include "legacy/helper/helper_pages.h"
#include "legacy/hotel_directory/hotel_directory_pages.h"
#include "legacy/hr_admin/hr_admin_pages.h"
#include "legacy/incident_report/incident_report_pages.h"
#include "legacy/intermodal/intermodal_pages.h"
#include "legacy/keepers/keepers_pages.h"
#include "legacy/line_category/line_category_pages.h"
#include "legacy/load_plan/load_plan_pages.h"
#include "legacy/loading_gauge/loading_gauge_pages.h"
#include "legacy/local_knowledge/local_knowledge_pages.h"
#include "legacy/logbook/logbook_pages.h"
#include "legacy/month_editor/monats_editor_seiten.h"
#include "legacy/lu_checklist/lu_checklist_pages.h"
#include "legacy/my_documents/my_documents_pages.h"
#include "legacy/my_expenses/my_expenses_pages.h"
#include "legacy/my_hr_record/my_hr_record_pages.h"
#include "legacy/my_vehicle/my_vehicle_pages.h"
#include "legacy/operating_points/operating_points_pages.h"
#include "legacy/overload/overload_pages.h"
#include "legacy/profile/profile_pages.h"
#include "legacy/rechnung/core/billing_pages.h"
#include "legacy/rechnung/features/catalog/catalog_pages.h"
#include "legacy/rechnung/features/contracts/contracts_pages.h"
#include "legacy/rechnung/features/customers/customers_pages.h"
#include "legacy/rechnung/features/dashboard/dashboard_pages.h"
#include "legacy/rechnung/features/documents/documents_pages.h"
#include "legacy/rechnung/features/expenses/expenses_pages.h"
#include "legacy/rechnung/features/export/export_pages.h"
#include "legacy/rechnung/features/settings/settings_pages.h"
#include "legacy/rechnung/features/statistics/statistics_pages.h"
#include "legacy/rechnung/features/statistics/tax_pages.h"
#include "legacy/regulations/regulations_pages.h"
#include "legacy/rid/rid_pages.h"
#include "legacy/roster/roster_pages.h"
#include "legacy/roster_admin/roster_admin_pages.h"
#include "legacy/weekly_plan/wochenplan_seiten.h"
#include "legacy/route_knowledge/route_knowledge_pages.h"
#include "legacy/securing/securing_pages.h"
#include "legacy/shift_reports/shift_reports_pages.h"
#include "legacy/taxi_hotel/taxi_hotel_pages.h"
#include "legacy/team_lead/certificate_pages.h"
#include "legacy/team_lead/team_lead_pages.h"
#include "legacy/tf_admin/tf_admin_pages.h"
#include "legacy/veyl_commander/veyl_commander_pages.h"
#include "legacy/wagon_counter/wagon_counter_pages.h"
#include "legacy/wagon_list_pro/train_preparation_pages.h"
#include "legacy/wagon_list_pro/wagon_list_editor_pages.h"
#include "legacy/wagon_list_pro/wagon_list_screens_pages.h"
#include "legacy/websites/websites_pages.h"

namespace veyl::features {

void registerPageFactories(VeylPageFactories& factories)
{
    registerHomePages(factories);
    calendar::registerPages(factories);
    absence_overview::registerPages(factories);
    app_manual::registerPages(factories);
    train_list::registerPages(factories);
    wagons::registerPages(factories);
    damage::registerPages(factories);
    staff_overview::registerPages(factories);
    supervisions::registerPages(factories);
    accompanied_runs::registerPages(factories);
    shift_swap::registerPages(factories);
    diagnostics::registerPages(factories);
    partner::registerPages(factories);
    branding::registerPages(factories);
    owner::registerPages(factories);
    owner::registerOperationsPages(factories);
    chat_hub::registerPages(factories);
    legacy::wagon_list_pro::registerEditorPages(factories);
    legacy::wagon_list_pro::registerScreenPages(factories);
    legacy::wagon_list_pro::registerTrainPreparationPages(factories);
    legacy::wagon_counter::registerPages(factories);
    legacy::securing::registerPages(factories);
    legacy::line_category::registerPages(factories);
    legacy::overload::registerPages(factories);
    legacy::axle_load::registerPages(factories);
    legacy::load_plan::registerPages(factories);
    legacy::calculator::registerPages(factories);
    legacy::loading_gauge::registerPages(factories);
    legacy::intermodal::registerPages(factories);
    legacy::operating_points::registerPages(factories);
    legacy::rid::registerPages(factories);
    legacy::regulations::registerPages(factories);
    legacy::keepers::registerPages(factories);
    legacy::websites::registerPages(factories);
    legacy::evu_directory::registerPages(factories);
    legacy::deployment_sites::registerPages(factories);
    legacy::avv_catalog::registerPages(factories);
    legacy::damage_protocol::registerPages(factories);
    legacy::my_expenses::registerPages(factories);
    legacy::my_documents::registerPages(factories);
    legacy::my_hr_record::registerPages(factories);
    legacy::accident_report::registerPages(factories);
    legacy::incident_report::registerPages(factories);
    legacy::taxi_hotel::registerPages(factories);
    legacy::hotel_directory::registerPages(factories);
    legacy::my_vehicle::registerPages(factories);
    legacy::fleet::registerPages(factories);
    legacy::logbook::registerPages(factories);
    legacy::local_knowledge::registerPages(factories);
    legacy::route_knowledge::registerPages(factories);
    legacy::tf_admin::registerPages(factories);
    legacy::shift_reports::registerPages(factories);
    legacy::lu_checklist::registerPages(factories);
    legacy::forms_center::registerPages(factories);
    legacy::helper::registerPages(factories);
    legacy::roster::registerPages(factories);
    legacy::roster_admin::registerPages(factories);
    legacy::weekly_plan::registerPages(factories);
    legacy::month_editor::registerPages(factories);
    legacy::veyl_commander::registerPages(factories);
    legacy::chat::registerPages(factories);
    legacy::team_lead::registerPages(factories);
    legacy::team_lead::registerCertificatePages(factories);
    legacy::hr_admin::registerPages(factories);
    legacy::rechnung::registerBillingPages(factories);
    legacy::rechnung::registerCustomersPages(factories);
    legacy::rechnung::registerCatalogPages(factories);
    legacy::rechnung::registerSettingsPages(factories);
    legacy::rechnung::registerDocumentsPages(factories);
    legacy::rechnung::registerDashboardPages(factories);
    legacy::rechnung::registerStatisticsPages(factories);
    legacy::rechnung::registerTaxPages(factories);
    legacy::rechnung::registerExpensesPages(factories);
    legacy::rechnung::registerExportPages(factories);
    legacy::rechnung::registerContractsPages(factories);
    legacy::anue_abrechnung::registerPages(factories);
    legacy::profile::registerPages(factories);
}

} // namespace veyl::features
