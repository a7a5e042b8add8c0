#pragma once

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/shift_time_controls.h"

#include "day_document/day_data.h"
#include "identity/identity.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace veyl::roster_day::fakes {

// The day page as the building blocks see it: one day document changed in
// place the way the roster view model changes it, and a record of what was
// asked of it.
class FakeDayPage : public ShiftTimeActions, public DaySelectionTarget {
public:
    day_document::DayData day;
    DateTime page = DateTime::local(2026, 3, 5);
    DateTime now = DateTime::local(2026, 3, 5, 6, 0);
    bool locked = false;
    int lockHints = 0;
    QList<EvuContact> contacts;
    QList<std::pair<QString, QString>> stations;
    QStringList activityLabels;
    QSet<VeylRole> roles{VeylRole::kastelor};
    QStringList calls;
    std::optional<QString> lastClientPhone;
    // Called after every change, as the view model's notification would.
    std::function<void()> notify;

    // ---- ShiftTimeActions ----
    DateTime pageDate() const override { return page; }

    QCoro::Task<bool> setActualTime(DateTime time, bool secondShift, bool start) override
    {
        day_document::ShiftSpecificData& shift = shiftAt(secondShift ? 1 : 0);
        (start ? shift.startTime : shift.endTime) = time;
        calls.append(QStringLiteral("%1 %2 %3").arg(start ? u"start" : u"end").arg(secondShift ? 2 : 1).arg(formatTime(time)));
        changed();
        co_return true;
    }

    QCoro::Task<void> addPauseTime(bool secondShift) override
    {
        day_document::ShiftSpecificData& shift = shiftAt(secondShift ? 1 : 0);
        shift.pauseTimes.push_back(now);
        std::sort(shift.pauseTimes.begin(), shift.pauseTimes.end());
        calls.append(QStringLiteral("pause %1 %2").arg(secondShift ? 2 : 1).arg(formatTime(now)));
        changed();
        co_return;
    }

    QCoro::Task<void> savePauseTimes(std::vector<day_document::PauseEntry> entries, bool secondShift) override
    {
        day_document::ShiftSpecificData& shift = shiftAt(secondShift ? 1 : 0);
        const DateTime missing = now;
        std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
            return a.startTime.value_or(missing) < b.startTime.value_or(missing);
        });
        shift.pauseEntries = entries;
        shift.pauseTimes.clear();
        for (const day_document::PauseEntry& e : entries) {
            if (e.startTime)
                shift.pauseTimes.push_back(*e.startTime);
            if (e.endTime)
                shift.pauseTimes.push_back(*e.endTime);
        }
        calls.append(QStringLiteral("pauses %1 %2").arg(secondShift ? 2 : 1).arg(entries.size()));
        changed();
        co_return;
    }

    // ---- DaySelectionTarget ----
    QCoro::Task<QList<EvuContact>> evuKontakte() override
    {
        // A copy: QCoro moves what co_return names, even a member.
        QList<EvuContact> copy = contacts;
        co_return copy;
    }
    void updateClientName(const QString& name, int shift, const std::optional<QString>& phone) override
    {
        if (locked)
            return;
        calls.append(QStringLiteral("client %1 %2").arg(shift).arg(name));
        lastClientPhone = phone;
        shiftAt(shift).clientName.setText(name);
        if (phone)
            shiftAt(shift).clientPhone.setText(*phone);
        changed();
    }
    void updateEvuCustomer(const std::optional<QString>& name, int shift) override
    {
        if (locked)
            return;
        calls.append(QStringLiteral("evu %1 %2").arg(shift).arg(name.value_or(QString())));
        shiftAt(shift).evuCustomer = name;
        changed();
    }
    QList<std::pair<QString, QString>> operatingPoints() const override { return stations; }
    bool planGesperrt() const override { return locked; }
    void showPlanLockHint() override { ++lockHints; }
    QStringList dispoActivityLabels() const override { return activityLabels; }
    QSet<VeylRole> kontoRollen() const override { return roles; }
    QString activityOf(int shift) const override
    {
        return shift >= 0 && size_t(shift) < day.shifts.size() ? day.shifts[size_t(shift)].activity.text() : QString();
    }
    void updateActivity(const QString& text, int shift) override
    {
        calls.append(QStringLiteral("activity %1 %2").arg(shift).arg(text));
        shiftAt(shift).activity.setText(text);
        changed();
    }

private:
    day_document::ShiftSpecificData& shiftAt(int index)
    {
        while (day.shifts.size() <= size_t(index))
            day.shifts.emplace_back();
        return day.shifts[size_t(index)];
    }
    void changed()
    {
        day.updateLegacyFieldsFromShifts();
        if (notify)
            notify();
    }
};

// A picker that answers from a queue (nothing when it runs dry) and notes
// where it was opened.
struct FakePicker {
    std::shared_ptr<QList<std::optional<DateTime>>> answers = std::make_shared<QList<std::optional<DateTime>>>();
    std::shared_ptr<QList<DateTime>> openedAt = std::make_shared<QList<DateTime>>();

    DateTimePicker picker() const
    {
        auto a = answers;
        auto o = openedAt;
        return [a, o](QWidget*, DateTime initial) { return answer(a, o, initial); };
    }

private:
    static QCoro::Task<std::optional<DateTime>> answer(std::shared_ptr<QList<std::optional<DateTime>>> a,
                                                       std::shared_ptr<QList<DateTime>> o, DateTime initial)
    {
        o->append(initial);
        co_return a->isEmpty() ? std::nullopt : a->takeFirst();
    }
};

// The theme and the pictures of the roster tests.
class RosterDayWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { applyTheme(VeylThemeMode::light); }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    void applyTheme(VeylThemeMode mode)
    {
        VeylThemeConfig config;
        config.themeMode = mode;
        theme = std::make_unique<VeylThemeController>(config);
        theme->apply();
    }

    static void savePicture(QWidget* widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(folder);
        // Rows replaced by a new search go at the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(folder + u'/' + name));
    }

    std::unique_ptr<VeylThemeController> theme;
};

// Runs a task whose result arrives when its dialog closes.
template <typename T>
struct Running {
    bool done = false;
    std::optional<T> result;
};

template <typename T>
std::shared_ptr<Running<T>> start(QCoro::Task<T> task)
{
    auto state = std::make_shared<Running<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<Running<T>> s) -> QCoro::Task<void> {
        s->result.emplace(co_await std::move(t));
        s->done = true;
    }(std::move(task), state);
    return state;
}

inline std::shared_ptr<Running<bool>> start(QCoro::Task<void> task)
{
    auto state = std::make_shared<Running<bool>>();
    [](QCoro::Task<void> t, std::shared_ptr<Running<bool>> s) -> QCoro::Task<void> {
        co_await std::move(t);
        s->result = true;
        s->done = true;
    }(std::move(task), state);
    return state;
}

} // namespace veyl::roster_day::fakes
