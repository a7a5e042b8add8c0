#pragma once

#include "living_ui_settings.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QSlider;

namespace veyl::legacy::wagon_list_pro {

// A labelled slider over a colour scale (`_hsvSlider`): a 10-pixel bar with
// rounded ends, inset 12 on both sides, painted with the scale from left to
// right, and a round thumb of radius 9; 0 to its maximum, the shown value
// limited to that range. Every move by the user reports the new value.
class LivingHsvSlider : public QWidget {
    Q_OBJECT
public:
    LivingHsvSlider(const QString& label, double maximum, QWidget* parent = nullptr);
    void setScale(QList<QColor> scale);
    void setValue(double value);
    double value() const { return m_value; }
    double maximum() const { return m_maximum; }
    // As if the user dragged the thumb there.
    void moveTo(double value);
    QSize sizeHint() const override;

Q_SIGNALS:
    void moved(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF track() const;
    void moveToX(double x);

    QString m_label;
    double m_maximum;
    double m_value = 0;
    QList<QColor> m_scale;
};

// The colour picker of the customiser (`_ColorPickerDialog`): "Farbe wählen"
// with a preview bar, twelve ready-made colours and the sliders "Farbton",
// "Sättigung" and "Helligkeit". It keeps the colour as hue, saturation,
// value and opacity, so a colour dragged to black or grey keeps the hue and
// saturation set before; no slider changes the opacity, a ready-made colour
// is taken whole and opaque.
class LivingColorPickerDialog : public QDialog {
    Q_OBJECT
public:
    static const QList<QRgb>& presets();

    LivingColorPickerDialog(QColor start, QWidget* parent = nullptr);

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double brightness() const { return m_value; }
    double opacity() const { return m_alpha; }
    // `_color`: the state as a colour with its opacity.
    QColor color() const;

    void choosePreset(int index);
    LivingHsvSlider* hueSlider() const { return m_hueSlider; }
    LivingHsvSlider* saturationSlider() const { return m_saturationSlider; }
    LivingHsvSlider* brightnessSlider() const { return m_brightnessSlider; }

private:
    void refresh();

    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 0;
    double m_alpha = 1;
    QWidget* m_preview = nullptr;
    LivingHsvSlider* m_hueSlider = nullptr;
    LivingHsvSlider* m_saturationSlider = nullptr;
    LivingHsvSlider* m_brightnessSlider = nullptr;
};

// Opens the colour picker with a colour (`_pickColor`); the chosen colour,
// or none when the user cancels or dismisses it.
QCoro::Task<std::optional<QColor>> pickColor(QWidget* context, QColor start);

// The customiser of the animated effects: the preview, the switches,
// sliders and colours of the look. Every change applies at once (the
// preview and the screens behind follow) without storing; "Speichern" stores
// the look, "Abbrechen" puts back the look the panel opened with, and
// closing it otherwise leaves the last applied look for this run.
class LivingUiCustomizePanel : public QWidget {
    Q_OBJECT
public:
    explicit LivingUiCustomizePanel(QWidget* parent = nullptr);

    const LivingUiSettings& original() const { return m_original; }
    const LivingUiSettings& working() const { return m_s; }
    // `_apply`: the working look and the look in use.
    void apply(const LivingUiSettings& settings);
    void restoreDefaults();
    void cancel();
    void save();

Q_SIGNALS:
    // The panel wants its sheet closed (1 saved, 0 cancelled).
    void closeRequested(int result);

private:
    struct Row {
        std::function<void()> refresh;
    };
    QWidget* section(const QString& title, QWidget* parent);
    void addSwitch(QLayout* into, const QString& label, const char* key, bool LivingUiSettings::*field);
    void addSlider(QLayout* into, const QString& label, const char* key, double LivingUiSettings::*field, double from,
                   double to);
    void addColour(QLayout* into, const QString& label, const char* key, quint32 LivingUiSettings::*field);
    QCoro::Task<void> chooseColour(quint32 LivingUiSettings::*field);
    void refresh();

    LivingUiSettings m_original;
    LivingUiSettings m_s;
    QList<Row> m_rows;
};

} // namespace veyl::legacy::wagon_list_pro
