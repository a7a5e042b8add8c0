#pragma once

#include "shift_data.h"

#include <optional>
#include <vector>

namespace veyl::day_document {

// The roster day of one user on one calendar day: status, hotels, remarks,
// the shifts, confirmations, per diem, attachments and expenses. Stored as
// one document of "dailyEntries" under the user, id "yyyyMMdd".
//
// The shift list is authoritative. The flat fields clientName … remarksShift2User
// mirror the first two shifts for the older two-shift documents; the mirror
// runs at construction with shifts, at the end of fromJson, in toJson and in
// updateLegacyFieldsFromShifts, and may lag behind the list in between.
// The day owns its seventeen editable texts and those of its shifts, and
// releases them in disposeControllers.
class DayData {
public:
    // The constructor's arguments, all optional (designated initialisers).
    struct Args {
        DayStatus dayStatus = DayStatus::none;
        QString hotelName, hotelPhone, hotelLocation, arrivalDate, departureDate;
        QString nextHotelName, nextHotelPhone, nextHotelLocation;
        bool showNextHotel = false;
        bool fruehstueckChecked = false;
        bool abwesenheitChecked = false;
        QString remarks;
        std::vector<ShiftSpecificData> initialShifts;
        QString clientName, clientPhone, locationName, activity, contactName, contactPhone;
        std::optional<DateTime> scheduleStartTime, scheduleEndTime, startTime, endTime;
        std::vector<DateTime> pauseTimes;
        bool isManualEntryModeShift1 = false;
        std::optional<QString> locationDs100;
        QString remarksShift1User;
        bool showSecondShift = false;
        std::optional<DateTime> scheduleStartTime2, scheduleEndTime2, startTime2, endTime2;
        std::vector<DateTime> pauseTimes2;
        bool isManualEntryModeShift2 = false;
        std::optional<QString> locationDs100Shift2;
        QString remarksShift2User;
        std::optional<VmaDetails> vmaDetails;
        std::vector<AttachmentData> attachments;
        std::vector<ExpenseEntry> expenses;
        bool isConfirmed = false;
        std::optional<DateTime> confirmationTime;
        bool isAcknowledged = false;
        bool isPauseViolationAcknowledged = false;
        std::optional<DateTime> lastSavedAt, viewedByDriverAt, confirmedByDriverAt;
        std::optional<QString> date;
        int dispoRevision = 0;
    };

    // With shifts: mirrors them. Without: builds shift 1 from the flat
    // arguments, and shift 2 when showSecondShift is set and it has remarks
    // or a start; the flat fields keep the given values.
    DayData();
    explicit DayData(Args args);

    // Reads a stored day. Any value of the wrong kind fails the whole read
    // (FieldTypeError, FieldFormatError); no partial day is returned.
    // `clock` stamps attachments stored without a time.
    static DayData fromJson(const VeylMap& map, const Clock& clock = DateTime::now);
    // Mirrors the shifts, then returns the 51 stored keys in their order.
    VeylMap toJson();
    void updateLegacyFieldsFromShifts() { syncLegacyFieldsFromShiftsList(); }
    // No user content: hotels, status, remarks and day flags unset, and every
    // shift without texts, times, pause times or manual-entry mode (a test
    // narrower than ShiftSpecificData::isEmpty).
    bool isEmpty() const;
    // Releases the day's texts in field order, then each shift's.
    void disposeControllers();

    // The shift maps of a raw day map with the day-level legacy travel legs
    // moved into the first one; builds no day.
    static std::vector<VeylMap> schichtenMitAltreisen(const VeylMap* day);

    DayStatus dayStatus = DayStatus::none;
    EditableText hotelName, hotelPhone, hotelLocation;
    // Hotel dates as typed or picked: "yyyyMMdd" or "dd.MM.yyyy".
    EditableText arrivalDate, departureDate;
    EditableText nextHotelName, nextHotelPhone, nextHotelLocation;
    bool showNextHotel = false;
    bool fruehstueckChecked = false;
    bool abwesenheitChecked = false;
    EditableText remarks;
    std::vector<ShiftSpecificData> shifts;
    // Mirror of shift 1.
    EditableText clientName, clientPhone, locationName, activity, contactName, contactPhone;
    std::optional<DateTime> scheduleStartTime, scheduleEndTime, startTime, endTime;
    std::vector<DateTime> pauseTimes;
    bool isManualEntryModeShift1 = false;
    std::optional<QString> locationDs100;
    EditableText remarksShift1User;
    // Mirror of shift 2.
    bool showSecondShift = false;
    std::optional<DateTime> scheduleStartTime2, scheduleEndTime2, startTime2, endTime2;
    std::vector<DateTime> pauseTimes2;
    bool isManualEntryModeShift2 = false;
    std::optional<QString> locationDs100Shift2;
    EditableText remarksShift2User;
    std::optional<VmaDetails> vmaDetails;
    std::vector<AttachmentData> attachments;
    std::vector<ExpenseEntry> expenses;
    // Read from the store or completed by the roster's loader; not stored.
    bool isLoaded = false;
    bool isConfirmed = false;
    std::optional<DateTime> confirmationTime;
    bool isAcknowledged = false;
    bool isPauseViolationAcknowledged = false;
    std::optional<DateTime> lastSavedAt;
    std::optional<DateTime> viewedByDriverAt;
    std::optional<DateTime> confirmedByDriverAt;
    // The day key "yyyyMMdd".
    std::optional<QString> date;
    // Revision count of dispatch changes.
    int dispoRevision = 0;

private:
    void syncLegacyFieldsFromShiftsList();
};

// The days of many stored documents (id, data). A document that does not read
// is skipped and its id kept, so one bad day never empties the list.
struct DayReadResult {
    std::vector<std::pair<QString, DayData>> days;
    QStringList unreadableIds;
};
DayReadResult readDays(const std::vector<std::pair<QString, VeylMap>>& documents, const Clock& clock = DateTime::now);

// The distinct hotel stays of a run of days, at their first occurrence.
std::vector<VmaHotelAufenthalt> hotelAufenthalteAus(const std::vector<const DayData*>& days);

} // namespace veyl::day_document
