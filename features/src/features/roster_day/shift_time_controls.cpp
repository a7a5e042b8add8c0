#include "features/roster_day/shift_time_controls.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"

#include "day_document/day_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

namespace {

constexpr int kCirclePadding = 20;
constexpr int kCircleIcon = 28;
constexpr int kLabelGap = 6;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

const std::vector<DateTime>& pauseStampsOf(const day_document::DayData& day, bool secondShift)
{
    return secondShift ? day.pauseTimes2 : day.pauseTimes;
}

// A tappable tile of the planned-time row: its caption and the time.
class TimeTile : public QAbstractButton {
public:
    TimeTile(const QString& caption, QLabel*& value, QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 8, 12, 8);
        column->setSpacing(2);
        QLabel* label = VeylStyle::label(caption, "labelMedium");
        VeylStyle::setTone(label, "muted");
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label, 0, Qt::AlignHCenter);
        value = new QLabel;
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = value->font();
        font.setPixelSize(18);
        font.setWeight(QFont::Black);
        value->setFont(font);
        column->addWidget(value, 0, Qt::AlignHCenter);
        setAccessibleName(caption);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColors c = VeylContext::veylColors(this);
        QColor fill = c.surfaceSunken;
        if (underMouse())
            fill = fill.darker(104);
        p.setPen(QPen(c.outline, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

QWidget* timeColumn(const QString& caption, QLabel*& value, bool primary)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* label = VeylStyle::label(caption, "labelMedium");
    VeylStyle::setTone(label, "muted");
    column->addWidget(label, 0, Qt::AlignHCenter);
    value = VeylStyle::label(QString(), "titleLarge");
    if (primary)
        VeylStyle::setTone(value, "primary");
    column->addWidget(value, 0, Qt::AlignHCenter);
    return box;
}

QPushButton* tonalButton(const QString& icon, const QString& label)
{
    auto* button = new QPushButton(label);
    button->setCursor(Qt::PointingHandCursor);
    veylOnThemeChange(button, [button, icon] {
        const VeylColorScheme s = VeylContext::colors(button);
        button->setIcon(VeylIcons::icon(icon, s.onSecondaryContainer, 18));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                             "border-radius: 20px; min-height: 40px; padding: 0px 16px; }"
                                             "QPushButton:hover { background: %3; }")
                                  .arg(s.secondaryContainer.name(), s.onSecondaryContainer.name(),
                                       s.secondaryContainer.darker(106).name()));
    });
    return button;
}

} // namespace

QString formatTime(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("--:--");
    const DateTime local = time->toLocal();
    return twoDigits(local.hour()) + QLatin1Char(':') + twoDigits(local.minute());
}

QString durationText(const std::optional<DateTime>& start, const std::optional<DateTime>& end)
{
    if (!start || !end)
        return QStringLiteral("00:00");
    DateTime until = *end;
    if (until.isBefore(*start))
        until = until.add(std::chrono::hours(24));
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(until.difference(*start)).count();
    return QString::number(minutes / 60) + QLatin1Char(':') + twoDigits(minutes % 60);
}

StampState stampStateOf(const day_document::DayData& day, bool secondShift)
{
    StampState state;
    state.started = (secondShift ? day.startTime2 : day.startTime).has_value();
    state.ended = (secondShift ? day.endTime2 : day.endTime).has_value();
    state.paused = pauseStampsOf(day, secondShift).size() % 2 == 1;
    return state;
}

DateTimePicker defaultDateTimePicker()
{
    return [](QWidget* context, DateTime initial) { return selectDateTime(context, initial); };
}

// ---- round button ----

CircleButton::CircleButton(const QString& icon, const QString& label, QColor color, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CircleButton::setIconName(const QString& icon)
{
    m_icon = icon;
    update();
}

void CircleButton::setColor(QColor color)
{
    m_color = color;
    update();
}

QSize CircleButton::sizeHint() const
{
    const int circle = kCircleIcon + 2 * kCirclePadding;
    const QFontMetrics metrics(font());
    return {qMax(circle, metrics.horizontalAdvance(text()) + 8) + 8, circle + kLabelGap + metrics.height() + 8};
}

void CircleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColors c = VeylContext::veylColors(this);
    const int diameter = kCircleIcon + 2 * kCirclePadding;
    const QRectF circle((width() - diameter) / 2.0, 4, diameter, diameter);
    QColor fill = m_color;
    if (!isEnabled()) {
        fill = c.divider;
        fill.setAlphaF(0.10);
    } else if (isDown()) {
        fill = fill.darker(115);
    }
    p.setPen(Qt::NoPen);
    if (isEnabled()) {
        // Raised: a soft shadow below the circle, only while it has an action.
        for (int ring = 3; ring >= 1; --ring) {
            p.setBrush(QColor(0, 0, 0, 18));
            p.drawEllipse(circle.translated(0, 2).adjusted(-ring, -ring + 1, ring, ring));
        }
    }
    p.setBrush(fill);
    p.drawEllipse(circle);
    QColor iconColor = Qt::white;
    if (!isEnabled()) {
        iconColor = c.textMuted;
        iconColor.setAlphaF(0.6);
    }
    VeylIcons::paint(p, circle, m_icon, iconColor, kCircleIcon);
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setWeight(QFont::Medium);
    p.setFont(labelFont);
    QColor labelColor = c.text;
    if (!isEnabled()) {
        labelColor = c.textMuted;
        labelColor.setAlphaF(0.6);
    }
    p.setPen(labelColor);
    p.drawText(QRectF(0, circle.bottom() + kLabelGap, width(), height() - circle.bottom() - kLabelGap),
               Qt::AlignHCenter | Qt::AlignTop, text());
}

// ---- planned times ----

PlannedTimeRow::PlannedTimeRow(std::function<DateTime()> pageDate, std::function<void(const DateTime&)> onStart,
                               std::function<void(const DateTime&)> onEnd, DateTimePicker picker, QWidget* parent)
    : QWidget(parent),
      m_pageDate(std::move(pageDate)),
      m_onStart(std::move(onStart)),
      m_onEnd(std::move(onEnd)),
      m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = VeylStyle::label(QStringLiteral("Geplant").toUpper(), "labelSmall");
    heading->setObjectName(QStringLiteral("plannedHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading->setFont(headingFont);
    VeylStyle::setTone(heading, "muted");
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_startTile = new TimeTile(QStringLiteral("Beginn"), m_startValue);
    m_startTile->setObjectName(QStringLiteral("plannedStart"));
    m_endTile = new TimeTile(QStringLiteral("Ende"), m_endValue);
    m_endTile->setObjectName(QStringLiteral("plannedEnd"));
    row->addWidget(m_startTile, 1);
    auto* arrow = new VeylIconView(QStringLiteral("arrow_forward"), 20);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    row->addWidget(m_endTile, 1);
    column->addLayout(row);
    connect(m_startTile, &QAbstractButton::clicked, this,
            [this] { detach(pick(true), this, QStringLiteral("Geplanten Beginn wählen")); });
    connect(m_endTile, &QAbstractButton::clicked, this,
            [this] { detach(pick(false), this, QStringLiteral("Geplantes Ende wählen")); });
    setTimes(std::nullopt, std::nullopt);
}

void PlannedTimeRow::setTimes(const std::optional<DateTime>& plannedStart, const std::optional<DateTime>& plannedEnd)
{
    m_start = plannedStart;
    m_end = plannedEnd;
    m_startValue->setText(formatTime(plannedStart));
    m_endValue->setText(formatTime(plannedEnd));
}

QString PlannedTimeRow::startText() const
{
    return m_startValue->text();
}

QString PlannedTimeRow::endText() const
{
    return m_endValue->text();
}

QCoro::Task<void> PlannedTimeRow::pick(bool start)
{
    QPointer<PlannedTimeRow> self(this);
    const DateTime initial = start ? m_start.value_or(m_pageDate()) : m_end.value_or(m_start.value_or(m_pageDate()));
    QCoro::Task<std::optional<DateTime>> picking = m_picker(this, initial);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!picked || !self)
        co_return;
    const auto& action = start ? self->m_onStart : self->m_onEnd;
    if (action)
        action(*picked);
}

// ---- actual times ----

ActualTimeDisplay::ActualTimeDisplay(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(timeColumn(QStringLiteral("Start"), m_start, false), 1);
    row->addWidget(timeColumn(QStringLiteral("Dauer"), m_duration, true), 1);
    row->addWidget(timeColumn(QStringLiteral("Ende"), m_end, false), 1);
    m_start->setObjectName(QStringLiteral("actualStart"));
    m_duration->setObjectName(QStringLiteral("actualDuration"));
    m_end->setObjectName(QStringLiteral("actualEnd"));
    m_start->setText(formatTime(std::nullopt));
    m_duration->setText(durationText(std::nullopt, std::nullopt));
    m_end->setText(formatTime(std::nullopt));
}

void ActualTimeDisplay::setDay(const day_document::DayData& day, bool secondShift)
{
    const std::optional<DateTime>& start = secondShift ? day.startTime2 : day.startTime;
    const std::optional<DateTime>& end = secondShift ? day.endTime2 : day.endTime;
    m_start->setText(formatTime(start));
    m_duration->setText(durationText(start, end));
    m_end->setText(formatTime(end));
}

QString ActualTimeDisplay::startText() const
{
    return m_start->text();
}

QString ActualTimeDisplay::durationValue() const
{
    return m_duration->text();
}

QString ActualTimeDisplay::endText() const
{
    return m_end->text();
}

// ---- stamp buttons ----

StampButtons::StampButtons(ShiftTimeActions* actions, bool secondShift, std::function<DateTime()> clock,
                           QWidget* parent)
    : QWidget(parent), m_actions(actions), m_second(secondShift), m_clock(clock ? std::move(clock) : &DateTime::now)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_start = new CircleButton(QStringLiteral("play_arrow"), QStringLiteral("Start"), QColor());
    m_start->setObjectName(QStringLiteral("stampStart"));
    m_pause = new CircleButton(QStringLiteral("pause"), QStringLiteral("Pause"), QColor());
    m_pause->setObjectName(QStringLiteral("stampPause"));
    m_end = new CircleButton(QStringLiteral("stop"), QStringLiteral("Ende"), QColor());
    m_end->setObjectName(QStringLiteral("stampEnd"));
    row->addStretch(1);
    row->addWidget(m_start);
    row->addStretch(1);
    row->addWidget(m_pause);
    row->addStretch(1);
    row->addWidget(m_end);
    row->addStretch(1);
    veylOnThemeChange(this, [this] {
        const VeylColors c = VeylContext::veylColors(this);
        m_start->setColor(c.success.base);
        m_pause->setColor(c.orange.base);
        m_end->setColor(c.danger.base);
    });
    connect(m_start, &QAbstractButton::clicked, this, [this] { detach(stamp(Stamp::start), this, QStringLiteral("Start stempeln")); });
    connect(m_pause, &QAbstractButton::clicked, this, [this] { detach(stamp(Stamp::pause), this, QStringLiteral("Pause stempeln")); });
    connect(m_end, &QAbstractButton::clicked, this, [this] { detach(stamp(Stamp::end), this, QStringLiteral("Ende stempeln")); });
    refresh();
}

void StampButtons::setDay(const day_document::DayData& day)
{
    m_state = stampStateOf(day, m_second);
    refresh();
}

void StampButtons::refresh()
{
    m_start->setEnabled(!m_busy && m_state.startEnabled());
    m_pause->setEnabled(!m_busy && m_state.pauseEnabled());
    m_end->setEnabled(!m_busy && m_state.endEnabled());
    m_pause->setText(m_state.paused ? QStringLiteral("Weiter") : QStringLiteral("Pause"));
    m_pause->setAccessibleName(m_pause->text());
    m_pause->setIconName(m_state.paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"));
}

void StampButtons::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

QCoro::Task<void> StampButtons::stamp(Stamp kind)
{
    const bool allowed = kind == Stamp::start ? m_state.startEnabled()
                                              : (kind == Stamp::pause ? m_state.pauseEnabled() : m_state.endEnabled());
    if (m_busy || !allowed)
        co_return;
    QPointer<StampButtons> self(this);
    ShiftTimeActions* actions = m_actions;
    const bool second = m_second;
    const bool closePause = m_state.paused;
    setBusy(true);
    try {
        if (kind == Stamp::start) {
            QCoro::Task<bool> setting = actions->setActualTime(m_clock(), second, true);
            co_await std::move(setting);
        } else if (kind == Stamp::pause) {
            QCoro::Task<void> adding = actions->addPauseTime(second);
            co_await std::move(adding);
        } else {
            // A running pause ends first, so the pause stamps stay in pairs.
            if (closePause) {
                QCoro::Task<void> closing = actions->addPauseTime(second);
                co_await std::move(closing);
            }
            if (self) {
                QCoro::Task<bool> ending = actions->setActualTime(self->m_clock(), second, false);
                co_await std::move(ending);
            }
        }
    } catch (...) {
        if (self)
            self->setBusy(false);
        throw;
    }
    if (!self)
        co_return;
    setBusy(false);
    emit stamped();
}

// ---- manual time mode ----

ManualTimeButtons::ManualTimeButtons(ShiftTimeActions* actions, bool secondShift, std::function<void()> openPauseDialog,
                                     DateTimePicker picker, QWidget* parent)
    : QWidget(parent), m_actions(actions), m_second(secondShift), m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_start = tonalButton(QStringLiteral("play_arrow"), QStringLiteral("Start"));
    m_start->setObjectName(QStringLiteral("manualStart"));
    m_pause = tonalButton(QStringLiteral("pause"), QStringLiteral("Pause"));
    m_pause->setObjectName(QStringLiteral("manualPause"));
    m_end = tonalButton(QStringLiteral("stop"), QStringLiteral("Ende"));
    m_end->setObjectName(QStringLiteral("manualEnd"));
    row->addWidget(m_start, 1);
    row->addWidget(m_pause, 1);
    row->addWidget(m_end, 1);
    connect(m_start, &QPushButton::clicked, this, [this] { detach(pickActual(true), this, QStringLiteral("Start wählen")); });
    connect(m_end, &QPushButton::clicked, this, [this] { detach(pickActual(false), this, QStringLiteral("Ende wählen")); });
    connect(m_pause, &QPushButton::clicked, this, [openPauseDialog] {
        if (openPauseDialog)
            openPauseDialog();
    });
}

QCoro::Task<void> ManualTimeButtons::pickActual(bool start)
{
    QPointer<ManualTimeButtons> self(this);
    ShiftTimeActions* actions = m_actions;
    const bool second = m_second;
    // Always at the page's date, not at the value already set.
    QCoro::Task<std::optional<DateTime>> picking = m_picker(this, actions->pageDate());
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!picked || !self)
        co_return;
    QCoro::Task<bool> setting = actions->setActualTime(*picked, second, start);
    co_await std::move(setting);
}

} // namespace veyl::roster_day
