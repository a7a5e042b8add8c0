#include "shift_data.h"

namespace veyl::day_document {

namespace {




VeylValue ortValue(const std::optional<QString>& v)
{
    if (!v)
        return VeylValue();
    const QString t = v->trimmed();
    return t.isEmpty() ? VeylValue() : VeylValue(t);
}

} // namespace

std::optional<QString> ShiftSpecificData::ortOderNull(const VeylValue& value)
{
    if (!value.isText())
        return std::nullopt;
    const QString t = value.toText().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

ShiftSpecificData ShiftSpecificData::fromJson(const VeylMap& map, const Clock& clock, const QString& path)
{
    const StoredReader r(map, path);
    ShiftSpecificData s;
    s.clientName = r.text(QStringLiteral("clientName"));
    s.clientPhone = r.text(QStringLiteral("clientPhone"));
    s.activity = r.text(QStringLiteral("activity"));
    s.locationName = r.text(QStringLiteral("locationName"));
    s.contactName = r.text(QStringLiteral("contactName"));
    s.contactPhone = r.text(QStringLiteral("contactPhone"));
    s.remarks = r.text(QStringLiteral("remarks"));
    s.employeeRemarks = r.text(QStringLiteral("employeeRemarks"));
    s.scheduleStartTime = r.dateTime(QStringLiteral("scheduleStartTime"));
    s.scheduleEndTime = r.dateTime(QStringLiteral("scheduleEndTime"));
    s.startTime = r.dateTime(QStringLiteral("startTime"));
    s.endTime = r.dateTime(QStringLiteral("endTime"));
    s.pauseTimes = readPauseTimes(map.value(u"pauseTimes"), r.keyPath(QStringLiteral("pauseTimes")));
    s.isManualEntryMode = r.flag(QStringLiteral("isManualEntryMode"));
    s.isCancelled = r.flag(QStringLiteral("isCancelled"));
    s.isSonderstunden = r.flag(QStringLiteral("isSonderstunden"));
    s.locationDs100 = r.optionalText(QStringLiteral("locationDs100"));
    s.evuCustomer = r.optionalText(QStringLiteral("evuCustomer"));
    s.dienstbeginnOrt = ortOderNull(map.value(u"dienstbeginnOrt"));
    s.dienstendeOrt = ortOderNull(map.value(u"dienstendeOrt"));
    s.serviceType = serviceTypeFrom(map.value(u"serviceType"));
    if (const VeylMap* m = r.map(QStringLiteral("locoTakeover")))
        s.locoTakeover = LocoTakeover::fromJson(*m, r.keyPath(QStringLiteral("locoTakeover")));
    if (const VeylMap* m = r.map(QStringLiteral("travelBefore")))
        s.travelBefore = TravelData::fromJson(*m, r.keyPath(QStringLiteral("travelBefore")));
    if (const VeylMap* m = r.map(QStringLiteral("travelAfter")))
        s.travelAfter = TravelData::fromJson(*m, r.keyPath(QStringLiteral("travelAfter")));
    s.trainRuns = r.listOfMaps<TrainRunEntry>(QStringLiteral("trainRuns"), &TrainRunEntry::fromJson);
    s.pauseEntries = r.listOfMaps<PauseEntry>(QStringLiteral("pauseEntries"), &PauseEntry::fromJson);
    s.attachments = r.listOfMaps<AttachmentData>(
        QStringLiteral("attachments"),
        [&clock](const VeylMap& m, const QString& p) { return AttachmentData::fromJson(m, clock, p); });
    s.waitingTimes = r.listOfMaps<WaitingEntry>(QStringLiteral("waitingTimes"), &WaitingEntry::fromJson);
    s.outsideActivities =
        r.listOfMaps<WaitingEntry>(QStringLiteral("outsideActivities"), &WaitingEntry::fromJson);
    if (const VeylList* codes = r.list(QStringLiteral("bestaetigteHinweise"))) {
        for (const VeylValue& code : *codes)
            s.bestaetigteHinweise.append(code.textForm().value_or(QStringLiteral("null")));
    }
    s.sonderRate = r.number(QStringLiteral("sonderRate")).value_or(0);
    return s;
}

VeylMap ShiftSpecificData::toJson() const
{
    VeylList codes;
    codes.reserve(size_t(bestaetigteHinweise.size()));
    for (const QString& code : bestaetigteHinweise)
        codes.emplace_back(code);
    return VeylMap{
        {QStringLiteral("clientName"), clientName.text()},
        {QStringLiteral("clientPhone"), clientPhone.text()},
        {QStringLiteral("activity"), activity.text()},
        {QStringLiteral("locationName"), locationName.text()},
        {QStringLiteral("contactName"), contactName.text()},
        {QStringLiteral("contactPhone"), contactPhone.text()},
        {QStringLiteral("remarks"), remarks.text()},
        {QStringLiteral("employeeRemarks"), employeeRemarks.text()},
        {QStringLiteral("scheduleStartTime"), isoValue(scheduleStartTime)},
        {QStringLiteral("scheduleEndTime"), isoValue(scheduleEndTime)},
        {QStringLiteral("startTime"), isoValue(startTime)},
        {QStringLiteral("endTime"), isoValue(endTime)},
        {QStringLiteral("pauseTimes"), isoList(pauseTimes)},
        {QStringLiteral("isManualEntryMode"), isManualEntryMode},
        {QStringLiteral("locationDs100"), textValue(locationDs100)},
        {QStringLiteral("dienstbeginnOrt"), ortValue(dienstbeginnOrt)},
        {QStringLiteral("dienstendeOrt"), ortValue(dienstendeOrt)},
        {QStringLiteral("isCancelled"), isCancelled},
        {QStringLiteral("serviceType"), serviceTypeValue(serviceType)},
        {QStringLiteral("evuCustomer"), textValue(evuCustomer)},
        {QStringLiteral("locoTakeover"), mapValue(locoTakeover)},
        {QStringLiteral("trainRuns"), mapList(trainRuns)},
        {QStringLiteral("pauseEntries"), mapList(pauseEntries)},
        {QStringLiteral("attachments"), mapList(attachments)},
        {QStringLiteral("travelBefore"), mapValue(travelBefore)},
        {QStringLiteral("travelAfter"), mapValue(travelAfter)},
        {QStringLiteral("waitingTimes"), mapList(waitingTimes)},
        {QStringLiteral("outsideActivities"), mapList(outsideActivities)},
        {QStringLiteral("isSonderstunden"), isSonderstunden},
        {QStringLiteral("bestaetigteHinweise"), std::move(codes)},
        {QStringLiteral("sonderRate"), sonderRate},
    };
}

ShiftSpecificData ShiftSpecificData::copyWith(bool cancelled, const std::optional<QString>& newActivity,
                                              const std::optional<DateTime>& newScheduleStart,
                                              const std::optional<DateTime>& newScheduleEnd) const
{
    ShiftSpecificData copy = *this;
    copy.isCancelled = cancelled;
    if (newActivity)
        copy.activity.setText(*newActivity);
    if (newScheduleStart)
        copy.scheduleStartTime = newScheduleStart;
    if (newScheduleEnd)
        copy.scheduleEndTime = newScheduleEnd;
    return copy;
}

bool ShiftSpecificData::isEmpty() const
{
    for (const EditableText* t : {&clientName, &clientPhone, &activity, &locationName, &contactName,
                                  &contactPhone, &remarks, &employeeRemarks}) {
        if (!t->text().isEmpty())
            return false;
    }
    return !scheduleStartTime && !scheduleEndTime && !startTime && !endTime && pauseTimes.empty()
        && !isManualEntryMode && !isCancelled && !serviceType && !evuCustomer && !locoTakeover
        && trainRuns.empty() && waitingTimes.empty() && outsideActivities.empty() && !dienstbeginnOrt
        && !dienstendeOrt;
}

bool ShiftSpecificData::istAusfall() const
{
    if (isCancelled || serviceType == ServiceType::ausfall)
        return true;
    bool anyContent = false;
    for (const TrainRunEntry& run : trainRuns) {
        if (!run.hatInhalt())
            continue;
        anyContent = true;
        if (run.serviceType != ServiceType::ausfall)
            return false;
    }
    return anyContent;
}

void ShiftSpecificData::disposeControllers()
{
    for (EditableText* t : {&clientName, &clientPhone, &activity, &locationName, &contactName, &contactPhone,
                            &remarks, &employeeRemarks})
        t->dispose();
}

bool istArbeitszug(const ShiftSpecificData& shift)
{
    if (shift.istAusfall())
        return false;
    if (shift.serviceType == ServiceType::arbeitszug)
        return true;
    if (shift.serviceType && *shift.serviceType != ServiceType::planzug && *shift.serviceType != ServiceType::extra)
        return false;
    if (shift.activity.text().trimmed().toLower() == QStringLiteral("arbeitszug"))
        return true;
    for (const TrainRunEntry& run : shift.trainRuns) {
        if (run.serviceType == ServiceType::arbeitszug)
            return true;
    }
    return false;
}

} // namespace veyl::day_document
