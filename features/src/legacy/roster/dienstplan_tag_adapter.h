#pragma once

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/shift_time_controls.h"

#include <functional>

namespace veyl::roster {
class DienstplanTagAktionen;
}

namespace veyl::legacy::roster {

class DienstplanViewModel;

// The roster view model as the day page's building blocks see it: the time
// controls and pause dialog (ShiftTimeActions) and the selection dialogs
// (DaySelectionTarget). Every write goes through the view model's edits of
// the shown day, so the plan lock and the saving stay in one place.
class DienstplanTagAdapter : public roster_day::ShiftTimeActions, public roster_day::DaySelectionTarget {
public:
    DienstplanTagAdapter(DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                         std::function<void()> planSperrHinweis);

    DienstplanViewModel& viewModel() const { return m_vm; }
    veyl::roster::DienstplanTagAktionen& aktionen() const { return m_aktionen; }

    // ShiftTimeActions
    DateTime pageDate() const override;
    QCoro::Task<bool> setActualTime(DateTime time, bool secondShift, bool start) override;
    QCoro::Task<void> addPauseTime(bool secondShift) override;
    QCoro::Task<void> savePauseTimes(std::vector<day_document::PauseEntry> entries, bool secondShift) override;

    // DaySelectionTarget
    QCoro::Task<QList<roster_day::EvuContact>> evuKontakte() override;
    void updateClientName(const QString& name, int shift, const std::optional<QString>& phone) override;
    void updateEvuCustomer(const std::optional<QString>& name, int shift) override;
    QList<std::pair<QString, QString>> operatingPoints() const override;
    bool planGesperrt() const override;
    void showPlanLockHint() override;
    QStringList dispoActivityLabels() const override;
    QSet<VeylRole> kontoRollen() const override;
    QString activityOf(int shift) const override;
    void updateActivity(const QString& text, int shift) override;

private:
    DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    std::function<void()> m_planSperrHinweis;
};

} // namespace veyl::legacy::roster
