#include "vehicle_deadlines.h"

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>

namespace veyl::vehicle {

namespace {

using State = VehicleDeadlineState;
using Kind = VehicleDeadlineKind;

State moreUrgent(State a, State b)
{
    return int(a) >= int(b) ? a : b;
}

void addDated(QList<VehicleDeadline>& out, Kind kind, const std::optional<QDate>& due, const QDate& today,
              int warnDays)
{
    if (!due || !due->isValid())
        return;
    VehicleDeadline d;
    d.kind = kind;
    d.state = VehicleDeadlines::stateOfDate(*due, today, warnDays);
    d.due = *due;
    out.append(d);
}

void addService(QList<VehicleDeadline>& out, const VehicleFacts& f, const QDate& today)
{
    std::optional<State> state;
    VehicleDeadline d;
    d.kind = Kind::service;
    if (f.serviceIntervalKm >= 1) {
        // Without a recorded mileage of the last service nothing counts as driven.
        const double driven = f.lastServiceMileage ? f.currentMileage - double(*f.lastServiceMileage) : 0.0;
        const auto remaining = qint64(std::round(double(f.serviceIntervalKm) - driven));
        const State byKm = remaining <= 0                          ? State::overdue
                           : remaining <= f.serviceAlertThresholdKm ? State::dueSoon
                                                                    : State::valid;
        d.remainingKm = remaining;
        state = byKm;
    }
    if (f.serviceIntervalMonths >= 1 && f.lastServiceDate && f.lastServiceDate->isValid()) {
        const QDate due = VehicleDeadlines::plusMonths(*f.lastServiceDate, int(f.serviceIntervalMonths)).addDays(-1);
        const State byDate = VehicleDeadlines::stateOfDate(due, today);
        d.due = due;
        state = state ? moreUrgent(*state, byDate) : byDate;
    }
    if (!state)
        return;
    d.state = *state;
    out.append(d);
}

void addLeaseMileage(QList<VehicleDeadline>& out, const VehicleFacts& f, const QDate& today)
{
    if (!f.leaseStart || !f.leaseEnd || !f.leaseStart->isValid() || !f.leaseEnd->isValid())
        return;
    if (!f.maxMileagePerYear || !(*f.maxMileagePerYear > 0))
        return;
    const qint64 totalDays = f.leaseStart->daysTo(*f.leaseEnd);
    const qint64 elapsedDays = f.leaseStart->daysTo(today);
    if (totalDays < 1 || elapsedDays < 1)
        return;
    const double driven = f.currentMileage - f.leaseStartMileage.value_or(0.0);
    const double allowance = *f.maxMileagePerYear * double(totalDays) / 365.0;
    const double projected =
        elapsedDays < totalDays ? driven / (double(elapsedDays) / double(totalDays)) : driven;
    VehicleDeadline d;
    d.kind = Kind::leaseMileage;
    d.state = driven > allowance ? State::overdue : projected > allowance ? State::dueSoon : State::valid;
    d.due = *f.leaseEnd;
    d.remainingKm = qint64(std::round(allowance - projected));
    out.append(d);
}

// Kept as the fleet pages have always shown it: a reminder while the tyres
// of the running season are fitted, dated at the start of that season.
void addTireSeason(QList<VehicleDeadline>& out, const VehicleFacts& f, const QDate& today)
{
    if (!f.tireType)
        return;
    VehicleDeadline d;
    d.kind = Kind::tireSeason;
    d.state = State::dueSoon;
    if (VehicleDeadlines::isWinterSeason(today)) {
        if (!f.tireType->startsWith(QLatin1String("winter"), Qt::CaseInsensitive))
            return;
        const int seasonStartYear = today.month() >= 10 ? today.year() : today.year() - 1;
        d.due = QDate(seasonStartYear, 10, 15);
        d.label = QStringLiteral("winter");
    } else {
        if (!f.tireType->startsWith(QLatin1String("sommer"), Qt::CaseInsensitive))
            return;
        d.due = QDate(today.year(), 4, 15);
        d.label = QStringLiteral("summer");
    }
    out.append(d);
}

void addTireTread(QList<VehicleDeadline>& out, const VehicleFacts& f)
{
    if (!f.tireTreadMm)
        return;
    const double mm = *f.tireTreadMm;
    VehicleDeadline d;
    d.kind = Kind::tireTread;
    d.state = mm < VehicleDeadlines::kTreadMinimumMm ? State::overdue
              : mm < VehicleDeadlines::kTreadWarnMm  ? State::dueSoon
                                                     : State::valid;
    d.treadMm = mm;
    out.append(d);
}

} // namespace

QString nameOf(VehicleDeadlineState state)
{
    switch (state) {
    case State::valid: return QStringLiteral("valid");
    case State::dueSoon: return QStringLiteral("dueSoon");
    case State::overdue: return QStringLiteral("overdue");
    }
    return {};
}

QString nameOf(VehicleDeadlineKind kind)
{
    switch (kind) {
    case Kind::inspection: return QStringLiteral("inspection");
    case Kind::service: return QStringLiteral("service");
    case Kind::uvv: return QStringLiteral("uvv");
    case Kind::insurance: return QStringLiteral("insurance");
    case Kind::leaseEnd: return QStringLiteral("leaseEnd");
    case Kind::leaseMileage: return QStringLiteral("leaseMileage");
    case Kind::tireSeason: return QStringLiteral("tireSeason");
    case Kind::tireTread: return QStringLiteral("tireTread");
    case Kind::document: return QStringLiteral("document");
    }
    return {};
}

QString labelOf(VehicleDeadlineKind kind, const std::optional<QString>& documentLabel)
{
    switch (kind) {
    case Kind::inspection: return QStringLiteral("HU/AU");
    case Kind::service: return QStringLiteral("Service");
    case Kind::uvv: return QStringLiteral("UVV-Prüfung");
    case Kind::insurance: return QStringLiteral("Versicherung");
    case Kind::leaseEnd: return QStringLiteral("Leasingende");
    case Kind::leaseMileage: return QStringLiteral("Leasing-km");
    case Kind::tireSeason: return QStringLiteral("Reifenwechsel");
    case Kind::tireTread: return QStringLiteral("Profiltiefe");
    case Kind::document: return documentLabel ? *documentLabel : QStringLiteral("Dokument");
    }
    return {};
}

QString VehicleDeadline::toString() const
{
    QString s = QStringLiteral("VehicleDeadline(") + nameOf(kind) + QStringLiteral(", ") + nameOf(state);
    if (due)
        s += QStringLiteral(", ") + due->toString(Qt::ISODate);
    if (remainingKm)
        s += QStringLiteral(", ") + QString::number(*remainingKm) + QStringLiteral(" km");
    if (treadMm)
        s += QStringLiteral(", ") + doubleTextForm(*treadMm);
    if (label)
        s += QStringLiteral(", ") + *label;
    return s + QLatin1Char(')');
}

QString collectionName(VehicleSub sub)
{
    switch (sub) {
    case VehicleSub::mileageEntries: return QStringLiteral("mileage_entries");
    case VehicleSub::damageReports: return QStringLiteral("damage_reports");
    case VehicleSub::appointments: return QStringLiteral("appointments");
    case VehicleSub::uvvInspections: return QStringLiteral("uvv_inspections");
    case VehicleSub::documents: return QStringLiteral("documents");
    case VehicleSub::handovers: return QStringLiteral("handovers");
    }
    return {};
}

QString collectionPath(const QString& vehicleId, VehicleSub sub)
{
    if (vehicleId.isEmpty() || vehicleId.contains(QLatin1Char('/')))
        throw ArgumentError(QStringLiteral("leer oder mit /"), QStringLiteral("vehicleId"), vehicleId);
    return QStringLiteral("vehicles/") + vehicleId + QLatin1Char('/') + collectionName(sub);
}

namespace VehicleDeadlines {

QList<VehicleDeadline> evaluate(const VehicleFacts& facts, const DateTime& now)
{
    const QDate today = now.date();
    QList<VehicleDeadline> out;
    addDated(out, Kind::inspection, facts.inspectionDue, today, kDefaultWarnDays);
    addService(out, facts, today);
    addDated(out, Kind::uvv, facts.uvvDue, today, kDefaultWarnDays);
    addDated(out, Kind::insurance, facts.insuranceRenewal, today, kDefaultWarnDays);
    addDated(out, Kind::leaseEnd, facts.leaseEnd, today, kLeaseEndWarnDays);
    addLeaseMileage(out, facts, today);
    addTireSeason(out, facts, today);
    addTireTread(out, facts);
    for (const VehicleDocumentDue& doc : facts.documents) {
        if (!doc.due || !doc.due->isValid())
            continue;
        VehicleDeadline d;
        d.kind = Kind::document;
        d.state = stateOfDate(*doc.due, today);
        d.due = *doc.due;
        const QString name = doc.name.trimmed();
        if (!name.isEmpty())
            d.label = name;
        out.append(d);
    }
    std::stable_sort(out.begin(), out.end(), [](const VehicleDeadline& a, const VehicleDeadline& b) {
        if (a.due && b.due && *a.due != *b.due)
            return *a.due < *b.due;
        if (a.due.has_value() != b.due.has_value())
            return a.due.has_value();
        return int(a.kind) < int(b.kind);
    });
    return out;
}

VehicleDeadlineState worst(const QList<VehicleDeadline>& deadlines)
{
    State result = State::valid;
    for (const VehicleDeadline& d : deadlines)
        result = moreUrgent(result, d.state);
    return result;
}

bool isWinterSeason(const QDate& day)
{
    const int month = day.month();
    return month >= 10 || month <= 3 || (month == 4 && day.day() < 15);
}

QDate plusMonths(const QDate& date, int months)
{
    // QDate clamps to the last day of a shorter month.
    return date.addMonths(months);
}

VehicleDeadlineState stateOfDate(const QDate& due, const QDate& today, int warnDays)
{
    if (today > due)
        return State::overdue;
    return today.daysTo(due) < warnDays ? State::dueSoon : State::valid;
}

} // namespace VehicleDeadlines

} // namespace veyl::vehicle
