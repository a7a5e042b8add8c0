#include "dienstplan_tag_texte.h"

#include "day_document/day_data.h"
#include "day_document/day_records.h"
#include "day_document/shift_data.h"

#include <cmath>

namespace veyl::legacy::roster {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

namespace {

QString hhmm(const DateTime& time) { return time.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")); }

} // namespace

QString kundeDerSchicht(const ShiftSpecificData& shift)
{
    if (shift.evuCustomer && !shift.evuCustomer->trimmed().isEmpty())
        return shift.evuCustomer->trimmed();
    const QString client = shift.clientName.text().trimmed();
    if (!client.isEmpty())
        return client;
    for (const TrainRunEntry& run : shift.trainRuns)
        if (run.evuCustomer && !run.evuCustomer->trimmed().isEmpty())
            return run.evuCustomer->trimmed();
    return {};
}

QString geplanteDienstzeit(const ShiftSpecificData& shift)
{
    const auto& start = shift.scheduleStartTime;
    const auto& end = shift.scheduleEndTime;
    if (start && end)
        return hhmm(*start) + QStringLiteral(" – ") + hhmm(*end);
    if (start)
        return QStringLiteral("ab ") + hhmm(*start);
    if (end)
        return QStringLiteral("bis ") + hhmm(*end);
    return {};
}

QString schichtStrecke(const ShiftSpecificData& shift)
{
    QString from;
    QString to;
    for (const TrainRunEntry& run : shift.trainRuns) {
        const QString place = run.departureLocation.trimmed();
        if (!place.isEmpty()) {
            from = place;
            break;
        }
    }
    for (auto it = shift.trainRuns.rbegin(); it != shift.trainRuns.rend(); ++it) {
        const QString place = it->arrivalLocation.trimmed();
        if (!place.isEmpty()) {
            to = place;
            break;
        }
    }
    if (from.isEmpty() && to.isEmpty())
        return {};
    if (to.isEmpty())
        return QStringLiteral("ab ") + from;
    if (from.isEmpty())
        return QStringLiteral("an ") + to;
    if (from == to)
        return from + QStringLiteral(" (Rundlauf)");
    return from + QStringLiteral(" → ") + to;
}

QString fahrtenUebersicht(const ShiftSpecificData& shift)
{
    if (shift.trainRuns.empty())
        return {};
    const QString route = schichtStrecke(shift);
    if (!route.isEmpty())
        return route;
    if (shift.trainRuns.size() == 1)
        return QStringLiteral("1 Zugfahrt");
    return QString::number(shift.trainRuns.size()) + QStringLiteral(" Zugfahrten");
}

QString schichtKilometer(const ShiftSpecificData& shift)
{
    double sum = 0;
    for (const TrainRunEntry& run : shift.trainRuns) {
        if (!run.startMileage || !run.endMileage)
            continue;
        const double difference = *run.endMileage - *run.startMileage;
        if (difference > 0)
            sum += difference;
    }
    if (sum <= 0)
        return {};
    return QString::number(std::llround(sum)) + QStringLiteral(" km gesamt");
}

QString kundeDesTages(const DayData& day)
{
    QStringList customers;
    for (const ShiftSpecificData& shift : day.shifts) {
        const QString customer = kundeDerSchicht(shift);
        if (!customer.isEmpty() && !customers.contains(customer))
            customers.append(customer);
    }
    return customers.join(QStringLiteral(" · "));
}

QStringList einsatzorteDesTages(const DayData& day)
{
    QStringList places;
    for (const ShiftSpecificData& shift : day.shifts) {
        const QString place = shift.locationName.text().trimmed();
        if (!place.isEmpty() && !places.contains(place))
            places.append(place);
    }
    return places;
}

QString hotelZeitraum(const QString& arrival, const QString& departure)
{
    const std::optional<QDate> from = day_document::HotelDatum::lesen(arrival);
    const std::optional<QDate> to = day_document::HotelDatum::lesen(departure);
    const auto kurz = [](const QDate& date) { return date.toString(QStringLiteral("dd.MM.")); };
    if (from && to) {
        QString text = kurz(*from) + QStringLiteral(" – ") + kurz(*to);
        const qint64 nights = from->daysTo(*to);
        if (nights == 1)
            text += QStringLiteral(" · 1 Nacht");
        else if (nights > 1)
            text += QStringLiteral(" · ") + QString::number(nights) + QStringLiteral(" Nächte");
        return text;
    }
    if (from)
        return QStringLiteral("ab ") + kurz(*from);
    if (to)
        return QStringLiteral("bis ") + kurz(*to);
    return {};
}

bool isTodayOrLater(const DateTime& date, const DateTime& now)
{
    const DateTime midnight = DateTime::local(now.year(), now.month(), now.day());
    return date.isAfter(midnight.subtract(std::chrono::seconds(1)));
}

} // namespace veyl::legacy::roster
