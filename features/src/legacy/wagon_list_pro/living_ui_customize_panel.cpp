#include "living_ui_customize_panel.h"

#include "living_frame.h"
#include "living_ui.h"

#include "legacy/compat/flow_layout.h"

#include "components/veyl_controls.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "adaptive/veyl_context.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

double clampTo(double v, double lo, double hi)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

// A round ready-made colour: 34 across, ringed white at 60 %.
class PresetSwatch : public QAbstractButton {
public:
    PresetSwatch(QColor colour, QWidget* parent) : QAbstractButton(parent), m_colour(colour)
    {
        setFixedSize(34, 34);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(colour.name(QColor::HexArgb));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_colour);
        p.setPen(QPen(QColor(255, 255, 255, 153), 1));
        p.drawEllipse(QRectF(0.5, 0.5, 33, 33));
    }

private:
    QColor m_colour;
};

// The colour of a customiser row: 44 × 30 with a light border and a glow in
// its own colour.
class ColourSwatch : public QAbstractButton {
public:
    explicit ColourSwatch(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(44, 30);
        setCursor(Qt::PointingHandCursor);
        m_glow = new QGraphicsDropShadowEffect(this);
        m_glow->setOffset(0, 0);
        m_glow->setBlurRadius(10);
        setGraphicsEffect(m_glow);
    }
    void setColour(QColor colour)
    {
        m_colour = colour;
        QColor glow = colour;
        glow.setAlphaF(0.5f * colour.alphaF());
        m_glow->setColor(glow);
        update();
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_colour);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 8, 8);
    }

private:
    QColor m_colour;
    QGraphicsDropShadowEffect* m_glow;
};

// The preview strip: the breathing background with three sample fields.
class PreviewStrip : public QWidget {
public:
    PreviewStrip(bool dark, QWidget* parent)
        : QWidget(parent),
          m_aurora(this, dark,
                   dark ? QList<QColor>{QColor(0xFF263238), QColor(0xFF000000)}
                        : QList<QColor>{QColor(0xFFECEFF1), QColor(0xFFE3F2FD)})
    {
        setObjectName(QStringLiteral("livingUiPreview"));
        setFixedHeight(96);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(24);
        row->addStretch();
        const struct {
            const char* label;
            LivingMode mode;
        } samples[] = {{"leer", LivingMode::alertPulse}, {"gefüllt", LivingMode::beam}, {"fertig", LivingMode::success}};
        for (const auto& sample : samples) {
            auto* column = new QVBoxLayout;
            column->setSpacing(4);
            auto* label = new QLabel(QString::fromUtf8(sample.label), this);
            label->setStyleSheet(QStringLiteral("font-size:10pt;color:%1;").arg(dark ? "#B0BEC5" : "#546E7A"));
            column->addWidget(label, 0, Qt::AlignHCenter);
            auto* field = new QWidget(this);
            field->setObjectName(QStringLiteral("livingUiSample"));
            field->setFixedSize(66, 40);
            field->setAttribute(Qt::WA_StyledBackground);
            field->setStyleSheet(QStringLiteral("#livingUiSample{background:%1;border:1px solid %2;border-radius:10px;}")
                                     .arg(dark ? "rgba(255,255,255,20)" : "rgba(255,255,255,200)",
                                          dark ? "rgba(255,255,255,40)" : "rgba(0,0,0,30)"));
            new LivingFrameEffect(field, sample.mode, 10, true);
            column->addWidget(field);
            row->addLayout(column);
        }
        row->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 16, 16);
        p.setClipPath(clip);
        m_aurora.paint(p, rect());
    }

private:
    LivingAuroraEffect m_aurora;
};

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

// ---- the slider over a colour scale --------------------------------------------

LivingHsvSlider::LivingHsvSlider(const QString& label, double maximum, QWidget* parent)
    : QWidget(parent), m_label(label), m_maximum(maximum)
{
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(200);
}

QSize LivingHsvSlider::sizeHint() const
{
    return {280, 54};
}

void LivingHsvSlider::setScale(QList<QColor> scale)
{
    m_scale = std::move(scale);
    update();
}

void LivingHsvSlider::setValue(double value)
{
    m_value = value;
    update();
}

void LivingHsvSlider::moveTo(double value)
{
    m_value = clampTo(value, 0, m_maximum);
    update();
    Q_EMIT moved(m_value);
}

QRectF LivingHsvSlider::track() const
{
    // Below the label (font size 12), the 10-pixel bar inset 12 on both sides.
    return QRectF(12, 32, std::max(0, width() - 24), 10);
}

void LivingHsvSlider::moveToX(double x)
{
    const QRectF t = track();
    if (t.width() <= 0)
        return;
    moveTo((x - t.left()) / t.width() * m_maximum);
}

void LivingHsvSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(0, 0, width(), 20), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    const QRectF t = track();
    QLinearGradient scale(t.topLeft(), t.topRight());
    const int n = int(m_scale.size());
    for (int i = 0; i < n; ++i)
        scale.setColorAt(n == 1 ? 0 : double(i) / (n - 1), m_scale[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(scale);
    p.drawRoundedRect(t, 5, 5);
    const double shown = m_maximum > 0 ? clampTo(m_value, 0, m_maximum) / m_maximum : 0;
    const QPointF thumb(t.left() + shown * t.width(), t.center().y());
    if (hasFocus()) {
        QColor halo = palette().color(QPalette::Highlight);
        halo.setAlpha(50);
        p.setBrush(halo);
        p.drawEllipse(thumb, 16, 16);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawEllipse(thumb, 9, 9);
}

void LivingHsvSlider::mousePressEvent(QMouseEvent* event)
{
    moveToX(event->position().x());
}

void LivingHsvSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        moveToX(event->position().x());
}

void LivingHsvSlider::keyPressEvent(QKeyEvent* event)
{
    const double step = m_maximum / 100;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        moveTo(clampTo(m_value, 0, m_maximum) - step);
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        moveTo(clampTo(m_value, 0, m_maximum) + step);
    else
        QWidget::keyPressEvent(event);
}

// ---- the colour picker -------------------------------------------------------

const QList<QRgb>& LivingColorPickerDialog::presets()
{
    static const QList<QRgb> colours{0xFFFF2D55, 0xFFFF6B00, 0xFFFFC107, 0xFF34D399, 0xFF22D3EE, 0xFF3B82F6,
                                     0xFF818CF8, 0xFFA855F7, 0xFFF472B6, 0xFFFFFFFF, 0xFF94A3B8, 0xFFEF4444};
    return colours;
}

LivingColorPickerDialog::LivingColorPickerDialog(QColor start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("livingColorPicker"));
    setWindowTitle(QStringLiteral("Farbe wählen"));
    setModal(true);
    float h = 0, s = 0, v = 0, a = 1;
    start.getHsvF(&h, &s, &v, &a);
    m_hue = h < 0 ? 0 : h * 360.0; // grey and white have no hue: 0
    m_saturation = s;
    m_value = v;
    m_alpha = a;

    auto* outer = new QVBoxLayout(this);
    auto* title = VeylStyle::label(QStringLiteral("Farbe wählen"), "titleLarge", this);
    outer->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 12, 4, 4);
    column->setSpacing(0);

    m_preview = new QWidget(content);
    m_preview->setObjectName(QStringLiteral("livingColorPreview"));
    m_preview->setFixedHeight(48);
    m_preview->setAttribute(Qt::WA_StyledBackground);
    auto* glow = new QGraphicsDropShadowEffect(m_preview);
    glow->setOffset(0, 0);
    glow->setBlurRadius(14);
    m_preview->setGraphicsEffect(glow);
    column->addWidget(m_preview);
    column->addSpacing(16);

    auto* presetsBox = new QWidget(content);
    auto* flow = new compat::FlowLayout(presetsBox, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < presets().size(); ++i) {
        auto* swatch = new PresetSwatch(QColor::fromRgba(presets()[i]), presetsBox);
        swatch->setObjectName(QStringLiteral("preset_%1").arg(i));
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { choosePreset(i); });
        flow->addWidget(swatch);
    }
    column->addWidget(presetsBox);
    column->addSpacing(16);

    m_hueSlider = new LivingHsvSlider(QStringLiteral("Farbton"), 360, content);
    m_hueSlider->setScale({QColor(0xFFFF0000), QColor(0xFFFFFF00), QColor(0xFF00FF00), QColor(0xFF00FFFF),
                           QColor(0xFF0000FF), QColor(0xFFFF00FF), QColor(0xFFFF0000)});
    m_saturationSlider = new LivingHsvSlider(QStringLiteral("Sättigung"), 1, content);
    m_brightnessSlider = new LivingHsvSlider(QStringLiteral("Helligkeit"), 1, content);
    // Each slider replaces its own component only; the opacity stays.
    connect(m_hueSlider, &LivingHsvSlider::moved, this, [this](double v) {
        m_hue = v;
        refresh();
    });
    connect(m_saturationSlider, &LivingHsvSlider::moved, this, [this](double v) {
        m_saturation = v;
        refresh();
    });
    connect(m_brightnessSlider, &LivingHsvSlider::moved, this, [this](double v) {
        m_value = v;
        refresh();
    });
    column->addWidget(m_hueSlider);
    column->addWidget(m_saturationSlider);
    column->addWidget(m_brightnessSlider);
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* ok = VeylStyle::filledButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    outer->addLayout(actions);
    resize(360, 520);
    refresh();
}

QColor LivingColorPickerDialog::color() const
{
    const double hue = std::fmod(clampTo(m_hue, 0, 360), 360.0) / 360.0;
    return QColor::fromHsvF(float(hue), float(clampTo(m_saturation, 0, 1)), float(clampTo(m_value, 0, 1)),
                            float(clampTo(m_alpha, 0, 1)));
}

void LivingColorPickerDialog::choosePreset(int index)
{
    if (index < 0 || index >= presets().size())
        return;
    float h = 0, s = 0, v = 0, a = 1;
    QColor::fromRgba(presets()[index]).getHsvF(&h, &s, &v, &a);
    m_hue = h < 0 ? 0 : h * 360.0;
    m_saturation = s;
    m_value = v;
    m_alpha = 1.0; // taken whole: opaque
    refresh();
}

void LivingColorPickerDialog::refresh()
{
    const QColor c = color();
    m_preview->setStyleSheet(
        QStringLiteral("#livingColorPreview{background:%1;border-radius:12px;}").arg(c.name(QColor::HexArgb)));
    if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(m_preview->graphicsEffect())) {
        QColor g = c;
        g.setAlphaF(0.6f * c.alphaF());
        glow->setColor(g);
    }
    const double hue = std::fmod(clampTo(m_hue, 0, 360), 360.0) / 360.0;
    m_saturationSlider->setScale({Qt::white, QColor::fromHsvF(float(hue), 1, 1)});
    m_brightnessSlider->setScale({Qt::black, QColor::fromHsvF(float(hue), float(clampTo(m_saturation, 0, 1)), 1)});
    m_hueSlider->setValue(m_hue);
    m_saturationSlider->setValue(m_saturation);
    m_brightnessSlider->setValue(m_value);
}

QCoro::Task<std::optional<QColor>> pickColor(QWidget* context, QColor start)
{
    QPointer<LivingColorPickerDialog> dialog = new LivingColorPickerDialog(start, context ? context->window() : nullptr);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (!dialog)
        co_return std::nullopt;
    std::optional<QColor> chosen;
    if (dialog->result() == QDialog::Accepted)
        chosen = dialog->color();
    dialog->deleteLater();
    co_return chosen;
}

// ---- the customiser ------------------------------------------------------------

LivingUiCustomizePanel::LivingUiCustomizePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("livingUiCustomizePanel"));
    // The look of the moment the panel opens, kept for "Abbrechen".
    m_original = LivingUi::instance().settings();
    m_s = m_original;
    const bool dark = VeylContext::isDarkMode(parent ? parent : this);
    if (dark)
        setStyleSheet(QStringLiteral("#livingUiCustomizePanel{background:#0F171B;}"));
    else
        setStyleSheet(QStringLiteral("#livingUiCustomizePanel{background:white;}"));
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* sparkle = new QLabel(this);
    sparkle->setPixmap(VeylIcons::pixmap(QStringLiteral("auto_awesome"), QColor(0xFF818CF8), 24));
    header->addWidget(sparkle);
    header->addWidget(VeylStyle::label(QStringLiteral("Lebendige UI anpassen"), "titleMedium", this), 1);
    auto* standard = VeylStyle::textButton(QStringLiteral("Standard"), this);
    standard->setObjectName(QStringLiteral("livingUiStandard"));
    standard->setIcon(VeylIcons::icon(QStringLiteral("restart_alt"), palette().color(QPalette::ButtonText), 18));
    connect(standard, &QPushButton::clicked, this, &LivingUiCustomizePanel::restoreDefaults);
    header->addWidget(standard);
    column->addLayout(header);

    column->addWidget(new PreviewStrip(dark, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* sections = new QVBoxLayout(list);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);

    sections->addWidget(section(QStringLiteral("Effekte"), list));
    addSwitch(sections, QStringLiteral("Atmender Hintergrund"), "auroraEnabled", &LivingUiSettings::auroraEnabled);
    addSwitch(sections, QStringLiteral("Rahmen-Lichtstrahl"), "beamEnabled", &LivingUiSettings::beamEnabled);
    addSwitch(sections, QStringLiteral("Puls-Leuchten"), "pulseEnabled", &LivingUiSettings::pulseEnabled);
    sections->addWidget(section(QStringLiteral("Tempo & Helligkeit"), list));
    addSlider(sections, QStringLiteral("Tempo"), "speed", &LivingUiSettings::speed, 0.3, 2.5);
    addSlider(sections, QStringLiteral("Glow-Helligkeit"), "glowIntensity", &LivingUiSettings::glowIntensity, 0.3, 2.5);
    addSlider(sections, QStringLiteral("Lichtstrahl-Helligkeit"), "beamBrightness", &LivingUiSettings::beamBrightness,
              0.3, 2.0);
    addSlider(sections, QStringLiteral("Hintergrund-Stärke"), "auroraStrength", &LivingUiSettings::auroraStrength, 0.0,
              2.0);
    sections->addWidget(section(QStringLiteral("Farben der Felder"), list));
    addColour(sections, QStringLiteral("Leeres Feld (Alarm)"), "alertColor", &LivingUiSettings::alertColor);
    addColour(sections, QStringLiteral("Fertig (Erfolg)"), "successColor", &LivingUiSettings::successColor);
    addColour(sections, QStringLiteral("Ausgewählt (Gold)"), "goldenColor", &LivingUiSettings::goldenColor);
    sections->addWidget(section(QStringLiteral("Farben des Lichtstrahls"), list));
    addColour(sections, QStringLiteral("Strahl 1 (Kern)"), "beamColorA", &LivingUiSettings::beamColorA);
    addColour(sections, QStringLiteral("Strahl 2 (Übergang)"), "beamColorB", &LivingUiSettings::beamColorB);
    addColour(sections, QStringLiteral("Strahl 3 (Schweif)"), "beamColorC", &LivingUiSettings::beamColorC);
    sections->addWidget(section(QStringLiteral("Farben des Hintergrunds"), list));
    addColour(sections, QStringLiteral("Nebel 1"), "auroraColor1", &LivingUiSettings::auroraColor1);
    addColour(sections, QStringLiteral("Nebel 2"), "auroraColor2", &LivingUiSettings::auroraColor2);
    addColour(sections, QStringLiteral("Nebel 3"), "auroraColor3", &LivingUiSettings::auroraColor3);
    sections->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancelButton = VeylStyle::outlinedButton(QStringLiteral("Abbrechen"), this);
    cancelButton->setObjectName(QStringLiteral("livingUiCancel"));
    auto* saveButton = VeylStyle::filledButton(QStringLiteral("Speichern"), this);
    saveButton->setObjectName(QStringLiteral("livingUiSave"));
    saveButton->setIcon(VeylIcons::icon(QStringLiteral("check"), Qt::white, 18));
    connect(cancelButton, &QPushButton::clicked, this, &LivingUiCustomizePanel::cancel);
    connect(saveButton, &QPushButton::clicked, this, &LivingUiCustomizePanel::save);
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(saveButton, 1);
    column->addLayout(buttons);
    refresh();
}

QWidget* LivingUiCustomizePanel::section(const QString& title, QWidget* parent)
{
    auto* label = VeylStyle::label(title.toUpper(), "labelMedium", parent);
    label->setContentsMargins(0, 12, 0, 2);
    return label;
}

void LivingUiCustomizePanel::addSwitch(QLayout* into, const QString& label, const char* key,
                                       bool LivingUiSettings::*field)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(VeylStyle::label(label, "bodyMedium", row), 1);
    auto* toggle = new VeylSwitch(row);
    toggle->setObjectName(QStringLiteral("livingUiSwitch_%1").arg(QString::fromLatin1(key)));
    toggle->setAccessibleName(label);
    line->addWidget(toggle);
    connect(toggle, &QAbstractButton::toggled, this, [this, field](bool on) {
        if (m_s.*field != on)
            apply(m_s.copyWith([&](LivingUiSettings& s) { s.*field = on; }));
    });
    m_rows.append({[this, toggle, field] {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(m_s.*field);
    }});
    into->addWidget(row);
}

void LivingUiCustomizePanel::addSlider(QLayout* into, const QString& label, const char* key,
                                       double LivingUiSettings::*field, double from, double to)
{
    constexpr int kSteps = 1000;
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = VeylStyle::label(label, "bodyMedium", row);
    name->setMinimumWidth(150);
    line->addWidget(name);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QStringLiteral("livingUiSlider_%1").arg(QString::fromLatin1(key)));
    slider->setAccessibleName(label);
    slider->setRange(0, kSteps);
    line->addWidget(slider, 1);
    auto* value = VeylStyle::label(QString(), "labelLarge", row);
    value->setObjectName(QStringLiteral("livingUiValue_%1").arg(QString::fromLatin1(key)));
    value->setMinimumWidth(32);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(value);
    connect(slider, &QSlider::valueChanged, this, [this, field, from, to](int step) {
        const double v = from + (to - from) * step / kSteps;
        apply(m_s.copyWith([&](LivingUiSettings& s) { s.*field = v; }));
    });
    m_rows.append({[this, slider, value, field, from, to] {
        // The thumb at the value limited to the range; the number as held.
        const double held = m_s.*field;
        const QSignalBlocker quiet(slider);
        slider->setValue(int(std::lround((clampTo(held, from, to) - from) / (to - from) * kSteps)));
        value->setText(oneDecimal(held));
    }});
    into->addWidget(row);
}

void LivingUiCustomizePanel::addColour(QLayout* into, const QString& label, const char* key,
                                       quint32 LivingUiSettings::*field)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 6, 2);
    line->addWidget(VeylStyle::label(label, "bodyMedium", row), 1);
    auto* swatch = new ColourSwatch(row);
    swatch->setObjectName(QStringLiteral("livingUiColour_%1").arg(QString::fromLatin1(key)));
    swatch->setAccessibleName(label);
    line->addWidget(swatch);
    connect(swatch, &QAbstractButton::clicked, this, [this, field] { chooseColour(field); });
    m_rows.append({[this, swatch, field] { swatch->setColour(QColor::fromRgba(m_s.*field)); }});
    into->addWidget(row);
}

QCoro::Task<void> LivingUiCustomizePanel::chooseColour(quint32 LivingUiSettings::*field)
{
    QPointer<LivingUiCustomizePanel> self = this;
    const std::optional<QColor> chosen = co_await pickColor(this, QColor::fromRgba(m_s.*field));
    // Cancelled or dismissed: nothing changes.
    if (!self || !chosen)
        co_return;
    const quint32 argb = chosen->rgba();
    apply(m_s.copyWith([&](LivingUiSettings& s) { s.*field = argb; }));
}

void LivingUiCustomizePanel::apply(const LivingUiSettings& settings)
{
    m_s = settings;
    refresh();
    // The preview and every effect behind the panel follow; nothing is stored.
    LivingUi::instance().applySettings(m_s);
}

void LivingUiCustomizePanel::restoreDefaults()
{
    apply(LivingUiSettings{});
}

void LivingUiCustomizePanel::cancel()
{
    LivingUi::instance().applySettings(m_original);
    Q_EMIT closeRequested(0);
}

void LivingUiCustomizePanel::save()
{
    LivingUi::instance().setSettings(m_s);
    Q_EMIT closeRequested(1);
}

void LivingUiCustomizePanel::refresh()
{
    for (const Row& row : m_rows)
        row.refresh();
}

void showLivingUiCustomizer(QWidget* context)
{
    auto* panel = new LivingUiCustomizePanel(context);
    // The sheet shows itself and goes when it is closed.
    auto* sheet = new VeylBottomSheet(context, panel, 0.85);
    sheet->setObjectName(QStringLiteral("livingUiCustomizer"));
    QObject::connect(panel, &LivingUiCustomizePanel::closeRequested, sheet, &VeylOverlay::done);
}

} // namespace veyl::legacy::wagon_list_pro
