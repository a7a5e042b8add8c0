#include "components/veyl_banner.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"
#include "theme/veyl_theme.h"

#include "veyl_localizations.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace veyl {

QString VeylBannerLevels::labelIn(VeylBannerLevel level, const VeylLocalizations& t)
{
    switch (level) {
    case VeylBannerLevel::info: return t.levelInfo();
    case VeylBannerLevel::success: return t.levelSuccess();
    case VeylBannerLevel::warning: return t.levelWarning();
    case VeylBannerLevel::critical: return t.levelCritical();
    }
    return t.levelInfo();
}

QString VeylBannerLevels::defaultIcon(VeylBannerLevel level)
{
    switch (level) {
    case VeylBannerLevel::info: return QStringLiteral("info_outline");
    case VeylBannerLevel::success: return QStringLiteral("check_circle_outline");
    case VeylBannerLevel::warning: return QStringLiteral("warning_amber");
    case VeylBannerLevel::critical: return QStringLiteral("error_outline");
    }
    return QStringLiteral("info_outline");
}

const VeylColorRole& VeylBannerLevels::role(VeylBannerLevel level, const VeylColors& c)
{
    switch (level) {
    case VeylBannerLevel::info: return c.info;
    case VeylBannerLevel::success: return c.success;
    case VeylBannerLevel::warning: return c.warning;
    case VeylBannerLevel::critical: return c.danger;
    }
    return c.info;
}

VeylBanner::VeylBanner(VeylBannerLevel level, const QString& message, QWidget* parent)
    : VeylBanner(level, message, Options{}, parent)
{
}

VeylBanner::VeylBanner(VeylBannerLevel level, const QString& message, Options options, QWidget* parent)
    : QWidget(parent), m_level(level), m_options(std::move(options))
{
    const int pad = m_options.dense ? 8 : 12;
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(pad, pad, pad, pad);
    m_row->setSpacing(0);
    m_icon = new VeylIconView(m_options.icon.isEmpty() ? VeylBannerLevels::defaultIcon(level) : m_options.icon, 18,
                              this);
    m_row->addWidget(m_icon, 0, Qt::AlignTop);
    m_row->addSpacing(m_options.dense ? 4 : 8);
    m_message = new QLabel(message, this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_row->addWidget(m_message, 1, Qt::AlignTop);
    if (m_options.action) {
        m_row->addSpacing(8);
        m_options.action->setParent(this);
        m_row->addWidget(m_options.action, 0, Qt::AlignTop);
    }
    if (m_options.onDismiss) {
        m_row->addSpacing(4);
        m_close = new VeylIconButton(QStringLiteral("close"), VeylUiTexts::close(), this);
        m_close->setGlyphSize(18);
        m_close->setMinimumTapSize(48);
        m_row->addWidget(m_close, 0, Qt::AlignTop);
        connect(m_close, &QAbstractButton::clicked, this, [this] {
            if (m_options.onDismiss)
                m_options.onDismiss();
        });
    }
    // One announcement: level label and message; the visible message is not read again.
    setAccessibleName(VeylBannerLevels::labelIn(level, VeylUiTexts::catalogue()) + QStringLiteral(": ") + message);
    m_message->setAccessibleName(QString());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    veylOnThemeChange(this, [this] { refresh(); });
}

QString VeylBanner::message() const
{
    return m_message->text();
}

QString VeylBanner::iconName() const
{
    return m_icon->iconName();
}

void VeylBanner::refresh()
{
    const VeylColors colors = VeylContext::veylColors(this);
    const VeylColorRole& role = VeylBannerLevels::role(m_level, colors);
    m_icon->setColor(role.onContainer);
    VeylStyle::applyTextStyle(m_message, VeylContext::textStyles(this).bodySmall.withColor(role.onContainer));
    if (m_close) {
        const QColor fg = role.onContainer;
        m_close->setColorPicker([fg](const VeylColors&) { return fg; });
    }
    update();
}

void VeylBanner::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(VeylBannerLevels::role(m_level, colors).container);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace veyl
