#include "error_box.h"

#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_controls.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace veyl {

namespace {

constexpr int kMeldungLength = 400;

// The rounded panel in the error container colour (the error colour where a
// theme has no container).
class ErrorPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColorScheme scheme = VeylContext::colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

QString describe(const VeylCaughtError& error)
{
    const QString message = error.message.trimmed();
    return message.isEmpty() ? error.typeName : error.typeName + QStringLiteral(": ") + message;
}

} // namespace

QString VeylErrorBox::meldungOf(const QString& description)
{
    const QString trimmed = description.trimmed();
    if (trimmed.size() <= kMeldungLength)
        return trimmed;
    return trimmed.left(kMeldungLength) + QStringLiteral("…");
}

VeylErrorBox::VeylErrorBox(const VeylFrameworkError& details, const VeylLocalizations* texts, QWidget* parent)
    : QWidget(parent), m_meldung(meldungOf(describe(details.error)))
{
    setObjectName(QStringLiteral("VeylErrorBox"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new ErrorPanel(this);
    m_panel->setMaximumWidth(640);
    // Top left: the panel takes the width up to 640 and its text wraps in it.
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_panel, 1);
    line->addStretch(0);
    outer->addLayout(line);
    outer->addStretch(1);

    auto* row = new QHBoxLayout(m_panel);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_icon = new VeylIconView(QStringLiteral("error_outline"), 24, m_panel);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    row->addLayout(column, 1);
    if (texts) {
        m_title = new QLabel(texts->veylErrorBoxTitle(), m_panel);
        m_title->setObjectName(QStringLiteral("veylErrorBoxTitle"));
        m_title->setWordWrap(true);
        m_title->setTextFormat(Qt::PlainText);
        column->addWidget(m_title);
    }
    m_message = new QLabel(m_meldung, m_panel);
    m_message->setObjectName(QStringLiteral("meldung"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(m_message);
    refresh();
    veylOnThemeChange(this, [this] { refresh(); });
}

void VeylErrorBox::refresh()
{
    const VeylColorScheme scheme = VeylContext::colors(this);
    const QColor on = scheme.onErrorContainer.isValid() ? scheme.onErrorContainer : scheme.onError;
    m_icon->setColor(on);
    const QString color = QStringLiteral("color: %1;").arg(on.name());
    if (m_title) {
        QFont bold = m_title->font();
        bold.setBold(true);
        m_title->setFont(bold);
        m_title->setStyleSheet(color);
    }
    QFont small = m_message->font();
    small.setPixelSize(12);
    m_message->setFont(small);
    m_message->setStyleSheet(color);
    m_panel->update();
}

QWidget* veylErrorBoxBuilder(const VeylFrameworkError& details, QWidget* parent)
{
    return new VeylErrorBox(details, &veylTexts(), parent);
}

VeylErrorReportSetting::VeylErrorReportSetting(VeylErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), m_reporter(&reporter)
{
    setObjectName(QStringLiteral("settingsErrorReports"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    column->addWidget(m_label);
    column->addWidget(m_hint);
    row->addLayout(column, 1);
    m_switch = new VeylSwitch(this);
    m_switch->setCheckable(true);
    // On and not operable until the stored choice is known.
    m_switch->setChecked(true);
    m_switch->setEnabled(false);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    retranslate();
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, [this] { retranslate(); });

    m_value = !reporter.optedOut();
    m_switch->setChecked(*m_value);
    m_switch->setEnabled(true);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        m_value = on;
        if (m_reporter)
            m_reporter->setOptedOut(!on);
    });
}

void VeylErrorReportSetting::retranslate()
{
    const VeylLocalizations& t = veylTexts();
    m_label->setText(t.settingsErrorReports());
    m_hint->setText(t.settingsErrorReportsHint());
    m_switch->setAccessibleName(t.settingsErrorReports());
    QFont small = m_hint->font();
    small.setPixelSize(12);
    m_hint->setFont(small);
}

} // namespace veyl
