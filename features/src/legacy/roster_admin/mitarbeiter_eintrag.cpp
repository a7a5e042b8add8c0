#include "legacy/roster_admin/mitarbeiter_eintrag.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_status.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>

namespace veyl::legacy::roster_admin {

namespace {

constexpr int kKartenHoehe = 72;
constexpr int kAvatarRadius = 22;

QColor mitDeckkraft(QColor farbe, double deckkraft)
{
    farbe.setAlphaF(farbe.alphaF() * deckkraft);
    return farbe;
}

QColor mische(const QColor& a, const QColor& b, double t)
{
    const auto kanal = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(kanal(a.redF(), b.redF())), float(kanal(a.greenF(), b.greenF())),
                            float(kanal(a.blueF(), b.blueF())), float(kanal(a.alphaF(), b.alphaF())));
}

QString anfangsbuchstabe(const std::optional<QString>& name)
{
    return name && !name->isEmpty() ? name->left(1).toUpper() : QStringLiteral("?");
}

} // namespace

// ---------------------------------------------------------------- UserListItem

UserListItem::UserListItem(DienstplanVerwaltungDaten daten, compat::AppUser user, bool selected,
                           DateTime datum, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_daten(daten), m_user(std::move(user)), m_selected(selected), m_datum(datum),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("mitarbeiter_") + m_user.id);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    subscribe();
}

UserListItem::~UserListItem() = default;

void UserListItem::setInputs(compat::AppUser user, bool selected, DateTime datum)
{
    const bool neu = user.id != m_user.id || datum.toLocal().date() != m_datum.toLocal().date();
    m_user = std::move(user);
    m_selected = selected;
    m_datum = datum;
    setObjectName(QStringLiteral("mitarbeiter_") + m_user.id);
    if (neu)
        subscribe();
    update();
}

void UserListItem::subscribe()
{
    m_subscription.cancel();
    m_tag.reset();
    ++m_abonnements;
    QPointer<UserListItem> self(this);
    // Failures of the live read are not the entry's business: it keeps what
    // it showed last.
    try {
        m_subscription = m_daten.tagLaufend(m_user.id, m_datum).listen([self](const std::optional<VeylMap>& tag) {
            if (!self)
                return;
            self->m_tag = tag;
            self->update();
        });
    } catch (...) {
    }
}

ListenStatus UserListItem::status() const { return listenStatus(m_tag); }

QColor UserListItem::statusFarbe() const { return listenStatusFarbe(status().status); }

QSize UserListItem::sizeHint() const { return QSize(280, kKartenHoehe); }

void UserListItem::paintEvent(QPaintEvent*)
{
    const VeylColorScheme scheme = VeylContext::colors(this);
    const VeylColors colors = VeylContext::veylColors(this);
    const ListenStatus stand = status();
    const QColor statusFarbe = listenStatusFarbe(stand.status);
    const QColor karte = scheme.surfaceContainerLow;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rahmen = QRectF(rect()).adjusted(4, 4, -4, -4);
    QPainterPath form;
    form.addRoundedRect(rahmen, 16, 16);
    if (m_selected) {
        p.fillPath(form.translated(0, 2), mitDeckkraft(scheme.shadow, 0.18));
        p.fillPath(form, karte);
        p.fillPath(form, mitDeckkraft(scheme.primary, 0.10));
        p.setPen(QPen(scheme.primary, 2));
    } else {
        p.fillPath(form, mitDeckkraft(karte, 0.5));
        p.setPen(QPen(mitDeckkraft(colors.divider, 0.05), 1));
    }
    p.drawPath(form);

    const QPointF mitte(rahmen.left() + 12 + kAvatarRadius, rahmen.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? scheme.primary : scheme.surfaceContainerHighest);
    p.drawEllipse(mitte, kAvatarRadius, kAvatarRadius);
    if (m_selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(scheme.primary, 2));
        p.drawEllipse(mitte, kAvatarRadius + 2, kAvatarRadius + 2);
    }
    QFont schrift = font();
    schrift.setPixelSize(17);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(m_selected ? scheme.onPrimary : scheme.onSurfaceVariant);
    const QRectF avatar(mitte.x() - kAvatarRadius, mitte.y() - kAvatarRadius, 2 * kAvatarRadius, 2 * kAvatarRadius);
    p.drawText(avatar, Qt::AlignCenter, anfangsbuchstabe(m_user.displayName));
    if (statusFarbe.isValid()) {
        const QPointF punkt(avatar.right() - 5, avatar.bottom() - 5);
        p.setBrush(mitDeckkraft(statusFarbe, 0.4));
        p.setPen(Qt::NoPen);
        p.drawEllipse(punkt + QPointF(0, 1.5), 8.5, 8.5);
        p.setBrush(statusFarbe);
        p.setPen(QPen(karte, 2.5));
        p.drawEllipse(punkt, 7, 7);
    }

    const double textLinks = avatar.right() + 14;
    const double breite = rahmen.right() - 12 - textLinks;
    QFont titel = font();
    titel.setPixelSize(15);
    titel.setWeight(m_selected ? QFont::ExtraBold : QFont::DemiBold);
    p.setFont(titel);
    p.setPen(m_selected ? scheme.primary : scheme.onSurface);
    const QFontMetrics titelMass(titel);
    p.drawText(QRectF(textLinks, mitte.y() - 22, breite, 22), Qt::AlignLeft | Qt::AlignVCenter,
               titelMass.elidedText(m_user.displayName.value_or(QString()), Qt::ElideRight, int(breite)));

    double x = textLinks;
    const double zeile = mitte.y() + 11;
    if (statusFarbe.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(statusFarbe);
        p.drawEllipse(QPointF(x + 4, zeile), 4, 4);
        x += 14;
    }
    QFont unter = font();
    unter.setPixelSize(13);
    unter.setWeight(m_selected ? QFont::Medium : QFont::Normal);
    p.setFont(unter);
    p.setPen(m_selected ? mitDeckkraft(scheme.primary, 0.8) : colors.textMuted);
    const QFontMetrics unterMass(unter);
    const double rest = rahmen.right() - 12 - x;
    p.drawText(QRectF(x, zeile - 10, rest, 20), Qt::AlignLeft | Qt::AlignVCenter,
               unterMass.elidedText(stand.text, Qt::ElideRight, int(rest)));
}

void UserListItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void UserListItem::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ------------------------------------------------------------------ StatusChip

StatusChip::StatusChip(QString icon, QString label, QString tooltip, std::optional<VeylColorRole> role,
                       std::function<void()> onTap, bool emphasis, QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(icon)), m_role(std::move(role)), m_onTap(std::move(onTap)),
      m_emphasis(emphasis)
{
    setText(label);
    setToolTip(tooltip);
    setAccessibleName(label);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_onTap)
                m_onTap();
        });
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& wert) {
        const double t = wert.toDouble();
        const Farben nach = ziel();
        m_jetzt = Farben{mische(m_von.hintergrund, nach.hintergrund, t), mische(m_von.rand, nach.rand, t),
                         mische(m_von.text, nach.text, t), mische(m_von.symbol, nach.symbol, t)};
        update();
    });
    m_tooltipTimer = new QTimer(this);
    m_tooltipTimer->setSingleShot(true);
    m_tooltipTimer->setInterval(500);
    connect(m_tooltipTimer, &QTimer::timeout, this, [this] {
        if (underMouse() && !toolTip().isEmpty())
            QToolTip::showText(QCursor::pos(), toolTip(), this);
    });
    m_jetzt = ziel();
    m_von = m_jetzt;
}

void StatusChip::setRole(std::optional<VeylColorRole> role)
{
    if (role == m_role)
        return;
    m_von = m_jetzt;
    m_role = std::move(role);
    m_animation->stop();
    m_animation->start();
}

StatusChip::Farben StatusChip::ziel() const
{
    if (m_role)
        return {m_role->container, m_role->base, m_role->onContainer, m_role->base};
    const VeylColors colors = VeylContext::veylColors(this);
    return {colors.surfaceSunken, colors.outline, colors.textMuted, colors.textMuted};
}

StatusChip::Farben StatusChip::farben() const { return m_animation->state() == QAbstractAnimation::Running ? m_jetzt : ziel(); }

QSize StatusChip::pillSize() const
{
    QFont schrift = font();
    schrift.setWeight(QFont::DemiBold);
    const QFontMetrics mass(schrift);
    const int breite = 8 + 16 + 4 + mass.horizontalAdvance(text()) + 8;
    const int hoehe = 4 + std::max(16, mass.height()) + 4;
    return QSize(breite, hoehe);
}

QSize StatusChip::sizeHint() const
{
    const QSize pill = pillSize();
    if (!m_onTap)
        return pill;
    return QSize(std::max(48, pill.width()), std::max(48, pill.height()));
}

QRect StatusChip::pillRect() const
{
    const QSize pill = pillSize();
    return QRect(QPoint((width() - pill.width()) / 2, (height() - pill.height()) / 2), pill);
}

bool StatusChip::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The tooltip comes after 500 ms of hovering (the timer below).
        event->accept();
        return true;
    case QEvent::Enter:
        m_tooltipTimer->start();
        break;
    case QEvent::Leave:
        m_tooltipTimer->stop();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (!m_onTap) {
            event->ignore();
            return false;
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        if (m_animation->state() != QAbstractAnimation::Running)
            m_jetzt = ziel();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void StatusChip::paintEvent(QPaintEvent*)
{
    const Farben f = farben();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int rand = m_emphasis ? 2 : 1;
    const QRectF pill = QRectF(pillRect()).adjusted(rand / 2.0, rand / 2.0, -rand / 2.0, -rand / 2.0);
    p.setBrush(f.hintergrund);
    p.setPen(QPen(f.rand, rand));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRect innen = pillRect().adjusted(8, 4, -8, -4);
    VeylIcons::paint(p, QRectF(innen.left(), innen.center().y() - 8 + 1, 16, 16), m_icon, f.symbol, 16);
    QFont schrift = font();
    schrift.setWeight(QFont::DemiBold);
    p.setFont(schrift);
    p.setPen(f.text);
    p.drawText(QRect(innen.left() + 20, innen.top(), innen.width() - 20, innen.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(f.rand, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace veyl::legacy::roster_admin
