#include "components/veyl_form.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl {

VeylFormSectionView::VeylFormSectionView(VeylFormSection section, bool twoColumns, QWidget* parent)
    : QWidget(parent), m_section(std::move(section)), m_twoColumns(twoColumns)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_section.title.isEmpty()) {
        m_title = VeylStyle::label(m_section.title, "titleMedium", this);
        column->addWidget(m_title);
        if (m_section.subtitle) {
            column->addSpacing(2);
            m_subtitle = VeylStyle::label(*m_section.subtitle, "bodySmall", this);
            m_subtitle->setWordWrap(true);
            column->addWidget(m_subtitle);
        }
        column->addSpacing(12);
    } else if (m_section.subtitle) {
        m_subtitle = VeylStyle::label(*m_section.subtitle, "bodySmall", this);
        m_subtitle->setWordWrap(true);
        column->addWidget(m_subtitle);
        column->addSpacing(12);
    }
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 12);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    column->addLayout(m_grid);
    for (QWidget* field : m_section.fields)
        field->setParent(this);
    layoutFields();
}

void VeylFormSectionView::setTwoColumns(bool twoColumns)
{
    if (twoColumns == m_twoColumns)
        return;
    m_twoColumns = twoColumns;
    layoutFields();
}

void VeylFormSectionView::layoutFields()
{
    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    const int columns = m_twoColumns ? 2 : 1;
    for (int i = 0; i < m_section.fields.size(); ++i) {
        QWidget* field = m_section.fields[i];
        m_grid->addWidget(field, i / columns, i % columns, Qt::AlignTop);
        field->show();
    }
    // Equal halves; an odd last field leaves the right half empty.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, m_twoColumns ? 1 : 0);
    m_grid->setColumnMinimumWidth(1, 0);
    updateGeometry();
}

VeylForm::VeylForm(QList<VeylFormSection> sections, QList<QWidget*> actions, QWidget* banner, QWidget* parent)
    : QWidget(parent), m_banner(banner), m_watcher(new VeylWindowWatcher(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget;
    auto* column = new QVBoxLayout(m_list);
    column->setSpacing(0);
    const bool two = twoColumns();
    if (banner) {
        banner->setParent(m_list);
        column->addWidget(banner);
        column->addSpacing(16);
    }
    for (VeylFormSection& section : sections) {
        auto* view = new VeylFormSectionView(std::move(section), two, m_list);
        m_views.append(view);
        column->addWidget(view);
        column->addSpacing(24);
    }
    column->addStretch(1);
    scroll->setWidget(m_list);
    outer->addWidget(scroll, 1);
    if (!actions.isEmpty()) {
        m_actionBar = new QWidget(this);
        m_actionBar->setObjectName(QStringLiteral("veylFormActions"));
        auto* row = new QHBoxLayout(m_actionBar);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(0);
        row->addStretch(1);
        for (QWidget* action : actions) {
            action->setParent(m_actionBar);
            row->addWidget(action);
            row->addSpacing(8);
        }
        outer->addWidget(m_actionBar);
    }
    refresh();
    connect(m_watcher, &VeylWindowWatcher::windowClassChanged, this, [this] { refresh(); });
}

bool VeylForm::twoColumns() const
{
    return VeylContext::widthAtLeast(this, VeylWindowClass::expanded);
}

void VeylForm::refresh()
{
    static_cast<QVBoxLayout*>(m_list->layout())->setContentsMargins(VeylContext::pagePadding(this));
    const bool two = twoColumns();
    for (VeylFormSectionView* view : m_views)
        view->setTwoColumns(two);
}

void VeylForm::paintEvent(QPaintEvent*)
{
    if (!m_actionBar)
        return;
    // The action bar: raised surface with a top border in the outline colour.
    const VeylColors c = VeylContext::veylColors(this);
    QPainter p(this);
    const QRect bar = m_actionBar->geometry();
    p.fillRect(bar, c.surfaceRaised);
    p.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), c.outline);
}

VeylFormFields::VeylFormFields(VeylFormSection section, QWidget* parent)
    : QWidget(parent), m_watcher(new VeylWindowWatcher(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    m_view = new VeylFormSectionView(std::move(section), VeylContext::widthAtLeast(this, VeylWindowClass::expanded),
                                     this);
    column->addWidget(m_view);
    connect(m_watcher, &VeylWindowWatcher::windowChanged, this,
            [this] { m_view->setTwoColumns(VeylContext::widthAtLeast(this, VeylWindowClass::expanded)); });
}

} // namespace veyl
