#include "home/start_cards/start_cards.h"

#include "home/start_cards/start_card_lines.h"

#include "home/frame/veyl_shell_scope.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace veyl::start_cards {

using readers::HomeReaders;
using readers::RosterDayReader;
using readers::RosterDays;

namespace {

// Holds the start cards' readers on a host widget.
class ReadersHolder : public QObject {
public:
    ReadersHolder(QObject* host, HomeReaders readers) : QObject(host), readers(std::move(readers)) {}
    HomeReaders readers;
};

ReadersHolder* holderOn(const QWidget* host)
{
    for (QObject* child : host->children()) {
        if (auto* holder = dynamic_cast<ReadersHolder*>(child))
            return holder;
    }
    return nullptr;
}

DateTime nowFrom(const StartCardClock& clock)
{
    return clock ? clock() : DateTime::now();
}

StartCardClock systemClock()
{
    return [] { return DateTime::now(); };
}

// Runs one roster load and hands its days over; a failed load counts as no
// days. A plain coroutine with its state in parameters, so nothing it needs
// dies while it waits; its card starts it detached.
QCoro::Task<void> loadRoster(std::shared_ptr<RosterDayReader> reader, std::optional<QDate> from,
                             std::optional<QDate> to, std::optional<std::pair<int, int>> month,
                             std::function<void(const RosterDays&)> done)
{
    RosterDays days;
    try {
        if (month)
            days = co_await reader->ladeMonat(month->first, month->second);
        else
            days = co_await reader->ladeZeitraum(*from, *to);
    } catch (...) {
        days.clear();
    }
    done(days);
}

} // namespace

void provideStartCardReaders(QWidget* host, HomeReaders readers)
{
    if (ReadersHolder* old = holderOn(host)) {
        old->readers = std::move(readers);
        return;
    }
    new ReadersHolder(host, std::move(readers));
}

HomeReaders startCardReadersOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (ReadersHolder* holder = holderOn(w))
            return holder->readers;
    }
    return {};
}

// --- StartKarte ---------------------------------------------------------------

struct StartKarte::Private {
    QString icon;
    QString destination;
    QLabel* title = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QList<Zeile> lines;
    bool hover = false;
    bool pressed = false;
};

StartKarte::StartKarte(QString iconName, QString title, QString destinationId, QWidget* parent)
    : QFrame(parent), d(std::make_unique<Private>())
{
    d->icon = std::move(iconName);
    d->destination = std::move(destinationId);
    setObjectName(QStringLiteral("startCard.") + d->destination);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 8, 14);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    auto* icon = new VeylIconView(d->icon, 20);
    icon->setObjectName(QStringLiteral("startCardIcon"));
    icon->setColorPicker([icon](const VeylColors&) { return VeylContext::colors(icon).primary; });
    header->addWidget(icon);
    d->title = new QLabel(title);
    d->title->setObjectName(QStringLiteral("startCardTitle"));
    d->title->setTextFormat(Qt::PlainText);
    VeylStyle::setTextStyle(d->title, "titleSmall");
    d->title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    header->addWidget(d->title, 1);
    auto* chevron = new VeylIconView(QStringLiteral("chevron_right"), 20);
    header->addWidget(chevron);
    column->addLayout(header);

    d->body = new QWidget;
    d->body->setObjectName(QStringLiteral("startCardBody"));
    d->bodyLayout = new QVBoxLayout(d->body);
    d->bodyLayout->setContentsMargins(0, 0, 0, 0);
    d->bodyLayout->setSpacing(0);
    column->addWidget(d->body);
    setAccessibleName(title);
}

StartKarte::~StartKarte() = default;

const QString& StartKarte::iconName() const
{
    return d->icon;
}

QString StartKarte::title() const
{
    return d->title->text();
}

const QString& StartKarte::destinationId() const
{
    return d->destination;
}

const QList<Zeile>& StartKarte::lines() const
{
    return d->lines;
}

void StartKarte::setTitle(const QString& title)
{
    d->title->setText(title);
    setAccessibleName(title);
}

void StartKarte::setLines(const QList<Zeile>& lines)
{
    if (lines == d->lines)
        return;
    d->lines = lines;
    while (QLayoutItem* item = d->bodyLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const Zeile& zeile : lines) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("startCardLine"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(0);
        auto* label = new QLabel(zeile.label);
        label->setObjectName(QStringLiteral("startCardLineLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(112);
        label->setWordWrap(true);
        VeylStyle::setTextStyle(label, "bodySmall");
        VeylStyle::setTone(label, "muted");
        row->addWidget(label, 0, Qt::AlignTop);
        auto* value = new QLabel(zeile.value);
        value->setObjectName(QStringLiteral("startCardLineValue"));
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        if (zeile.emphasised) {
            VeylStyle::setTextStyle(value, "bodyLarge");
            value->setStyleSheet(QStringLiteral("font-weight: 700;"));
        } else {
            VeylStyle::setTextStyle(value, "bodyMedium");
        }
        row->addWidget(value, 1, Qt::AlignTop);
        d->bodyLayout->addWidget(line);
    }
}

void StartKarte::activate()
{
    const QString destination = d->destination;
    if (QPointer<VeylShellScope> scope = VeylShellScope::maybeOf(this)) {
        // Deferred: selecting may replace the page this card lies on.
        QMetaObject::invokeMethod(
            scope.data(),
            [scope, destination] {
                if (scope)
                    scope->select(destination);
            },
            Qt::QueuedConnection);
    }
    Q_EMIT activated(destination);
}

void StartKarte::paintEvent(QPaintEvent*)
{
    const VeylColors colors = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colors.outline, 1));
    p.setBrush(colors.surfaceRaised);
    p.drawRoundedRect(card, 12, 12);
    if (d->hover || d->pressed) {
        QColor overlay = colors.text;
        overlay.setAlphaF(d->pressed ? 0.10f : 0.04f);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawRoundedRect(card, 12, 12);
    }
    if (hasFocus()) {
        p.setPen(QPen(VeylContext::colors(this).primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 11, 11);
    }
}

void StartKarte::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->pressed = true;
        update();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void StartKarte::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && d->pressed) {
        d->pressed = false;
        update();
        if (rect().contains(event->position().toPoint()))
            activate();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void StartKarte::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        activate();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void StartKarte::enterEvent(QEnterEvent* event)
{
    d->hover = true;
    update();
    QFrame::enterEvent(event);
}

void StartKarte::leaveEvent(QEvent* event)
{
    d->hover = false;
    d->pressed = false;
    update();
    QFrame::leaveEvent(event);
}

// --- StartCardView ------------------------------------------------------------

StartCardView::StartCardView(QString iconName, QString title, QString destinationId, QWidget* parent)
    : QWidget(parent), m_icon(std::move(iconName)), m_title(std::move(title)), m_destination(std::move(destinationId))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setVisible(false);
}

bool StartCardView::hasContent() const
{
    return m_card && !m_card->isHidden();
}

StartKarte* StartCardView::card() const
{
    return hasContent() ? m_card : nullptr;
}

void StartCardView::showLines(const QList<Zeile>& lines, const QString& title)
{
    if (lines.isEmpty()) {
        showNothing();
        return;
    }
    if (!m_card) {
        m_card = new StartKarte(m_icon, m_title, m_destination, this);
        layout()->addWidget(m_card);
    }
    m_card->setTitle(title.isEmpty() ? m_title : title);
    m_card->setLines(lines);
    m_card->show();
    setVisible(true);
    Q_EMIT contentChanged();
}

void StartCardView::showNothing()
{
    const bool had = hasContent();
    if (m_card)
        m_card->hide();
    setVisible(false);
    if (had)
        Q_EMIT contentChanged();
}

// --- Mein Dienst --------------------------------------------------------------

MeinDienstKarte::MeinDienstKarte(HomeReaders sources, StartCardClock clock, QWidget* parent)
    : StartCardView(QStringLiteral("calendar_today"), QStringLiteral("Mein Dienst"), QStringLiteral("roster"), parent)
{
    setObjectName(QStringLiteral("meinDienstKarte"));
    start(std::move(sources), clock);
}

void MeinDienstKarte::start(HomeReaders sources, const StartCardClock& clock)
{
    m_today = nowFrom(clock).toLocal().date();
    if (!sources.isSignedIn() || !sources.roster) {
        m_loaded = true;
        return;
    }
    QPointer<MeinDienstKarte> self(this);
    detach(loadRoster(sources.roster, m_today, m_today.addDays(22), std::nullopt,
                      [self](const RosterDays& days) {
                          if (self)
                              self->loaded(days);
                      }),
           this, QStringLiteral("Dienstplan laden"));
}

void MeinDienstKarte::loaded(const RosterDays& days)
{
    m_loaded = true;
    showLines(meinDienstZeilen(days, m_today));
}

// --- Mein Monat ---------------------------------------------------------------

MeinMonatKarte::MeinMonatKarte(HomeReaders sources, StartCardClock clock, QWidget* parent)
    : StartCardView(QStringLiteral("insights"), QStringLiteral("Mein Monat"), QStringLiteral("roster"), parent)
{
    setObjectName(QStringLiteral("meinMonatKarte"));
    start(std::move(sources), clock);
}

void MeinMonatKarte::start(HomeReaders sources, const StartCardClock& clock)
{
    m_now = nowFrom(clock).toLocal();
    if (!sources.isSignedIn() || !sources.roster) {
        m_loaded = true;
        return;
    }
    QPointer<MeinMonatKarte> self(this);
    detach(loadRoster(sources.roster, std::nullopt, std::nullopt, std::make_pair(m_now.year(), m_now.month()),
                      [self](const RosterDays& days) {
                          if (self)
                              self->loaded(days);
                      }),
           this, QStringLiteral("Dienstplan laden"));
}

void MeinMonatKarte::loaded(const RosterDays& days)
{
    m_loaded = true;
    showLines(meinMonatZeilen(MonatsZahlen::aus(days, m_now.date())), meinMonatTitel(m_now.month()));
}

// --- Chat ---------------------------------------------------------------------

struct ChatKarte::Private {
    VeylSubscription subscription;
};

ChatKarte::ChatKarte(HomeReaders sources, StartCardClock clock, QWidget* parent)
    : StartCardView(QStringLiteral("chat_bubble_outline"), QStringLiteral("Chat"), QStringLiteral("chat"), parent),
      d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("chatKarte"));
    if (!sources.isSignedIn() || !sources.chats)
        return;
    const QString ownId = sources.chats->ownId();
    QPointer<ChatKarte> self(this);
    d->subscription = sources.chats->watchMine().listen(
        [self, ownId, clock](const QList<VeylRecord>& chats) {
            if (self)
                self->showLines(chatZeilen(chats, ownId, nowFrom(clock)));
        },
        [self](std::exception_ptr) {
            if (self)
                self->showNothing();
        });
}

ChatKarte::~ChatKarte() = default;

// --- Gespeicherte Wagenlisten -------------------------------------------------

struct WagenlistenKarte::Private {
    VeylSubscription subscription;
};

WagenlistenKarte::WagenlistenKarte(HomeReaders sources, QWidget* parent)
    : StartCardView(QStringLiteral("list_alt"), QStringLiteral("Gespeicherte Wagenlisten"),
                    QStringLiteral("wagonListPro"), parent),
      d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("wagenlistenKarte"));
    if (!sources.isSignedIn() || !sources.wagonLists)
        return;
    QPointer<WagenlistenKarte> self(this);
    d->subscription = sources.wagonLists->gespeicherteListen(false, 3).listen(
        [self](const QList<readers::SavedWagonList>& lists) {
            if (self)
                self->showLines(wagenlistenZeilen(lists));
        },
        [self](std::exception_ptr) {
            if (self)
                self->showNothing();
        });
}

WagenlistenKarte::~WagenlistenKarte() = default;

// --- Mein Fahrzeug ------------------------------------------------------------

struct MeinFahrzeugKarte::Private {
    VeylSubscription subscription;
};

MeinFahrzeugKarte::MeinFahrzeugKarte(HomeReaders sources, QWidget* parent)
    : StartCardView(QStringLiteral("directions_car"), QStringLiteral("Mein Fahrzeug"), QStringLiteral("myVehicle"),
                    parent),
      d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("meinFahrzeugKarte"));
    if (!sources.isSignedIn() || !sources.vehicles)
        return;
    QPointer<MeinFahrzeugKarte> self(this);
    d->subscription = sources.vehicles->watchMine().listen(
        [self](const QList<VeylRecord>& vehicles) {
            if (self)
                self->showLines(fahrzeugZeilen(vehicles));
        },
        [self](std::exception_ptr) {
            if (self)
                self->showNothing();
        });
}

MeinFahrzeugKarte::~MeinFahrzeugKarte() = default;

// --- Builders -----------------------------------------------------------------

QWidget* meinDienstStartKarte(QWidget* parent)
{
    return new MeinDienstKarte(startCardReadersOf(parent), systemClock(), parent);
}

QWidget* meinMonatStartKarte(QWidget* parent)
{
    return new MeinMonatKarte(startCardReadersOf(parent), systemClock(), parent);
}

QWidget* chatStartKarte(QWidget* parent)
{
    return new ChatKarte(startCardReadersOf(parent), systemClock(), parent);
}

QWidget* wagenlistenStartKarte(QWidget* parent)
{
    return new WagenlistenKarte(startCardReadersOf(parent), parent);
}

QWidget* meinFahrzeugStartKarte(QWidget* parent)
{
    return new MeinFahrzeugKarte(startCardReadersOf(parent), parent);
}

} // namespace veyl::start_cards
