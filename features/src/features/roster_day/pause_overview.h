#pragma once

#include "features/roster_day/shift_time_controls.h"

#include "day_document/shift_entries.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document

namespace veyl::roster_day {

class DaySelectionTarget;

// The chip texts of a shift's pauses: nothing without pause stamps; else one
// chip per pause entry ("HH:mm - HH:mm (place)", "..." for an open end), or
// without entries one chip per stamp pair.
QStringList pauseChipTexts(const day_document::DayData& day, int shiftIndex);
// The pause dialog's starting list: the shift's pause entries, or its pause
// stamps in pairs (an odd last stamp gives an entry without end).
std::vector<day_document::PauseEntry> workingPausesOf(const day_document::ShiftSpecificData& shift);

// The pauses of the first or second shift on the driver's shift card:
// "Pausen" with "Hinzufügen", then "Keine Pausen eingetragen" or the chips.
class PauseOverview : public QWidget {
    Q_OBJECT
public:
    // `openDialog` opens the pause list dialog for this shift.
    PauseOverview(int shiftIndex, std::function<void()> openDialog, QWidget* parent = nullptr);
    void setDay(const day_document::DayData& day);
    QStringList chipTexts() const;
    QPushButton* addButton() const { return m_add; }
    QLabel* emptyLabel() const { return m_empty; }

private:
    int m_index;
    QPushButton* m_add;
    QLabel* m_empty;
    QWidget* m_chips;
    QStringList m_texts;
};

// The pause list dialog "Pausenzeiten": edits a copy of the shift's pauses
// (delete, place by typing or by the operating-point search, new pauses
// through two pickers); only "Speichern" hands the list on, closing it any
// other way drops the copy.
class PauseListDialog : public QDialog {
    Q_OBJECT
public:
    PauseListDialog(std::vector<day_document::PauseEntry> entries, DateTime pageDate,
                    DaySelectionTarget* stations, DateTimePicker picker = {}, QWidget* parent = nullptr);

    const std::vector<day_document::PauseEntry>& entries() const { return m_entries; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* saveButton() const { return m_save; }
    // Per entry, top to bottom.
    QList<QLineEdit*> placeFields() const;
    QList<QWidget*> deleteButtons() const;
    QList<QWidget*> stationButtons() const;
    QStringList entryTitles() const;

    // "Zeit hinzufügen": start, then end; both or nothing.
    QCoro::Task<void> addPause();

private:
    void rebuild();

    std::vector<day_document::PauseEntry> m_entries;
    DateTime m_pageDate;
    DaySelectionTarget* m_stations;
    DateTimePicker m_picker;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_add;
    QPushButton* m_save;
};

// Opens the dialog for the first or second shift of the visible day and,
// on "Speichern", saves the list through the view model.
QCoro::Task<void> showManualPauseDialog(QWidget* context, const day_document::DayData& day, bool secondShift,
                                        ShiftTimeActions* actions, DaySelectionTarget* stations,
                                        DateTimePicker picker = {});

} // namespace veyl::roster_day
