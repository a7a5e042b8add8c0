#include "dienstplan_tag_adapter.h"

#include "dienstplan_auswahllisten.h"
#include "dienstplan_tag_aktionen.h"
#include "dienstplan_view_model.h"

#include "day_document/day_data.h"

namespace veyl::legacy::roster {

DienstplanTagAdapter::DienstplanTagAdapter(DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                                           std::function<void()> planSperrHinweis)
    : m_vm(vm), m_aktionen(aktionen), m_planSperrHinweis(std::move(planSperrHinweis))
{
}

DateTime DienstplanTagAdapter::pageDate() const { return m_vm.getDateForPage(m_vm.currentPageIndex); }

QCoro::Task<bool> DienstplanTagAdapter::setActualTime(DateTime time, bool secondShift, bool start)
{
    return m_aktionen.setActualTime(time, secondShift, start);
}

QCoro::Task<void> DienstplanTagAdapter::addPauseTime(bool secondShift) { return m_aktionen.addPauseTime(secondShift); }

QCoro::Task<void> DienstplanTagAdapter::savePauseTimes(std::vector<day_document::PauseEntry> entries, bool secondShift)
{
    return m_aktionen.savePauseTimes(std::move(entries), secondShift);
}

QCoro::Task<QList<roster_day::EvuContact>> DienstplanTagAdapter::evuKontakte() { return m_vm.daten.evuKontakte(); }

void DienstplanTagAdapter::updateClientName(const QString& name, int shift, const std::optional<QString>& phone)
{
    if (shift >= 0)
        m_aktionen.updateClientName(name, std::size_t(shift), phone);
}

void DienstplanTagAdapter::updateEvuCustomer(const std::optional<QString>& name, int shift)
{
    if (shift >= 0)
        m_aktionen.updateEvuCustomer(name, std::size_t(shift));
}

QList<std::pair<QString, QString>> DienstplanTagAdapter::operatingPoints() const { return m_vm.betriebsstellen(); }

bool DienstplanTagAdapter::planGesperrt() const { return m_vm.planGesperrt(); }

void DienstplanTagAdapter::showPlanLockHint()
{
    if (m_planSperrHinweis)
        m_planSperrHinweis();
}

QStringList DienstplanTagAdapter::dispoActivityLabels() const { return m_vm.auswahllisten().dispoTaetigkeiten(); }

QSet<VeylRole> DienstplanTagAdapter::kontoRollen() const { return m_vm.kontoRollen(); }

QString DienstplanTagAdapter::activityOf(int shift) const
{
    const day_document::DayData* day = m_vm.currentData();
    if (!day || shift < 0 || std::size_t(shift) >= day->shifts.size())
        return {};
    return day->shifts[std::size_t(shift)].activity.text();
}

void DienstplanTagAdapter::updateActivity(const QString& text, int shift)
{
    if (shift >= 0)
        m_aktionen.updateActivity(text, std::size_t(shift));
}

} // namespace veyl::legacy::roster
