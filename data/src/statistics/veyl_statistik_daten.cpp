#include "veyl_statistik_daten.h"

#include "statistik_abrechnung.h"

#include "collection/veyl_collections.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "day_document/day_data.h"
#include "dispatch_statistics/abrechnungs_monat.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "personnel_file/contract_record.h"
#include "personnel_file/tenant_record.h"

#include <QDebug>

namespace veyl::statistics {

namespace {

using dispatch_statistics::MonatsRechnung;
using dispatch_statistics::UebersprungeneQuellen;
using dispatch_statistics::VeylStatistik;

// The name an account is counted under; none when a name field holds a
// value that is no text (the account cannot be read).
std::optional<QString> statistikKontoName(const VeylMap& account)
{
    const VeylValue displayName = account.value(QStringLiteral("displayName"));
    const VeylValue email = account.value(QStringLiteral("email"));
    if ((!displayName.isNull() && !displayName.isText()) || (!email.isNull() && !email.isText()))
        return std::nullopt;
    if (!displayName.toText().trimmed().isEmpty())
        return displayName.toText();
    if (!email.toText().trimmed().isEmpty())
        return email.toText();
    return QStringLiteral("Unbekannt");
}

void statistikPruefen(const VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    if (!sessions || !sessions->sessionOrNull())
        throw StateError(QStringLiteral("Fehler: Nutzer nicht angemeldet."));
}

bool darfPreislistenLesen(const VeylSession& session)
{
    return session.hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::accounting});
}

void statistikProtokoll(const QString& what, std::exception_ptr failure)
{
    qDebug().noquote() << what + veylFailureText(failure);
}

QCoro::Task<payroll::SurchargeWindowConfig> tenantWindow(VeylStore* store, VeylSession session)
{
    const QString tenantId = session.tenant().value();
    try {
        const std::optional<VeylDocument> tenant = co_await store->read(collections::tenants, tenantId, session);
        if (!tenant)
            co_return payroll::SurchargeWindowConfig{};
        const personnel_file::Tenant record = personnel_file::Tenant::fromMap(tenant->id(), tenant->data());
        co_return payroll::SurchargeWindowConfig{record.surchargeStartHour, record.surchargeEndHour};
    } catch (...) {
        // Without the tenant's window each account falls back to its own or 22 to 6.
    }
    co_return payroll::SurchargeWindowConfig{};
}

QCoro::Task<payroll::SurchargeWindowConfig> contractWindow(VeylStore* store, VeylSession session, QString userId)
{
    const QString documentId = QStringLiteral("contract_data");
    try {
        const VeylSession employee = session.forEmployee(UserId(userId));
        const std::optional<VeylDocument> contract = co_await store->read(collections::hrDetails, documentId, employee);
        if (!contract)
            co_return payroll::SurchargeWindowConfig{};
        const personnel_file::HrEmployeeData record = personnel_file::HrEmployeeData::fromMap(userId, contract->data());
        co_return payroll::SurchargeWindowConfig{record.surchargeStartHour, record.surchargeEndHour};
    } catch (...) {
        // No contract window for this account.
    }
    co_return payroll::SurchargeWindowConfig{};
}

QCoro::Task<VeylStatistik> rechneMonat(VeylStore* store, const VeylSessionSource* sessions,
                                        std::shared_ptr<StatistikAbrechnungsQuelle> billing, int year, int month)
{
    const VeylSession session = sessions->requireSession();
    const QString tenantId = session.tenant().value();
    const payroll::SurchargeWindowConfig tenant = co_await tenantWindow(store, session);

    const bool mayReadPriceLists = darfPreislistenLesen(session);
    std::optional<QList<PreislistenKunde>> customers;
    if (mayReadPriceLists) {
        try {
            customers = co_await billing->preislisten(session);
        } catch (...) {
            statistikProtokoll(QStringLiteral("Veyl-Statistik: Preisliste nicht lesbar: "), std::current_exception());
        }
    }
    std::shared_ptr<const dispatch_statistics::AbrechnungsMonat> billingMonth;
    if (customers) {
        const QDate first(year, month, 1);
        const QList<PreislistenKunde> priced = *customers;
        try {
            billingMonth = co_await billing->monat(first, tenantId, priced);
        } catch (...) {
            statistikProtokoll(QStringLiteral("Veyl-Statistik: Kundenabrechnung nicht lesbar: "),
                               std::current_exception());
        }
    }

    MonatsRechnung rechnung(year, month, billingMonth.get());
    const DateTime monthStart = rechnung.monthStart();
    const DateTime monthEnd = rechnung.monthEnd();
    UebersprungeneQuellen skipped;

    dispatch::PlannerData planner(store, sessions);
    const QList<VeylDocument> accounts = co_await planner.konten();
    for (const VeylDocument& account : accounts) {
        const std::optional<QString> name = statistikKontoName(account.data());
        if (!name) {
            ++skipped.konten;
            continue;
        }
        const QString userId = account.id();
        const payroll::SurchargeWindowConfig own = co_await contractWindow(store, session, userId);
        const payroll::SurchargeWindow window = payroll::SurchargeWindow::resolve(
            own.surchargeEndHour, own.surchargeStartHour, tenant.surchargeEndHour, tenant.surchargeStartHour);
        const std::map<QString, VeylDocument> stored = co_await planner.tage(userId, monthStart, monthEnd);
        std::vector<std::pair<QString, VeylMap>> documents;
        documents.reserve(stored.size());
        for (const auto& [key, document] : stored)
            documents.emplace_back(key, document.data());
        const day_document::DayReadResult days = day_document::readDays(documents);
        skipped.tage += int(days.unreadableIds.size());
        rechnung.konto(userId, *name, window, days.days);
    }

    dispatch::PlannerService runs(store, sessions);
    const dispatch::TrainRunRange range = co_await runs.runsForRange(tenantId, monthStart, monthEnd);
    skipped.fahrten += range.unreadableCount;
    rechnung.planerFahrten(range.runs);
    rechnung.uebersprungen(skipped);
    co_return rechnung.ergebnis(mayReadPriceLists);
}

QCoro::Task<QList<dispatch_statistics::TrendEintrag>> rechneTrend(VeylStore* store, const VeylSessionSource* sessions,
                                                                   std::shared_ptr<StatistikAbrechnungsQuelle> billing,
                                                                   QDate month)
{
    QList<dispatch_statistics::TrendEintrag> trend;
    const QList<QDate> months = dispatch_statistics::trendMonate(month);
    for (const QDate& first : months) {
        statistikPruefen(store, sessions);
        const VeylStatistik statistik = co_await rechneMonat(store, sessions, billing, first.year(), first.month());
        trend.append(dispatch_statistics::trendEintrag(first, statistik));
    }
    co_return trend;
}

} // namespace

QCoro::Task<std::optional<QList<PreislistenKunde>>> KeineKundenabrechnung::preislisten(VeylSession)
{
    co_return std::nullopt;
}

QCoro::Task<std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>>
KeineKundenabrechnung::monat(QDate, QString, QList<PreislistenKunde>)
{
    co_return std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>();
}

VeylStatistikDaten::VeylStatistikDaten(VeylStore* store, const VeylSessionSource* sessions,
                                       std::shared_ptr<StatistikAbrechnungsQuelle> billing)
    : m_store(store),
      m_sessions(sessions),
      m_billing(billing ? std::move(billing) : std::make_shared<KeineKundenabrechnung>())
{
}

VeylStatistikDaten::~VeylStatistikDaten() = default;

QCoro::Task<VeylStatistik> VeylStatistikDaten::getCombinedVeylStats(QDate month) const
{
    statistikPruefen(m_store, m_sessions);
    return rechneMonat(m_store, m_sessions, m_billing, month.year(), month.month());
}

QCoro::Task<QList<dispatch_statistics::TrendEintrag>> VeylStatistikDaten::getVeylStatsTrend(QDate month) const
{
    statistikPruefen(m_store, m_sessions);
    return rechneTrend(m_store, m_sessions, m_billing, month);
}

} // namespace veyl::statistics
