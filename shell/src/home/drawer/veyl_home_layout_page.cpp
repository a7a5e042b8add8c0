#include "home/drawer/veyl_home_layout_page.h"

#include "home/drawer/veyl_close_wait.h"
#include "home/menu/veyl_menu_look.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_home_layout.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_page.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace veyl::home {

namespace {

constexpr double kMaxBodyWidth = 960;

void retire(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QString text(const VeylTextFn& fn)
{
    return fn ? fn(veylTexts()) : QString();
}

// One half of the size choice: glyph and word, filled when chosen, no check
// mark; the outer corners of the pair are round.
class SizeSegment : public QAbstractButton {
public:
    SizeSegment(QString icon, const QString& label, bool leftEnd, QWidget* parent)
        : QAbstractButton(parent), m_icon(std::move(icon)), m_leftEnd(leftEnd)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(12 + 18 + 8 + fontMetrics().horizontalAdvance(text()) + 16, 40); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        const double radius = r.height() / 2;
        // Round only the outer end of each segment.
        path.addRoundedRect(r, radius, radius);
        QPainterPath straight;
        straight.addRect(m_leftEnd ? r.adjusted(radius, 0, 0, 0) : r.adjusted(0, 0, -radius, 0));
        path = path.united(straight);
        p.setPen(QPen(scheme.outline, 1));
        p.setBrush(isChecked() ? scheme.secondaryContainer : QColor(Qt::transparent));
        p.drawPath(path);
        if (hasFocus()) {
            p.setPen(QPen(scheme.primary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        const QColor fg = isChecked() ? scheme.onSecondaryContainer : scheme.onSurface;
        VeylIcons::paint(p, QRectF(12, 0, 18, height()), m_icon, fg, 18);
        p.setPen(fg);
        p.drawText(QRectF(38, 0, width() - 46, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
    bool m_leftEnd;
};

// The reset question: cancel answers no, the filled button yes.
class ResetDialog : public QDialog {
public:
    explicit ResetDialog(QWidget* parent) : QDialog(parent)
    {
        const VeylLocalizations& texts = veylTexts();
        setObjectName(QStringLiteral("homeLayout.resetDialog"));
        setWindowTitle(texts.homeLayoutReset());
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(16);
        column->addWidget(VeylStyle::label(texts.homeLayoutReset(), "headlineSmall", this));
        auto* message = VeylStyle::label(texts.homeLayoutResetConfirm(), "bodyMedium", this);
        message->setWordWrap(true);
        column->addWidget(message);
        auto* cancel = VeylStyle::textButton(texts.commonCancel(), this);
        cancel->setObjectName(QStringLiteral("homeLayout.resetCancel"));
        cancel->setAutoDefault(false);
        auto* confirm = VeylStyle::filledButton(texts.homeLayoutReset(), this);
        confirm->setObjectName(QStringLiteral("homeLayout.resetConfirm"));
        confirm->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(cancel);
        row->addSpacing(8);
        row->addWidget(confirm);
        column->addLayout(row);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    }
};

QCoro::Task<void> resetFlow(QPointer<QWidget> page, QPointer<VeylHomeLayoutController> controller)
{
    QPointer<ResetDialog> dialog = new ResetDialog(page ? page->window() : nullptr);
    dialog->open();
    co_await veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return;
    const bool yes = dialog->result() == QDialog::Accepted;
    dialog->deleteLater();
    if (yes && controller)
        controller->reset();
}

} // namespace

struct VeylHomeLayoutPage::Private {
    VeylHomeLayoutPage* q = nullptr;
    QPointer<VeylHomeLayoutController> controller;
    QSet<QString> roles;
    bool closed = false;
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;
    // The rows of the current list, in offered order (for dragging).
    QList<QWidget*> rows;
    int dragFrom = -1;
    int dropAt = -1;

    QWidget* row(const VeylHomeLayoutEntry& entry, const VeylHomeCard& card, int index, int count, QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        const QString id = entry.id;
        const QString label = text(card.label);
        const QString description = text(card.description);

        auto* frame = VeylStyle::card(parent);
        frame->setObjectName(QStringLiteral("homeLayout.row.") + id);
        frame->setProperty("veylVisible", entry.visible);
        auto* box = new QVBoxLayout(frame);
        box->setContentsMargins(8, 8, 16, 12);
        box->setSpacing(4);

        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        auto* drag = new VeylIconButton(QStringLiteral("drag_indicator"), texts.homeLayoutDragHint(), frame);
        drag->setObjectName(QStringLiteral("homeLayout.drag.") + id);
        drag->setCursor(Qt::OpenHandCursor);
        drag->setProperty("veylRowIndex", index);
        drag->installEventFilter(q);
        head->addWidget(drag);
        auto* icon = new VeylIconView(veylIconName(card.icon), 24, frame);
        const bool visible = entry.visible;
        if (visible)
            icon->setColor(VeylContext::colors(q).primary);
        head->addWidget(icon);
        auto* title = VeylStyle::label(label, "titleMedium", frame);
        title->setObjectName(QStringLiteral("homeLayout.title.") + id);
        if (!visible)
            VeylStyle::setTone(title, "muted");
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        title->setWordWrap(true);
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
        title->setToolTip(description);
        title->setToolTipDuration(-1);
        head->addWidget(title, 1);
        auto* toggle = new VeylSwitch(frame);
        toggle->setObjectName(QStringLiteral("homeLayout.switch.") + id);
        toggle->setChecked(visible);
        const QString toggleHint = visible ? texts.homeLayoutHideHint(label) : texts.homeLayoutShowHint(label);
        toggle->setToolTip(toggleHint);
        toggle->setAccessibleName(toggleHint);
        QObject::connect(toggle, &QAbstractButton::toggled, q, [this, id](bool on) {
            if (controller)
                controller->setVisible(id, on);
        });
        head->addWidget(toggle);
        box->addLayout(head);

        if (!description.isEmpty()) {
            auto* about = VeylStyle::label(description, "bodySmall", frame);
            about->setObjectName(QStringLiteral("homeLayout.description.") + id);
            VeylStyle::setTone(about, "muted");
            about->setWordWrap(true);
            about->setMaximumHeight(about->fontMetrics().lineSpacing() * 3 + 4);
            about->setContentsMargins(56, 0, 0, 0);
            box->addWidget(about);
        }

        auto* controls = new QHBoxLayout;
        controls->setContentsMargins(56, 4, 0, 0);
        controls->setSpacing(8);
        if (card.sizes.size() < 2) {
            auto* only = VeylStyle::label(texts.homeLayoutOnlyLarge(), "bodyMedium", frame);
            only->setObjectName(QStringLiteral("homeLayout.onlyLarge.") + id);
            VeylStyle::setTone(only, "muted");
            only->setToolTip(texts.homeLayoutSizeLargeHint());
            controls->addWidget(only);
        } else {
            auto* sizes = new QWidget(frame);
            sizes->setObjectName(QStringLiteral("homeLayout.size.") + id);
            auto* pair = new QHBoxLayout(sizes);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->setSpacing(0);
            auto* small = new SizeSegment(QStringLiteral("crop_square"), texts.homeLayoutSizeSmall(), true, sizes);
            small->setObjectName(QStringLiteral("small"));
            small->setToolTip(texts.homeLayoutSizeSmallHint());
            auto* large = new SizeSegment(QStringLiteral("crop_7_5"), texts.homeLayoutSizeLarge(), false, sizes);
            large->setObjectName(QStringLiteral("large"));
            large->setToolTip(texts.homeLayoutSizeLargeHint());
            (entry.size == VeylHomeCardSize::small ? small : large)->setChecked(true);
            QObject::connect(small, &QAbstractButton::clicked, q, [this, id] {
                if (controller)
                    controller->setSize(id, VeylHomeCardSize::small);
            });
            QObject::connect(large, &QAbstractButton::clicked, q, [this, id] {
                if (controller)
                    controller->setSize(id, VeylHomeCardSize::large);
            });
            pair->addWidget(small);
            pair->addWidget(large);
            controls->addWidget(sizes);
        }
        controls->addStretch(1);
        auto* up = new VeylIconButton(QStringLiteral("arrow_upward"), texts.homeLayoutMoveUp(), frame);
        up->setObjectName(QStringLiteral("homeLayout.up.") + id);
        up->setEnabled(index > 0);
        QObject::connect(up, &QAbstractButton::clicked, q, [this, index] {
            if (controller)
                controller->move(index, index - 1, roles);
        });
        controls->addWidget(up);
        auto* down = new VeylIconButton(QStringLiteral("arrow_downward"), texts.homeLayoutMoveDown(), frame);
        down->setObjectName(QStringLiteral("homeLayout.down.") + id);
        down->setEnabled(index < count - 1);
        QObject::connect(down, &QAbstractButton::clicked, q, [this, index] {
            if (controller)
                controller->move(index, index + 1, roles);
        });
        controls->addWidget(down);
        box->addLayout(controls);
        return frame;
    }

    void rebuild()
    {
        const VeylLocalizations& texts = veylTexts();
        auto* fresh = new QWidget;
        auto* column = new QVBoxLayout(fresh);
        column->setContentsMargins(16, 16, 16, 24);
        column->setSpacing(12);
        rows.clear();
        const QList<VeylHomeLayoutEntry> offered = controller ? controller->offered(roles) : QList<VeylHomeLayoutEntry>();
        if (offered.isEmpty()) {
            auto* none = VeylStyle::label(texts.homeLayoutNoCards(), "bodyLarge", fresh);
            none->setObjectName(QStringLiteral("homeLayout.noCards"));
            none->setWordWrap(true);
            none->setAlignment(Qt::AlignCenter);
            column->addSpacing(32);
            column->addWidget(none);
        } else {
            auto* list = new QWidget(fresh);
            list->setObjectName(QStringLiteral("homeLayout.list"));
            // The row a dragged card would land on.
            list->setStyleSheet(QStringLiteral("QFrame[veylDropTarget=\"true\"] { border: 2px solid %1; }")
                                    .arg(VeylContext::colors(q).primary.name()));
            auto* listBox = new QVBoxLayout(list);
            listBox->setContentsMargins(0, 0, 0, 0);
            listBox->setSpacing(12);
            auto* intro = VeylStyle::label(texts.homeLayoutIntro(), "bodyMedium", list);
            intro->setObjectName(QStringLiteral("homeLayout.intro"));
            VeylStyle::setTone(intro, "muted");
            intro->setWordWrap(true);
            listBox->addWidget(intro);
            for (int i = 0; i < offered.size(); ++i) {
                const VeylHomeCard* card = controller->cardFor(offered[i].id);
                if (!card)
                    continue;
                QWidget* r = row(offered[i], *card, i, int(offered.size()), list);
                rows.append(r);
                listBox->addWidget(r);
            }
            column->addWidget(list);
        }
        column->addStretch(1);

        auto* framed = new VeylContentFrame(fresh, kMaxBodyWidth);
        const int scrolled = scroll->verticalScrollBar()->value();
        retire(scroll->takeWidget());
        scroll->setWidget(framed);
        scroll->verticalScrollBar()->setValue(scrolled);
        this->list = framed;
    }

    // The row under a point of the page, by the middle of each row.
    int indexAt(const QPoint& pagePoint) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            const QRect r(rows[i]->mapTo(q, QPoint(0, 0)), rows[i]->size());
            if (pagePoint.y() < r.center().y())
                return i;
        }
        return int(rows.size()) - 1;
    }

    void markDrop(int index)
    {
        for (int i = 0; i < rows.size(); ++i) {
            rows[i]->setProperty("veylDropTarget", i == index && index != dragFrom);
            VeylStyle::repolish(rows[i]);
        }
    }
};

VeylHomeLayoutPage::VeylHomeLayoutPage(VeylHomeLayoutController& controller, QSet<QString> roles, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->controller = &controller;
    d->roles = std::move(roles);
    setObjectName(QStringLiteral("homeLayoutPage"));
    setProperty("veylRole", QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    const VeylLocalizations& texts = veylTexts();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(texts.homeLayoutCustomize(), this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), texts.commonDismiss(), bar);
    back->setObjectName(QStringLiteral("homeLayout.back"));
    connect(back, &QAbstractButton::clicked, this, &VeylHomeLayoutPage::closePage);
    bar->setLeading(back);
    auto* reset = VeylStyle::textButton(texts.homeLayoutResetShort(), bar);
    reset->setObjectName(QStringLiteral("homeLayout.reset"));
    reset->setToolTip(texts.homeLayoutResetHint());
    reset->setAutoDefault(false);
    veylOnThemeChange(reset, [reset] {
        reset->setIcon(VeylIcons::icon(QStringLiteral("restart_alt"), VeylContext::colors(reset).primary, 20));
    });
    connect(reset, &QPushButton::clicked, this, &VeylHomeLayoutPage::startReset);
    bar->addAction(reset);
    column->addWidget(bar);

    d->scroll = new QScrollArea(this);
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(d->scroll, 1);

    d->rebuild();
    connect(&controller, &VeylHomeLayoutController::changed, this, [this] { d->rebuild(); });
    veylOnThemeChange(this, [this] { d->rebuild(); });
}

VeylHomeLayoutPage::~VeylHomeLayoutPage() = default;

QCoro::Task<void> VeylHomeLayoutPage::open(QWidget* context, QSet<QString> roles,
                                           VeylHomeLayoutController* controller)
{
    if (!controller)
        co_return;
    // The home page holds its navigator; a page below it lies inside one.
    VeylNavigator* navigator = VeylNavigator::of(context);
    if (!navigator && context)
        navigator = context->findChild<VeylNavigator*>(QString(), Qt::FindDirectChildrenOnly);
    QPointer<VeylHomeLayoutPage> page;
    const bool pushed = navigator != nullptr;
    if (pushed) {
        page = new VeylHomeLayoutPage(*controller, std::move(roles));
        QPointer<VeylHomeLayoutPage> guard(page);
        // Popped from outside (the navigator going back): the page is closed too.
        navigator->push(page, [guard] {
            if (guard)
                guard->closePage();
        });
    } else {
        // No navigator: the page lies over the whole application window.
        QWidget* window = VeylContext::appWindow(context);
        page = new VeylHomeLayoutPage(*controller, std::move(roles), window);
        if (window) {
            window->installEventFilter(page);
            page->setGeometry(window->rect());
        }
        page->show();
        page->raise();
    }
    page->setFocus(Qt::OtherFocusReason);
    co_await veylUntilClosed(page.data(), &VeylHomeLayoutPage::closed);
    // A pushed page is deleted by its navigator.
    if (page && !pushed)
        page->deleteLater();
}

void VeylHomeLayoutPage::startReset()
{
    detach(resetFlow(QPointer<QWidget>(this), d->controller), this, QStringLiteral("Startseite zurücksetzen"),
           veylErrorReporterOf(this));
}

void VeylHomeLayoutPage::closePage()
{
    if (d->closed)
        return;
    d->closed = true;
    if (VeylNavigator* navigator = VeylNavigator::of(this); navigator && VeylNavigator::routeOf(this) == this)
        navigator->remove(this);
    else
        hide();
    Q_EMIT closed();
}

void VeylHomeLayoutPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closePage();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool VeylHomeLayoutPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle || !handle->objectName().startsWith(QLatin1String("homeLayout.drag.")))
        return QWidget::eventFilter(watched, event);
    // Rows move only by their handle: press on it, drag, drop on another row.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        d->dragFrom = handle->property("veylRowIndex").toInt();
        d->dropAt = d->dragFrom;
        handle->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove:
        if (d->dragFrom >= 0) {
            const QPoint at = handle->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            d->dropAt = d->indexAt(at);
            d->markDrop(d->dropAt);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (d->dragFrom >= 0) {
            const QPoint at = handle->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            const int from = d->dragFrom;
            const int to = d->indexAt(at);
            d->dragFrom = -1;
            d->dropAt = -1;
            handle->setCursor(Qt::OpenHandCursor);
            d->markDrop(-1);
            if (to != from && d->controller)
                d->controller->move(from, to, d->roles);
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl::home
