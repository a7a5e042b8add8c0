#include "proof_form.h"

#include "flow_layout.h"
#include "legacy_di.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_controls.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::compat {

namespace {

// The texts of the kit: the installed catalogue (German when none is chosen).
const VeylLocalizations& texts()
{
    return veylTexts();
}

QWidget* withHelp(QWidget* block, const QString& help, QWidget* parent)
{
    if (help.isEmpty())
        return block;
    return VeylFieldHintWrap::withFieldHint(block, help, parent);
}

QLabel* mutedSmall(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "bodySmall", parent);
    label->setWordWrap(true);
    VeylStyle::setTone(label, "muted");
    return label;
}

// A row that lays two blocks out in a grid of two columns or one.
void placeRow(QGridLayout* grid, const ProofRow& row, bool sideBySide)
{
    if (!row.second) {
        grid->addWidget(row.first, 0, 0, 1, 2);
        return;
    }
    if (sideBySide) {
        grid->addWidget(row.first, 0, 0, Qt::AlignTop);
        grid->addWidget(row.second, 0, 1, Qt::AlignTop);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    } else {
        grid->addWidget(row.first, 0, 0, 1, 2);
        grid->addWidget(row.second, 1, 0, 1, 2);
    }
}

void paintCard(QWidget* widget, const QColor& fill)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(VeylContext::veylColors(widget).outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

std::pair<QColor, QColor> statusColors(const QWidget* w, ProofStatus status)
{
    const VeylColors c = VeylContext::veylColors(w);
    switch (status) {
    case ProofStatus::draft: {
        const VeylColorScheme s = VeylContext::colors(w);
        return {s.secondaryContainer, s.onSecondaryContainer};
    }
    case ProofStatus::saved: return {c.info.container, c.info.onContainer};
    case ProofStatus::signed_: return {c.success.container, c.success.onContainer};
    case ProofStatus::readOnly: return {c.warning.container, c.warning.onContainer};
    }
    return {c.info.container, c.info.onContainer};
}

QColor toneColor(const QWidget* w, ProofTone tone)
{
    const VeylColors c = VeylContext::veylColors(w);
    switch (tone) {
    case ProofTone::good: return c.success.base;
    case ProofTone::minor: return c.highlight.base;
    case ProofTone::major: return c.warning.base;
    case ProofTone::neutral: return c.textMuted;
    }
    return c.textMuted;
}

} // namespace

QString proofStatusLabel(ProofStatus status)
{
    const VeylLocalizations& t = texts();
    switch (status) {
    case ProofStatus::draft: return t.proofStatusDraft();
    case ProofStatus::saved: return t.proofStatusSaved();
    case ProofStatus::signed_: return t.proofStatusSigned();
    case ProofStatus::readOnly: return t.proofStatusReadOnly();
    }
    return {};
}

// ---- signature controller and image -----------------------------------------

const QColor SignatureController::kPenColor(0x0D, 0x17, 0x19);

void SignatureController::beginStroke(const QPointF& at)
{
    m_strokes.append(QPolygonF{at});
    Q_EMIT changed();
}

void SignatureController::extendStroke(const QPointF& to)
{
    if (m_strokes.isEmpty())
        m_strokes.append(QPolygonF());
    m_strokes.last().append(to);
    Q_EMIT changed();
}

void SignatureController::clear()
{
    if (m_strokes.isEmpty())
        return;
    m_strokes.clear();
    Q_EMIT changed();
}

void SignatureController::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kPenColor, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& stroke : m_strokes) {
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
}

QByteArray SignatureController::toPng(QSize size) const
{
    if (m_strokes.isEmpty())
        return {};
    QRectF bounds;
    for (const QPolygonF& stroke : m_strokes)
        bounds = bounds.united(stroke.boundingRect());
    if (!size.isValid() || size.isEmpty())
        size = QSize(int(std::ceil(bounds.right() + kPenWidth + 1)), int(std::ceil(bounds.bottom() + kPenWidth + 1)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

std::unique_ptr<SignatureController> proofSignatureController(QObject* parent)
{
    return std::make_unique<SignatureController>(parent);
}

std::optional<QImage> ProofSignatureImage::decodeDataAddress(const QString& stored)
{
    if (!stored.startsWith(QLatin1String("data:")))
        return std::nullopt;
    const qsizetype comma = stored.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(*decoded))
        return std::nullopt;
    return image;
}

ProofSignatureImage::ProofSignatureImage(const QString& stored, std::function<QWidget*(QWidget*)> onError,
                                         QWidget* parent)
    : QWidget(parent), m_onError(std::move(onError)), m_alive(std::make_shared<bool>(true))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (stored.startsWith(QLatin1String("data:"))) {
        if (const auto image = decodeDataAddress(stored))
            m_image = *image;
        else
            fail();
        return;
    }
    detach(loadLink(stored), this, QStringLiteral("Unterschrift laden"));
}

QCoro::Task<void> ProofSignatureImage::loadLink(QString link)
{
    std::shared_ptr<bool> alive = m_alive;
    const ProofLinkImageLoader* loader = LegacyDi::find<ProofLinkImageLoader>();
    std::optional<QByteArray> bytes;
    if (loader && loader->load) {
        try {
            bytes = co_await loader->load(link);
        } catch (...) {
            bytes.reset();
        }
    }
    if (!*alive)
        co_return;
    QImage image;
    if (bytes && image.loadFromData(*bytes)) {
        m_image = image;
        update();
    } else {
        fail();
    }
}

void ProofSignatureImage::fail()
{
    m_failed = true;
    if (m_onError) {
        if (QWidget* shown = m_onError(this))
            layout()->addWidget(shown);
    }
}

void ProofSignatureImage::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, m_image);
}

ProofSignatureImage::~ProofSignatureImage()
{
    *m_alive = false;
}

// ---- section and header card ------------------------------------------------

ProofSection::ProofSection(const QString& icon, const QString& title, const QString& subtitle,
                           std::optional<ProofSectionAction> action, QList<ProofRow> rows, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("proofSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(36, 36);
    veylOnThemeChange(badge, [badge, icon] {
        const VeylColorScheme s = VeylContext::colors(badge);
        QPixmap circle(36, 36);
        circle.fill(Qt::transparent);
        QPainter p(&circle);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(s.primaryContainer);
        p.drawEllipse(0, 0, 36, 36);
        VeylIcons::paint(p, QRectF(8, 8, 20, 20), icon, s.onPrimaryContainer, 20);
        p.end();
        badge->setPixmap(circle);
    });
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(VeylStyle::label(title, "titleMedium", this));
    if (!subtitle.isEmpty())
        titles->addWidget(mutedSmall(subtitle, this));
    head->addLayout(titles, 1);
    if (action) {
        auto* button = VeylStyle::textButton(action->label, this);
        button->setObjectName(QStringLiteral("proofSectionAction"));
        button->setIcon(VeylIcons::icon(action->icon, VeylContext::colors(this).primary, 18));
        button->setToolTip(action->tooltip);
        if (action->onPressed)
            connect(button, &QPushButton::clicked, this, [run = action->onPressed] { run(); });
        head->addWidget(button, 0, Qt::AlignTop);
    }
    column->addLayout(head);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        auto* host = new QWidget(this);
        auto* grid = new QGridLayout(host);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(10);
        m_rowHosts.append(host);
        column->addWidget(host);
    }
    auto* watcher = new VeylWindowWatcher(this);
    connect(watcher, &VeylWindowWatcher::windowChanged, this, [this] { arrange(); });
    arrange();
}

void ProofSection::arrange()
{
    const bool side = VeylContext::widthAtLeast(this, VeylWindowClass::expanded);
    if (m_arranged && side == m_sideBySide)
        return;
    m_arranged = true;
    m_sideBySide = side;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        auto* grid = static_cast<QGridLayout*>(m_rowHosts[i]->layout());
        while (grid->count() > 0)
            delete grid->takeAt(0);
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(1, 0);
        m_rows[i].first->setParent(m_rowHosts[i]);
        if (m_rows[i].second)
            m_rows[i].second->setParent(m_rowHosts[i]);
        placeRow(grid, m_rows[i], side);
        m_rows[i].first->show();
        if (m_rows[i].second)
            m_rows[i].second->show();
    }
}

void ProofSection::paintEvent(QPaintEvent*)
{
    paintCard(this, VeylContext::veylColors(this).surfaceRaised);
}

ProofHeaderCard::ProofHeaderCard(const QString& icon, const QString& kind, const QString& person,
                                 const QString& subtitle, ProofStatus status, QStringList facts,
                                 std::optional<int> done, std::optional<int> total, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("proofHeaderCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(44, 44);
    veylOnThemeChange(badge, [badge, icon] {
        const VeylColorScheme s = VeylContext::colors(badge);
        QPixmap circle(44, 44);
        circle.fill(Qt::transparent);
        QPainter p(&circle);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(s.primary);
        p.drawEllipse(0, 0, 44, 44);
        VeylIcons::paint(p, QRectF(10, 10, 24, 24), icon, s.onPrimary, 24);
        p.end();
        badge->setPixmap(circle);
    });
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* kindLabel = VeylStyle::label(kind, "labelMedium", this);
    titles->addWidget(kindLabel);
    m_person = VeylStyle::label(person.trimmed().isEmpty() ? texts().proofPersonEmpty() : person, "headlineSmall", this);
    m_person->setObjectName(QStringLiteral("proofPerson"));
    m_person->setWordWrap(true);
    titles->addWidget(m_person);
    if (!subtitle.isEmpty())
        titles->addWidget(VeylStyle::label(subtitle, "bodyMedium", this));
    head->addLayout(titles, 1);
    m_status = new QLabel(proofStatusLabel(status), this);
    m_status->setObjectName(QStringLiteral("proofStatusChip"));
    veylOnThemeChange(m_status, [this, status] {
        const auto [fill, text] = statusColors(m_status, status);
        m_status->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 11px;"
                                               " padding: 3px 10px; font-weight: bold; }")
                                    .arg(fill.name(), text.name()));
    });
    head->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(head);
    for (const QString& fact : facts)
        column->addWidget(VeylStyle::label(fact, "bodySmall", this));
    if (done && total && *total > 0) {
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("proofProgressBar"));
        m_bar->setRange(0, *total);
        m_bar->setValue(std::clamp(*done, 0, *total));
        m_bar->setTextVisible(false);
        m_bar->setFixedHeight(6);
        column->addWidget(m_bar);
        m_progressText = VeylStyle::label(texts().proofProgress(*done, *total), "bodySmall", this);
        m_progressText->setObjectName(QStringLiteral("proofProgressText"));
        column->addWidget(m_progressText);
    }
}

void ProofHeaderCard::paintEvent(QPaintEvent*)
{
    paintCard(this, VeylContext::colors(this).primaryContainer);
}

// ---- segments, choice, check row ------------------------------------------------

ProofSegmentsBase::ProofSegmentsBase(QList<Segment> segments, int selected, bool readOnly, bool allowEmpty,
                                     std::function<void(int)> onChange, QWidget* parent)
    : QWidget(parent), m_selected(selected), m_allowEmpty(allowEmpty), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("proofSegments"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("proofSegment"));
        button->setText(segments[i].label);
        button->setToolTip(segments[i].tooltip);
        button->setCheckable(true);
        button->setChecked(i == selected);
        button->setEnabled(!readOnly);
        button->setToolButtonStyle(segments[i].icon.isEmpty() ? Qt::ToolButtonTextOnly
                                   : segments[i].label.isEmpty() ? Qt::ToolButtonIconOnly
                                                                 : Qt::ToolButtonTextBesideIcon);
        if (!segments[i].icon.isEmpty())
            button->setIcon(VeylIcons::icon(segments[i].icon, VeylContext::colors(this).onSurface, 18));
        button->setMinimumHeight(34);
        const bool first = i == 0;
        const bool last = i == segments.size() - 1;
        veylOnThemeChange(button, [button, first, last] {
            const VeylColorScheme s = VeylContext::colors(button);
            button->setStyleSheet(
                QStringLiteral("QToolButton { border: 1px solid %1; padding: 4px 12px; color: %2; background: transparent;"
                               " border-top-left-radius: %3px; border-bottom-left-radius: %3px;"
                               " border-top-right-radius: %4px; border-bottom-right-radius: %4px; }"
                               " QToolButton:checked { background: %5; color: %6; font-weight: bold; }"
                               " QToolButton:disabled { color: %7; }")
                    .arg(s.outline.name(), s.onSurface.name())
                    .arg(first ? 17 : 0)
                    .arg(last ? 17 : 0)
                    .arg(s.secondaryContainer.name(), s.onSecondaryContainer.name(), s.onSurfaceVariant.name()));
        });
        connect(button, &QToolButton::clicked, this, [this, i] { tap(i); });
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
}

void ProofSegmentsBase::tap(int index)
{
    // The shown selection stays as the form holds it; the form rebuilds the block.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_selected);
    if (index < 0 || index >= m_buttons.size() || !m_buttons[index]->isEnabled())
        return;
    if (index == m_selected) {
        if (m_allowEmpty && m_onChange)
            m_onChange(-1);
        return;
    }
    if (m_onChange)
        m_onChange(index);
}

QWidget* proofChoiceFrame(const QString& label, const QString& help, ProofSegmentsBase* segments,
                          const std::optional<QString>& note, QWidget* parent)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("proofChoice"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(mutedSmall(label, block));
    segments->setParent(block);
    column->addWidget(segments);
    if (note)
        column->addWidget(mutedSmall(*note, block));
    QWidget* shown = withHelp(block, help, parent);
    shown->setParent(parent);
    return shown;
}

QWidget* proofCheckRowFrame(int number, const QString& topic, const QString& help, ProofSegmentsBase* segments,
                            const QString& result, ProofTone tone, QWidget* detail, QWidget* endButton,
                            QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("proofCheckRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);
    auto* upper = new QWidget;
    auto* grid = new QGridLayout(upper);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    auto* numberLabel = mutedSmall(QString::number(number), upper);
    numberLabel->setFixedWidth(24);
    grid->addWidget(numberLabel, 0, 0, Qt::AlignTop);
    auto* topicLabel = VeylStyle::label(topic, "bodyLarge", upper);
    topicLabel->setWordWrap(true);
    grid->addWidget(topicLabel, 0, 1);
    if (endButton) {
        endButton->setParent(upper);
        grid->addWidget(endButton, 0, 2, Qt::AlignTop);
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    segments->setParent(upper);
    line->addWidget(segments);
    if (!result.isEmpty()) {
        auto* resultLabel = new QLabel(result, upper);
        resultLabel->setObjectName(QStringLiteral("proofCheckResult"));
        veylOnThemeChange(resultLabel, [resultLabel, tone] {
            resultLabel->setStyleSheet(
                QStringLiteral("color: %1; font-weight: bold;").arg(toneColor(resultLabel, tone).name()));
        });
        line->addWidget(resultLabel);
    }
    line->addStretch(1);
    grid->addLayout(line, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addWidget(withHelp(upper, help, row));
    if (detail) {
        auto* indented = new QWidget(row);
        auto* il = new QHBoxLayout(indented);
        il->setContentsMargins(32, 0, 0, 0);
        detail->setParent(indented);
        il->addWidget(detail);
        column->addWidget(indented);
    }
    column->addWidget(VeylStyle::divider(row));
    return row;
}

// ---- toggle and question ----------------------------------------------------

ProofToggle::ProofToggle(const QString& label, bool value, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), m_value(value), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("proofToggle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(4);
    auto* box = new QCheckBox(this);
    box->setChecked(value);
    box->setEnabled(bool(m_onChange));
    connect(box, &QCheckBox::clicked, this, [this](bool on) {
        if (m_onChange)
            m_onChange(on);
    });
    m_box = box;
    row->addWidget(box);
    row->addWidget(VeylStyle::label(label, "labelLarge", this));
    setEnabled(bool(m_onChange));
    setCursor(m_onChange ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ProofToggle::tap()
{
    if (m_onChange)
        m_onChange(!m_value);
}

void ProofToggle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ProofToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme s = VeylContext::colors(this);
    const VeylColors c = VeylContext::veylColors(this);
    p.setPen(QPen(m_value ? s.secondary : c.outline, 1));
    p.setBrush(m_value ? s.secondaryContainer : c.surfaceRaised);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

QWidget* proofQuestion(const QString& question, const QString& help, bool value, std::function<void(bool)> onChange,
                       bool readOnly, QWidget* parent)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("proofQuestion"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = VeylStyle::label(question, "bodyLarge", row);
    text->setWordWrap(true);
    line->addWidget(text, 1);
    auto* toggle = new VeylSwitch(row);
    toggle->setChecked(value);
    toggle->setEnabled(!readOnly);
    QObject::connect(toggle, &QAbstractButton::clicked, row, [onChange](bool on) {
        if (onChange)
            onChange(on);
    });
    line->addWidget(toggle);
    QWidget* shown = withHelp(row, help, parent);
    shown->setParent(parent);
    return shown;
}

// ---- signature pad ------------------------------------------------------------

SignatureCanvas::SignatureCanvas(SignatureController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("signatureCanvas"));
    setFixedHeight(150);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    if (controller)
        connect(controller, &SignatureController::changed, this, qOverload<>(&QWidget::update));
}

void SignatureCanvas::paintEvent(QPaintEvent*)
{
    if (!m_controller)
        return;
    QPainter p(this);
    m_controller->paint(p);
}

void SignatureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (m_controller && event->button() == Qt::LeftButton)
        m_controller->beginStroke(event->position());
}

void SignatureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_controller && (event->buttons() & Qt::LeftButton))
        m_controller->extendStroke(event->position());
}

ProofSignaturePad::ProofSignaturePad(const QString& title, const QString& help, SignatureController* controller,
                                     const QString& storedSignature, std::function<void()> onRemove, bool readOnly,
                                     std::optional<QString> caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("proofSignaturePad"));
    const VeylLocalizations& t = texts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(withHelp(VeylStyle::label(title, "titleSmall"), help, this));
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("signatureBox"));
    m_box->setFixedHeight(150);
    m_box->setAttribute(Qt::WA_StyledBackground);
    veylOnThemeChange(m_box, [this] {
        m_box->setStyleSheet(QStringLiteral("#signatureBox { background: white; border: 1px solid %1; border-radius: 12px; }")
                                 .arg(VeylContext::veylColors(m_box).outline.name()));
    });
    auto* stack = new QGridLayout(m_box);
    stack->setContentsMargins(1, 1, 1, 1);
    auto grey = [](QLabel* label) { label->setStyleSheet(QStringLiteral("color: #757575;")); };
    if (!storedSignature.isEmpty()) {
        m_shows = Shows::storedImage;
        auto* image = new ProofSignatureImage(
            storedSignature,
            [grey, text = t.proofSignatureLoadFailed()](QWidget* parent) {
                auto* failed = new QLabel(text, parent);
                failed->setObjectName(QStringLiteral("signatureLoadFailed"));
                failed->setAlignment(Qt::AlignCenter);
                grey(failed);
                return failed;
            },
            m_box);
        stack->addWidget(image, 0, 0);
        if (!readOnly) {
            auto* remove = new VeylIconButton(QStringLiteral("close"), t.proofSignatureRemove(), m_box);
            remove->setObjectName(QStringLiteral("signatureRemove"));
            remove->setColorPicker([](const VeylColors&) { return QColor(0x75, 0x75, 0x75); });
            if (onRemove)
                connect(remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
            stack->addWidget(remove, 0, 0, Qt::AlignTop | Qt::AlignRight);
            m_remove = remove;
        }
    } else if (readOnly) {
        m_shows = Shows::missing;
        auto* missing = new QLabel(t.proofSignatureMissing(), m_box);
        missing->setObjectName(QStringLiteral("signatureMissing"));
        missing->setAlignment(Qt::AlignCenter);
        grey(missing);
        stack->addWidget(missing, 0, 0);
    } else {
        m_shows = Shows::drawing;
        stack->addWidget(new SignatureCanvas(controller, m_box), 0, 0);
        m_hint = new QLabel(t.proofSignHere(), m_box);
        m_hint->setObjectName(QStringLiteral("signHere"));
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        grey(m_hint);
        m_hint->setVisible(!controller || controller->isEmpty());
        stack->addWidget(m_hint, 0, 0);
        if (controller) {
            QPointer<QLabel> hint = m_hint;
            connect(controller, &SignatureController::changed, m_hint, [hint, controller] {
                if (hint)
                    hint->setVisible(controller->isEmpty());
            });
        }
    }
    column->addWidget(m_box);
    auto* below = new QHBoxLayout;
    const QString shownCaption = caption.value_or(QString()).trimmed();
    if (!shownCaption.isEmpty())
        below->addWidget(mutedSmall(shownCaption, this));
    below->addStretch(1);
    if (m_shows == Shows::drawing) {
        auto* redraw = VeylStyle::textButton(t.proofSignatureRedraw(), this);
        redraw->setObjectName(QStringLiteral("signatureRedraw"));
        redraw->setIcon(VeylIcons::icon(QStringLiteral("refresh"), QColor(0x75, 0x75, 0x75), 18));
        redraw->setStyleSheet(QStringLiteral("color: #757575;"));
        QPointer<SignatureController> target = controller;
        connect(redraw, &QPushButton::clicked, this, [target] {
            if (target)
                target->clear();
        });
        below->addWidget(redraw);
        m_redraw = redraw;
    }
    column->addLayout(below);
}

// ---- bottom bar ---------------------------------------------------------------

ProofBottomBar::ProofBottomBar(QList<QWidget*> actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("proofBottomBar"));
    auto* row = new FlowLayout(this, 8, 8, true);
    row->setContentsMargins(16, 10, 16, 10);
    for (QWidget* action : actions) {
        action->setParent(this);
        row->addWidget(action);
    }
}

void ProofBottomBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const VeylColors c = VeylContext::veylColors(this);
    p.fillRect(rect(), c.surfaceRaised);
    p.setPen(QPen(c.divider, 1));
    p.drawLine(0, 0, width(), 0);
}

} // namespace veyl::compat
