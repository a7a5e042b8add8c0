#include "theme/veyl_theme_controller.h"

#include "theme/veyl_theme.h"
#include "tokens/veyl_fonts.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace veyl {

namespace {
QPointer<VeylThemeController>& registered()
{
    static QPointer<VeylThemeController> controller;
    return controller;
}

// Fusion draws the check box's frame from the window colour, which vanishes
// on dark surfaces. The box is drawn here instead: an outlined rounded square
// in the muted text colour, filled with the primary colour when checked.
class VeylStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // The box of the design system's check box is 18 px, easy to hit.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return 18;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette& pal = option->palette;
        const bool enabled = option->state & State_Enabled;
        const bool on = option->state & State_On;
        const bool partly = option->state & State_NoChange;
        const QColor accent = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Highlight);
        const QColor frame = enabled ? pal.color(QPalette::PlaceholderText) : pal.color(QPalette::Disabled, QPalette::Text);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal side = qMin(option->rect.width(), option->rect.height()) - 2;
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(option->rect).center());
        if (on || partly) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent);
            painter->drawRoundedRect(box, 2.5, 2.5);
            QPen mark(pal.color(QPalette::HighlightedText), qMax<qreal>(1.6, side / 8.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            if (partly) {
                painter->drawLine(QPointF(box.left() + side * 0.25, box.center().y()),
                                  QPointF(box.right() - side * 0.25, box.center().y()));
            } else {
                QPainterPath tick;
                tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
                tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
                tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.30);
                painter->drawPath(tick);
            }
        } else {
            const qreal width = 2.0;
            painter->setPen(QPen(frame, width));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), 2, 2);
        }
        painter->restore();
    }
};
} // namespace

VeylThemeNotifier& VeylThemeNotifier::instance()
{
    static auto* notifier = new VeylThemeNotifier;
    return *notifier;
}

struct VeylThemeController::Private {
    VeylThemeConfig config;
    bool systemDark = false;
    std::shared_ptr<const VeylTheme> light;
    std::shared_ptr<const VeylTheme> dark;
    bool applied = false;
};

VeylThemeController::VeylThemeController(const VeylThemeConfig& config, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->config = config;
    rebuild();
    registered() = this;
}

VeylThemeController::~VeylThemeController() = default;

VeylThemeController* VeylThemeController::instance()
{
    return registered().data();
}

const VeylThemeConfig& VeylThemeController::config() const
{
    return d->config;
}

void VeylThemeController::setConfig(const VeylThemeConfig& config)
{
    if (config == d->config)
        return;
    d->config = config;
    rebuild();
    if (d->applied)
        apply();
    else
        VeylThemeNotifier::instance().notify();
    emit themeChanged();
}

void VeylThemeController::setSystemPrefersDark(bool dark)
{
    if (dark == d->systemDark)
        return;
    d->systemDark = dark;
    if (d->config.themeMode == VeylThemeMode::system) {
        if (d->applied)
            apply();
        else
            VeylThemeNotifier::instance().notify();
        emit themeChanged();
    }
}

bool VeylThemeController::systemPrefersDark() const
{
    return d->systemDark;
}

std::shared_ptr<const VeylTheme> VeylThemeController::lightTheme() const
{
    return d->light;
}

std::shared_ptr<const VeylTheme> VeylThemeController::darkTheme() const
{
    return d->dark;
}

std::shared_ptr<const VeylTheme> VeylThemeController::current() const
{
    switch (d->config.themeMode) {
    case VeylThemeMode::light: return d->light;
    case VeylThemeMode::dark: return d->dark;
    case VeylThemeMode::system: return d->systemDark ? d->dark : d->light;
    }
    return d->light;
}

void VeylThemeController::rebuild()
{
    d->light = VeylTheme::light(d->config);
    d->dark = VeylTheme::dark(d->config);
}

void VeylThemeController::apply()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    VeylFonts::ensureLoaded();
    if (!d->applied) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(new VeylStyle(fusion));
    }
    d->applied = true;
    const auto theme = current();
    QApplication::setFont(theme->defaultFont());
    QApplication::setPalette(theme->palette());
    app->setStyleSheet(theme->styleSheet());
    VeylThemeNotifier::instance().notify();
}

} // namespace veyl
