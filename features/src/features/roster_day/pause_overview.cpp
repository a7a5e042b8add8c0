#include "features/roster_day/pause_overview.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "legacy/compat/flow_layout.h"

#include "day_document/day_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::roster_day {

namespace {

using day_document::DayData;
using day_document::PauseEntry;
using day_document::ShiftSpecificData;

QString openOr(const std::optional<DateTime>& end)
{
    return end ? formatTime(end) : QStringLiteral("...");
}

QLabel* chip(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("pauseChip"));
    QFont font = label->font();
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    veylOnThemeChange(label, [label] {
        const QColor primary = VeylContext::colors(label).primary;
        QColor fill = primary;
        fill.setAlphaF(0.10);
        QColor border = primary;
        border.setAlphaF(0.30);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 6px; "
                                            "padding: 3px 8px; color: %3; }")
                                 .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb), primary.name()));
    });
    return label;
}

} // namespace

QStringList pauseChipTexts(const DayData& day, int shiftIndex)
{
    const std::vector<DateTime>& stamps = shiftIndex == 1 ? day.pauseTimes2 : day.pauseTimes;
    QStringList texts;
    if (stamps.empty())
        return texts;
    const bool hasShift = shiftIndex >= 0 && size_t(shiftIndex) < day.shifts.size();
    if (hasShift && !day.shifts[size_t(shiftIndex)].pauseEntries.empty()) {
        for (const PauseEntry& entry : day.shifts[size_t(shiftIndex)].pauseEntries) {
            QString text = formatTime(entry.startTime) + QStringLiteral(" - ") + openOr(entry.endTime);
            if (!entry.location.isEmpty())
                text += QStringLiteral(" (") + entry.location + QLatin1Char(')');
            texts.append(text);
        }
        return texts;
    }
    for (size_t k = 0; 2 * k < stamps.size(); ++k) {
        const std::optional<DateTime> end =
            2 * k + 1 < stamps.size() ? std::optional<DateTime>(stamps[2 * k + 1]) : std::nullopt;
        texts.append(formatTime(stamps[2 * k]) + QStringLiteral(" - ") + openOr(end));
    }
    return texts;
}

std::vector<PauseEntry> workingPausesOf(const ShiftSpecificData& shift)
{
    if (!shift.pauseEntries.empty())
        return shift.pauseEntries;
    std::vector<PauseEntry> entries;
    for (size_t k = 0; 2 * k < shift.pauseTimes.size(); ++k) {
        PauseEntry entry;
        entry.startTime = shift.pauseTimes[2 * k];
        if (2 * k + 1 < shift.pauseTimes.size())
            entry.endTime = shift.pauseTimes[2 * k + 1];
        entries.push_back(entry);
    }
    return entries;
}

// ---- overview ----

PauseOverview::PauseOverview(int shiftIndex, std::function<void()> openDialog, QWidget* parent)
    : QWidget(parent), m_index(shiftIndex)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Pausen"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(12);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    m_add = VeylStyle::textButton(QStringLiteral("Hinzufügen"));
    m_add->setObjectName(QStringLiteral("pauseAdd"));
    QFont addFont = m_add->font();
    addFont.setPixelSize(12);
    m_add->setFont(addFont);
    veylOnThemeChange(m_add, [this] {
        m_add->setIcon(VeylIcons::icon(QStringLiteral("add"), VeylContext::colors(this).primary, 16));
    });
    connect(m_add, &QPushButton::clicked, this, [openDialog] {
        if (openDialog)
            openDialog();
    });
    header->addWidget(m_add);
    column->addLayout(header);
    m_empty = new QLabel(QStringLiteral("Keine Pausen eingetragen"));
    m_empty->setObjectName(QStringLiteral("pauseNone"));
    QFont emptyFont = m_empty->font();
    emptyFont.setPixelSize(11);
    emptyFont.setItalic(true);
    m_empty->setFont(emptyFont);
    VeylStyle::setTone(m_empty, "muted");
    column->addWidget(m_empty);
    m_chips = new QWidget;
    new compat::FlowLayout(m_chips, 8, 4);
    column->addWidget(m_chips);
}

void PauseOverview::setDay(const DayData& day)
{
    const QStringList texts = pauseChipTexts(day, m_index);
    m_empty->setVisible(texts.isEmpty());
    m_chips->setVisible(!texts.isEmpty());
    m_texts = texts;
    for (QLabel* old : m_chips->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const QString& text : texts)
        m_chips->layout()->addWidget(chip(text));
}

QStringList PauseOverview::chipTexts() const
{
    QStringList texts;
    if (m_chips->isHidden())
        return texts;
    for (QLabel* label : m_chips->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        texts.append(label->text());
    return texts;
}

// ---- dialog ----

PauseListDialog::PauseListDialog(std::vector<PauseEntry> entries, DateTime pageDate, DaySelectionTarget* stations,
                                 DateTimePicker picker, QWidget* parent)
    : QDialog(parent),
      m_entries(std::move(entries)),
      m_pageDate(pageDate),
      m_stations(stations),
      m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setObjectName(QStringLiteral("pauseListDialog"));
    setWindowTitle(QStringLiteral("Pausenzeiten"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(QStringLiteral("Pausenzeiten"), "headlineSmall"));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(4);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    m_add = VeylStyle::outlinedButton(QStringLiteral("Zeit hinzufügen"));
    m_add->setObjectName(QStringLiteral("pauseAddTime"));
    veylOnThemeChange(m_add, [this] {
        m_add->setIcon(VeylIcons::icon(QStringLiteral("add"), VeylContext::colors(this).primary, 18));
    });
    connect(m_add, &QPushButton::clicked, this, [this] { detach(addPause(), this, QStringLiteral("Pause hinzufügen")); });
    column->addWidget(m_add, 0, Qt::AlignLeft);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_save = VeylStyle::textButton(QStringLiteral("Speichern"));
    m_save->setObjectName(QStringLiteral("pauseSave"));
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(m_save);
    column->addLayout(actions);
    resize(520, 560);
    rebuild();
}

QList<QLineEdit*> PauseListDialog::placeFields() const
{
    return m_list->findChildren<QLineEdit*>(QStringLiteral("pausePlace"));
}

QList<QWidget*> PauseListDialog::deleteButtons() const
{
    QList<QWidget*> buttons;
    for (VeylIconButton* b : m_list->findChildren<VeylIconButton*>(QStringLiteral("pauseDelete")))
        buttons.append(b);
    return buttons;
}

QList<QWidget*> PauseListDialog::stationButtons() const
{
    QList<QWidget*> buttons;
    for (VeylIconButton* b : m_list->findChildren<VeylIconButton*>(QStringLiteral("pauseStation")))
        buttons.append(b);
    return buttons;
}

QStringList PauseListDialog::entryTitles() const
{
    QStringList titles;
    for (QLabel* label : m_list->findChildren<QLabel*>(QStringLiteral("pauseTitle")))
        titles.append(label->text());
    return titles;
}

void PauseListDialog::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const PauseEntry& entry = m_entries[i];
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(4);
        auto* line = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        QLabel* title = VeylStyle::label(formatTime(entry.startTime) + QStringLiteral(" - ") + formatTime(entry.endTime),
                                         "titleMedium");
        title->setObjectName(QStringLiteral("pauseTitle"));
        texts->addWidget(title);
        QLabel* place = new QLabel;
        place->setObjectName(QStringLiteral("pausePlaceLine"));
        QFont placeFont = place->font();
        placeFont.setPixelSize(12);
        place->setFont(placeFont);
        VeylStyle::setTone(place, "muted");
        const auto showPlace = [place](const QString& text) {
            place->setText(QStringLiteral("Ort: ") + text);
            place->setVisible(!text.isEmpty());
        };
        showPlace(entry.location);
        texts->addWidget(place);
        line->addLayout(texts, 1);
        auto* remove = new VeylIconButton(QStringLiteral("delete"), QStringLiteral("Löschen"));
        remove->setObjectName(QStringLiteral("pauseDelete"));
        remove->setColorPicker([](const VeylColors& c) { return c.danger.base; });
        connect(remove, &QAbstractButton::clicked, this, [this, i] {
            if (i < m_entries.size()) {
                m_entries.erase(m_entries.begin() + qsizetype(i));
                rebuild();
            }
        });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        column->addLayout(line);

        auto* field = new QLineEdit(entry.location);
        field->setObjectName(QStringLiteral("pausePlace"));
        field->setCursorPosition(int(entry.location.size()));
        auto* frame = new VeylInputFrame(QStringLiteral("Ort der Pause (Bahnhof)"), field);
        connect(frame, &VeylInputFrame::placeholderChanged, field, &QLineEdit::setPlaceholderText);
        frame->setEmpty(entry.location.isEmpty());
        connect(field, &QLineEdit::textChanged, frame, [frame](const QString& text) { frame->setEmpty(text.isEmpty()); });
        connect(field, &QLineEdit::textEdited, this, [this, i, showPlace](const QString& text) {
            if (i < m_entries.size()) {
                m_entries[i].location = text;
                showPlace(text);
            }
        });
        auto* search = new VeylIconButton(QStringLiteral("search"), QStringLiteral("Bahnhof wählen"));
        search->setObjectName(QStringLiteral("pauseStation"));
        search->setGlyphSize(20);
        search->setMinimumTapSize(36);
        QPointer<QLineEdit> fieldGuard(field);
        connect(search, &QAbstractButton::clicked, this, [this, i, fieldGuard, showPlace] {
            if (!m_stations)
                return;
            QPointer<PauseListDialog> self(this);
            detach(showStationSearch(this, m_stations,
                                     [self, i, fieldGuard, showPlace](const QString& name) {
                                         if (!self || i >= self->m_entries.size())
                                             return;
                                         self->m_entries[i].location = name;
                                         if (fieldGuard) {
                                             fieldGuard->setText(name);
                                             showPlace(name);
                                         }
                                     }),
                   this, QStringLiteral("Bahnhof wählen"));
        });
        frame->addTrailing(search);
        column->addWidget(frame);
        column->addWidget(VeylStyle::divider());
        m_rows->addWidget(box);
    }
    m_rows->addStretch(1);
}

QCoro::Task<void> PauseListDialog::addPause()
{
    QPointer<PauseListDialog> self(this);
    QCoro::Task<std::optional<DateTime>> pickingStart = m_picker(this, m_pageDate);
    const std::optional<DateTime> start = co_await std::move(pickingStart);
    if (!start || !self || !self->isVisible())
        co_return;
    QCoro::Task<std::optional<DateTime>> pickingEnd = self->m_picker(self, *start);
    const std::optional<DateTime> end = co_await std::move(pickingEnd);
    if (!end || !self)
        co_return;
    PauseEntry entry;
    entry.startTime = start;
    entry.endTime = end;
    self->m_entries.push_back(entry);
    self->rebuild();
}

namespace {

QCoro::Task<void> runPauseDialog(QPointer<QWidget> page, std::vector<PauseEntry> entries, bool secondShift,
                                 ShiftTimeActions* actions, DaySelectionTarget* stations, DateTimePicker picker)
{
    QPointer<PauseListDialog> dialog = new PauseListDialog(std::move(entries), actions->pageDate(), stations,
                                                           std::move(picker), page ? page->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto result = std::make_shared<int>(QDialog::Rejected);
    auto edited = std::make_shared<std::vector<PauseEntry>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [result, edited, dialog](int r) {
        *result = r;
        if (dialog)
            *edited = dialog->entries();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (*result != QDialog::Accepted || !page)
        co_return;
    QCoro::Task<void> saving = actions->savePauseTimes(std::move(*edited), secondShift);
    co_await std::move(saving);
}

} // namespace

QCoro::Task<void> showManualPauseDialog(QWidget* context, const DayData& day, bool secondShift,
                                        ShiftTimeActions* actions, DaySelectionTarget* stations,
                                        DateTimePicker picker)
{
    // The working copy is taken here, before anything waits.
    const size_t index = secondShift ? 1 : 0;
    std::vector<PauseEntry> entries;
    if (index < day.shifts.size())
        entries = workingPausesOf(day.shifts[index]);
    return runPauseDialog(QPointer<QWidget>(context), std::move(entries), secondShift, actions, stations,
                          std::move(picker));
}

} // namespace veyl::roster_day
