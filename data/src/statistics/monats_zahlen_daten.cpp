#include "monats_zahlen_daten.h"

#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "roster/roster_settings_repository.h"
#include "store/veyl_time_limit.h"

#include "errors/failure_text.h"

#include <QDebug>

namespace veyl::statistics {

namespace {

void monatsZahlenProtokoll(const QString& what, std::exception_ptr failure)
{
    qDebug().noquote() << what + veylFailureText(failure);
}

QCoro::Task<MonatsFahrten> monatsZahlenFahrten(VeylStore* store, const VeylSessionSource* sessions,
                                               std::chrono::milliseconds zeitlimit, QString tenantId, QDate monat)
{
    const QDate erster(monat.year(), monat.month(), 1);
    const DateTime von = DateTime::local(erster.year(), erster.month(), 1);
    const DateTime bis = DateTime::local(erster.year(), erster.month() + 1, 1).subtract(std::chrono::milliseconds(1));
    std::exception_ptr failure;
    try {
        dispatch::PlannerService service(store, sessions);
        QCoro::Task<dispatch::TrainRunRange> lesen = service.runsForRange(tenantId, von, bis);
        const dispatch::TrainRunRange range = co_await withTimeLimit(std::move(lesen), zeitlimit);
        co_return MonatsFahrten{range.runs, false};
    } catch (...) {
        failure = std::current_exception();
    }
    monatsZahlenProtokoll(QStringLiteral("Monatsplan: Zugfahrten nicht lesbar: "), failure);
    co_return MonatsFahrten{{}, true};
}

QCoro::Task<working_time::WorkingTimeLimits> monatsZahlenGrenzen(VeylStore* store, const VeylSessionSource* sessions)
{
    return roster::TenantRosterSettingsRepository::limitsOrStatutory(store, sessions);
}

QCoro::Task<std::optional<VeylMap>> monatsZahlenVortag(VeylStore* store, const VeylSessionSource* sessions,
                                                       std::chrono::milliseconds zeitlimit, QString userId,
                                                       QDate monat)
{
    const QString konto = userId.trimmed();
    if (konto.isEmpty())
        co_return std::nullopt;
    const QDate tag = QDate(monat.year(), monat.month(), 1).addDays(-1);
    const DateTime datum = DateTime::local(tag.year(), tag.month(), tag.day());
    std::exception_ptr failure;
    try {
        dispatch::PlannerData data(store, sessions);
        QCoro::Task<std::optional<VeylDocument>> lesen = data.tag(konto, datum);
        const std::optional<VeylDocument> dokument = co_await withTimeLimit(std::move(lesen), zeitlimit);
        if (!dokument)
            co_return std::nullopt;
        const VeylMap map = dokument->data();
        co_return map;
    } catch (...) {
        failure = std::current_exception();
    }
    monatsZahlenProtokoll(QStringLiteral("Monatsplan: Vortag des Monats nicht lesbar: "), failure);
    co_return std::nullopt;
}

QCoro::Task<MonatsZahlenGrundlagen> monatsZahlenLaden(VeylStore* store, const VeylSessionSource* sessions,
                                                      std::chrono::milliseconds zeitlimit, QString tenantId,
                                                      QString userId, QDate monat)
{
    MonatsZahlenGrundlagen grundlagen;
    grundlagen.fahrten = co_await monatsZahlenFahrten(store, sessions, zeitlimit, tenantId, monat);
    grundlagen.grenzen = co_await monatsZahlenGrenzen(store, sessions);
    grundlagen.vortag = co_await monatsZahlenVortag(store, sessions, zeitlimit, userId, monat);
    co_return grundlagen;
}

} // namespace

MonatsZahlenDaten::MonatsZahlenDaten(VeylStore* store, const VeylSessionSource* sessions,
                                     std::chrono::milliseconds zeitlimit)
    : m_store(store), m_sessions(sessions), m_zeitlimit(zeitlimit)
{
}

QCoro::Task<MonatsFahrten> MonatsZahlenDaten::fahrten(QString tenantId, QDate monat) const
{
    return monatsZahlenFahrten(m_store, m_sessions, m_zeitlimit, std::move(tenantId), monat);
}

QCoro::Task<working_time::WorkingTimeLimits> MonatsZahlenDaten::grenzen() const
{
    return monatsZahlenGrenzen(m_store, m_sessions);
}

QCoro::Task<std::optional<VeylMap>> MonatsZahlenDaten::vortag(QString userId, QDate monat) const
{
    return monatsZahlenVortag(m_store, m_sessions, m_zeitlimit, std::move(userId), monat);
}

QCoro::Task<MonatsZahlenGrundlagen> MonatsZahlenDaten::laden(QString tenantId, QString userId, QDate monat) const
{
    return monatsZahlenLaden(m_store, m_sessions, m_zeitlimit, std::move(tenantId), std::move(userId), monat);
}

} // namespace veyl::statistics
