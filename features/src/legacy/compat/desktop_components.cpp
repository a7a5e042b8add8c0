#include "desktop_components.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_progress.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"

#include <QAbstractScrollArea>
#include <QCoroSignal>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace veyl::compat {

namespace {

// One notch of a mouse wheel: 120 eighths of a degree, 100 logical pixels.
constexpr double kPixelsPerNotch = 100.0;

// Runs f after the current event, while the guard lives.
void afterEvent(QObject* guard, std::function<void()> f)
{
    QTimer::singleShot(0, guard, std::move(f));
}

// The edge hint: 28 wide, shaded from 55 % black at the edge to transparent
// inwards, with an outward chevron in 85 % white; takes no pointer input.
class EdgeHint : public QWidget {
public:
    EdgeHint(bool left, QWidget* parent) : QWidget(parent), m_left(left)
    {
        setObjectName(left ? QStringLiteral("edgeHintLeft") : QStringLiteral("edgeHintRight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient shade(m_left ? QPointF(0, 0) : QPointF(width(), 0), m_left ? QPointF(width(), 0) : QPointF(0, 0));
        shade.setColorAt(0, QColor(0, 0, 0, int(0.55 * 255)));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(rect(), shade);
        const int glyph = 20;
        VeylIcons::paint(p, QRectF((width() - glyph) / 2.0, (height() - glyph) / 2.0, glyph, glyph),
                         m_left ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                         QColor(255, 255, 255, int(0.85 * 255)), glyph);
    }

private:
    bool m_left;
};

// Jumps the bar by delta, clamped to its range.
void jump(QScrollBar* bar, double delta)
{
    const int target = int(std::lround(bar->value() + delta));
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}

} // namespace

WheelDelta WheelDelta::of(const QWheelEvent& event)
{
    if (!event.pixelDelta().isNull())
        return {-double(event.pixelDelta().x()), -double(event.pixelDelta().y())};
    return {-event.angleDelta().x() * kPixelsPerNotch / 120.0, -event.angleDelta().y() * kPixelsPerNotch / 120.0};
}

// ---- HorizontalWheelScrollView ---------------------------------------------

HorizontalWheelScrollView::HorizontalWheelScrollView(QWidget* content, QMargins padding, bool edgeHints,
                                                     bool verticalWheelScrolls, QWidget* parent)
    : QScrollArea(parent), m_edgeHints(edgeHints), m_verticalWheel(verticalWheelScrolls)
{
    setObjectName(QStringLiteral("horizontalWheelScrollView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(padding);
    row->addWidget(content);
    setWidget(holder);
    viewport()->setAutoFillBackground(false);
    if (m_edgeHints) {
        m_leftHint = new EdgeHint(true, this);
        m_rightHint = new EdgeHint(false, this);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkEdges(); });
        connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkEdges(); });
    }
}

int HorizontalWheelScrollView::offset() const
{
    return horizontalScrollBar()->value();
}

int HorizontalWheelScrollView::maxExtent() const
{
    return horizontalScrollBar()->maximum();
}

void HorizontalWheelScrollView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = horizontalScrollBar();
    if (!widget() || bar->maximum() <= 0) {
        event->ignore();
        return;
    }
    const WheelDelta d = WheelDelta::of(*event);
    if (d.horizontal == 0 && !(event->modifiers() & Qt::ShiftModifier) && !m_verticalWheel) {
        event->ignore();
        return;
    }
    // Taken here: nobody else acts on this event.
    event->accept();
    const double delta = d.vertical != 0 ? d.vertical : d.horizontal;
    if (delta != 0)
        jump(bar, delta);
}

void HorizontalWheelScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_edgeHints) {
        m_leftHint->setGeometry(0, 0, kEdgeWidth, height());
        m_rightHint->setGeometry(width() - kEdgeWidth, 0, kEdgeWidth, height());
        checkEdges();
    }
}

void HorizontalWheelScrollView::checkEdges()
{
    if (!m_edgeHints || !widget())
        return;
    const int value = offset();
    const int max = maxExtent();
    const bool left = value > 2;
    const bool right = value < max - 2;
    if (left == m_left && right == m_right)
        return;
    m_left = left;
    m_right = right;
    m_leftHint->setVisible(left);
    m_rightHint->setVisible(right);
    m_leftHint->raise();
    m_rightHint->raise();
}

// ---- MausradQuer -----------------------------------------------------------

namespace {

// A scroll area scrolls sideways when it never scrolls vertically.
bool scrollsHorizontally(const QAbstractScrollArea* area)
{
    return area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
           qobject_cast<const HorizontalWheelScrollView*>(area);
}

QAbstractScrollArea* firstHorizontal(QObject* root)
{
    for (QObject* child : root->children()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(child)) {
            if (scrollsHorizontally(area))
                return area;
        }
        // Vertical areas are searched through as well.
        if (QAbstractScrollArea* found = firstHorizontal(child))
            return found;
    }
    return nullptr;
}

} // namespace

MausradQuer::MausradQuer(QWidget* tabBar, QWidget* parent) : QWidget(parent), m_tabBar(tabBar)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tabBar);
    watch(tabBar);
}

void MausradQuer::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool MausradQuer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent*>(event)->child());
    if (event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    QAbstractScrollArea* area = qobject_cast<QAbstractScrollArea*>(m_tabBar);
    if (!area || !scrollsHorizontally(area))
        area = firstHorizontal(m_tabBar);
    if (!area || area->horizontalScrollBar()->maximum() <= 0)
        return QWidget::eventFilter(watched, event);
    const WheelDelta d = WheelDelta::of(*static_cast<QWheelEvent*>(event));
    const double delta = d.vertical != 0 ? d.vertical : d.horizontal;
    if (delta != 0)
        jump(area->horizontalScrollBar(), delta);
    event->accept();
    return true;
}

// ---- UniversalDropZone -----------------------------------------------------

namespace {

QCoro::Task<std::optional<QString>> systemFilePicker(QPointer<QWidget> context)
{
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, QStringLiteral("Datei wählen"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = dialog->selectedFiles().value(0);
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace

UniversalDropZone::UniversalDropZone(OnFile onFile, QString label, QString icon, std::optional<int> height,
                                     QWidget* content, double reportedWidth, QWidget* parent)
    : QWidget(parent),
      m_onFile(std::move(onFile)),
      m_labelText(std::move(label)),
      m_iconName(std::move(icon)),
      m_height(height),
      m_content(content),
      m_reportedWidth(reportedWidth),
      m_picker(systemFilePicker)
{
    setObjectName(QStringLiteral("universalDropZone"));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (height)
        setFixedHeight(*height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    column->addStretch(1);
    m_icon = new VeylIconView(m_iconName, iconSize(), this);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_label = new QLabel(m_labelText, this);
    m_label->setObjectName(QStringLiteral("dropZoneLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setMinimumWidth(1);
    column->addWidget(m_label);
    if (m_content) {
        m_content->setParent(this);
        column->addWidget(m_content);
    }
    column->addStretch(1);
    m_veil = new QWidget(this);
    m_veil->setObjectName(QStringLiteral("dropZoneVeil"));
    m_veil->setAttribute(Qt::WA_StyledBackground);
    m_veil->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 66); border-radius: 16px;"));
    auto* veilLayout = new QVBoxLayout(m_veil);
    m_spinner = new VeylCircularProgress(32, 3, m_veil);
    veilLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_veil->hide();
    veylOnThemeChange(this, [this] { refresh(); });
    refresh();
}

int UniversalDropZone::iconSize() const
{
    if (!m_height || *m_height >= 150)
        return 48;
    return *m_height >= 60 ? 32 : 18;
}

std::optional<int> UniversalDropZone::labelSize() const
{
    if (m_height && *m_height < 45)
        return std::nullopt;
    return (!m_height || *m_height >= 150) ? 13 : 9;
}

QSize UniversalDropZone::sizeHint() const
{
    return QSize(int(m_reportedWidth), m_height.value_or(160));
}

QSize UniversalDropZone::minimumSizeHint() const
{
    return QSize(int(m_reportedWidth), m_height.value_or(0));
}

void UniversalDropZone::setBusy(bool busy)
{
    m_busy = busy;
    m_veil->setVisible(busy);
    m_veil->raise();
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void UniversalDropZone::setDragging(bool dragging)
{
    // Applied after the current event, and only when it still differs.
    QPointer<UniversalDropZone> self = this;
    afterEvent(this, [self, dragging] {
        if (!self || self->m_dragging == dragging)
            return;
        self->m_dragging = dragging;
        self->refresh();
    });
}

void UniversalDropZone::refresh()
{
    const bool own = m_content && !m_dragging;
    m_icon->setVisible(!own);
    m_label->setVisible(!own && labelSize().has_value());
    if (m_content)
        m_content->setVisible(own);
    m_icon->setIconName(m_dragging ? QStringLiteral("download") : m_iconName);
    m_icon->setIconSize(iconSize());
    m_label->setText(m_dragging ? QStringLiteral("Loslassen") : m_labelText);
    const VeylColorScheme scheme = VeylContext::colors(this);
    QFont font = m_label->font();
    font.setPixelSize(labelSize().value_or(9));
    font.setBold(m_dragging);
    m_label->setFont(font);
    const QColor textColor = m_dragging ? scheme.primary : QColor(Qt::gray);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(textColor.name(QColor::HexArgb)));
    m_icon->setColor(textColor);
    m_label->setText(m_label->fontMetrics().elidedText(m_label->text(), Qt::ElideRight, std::max(1, width() - 16)));
    update();
}

void UniversalDropZone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
    refresh();
}

void UniversalDropZone::paintEvent(QPaintEvent*)
{
    const VeylColorScheme scheme = VeylContext::colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    QPen pen;
    if (m_dragging) {
        fill = scheme.primary;
        fill.setAlphaF(0.10f);
        pen = QPen(scheme.primary, 2);
    } else {
        fill = scheme.surface;
        fill.setAlphaF(0.30f);
        QColor faint = scheme.outline;
        faint.setAlphaF(0.4f);
        pen = QPen(faint, 1);
    }
    p.setPen(pen);
    p.setBrush(fill);
    const double inset = pen.widthF() / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 16, 16);
}

void UniversalDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragging(true);
}

void UniversalDropZone::dragLeaveEvent(QDragLeaveEvent*)
{
    setDragging(false);
}

void UniversalDropZone::dropEvent(QDropEvent* event)
{
    setDragging(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // The first file only; further files of the same drop are ignored.
    const QString path = urls.first().toLocalFile();
    QPointer<UniversalDropZone> self = this;
    afterEvent(this, [self, path] {
        if (self && self->m_onFile)
            self->m_onFile(path);
    });
}

void UniversalDropZone::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
}

void UniversalDropZone::pick()
{
    if (m_busy || !m_picker)
        return;
    detach(runPicker(), this, QStringLiteral("Datei wählen"));
}

QCoro::Task<void> UniversalDropZone::runPicker()
{
    QPointer<UniversalDropZone> self = this;
    std::optional<QString> chosen;
    try {
        chosen = co_await m_picker(QPointer<QWidget>(this));
    } catch (...) {
        // A failing picker leaves the zone as it was.
        co_return;
    }
    if (!self || !chosen)
        co_return;
    const QString path = *chosen;
    afterEvent(self, [self, path] {
        if (self && self->m_onFile)
            self->m_onFile(path);
    });
}

// ---- VorschauAufTipp -------------------------------------------------------

VorschauAufTipp::VorschauAufTipp(Builder builder, QWidget* placeholder, QWidget* parent)
    : QWidget(parent), m_builder(std::move(builder)), m_placeholder(placeholder)
{
    setObjectName(QStringLiteral("vorschauAufTipp"));
    setToolTip(QStringLiteral("Vorschau vom fremden Server laden"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_placeholder) {
        m_placeholder = new QWidget;
        auto* row = new QHBoxLayout(m_placeholder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(new VeylIconView(QStringLiteral("travel_explore"), 16, m_placeholder));
        row->addWidget(VeylStyle::label(QStringLiteral("Vorschau laden"), "labelSmall", m_placeholder));
        row->addStretch(1);
    }
    m_placeholder->setParent(this);
    column->addWidget(m_placeholder);
}

void VorschauAufTipp::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setToolTip(QString());
    setCursor(Qt::ArrowCursor);
    delete m_placeholder;
    m_placeholder = nullptr;
    if (QWidget* preview = m_builder ? m_builder(this) : nullptr)
        layout()->addWidget(preview);
}

void VorschauAufTipp::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_loaded && event->button() == Qt::LeftButton)
        load();
    QWidget::mouseReleaseEvent(event);
}

// ---- PulsingBadge ----------------------------------------------------------

PulsingBadge::PulsingBadge(QColor color, int size, QWidget* parent) : QWidget(parent), m_color(color), m_size(size)
{
    setObjectName(QStringLiteral("pulsingBadge"));
    setFixedSize(sizeHint());
    auto* pulse = new QSequentialAnimationGroup(this);
    for (const auto& [from, to] : {std::pair{0.75, 1.35}, std::pair{1.35, 0.75}}) {
        auto* half = new QVariantAnimation(pulse);
        half->setStartValue(from);
        half->setEndValue(to);
        half->setDuration(900);
        half->setEasingCurve(QEasingCurve::InOutCubic);
        connect(half, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_scale = value.toDouble();
            update();
        });
        pulse->addAnimation(half);
    }
    pulse->setLoopCount(-1);
    pulse->start();
}

QSize PulsingBadge::sizeHint() const
{
    // Room for the largest scale and the glow.
    const int side = int(std::ceil(m_size * 1.35)) + 2 * 7;
    return QSize(side, side);
}

void PulsingBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = m_size * m_scale / 2;
    // The glow: 60 % of the colour, blurred 6 and spread 1.
    QColor glow = m_color;
    glow.setAlphaF(0.6f);
    QRadialGradient halo(centre, radius + 1 + 6);
    halo.setColorAt(radius / (radius + 7), glow);
    QColor clear = glow;
    clear.setAlphaF(0);
    halo.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius + 7, radius + 7);
    p.setBrush(m_color);
    p.drawEllipse(centre, radius, radius);
}

// ---- DudaroStream ----------------------------------------------------------

void dudaroSetLayout(QWidget* host)
{
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
}

void dudaroReplaceContent(QWidget* host, QWidget* content)
{
    QLayout* column = host->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget())
            old->deleteLater();
        delete item;
    }
    if (content)
        column->addWidget(content);
}

// ---- small display pieces --------------------------------------------------

AdaptiveIcon::AdaptiveIcon(const QString& icon, std::optional<QColor> color, std::optional<int> size, QWidget* parent)
    : VeylIconView(icon, size.value_or(24), parent)
{
    if (color)
        setColor(*color);
    else
        setColorPicker([](const VeylColors& c) { return c.text; });
}

SexyBackground::SexyBackground(QWidget* content, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
}

void SexyBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), VeylContext::colors(this).surface);
}

Paper::Paper(QList<QWidget*> blocks, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->addStretch(1);
    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("paperSheet"));
    m_sheet->setAttribute(Qt::WA_StyledBackground);
    m_sheet->setStyleSheet(QStringLiteral("#paperSheet { background: white; border-radius: 4px; }"
                                          " #paperSheet QLabel { color: #1A1A1A; font-size: 13.5px; }"));
    m_sheet->setMaximumWidth(kMaxWidth);
    auto* shadow = new QGraphicsDropShadowEffect(m_sheet);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    m_sheet->setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(m_sheet);
    column->setContentsMargins(48, 44, 48, 64);
    column->setSpacing(8);
    for (QWidget* block : blocks) {
        // Line height 1.45 for the paper's text.
        if (auto* label = qobject_cast<QLabel*>(block)) {
            label->setWordWrap(true);
            if (label->textFormat() != Qt::PlainText)
                label->setText(QStringLiteral("<div style=\"line-height:145%\">%1</div>").arg(label->text()));
        }
        column->addWidget(block);
    }
    column->addStretch(1);
    row->addWidget(m_sheet, 100);
    row->addStretch(1);
}

PageBreakHint::PageBreakHint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageBreakHint"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 16, 0, 16);
    auto line = [this] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        l->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
        return l;
    };
    row->addWidget(line(), 1);
    auto* text = new QLabel(QStringLiteral("neue Seite"), this);
    text->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 11px;"));
    row->addWidget(text);
    row->addWidget(line(), 1);
}

QString ZugfuehrerHinweis::text()
{
    return QStringLiteral(
        "Noch keine Zugführer zur Auswahl. Keine Kollegen verfügbar. Das Kollegenverzeichnis ist noch nicht "
        "eingerichtet – die Verwaltung muss es anlegen. Bis dahin den Namen oben eintippen und mit dem Plus-Knopf "
        "übernehmen - er steht beim nächsten Mal im Verlauf.");
}

ZugfuehrerHinweis::ZugfuehrerHinweis(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zugfuehrerHinweis"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new VeylIconView(QStringLiteral("info"), 20, this), 0, Qt::AlignTop);
    auto* label = new QLabel(text(), this);
    label->setObjectName(QStringLiteral("zugfuehrerHinweisText"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
}

void ZugfuehrerHinweis::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = VeylContext::isDarkMode(this);
    p.setPen(Qt::NoPen);
    p.setBrush(dark ? QColor(0x37, 0x47, 0x4F) : QColor(0xEC, 0xEF, 0xF1));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace veyl::compat
