#include "tag_verschieben.h"

#include "legacy/compat/date_utils.h"

#include "time/date_time.h"

#include <QSet>

namespace veyl::legacy::weekly_plan::TagVerschieben {

namespace {

bool verschiebenImZeitfeld(const QString& key)
{
    static const QSet<QString> zeitSchluessel = {
        QStringLiteral("scheduleStartTime"), QStringLiteral("scheduleEndTime"), QStringLiteral("scheduleStartTime2"),
        QStringLiteral("scheduleEndTime2"),  QStringLiteral("startTime"),       QStringLiteral("endTime"),
        QStringLiteral("startTime2"),        QStringLiteral("endTime2"),        QStringLiteral("pauseTimes"),
        QStringLiteral("pauseTimes2"),       QStringLiteral("departureTime"),   QStringLiteral("arrivalTime"),
        QStringLiteral("plannedArrivalTime"), QStringLiteral("takeoverTime"),   QStringLiteral("hotelCheckIn"),
        QStringLiteral("hotelCheckOut"),
    };
    static const QSet<QString> nie = {QStringLiteral("date"), QStringLiteral("uploadedAt"),
                                      QStringLiteral("confirmationTime")};
    return zeitSchluessel.contains(key) && !nie.contains(key);
}

} // namespace

VeylValue zeitenVerschieben(const VeylValue& wert, int tage, bool imZeitfeld)
{
    if (wert.isMap()) {
        VeylMap neu;
        neu.reserve(wert.toMap().size());
        for (const auto& [key, eintrag] : wert.toMap())
            neu.insert(key, zeitenVerschieben(eintrag, tage, verschiebenImZeitfeld(key)));
        return neu;
    }
    if (wert.isList()) {
        VeylList neu;
        neu.reserve(wert.toList().size());
        for (const VeylValue& eintrag : wert.toList())
            neu.push_back(zeitenVerschieben(eintrag, tage, imZeitfeld));
        return neu;
    }
    if (imZeitfeld && wert.isText() && !wert.toText().isEmpty()) {
        if (const std::optional<DateTime> zeit = DateTime::tryParse(wert.toText()))
            return compat::umKalendertage(*zeit, tage).toIso8601String();
    }
    return wert;
}

VeylMap aufDatum(const VeylMap& tag, const DateTime& von, const DateTime& bis, const QString& tagSchluessel)
{
    VeylMap neu = zeitenVerschieben(tag, compat::kalendertageZwischen(von, bis)).toMap();
    neu.insert(QStringLiteral("date"), tagSchluessel);
    return neu;
}

} // namespace veyl::legacy::weekly_plan::TagVerschieben
