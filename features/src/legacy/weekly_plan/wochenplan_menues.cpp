#include "legacy/weekly_plan/wochenplan_menues.h"

#include "legacy/weekly_plan/wochenplan_zelle.h"

#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "adaptive/veyl_context.h"
#include "adaptive/veyl_window.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "day_document/day_status.h"
#include "home/drawer/veyl_close_wait.h"
#include "roster/day_status_darstellung.h"
#include "roster_admin/wochenplan_tag.h"
#include "roster_admin/wochenplan_texte.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace veyl::legacy::weekly_plan {

using day_document::DayStatus;
using ::veyl::roster_admin::WochenplanTag;
using roster_ui::DayStatusDarstellung;

namespace {

constexpr int kMenueSymbol = 20;
constexpr int kMenueRandLinks = 12;
constexpr int kMenueTextAbstand = 12;
constexpr int kMenueRandRechts = 20;
constexpr int kMenueMindestBreite = 180;
constexpr int kTageskopfHaken = 18;

const DayStatusDarstellung& menueDarstellung(ZellAktion aktion)
{
    if (const std::optional<DayStatus> s = ZellAktionen::status(aktion))
        return DayStatusDarstellung::fuerTag(*s, false);
    return DayStatusDarstellung::fuerTag(DayStatus::none, true);
}

} // namespace

// --- Cell actions ----------------------------------------------------------------

namespace ZellAktionen {

const QList<ZellAktion>& alle()
{
    static const QList<ZellAktion> liste{
        ZellAktion::dienstplan,  ZellAktion::kopieren,   ZellAktion::einfuegen,
        ZellAktion::bereitschaft, ZellAktion::verfuegbar, ZellAktion::frei,
        ZellAktion::wunschfrei,  ZellAktion::urlaub,     ZellAktion::krank,
        ZellAktion::quittieren,  ZellAktion::quittierungAufheben, ZellAktion::storno,
        ZellAktion::stornoAufheben, ZellAktion::loeschen,
    };
    return liste;
}

QString text(ZellAktion aktion)
{
    switch (aktion) {
    case ZellAktion::dienstplan:
        return QStringLiteral("Dienstplan öffnen");
    case ZellAktion::kopieren:
        return QStringLiteral("Kopieren");
    case ZellAktion::einfuegen:
        return QStringLiteral("Einfügen");
    case ZellAktion::bereitschaft:
        return QStringLiteral("Bereitschaft");
    case ZellAktion::verfuegbar:
        return QStringLiteral("Verfügbar / Nicht verplant");
    case ZellAktion::frei:
        return QStringLiteral("Frei");
    case ZellAktion::wunschfrei:
        return QStringLiteral("Wunschfrei");
    case ZellAktion::urlaub:
        return QStringLiteral("Urlaub");
    case ZellAktion::krank:
        return QStringLiteral("Krank");
    case ZellAktion::quittieren:
        return QStringLiteral("Quittieren (Bestätigt)");
    case ZellAktion::quittierungAufheben:
        return QStringLiteral("Quittierung aufheben");
    case ZellAktion::storno:
        return QStringLiteral("Storno");
    case ZellAktion::stornoAufheben:
        return QStringLiteral("Storno aufheben");
    case ZellAktion::loeschen:
        return QStringLiteral("Löschen");
    }
    return {};
}

QString symbol(ZellAktion aktion)
{
    if (bereitschaftOderStatus(aktion) && aktion != ZellAktion::bereitschaft)
        return menueDarstellung(aktion).symbol;
    switch (aktion) {
    case ZellAktion::dienstplan:
        return QStringLiteral("edit_calendar");
    case ZellAktion::kopieren:
        return QStringLiteral("content_copy");
    case ZellAktion::einfuegen:
        return QStringLiteral("content_paste");
    case ZellAktion::bereitschaft:
        return QStringLiteral("phone_in_talk");
    case ZellAktion::quittieren:
        return QStringLiteral("check_circle_outline");
    case ZellAktion::quittierungAufheben:
        return QStringLiteral("lock_open");
    case ZellAktion::storno:
        return QStringLiteral("block");
    case ZellAktion::stornoAufheben:
        return QStringLiteral("settings_backup_restore");
    case ZellAktion::loeschen:
        return QStringLiteral("delete_outline");
    default:
        return {};
    }
}

QColor farbe(ZellAktion aktion, const VeylColors& farben)
{
    if (bereitschaftOderStatus(aktion))
        return menueDarstellung(aktion).rolle(farben).base;
    switch (aktion) {
    case ZellAktion::quittieren:
        return farben.success.base;
    case ZellAktion::storno:
        return farben.warning.base;
    case ZellAktion::loeschen:
        return farben.danger.base;
    default:
        return farben.textMuted;
    }
}

std::optional<DayStatus> status(ZellAktion aktion)
{
    switch (aktion) {
    case ZellAktion::verfuegbar:
        return DayStatus::verfuegbar;
    case ZellAktion::frei:
        return DayStatus::frei;
    case ZellAktion::wunschfrei:
        return DayStatus::wunschfrei;
    case ZellAktion::urlaub:
        return DayStatus::urlaub;
    case ZellAktion::krank:
        return DayStatus::krank;
    default:
        return std::nullopt;
    }
}

bool bereitschaftOderStatus(ZellAktion aktion)
{
    return aktion == ZellAktion::bereitschaft || status(aktion).has_value();
}

bool trennerVor(const QList<ZellAktion>& aktionen, int index)
{
    if (index <= 0 || index >= aktionen.size())
        return false;
    if (aktionen[index] == ZellAktion::dienstplan)
        return true;
    return bereitschaftOderStatus(aktionen[index]) != bereitschaftOderStatus(aktionen[index - 1]);
}

} // namespace ZellAktionen

QList<ZellAktion> zellAktionen(const WochenplanTag& tag, bool geladen, std::optional<ZellSperre> sperre,
                               bool ablageVoll)
{
    if (!geladen)
        return {ZellAktion::dienstplan};
    const bool editierbar = !sperre && tag.lesbar;
    const bool monatGesperrt = sperre == ZellSperre::monatGesperrt;
    QList<ZellAktion> liste;
    if (tag.lesbar && tag.inhalt.planInhalt)
        liste << ZellAktion::kopieren;
    if (editierbar && ablageVoll)
        liste << ZellAktion::einfuegen;
    if (editierbar)
        liste << ZellAktion::bereitschaft << ZellAktion::verfuegbar << ZellAktion::frei << ZellAktion::wunschfrei
              << ZellAktion::urlaub << ZellAktion::krank;
    if (!monatGesperrt && !tag.quittiert && tag.bestaetigung == ::veyl::roster_admin::Bestaetigung::Stand::bestaetigt)
        liste << ZellAktion::quittieren;
    if (!monatGesperrt && tag.quittiert)
        liste << ZellAktion::quittierungAufheben;
    if (editierbar && tag.inhalt.hatPlanSchicht)
        liste << ZellAktion::storno;
    if (editierbar && tag.inhalt.hatStornierteSchicht)
        liste << ZellAktion::stornoAufheben;
    if (editierbar && tag.inhalt.planInhalt)
        liste << ZellAktion::loeschen;
    liste << ZellAktion::dienstplan;
    return liste;
}

// --- Cell menu -----------------------------------------------------------------------

ZellMenue::ZellMenue(QList<ZellAktion> aktionen, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_aktionen(std::move(aktionen))
{
    setObjectName(QStringLiteral("zellMenue"));
    setAttribute(Qt::WA_TranslucentBackground, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

QRect ZellMenue::zeilenRect(int index) const
{
    int y = 4;
    for (int i = 0; i < m_aktionen.size(); ++i) {
        if (ZellAktionen::trennerVor(m_aktionen, i))
            y += kTrenner;
        if (i == index)
            return QRect(0, y, width(), kZeile);
        y += kZeile;
    }
    return {};
}

QSize ZellMenue::sizeHint() const
{
    const QFontMetrics fm(font());
    int breite = 0;
    int hoehe = 8;
    for (int i = 0; i < m_aktionen.size(); ++i) {
        breite = std::max(breite, fm.horizontalAdvance(ZellAktionen::text(m_aktionen[i])));
        hoehe += kZeile + (ZellAktionen::trennerVor(m_aktionen, i) ? kTrenner : 0);
    }
    breite += kMenueRandLinks + kMenueSymbol + kMenueTextAbstand + kMenueRandRechts;
    return {std::max(breite, kMenueMindestBreite), hoehe};
}

QPoint ZellMenue::lage(const QPoint& anker, const QSize& groesse, const QRect& bildschirm)
{
    // Below and right of the 1 × 1 anchor; flipped to the other side where
    // it would leave the screen, and kept inside it.
    int x = anker.x() + 1;
    int y = anker.y() + 1;
    if (x + groesse.width() > bildschirm.right() + 1)
        x = anker.x() - groesse.width();
    if (y + groesse.height() > bildschirm.bottom() + 1)
        y = anker.y() - groesse.height();
    x = std::clamp(x, bildschirm.left(), std::max(bildschirm.left(), bildschirm.right() + 1 - groesse.width()));
    y = std::clamp(y, bildschirm.top(), std::max(bildschirm.top(), bildschirm.bottom() + 1 - groesse.height()));
    return {x, y};
}

void ZellMenue::oeffnen(const QPoint& global)
{
    QScreen* bildschirm = QGuiApplication::screenAt(global);
    if (!bildschirm)
        bildschirm = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    resize(sizeHint());
    const QRect flaeche = bildschirm ? bildschirm->availableGeometry() : QRect(global, size());
    move(lage(global, size(), flaeche));
    show();
    setFocus(Qt::PopupFocusReason);
}

void ZellMenue::waehlen(ZellAktion aktion)
{
    if (!m_aktionen.contains(aktion))
        return;
    m_gewaehlt = aktion;
    close();
}

int ZellMenue::zeileBei(const QPoint& punkt) const
{
    for (int i = 0; i < m_aktionen.size(); ++i)
        if (zeilenRect(i).contains(punkt))
            return i;
    return -1;
}

void ZellMenue::paintEvent(QPaintEvent*)
{
    const VeylColors farben = VeylContext::veylColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), farben.surfaceRaised);
    p.setPen(farben.outline);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (int i = 0; i < m_aktionen.size(); ++i) {
        const ZellAktion aktion = m_aktionen[i];
        const QRect zeile = zeilenRect(i);
        if (ZellAktionen::trennerVor(m_aktionen, i))
            p.fillRect(QRect(0, zeile.top() - kTrenner / 2, width(), 1), farben.divider);
        if (i == m_hover) {
            QColor hover = farben.text;
            hover.setAlphaF(0.08);
            p.fillRect(zeile, hover);
        }
        VeylIcons::paint(p, QRectF(kMenueRandLinks, zeile.top(), kMenueSymbol, zeile.height()),
                         ZellAktionen::symbol(aktion), ZellAktionen::farbe(aktion, farben), kMenueSymbol);
        p.setPen(farben.text);
        p.setFont(font());
        const int x = kMenueRandLinks + kMenueSymbol + kMenueTextAbstand;
        p.drawText(QRect(x, zeile.top(), width() - x - kMenueRandRechts / 2, zeile.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, ZellAktionen::text(aktion));
    }
}

void ZellMenue::mouseMoveEvent(QMouseEvent* event)
{
    const int zeile = zeileBei(event->position().toPoint());
    if (zeile != m_hover) {
        m_hover = zeile;
        update();
    }
}

void ZellMenue::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    const int zeile = zeileBei(event->position().toPoint());
    if (zeile >= 0)
        waehlen(m_aktionen[zeile]);
}

void ZellMenue::keyPressEvent(QKeyEvent* event)
{
    const int anzahl = int(m_aktionen.size());
    switch (event->key()) {
    case Qt::Key_Down:
        m_hover = anzahl ? (m_hover + 1) % anzahl : -1;
        update();
        return;
    case Qt::Key_Up:
        m_hover = anzahl ? (m_hover <= 0 ? anzahl - 1 : m_hover - 1) : -1;
        update();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_hover >= 0 && m_hover < anzahl)
            waehlen(m_aktionen[m_hover]);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ZellMenue::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_beendet)
        return;
    m_beendet = true;
    emit beendet();
}

QCoro::Task<std::optional<ZellAktion>> zellMenueZeigen(QPointer<QWidget> kontext, QPoint global,
                                                       QList<ZellAktion> aktionen)
{
    if (aktionen.isEmpty())
        co_return std::nullopt;
    QPointer<ZellMenue> menue = new ZellMenue(std::move(aktionen), kontext.data());
    menue->oeffnen(global);
    co_await home::veylUntilClosed(menue.data(), &ZellMenue::beendet);
    if (!menue)
        co_return std::nullopt;
    const std::optional<ZellAktion> wahl = menue->gewaehlt();
    menue->deleteLater();
    co_return wahl;
}

// --- Day-head menu ------------------------------------------------------------------

QString tageskopfText(TageskopfWahl wahl)
{
    switch (wahl) {
    case TageskopfWahl::alle:
        return QStringLiteral("Alles anzeigen");
    case TageskopfWahl::einplanbar:
        return QStringLiteral("Nur Einplanbare (kein Dienst, nicht U/K/F)");
    case TageskopfWahl::bereitschaft:
        return QStringLiteral("Nur Bereitschaft");
    case TageskopfWahl::sortieren:
        return QStringLiteral("Nach Dienstbeginn sortieren");
    case TageskopfWahl::sortierungAufheben:
        return QStringLiteral("Sortierung aufheben");
    }
    return {};
}

namespace {

// One dense row of the day-head menu: a check mark or its empty place,
// then the text.
class TageskopfZeile : public QAbstractButton {
public:
    TageskopfZeile(const QString& text, bool markiert, bool kritisch, QWidget* parent)
        : QAbstractButton(parent), m_markiert(markiert), m_kritisch(kritisch)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool markiert() const { return m_markiert; }
    QSize sizeHint() const override
    {
        return {16 + kTageskopfHaken + 16 + fontMetrics().horizontalAdvance(text()) + 16, 40};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColors farben = VeylContext::veylColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            QColor hover = farben.text;
            hover.setAlphaF(hasFocus() ? 0.12 : 0.06);
            p.fillRect(rect(), hover);
        }
        const QColor schrift = m_kritisch ? farben.danger.base : farben.text;
        if (m_markiert)
            VeylIcons::paint(p, QRectF(16, 0, kTageskopfHaken, height()), QStringLiteral("check"), schrift,
                             kTageskopfHaken);
        p.setPen(schrift);
        const int x = 16 + kTageskopfHaken + 16;
        p.drawText(QRect(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    bool m_markiert;
    bool m_kritisch;
};

std::optional<TageskopfWahl> tageskopfMarkiert(FilterOption filter, bool sortiert, TageskopfWahl wahl)
{
    switch (wahl) {
    case TageskopfWahl::alle:
        return filter == FilterOption::all ? std::optional(wahl) : std::nullopt;
    case TageskopfWahl::einplanbar:
        return filter == FilterOption::availableOnly ? std::optional(wahl) : std::nullopt;
    case TageskopfWahl::bereitschaft:
        return filter == FilterOption::standbyOnly ? std::optional(wahl) : std::nullopt;
    case TageskopfWahl::sortieren:
        return sortiert ? std::optional(wahl) : std::nullopt;
    case TageskopfWahl::sortierungAufheben:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

TageskopfInhalt::TageskopfInhalt(const QDate& tag, FilterOption filter, bool sortiert, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tageskopfInhalt"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 8, 0, 8);
    spalte->setSpacing(0);
    QLabel* titel = VeylStyle::label(::veyl::roster_admin::tagText(tag), "titleMedium", this);
    titel->setObjectName(QStringLiteral("tageskopf-tag"));
    titel->setContentsMargins(16, 4, 16, 8);
    spalte->addWidget(titel);
    const auto ueberschrift = [this, spalte](const QString& text) {
        QLabel* label = VeylStyle::label(text, "labelLarge", this);
        VeylStyle::setTone(label, "muted");
        label->setContentsMargins(16, 8, 16, 4);
        spalte->addWidget(label);
    };
    const auto option = [this, spalte, filter, sortiert](TageskopfWahl wahl, bool kritisch) {
        const std::optional<TageskopfWahl> markiert = tageskopfMarkiert(filter, sortiert, wahl);
        if (markiert)
            m_markiert << *markiert;
        auto* zeile = new TageskopfZeile(tageskopfText(wahl), markiert.has_value(), kritisch, this);
        zeile->setObjectName(QStringLiteral("tageskopf-%1").arg(int(wahl)));
        connect(zeile, &QAbstractButton::clicked, this, [this, wahl] { emit gewaehlt(wahl); });
        spalte->addWidget(zeile);
        m_knoepfe.append({wahl, zeile});
    };
    ueberschrift(QStringLiteral("Filter"));
    option(TageskopfWahl::alle, false);
    option(TageskopfWahl::einplanbar, false);
    option(TageskopfWahl::bereitschaft, false);
    spalte->addSpacing(4);
    spalte->addWidget(VeylStyle::divider(this));
    spalte->addSpacing(4);
    ueberschrift(QStringLiteral("Sortierung"));
    option(TageskopfWahl::sortieren, false);
    if (sortiert)
        option(TageskopfWahl::sortierungAufheben, true);
}

QList<TageskopfWahl> TageskopfInhalt::optionen() const
{
    QList<TageskopfWahl> liste;
    for (const auto& [wahl, knopf] : m_knoepfe)
        liste << wahl;
    return liste;
}

QAbstractButton* TageskopfInhalt::knopf(TageskopfWahl wahl) const
{
    for (const auto& [w, knopf] : m_knoepfe)
        if (w == wahl)
            return knopf;
    return nullptr;
}

QCoro::Task<std::optional<TageskopfWahl>> tageskopfMenue(QPointer<QWidget> kontext, QDate tag, FilterOption filter,
                                                         bool sortiert)
{
    if (!kontext)
        co_return std::nullopt;
    auto* inhalt = new TageskopfInhalt(tag, filter, sortiert);
    auto wahl = std::make_shared<std::optional<TageskopfWahl>>();
    const bool alsBlatt = !mitMaus(kontext.data())
                          && !VeylContext::widthAtLeast(kontext.data(), VeylWindowClass::expanded);
    if (alsBlatt) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(inhalt);
        QPointer<VeylBottomSheet> blatt = new VeylBottomSheet(kontext.data(), scroll, 0.9, 560);
        blatt->setObjectName(QStringLiteral("tageskopfMenue"));
        QObject::connect(inhalt, &TageskopfInhalt::gewaehlt, blatt.data(), [wahl, b = blatt.data()](TageskopfWahl w) {
            *wahl = w;
            b->done(1);
        });
        co_await home::veylUntilClosed(blatt.data(), &VeylOverlay::finished);
        co_return *wahl;
    }
    auto* dialog = new QDialog(kontext->window());
    dialog->setObjectName(QStringLiteral("tageskopfMenue"));
    dialog->setWindowTitle(::veyl::roster_admin::tagText(tag));
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(0, 12, 0, 12);
    inhalt->setParent(dialog);
    spalte->addWidget(inhalt);
    QObject::connect(inhalt, &TageskopfInhalt::gewaehlt, dialog, [wahl, dialog](TageskopfWahl w) {
        *wahl = w;
        dialog->accept();
    });
    const int antwort = co_await wagon_list_pro::dialogAntwort(dialog);
    if (antwort != QDialog::Accepted)
        co_return std::nullopt;
    co_return *wahl;
}

// --- Move question ---------------------------------------------------------------------

std::optional<QString> belegungText(const WochenplanTag& tag)
{
    if (tag.status != DayStatus::none)
        return day_document::label(tag.status);
    if (tag.schichten.isEmpty()) {
        if (!tag.hotel.trimmed().isEmpty())
            return QStringLiteral("Hotel ") + tag.hotel.trimmed();
        return std::nullopt;
    }
    QStringList teile;
    for (const ::veyl::roster_admin::WochenplanSchicht& schicht : tag.schichten) {
        QStringList stuecke;
        if (!schicht.taetigkeit.trimmed().isEmpty())
            stuecke << schicht.taetigkeit.trimmed();
        const QString zeitText = zeit(schicht);
        if (!zeitText.isEmpty())
            stuecke << zeitText;
        if (!stuecke.isEmpty())
            teile << stuecke.join(QLatin1Char(' '));
    }
    if (teile.isEmpty())
        return QString::number(tag.schichten.size()) + QStringLiteral(" Schicht(en)");
    return teile.join(QStringLiteral(", "));
}

QString verschiebenFrageText(const QDate& quellTag, const QString& quellName, const QDate& zielTag,
                             const QString& zielName, bool gleicherMitarbeiter)
{
    if (gleicherMitarbeiter)
        return QStringLiteral("Eintrag verschieben auf ") + ::veyl::roster_admin::tagText(zielTag) + QLatin1Char('?');
    return QStringLiteral("Eintrag vom ") + ::veyl::roster_admin::tagText(quellTag) + QStringLiteral(" (") + quellName
           + QStringLiteral(")\nverschieben zu ") + zielName + QStringLiteral(" am ") + ::veyl::roster_admin::tagText(zielTag)
           + QLatin1Char('?');
}

namespace {

// A box in one colour role: the role's container, bordered in its base,
// texts in its on-container colour.
struct VerschiebenKasten {
    QFrame* rahmen;
    QVBoxLayout* spalte;
    VeylColorRole rolle;

    QLabel* zeile(const QString& text, bool stark = false, int groesse = 0)
    {
        auto* label = new QLabel(text, rahmen);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        QFont schrift = label->font();
        if (stark)
            schrift.setBold(true);
        if (groesse > 0)
            schrift.setPixelSize(groesse);
        label->setFont(schrift);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, rolle.onContainer);
        label->setPalette(palette);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                 .arg(veylColorToHex(rolle.onContainer)));
        spalte->addWidget(label);
        return label;
    }
};

VerschiebenKasten verschiebenKasten(QWidget* parent, QVBoxLayout* ziel, const VeylColorRole& rolle,
                                    const char* name)
{
    auto* rahmen = new QFrame(parent);
    rahmen->setObjectName(QString::fromLatin1(name));
    rahmen->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                              .arg(QString::fromLatin1(name), veylColorToHex(rolle.container),
                                   veylColorToHex(rolle.base)));
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(12, 10, 12, 10);
    spalte->setSpacing(4);
    ziel->addWidget(rahmen);
    return {rahmen, spalte, rolle};
}

} // namespace

QDialog* verschiebenDialog(QWidget* parent, const VerschiebenFrage& frage)
{
    // An occupation that says nothing counts as no occupation.
    const bool ersetzen = frage.belegung && !frage.belegung->trimmed().isEmpty();
    const VeylColors farben = VeylContext::veylColors(parent);
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("verschiebenFrage"));
    const QString titelText = ersetzen ? QStringLiteral("Eintrag ersetzen?") : QStringLiteral("Schicht verschieben?");
    dialog->setWindowTitle(titelText);
    auto* aussen = new QVBoxLayout(dialog);
    aussen->setContentsMargins(24, 20, 24, 16);
    aussen->setSpacing(14);
    QLabel* titel = VeylStyle::label(titelText, "titleLarge", dialog);
    titel->setObjectName(QStringLiteral("titel"));
    aussen->addWidget(titel);

    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(10);
    QLabel* text = VeylStyle::label(frage.frage, "bodyMedium", inhalt);
    text->setObjectName(QStringLiteral("frage"));
    text->setWordWrap(true);
    spalte->addWidget(text);

    if (ersetzen) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.danger, "kasten-belegt");
        k.zeile(QStringLiteral("Auf dem Zieltag steht bereits:"), true);
        k.zeile(*frage.belegung);
        k.zeile(QStringLiteral("Dieser Plan wird dabei ersetzt. Rückgängig ist danach möglich."), false, 12);
    }
    if (frage.zielStatusBleibt) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.warning, "kasten-zielstatus");
        k.zeile(QStringLiteral("Am Zieltag bleibt „") + day_document::label(*frage.zielStatusBleibt)
                + QStringLiteral("“ stehen – die Schicht steht dann trotzdem dort (Konflikt)."));
    }
    if (frage.quelleStatusBleibt) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.info, "kasten-quellstatus");
        k.zeile(QStringLiteral("Am Quelltag bleibt „") + day_document::label(*frage.quelleStatusBleibt)
                + QStringLiteral("“ stehen – der Status gehört dem Mitarbeiter, verschoben wird nur die Schicht."));
    }
    if (!frage.bleibtStehen.isEmpty()) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.info, "kasten-zielbleibt");
        k.zeile(QStringLiteral("Am Zieltag bleibt stehen: ") + ::veyl::roster_admin::schutzListe(frage.bleibtStehen)
                + QLatin1Char('.'));
    }
    if (!frage.bleibtAmQuelltag.isEmpty()) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.info, "kasten-quellbleibt");
        k.zeile(QStringLiteral("Am Quelltag bleibt stehen: ") + ::veyl::roster_admin::schutzListe(frage.bleibtAmQuelltag)
                + QStringLiteral(" – verschoben wird nur der Plan."));
    }
    std::vector<::veyl::roster_admin::EinsatzMangel> konflikte;
    std::vector<::veyl::roster_admin::EinsatzMangel> hinweise;
    for (const ::veyl::roster_admin::EinsatzMangel& mangel : frage.maengel) {
        if (mangel.art == ::veyl::roster_admin::EinsatzMangelArt::schichtTrotzAbwesenheit)
            continue;
        (mangel.istKonflikt() ? konflikte : hinweise).push_back(mangel);
    }
    if (!konflikte.empty()) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.warning, "kasten-konflikte");
        k.zeile(frage.zielName + QStringLiteral(" ist dafür nicht freigegeben:"), true);
        for (const ::veyl::roster_admin::EinsatzMangel& mangel : konflikte)
            k.zeile(QStringLiteral("• ") + mangel.beschreibung());
        k.zeile(QStringLiteral("Verschieben ist möglich, der Einsatz wäre aber nachweislich ungedeckt."), false, 12);
    }
    if (!hinweise.empty()) {
        VerschiebenKasten k = verschiebenKasten(inhalt, spalte, farben.info, "kasten-hinweise");
        for (const ::veyl::roster_admin::EinsatzMangel& mangel : hinweise)
            k.zeile(frage.zielName + QStringLiteral(": ") + mangel.beschreibung()
                    + QStringLiteral(" – ob die Freigabe vorliegt, steht nicht fest."));
    }
    spalte->addStretch(1);
    scroll->setWidget(inhalt);
    // Room for the text at 440 and the scroll bar beside it; as high as the
    // content at that width, up to 480.
    constexpr int kFrageBreite = 440;
    constexpr int kFrageHoeheMax = 480;
    const int leiste = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    scroll->setMinimumWidth(kFrageBreite + leiste);
    const int inhaltHoehe = spalte->hasHeightForWidth() ? spalte->heightForWidth(kFrageBreite)
                                                        : inhalt->sizeHint().height();
    scroll->setMinimumHeight(std::min(inhaltHoehe, kFrageHoeheMax));
    aussen->addWidget(scroll, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addStretch(1);
    QPushButton* abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"), dialog);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    QObject::connect(abbrechen, &QAbstractButton::clicked, dialog, &QDialog::reject);
    knoepfe->addWidget(abbrechen);
    QPushButton* bestaetigen = VeylStyle::filledButton(
        ersetzen ? QStringLiteral("Ersetzen") : QStringLiteral("Verschieben"), dialog);
    bestaetigen->setObjectName(QStringLiteral("bestaetigen"));
    if (ersetzen) {
        const VeylColorScheme schema = VeylContext::colors(parent);
        const QColor grund = farben.danger.base;
        const QColor schrift = VeylContrast::readableOn(grund, schema.surface, schema.onError);
        bestaetigen->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                                       .arg(veylColorToHex(grund), veylColorToHex(schrift)));
    }
    QObject::connect(bestaetigen, &QAbstractButton::clicked, dialog, &QDialog::accept);
    knoepfe->addWidget(bestaetigen);
    aussen->addLayout(knoepfe);
    return dialog;
}

QCoro::Task<bool> verschiebenFragen(QPointer<QWidget> kontext, VerschiebenFrage frage)
{
    if (!kontext)
        co_return false;
    QDialog* dialog = verschiebenDialog(kontext->window(), frage);
    const int antwort = co_await wagon_list_pro::dialogAntwort(dialog);
    co_return antwort == QDialog::Accepted;
}

} // namespace veyl::legacy::weekly_plan
