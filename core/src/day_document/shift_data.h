#pragma once

#include "day_records.h"
#include "editable_text.h"
#include "shift_entries.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {

// One shift (one duty) of one employee on one roster day: what the plan says
// and what the employee records. The eight free texts are editable texts
// owned by the shift (a copy gets its own); the entries in the lists are
// values that are replaced as a whole. Build one with designated
// initialisers: `ShiftSpecificData{.activity = u"WU"_s, .startTime = t}`.
struct ShiftSpecificData {
    EditableText clientName;
    EditableText clientPhone;
    EditableText activity;
    EditableText locationName;
    EditableText contactName;
    EditableText contactPhone;
    EditableText remarks;
    EditableText employeeRemarks;
    bool isCancelled = false;
    std::optional<DateTime> scheduleStartTime;
    std::optional<DateTime> scheduleEndTime;
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    // The older form of the pauses: consecutive pairs of begin and end.
    std::vector<DateTime> pauseTimes;
    std::vector<PauseEntry> pauseEntries;
    bool isManualEntryMode = false;
    std::optional<QString> locationDs100;
    std::optional<QString> dienstbeginnOrt;
    std::optional<QString> dienstendeOrt;
    std::optional<ServiceType> serviceType;
    // The train operating company billed for the shift.
    std::optional<QString> evuCustomer;
    std::optional<LocoTakeover> locoTakeover;
    std::vector<TrainRunEntry> trainRuns;
    // Codes of the plausibility findings the employee confirmed.
    QStringList bestaetigteHinweise;
    std::vector<AttachmentData> attachments;
    std::optional<TravelData> travelBefore;
    std::optional<TravelData> travelAfter;
    std::vector<WaitingEntry> waitingTimes;
    std::vector<WaitingEntry> outsideActivities;
    bool isSonderstunden = false;
    double sonderRate = 0;

    // Reads a stored shift map; a value of the wrong kind fails the whole
    // read with FieldTypeError. `clock` stamps attachments without a time.
    static ShiftSpecificData fromJson(const VeylMap& map, const Clock& clock = DateTime::now,
                                      const QString& path = {});
    // The 31 keys, always all of them, in their stored order.
    VeylMap toJson() const;

    // A copy with new texts of its own and lists of its own; the cancelled
    // flag is always given, activity and planned times when given.
    ShiftSpecificData copyWith(bool cancelled, const std::optional<QString>& newActivity = std::nullopt,
                               const std::optional<DateTime>& newScheduleStart = std::nullopt,
                               const std::optional<DateTime>& newScheduleEnd = std::nullopt) const;

    // No content that the roster workbooks would show.
    bool isEmpty() const;
    // Cancelled by flag, by service type, or because every train run with
    // content was cancelled.
    bool istAusfall() const;

    void disposeControllers();

    // A place text trimmed, or none when it is no text or blank.
    static std::optional<QString> ortOderNull(const VeylValue& value);
};

// Whether the shift is a work-train shift (payroll's work-train allowance).
bool istArbeitszug(const ShiftSpecificData& shift);

} // namespace veyl::day_document
