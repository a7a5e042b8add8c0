#include "veyl_menu_button.h"

#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_shell_scope.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "components/veyl_widgets.h"

#include <QEvent>
#include <QHBoxLayout>

namespace veyl {

VeylMenuButton::VeylMenuButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VeylMenuButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_back = new VeylIconButton(QStringLiteral("arrow_back"), backTooltip(), this);
    m_back->setObjectName(QStringLiteral("back"));
    m_menu = new VeylIconButton(QStringLiteral("menu"), openMenuTooltip(), this);
    m_menu->setObjectName(QStringLiteral("openMenu"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addWidget(m_menu);
    connect(m_back, &QAbstractButton::clicked, this, &VeylMenuButton::activate);
    connect(m_menu, &QAbstractButton::clicked, this, &VeylMenuButton::activate);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &VeylMenuButton::retranslate);
    retranslate();
    refresh();
}

QString VeylMenuButton::openMenuTooltip()
{
    return veylTexts().navigationMenuOpen();
}

QString VeylMenuButton::backTooltip()
{
    return veylTexts().navigationBack();
}

void VeylMenuButton::retranslate()
{
    m_back->setToolTip(backTooltip());
    m_back->setAccessibleName(backTooltip());
    m_menu->setToolTip(openMenuTooltip());
    m_menu->setAccessibleName(openMenuTooltip());
}

QAbstractButton* VeylMenuButton::button() const
{
    switch (m_mode) {
    case Mode::back: return m_back;
    case Mode::menu: return m_menu;
    case Mode::none: break;
    }
    return nullptr;
}

QSize VeylMenuButton::sizeHint() const
{
    if (QAbstractButton* shown = button())
        return shown->sizeHint();
    return QSize(0, 0);
}

bool VeylMenuButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::Polish: refresh(); break;
    default: break;
    }
    return QWidget::event(event);
}

void VeylMenuButton::refresh()
{
    VeylShellScope* scope = VeylShellScope::maybeOf(this);
    if (scope != m_scope) {
        if (m_scope)
            disconnect(m_scope, nullptr, this, nullptr);
        m_scope = scope;
        if (scope)
            connect(scope, &VeylShellScope::changed, this, &VeylMenuButton::refresh);
    }
    Mode mode = Mode::none;
    if (veylHatSeiteDarunter(this))
        mode = Mode::back;
    else if (scope && scope->canOpenMenu())
        mode = Mode::menu;
    const bool changed = mode != m_mode;
    m_mode = mode;
    m_back->setVisible(mode == Mode::back);
    m_menu->setVisible(mode == Mode::menu);
    if (changed)
        updateGeometry();
}

void VeylMenuButton::activate()
{
    if (m_mode == Mode::back) {
        if (VeylNavigator* navigator = VeylNavigator::of(this))
            navigator->remove(VeylNavigator::routeOf(this));
        return;
    }
    if (m_mode == Mode::menu && m_scope)
        m_scope->openMenu();
}

} // namespace veyl
