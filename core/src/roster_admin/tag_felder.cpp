#include "tag_felder.h"

#include "value/veyl_value.h"

namespace veyl::roster_admin::TagFelder {

namespace {

QSet<QString> setOf(const QStringList& keys)
{
    return QSet<QString>(keys.cbegin(), keys.cend());
}

// The flat keys of the first two shifts' plan.
const QStringList& flachePlanSchluessel()
{
    static const QStringList keys{
        QStringLiteral("clientName"),         QStringLiteral("clientPhone"),
        QStringLiteral("locationName"),       QStringLiteral("activity"),
        QStringLiteral("contactName"),        QStringLiteral("contactPhone"),
        QStringLiteral("scheduleStartTime"),  QStringLiteral("scheduleEndTime"),
        QStringLiteral("locationDs100"),      QStringLiteral("remarksShift1"),
        QStringLiteral("showSecondShift"),    QStringLiteral("scheduleStartTime2"),
        QStringLiteral("scheduleEndTime2"),   QStringLiteral("locationDs100Shift2"),
        QStringLiteral("remarksShift2"),
    };
    return keys;
}

// The flat keys of the first two shifts' actual times.
const QStringList& flacheIstSchluessel()
{
    static const QStringList keys{
        QStringLiteral("startTime"),  QStringLiteral("endTime"),  QStringLiteral("pauseTimes"),
        QStringLiteral("isManualEntryModeShift1"), QStringLiteral("startTime2"), QStringLiteral("endTime2"),
        QStringLiteral("pauseTimes2"), QStringLiteral("isManualEntryModeShift2"),
    };
    return keys;
}

} // namespace

const QStringList& planTag()
{
    static const QStringList keys{
        QStringLiteral("dayStatus"),      QStringLiteral("hotelName"),         QStringLiteral("hotelPhone"),
        QStringLiteral("hotelLocation"),  QStringLiteral("arrivalDate"),       QStringLiteral("departureDate"),
        QStringLiteral("nextHotelName"),  QStringLiteral("nextHotelPhone"),    QStringLiteral("nextHotelLocation"),
        QStringLiteral("showNextHotel"),  QStringLiteral("remarks"),
    };
    return keys;
}

const QStringList& planSchicht()
{
    static const QStringList keys{
        QStringLiteral("clientName"),        QStringLiteral("clientPhone"),     QStringLiteral("activity"),
        QStringLiteral("locationName"),      QStringLiteral("locationDs100"),   QStringLiteral("contactName"),
        QStringLiteral("contactPhone"),      QStringLiteral("remarks"),         QStringLiteral("scheduleStartTime"),
        QStringLiteral("scheduleEndTime"),   QStringLiteral("dienstbeginnOrt"), QStringLiteral("dienstendeOrt"),
        QStringLiteral("isCancelled"),       QStringLiteral("serviceType"),     QStringLiteral("evuCustomer"),
    };
    return keys;
}

const QStringList& abrechnung()
{
    static const QStringList keys{QStringLiteral("vmaDetails"), QStringLiteral("expenses"),
                                  QStringLiteral("attachments"), QStringLiteral("fruehstueckChecked"),
                                  QStringLiteral("abwesenheitChecked")};
    return keys;
}

const QSet<QString>& bekanntTag()
{
    static const QSet<QString> keys = [] {
        QStringList all = planTag();
        all += flachePlanSchluessel();
        all += flacheIstSchluessel();
        all += QStringList{QStringLiteral("travelBefore"), QStringLiteral("travelAfter")};
        all += abrechnung();
        all += QStringList{
            QStringLiteral("isPauseViolationAcknowledged"),
            QStringLiteral("isAcknowledged"), QStringLiteral("acknowledgedBy"), QStringLiteral("acknowledgedAt"),
            QStringLiteral("isConfirmed"), QStringLiteral("confirmationTime"), QStringLiteral("confirmedByDriverAt"),
            QStringLiteral("viewedByDriverAt"),
            QStringLiteral("date"), QStringLiteral("userName"), QStringLiteral("updatedAt"),
            QStringLiteral("dispoRevision"), QStringLiteral("dispoChangedAt"), QStringLiteral("dispoChangeHistory"),
            QStringLiteral("tenantId"), QStringLiteral("userId"), QStringLiteral("lastSavedAt"),
            QStringLiteral("isCancelledShift1"), QStringLiteral("isCancelledShift2"),
            QStringLiteral("shifts"),
        };
        return setOf(all);
    }();
    return keys;
}

const QSet<QString>& bekanntSchicht()
{
    static const QSet<QString> keys = [] {
        QStringList all = planSchicht();
        all += QStringList{
            QStringLiteral("travelBefore"), QStringLiteral("travelAfter"), QStringLiteral("startTime"),
            QStringLiteral("endTime"), QStringLiteral("pauseTimes"), QStringLiteral("pauseEntries"),
            QStringLiteral("isManualEntryMode"), QStringLiteral("locoTakeover"), QStringLiteral("trainRuns"),
            QStringLiteral("waitingTimes"), QStringLiteral("outsideActivities"), QStringLiteral("bestaetigteHinweise"),
            QStringLiteral("employeeRemarks"),
            QStringLiteral("attachments"), QStringLiteral("isSonderstunden"), QStringLiteral("sonderRate"),
        };
        return setOf(all);
    }();
    return keys;
}

const QSet<QString>& planSchreibbar()
{
    static const QSet<QString> keys = [] {
        QStringList all = planTag();
        all += flachePlanSchluessel();
        all += flacheIstSchluessel();
        all += QStringList{QStringLiteral("travelBefore"), QStringLiteral("travelAfter"), QStringLiteral("shifts"),
                           QStringLiteral("date"), QStringLiteral("isAcknowledged"), QStringLiteral("isConfirmed"),
                           QStringLiteral("tenantId")};
        return setOf(all);
    }();
    return keys;
}

VeylValue leerTag(const QString& key)
{
    if (key == u"dayStatus")
        return VeylValue(QStringLiteral("none"));
    if (key == u"showNextHotel")
        return VeylValue(false);
    return VeylValue(QString());
}

VeylValue leerSchicht(const QString& key)
{
    static const QSet<QString> ohneWert{
        QStringLiteral("locationDs100"),   QStringLiteral("scheduleStartTime"), QStringLiteral("scheduleEndTime"),
        QStringLiteral("dienstbeginnOrt"), QStringLiteral("dienstendeOrt"),     QStringLiteral("serviceType"),
        QStringLiteral("evuCustomer"),
    };
    if (ohneWert.contains(key))
        return VeylValue();
    if (key == u"isCancelled")
        return VeylValue(false);
    return VeylValue(QString());
}

} // namespace veyl::roster_admin::TagFelder
