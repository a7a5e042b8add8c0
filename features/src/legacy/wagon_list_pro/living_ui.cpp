#include "living_ui.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "components/veyl_controls.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"

#include "prefs/preferences.h"

#include "errors/failure_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

LivingUi::LivingUi(PreferencesLookup preferences, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences))
{
}

LivingUi& LivingUi::instance()
{
    static LivingUi living([] { return compat::LegacyDi::find<prefs::Preferences>(); });
    return living;
}

void LivingUi::ensureLoaded() const
{
    if (m_userEnabled && m_deviceWeak)
        return;
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    bool enabled = true;
    bool weak = false;
    if (stored) {
        try {
            enabled = stored->getBool(QString::fromLatin1(kEnabledKey)).value_or(true);
            weak = stored->getBool(QString::fromLatin1(kDeviceWeakKey)).value_or(false);
        } catch (const std::exception& e) {
            compat::compatLog(QStringLiteral("LivingUi: Prefs laden fehlgeschlagen: ") + veylFailureText(e));
        }
    }
    if (!m_userEnabled)
        m_userEnabled = enabled;
    if (!m_deviceWeak)
        m_deviceWeak = weak;
}

bool LivingUi::userEnabled() const
{
    ensureLoaded();
    return *m_userEnabled;
}

bool LivingUi::deviceStrong() const
{
    ensureLoaded();
    return !*m_deviceWeak;
}

void LivingUi::setUserEnabled(bool enabled)
{
    ensureLoaded();
    const bool clearWeak = enabled && *m_deviceWeak;
    m_userEnabled = enabled;
    if (clearWeak)
        m_deviceWeak = false;
    Q_EMIT changed();
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    if (!stored)
        return;
    try {
        if (clearWeak)
            stored->setBool(QString::fromLatin1(kDeviceWeakKey), false);
        stored->setBool(QString::fromLatin1(kEnabledKey), enabled);
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("LivingUi: Prefs speichern fehlgeschlagen: ") + veylFailureText(e));
    }
}

void LivingUi::setDeviceWeak(bool weak)
{
    ensureLoaded();
    m_deviceWeak = weak;
    Q_EMIT changed();
    if (prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr) {
        try {
            stored->setBool(QString::fromLatin1(kDeviceWeakKey), weak);
        } catch (const std::exception& e) {
            compat::compatLog(QStringLiteral("LivingUi: Prefs speichern fehlgeschlagen: ") + veylFailureText(e));
        }
    }
}

void LivingUi::reload()
{
    m_userEnabled.reset();
    m_deviceWeak.reset();
}

namespace {

// The panel without the wagon-list screens' own: the switch of the effects.
QWidget* switchPanel()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 8, 24, 24);
    column->addWidget(VeylStyle::label(QStringLiteral("Lebendige UI"), "titleLarge", panel));
    auto* row = new QHBoxLayout;
    auto* text = VeylStyle::label(QStringLiteral("Animierte Effekte der Wagenlisten"), "bodyLarge", panel);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* toggle = new VeylSwitch(panel);
    toggle->setObjectName(QStringLiteral("livingUiSwitch"));
    toggle->setChecked(LivingUi::instance().userEnabled());
    QObject::connect(toggle, &QAbstractButton::toggled, panel,
                     [](bool on) { LivingUi::instance().setUserEnabled(on); });
    row->addWidget(toggle);
    column->addLayout(row);
    return panel;
}

} // namespace

void showLivingUiCustomizer(QWidget* context)
{
    const auto& make = LivingUi::instance().customizerContent();
    QWidget* content = make ? make() : switchPanel();
    // The sheet shows itself and goes when it is closed.
    auto* sheet = new VeylBottomSheet(context, content, 0.9);
    sheet->setObjectName(QStringLiteral("livingUiCustomizer"));
}

} // namespace veyl::legacy::wagon_list_pro
