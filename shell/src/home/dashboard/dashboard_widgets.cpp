#include "home/dashboard/dashboard_widgets.h"

#include "home/dashboard/dashboard_layouts.h"
#include "home/dashboard/dashboard_rules.h"

#include "home/catalog/veyl_app_spec.h"
#include "home/menu/veyl_menu_look.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/menu/veyl_menu_controller.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::dashboard {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// The colour a tone over a background would show at this opacity, opaque.
QColor blend(const QColor& background, const QColor& tone, double t)
{
    return QColor::fromRgbF(float(background.redF() + (tone.redF() - background.redF()) * t),
                            float(background.greenF() + (tone.greenF() - background.greenF()) * t),
                            float(background.blueF() + (tone.blueF() - background.blueF()) * t));
}

QFont fontOf(const VeylTextStyle& style)
{
    return style.toFont();
}

// The badge in the top right corner of a tile in editing mode.
class TileBadge : public QWidget {
public:
    TileBadge(bool pinned, QWidget* parent) : QWidget(parent), m_pinned(pinned)
    {
        setObjectName(QStringLiteral("dashboardBadge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(24, 24);
        const VeylLocalizations& texts = veylTexts();
        setAccessibleName(pinned ? texts.dashboardRemove() : texts.dashboardAdd());
        setToolTip(accessibleName());
    }
    bool pinned() const { return m_pinned; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColors colors = VeylContext::veylColors(this);
        const VeylColorScheme scheme = VeylContext::colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = m_pinned ? colors.danger.base : scheme.primary;
        const QColor glyph = m_pinned ? QColor(Qt::white) : scheme.onPrimary;
        p.setPen(QPen(colors.surfaceRaised, 2));
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        VeylIcons::paint(p, rect(), m_pinned ? QStringLiteral("remove") : QStringLiteral("add"), glyph, 16);
    }

private:
    bool m_pinned;
};

} // namespace

FitLabel::FitLabel(QString text, StylePicker style, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_style(std::move(style)), m_alignment(alignment)
{
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    veylOnThemeChange(this, [this] {
        updateGeometry();
        update();
    });
}

void FitLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

double FitLabel::drawnPixelSize() const
{
    const QFont font = fontOf(m_style(this));
    const double natural = QFontMetricsF(font).horizontalAdvance(m_text);
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    if (natural <= width() || natural <= 0)
        return size;
    return size * width() / natural;
}

QSize FitLabel::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(m_style(this)));
    return {int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height()))};
}

QSize FitLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void FitLabel::paintEvent(QPaintEvent*)
{
    const VeylTextStyle style = m_style(this);
    QFont font = fontOf(style);
    const double natural = QFontMetricsF(font).horizontalAdvance(m_text);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(style.color.isValid() ? style.color : VeylContext::veylColors(this).text);
    if (natural > width() && natural > 0) {
        // Shrink the whole line, as a fitted box would.
        const double scale = width() / natural;
        p.translate(0, height() * (1 - scale) / 2);
        p.scale(scale, scale);
        p.setFont(font);
        p.drawText(QRectF(0, 0, natural + 1, height()), int(Qt::AlignLeft | Qt::AlignVCenter), m_text);
        return;
    }
    p.setFont(font);
    p.drawText(QRectF(rect()), int(m_alignment | Qt::AlignVCenter), m_text);
}

QWidget* sectionHeading(const QString& iconName, const QString& title, QWidget* parent)
{
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new VeylIconView(iconName, 22);
    icon->setColorPicker([icon](const VeylColors&) { return VeylContext::colors(icon).primary; });
    row->addWidget(icon);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setTextFormat(Qt::PlainText);
    VeylStyle::setTextStyle(label, "titleMedium");
    label->setStyleSheet(QStringLiteral("font-weight: 700;"));
    row->addWidget(label);
    row->addStretch(1);
    return heading;
}

RowSwitch::RowSwitch(const QString& label, const QString& iconName, bool on, QWidget* parent)
    : QAbstractButton(parent), m_icon(iconName)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RowSwitch::setOn(bool on)
{
    setChecked(on);
    update();
}

QSize RowSwitch::sizeHint() const
{
    QFont font = fontOf(VeylContext::textStyles(this).labelLarge);
    font.setBold(true);
    const int textWidth = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text())));
    return {12 + 18 + 6 + textWidth + 14, 48};
}

void RowSwitch::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    const QColor primary = VeylContext::colors(this).primary;
    const QColor tone = isChecked() ? primary : colors.textMuted;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(0.75, (height() - 34) / 2.0 + 0.75, width() - 1.5, 32.5);
    p.setPen(QPen(withAlpha(tone, 0.5), 1.5));
    p.setBrush(isChecked() ? withAlpha(primary, isDown() ? 0.2 : 0.12) : QColor(Qt::transparent));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    if (hasFocus()) {
        p.setPen(QPen(primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill.adjusted(-0.5, -0.5, 0.5, 0.5), pill.height() / 2, pill.height() / 2);
    }
    VeylIcons::paint(p, QRectF(12, pill.top(), 18, pill.height()), m_icon, tone, 18);
    QFont font = fontOf(VeylContext::textStyles(this).labelLarge);
    font.setBold(true);
    p.setFont(font);
    p.setPen(tone);
    p.drawText(QRectF(36, pill.top(), width() - 36 - 12, pill.height()), int(Qt::AlignLeft | Qt::AlignVCenter), text());
}

DashboardTile::DashboardTile(const QString& destinationId, bool editing, bool pinned, VeylShellScope* scope,
                             VeylMenuController* menu, QWidget* parent)
    : QAbstractButton(parent), m_id(destinationId), m_editing(editing), m_pinned(pinned), m_scope(scope), m_menu(menu)
{
    setObjectName(QStringLiteral("dashboardTile.") + destinationId);
    if (!scope) {
        setEnabled(false);
        setFocusPolicy(Qt::NoFocus);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (const auto& spec = scope->spec()) {
        if (const std::optional<VeylDestination> destination = spec->destinationFor(destinationId)) {
            m_icon = home::veylIconName(destination->icon);
            m_folder = destination->folder;
            if (destination->label)
                setText(destination->label(veylTexts()));
        }
    }
    setAccessibleName(text());
    setToolTip(text());
    if (editing) {
        auto* badge = new TileBadge(pinned, this);
        badge->move(width() - badge->width() - 2, 2);
        badge->show();
    }
    connect(this, &QAbstractButton::clicked, this, &DashboardTile::tapped);
}

void DashboardTile::tapped()
{
    if (!m_scope)
        return;
    if (m_editing) {
        if (!m_menu)
            return;
        // Deferred: the menu's change rebuilds the page, which replaces this tile.
        QPointer<VeylMenuController> menu = m_menu;
        const QString id = m_id;
        QMetaObject::invokeMethod(
            menu.data(),
            [menu, id] {
                if (menu)
                    menu->toggleDashboard(id);
            },
            Qt::QueuedConnection);
        return;
    }
    QPointer<VeylShellScope> scope = m_scope;
    const QString id = m_id;
    QMetaObject::invokeMethod(
        scope.data(),
        [scope, id] {
            if (scope)
                scope->select(id);
        },
        Qt::QueuedConnection);
}

void DashboardTile::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DashboardTile::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DashboardTile::paintEvent(QPaintEvent*)
{
    if (auto* badge = findChild<QWidget*>(QStringLiteral("dashboardBadge")))
        badge->move(width() - badge->width() - 2, 2);
    if (!m_scope)
        return;
    const VeylColors colors = VeylContext::veylColors(this);
    VeylTone tone = VeylFolders::miscSpec().tone;
    if (const auto& spec = m_scope->spec())
        tone = spec->folderSpec(m_folder).tone;
    const QColor toneColor = tone.of(colors.brightness);
    const QColor surface = colors.surfaceRaised;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
    const double radius = 16;

    // A soft shadow in the tone, a few widening layers below the card.
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        p.setBrush(withAlpha(toneColor, 0.2 / (i + 1)));
        p.drawRoundedRect(card.adjusted(-i * 0.7, i * 0.6, i * 0.7, i * 0.9), radius + i, radius + i);
    }

    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    const double lift = (m_hover || isDown()) ? 0.06 : 0.0;
    gradient.setColorAt(0, blend(surface, toneColor, 0.16 + lift));
    gradient.setColorAt(1, blend(surface, toneColor, 0.04 + lift));
    p.setBrush(gradient);
    p.setPen(QPen(withAlpha(toneColor, 0.4), 1.5));
    p.drawRoundedRect(card, radius, radius);
    if (hasFocus()) {
        p.setPen(QPen(VeylContext::colors(this).primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const double circle = 44;
    const QRectF disc(card.center().x() - circle / 2, card.top() + 9, circle, circle);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(toneColor, 0.1));
    p.drawEllipse(disc);
    VeylIcons::paint(p, disc, m_icon, toneColor, 28);

    QFont font = fontOf(VeylContext::textStyles(this).labelLarge);
    font.setBold(true);
    const QRectF textBox(card.left() + 8, disc.bottom() + 4, card.width() - 16, card.bottom() - disc.bottom() - 8);
    const double natural = QFontMetricsF(font).horizontalAdvance(text());
    p.setPen(colors.text);
    p.setFont(font);
    if (natural > textBox.width() && natural > 0) {
        const double scale = textBox.width() / natural;
        p.save();
        p.translate(textBox.left(), textBox.top() + textBox.height() * (1 - scale) / 2);
        p.scale(scale, scale);
        p.drawText(QRectF(0, 0, natural + 1, textBox.height()), int(Qt::AlignLeft | Qt::AlignVCenter), text());
        p.restore();
    } else {
        p.drawText(textBox, int(Qt::AlignCenter), text());
    }
}

QWidget* tileGrid(const QStringList& ids, bool editing, bool pinned, VeylShellScope* scope, VeylMenuController* menu,
                  std::optional<int> columns, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("dashboardGrid"));
    auto columnsFor = columns ? std::function<int(int)>([n = *columns](int) { return n; })
                              : std::function<int(int)>(rasterSpalten);
    auto* layout = new TileFlowLayout(std::move(columnsFor), 92, 10, grid);
    for (const QString& id : ids)
        layout->addWidget(new DashboardTile(id, editing, pinned, scope, menu));
    return grid;
}

QWidget* usageRow(const QString& iconName, const QString& title, const QStringList& ids, VeylShellScope* scope,
                  VeylMenuController* menu, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto* heading = new QWidget;
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(6);
    auto* icon = new VeylIconView(iconName, 16);
    icon->setColorPicker([icon](const VeylColors&) { return withAlpha(VeylContext::colors(icon).primary, 0.7); });
    headingRow->addWidget(icon);
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    VeylStyle::setTextStyle(label, "labelLarge");
    VeylStyle::setTone(label, "muted");
    label->setStyleSheet(QStringLiteral("font-weight: 700;"));
    headingRow->addWidget(label);
    headingRow->addStretch(1);
    column->addWidget(heading);
    column->addWidget(tileGrid(ids, false, false, scope, menu, 3));
    return row;
}

} // namespace veyl::dashboard
