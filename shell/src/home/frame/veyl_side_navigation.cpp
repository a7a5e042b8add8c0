#include "veyl_side_navigation.h"

#include "errors/errors.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "veyl_localizations.h"

#include <QDebug>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

namespace veyl {

namespace {

constexpr const char* kStoragePrefix = "veylSideNavigation";

QCoro::Task<prefs::Preferences*> at(prefs::Preferences* preferences)
{
    co_return preferences;
}

std::optional<QString> textMember(const nlohmann::ordered_json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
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

VeylSideNavigationController::VeylSideNavigationController(QString storageKey, VeylPreferencesSource preferences,
                                                           QObject* parent)
    : QObject(parent), m_storageKey(std::move(storageKey)), m_source(std::move(preferences))
{
}

VeylSideNavigationController::VeylSideNavigationController(QString storageKey, prefs::Preferences& preferences,
                                                           QObject* parent)
    : VeylSideNavigationController(
          std::move(storageKey), [p = &preferences]() { return at(p); }, parent)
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

QCoro::Task<prefs::Preferences*> VeylSideNavigationController::preferences()
{
    if (m_preferences)
        co_return m_preferences;
    QPointer<VeylSideNavigationController> self(this);
    VeylPreferencesSource source = m_source;
    prefs::Preferences* fetched = source ? co_await source() : nullptr;
    if (!fetched)
        throw StateError(QStringLiteral("Keine Geräteeinstellungen verfügbar"));
    if (self && !m_preferences)
        m_preferences = fetched;
    co_return fetched;
}

QCoro::Task<void> VeylSideNavigationController::load()
{
    QPointer<VeylSideNavigationController> self(this);
    const quint64 changesBefore = m_choiceChanges;
    const QString key = m_storageKey;
    ++m_loads;
    QString failure;
    std::optional<QString> stored;
    try {
        prefs::Preferences* preferences = co_await this->preferences();
        if (self)
            stored = preferences->getText(key);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    --m_loads;
    if (!failure.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe: ") + failure;
        co_return;
    }
    if (!stored || stored->isEmpty())
        co_return;
    nlohmann::ordered_json value;
    try {
        value = nlohmann::ordered_json::parse(stored->toStdString());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Seitennavigation nicht lesbar, bleibt Vorgabe: ")
                                  + QString::fromUtf8(e.what());
        co_return;
    }
    if (!value.is_object())
        co_return;
    // The stored value may have been read before a choice the user made in
    // the meantime; that choice is newer and has been saved already.
    if (m_choiceChanges != changesBefore)
        co_return;
    const auto choice = VeylSideNavigations::fromCode(textMember(value, "choice"));
    const auto last = VeylSideNavigations::fromCode(textMember(value, "lastVisible"));
    if (choice)
        m_choice = *choice;
    if (choice && *choice != VeylSideNavigation::off)
        m_lastVisible = *choice;
    else if (last && *last != VeylSideNavigation::off)
        m_lastVisible = *last;
    notify();
}

QCoro::Task<void> VeylSideNavigationController::setChoice(VeylSideNavigation choice)
{
    if (choice == m_choice)
        co_return;
    m_choice = choice;
    if (choice != VeylSideNavigation::off)
        m_lastVisible = choice;
    ++m_choiceChanges;
    notify();

    // The pair as it stands now is what this save writes.
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["choice"] = VeylSideNavigations::code(m_choice).toStdString();
    value["lastVisible"] = VeylSideNavigations::code(m_lastVisible).toStdString();
    const QString text = QString::fromStdString(value.dump());
    const QString key = m_storageKey;
    try {
        prefs::Preferences* preferences = co_await this->preferences();
        preferences->setText(key, text);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Seitennavigation nicht gespeichert: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> VeylSideNavigationController::toggle()
{
    return setChoice(m_choice == VeylSideNavigation::off ? m_lastVisible : VeylSideNavigation::off);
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
