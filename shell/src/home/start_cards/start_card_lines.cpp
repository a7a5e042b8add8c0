#include "home/start_cards/start_card_lines.h"

#include "value/veyl_value.h"

#include <cmath>

namespace veyl::start_cards {

using readers::RosterDay;
using readers::RosterDays;
using readers::RosterShift;
using readers::SavedWagonList;
using roster::RosterDayStatus;

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString hhmm(const DateTime& local)
{
    return twoDigits(local.hour()) + QLatin1Char(':') + twoDigits(local.minute());
}

QString ddmm(const QDate& date)
{
    return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.');
}

// A whole number with "." between groups of three digits.
QString grouped(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// A field as trimmed text: texts as they are, other values in their text form.
QString textOf(const VeylValue& value)
{
    if (value.isText())
        return value.toText().trimmed();
    return value.textForm().value_or(QString()).trimmed();
}

const QString kDot = QStringLiteral(" · ");

} // namespace

QString uhr(const std::optional<DateTime>& time)
{
    return time ? hhmm(time->toLocal()) : QString();
}

QList<RosterShift> geplanteSchichten(const RosterDay& day)
{
    QList<RosterShift> planned;
    for (const RosterShift& shift : day.shifts)
        if (shift.scheduleStartTime)
            planned.append(shift);
    return planned;
}

bool istDienst(const RosterDay& day)
{
    return day.dayStatus == RosterDayStatus::none && !geplanteSchichten(day).isEmpty();
}

QString schichten(const RosterDay& day)
{
    QStringList parts;
    for (const RosterShift& shift : geplanteSchichten(day))
        parts.append(uhr(shift.scheduleStartTime) + QChar(0x2013) + uhr(shift.scheduleEndTime));
    return parts.join(QStringLiteral(" + "));
}

QString wo(const RosterDay& day)
{
    for (const RosterShift& shift : day.shifts)
        if (!shift.locationName.trimmed().isEmpty())
            return shift.locationName.trimmed();
    for (const RosterShift& shift : day.shifts)
        if (!shift.clientName.trimmed().isEmpty())
            return shift.clientName.trimmed();
    return {};
}

QString tagKurz(const QDate& date)
{
    static const char* const kDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!date.isValid())
        return {};
    return QString::fromLatin1(kDays[date.dayOfWeek() - 1]) + QStringLiteral(", ") + ddmm(date);
}

QString ohneDienst(RosterDayStatus status)
{
    switch (status) {
    case RosterDayStatus::off:
        return QStringLiteral("frei");
    case RosterDayStatus::vacation:
        return QStringLiteral("Urlaub");
    case RosterDayStatus::wishOff:
        return QStringLiteral("wunschfrei");
    case RosterDayStatus::cancelled:
        return QStringLiteral("Dienst ausgefallen");
    case RosterDayStatus::available:
        return QStringLiteral("verfügbar, nicht verplant");
    case RosterDayStatus::none:
    case RosterDayStatus::sick:
        break;
    }
    return QStringLiteral("kein Dienst");
}

QString wann(const DateTime& moment, const DateTime& now)
{
    const DateTime localNow = now.toLocal();
    const DateTime today = DateTime::local(localNow.year(), localNow.month(), localNow.day());
    // The previous calendar day's midnight, which is 24 hours earlier except
    // on the days the clocks change.
    const DateTime yesterday = DateTime::local(localNow.year(), localNow.month(), localNow.day() - 1);
    if (!moment.isBefore(today))
        return hhmm(moment.toLocal());
    if (!moment.isBefore(yesterday))
        return QStringLiteral("gestern");
    return ddmm(moment.toLocal().date());
}

QString monatsName(int month)
{
    static const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(kMonths[month - 1]);
}

QString stundenAusMinuten(qint64 minutes)
{
    // Tenths of an hour, rounded half away from zero: minutes / 6.
    const qint64 magnitude = minutes < 0 ? -minutes : minutes;
    const qint64 tenths = (magnitude + 3) / 6;
    QString text = grouped(tenths / 10);
    if (tenths % 10 != 0)
        text += QLatin1Char(',') + QString::number(tenths % 10);
    return minutes < 0 && tenths != 0 ? QLatin1Char('-') + text : text;
}

QString kilometer(double kilometres)
{
    if (!std::isfinite(kilometres))
        return {};
    return grouped(std::llround(kilometres));
}

QString verbunden(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept.append(part);
    return kept.join(separator);
}

qint64 schichtMinuten(const RosterShift& shift)
{
    if (!shift.scheduleStartTime || !shift.scheduleEndTime)
        return 0;
    const qint64 minutes =
        std::chrono::duration_cast<std::chrono::minutes>(shift.scheduleEndTime->difference(*shift.scheduleStartTime))
            .count();
    return minutes < 1 ? minutes + 1440 : minutes;
}

MonatsZahlen MonatsZahlen::aus(const RosterDays& days, const QDate& today)
{
    MonatsZahlen zahlen;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        if (!istDienst(it.value()))
            continue;
        ++zahlen.geplant;
        if (it.key() <= today)
            ++zahlen.erledigt;
        for (const RosterShift& shift : geplanteSchichten(it.value()))
            zahlen.minuten += schichtMinuten(shift);
    }
    return zahlen;
}

QList<Zeile> meinDienstZeilen(const RosterDays& days, const QDate& today)
{
    const auto todayIt = days.constFind(today);
    std::optional<QDate> next;
    for (auto it = days.upperBound(today); it != days.cend(); ++it) {
        if (istDienst(it.value())) {
            next = it.key();
            break;
        }
    }
    if (todayIt == days.cend() && !next)
        return {};

    QList<Zeile> lines;
    if (todayIt == days.cend())
        lines.append({QStringLiteral("Heute"), QStringLiteral("kein Eintrag im Dienstplan"), false});
    else if (istDienst(todayIt.value()))
        lines.append({QStringLiteral("Heute"), verbunden({schichten(*todayIt), wo(*todayIt)}, kDot), true});
    else
        lines.append({QStringLiteral("Heute"), ohneDienst(todayIt->dayStatus), false});
    if (next) {
        const RosterDay& day = days[*next];
        lines.append({QStringLiteral("Nächster Dienst"), verbunden({tagKurz(*next), schichten(day), wo(day)}, kDot),
                      false});
    }
    return lines;
}

QString meinMonatTitel(int month)
{
    return QStringLiteral("Mein Monat · ") + monatsName(month);
}

QList<Zeile> meinMonatZeilen(const MonatsZahlen& zahlen)
{
    if (zahlen.geplant == 0)
        return {};
    return {
        {QStringLiteral("Diensttage"),
         QStringLiteral("%1 geplant, %2 erledigt").arg(zahlen.geplant).arg(zahlen.erledigt), true},
        {QStringLiteral("Stunden"), stundenAusMinuten(zahlen.minuten) + QStringLiteral(" h laut Dienstplan"), false},
    };
}

namespace {

QString chatName(const VeylMap& data, const QString& ownId)
{
    const QString groupName = textOf(data.value(QStringLiteral("groupName")));
    if (data.value(QStringLiteral("isGroup")).isTrue() && !groupName.isEmpty())
        return groupName;
    QString name = groupName;
    const VeylValue& names = data.value(QStringLiteral("participantNames"));
    if (names.isMap()) {
        for (const auto& [userId, value] : names.toMap())
            if (userId != ownId)
                name = textOf(value);
    }
    return name.isEmpty() ? QStringLiteral("Chat") : name;
}

} // namespace

QList<Zeile> chatZeilen(const QList<VeylRecord>& chats, const QString& ownId, const DateTime& now)
{
    QList<Zeile> lines;
    for (const VeylRecord& chat : chats) {
        const VeylValue& last = chat.data.value(QStringLiteral("lastMessageTime"));
        if (last.isNull())
            continue;
        const bool fromMe = textOf(chat.data.value(QStringLiteral("lastSenderId"))) == ownId;
        const std::optional<DateTime> time = last.toTimestamp();
        lines.append({time ? wann(*time, now) : QString(),
                      chatName(chat.data, ownId)
                          + (fromMe ? QStringLiteral(" · du hast geantwortet") : QStringLiteral(" · neue Nachricht")),
                      !fromMe});
        if (lines.size() == 3)
            break;
    }
    return lines;
}

QList<Zeile> wagenlistenZeilen(const QList<SavedWagonList>& lists)
{
    QList<Zeile> lines;
    for (const SavedWagonList& list : lists) {
        QString label;
        if (list.createdAt) {
            const DateTime local = list.createdAt->toLocal();
            label = ddmm(local.date()) + QLatin1Char(' ') + hhmm(local);
        }
        QString train = textOf(list.header.value(QStringLiteral("zugnummer")));
        if (train.isEmpty())
            train = textOf(list.header.value(QStringLiteral("zugNr")));
        const QString route = verbunden({textOf(list.header.value(QStringLiteral("von"))),
                                         textOf(list.header.value(QStringLiteral("nach")))},
                                        QStringLiteral(" – "));
        const QString wagons = QString::number(list.wagonCount) + QStringLiteral(" Wagen");
        lines.append({label, verbunden({train, route, wagons}, kDot), false});
    }
    return lines;
}

QList<Zeile> fahrzeugZeilen(const QList<VeylRecord>& vehicles)
{
    if (vehicles.isEmpty())
        return {};
    const readers::CompanyCar car =
        readers::CompanyCar::fromMap(vehicles.first().id, vehicles.first().data);
    return {
        {QStringLiteral("Fahrzeug"), verbunden({car.make, car.model}, QStringLiteral(" ")), true},
        {QStringLiteral("Kennzeichen"), car.licensePlate, false},
        {QStringLiteral("Kilometerstand"), kilometer(car.currentMileage) + QStringLiteral(" km"), false},
    };
}

} // namespace veyl::start_cards
