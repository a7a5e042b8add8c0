#include "tag_zugfahrten_regeln.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "staff/train_driver.h"

#include <algorithm>

namespace veyl::legacy::month_editor {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

namespace {

QString tzUhrzeit(const DateTime& zeit)
{
    return zeit.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

QList<ZugfahrtRolle> zugfahrtRollenVon(const compat::AppUser& konto)
{
    QList<ZugfahrtRolle> rollen;
    if (konto.isDriver())
        rollen.append(ZugfahrtRolle::lokfuehrer);
    if (konto.isKastelor())
        rollen.append(ZugfahrtRolle::kastelor);
    return rollen;
}

QList<TrainRun> zugfahrtenDesTages(const QString& kontoId, const DateTime& tag, const QList<TrainDriver>& akten,
                                   const QList<TrainRun>& fahrten)
{
    const QList<QString> kennungen = staff::personenKennungen(kontoId, akten);
    QList<TrainRun> treffer;
    if (kennungen.isEmpty())
        return treffer;
    const QDate datum = tag.toLocal().date();
    for (const TrainRun& fahrt : fahrten) {
        if (fahrt.scheduledDeparture.toLocal().date() != datum)
            continue;
        const QString fahrer = fahrt.driverId.value_or(QString()).trimmed();
        const QString kastelor = fahrt.kastelorId.value_or(QString()).trimmed();
        if (kennungen.contains(fahrer) || kennungen.contains(kastelor))
            treffer.append(fahrt);
    }
    std::stable_sort(treffer.begin(), treffer.end(), [](const TrainRun& a, const TrainRun& b) {
        return a.scheduledDeparture.isBefore(b.scheduledDeparture);
    });
    return treffer;
}

ZugfahrtAusTag zugfahrtAusTag(const day_document::DayData& tag)
{
    for (const day_document::ShiftSpecificData& schicht : tag.shifts) {
        if (schicht.istAusfall())
            continue;
        std::optional<working_time::TimeSpan> spanne =
            working_time::TimeSpan::resolve(schicht.scheduleStartTime, schicht.scheduleEndTime);
        if (!spanne)
            spanne = working_time::TimeSpan::resolve(schicht.startTime, schicht.endTime);
        if (spanne)
            return ZugfahrtAusTag{spanne, schicht.clientName.text().trimmed()};
    }
    return {};
}

QString zugfahrtPersonName(const compat::AppUser& konto)
{
    const QString name = konto.displayName.value_or(QString()).trimmed();
    return name.isEmpty() ? konto.email : name;
}

TrainRun zugfahrtVorlage(const QList<TrainDriver>& akten, ZugfahrtRolle rolle, const QString& kunde,
                         const std::optional<DateTime>& start, const std::optional<DateTime>& ende,
                         const QString& mandant, const compat::AppUser& konto, const DateTime& tag)
{
    const DateTime tagLokal = tag.toLocal();
    const DateTime beginn = start ? *start : DateTime::local(tagLokal.year(), tagLokal.month(), tagLokal.day(), 8);
    DateTime schluss;
    if (ende && ende->isAfter(beginn)) {
        schluss = *ende;
    } else {
        // Four hours on the clock, so a night of a clock change keeps the minute.
        const DateTime b = beginn.toLocal();
        schluss = DateTime::local(b.year(), b.month(), b.day(), b.hour() + 4, b.minute());
    }

    const QString name = zugfahrtPersonName(konto);
    const QString kontoId = konto.id.trimmed();
    const TrainDriver* akte = nullptr;
    for (const TrainDriver& kandidat : akten) {
        if (!kandidat.id.isEmpty() && kandidat.firebaseUserId.trimmed() == kontoId) {
            akte = &kandidat;
            break;
        }
    }

    TrainRun fahrt;
    fahrt.id = QString();
    fahrt.trainNumber = QString();
    fahrt.startStation = QString();
    fahrt.endStation = QString();
    fahrt.partnerId = kunde.trimmed();
    fahrt.scheduledDeparture = beginn;
    fahrt.scheduledArrival = schluss;
    fahrt.tenantId = mandant;
    fahrt.status = dispatch::TrainRunStatus::draft;
    if (rolle == ZugfahrtRolle::lokfuehrer) {
        fahrt.driverId = akte ? akte->id : konto.id;
        const QString aktenName = akte ? akte->fullName().trimmed() : QString();
        fahrt.driverName = aktenName.isEmpty() ? name : aktenName;
    } else {
        fahrt.kastelorId = konto.id;
        fahrt.kastelorName = name;
    }
    return fahrt;
}

QString zugfahrtZeilenTitel(const TrainRun& fahrt)
{
    return fahrt.trainNumber + QStringLiteral(" · ") + fahrt.startStation + QStringLiteral(" → ") + fahrt.endStation;
}

QString zugfahrtZeilenUntertitel(const TrainRun& fahrt)
{
    QString text = tzUhrzeit(fahrt.scheduledDeparture) + QStringLiteral("–") + tzUhrzeit(fahrt.scheduledArrival)
                   + QStringLiteral(" · ") + dispatch::label(fahrt.status);
    const QString lok = fahrt.locoId.value_or(QString()).trimmed();
    if (!lok.isEmpty())
        text += QStringLiteral(" · ") + lok;
    return text;
}

} // namespace veyl::legacy::month_editor
