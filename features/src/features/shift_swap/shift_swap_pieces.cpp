#include "features/shift_swap/shift_swap_pieces.h"

#include "features/shift_swap/shift_swap_texts.h"
#include "legacy/compat/flow_layout.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::shift_swap {

namespace {

constexpr int kPillDot = 8;

// The dot of a pill, in the colour its pill picks.
class PillDot : public QWidget {
public:
    PillDot(std::function<QColor()> color, QWidget* parent) : QWidget(parent), m_color(std::move(color))
    {
        setFixedSize(kPillDot, kPillDot);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color());
        painter.drawEllipse(rect());
    }

private:
    std::function<QColor()> m_color;
};

// A one-line label that ends in an ellipsis when it gets less room than its
// text needs.
class PillText : public QLabel {
public:
    using QLabel::QLabel;
    // Set by the pill: the application's style sheet would otherwise colour
    // the label.
    QColor ink;
    QSize sizeHint() const override
    {
        QFont bold = font();
        bold.setBold(true);
        return QSize(QFontMetrics(bold).horizontalAdvance(text()) + 2, QLabel::sizeHint().height());
    }
    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(QStringLiteral("W…")), QLabel::minimumSizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(ink.isValid() ? ink : palette().color(QPalette::WindowText));
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(contentsRect(), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(bold).elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

} // namespace

// ---- DispoPill ----

DispoPill::DispoPill(const QString& label, RolePicker picker, QWidget* parent)
    : QWidget(parent), m_role(std::move(picker))
{
    setObjectName(QStringLiteral("dispoPill"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(6);
    m_dot = new PillDot(
        [this] {
            const std::optional<VeylColorRole> r = role();
            return r ? r->base : VeylContext::veylColors(this).textMuted;
        },
        this);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_label = new PillText(label, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setProperty("veylText", QStringLiteral("labelSmall"));
    m_label->setObjectName(QStringLiteral("dispoPillText"));
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    veylOnThemeChange(this, [this] {
        const std::optional<VeylColorRole> r = role();
        const QColor color = r ? r->onContainer : VeylContext::veylColors(this).text;
        static_cast<PillText*>(m_label)->ink = color;
        m_label->update();
        update();
    });
}

QString DispoPill::text() const
{
    return m_label->text();
}

std::optional<VeylColorRole> DispoPill::role() const
{
    if (!m_role)
        return std::nullopt;
    return m_role(VeylContext::veylColors(this));
}

void DispoPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<VeylColorRole> r = role();
    QColor ground;
    QColor border = Qt::transparent;
    if (r) {
        ground = r->container;
        ground.setAlphaF(0.6f);
        border = r->base;
        border.setAlphaF(0.35f);
    } else {
        ground = VeylContext::colors(this).surfaceContainerHighest;
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    painter.setBrush(ground);
    painter.setPen(r ? QPen(border, 1) : Qt::NoPen);
    painter.drawRoundedRect(box, radius, radius);
}

// ---- ShiftSwapCard ----

ShiftSwapCard::ShiftSwapCard(const QString& title, const QList<QWidget*>& pills, const QStringList& lines,
                             const QList<QPushButton*>& actions, QWidget* parent)
    : QWidget(parent), m_lines(lines)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(6);
    m_title = VeylStyle::label(title, "titleSmall", this);
    m_title->setObjectName(QStringLiteral("shiftSwapCardTitle"));
    m_title->setWordWrap(true);
    // The type scale's rule sets the font; the card's title is bold on top.
    m_title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(m_title);
    if (!pills.isEmpty()) {
        auto* holder = new QWidget(this);
        auto* flow = new compat::FlowLayout(holder, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (QWidget* pill : pills) {
            pill->setParent(holder);
            flow->addWidget(pill);
        }
        column->addWidget(holder);
    }
    for (const QString& line : lines) {
        QLabel* label = VeylStyle::label(line, "bodySmall", this);
        label->setWordWrap(true);
        VeylStyle::setTone(label, "muted");
        column->addWidget(label);
    }
    if (!actions.isEmpty()) {
        auto* holder = new QWidget(this);
        auto* flow = new compat::FlowLayout(holder, 8, 4, true);
        flow->setContentsMargins(0, 4, 0, 0);
        for (QPushButton* action : actions) {
            action->setParent(holder);
            flow->addWidget(action);
        }
        column->addWidget(holder);
        m_actions = holder;
    }
}

void ShiftSwapCard::addBlock(QWidget* block)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    block->setParent(this);
    const int at = m_actions ? column->indexOf(m_actions) : -1;
    column->insertWidget(at, block);
}

QString ShiftSwapCard::title() const
{
    return m_title->text();
}

void ShiftSwapCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme scheme = VeylContext::colors(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, scheme.surfaceContainerLow);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.drawPath(path);
}

// ---- banner, note, message, buttons ----

VeylBanner* shiftSwapFailureBanner(const QString& title, std::exception_ptr error, std::function<void()> retry,
                                   QWidget* parent)
{
    const VeylLocalizations& texts = veylTexts();
    VeylBanner::Options options;
    if (retry) {
        QPushButton* again = shiftSwapIconTextButton(texts.commonReload(), QStringLiteral("refresh"), nullptr);
        again->setObjectName(QStringLiteral("shiftSwap.reload"));
        QObject::connect(again, &QPushButton::clicked, again, [retry = std::move(retry)] { retry(); });
        options.action = again;
    }
    auto* banner =
        new VeylBanner(VeylBannerLevel::warning, ShiftSwapTexts::failure(title, texts, error), options, parent);
    banner->setObjectName(QStringLiteral("shiftSwap.failure"));
    return banner;
}

QWidget* shiftSwapNote(const QString& text, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 16, 0, 16);
    QLabel* label = VeylStyle::label(text, "bodyMedium", holder);
    label->setObjectName(QStringLiteral("shiftSwapNote"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    VeylStyle::setTone(label, "muted");
    column->addWidget(label);
    return holder;
}

void showShiftSwapMessage(QWidget* context, const QString& text)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    if (!host)
        return;
    host->dismiss();
    host->show(text);
}

QPushButton* shiftSwapTonalButton(const QString& text, const QString& icon, QWidget* parent)
{
    QPushButton* button = VeylStyle::filledButton(text, parent);
    button->setProperty("veylTonal", true);
    veylOnThemeChange(button, [button, icon] {
        const VeylColorScheme scheme = VeylContext::colors(button);
        QColor disabledGround = scheme.onSurface;
        disabledGround.setAlphaF(0.12f);
        QColor disabledText = scheme.onSurface;
        disabledText.setAlphaF(0.38f);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; }"
                           "QPushButton:disabled { background: %3; color: %4; }")
                .arg(scheme.secondaryContainer.name(), scheme.onSecondaryContainer.name(),
                     disabledGround.name(QColor::HexArgb), disabledText.name(QColor::HexArgb)));
        button->setIcon(VeylIcons::icon(icon, scheme.onSecondaryContainer, 18));
    });
    return button;
}

QPushButton* shiftSwapIconTextButton(const QString& text, const QString& icon, QWidget* parent)
{
    QPushButton* button = VeylStyle::textButton(text, parent);
    veylOnThemeChange(button, [button, icon] {
        button->setIcon(VeylIcons::icon(icon, VeylContext::colors(button).primary, 18));
    });
    return button;
}

void discardSwapContent(QWidget*& content)
{
    if (!content)
        return;
    content->hide();
    content->setParent(nullptr);
    content->deleteLater();
    content = nullptr;
}

} // namespace veyl::shift_swap
