#pragma once

#include "legacy/roster/dienstplan_monatssummen.h"
#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include <memory>

namespace veyl::legacy::roster {

// The day edits over the roster view model: the shown day while it is
// cached and not acknowledged by the office, the view model's plan lock,
// validation, listeners and save paths.
class DienstplanTagKontextDesViewModels : public veyl::roster::DienstplanTagKontext {
public:
    explicit DienstplanTagKontextDesViewModels(DienstplanViewModel& vm) : m_vm(vm) {}

    DayData* shownDay() override;
    QDate shownDate() const override;
    bool isDriverView() const override { return m_vm.isDriverView; }
    DateTime now() const override { return m_vm.jetzt(); }
    bool planSperre() override { return m_vm.planSperre(); }
    void validateDayData() override { m_vm.validateDayData(); }
    void notifyListeners() override { m_vm.notifyListeners(); }
    void scheduleSave() override { m_vm.scheduleSave(); }
    QCoro::Task<void> saveCurrentPage() override { return m_vm.saveCurrentPage(); }
    QCoro::Task<void> saveDayData(const QDate& date, DayData& day) override;

private:
    DienstplanViewModel& m_vm;
};

// The edits of the shown day of one view model; lives as long as the view model.
class DienstplanTagesbearbeitung {
public:
    explicit DienstplanTagesbearbeitung(DienstplanViewModel& vm) : m_kontext(vm), m_aktionen(m_kontext) {}
    veyl::roster::DienstplanTagAktionen& aktionen() { return m_aktionen; }

private:
    DienstplanTagKontextDesViewModels m_kontext;
    veyl::roster::DienstplanTagAktionen m_aktionen;
};

// Checks the shown day when it is loaded and puts the results into the view
// model (validationMessages, overlapKeys, overlap details), then notifies.
void validiereTag(DienstplanViewModel& vm);

// The view model's rules of this unit: the day check and the month figures,
// the payroll months from `quelle` (none: the roster's own count only).
DienstplanRegeln tagesregeln(std::shared_ptr<veyl::roster::MonatsrechnungQuelle> quelle = {});

} // namespace veyl::legacy::roster
