#include "veyl_settings_sheet.h"

#include "di/veyl_di.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_side_navigation.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veyl {

namespace {

struct ChoiceRow {
    VeylSideNavigation choice;
    const char* icon;
};

constexpr ChoiceRow kChoiceRows[] = {
    {VeylSideNavigation::veyl, "view_sidebar"},
    {VeylSideNavigation::docked, "menu_open"},
    {VeylSideNavigation::off, "visibility_off"},
};

QString labelOf(const VeylLocalizations& t, VeylSideNavigation choice)
{
    switch (choice) {
    case VeylSideNavigation::veyl: return t.sideNavigationRail();
    case VeylSideNavigation::docked: return t.sideNavigationDocked();
    case VeylSideNavigation::off: return t.sideNavigationOff();
    }
    return {};
}

QString hintOf(const VeylLocalizations& t, VeylSideNavigation choice)
{
    switch (choice) {
    case VeylSideNavigation::veyl: return t.sideNavigationRailHint();
    case VeylSideNavigation::docked: return t.sideNavigationDockedHint();
    case VeylSideNavigation::off: return t.sideNavigationOffHint();
    }
    return {};
}

} // namespace

VeylSideNavigationSection::VeylSideNavigationSection(VeylSideNavigationController* sideNavigation, QWidget* parent)
    : QWidget(parent), m_sideNavigation(sideNavigation)
{
    setObjectName(QStringLiteral("sideNavigationSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* sectionTitle = VeylStyle::label(QString(), "titleSmall");
    sectionTitle->setObjectName(QStringLiteral("settingsSideNavigation"));
    auto* sectionHint = VeylStyle::label(QString(), "bodySmall");
    sectionHint->setObjectName(QStringLiteral("settingsSideNavigationHint"));
    sectionHint->setWordWrap(true);
    VeylStyle::setTone(sectionHint, "muted");
    column->addWidget(sectionTitle);
    column->addWidget(sectionHint);

    m_choices = new QButtonGroup(this);
    m_choices->setExclusive(true);
    for (const ChoiceRow& row : kChoiceRows) {
        const QString code = VeylSideNavigations::code(row.choice);
        auto* line = new QWidget;
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(12);
        auto* radio = new QRadioButton;
        radio->setObjectName(QStringLiteral("sideNavigation-") + code);
        m_choices->addButton(radio, int(row.choice));
        h->addWidget(radio, 0, Qt::AlignTop);
        h->addWidget(new VeylIconView(QString::fromLatin1(row.icon), 24), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* label = VeylStyle::label(QString(), "bodyLarge");
        label->setObjectName(QStringLiteral("label"));
        auto* hint = VeylStyle::label(QString(), "bodySmall");
        hint->setObjectName(QStringLiteral("hint"));
        hint->setWordWrap(true);
        VeylStyle::setTone(hint, "muted");
        texts->addWidget(label);
        texts->addWidget(hint);
        h->addLayout(texts, 1);
        line->setObjectName(QStringLiteral("sideNavigationRow-") + code);
        column->addWidget(line);
    }
    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_sideNavigation)
            m_sideNavigation->setChoice(VeylSideNavigation(id));
    });
    for (QAbstractButton* b : m_choices->buttons())
        b->setEnabled(m_sideNavigation != nullptr);
    // The toolkit's own radio marks nearly vanish on the dark surface: a
    // ring in the outline colour, filled with the primary colour when chosen.
    veylOnThemeChange(this, [this] {
        const QColor ring = VeylContext::veylColors(this).outlineStrong;
        const QColor chosen = VeylContext::colors(this).primary;
        const QString sheet = QStringLiteral(
            "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px; border: 2px solid %1; "
            "background: transparent; }\n"
            "QRadioButton::indicator:checked { border: 2px solid %2; background: qradialgradient(cx: 0.5, cy: 0.5, "
            "radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %2, stop: 0.55 %2, stop: 0.6 transparent); }\n"
            "QRadioButton::indicator:disabled { border-color: %3; }\n")
            .arg(ring.name(), chosen.name(), VeylContext::veylColors(this).divider.name());
        for (QAbstractButton* b : m_choices->buttons())
            b->setStyleSheet(sheet);
    });
    if (m_sideNavigation)
        connect(m_sideNavigation, &VeylSideNavigationController::changed, this, &VeylSideNavigationSection::refresh);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this,
            &VeylSideNavigationSection::retranslate);
    retranslate();
}

void VeylSideNavigationSection::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    findChild<QLabel*>(QStringLiteral("settingsSideNavigation"))->setText(t.settingsSideNavigation());
    findChild<QLabel*>(QStringLiteral("settingsSideNavigationHint"))->setText(t.settingsSideNavigationHint());
    for (const ChoiceRow& row : kChoiceRows) {
        const QString code = VeylSideNavigations::code(row.choice);
        auto* line = findChild<QWidget*>(QStringLiteral("sideNavigationRow-") + code);
        const QString hint = hintOf(t, row.choice);
        line->findChild<QLabel*>(QStringLiteral("label"))->setText(labelOf(t, row.choice));
        line->findChild<QLabel*>(QStringLiteral("hint"))->setText(hint);
        line->setToolTip(hint);
        m_choices->button(int(row.choice))->setToolTip(hint);
        m_choices->button(int(row.choice))->setAccessibleName(labelOf(t, row.choice));
    }
    refresh();
}

void VeylSideNavigationSection::refresh()
{
    if (!m_sideNavigation)
        return;
    if (QAbstractButton* current = m_choices->button(int(m_sideNavigation->choice())))
        current->setChecked(true);
}

VeylSettingsSheetContent::VeylSettingsSheetContent(VeylSideNavigationController* sideNavigation,
                                                   std::function<void()> onCustomizeHome, QWidget* extra,
                                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("veylSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(8);
    auto* title = VeylStyle::label(QString(), "titleLarge");
    title->setObjectName(QStringLiteral("settingsTitle"));
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(new VeylSideNavigationSection(sideNavigation));

    if (onCustomizeHome) {
        auto* customize = VeylStyle::outlinedButton(QString());
        customize->setObjectName(QStringLiteral("settingsCustomizeHome"));
        column->addSpacing(8);
        column->addWidget(customize, 0, Qt::AlignLeft);
        connect(customize, &QPushButton::clicked, this, [this, onCustomizeHome] {
            // The editor opens over the home page once the sheet is gone.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                if (auto* overlay = qobject_cast<VeylOverlay*>(w)) {
                    overlay->done(0);
                    break;
                }
            }
            onCustomizeHome();
        });
    }
    if (extra) {
        column->addSpacing(8);
        column->addWidget(extra);
    }
    column->addStretch();
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this,
            &VeylSettingsSheetContent::retranslate);
    retranslate();
}

void VeylSettingsSheetContent::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    findChild<QLabel*>(QStringLiteral("settingsTitle"))->setText(t.settingsTitle());
    if (auto* customize = findChild<QPushButton*>(QStringLiteral("settingsCustomizeHome")))
        customize->setText(t.homeLayoutCustomize());
}

VeylBottomSheet* showVeylSettings(QWidget* anchor, VeylSideNavigationController* sideNavigation,
                                  std::function<void()> onCustomizeHome, QWidget* extra)
{
    if (!sideNavigation)
        sideNavigation = veylSideNavigationControllerOf(anchor);
    if (const auto* full = VeylDi::find<VeylSettingsSheetOpener>(); full && full->open && !extra)
        return full->open(anchor, sideNavigation, std::move(onCustomizeHome));
    const double heightFactor =
        VeylContext::veylWindow(anchor).heightClass() == VeylWindowHeight::compact ? 0.95 : 0.85;
    auto* content = new VeylSettingsSheetContent(sideNavigation, std::move(onCustomizeHome), extra);
    return new VeylBottomSheet(anchor, content, heightFactor, 960);
}

} // namespace veyl
