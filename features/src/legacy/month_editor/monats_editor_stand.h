#pragma once

#include "day_document/day_data.h"
#include "hotel/hotel_data.h"
#include "legacy/compat/app_user.h"
#include "personnel_file/contract_record.h"
#include "personnel_file/train_driver.h"
#include "roster_admin/time_off_request.h"
#include "time/date_time.h"
#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace veyl::legacy::roster_admin {
class DienstplanVerwaltungDaten;
}

namespace veyl::legacy::month_editor {

// The role in which a person is planned on a train run, in this order.
enum class ZugfahrtRolle { lokfuehrer, kastelor };

// What every part of the month editor shares: the chosen employee, the
// loaded month, the day open in the form and the page's flags. The page owns
// it; the parts read it and change it, then call `geaendert()` so that what
// shows it is built again. State that only one part needs stays in that part.
class MonatsEditorStand : public QObject {
    Q_OBJECT

public:
    explicit MonatsEditorStand(QObject* parent = nullptr);
    ~MonatsEditorStand() override;

    // The day whose month the calendar shows and the month loads use.
    DateTime focusedDay;
    // The day open in the form.
    std::optional<DateTime> selectedDay;
    // Busy: actions are disabled and a progress indicator stands in place
    // of the form.
    bool isLoading = true;
    bool showCalendar = true;
    bool shiftsExpanded = true;
    bool hotelExpanded = true;
    bool headerExpanded = false;

    // The loaded month's day documents by day key "yyyyMMdd", and the first
    // day of that month.
    QMap<QString, ::veyl::day_document::DayData> monthDays;
    std::optional<QDate> loadedMonth;
    // Days of the chosen day's week outside the loaded month, by day key,
    // and the week key they were read for ("<uid>|<first>|<last>").
    QMap<QString, ::veyl::day_document::DayData> weekDays;
    std::optional<QString> weekLoadedKey;

    // The range mode (a day status) and the range picked in the calendar.
    std::optional<::veyl::day_document::DayStatus> rangeStatus;
    std::optional<QDate> rangeStart;
    std::optional<QDate> rangeEnd;

    // The day being edited; none until the day watch delivers. Replaced as
    // a whole (its editable texts are released then), never patched from
    // outside the form.
    std::shared_ptr<::veyl::day_document::DayData> dayData;
    // The canonical form of the day as last loaded or saved.
    std::optional<QString> savedVersion;

    // All accounts of the tenant, sorted by display name; none before the
    // first list arrives.
    std::optional<QList<::veyl::compat::AppUser>> users;
    ::veyl::compat::AppUser selectedUser;
    std::optional<::veyl::personnel_file::HrEmployeeData> activeContract;
    std::optional<::veyl::hotel::HotelData> selectedHotel;
    std::optional<::veyl::hotel::HotelData> selectedNextHotel;

    // The employee's approved and blocked customers, lower case; while
    // loading every customer counts as valid.
    QSet<QString> evuApprovals;
    QSet<QString> evuBlocks;
    bool evuApprovalsLoading = true;
    // The dispatcher activity choices, sorted.
    QStringList activities;
    // The tenant's hotel directory, sorted by name ignoring case.
    QList<::veyl::hotel::HotelData> hotels;

    // The tenant's train-driver records and working-time limits, loaded
    // once with the warning basis; empty and statutory until then.
    QList<::veyl::personnel_file::TrainDriver> trainDrivers;
    ::veyl::working_time::WorkingTimeLimits workingTimeLimits;

    int monthLoadsRunning = 0;
    bool firstLoadPending = true;
    // The tenant's pending time-off requests.
    QList<::veyl::roster_admin::TimeOffRequest> openRequests;
    QString searchQuery;

    // The day key "yyyyMMdd" of a date.
    static QString tagSchluessel(const QDate& tag);

signals:
    // The state changed: build again what shows it.
    void geaendert();
};

// The page operations the parts of the month editor call. The page
// implements them; tests implement them with a fake.
class MonatsEditorSeite {
public:
    virtual ~MonatsEditorSeite();

    virtual MonatsEditorStand& stand() = 0;
    // The office's access to the employees' roster data.
    virtual const ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten& daten() const = 0;
    // The page's widget: parent of its dialogs and messages.
    virtual QWidget* seitenWidget() = 0;
    // The current local time (tests fix it).
    virtual DateTime jetzt() const = 0;
    // Still shown: every asynchronous result checks it before it changes
    // state.
    virtual bool angezeigt() const = 0;

    // Choosing a day, (re)watching a day, loading the month of a day.
    virtual void tagGewaehlt(const DateTime& gewaehlt, const DateTime& fokus) = 0;
    virtual void tagBeobachten(const DateTime& tag) = 0;
    virtual void monatLaden(const DateTime& tag) = 0;

    // Saving the day form; true when the form has unsaved changes.
    [[nodiscard]] virtual QCoro::Task<void> tagSpeichern() = 0;
    virtual bool ungespeichert() const = 0;
    // The paper label of every shift of the form, in order.
    virtual QList<std::optional<QString>> schichtTexte() const = 0;
    // The number of working-time warnings of the form now.
    virtual int warnungenAnzahl() = 0;

    // Plans a train run from the day in the given role.
    [[nodiscard]] virtual QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle rolle) = 0;
    // Prints the day report, for the whole day or one shift.
    [[nodiscard]] virtual QCoro::Task<void> tagesberichtExportieren(std::optional<int> schicht) = 0;
};

} // namespace veyl::legacy::month_editor
