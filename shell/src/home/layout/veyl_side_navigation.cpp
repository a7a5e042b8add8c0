#include "veyl_side_navigation.h"

#include "log/shell_log.h"
#include "veyl_localizations.h"

#include "errors/failure_text.h"
#include "identity/identity.h"
#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include <cmath>

namespace veyl {

namespace {

constexpr const char* kStoragePrefix = "veylSideNavigation";

std::optional<QString> textMember(const VeylMap& object, QStringView name)
{
    const VeylValue& value = object.value(name);
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

} // namespace

namespace VeylSideNavigations {

QString code(VeylSideNavigation choice)
{
    switch (choice) {
    case VeylSideNavigation::veyl: return QStringLiteral("veyl");
    case VeylSideNavigation::docked: return QStringLiteral("docked");
    case VeylSideNavigation::off: return QStringLiteral("off");
    }
    return QStringLiteral("veyl");
}

std::optional<VeylSideNavigation> fromCode(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    for (VeylSideNavigation choice : {VeylSideNavigation::veyl, VeylSideNavigation::docked, VeylSideNavigation::off}) {
        if (code(choice) == *text)
            return choice;
    }
    return std::nullopt;
}

} // namespace VeylSideNavigations

VeylSideNavigationController::VeylSideNavigationController(QString storageKey, prefs::Preferences& preferences,
                                                           QObject* parent)
    : QObject(parent), m_storageKey(std::move(storageKey)), m_preferences(preferences)
{
}

QString VeylSideNavigationController::storageKeyFor(const std::optional<VeylSession>& session)
{
    const QString prefix = QString::fromLatin1(kStoragePrefix);
    if (!session)
        return prefix;
    return prefix + u'.' + session->tenant().value() + u'.' + session->user().value();
}

void VeylSideNavigationController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void VeylSideNavigationController::dispose()
{
    m_disposed = true;
}

void VeylSideNavigationController::load()
{
    std::optional<QString> stored;
    try {
        stored = m_preferences.getText(m_storageKey);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe"),
                       std::current_exception());
        return;
    }
    if (!stored || stored->isEmpty())
        return;
    VeylValue value;
    try {
        value = VeylJson::parse(*stored);
    } catch (const VeylJsonError&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe"),
                       std::current_exception());
        return;
    }
    if (!value.isMap())
        return;
    // What is stored may be older than a choice made in this run whose save
    // failed; the choice wins.
    if (m_chosen)
        return;
    const auto choice = VeylSideNavigations::fromCode(textMember(value.toMap(), u"choice"));
    const auto last = VeylSideNavigations::fromCode(textMember(value.toMap(), u"lastVisible"));
    if (choice)
        m_choice = *choice;
    if (choice && *choice != VeylSideNavigation::off)
        m_lastVisible = *choice;
    else if (last && *last != VeylSideNavigation::off)
        m_lastVisible = *last;
    notify();
}

void VeylSideNavigationController::setChoice(VeylSideNavigation choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    if (choice != VeylSideNavigation::off)
        m_lastVisible = choice;
    m_chosen = true;
    notify();

    const VeylMap pair{{QStringLiteral("choice"), VeylSideNavigations::code(m_choice)},
                       {QStringLiteral("lastVisible"), VeylSideNavigations::code(m_lastVisible)}};
    try {
        m_preferences.setText(m_storageKey, VeylJson::toText(pair));
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Seitennavigation nicht gespeichert"), std::current_exception());
    }
}

void VeylSideNavigationController::toggle()
{
    setChoice(m_choice == VeylSideNavigation::off ? m_lastVisible : VeylSideNavigation::off);
}

VeylSideLayout veylSideLayoutFor(VeylSideNavigation choice, VeylNavigationStyle style, double width)
{
    if (style == VeylNavigationStyle::bottomBar)
        return VeylSideLayout::bottomBar;
    if (choice == VeylSideNavigation::off)
        return VeylSideLayout::hidden;
    if (std::isnan(width) || width >= veylWideWindowMinWidthDp)
        return choice == VeylSideNavigation::docked ? VeylSideLayout::docked : VeylSideLayout::veylExtended;
    return VeylSideLayout::veylCollapsed;
}

bool veylSideNavigationShown(VeylSideLayout layout)
{
    return layout == VeylSideLayout::veylCollapsed || layout == VeylSideLayout::veylExtended
        || layout == VeylSideLayout::docked;
}

QString veylSideNavigationShortcutLabel(const VeylLocalizations& texts)
{
    return texts.sideNavigationShortcut();
}

QString veylSideNavigationToggleLabel(const VeylLocalizations& texts, bool shown)
{
    const QString shortcut = veylSideNavigationShortcutLabel(texts);
    return shown ? texts.sideNavigationHide(shortcut) : texts.sideNavigationShow(shortcut);
}

} // namespace veyl
