#include "dienstplan_tagesregeln.h"

#include "roster_day_rules/day_validation.h"

namespace veyl::legacy::roster {

namespace {

QDate pageDate(const DienstplanViewModel& vm, int index)
{
    return vm.getDateForPage(index).date();
}

DateTime localMidnight(const QDate& date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

// The month figures of one view model; notifying copies them into it first.
class MonatKontext : public veyl::roster::DienstplanMonatKontext {
public:
    MonatKontext(DienstplanViewModel& vm, std::shared_ptr<veyl::roster::MonatsrechnungQuelle> quelle)
        : m_vm(vm), m_quelle(std::move(quelle)), m_summen(*this)
    {
    }

    veyl::roster::DienstplanMonatssummen& summen() { return m_summen; }

    QDate shownDate() const override { return pageDate(m_vm, m_vm.currentPageIndex); }
    std::vector<std::pair<QDate, const DayData*>> loadedDays() const override
    {
        std::vector<std::pair<QDate, const DayData*>> days;
        for (const auto& [index, day] : m_vm.dayCache) {
            if (day && day->isLoaded)
                days.emplace_back(pageDate(m_vm, index), day.get());
        }
        return days;
    }
    veyl::roster::WorkTimePolicy workTimePolicy() const override { return m_vm.rosterSettings.workTimePolicy; }
    std::vector<time_off::TimeAccountEntry> zeitkontoBuchungen() const override
    {
        const QList<time_off::TimeAccountEntry> bookings = m_vm.zeitkontoBuchungen();
        return {bookings.begin(), bookings.end()};
    }
    void notifyListeners() override
    {
        copyInto();
        m_vm.notifyListeners();
    }
    veyl::roster::MonatsrechnungQuelle* monatsrechnung() override
    {
        return m_vm.anzeigename() ? m_quelle.get() : nullptr;
    }

private:
    void copyInto()
    {
        const veyl::roster::DienstplanMonatssummen& s = m_summen;
        m_vm.isCalculatingMonth = s.isCalculatingMonth;
        m_vm.istStundenText = s.istStundenText;
        m_vm.sonderstundenText = s.sonderstundenText;
        m_vm.sonderstunden = s.sonderstunden;
        m_vm.istStunden = s.istStunden;
        m_vm.reisezeitStunden = s.reisezeitStunden;
        m_vm.zeitkontoStand = s.zeitkontoStand;
        m_vm.sollStundenText = s.sollStundenText;
        m_vm.monatsSaldoText = s.monatsSaldoText;
        m_vm.zeitkontoStandText = s.zeitkontoStandText;
        m_vm.aufstockungText = s.aufstockungText;
        m_vm.nachtstundenText = s.nachtstundenText;
        m_vm.sonnFeiertagsstundenText = s.sonnFeiertagsstundenText;
        m_vm.bereitschaftstage = s.bereitschaftstage;
        m_vm.freieTage = s.freieTage;
        m_vm.diensttage = s.diensttage;
        m_vm.soBereitschaftPassiv = s.soBereitschaftPassiv;
        m_vm.soBereitschaftAktiv = s.soBereitschaftAktiv;
        m_vm.urlaubstage = s.urlaubstage;
        m_vm.kranktage = s.kranktage;
        m_vm.monatsNachweis = s.monatsNachweis;
        m_vm.sonntagsdienste.clear();
        for (const QDate& d : s.sonntagsdienste)
            m_vm.sonntagsdienste.push_back(localMidnight(d));
        m_vm.feiertagsdienste.clear();
        for (const QDate& d : s.feiertagsdienste)
            m_vm.feiertagsdienste.push_back(localMidnight(d));
    }

    DienstplanViewModel& m_vm;
    std::shared_ptr<veyl::roster::MonatsrechnungQuelle> m_quelle;
    veyl::roster::DienstplanMonatssummen m_summen;
};

} // namespace

DayData* DienstplanTagKontextDesViewModels::shownDay()
{
    DayData* day = m_vm.currentData();
    return day && day->isLoaded && !day->isAcknowledged ? day : nullptr;
}

QDate DienstplanTagKontextDesViewModels::shownDate() const
{
    return pageDate(m_vm, m_vm.currentPageIndex);
}

QCoro::Task<void> DienstplanTagKontextDesViewModels::saveDayData(const QDate& date, DayData& day)
{
    return m_vm.saveDayData(localMidnight(date), day);
}

void validiereTag(DienstplanViewModel& vm)
{
    const DayData* day = vm.currentData();
    if (!day || !day->isLoaded)
        return;
    veyl::roster::DayValidation result = veyl::roster::validateDay(*day);
    vm.validationMessages = std::move(result.validationMessages);
    vm.overlapKeys = std::move(result.overlapKeys);
    vm.setOverlapDetails(std::move(result.overlapDetails));
    vm.notifyListeners();
}

DienstplanRegeln tagesregeln(std::shared_ptr<veyl::roster::MonatsrechnungQuelle> quelle)
{
    DienstplanRegeln regeln;
    regeln.validiere = validiereTag;
    // One month unit per view model, made at its first run; it goes with the rules.
    auto monat = std::make_shared<std::unique_ptr<MonatKontext>>();
    regeln.monatsrechnung = [monat, quelle](DienstplanViewModel& vm) -> QCoro::Task<void> {
        if (!*monat)
            *monat = std::make_unique<MonatKontext>(vm, quelle);
        return (*monat)->summen().calculateAndCacheMonthlySummary(true);
    };
    return regeln;
}

} // namespace veyl::legacy::roster
