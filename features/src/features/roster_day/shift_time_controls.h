#pragma once

#include "day_document/shift_entries.h"
#include "time/date_time.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster_day {

// "HH:mm" in local time, "--:--" for none.
QString formatTime(const std::optional<DateTime>& time);
// The length of an actual shift as whole hours, ":" and two-digit minutes
// ("8:05", "26:00"); an end before the start lies on the next day; "00:00"
// while start or end is missing.
QString durationText(const std::optional<DateTime>& start, const std::optional<DateTime>& end);

// What the stamp buttons read of the first or second shift's mirror.
struct StampState {
    bool started = false;
    bool ended = false;
    // An odd number of pause stamps: a pause is running.
    bool paused = false;

    bool startEnabled() const { return !started; }
    bool pauseEnabled() const { return started && !ended; }
    bool endEnabled() const { return started && !ended; }
    bool operator==(const StampState&) const = default;
};
StampState stampStateOf(const day_document::DayData& day, bool secondShift);

// The day page's operations that the time controls and the pause dialog use
// (the roster view model seen narrowly). None of them is subject to the
// plan lock; each saves the visible day at once.
class ShiftTimeActions {
public:
    virtual ~ShiftTimeActions() = default;
    // The date of the visible page, at midnight local time.
    virtual DateTime pageDate() const = 0;
    [[nodiscard]] virtual QCoro::Task<bool> setActualTime(DateTime time, bool secondShift, bool start) = 0;
    [[nodiscard]] virtual QCoro::Task<void> addPauseTime(bool secondShift) = 0;
    [[nodiscard]] virtual QCoro::Task<void> savePauseTimes(std::vector<day_document::PauseEntry> entries,
                                                           bool secondShift) = 0;
};

// The date-and-time picker the controls open; the roster's selectDateTime
// unless a test puts another here.
using DateTimePicker = std::function<QCoro::Task<std::optional<DateTime>>(QWidget* context, DateTime initial)>;
DateTimePicker defaultDateTimePicker();

// A round button with its label below: filled with its colour and raised
// when it has an action, flat on a faint fill with the disabled text colour
// when it has none.
class CircleButton : public QAbstractButton {
    Q_OBJECT
public:
    CircleButton(const QString& icon, const QString& label, QColor color, QWidget* parent = nullptr);
    void setIconName(const QString& icon);
    void setColor(QColor color);
    QString iconName() const { return m_icon; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
};

// The planned times of a shift: "GEPLANT" above two tiles "Beginn" and
// "Ende"; a tile opens the picker at its time (the end falls back on the
// start) or at the page's date, and hands the picked value to its action.
class PlannedTimeRow : public QWidget {
    Q_OBJECT
public:
    PlannedTimeRow(std::function<DateTime()> pageDate, std::function<void(const DateTime&)> onStart,
                   std::function<void(const DateTime&)> onEnd, DateTimePicker picker = {}, QWidget* parent = nullptr);
    void setTimes(const std::optional<DateTime>& plannedStart, const std::optional<DateTime>& plannedEnd);
    QAbstractButton* startTile() const { return m_startTile; }
    QAbstractButton* endTile() const { return m_endTile; }
    QString startText() const;
    QString endText() const;

private:
    QCoro::Task<void> pick(bool start);

    std::function<DateTime()> m_pageDate;
    std::function<void(const DateTime&)> m_onStart;
    std::function<void(const DateTime&)> m_onEnd;
    DateTimePicker m_picker;
    std::optional<DateTime> m_start;
    std::optional<DateTime> m_end;
    QAbstractButton* m_startTile;
    QAbstractButton* m_endTile;
    QLabel* m_startValue;
    QLabel* m_endValue;
};

// The actual times of the first or second shift: "Start", "Dauer", "Ende".
class ActualTimeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ActualTimeDisplay(QWidget* parent = nullptr);
    void setDay(const day_document::DayData& day, bool secondShift);
    QString startText() const;
    QString durationValue() const;
    QString endText() const;

private:
    QLabel* m_start;
    QLabel* m_duration;
    QLabel* m_end;
};

// The stamp buttons of the automatic time mode: green "Start", orange
// "Pause"/"Weiter" and red "Ende", each stamping the current time. While a
// stamp is being saved every button waits.
class StampButtons : public QWidget {
    Q_OBJECT
public:
    StampButtons(ShiftTimeActions* actions, bool secondShift, std::function<DateTime()> clock = {},
                 QWidget* parent = nullptr);
    void setDay(const day_document::DayData& day);
    StampState state() const { return m_state; }
    bool isBusy() const { return m_busy; }
    CircleButton* startButton() const { return m_start; }
    CircleButton* pauseButton() const { return m_pause; }
    CircleButton* endButton() const { return m_end; }

Q_SIGNALS:
    // A stamp finished (stored or failed); the page reloads the day.
    void stamped();

private:
    enum class Stamp { start, pause, end };
    QCoro::Task<void> stamp(Stamp kind);
    void refresh();
    void setBusy(bool busy);

    ShiftTimeActions* m_actions;
    bool m_second;
    std::function<DateTime()> m_clock;
    StampState m_state;
    bool m_busy = false;
    CircleButton* m_start;
    CircleButton* m_pause;
    CircleButton* m_end;
};

// The picker buttons of the manual time mode: "Start" and "Ende" open the
// picker at the page's date and set the actual time; "Pause" opens the
// pause list dialog.
class ManualTimeButtons : public QWidget {
    Q_OBJECT
public:
    ManualTimeButtons(ShiftTimeActions* actions, bool secondShift, std::function<void()> openPauseDialog,
                      DateTimePicker picker = {}, QWidget* parent = nullptr);
    QPushButton* startButton() const { return m_start; }
    QPushButton* pauseButton() const { return m_pause; }
    QPushButton* endButton() const { return m_end; }

private:
    QCoro::Task<void> pickActual(bool start);

    ShiftTimeActions* m_actions;
    bool m_second;
    DateTimePicker m_picker;
    QPushButton* m_start;
    QPushButton* m_pause;
    QPushButton* m_end;
};

} // namespace veyl::roster_day
