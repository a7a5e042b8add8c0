#include "day_data.h"

#include <cmath>
#include <limits>

namespace veyl::day_document {

namespace {



// A legacy travel value on the day: a map is a leg, anything else none.
std::optional<TravelData> altreise(const VeylValue& value, const QString& key)
{
    if (!value.isMap())
        return std::nullopt;
    return TravelData::fromJson(VeylMap(value.toMap()), key);
}

int truncatedRevision(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    return int(std::clamp(t, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The narrower emptiness test the day applies to each of its shifts.
bool shiftEmptyForDay(const ShiftSpecificData& s)
{
    for (const EditableText* t :
         {&s.clientName, &s.clientPhone, &s.activity, &s.locationName, &s.contactName, &s.contactPhone, &s.remarks}) {
        if (!t->text().isEmpty())
            return false;
    }
    return !s.scheduleStartTime && !s.scheduleEndTime && !s.startTime && !s.endTime && s.pauseTimes.empty()
        && !s.isManualEntryMode;
}

} // namespace

DayData::DayData()
    : DayData(Args{})
{
}

DayData::DayData(Args a)
    : dayStatus(a.dayStatus)
    , hotelName(std::move(a.hotelName))
    , hotelPhone(std::move(a.hotelPhone))
    , hotelLocation(std::move(a.hotelLocation))
    , arrivalDate(std::move(a.arrivalDate))
    , departureDate(std::move(a.departureDate))
    , nextHotelName(std::move(a.nextHotelName))
    , nextHotelPhone(std::move(a.nextHotelPhone))
    , nextHotelLocation(std::move(a.nextHotelLocation))
    , showNextHotel(a.showNextHotel)
    , fruehstueckChecked(a.fruehstueckChecked)
    , abwesenheitChecked(a.abwesenheitChecked)
    , remarks(std::move(a.remarks))
    , shifts(std::move(a.initialShifts))
    , clientName(std::move(a.clientName))
    , clientPhone(std::move(a.clientPhone))
    , locationName(std::move(a.locationName))
    , activity(std::move(a.activity))
    , contactName(std::move(a.contactName))
    , contactPhone(std::move(a.contactPhone))
    , scheduleStartTime(a.scheduleStartTime)
    , scheduleEndTime(a.scheduleEndTime)
    , startTime(a.startTime)
    , endTime(a.endTime)
    , pauseTimes(std::move(a.pauseTimes))
    , isManualEntryModeShift1(a.isManualEntryModeShift1)
    , locationDs100(std::move(a.locationDs100))
    , remarksShift1User(std::move(a.remarksShift1User))
    , showSecondShift(a.showSecondShift)
    , scheduleStartTime2(a.scheduleStartTime2)
    , scheduleEndTime2(a.scheduleEndTime2)
    , startTime2(a.startTime2)
    , endTime2(a.endTime2)
    , pauseTimes2(std::move(a.pauseTimes2))
    , isManualEntryModeShift2(a.isManualEntryModeShift2)
    , locationDs100Shift2(std::move(a.locationDs100Shift2))
    , remarksShift2User(std::move(a.remarksShift2User))
    , vmaDetails(std::move(a.vmaDetails))
    , attachments(std::move(a.attachments))
    , expenses(std::move(a.expenses))
    , isConfirmed(a.isConfirmed)
    , confirmationTime(a.confirmationTime)
    , isAcknowledged(a.isAcknowledged)
    , isPauseViolationAcknowledged(a.isPauseViolationAcknowledged)
    , lastSavedAt(a.lastSavedAt)
    , viewedByDriverAt(a.viewedByDriverAt)
    , confirmedByDriverAt(a.confirmedByDriverAt)
    , date(std::move(a.date))
    , dispoRevision(a.dispoRevision)
{
    if (!shifts.empty()) {
        syncLegacyFieldsFromShiftsList();
        return;
    }
    ShiftSpecificData first{
        .clientName = clientName.text(),
        .clientPhone = clientPhone.text(),
        .activity = activity.text(),
        .locationName = locationName.text(),
        .contactName = contactName.text(),
        .contactPhone = contactPhone.text(),
        .remarks = remarksShift1User.text(),
        .scheduleStartTime = scheduleStartTime,
        .scheduleEndTime = scheduleEndTime,
        .startTime = startTime,
        .endTime = endTime,
        .pauseTimes = pauseTimes,
        .isManualEntryMode = isManualEntryModeShift1,
        .locationDs100 = locationDs100,
    };
    shifts.push_back(std::move(first));
    if (showSecondShift) {
        ShiftSpecificData second{
            .remarks = remarksShift2User.text(),
            .scheduleStartTime = scheduleStartTime2,
            .scheduleEndTime = scheduleEndTime2,
            .startTime = startTime2,
            .endTime = endTime2,
            .pauseTimes = pauseTimes2,
            .isManualEntryMode = isManualEntryModeShift2,
            .locationDs100 = locationDs100Shift2,
        };
        // An end alone does not make a second shift.
        if (!second.remarks.text().isEmpty() || second.scheduleStartTime || second.startTime)
            shifts.push_back(std::move(second));
    }
}

void DayData::syncLegacyFieldsFromShiftsList()
{
    if (!shifts.empty()) {
        const ShiftSpecificData& s = shifts.front();
        clientName.setText(s.clientName.text());
        clientPhone.setText(s.clientPhone.text());
        activity.setText(s.activity.text());
        locationName.setText(s.locationName.text());
        contactName.setText(s.contactName.text());
        contactPhone.setText(s.contactPhone.text());
        remarksShift1User.setText(s.remarks.text());
        scheduleStartTime = s.scheduleStartTime;
        scheduleEndTime = s.scheduleEndTime;
        startTime = s.startTime;
        endTime = s.endTime;
        if (pauseTimes != s.pauseTimes)
            pauseTimes = s.pauseTimes;
        isManualEntryModeShift1 = s.isManualEntryMode;
        locationDs100 = s.locationDs100;
    } else {
        for (EditableText* t : {&clientName, &clientPhone, &activity, &locationName, &contactName, &contactPhone,
                                &remarksShift1User})
            t->clear();
        scheduleStartTime = scheduleEndTime = startTime = endTime = std::nullopt;
        pauseTimes.clear();
        isManualEntryModeShift1 = false;
        locationDs100 = std::nullopt;
    }
    if (shifts.size() < 2) {
        showSecondShift = false;
        remarksShift2User.clear();
        scheduleStartTime2 = scheduleEndTime2 = startTime2 = endTime2 = std::nullopt;
        pauseTimes2.clear();
        isManualEntryModeShift2 = false;
        locationDs100Shift2 = std::nullopt;
        return;
    }
    const ShiftSpecificData& s = shifts[1];
    showSecondShift = true;
    remarksShift2User.setText(s.remarks.text());
    scheduleStartTime2 = s.scheduleStartTime;
    scheduleEndTime2 = s.scheduleEndTime;
    startTime2 = s.startTime;
    endTime2 = s.endTime;
    if (pauseTimes2 != s.pauseTimes)
        pauseTimes2 = s.pauseTimes;
    isManualEntryModeShift2 = s.isManualEntryMode;
    locationDs100Shift2 = s.locationDs100;
}

DayData DayData::fromJson(const VeylMap& map, const Clock& clock)
{
    const StoredReader r(map);
    auto readAttachment = [&clock](const VeylMap& m, const QString& p) {
        return AttachmentData::fromJson(m, clock, p);
    };
    auto pauses = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        return readPauseTimes(map.value(k), r.keyPath(k));
    };

    // 1, 2: lists of another kind are ignored; their elements must be maps.
    std::vector<AttachmentData> attachments;
    if (map.value(u"attachments").isList())
        attachments = r.listOfMaps<AttachmentData>(QStringLiteral("attachments"), readAttachment);
    std::vector<ShiftSpecificData> shifts;
    if (map.value(u"shifts").isList()) {
        shifts = r.listOfMaps<ShiftSpecificData>(QStringLiteral("shifts"), [&clock](const VeylMap& m, const QString& p) {
            return ShiftSpecificData::fromJson(m, clock, p);
        });
    }

    // 4: every day-level key with its type check, also when a shift list exists.
    Args a;
    a.dayStatus = dayStatusFrom(r.optionalText(QStringLiteral("dayStatus")));
    a.hotelName = r.text(QStringLiteral("hotelName"));
    a.hotelPhone = r.text(QStringLiteral("hotelPhone"));
    a.hotelLocation = r.text(QStringLiteral("hotelLocation"));
    a.arrivalDate = r.text(QStringLiteral("arrivalDate"));
    a.departureDate = r.text(QStringLiteral("departureDate"));
    a.nextHotelName = r.text(QStringLiteral("nextHotelName"));
    a.nextHotelPhone = r.text(QStringLiteral("nextHotelPhone"));
    a.nextHotelLocation = r.text(QStringLiteral("nextHotelLocation"));
    a.showNextHotel = r.flag(QStringLiteral("showNextHotel"));
    a.fruehstueckChecked = r.flag(QStringLiteral("fruehstueckChecked"));
    a.abwesenheitChecked = r.flag(QStringLiteral("abwesenheitChecked"));
    a.remarks = r.text(QStringLiteral("remarks"));
    a.clientName = r.text(QStringLiteral("clientName"));
    a.clientPhone = r.text(QStringLiteral("clientPhone"));
    a.locationName = r.text(QStringLiteral("locationName"));
    a.activity = r.text(QStringLiteral("activity"));
    a.contactName = r.text(QStringLiteral("contactName"));
    a.contactPhone = r.text(QStringLiteral("contactPhone"));
    a.scheduleStartTime = r.dateTime(QStringLiteral("scheduleStartTime"));
    a.scheduleEndTime = r.dateTime(QStringLiteral("scheduleEndTime"));
    a.startTime = r.dateTime(QStringLiteral("startTime"));
    a.endTime = r.dateTime(QStringLiteral("endTime"));
    a.pauseTimes = pauses("pauseTimes");
    a.isManualEntryModeShift1 = r.flag(QStringLiteral("isManualEntryModeShift1"));
    a.locationDs100 = r.optionalText(QStringLiteral("locationDs100"));
    a.remarksShift1User = r.text(QStringLiteral("remarksShift1"));
    a.showSecondShift = r.flag(QStringLiteral("showSecondShift"));
    a.scheduleStartTime2 = r.dateTime(QStringLiteral("scheduleStartTime2"));
    a.scheduleEndTime2 = r.dateTime(QStringLiteral("scheduleEndTime2"));
    a.startTime2 = r.dateTime(QStringLiteral("startTime2"));
    a.endTime2 = r.dateTime(QStringLiteral("endTime2"));
    a.pauseTimes2 = pauses("pauseTimes2");
    a.isManualEntryModeShift2 = r.flag(QStringLiteral("isManualEntryModeShift2"));
    a.locationDs100Shift2 = r.optionalText(QStringLiteral("locationDs100Shift2"));
    a.remarksShift2User = r.text(QStringLiteral("remarksShift2"));
    const bool cancelled1 = r.flag(QStringLiteral("isCancelledShift1"));
    const bool cancelled2 = r.flag(QStringLiteral("isCancelledShift2"));
    a.isConfirmed = r.flag(QStringLiteral("isConfirmed"));
    a.confirmationTime = r.dateTime(QStringLiteral("confirmationTime"));
    a.isAcknowledged = r.flag(QStringLiteral("isAcknowledged"));
    a.isPauseViolationAcknowledged = r.flag(QStringLiteral("isPauseViolationAcknowledged"));
    a.lastSavedAt = r.dateTime(QStringLiteral("lastSavedAt"));
    a.viewedByDriverAt = r.dateTime(QStringLiteral("viewedByDriverAt"));
    a.confirmedByDriverAt = r.dateTime(QStringLiteral("confirmedByDriverAt"));
    a.date = r.optionalText(QStringLiteral("date"));
    a.dispoRevision = truncatedRevision(r.number(QStringLiteral("dispoRevision")).value_or(0));
    if (const VeylMap* vma = r.map(QStringLiteral("vmaDetails")))
        a.vmaDetails = VmaDetails::fromJson(*vma, r.keyPath(QStringLiteral("vmaDetails")));
    a.expenses = r.listOfMaps<ExpenseEntry>(QStringLiteral("expenses"), [&clock](const VeylMap& m, const QString& p) {
        return ExpenseEntry::fromJson(m, clock, p);
    });
    a.attachments = std::move(attachments);
    const std::optional<TravelData> travelBefore = altreise(map.value(u"travelBefore"), QStringLiteral("travelBefore"));
    const std::optional<TravelData> travelAfter = altreise(map.value(u"travelAfter"), QStringLiteral("travelAfter"));

    // 3: a document of the two-shift form.
    if (shifts.empty()) {
        shifts.push_back(ShiftSpecificData{
            .clientName = a.clientName,
            .clientPhone = a.clientPhone,
            .activity = a.activity,
            .locationName = a.locationName,
            .contactName = a.contactName,
            .contactPhone = a.contactPhone,
            .remarks = a.remarksShift1User,
            .isCancelled = cancelled1,
            .scheduleStartTime = a.scheduleStartTime,
            .scheduleEndTime = a.scheduleEndTime,
            .startTime = a.startTime,
            .endTime = a.endTime,
            .pauseTimes = a.pauseTimes,
            .isManualEntryMode = a.isManualEntryModeShift1,
            .locationDs100 = a.locationDs100,
        });
        // Looser than the constructor: the flag alone makes a second shift.
        if (a.showSecondShift || !r.isNull(QStringLiteral("scheduleStartTime2"))
            || !r.isNull(QStringLiteral("startTime2")) || !a.remarksShift2User.isEmpty()) {
            shifts.push_back(ShiftSpecificData{
                .remarks = a.remarksShift2User,
                .isCancelled = cancelled2,
                .scheduleStartTime = a.scheduleStartTime2,
                .scheduleEndTime = a.scheduleEndTime2,
                .startTime = a.startTime2,
                .endTime = a.endTime2,
                .pauseTimes = a.pauseTimes2,
                .isManualEntryMode = a.isManualEntryModeShift2,
                .locationDs100 = a.locationDs100Shift2,
            });
        }
    }

    // The flat values keep what was read; the constructor's mirror replaces
    // the day's copies, so take what the gaps need first.
    const auto flat1 = std::make_tuple(a.scheduleStartTime, a.scheduleEndTime, a.startTime, a.endTime);
    const auto flat2 = std::make_tuple(a.scheduleStartTime2, a.scheduleEndTime2, a.startTime2, a.endTime2);
    const std::vector<DateTime> flatPauses1 = a.pauseTimes;
    const std::vector<DateTime> flatPauses2 = a.pauseTimes2;
    const QString flatLocation = a.locationName;
    const QString flatClient = a.clientName;

    // 5
    a.initialShifts = std::move(shifts);
    DayData day(std::move(a));

    // 6: day-level travel of the older form moves into shift 1.
    ShiftSpecificData& first = day.shifts.front();
    if (!first.travelBefore)
        first.travelBefore = travelBefore;
    if (!first.travelAfter)
        first.travelAfter = travelAfter;

    // 7, 8: gaps of the first two shifts from the flat keys.
    auto fillTimes = [](ShiftSpecificData& s, const auto& flat, const std::vector<DateTime>& flatPauses) {
        if (!s.scheduleStartTime)
            s.scheduleStartTime = std::get<0>(flat);
        if (!s.scheduleEndTime)
            s.scheduleEndTime = std::get<1>(flat);
        if (!s.startTime)
            s.startTime = std::get<2>(flat);
        if (!s.endTime)
            s.endTime = std::get<3>(flat);
        if (s.pauseTimes.empty() && !flatPauses.empty())
            s.pauseTimes = flatPauses;
    };
    fillTimes(first, flat1, flatPauses1);
    if (first.locationName.text().isEmpty() && !flatLocation.isEmpty())
        first.locationName.setText(flatLocation);
    if (first.clientName.text().isEmpty() && !flatClient.isEmpty())
        first.clientName.setText(flatClient);
    if (day.shifts.size() >= 2)
        fillTimes(day.shifts[1], flat2, flatPauses2);

    // 9
    day.isLoaded = true;
    day.syncLegacyFieldsFromShiftsList();
    return day;
}

VeylMap DayData::toJson()
{
    syncLegacyFieldsFromShiftsList();
    VeylMap m;
    m.reserve(51);
    auto put = [&m](const char* key, VeylValue value) { m.insert(QString::fromLatin1(key), std::move(value)); };
    put("dayStatus", name(dayStatus));
    put("hotelName", hotelName.text());
    put("hotelPhone", hotelPhone.text());
    put("hotelLocation", hotelLocation.text());
    put("arrivalDate", arrivalDate.text());
    put("departureDate", departureDate.text());
    put("nextHotelName", nextHotelName.text());
    put("nextHotelPhone", nextHotelPhone.text());
    put("nextHotelLocation", nextHotelLocation.text());
    put("showNextHotel", showNextHotel);
    put("fruehstueckChecked", fruehstueckChecked);
    put("abwesenheitChecked", abwesenheitChecked);
    put("remarks", remarks.text());
    put("clientName", clientName.text());
    put("clientPhone", clientPhone.text());
    put("locationName", locationName.text());
    put("activity", activity.text());
    put("contactName", contactName.text());
    put("contactPhone", contactPhone.text());
    put("scheduleStartTime", isoValue(scheduleStartTime));
    put("scheduleEndTime", isoValue(scheduleEndTime));
    put("startTime", isoValue(startTime));
    put("endTime", isoValue(endTime));
    put("pauseTimes", isoList(pauseTimes));
    put("isManualEntryModeShift1", isManualEntryModeShift1);
    put("locationDs100", textValue(locationDs100));
    put("remarksShift1", remarksShift1User.text());
    put("showSecondShift", showSecondShift);
    put("scheduleStartTime2", isoValue(scheduleStartTime2));
    put("scheduleEndTime2", isoValue(scheduleEndTime2));
    put("startTime2", isoValue(startTime2));
    put("endTime2", isoValue(endTime2));
    put("pauseTimes2", isoList(pauseTimes2));
    put("isManualEntryModeShift2", isManualEntryModeShift2);
    put("locationDs100Shift2", textValue(locationDs100Shift2));
    put("remarksShift2", remarksShift2User.text());
    put("shifts", mapList(shifts));
    put("isConfirmed", isConfirmed);
    put("confirmationTime", isoValue(confirmationTime));
    put("isAcknowledged", isAcknowledged);
    put("isPauseViolationAcknowledged", isPauseViolationAcknowledged);
    put("lastSavedAt", isoValue(lastSavedAt));
    put("viewedByDriverAt", isoValue(viewedByDriverAt));
    put("confirmedByDriverAt", isoValue(confirmedByDriverAt));
    put("date", textValue(date));
    put("dispoRevision", dispoRevision);
    // Null overwrites the day-level legs of the older form when the store merges.
    put("travelBefore", VeylValue());
    put("travelAfter", VeylValue());
    put("vmaDetails", vmaDetails ? VeylValue(vmaDetails->toJson()) : VeylValue());
    put("attachments", mapList(attachments));
    put("expenses", mapList(expenses));
    return m;
}

bool DayData::isEmpty() const
{
    for (const EditableText* t : {&hotelName, &hotelPhone, &hotelLocation, &arrivalDate, &departureDate,
                                  &nextHotelName, &nextHotelPhone, &nextHotelLocation, &remarks}) {
        if (!t->text().isEmpty())
            return false;
    }
    if (dayStatus != DayStatus::none || showNextHotel || fruehstueckChecked || abwesenheitChecked)
        return false;
    return std::all_of(shifts.begin(), shifts.end(), shiftEmptyForDay);
}

void DayData::disposeControllers()
{
    for (EditableText* t : {&hotelName, &hotelPhone, &hotelLocation, &arrivalDate, &departureDate, &nextHotelName,
                            &nextHotelPhone, &nextHotelLocation, &remarks, &clientName, &clientPhone, &locationName,
                            &activity, &contactName, &contactPhone, &remarksShift1User, &remarksShift2User})
        t->dispose();
    for (ShiftSpecificData& s : shifts)
        s.disposeControllers();
}

std::vector<VeylMap> DayData::schichtenMitAltreisen(const VeylMap* day)
{
    std::vector<VeylMap> result;
    if (!day)
        return result;
    const VeylValue& list = day->value(u"shifts");
    if (list.isList()) {
        for (const VeylValue& element : list.toList()) {
            if (element.isMap())
                result.push_back(element.toMap());
        }
    }
    for (const QString& key : {QStringLiteral("travelBefore"), QStringLiteral("travelAfter")}) {
        const VeylValue& leg = day->value(key);
        if (!leg.isMap())
            continue;
        if (result.empty())
            result.emplace_back();
        if (result.front().value(key).isNull())
            result.front().insert(key, leg.toMap());
    }
    return result;
}

DayReadResult readDays(const std::vector<std::pair<QString, VeylMap>>& documents, const Clock& clock)
{
    DayReadResult result;
    result.days.reserve(documents.size());
    for (const auto& [id, data] : documents) {
        try {
            result.days.emplace_back(id, DayData::fromJson(data, clock));
        } catch (const VeylError&) {
            result.unreadableIds.append(id);
        }
    }
    return result;
}

std::vector<VmaHotelAufenthalt> hotelAufenthalteAus(const std::vector<const DayData*>& days)
{
    std::vector<VmaHotelAufenthalt> stays;
    for (const DayData* day : days) {
        const std::optional<QDate> in = HotelDatum::lesen(day->arrivalDate.text());
        const std::optional<QDate> out = HotelDatum::lesen(day->departureDate.text());
        const auto stay = VmaHotelAufenthalt::aus(
            in ? std::optional(DateTime::local(in->year(), in->month(), in->day())) : std::nullopt,
            out ? std::optional(DateTime::local(out->year(), out->month(), out->day())) : std::nullopt);
        if (stay && std::find(stays.begin(), stays.end(), *stay) == stays.end())
            stays.push_back(*stay);
    }
    return stays;
}

} // namespace veyl::day_document
