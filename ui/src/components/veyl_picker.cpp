#include "components/veyl_picker.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl {

namespace {

// One item: label (semi-bold when marked) over its second line, a check mark at the end when marked.
QWidget* itemLine(const QString& label, const std::optional<QString>& subtitle, bool marked, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* title = new QLabel(label, line);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    QLabel* second = nullptr;
    if (subtitle && !subtitle->isEmpty()) {
        second = new QLabel(*subtitle, line);
        second->setTextFormat(Qt::PlainText);
        column->addWidget(second);
    }
    row->addLayout(column, 1);
    VeylIconView* check = nullptr;
    if (marked) {
        check = new VeylIconView(QStringLiteral("check"), 18, line);
        check->setObjectName(QStringLiteral("veylPickerMark"));
        row->addWidget(check);
    }
    veylOnThemeChange(line, [line, title, second, check, marked] {
        const auto theme = VeylContext::theme(line);
        VeylStyle::applyTextStyle(title, marked ? theme->textTheme.bodyLarge.withWeight(600) : theme->textTheme.bodyLarge);
        if (second)
            VeylStyle::applyTextStyle(second, theme->textTheme.bodySmall);
        if (check)
            check->setColor(theme->colorScheme.primary);
    });
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

} // namespace

VeylPickerBase::VeylPickerBase(int menuLimit, QWidget* parent) : QWidget(parent), m_menuLimit(menuLimit)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    m_line = new QLabel(this);
    m_line->setTextFormat(Qt::PlainText);
    m_line->setMinimumWidth(40);
    row->addWidget(m_line, 1);
    m_second = new QLabel(this);
    m_second->setTextFormat(Qt::PlainText);
    row->addWidget(m_second);
    m_suffix = new VeylIconView(QString(), 24, this);
    row->addWidget(m_suffix);
    veylOnThemeChange(this, [this] { refresh(); });
}

QString VeylPickerBase::suffixIcon() const
{
    return itemCount() > m_menuLimit ? QStringLiteral("search") : QStringLiteral("arrow_drop_down");
}

QString VeylPickerBase::hintText() const
{
    return itemCount() == 0 ? VeylUiTexts::pickerEmpty() : VeylUiTexts::pickerHint();
}

QString VeylPickerBase::selectedLabel() const
{
    return m_line->text();
}

std::optional<QString> VeylPickerBase::selectedSubtitle() const
{
    return m_second->isVisible() ? std::optional<QString>(m_second->text()) : std::nullopt;
}

QSize VeylPickerBase::sizeHint() const
{
    return QSize(240, 32 + 24);
}

void VeylPickerBase::refresh()
{
    const auto theme = VeylContext::theme(this);
    setEnabled(itemCount() > 0);
    const QString label = itemCount() > 0 || hasValue() ? valueLabel() : QString();
    const QFontMetrics fm(theme->textTheme.bodyLarge.toFont());
    m_line->setText(label.isEmpty() ? hintText() : label);
    m_line->setToolTip(label);
    VeylStyle::applyTextStyle(m_line, label.isEmpty() ? theme->textTheme.bodyLarge.withColor(
                                                            VeylContext::veylColors(this).textMuted)
                                                      : theme->textTheme.bodyLarge);
    const auto second = valueSubtitle();
    m_second->setVisible(second && !second->isEmpty());
    m_second->setText(second.value_or(QString()));
    VeylStyle::applyTextStyle(m_second, theme->textTheme.bodySmall);
    m_suffix->setIconName(suffixIcon());
    setAccessibleName(hintText());
    setAccessibleDescription(label);
    update();
}

void VeylPickerBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void VeylPickerBase::paintEvent(QPaintEvent*)
{
    const VeylComponentTheme& k = VeylContext::theme(this)->components;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = k.inputFill;
    if (!isEnabled())
        fill.setAlphaF(0.5);
    p.setPen(QPen(hasFocus() ? k.inputFocusedBorder : k.inputBorder, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), k.inputRadius, k.inputRadius);
}

void VeylPickerBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void VeylPickerBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Down) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VeylPickerBase::open()
{
    if (itemCount() == 0 || !isEnabled())
        return;
    if (!opensMenu()) {
        detach(openSheetTask(), this, QStringLiteral("Auswahl öffnen"));
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(width());
    const auto theme = VeylContext::theme(this);
    for (int i = 0; i < itemCount(); ++i) {
        const auto subtitle = subtitleAt(i);
        QString text = labelAt(i);
        if (subtitle && !subtitle->isEmpty())
            text += QStringLiteral("  ·  ") + *subtitle;
        auto* action = menu->addAction(text);
        if (isValueAt(i)) {
            QFont bold = theme->textTheme.bodyLarge.withWeight(600).toFont();
            action->setFont(bold);
            action->setIcon(VeylIcons::icon(QStringLiteral("check"), theme->colorScheme.primary, 18));
        }
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, i] { choose(i); });
    }
    m_menu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QCoro::Task<void> VeylPickerBase::openSheetTask()
{
    QPointer<VeylPickerBase> self = this;
    auto* sheet = new VeylPickerSheet(this);
    m_sheet = sheet;
    const VeylWindow window = VeylContext::veylWindow(this);
    int chosen = -1;
    if (!window.isSingleColumn()) {
        auto* dialog = new QDialog(this);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        sheet->setParent(dialog);
        layout->addWidget(sheet);
        dialog->setMaximumSize(720, int(window.height() * 0.8));
        dialog->resize(std::min(720, int(window.width())), int(window.height() * 0.8));
        QObject::connect(sheet, &VeylPickerSheet::chosen, dialog, [dialog, &chosen](int index) {
            chosen = index;
            dialog->accept();
        });
        dialog->open();
        co_await qCoro(dialog, &QDialog::finished);
        dialog->deleteLater();
    } else {
        const double factor = window.heightClass() == VeylWindowHeight::compact ? 0.95 : 0.85;
        auto* overlay = new VeylBottomSheet(this, sheet, factor, 100000, true);
        QObject::connect(sheet, &VeylPickerSheet::chosen, overlay, [overlay](int index) { overlay->done(index + 1); });
        const int result = co_await qCoro(overlay, &VeylOverlay::finished);
        chosen = result - 1;
    }
    if (self && chosen >= 0)
        self->choose(chosen);
}

VeylPickerSheet::VeylPickerSheet(VeylPickerBase* picker, QWidget* parent) : QWidget(parent), m_picker(picker)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(this);
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(16, 12, 16, 8);
    topColumn->setSpacing(12);
    topColumn->addWidget(VeylStyle::label(VeylUiTexts::pickerTitle(), "titleLarge", top));
    VeylSearchField::Options options;
    options.hint = VeylUiTexts::pickerSearchIn(picker->itemCount());
    options.debounce = std::chrono::milliseconds(180);
    options.autofocus = !VeylContext::isCompact(picker);
    m_field = new VeylSearchField([this](const QString& text) { search(text); }, options, top);
    topColumn->addWidget(m_field);
    column->addWidget(top);
    column->addWidget(VeylStyle::divider(this));
    m_stack = new QStackedWidget(this);
    m_list = new QListWidget(m_stack);
    m_list->setContentsMargins(0, 8, 0, 8);
    m_stack->addWidget(m_list);
    // Nothing found: crossed-out magnifier, the message and its hint, centred.
    auto* none = new QWidget(m_stack);
    auto* noneColumn = new QVBoxLayout(none);
    noneColumn->setContentsMargins(32, 32, 32, 32);
    noneColumn->addStretch(1);
    noneColumn->addWidget(new VeylIconView(QStringLiteral("search_off"), 32, none), 0, Qt::AlignHCenter);
    noneColumn->addSpacing(12);
    auto* title = VeylStyle::label(VeylUiTexts::pickerNothingFound(), "titleSmall", none);
    title->setAlignment(Qt::AlignCenter);
    noneColumn->addWidget(title);
    noneColumn->addSpacing(4);
    auto* hint = VeylStyle::label(VeylUiTexts::pickerNothingFoundHint(), "bodySmall", none);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    noneColumn->addWidget(hint);
    noneColumn->addStretch(2);
    m_stack->addWidget(none);
    column->addWidget(m_stack, 1);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseRow(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { chooseRow(m_list->row(item)); });
    search(QString());
}

void VeylPickerSheet::search(const QString& text)
{
    m_results = m_picker->rankIndices(text);
    m_field->setResultCount(int(m_results.size()));
    fill();
}

bool VeylPickerSheet::showsNoResults() const
{
    return m_stack->currentIndex() == 1;
}

void VeylPickerSheet::fill()
{
    m_list->clear();
    for (int index : m_results) {
        auto* item = new QListWidgetItem(m_list);
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(16, 8, 16, 8);
        row->addWidget(itemLine(m_picker->labelAt(index), m_picker->subtitleAt(index), m_picker->isValueAt(index),
                                holder));
        holder->setMinimumHeight(56);
        item->setSizeHint(QSize(0, std::max(56, holder->sizeHint().height())));
        item->setData(Qt::AccessibleTextRole, m_picker->labelAt(index));
        m_list->setItemWidget(item, holder);
    }
    m_stack->setCurrentIndex(m_results.isEmpty() ? 1 : 0);
}

void VeylPickerSheet::chooseRow(int row)
{
    if (row >= 0 && row < m_results.size())
        emit chosen(m_results[row]);
}

} // namespace veyl
