#include "components/veyl_field_hint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace veyl {

namespace {

const char* const kScopeProperty = "veylFieldHints";

QPointer<VeylFieldHint>& fieldSlot()
{
    static QPointer<VeylFieldHint> slot;
    return slot;
}

QPointer<VeylOptionHints>& optionSlot()
{
    static QPointer<VeylOptionHints> slot;
    return slot;
}

// Tooltips wrap at 360 px; the text itself is shown as plain text.
QString tooltipHtml(const QString& text)
{
    return QStringLiteral("<div style=\"max-width:360px\">%1</div>").arg(text.toHtmlEscaped().replace(
        QLatin1Char('\n'), QStringLiteral("<br>")));
}

void showTooltip(QWidget* anchor, const QString& text)
{
    QToolTip::hideText();
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), tooltipHtml(text), anchor);
}

} // namespace

void VeylFieldHintScope::set(QWidget* root, std::optional<bool> enabled)
{
    root->setProperty(kScopeProperty, enabled ? QVariant(*enabled) : QVariant(QStringLiteral("none")));
}

bool VeylFieldHintScope::enabledOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kScopeProperty);
        if (!v.isValid())
            continue;
        // The nearest scope decides; a scope with no value counts as on.
        return v.typeId() == QMetaType::Bool ? v.toBool() : true;
    }
    return true;
}

void VeylFieldHintScope::wrap(const QWidget* context, QWidget* child)
{
    child->setProperty(kScopeProperty, QVariant(enabledOf(context)));
}

VeylFieldHint::VeylFieldHint(QWidget* field, const QString& helpText, QWidget* parent)
    : QWidget(parent), m_field(field), m_text(helpText.trimmed()), m_active(!m_text.isEmpty()),
      m_hover(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setParent(this);
    layout->addWidget(field);
    setFocusProxy(field);
    // The wrapper never takes the focus itself and is skipped by keyboard traversal.
    setFocusPolicy(Qt::NoFocus);
    if (!m_active)
        return;
    field->setAccessibleDescription(m_text);
    m_hover->setSingleShot(true);
    m_hover->setInterval(500);
    connect(m_hover, &QTimer::timeout, this, [this] {
        if (VeylFieldHintScope::enabledOf(this) && underMouse())
            showTooltip(m_field, m_text);
    });
    field->installEventFilter(this);
    for (QWidget* child : field->findChildren<QWidget*>())
        child->installEventFilter(this);
}

VeylFieldHint::~VeylFieldHint()
{
    if (fieldSlot() == this)
        fieldSlot() = nullptr;
}

VeylFieldHint* VeylFieldHint::current()
{
    return fieldSlot().data();
}

void VeylFieldHint::showHint()
{
    if (!m_active || !VeylFieldHintScope::enabledOf(this))
        return;
    showTooltip(m_field, m_text);
}

bool VeylFieldHint::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_hover->start();
        break;
    case QEvent::Leave:
        m_hover->stop();
        break;
    case QEvent::ToolTip:
        return true; // the hint shows its own tooltip on its own timing
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            VeylFieldHintScope::enabledOf(this)) {
            fieldSlot() = this;
            showHint();
        }
        break;
    }
    case QEvent::FocusOut:
        if (fieldSlot() == this && !m_field->isAncestorOf(QApplication::focusWidget())) {
            fieldSlot() = nullptr;
            QToolTip::hideText();
        }
        break;
    default: break;
    }
    return false;
}

VeylFieldHint* VeylFieldHintWrap::withFieldHint(QWidget* field, const QString& helpText, QWidget* parent)
{
    return new VeylFieldHint(field, helpText, parent);
}

VeylOptionHints::VeylOptionHints(QComboBox* box) : QObject(box), m_box(box)
{
    box->view()->installEventFilter(this);
    box->view()->viewport()->installEventFilter(this);
    connect(box->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (m_keyboard)
                    keyboardReached(index.row());
            });
}

void VeylOptionHints::setHint(int index, const QString& helpText)
{
    m_box->setItemData(index, helpText.trimmed(), Qt::UserRole + 77);
}

QString VeylOptionHints::hintAt(int index) const
{
    return m_box->itemData(index, Qt::UserRole + 77).toString();
}

VeylOptionHints* VeylOptionHints::current()
{
    return optionSlot().data();
}

void VeylOptionHints::keyboardReached(int row)
{
    const QString text = hintAt(row);
    QToolTip::hideText();
    if (text.isEmpty() || !VeylFieldHintScope::enabledOf(m_box)) {
        if (optionSlot() == this)
            optionSlot() = nullptr;
        return;
    }
    optionSlot() = this;
    QAbstractItemView* view = m_box->view();
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QToolTip::showText(view->viewport()->mapToGlobal(r.bottomLeft()), tooltipHtml(text), view);
}

bool VeylOptionHints::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_keyboard = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down;
    } else if (event->type() == QEvent::MouseMove) {
        m_keyboard = false;
    } else if (event->type() == QEvent::ToolTip) {
        // Entries of the opened list show their hint on hover.
        auto* help = static_cast<QHelpEvent*>(event);
        QAbstractItemView* view = m_box->view();
        const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(help->globalPos()));
        const QString text = index.isValid() ? hintAt(index.row()) : QString();
        if (!text.isEmpty() && VeylFieldHintScope::enabledOf(m_box))
            QToolTip::showText(help->globalPos(), tooltipHtml(text), view);
        else
            QToolTip::hideText();
        return true;
    } else if (event->type() == QEvent::Hide) {
        if (optionSlot() == this) {
            optionSlot() = nullptr;
            QToolTip::hideText();
        }
    }
    return false;
}

std::optional<QString> VeylOptionHintText::optionHint(const QWidget* context, const QString& text)
{
    if (text.trimmed().isEmpty() || !VeylFieldHintScope::enabledOf(context))
        return std::nullopt;
    return text;
}

} // namespace veyl
