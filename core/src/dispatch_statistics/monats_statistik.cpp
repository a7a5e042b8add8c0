#include "monats_statistik.h"

#include "abrechnungs_monat.h"

#include "day_document/day_data.h"
#include "day_document/shift_role_label.h"
#include "day_document/stored_reading.h"
#include "dispatch/train_run.h"
#include "payroll/payroll_calculator.h"

#include <QLocale>

#include <algorithm>

namespace veyl::dispatch_statistics {

namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

// An end at or before its start lies at the same clock time on the next
// calendar day.
DateTime statistikEndeNachStart(const DateTime& start, const DateTime& end)
{
    return end.isAfter(start) ? end : day_document::amFolgetag(end);
}

qint64 ganzeMinuten(const DateTime& from, const DateTime& to)
{
    return std::max<qint64>(0, std::chrono::duration_cast<std::chrono::minutes>(to - from).count());
}

QString blankOrTrimmed(const std::optional<QString>& text)
{
    return text ? text->trimmed() : QString();
}

QString statistikRunKey(const QString& a, const QString& trainNumber, const QString& day)
{
    return a + u'|' + trainNumber + u'|' + day;
}

template <typename Map>
VeylMap statistikZaehler(const Map& map)
{
    VeylMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), VeylValue(it.value()));
    return out;
}

} // namespace

VeylMap DriverBucket::toMap() const
{
    VeylMap map;
    map.insert(QStringLiteral("km"), km);
    map.insert(QStringLiteral("hours"), hours);
    map.insert(QStringLiteral("revenue"), revenue);
    map.insert(QStringLiteral("runs"), runs);
    map.insert(QStringLiteral("nightHours"), nightHours);
    map.insert(QStringLiteral("sundayHours"), sundayHours);
    map.insert(QStringLiteral("workDays"), workDays);
    map.insert(QStringLiteral("serviceTypes"), statistikZaehler(serviceTypes));
    map.insert(QStringLiteral("customers"), statistikZaehler(customers));
    map.insert(QStringLiteral("routes"), statistikZaehler(routes));
    return map;
}

VeylMap LocoBucket::toMap() const
{
    VeylMap map;
    map.insert(QStringLiteral("km"), km);
    map.insert(QStringLiteral("runs"), runs);
    map.insert(QStringLiteral("hours"), hours);
    return map;
}

VeylMap StatistikZahlen::toFigures() const
{
    VeylMap drivers;
    for (auto it = driverStats.cbegin(); it != driverStats.cend(); ++it)
        drivers.insert(it.key(), it.value().toMap());
    VeylMap locos;
    for (auto it = locoStats.cbegin(); it != locoStats.cend(); ++it)
        locos.insert(it.key(), it.value().toMap());
    VeylMap map;
    map.insert(QStringLiteral("totalKm"), totalKm);
    map.insert(QStringLiteral("totalHours"), totalHours);
    map.insert(QStringLiteral("totalRevenue"), totalRevenue);
    map.insert(QStringLiteral("totalNightHours"), totalNightHours);
    map.insert(QStringLiteral("totalSundayHours"), totalSundayHours);
    map.insert(QStringLiteral("runCount"), runCount);
    map.insert(QStringLiteral("workDays"), workDays);
    map.insert(QStringLiteral("driverStats"), drivers);
    map.insert(QStringLiteral("locoStats"), locos);
    map.insert(QStringLiteral("customerRevenue"), statistikZaehler(customerRevenue));
    map.insert(QStringLiteral("customerRuns"), statistikZaehler(customerRuns));
    map.insert(QStringLiteral("routeCounts"), statistikZaehler(routeCounts));
    map.insert(QStringLiteral("serviceTypeCounts"), statistikZaehler(serviceTypeCounts));
    return map;
}

QList<QDate> trendMonate(const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    QList<QDate> months;
    for (int n = 5; n >= 0; --n)
        months.append(first.addMonths(-n));
    return months;
}

TrendEintrag trendEintrag(const QDate& firstOfMonth, const VeylStatistik& statistik)
{
    TrendEintrag entry;
    entry.label = QLocale(QLocale::German, QLocale::Germany).toString(firstOfMonth, QStringLiteral("MMM"));
    entry.month = DateTime::local(firstOfMonth.year(), firstOfMonth.month(), 1);
    entry.km = statistik.figures.totalKm;
    entry.hours = statistik.figures.totalHours;
    entry.revenue = statistik.figures.totalRevenue;
    entry.revenueEstimated = statistik.estimate.isNotEmpty();
    return entry;
}

QString effectiveCustomer(const ShiftSpecificData& shift)
{
    const QString own = blankOrTrimmed(shift.evuCustomer);
    if (!own.isEmpty())
        return own;
    const QString client = shift.clientName.text().trimmed();
    if (!client.isEmpty())
        return client;
    for (const TrainRunEntry& run : shift.trainRuns) {
        const QString customer = blankOrTrimmed(run.evuCustomer);
        if (!customer.isEmpty())
            return customer;
    }
    return {};
}

double kilometresOf(const std::optional<double>& startMileage, const std::optional<double>& endMileage)
{
    if (!startMileage || !endMileage)
        return 0;
    return std::clamp(*endMileage - *startMileage, 0.0, kKilometreCap);
}

MonatsRechnung::MonatsRechnung(int year, int month, const AbrechnungsMonat* billing)
    : m_billing(billing),
      m_monthStart(DateTime::local(year, month, 1)),
      m_monthEnd(DateTime::local(year, month + 1, 0, 23, 59, 59)),
      m_nextMonthStart(DateTime::local(year, month + 1, 1))
{
    if (!m_billing)
        return;
    for (const AbgerechneterPosten& item : m_billing->posten()) {
        const QString train = item.trainNumber.trimmed();
        if (item.source == QLatin1String("train_dispo") && !train.isEmpty())
            m_billedRunKeys.insert(statistikRunKey(item.employeeUserId, train, dayKeyOf(item.date)));
    }
}

DriverBucket& MonatsRechnung::bucket(const QString& name)
{
    return m_result.figures.driverStats[name];
}

void MonatsRechnung::uebersprungen(const UebersprungeneQuellen& counts)
{
    m_result.uebersprungen.konten += counts.konten;
    m_result.uebersprungen.tage += counts.tage;
    m_result.uebersprungen.fahrten += counts.fahrten;
}

void MonatsRechnung::konto(const QString& userId, const QString& name, const payroll::SurchargeWindow& window,
                           const std::vector<std::pair<QString, DayData>>& days)
{
    for (const auto& [dayKey, day] : days) {
        bool worked = false;
        for (const ShiftSpecificData& shift : day.shifts)
            schicht(userId, name, dayKey, day, shift, window, worked);
        if (worked) {
            ++bucket(name).workDays;
            ++m_result.figures.workDays;
        }
    }
}

void MonatsRechnung::schicht(const QString& userId, const QString& name, const QString& dayKey, const DayData& day,
                             const ShiftSpecificData& shift, const payroll::SurchargeWindow& window, bool& worked)
{
    StatistikZahlen& figures = m_result.figures;
    DriverBucket& driver = bucket(name);
    const std::optional<DateTime> start = shift.startTime ? shift.startTime : shift.scheduleStartTime;
    const std::optional<DateTime> end = shift.endTime ? shift.endTime : shift.scheduleEndTime;
    const bool excluded = shift.istAusfall() || day.dayStatus == day_document::DayStatus::storniert;

    if (start && end && !excluded) {
        bool covered = false;
        if (m_billing) {
            covered = m_billing->kundeFuerSchicht(shift, userId, dayKey).has_value();
            for (const TrainRunEntry& run : shift.trainRuns) {
                const QString train = run.trainNumber.trimmed();
                if (covered || train.isEmpty())
                    continue;
                const QString day = run.departureTime ? run.departureTime->dayKey() : dayKey;
                covered = m_billedRunKeys.contains(statistikRunKey(userId, train, day));
            }
        }

        DateTime from = *start;
        DateTime to = statistikEndeNachStart(from, *end);
        for (const TrainRunEntry& run : shift.trainRuns) {
            if (run.departureTime && run.departureTime->isBefore(from))
                from = *run.departureTime;
            if (run.arrivalTime) {
                const DateTime reference = run.departureTime ? *run.departureTime : from;
                const DateTime arrival =
                    run.arrivalTime->isBefore(reference) ? day_document::amFolgetag(*run.arrivalTime) : *run.arrivalTime;
                if (arrival.isAfter(to))
                    to = arrival;
            }
        }

        qint64 night = 0;
        qint64 sunday = 0;
        payroll::jeLokaleStunde(from, to, [&](const DateTime& step, int minutes) {
            if (payroll::istNachtstunde(step.hour(), window.surchargeStartHour, window.surchargeEndHour))
                night += minutes;
            if (step.weekday() == 7)
                sunday += minutes;
        });
        driver.nightHours += night / 60.0;
        driver.sundayHours += sunday / 60.0;

        if (!covered) {
            const double hours = ganzeMinuten(from, to) / 60.0;
            const double revenue = hours * kFallbackRateEur;
            driver.hours += hours;
            driver.revenue += revenue;
            const QString customer = effectiveCustomer(shift);
            if (!customer.isEmpty()) {
                figures.customerRevenue[customer] += revenue;
                driver.customers[customer] += revenue;
            }
            m_ledger.add(true, revenue, name, customer);
            figures.totalRevenue += revenue;
            figures.totalHours += hours;
        }

        const QString label = shift.serviceType ? day_document::ShiftRoleLabel::serviceTypeLabel(*shift.serviceType)
                                                : QStringLiteral("Sonstiges");
        ++figures.serviceTypeCounts[label];
        ++driver.serviceTypes[label];
        worked = true;
        figures.totalSundayHours += sunday / 60.0;
        figures.totalNightHours += night / 60.0;
    }

    for (const TrainRunEntry& run : shift.trainRuns) {
        const QString train = run.trainNumber.trimmed();
        const bool counted = !train.isEmpty() || run.departureTime || (run.startMileage && run.endMileage);
        if (!counted)
            continue;
        if (!train.isEmpty()) {
            const QString key = statistikRunKey(name, train, dayKey);
            if (m_runKeys.contains(key))
                continue;
            m_runKeys.insert(key);
        }
        const double km = kilometresOf(run.startMileage, run.endMileage);
        ++driver.runs;
        driver.km += km;
        const QString loco = run.locoNumber.trimmed();
        if (!loco.isEmpty()) {
            LocoBucket& locoBucket = figures.locoStats[loco];
            locoBucket.km += km;
            ++locoBucket.runs;
        }
        const QString from = run.departureLocation.trimmed();
        const QString to = run.arrivalLocation.trimmed();
        if (!from.isEmpty() || !to.isEmpty()) {
            const QString route = from + QStringLiteral(" → ") + to;
            ++figures.routeCounts[route];
            ++driver.routes[route];
        }
        const QString customer = blankOrTrimmed(run.evuCustomer);
        if (!customer.isEmpty())
            ++figures.customerRuns[customer];
        ++figures.runCount;
        figures.totalKm += km;
    }
}

void MonatsRechnung::planerFahrten(const QList<dispatch::TrainRun>& runs)
{
    std::vector<const dispatch::TrainRun*> ordered;
    ordered.reserve(runs.size());
    for (const dispatch::TrainRun& run : runs)
        if (!run.scheduledDeparture.isBefore(m_monthStart) && !run.scheduledDeparture.isAfter(m_monthEnd))
            ordered.push_back(&run);
    std::stable_sort(ordered.begin(), ordered.end(), [](const dispatch::TrainRun* a, const dispatch::TrainRun* b) {
        return a->scheduledDeparture.isBefore(b->scheduledDeparture);
    });

    StatistikZahlen& figures = m_result.figures;
    for (const dispatch::TrainRun* run : ordered) {
        // A cancelled run did not take place: no run, no kilometres, no hours.
        if (run->status == dispatch::TrainRunStatus::cancelled)
            continue;
        const QString driverName = run->driverName.value_or(QString());
        const QString name = driverName.trimmed().isEmpty() ? QStringLiteral("Unbekannt") : driverName;
        const QString train = run->trainNumber.trimmed();
        if (!train.isEmpty()) {
            const QString key = statistikRunKey(name, train, run->scheduledDeparture.dayKey());
            if (m_runKeys.contains(key))
                continue;
            m_runKeys.insert(key);
        }
        const DateTime arrival = statistikEndeNachStart(run->scheduledDeparture, run->scheduledArrival);
        const double hours = run->scheduledArrival == run->scheduledDeparture
                                 ? 0.0
                                 : ganzeMinuten(run->scheduledDeparture, arrival) / 60.0;
        const double km = kilometresOf(run->startMileage, run->endMileage);
        const bool matched = m_billing && m_billing->kundeFuerZugfahrt(*run).has_value();
        const QString partner = run->partnerId.trimmed().isEmpty() ? QString() : run->partnerId;

        DriverBucket& driver = bucket(name);
        driver.km += km;
        ++driver.runs;
        double revenue = 0;
        if (!matched) {
            revenue = hours * kFallbackRateEur;
            driver.hours += hours;
            driver.revenue += revenue;
            m_ledger.add(false, revenue, name, partner);
            figures.totalRevenue += revenue;
            figures.totalHours += hours;
        }
        if (!partner.isEmpty()) {
            ++figures.customerRuns[partner];
            if (!matched) {
                figures.customerRevenue[partner] += revenue;
                driver.customers[partner] += revenue;
            }
        }
        const QString loco = run->locoId.value_or(QString()).trimmed();
        if (!loco.isEmpty()) {
            LocoBucket& locoBucket = figures.locoStats[loco];
            locoBucket.km += km;
            ++locoBucket.runs;
            locoBucket.hours += hours;
        }
        ++figures.runCount;
        figures.totalKm += km;
    }
}

VeylStatistik MonatsRechnung::ergebnis(bool mayOpenPriceLists)
{
    StatistikZahlen& figures = m_result.figures;
    if (m_billing) {
        const AbrechnungsStatistik billed = m_billing->statistik();
        for (const AbrechnungsZeile& customer : billed.customers)
            if (customer.revenue != 0 || customer.hours != 0)
                figures.customerRevenue[customer.name] += customer.revenue;
        for (const AbrechnungsZeile& worker : billed.workers) {
            if (worker.uid == QLatin1String("_invoiceExtras") || (worker.hours == 0 && worker.revenue == 0))
                continue;
            DriverBucket& driver = bucket(m_billing->anzeigeName(worker.uid).value_or(worker.name));
            driver.hours += worker.hours;
            driver.revenue += worker.revenue;
            for (auto it = worker.customerRevenue.cbegin(); it != worker.customerRevenue.cend(); ++it)
                driver.customers[it.key()] += it.value();
        }
        figures.totalRevenue += billed.revenue;
        figures.totalHours += billed.hours;
    }
    m_result.estimate = m_ledger.build(m_billing == nullptr);
    m_result.mayOpenPriceLists = mayOpenPriceLists;
    return std::move(m_result);
}

} // namespace veyl::dispatch_statistics
