#include "settings/veyl_settings_form.h"

#include "auth/device_unlock_gate.h"
#include "di/veyl_di.h"
#include "diagnostics/veyl_error_reporter.h"
#include "error_box.h"
#include "home/frame/veyl_settings_sheet.h"
#include "settings/settings_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_overlays.h"
#include "components/veyl_picker.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_setting_labels.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_icons.h"

#include "identity/identity.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace veyl {

namespace {

constexpr double kTextScaleMin = 0.8;
constexpr double kTextScaleStep = 0.05;
constexpr int kTextScaleSteps = 12;
constexpr int kTintSteps = 10;

// The current value of a selector, as its segment index.
constexpr VeylThemeMode kThemes[] = {VeylThemeMode::system, VeylThemeMode::light, VeylThemeMode::dark};
constexpr VeylDensity kDensities[] = {VeylDensity::comfortable, VeylDensity::standard, VeylDensity::compact};
constexpr VeylContrastLevel kContrasts[] = {VeylContrastLevel::standard, VeylContrastLevel::high,
                                            VeylContrastLevel::maximum};
constexpr VeylTextWeight kWeights[] = {VeylTextWeight::normal, VeylTextWeight::strong};

template <typename T, std::size_t N>
int indexOf(const T (&values)[N], T value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    return 0;
}

int percentOf(double value)
{
    return int(std::lround(value * 100));
}

// A tint to choose: its label in the text colour tinted 70 % towards the
// chip's colour (plain for neutral); the chosen one framed in the primary colour.
class TintChip : public QAbstractButton {
public:
    TintChip(VeylTextTint tint, QWidget* parent = nullptr) : QAbstractButton(parent), m_tint(std::move(tint))
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("tint-") + m_tint.key);
        veylOnThemeChange(this, [this] { update(); });
    }
    const VeylTextTint& tint() const { return m_tint; }
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 28, std::max(36, fontMetrics().height() + 16)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColors colors = VeylContext::veylColors(this);
        const int border = isChecked() ? 2 : 1;
        p.setPen(QPen(isChecked() ? VeylContext::colors(this).primary : colors.outline, border));
        p.setBrush(Qt::NoBrush);
        const qreal inset = border / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
        p.setPen(m_tint.color ? VeylContrast::tinted(colors.text, *m_tint.color, 0.7) : colors.text);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    VeylTextTint m_tint;
};

// An accent colour: a circle 34 across in a 48 × 48 tap area; the chosen
// one with a border 3 wide and a white check mark.
class AccentDot : public QAbstractButton {
public:
    AccentDot(quint32 argb, QWidget* parent = nullptr) : QAbstractButton(parent), m_argb(argb)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(48, 48);
        setObjectName(QStringLiteral("accent-") + veylColorToHex(QColor::fromRgba(argb)).mid(1));
        veylOnThemeChange(this, [this] { update(); });
    }
    quint32 argb() const { return m_argb; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColors colors = VeylContext::veylColors(this);
        const int border = isChecked() ? 3 : 1;
        const QRectF circle(7 + border / 2.0, 7 + border / 2.0, 34 - border, 34 - border);
        p.setPen(QPen(isChecked() ? colors.text : colors.outline, border));
        p.setBrush(QColor::fromRgba(m_argb));
        p.drawEllipse(circle);
        if (isChecked())
            VeylIcons::paint(p, QRectF(16, 16, 16, 16), QStringLiteral("check"), Qt::white, 16);
    }

private:
    quint32 m_argb;
};

QLabel* sectionTitle(const char* name)
{
    auto* label = VeylStyle::label(QString(), "labelLarge");
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* hintLabel(const char* name)
{
    auto* label = VeylStyle::label(QString(), "bodySmall");
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    VeylStyle::setTone(label, "muted");
    return label;
}

// A line with a title, a subtitle and a switch at the end.
QWidget* switchLine(const char* name, VeylSwitch*& toggle)
{
    auto* line = new QWidget;
    line->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = VeylStyle::label(QString(), "bodyLarge");
    title->setObjectName(QStringLiteral("title"));
    texts->addWidget(title);
    texts->addWidget(hintLabel("subtitle"));
    h->addLayout(texts, 1);
    toggle = new VeylSwitch;
    toggle->setCheckable(true);
    toggle->setObjectName(QStringLiteral("switch"));
    h->addWidget(toggle, 0, Qt::AlignVCenter);
    return line;
}

// A tappable line with an icon, a title and, when wanted, a subtitle.
QPushButton* actionLine(const char* name, const QString& icon)
{
    auto* line = VeylStyle::textButton(QString());
    line->setObjectName(QString::fromLatin1(name));
    line->setProperty("veylIcon", icon);
    veylOnThemeChange(line, [line, icon] {
        line->setIcon(VeylIcons::icon(icon, VeylContext::veylColors(line).text, 22));
    });
    return line;
}

void setLineTexts(QWidget* line, const QString& title, const QString& subtitle)
{
    line->findChild<QLabel*>(QStringLiteral("title"))->setText(title);
    line->findChild<QLabel*>(QStringLiteral("subtitle"))->setText(subtitle);
}

void showBubble(QSlider* slider, int percent)
{
    if (!slider->isSliderDown() || !slider->isVisible())
        return;
    const QPoint at = slider->mapToGlobal(QPoint(slider->width() / 2, -slider->height()));
    QToolTip::showText(at, QString::number(percent) + QStringLiteral(" %"), slider);
}

} // namespace

QList<VeylSettingsForm::Language> VeylSettingsForm::languages()
{
    // The names are the languages' own and are not translated.
    return {
        {QString(), QString()},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("cs"), QString::fromUtf8("Čeština")},
        {QStringLiteral("da"), QStringLiteral("Dansk")},
    };
}

const QList<quint32>& VeylSettingsForm::accentColors()
{
    static const QList<quint32> colors{0xFF0E5F6B, 0xFF5B3FB0, 0xFF2F6B3F, 0xFF8F5228};
    return colors;
}

VeylSettingsForm::VeylSettingsForm(VeylSettingsContext context, VeylSideNavigationController* sideNavigation,
                                   std::function<void()> onCustomizeHome, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_onCustomizeHome(std::move(onCustomizeHome))
{
    Q_ASSERT(m_context.settings);
    setObjectName(QStringLiteral("veylSettings"));
    SettingsController* settings = m_context.settings;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 32);
    column->setSpacing(8);

    // 1, 2: title row and the note.
    auto* titleRow = new QHBoxLayout;
    auto* title = VeylStyle::label(QString(), "headlineSmall");
    title->setObjectName(QStringLiteral("settingsTitle"));
    titleRow->addWidget(title, 1);
    auto* reset = VeylStyle::textButton(QString());
    reset->setObjectName(QStringLiteral("settingsReset"));
    titleRow->addWidget(reset);
    column->addLayout(titleRow);
    column->addWidget(hintLabel("settingsSynced"));
    connect(reset, &QPushButton::clicked, this, [this] { change([s = m_context.settings] { detach(s->reset(), s); }); });

    // 3: the language.
    column->addSpacing(8);
    column->addWidget(sectionTitle("settingsLanguage"));
    VeylSearchSource<Language> source;
    source.label = [](const Language& l) { return l.code.isEmpty() ? veylTexts().languageSystem() : l.label; };
    m_language = new VeylPicker<Language>(languages(), source, Language{}, [this](const Language& chosen) {
        const VeylUserPreferences& now = m_context.settings->preferences();
        change([s = m_context.settings, next = chosen.code.isEmpty() ? now.withDeviceLanguage()
                                                                     : now.copyWith({.languageCode = chosen.code})] {
            detach(s->update(next), s);
        });
    });
    m_language->setObjectName(QStringLiteral("languagePicker"));
    column->addWidget(m_language);

    // 4: the bottom bar.
    column->addWidget(switchLine("settingsBottomBar", m_bottomBar));
    connect(m_bottomBar, &QAbstractButton::toggled, this, [this](bool on) {
        change([s = m_context.settings, on] { detach(s->setBottomBarVisible(on), s); });
    });

    // 5: the side navigation, with a controller.
    if (sideNavigation) {
        column->addSpacing(8);
        column->addWidget(new VeylSideNavigationSection(sideNavigation));
    }

    // 6: the home layout, with an action.
    if (m_onCustomizeHome) {
        auto* customize = actionLine("settingsCustomizeHome", QStringLiteral("dashboard_customize"));
        column->addWidget(customize, 0, Qt::AlignLeft);
        column->addWidget(hintLabel("homeLayoutCustomizeHint"));
        connect(customize, &QPushButton::clicked, this, [this] {
            std::function<void()> open = m_onCustomizeHome;
            closeSheet();
            open();
        });
    }

    // 7, 8: theme and density.
    const auto selector = [this](const char* name, int count, auto apply) {
        auto* choice = new VeylSegmentedChoice(QStringList(count, QString()));
        choice->setObjectName(QString::fromLatin1(name));
        connect(choice, &VeylSegmentedChoice::selectionChanged, this, apply);
        return choice;
    };
    const auto update = [this](VeylUserPreferencesChange c) {
        const VeylUserPreferences next = m_context.settings->preferences().copyWith(c);
        change([s = m_context.settings, next] { detach(s->update(next), s); });
    };
    column->addSpacing(8);
    column->addWidget(sectionTitle("settingsAppearance"));
    m_theme = selector("themeMode", 3, [update](int i) { update({.themeMode = kThemes[i]}); });
    m_theme->setIcons({QStringLiteral("brightness_auto"), QStringLiteral("light_mode"), QStringLiteral("dark_mode")});
    column->addWidget(m_theme);
    column->addWidget(sectionTitle("settingsDensity"));
    column->addWidget(hintLabel("settingsDensityHint"));
    m_density = selector("density", 3, [update](int i) { update({.density = kDensities[i]}); });
    column->addWidget(m_density);

    // 9: text size, 0.8 … 1.4 in twelve steps.
    column->addWidget(sectionTitle("settingsTextSize"));
    column->addWidget(hintLabel("settingsTextSizeHint"));
    m_textSize = new QSlider(Qt::Horizontal);
    m_textSize->setObjectName(QStringLiteral("textSize"));
    m_textSize->setRange(0, kTextScaleSteps);
    m_textSize->setPageStep(1);
    column->addWidget(m_textSize);
    connect(m_textSize, &QSlider::valueChanged, this, [this, update](int step) {
        const double scale = kTextScaleMin + step * kTextScaleStep;
        showBubble(m_textSize, percentOf(scale));
        update({.textScale = scale});
    });

    // 10, 11: contrast and text weight.
    column->addWidget(sectionTitle("settingsContrast"));
    column->addWidget(hintLabel("settingsContrastHint"));
    m_contrast = selector("contrastLevel", 3, [update](int i) { update({.contrastLevel = kContrasts[i]}); });
    column->addWidget(m_contrast);
    column->addWidget(sectionTitle("settingsTextWeight"));
    column->addWidget(hintLabel("settingsTextWeightHint"));
    m_weight = selector("textWeight", 2, [update](int i) { update({.textWeight = kWeights[i]}); });
    column->addWidget(m_weight);

    // 12, 13: text tint and, with a tint, its strength.
    column->addWidget(sectionTitle("settingsTextTint"));
    column->addWidget(hintLabel("settingsTextTintHint"));
    auto* tints = new QWidget;
    tints->setObjectName(QStringLiteral("tints"));
    auto* tintRow = new QHBoxLayout(tints);
    tintRow->setContentsMargins(0, 0, 0, 0);
    for (const VeylTextTint& tint : VeylTextTint::offered()) {
        auto* chip = new TintChip(tint);
        m_tints.append(chip);
        tintRow->addWidget(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, tint, update] {
            if (!tint.color) {
                const VeylUserPreferences next = m_context.settings->preferences().withoutTextTint();
                change([s = m_context.settings, next] { detach(s->update(next), s); });
            } else {
                update({.textTint = tint.color->rgba()});
            }
        });
    }
    tintRow->addStretch();
    column->addWidget(tints);
    m_strengthRow = new QWidget;
    m_strengthRow->setObjectName(QStringLiteral("tintStrength"));
    auto* strength = new QVBoxLayout(m_strengthRow);
    strength->setContentsMargins(0, 0, 0, 0);
    m_strengthLabel = VeylStyle::label(QString(), "bodyMedium");
    m_strengthLabel->setObjectName(QStringLiteral("settingsTintStrength"));
    m_tintStrength = new QSlider(Qt::Horizontal);
    m_tintStrength->setObjectName(QStringLiteral("tintStrengthSlider"));
    m_tintStrength->setRange(0, kTintSteps);
    m_tintStrength->setPageStep(1);
    strength->addWidget(m_strengthLabel);
    strength->addWidget(m_tintStrength);
    column->addWidget(m_strengthRow);
    connect(m_tintStrength, &QSlider::valueChanged, this, [this, update](int step) {
        const double value = double(step) / kTintSteps;
        showBubble(m_tintStrength, percentOf(value));
        update({.textTintStrength = value});
    });

    // 14: the contrast read-out.
    m_readout = new QFrame;
    m_readout->setObjectName(QStringLiteral("contrastReadout"));
    auto* readout = new QVBoxLayout(m_readout);
    readout->setContentsMargins(12, 10, 12, 10);
    auto* head = new QHBoxLayout;
    head->addWidget(new VeylIconView(QStringLiteral("straighten"), 18));
    auto* measured = VeylStyle::label(QString(), "labelMedium");
    measured->setObjectName(QStringLiteral("contrastMeasuredNow"));
    head->addWidget(measured, 1);
    readout->addLayout(head);
    auto* marks = new QHBoxLayout;
    for (const char* name : {"contrastText", "contrastSecondary", "contrastOutline"}) {
        auto* mark = VeylStyle::label(QString(), "labelMedium");
        mark->setObjectName(QString::fromLatin1(name));
        marks->addWidget(mark);
    }
    marks->addStretch();
    readout->addLayout(marks);
    readout->addWidget(hintLabel("contrastReadoutHint"));
    column->addWidget(m_readout);

    // 15: accent colour and its reset.
    column->addWidget(sectionTitle("settingsAccent"));
    auto* accents = new QWidget;
    accents->setObjectName(QStringLiteral("accents"));
    auto* accentRow = new QHBoxLayout(accents);
    accentRow->setContentsMargins(0, 0, 0, 0);
    accentRow->setSpacing(4);
    for (quint32 argb : accentColors()) {
        auto* dot = new AccentDot(argb);
        m_accents.append(dot);
        accentRow->addWidget(dot);
        connect(dot, &QAbstractButton::clicked, this, [argb, update] { update({.accentColor = argb}); });
    }
    auto* accentReset = new QToolButton;
    accentReset->setObjectName(QStringLiteral("accentReset"));
    accentReset->setAutoRaise(true);
    accentReset->setFixedSize(48, 48);
    accentReset->setIconSize(QSize(24, 24));
    veylOnThemeChange(accentReset, [accentReset] {
        accentReset->setIcon(VeylIcons::icon(QStringLiteral("restart_alt"), VeylContext::veylColors(accentReset).text, 22));
    });
    accentRow->addWidget(accentReset);
    accentRow->addStretch();
    column->addWidget(accents);
    connect(accentReset, &QToolButton::clicked, this, [this] {
        const VeylUserPreferences next = m_context.settings->preferences().withoutAccentColor();
        change([s = m_context.settings, next] { detach(s->update(next), s); });
    });

    // 16: reduced motion.
    column->addWidget(switchLine("settingsReduceMotion", m_reduceMotion));
    connect(m_reduceMotion, &QAbstractButton::toggled, this, [update](bool on) { update({.reduceMotion = on}); });

    // 17: device unlock, when there is a controller.
    if (m_context.deviceUnlock)
        column->addWidget(new DeviceUnlockSetting(*m_context.deviceUnlock));

    // 18-21: privacy, my data, error reports.
    column->addWidget(VeylStyle::divider());
    auto* privacy = actionLine("privacyTitle", QStringLiteral("privacy_tip"));
    column->addWidget(privacy, 0, Qt::AlignLeft);
    connect(privacy, &QPushButton::clicked, this, [this] {
        if (m_context.openPrivacy)
            m_context.openPrivacy(this);
    });
    const VeylSessionSource* sessions = VeylDi::find<VeylSessionSource>();
    if (sessions && sessions->sessionOrNull() && m_context.openMyData) {
        auto* myData = actionLine("myDataTitle", QStringLiteral("folder_shared"));
        column->addWidget(myData, 0, Qt::AlignLeft);
        connect(myData, &QPushButton::clicked, this, [this] { m_context.openMyData(this); });
    }
    if (VeylErrorReporter* reporter = VeylDi::find<VeylErrorReporter>())
        column->addWidget(new VeylErrorReportSetting(*reporter));

    // 22: the version, when the application has one.
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty()) {
        auto* line = VeylStyle::label(QString(), "bodySmall");
        line->setObjectName(QStringLiteral("settingsVersion"));
        line->setAlignment(Qt::AlignCenter);
        VeylStyle::setTone(line, "muted");
        column->addWidget(line);
    }
    column->addStretch();

    connect(settings, &SettingsController::changed, this, &VeylSettingsForm::refresh);
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, &VeylSettingsForm::retranslate);
    veylOnThemeChange(this, [this] { refreshReadout(); });
    retranslate();
}

void VeylSettingsForm::change(std::function<void()> apply)
{
    apply();
    // A choice equal to the current value changes nothing: the controls
    // still show the current values.
    refresh();
}

void VeylSettingsForm::closeSheet()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<VeylOverlay*>(w)) {
            overlay->done(0);
            return;
        }
    }
}

void VeylSettingsForm::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    const auto set = [this](const char* name, const QString& text) {
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
    };
    set("settingsTitle", t.settingsTitle());
    findChild<QPushButton*>(QStringLiteral("settingsReset"))->setText(t.settingsReset());
    set("settingsSynced", t.settingsSynced());
    set("settingsLanguage", t.settingsLanguage());
    setLineTexts(findChild<QWidget*>(QStringLiteral("settingsBottomBar")), t.settingsBottomBar(), t.settingsBottomBarHint());
    if (auto* customize = findChild<QPushButton*>(QStringLiteral("settingsCustomizeHome"))) {
        customize->setText(t.homeLayoutCustomize());
        customize->setToolTip(t.homeLayoutCustomizeHint());
        set("homeLayoutCustomizeHint", t.homeLayoutCustomizeHint());
    }
    set("settingsAppearance", t.settingsAppearance());
    m_theme->setLabels({t.themeSystem(), t.themeLight(), t.themeDark()});
    set("settingsDensity", t.settingsDensity());
    set("settingsDensityHint", t.settingsDensityHint());
    m_density->setLabels({t.densityComfortable(), t.densityStandard(), t.densityCompact()});
    set("settingsTextSizeHint", t.settingsTextSizeHint());
    set("settingsContrast", t.settingsContrast());
    set("settingsContrastHint", t.settingsContrastHint());
    m_contrast->setLabels({t.contrastStandard(), t.contrastHigh(), t.contrastMaximum()});
    set("settingsTextWeight", t.settingsTextWeight());
    set("settingsTextWeightHint", t.settingsTextWeightHint());
    m_weight->setLabels({t.weightNormal(), t.weightStrong()});
    set("settingsTextTint", t.settingsTextTint());
    set("settingsTextTintHint", t.settingsTextTintHint());
    for (QAbstractButton* chip : m_tints) {
        chip->setText(VeylSettingLabels::labelForTextTint(static_cast<TintChip*>(chip)->tint()));
        chip->updateGeometry();
    }
    set("contrastMeasuredNow", t.contrastMeasuredNow());
    set("contrastReadoutHint", t.contrastReadoutHint());
    set("settingsAccent", t.settingsAccent());
    findChild<QToolButton*>(QStringLiteral("accentReset"))->setToolTip(t.settingsReset());
    setLineTexts(findChild<QWidget*>(QStringLiteral("settingsReduceMotion")), t.settingsReduceMotion(),
                 t.settingsReduceMotionHint());
    findChild<QPushButton*>(QStringLiteral("privacyTitle"))->setText(t.privacyTitle());
    if (auto* myData = findChild<QPushButton*>(QStringLiteral("myDataTitle")))
        myData->setText(t.myDataTitle());
    set("settingsVersion", t.settingsVersion(QCoreApplication::applicationVersion()));
    refresh();
}

void VeylSettingsForm::refresh()
{
    const VeylLocalizations& t = veylTexts();
    const VeylUserPreferences& prefs = m_context.settings->preferences();
    const QString code = prefs.languageCode().value_or(QString());
    Language current;
    for (const Language& l : languages())
        if (l.code == code)
            current = l;
    m_language->setValue(current);
    {
        const QSignalBlocker b(m_bottomBar);
        m_bottomBar->setChecked(prefs.bottomBarVisible());
    }
    m_theme->setSelectedIndex(indexOf(kThemes, prefs.themeMode()));
    m_density->setSelectedIndex(indexOf(kDensities, prefs.density()));
    const double scale = prefs.clampedTextScale();
    findChild<QLabel*>(QStringLiteral("settingsTextSize"))->setText(t.settingsTextSize(percentOf(scale)));
    {
        const QSignalBlocker b(m_textSize);
        m_textSize->setValue(int(std::lround((scale - kTextScaleMin) / kTextScaleStep)));
    }
    m_contrast->setSelectedIndex(indexOf(kContrasts, prefs.contrastLevel()));
    m_weight->setSelectedIndex(indexOf(kWeights, prefs.textWeight()));
    const std::optional<QColor> tint =
        prefs.textTint() ? std::optional<QColor>(QColor::fromRgba(*prefs.textTint())) : std::nullopt;
    for (QAbstractButton* chip : m_tints)
        chip->setChecked(static_cast<TintChip*>(chip)->tint().color == tint);
    m_strengthRow->setVisible(tint.has_value());
    m_strengthLabel->setText(t.settingsTintStrength(percentOf(prefs.clampedTintStrength())));
    {
        const QSignalBlocker b(m_tintStrength);
        m_tintStrength->setValue(int(std::lround(prefs.clampedTintStrength() * kTintSteps)));
    }
    for (QAbstractButton* dot : m_accents)
        dot->setChecked(prefs.accentColor() && *prefs.accentColor() == static_cast<AccentDot*>(dot)->argb());
    {
        const QSignalBlocker b(m_reduceMotion);
        m_reduceMotion->setChecked(prefs.reduceMotion().value_or(false));
    }
    refreshReadout();
}

void VeylSettingsForm::refreshReadout()
{
    const VeylColors colors = VeylContext::veylColors(this);
    const QColor surface = VeylContext::colors(this).surface;
    m_readout->setStyleSheet(QStringLiteral("QFrame#contrastReadout { border: 1px solid %1; border-radius: 8px; }")
                                 .arg(colors.outline.name()));
    const VeylLocalizations& t = veylTexts();
    struct Mark {
        const char* name;
        QString label;
        QColor colour;
        double required;
    };
    const Mark marks[] = {
        {"contrastText", t.contrastText(), colors.text, 4.5},
        {"contrastSecondary", t.contrastSecondary(), colors.textMuted, 4.5},
        {"contrastOutline", t.contrastOutline(), colors.outline, 3.0},
    };
    for (const Mark& mark : marks) {
        const double ratio = VeylContrast::ratio(mark.colour, surface);
        const VeylColorRole& role = ratio >= mark.required ? colors.success : colors.danger;
        auto* label = findChild<QLabel*>(QString::fromLatin1(mark.name));
        label->setText(mark.label + QLatin1Char(' ') + QString::number(ratio, 'f', 2) + QStringLiteral(":1"));
        label->setProperty("passes", ratio >= mark.required);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 2px 8px; }")
                                 .arg(role.container.name(), role.onContainer.name()));
    }
}

VeylBottomSheet* showVeylSettingsForm(QWidget* anchor, VeylSettingsContext context,
                                      VeylSideNavigationController* sideNavigation,
                                      std::function<void()> onCustomizeHome)
{
    const double heightFactor =
        VeylContext::veylWindow(anchor).heightClass() == VeylWindowHeight::compact ? 0.95 : 0.85;
    auto* form = new VeylSettingsForm(std::move(context), sideNavigation, std::move(onCustomizeHome));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    return new VeylBottomSheet(anchor, scroll, heightFactor, 960, true);
}

} // namespace veyl
