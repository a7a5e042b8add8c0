#include "legacy/roster/wochenuebersicht.h"

#include "legacy/roster/dienstplan_konstanten.h"
#include "legacy/roster/dienstplan_view_model.h"
#include "legacy/roster/schichtpapiere_im_dienstplan.h"

#include "features/roster_day/shift_time_controls.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "roster/day_status_darstellung.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::legacy::roster {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using roster_ui::DayStatusDarstellung;

namespace {

const QLocale& deutsch()
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german;
}

QString tagesSchluessel(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// A day document always holds a first shift; one without any content
// counts as none.
std::vector<const ShiftSpecificData*> schichtenMitInhalt(const DayData& day)
{
    std::vector<const ShiftSpecificData*> shifts;
    for (const ShiftSpecificData& shift : day.shifts)
        if (!shift.isEmpty())
            shifts.push_back(&shift);
    return shifts;
}

bool nenntBereitschaft(const ShiftSpecificData& shift)
{
    const QString needle = QStringLiteral("bereitsch");
    return shift.clientName.text().contains(needle, Qt::CaseInsensitive) ||
           shift.activity.text().contains(needle, Qt::CaseInsensitive) ||
           shift.remarks.text().contains(needle, Qt::CaseInsensitive);
}

std::optional<DateTime> beginnVon(const ShiftSpecificData& shift)
{
    return shift.startTime ? shift.startTime : shift.scheduleStartTime;
}

std::optional<DateTime> endeVon(const ShiftSpecificData& shift)
{
    return shift.endTime ? shift.endTime : shift.scheduleEndTime;
}

QString statusWortVon(DayStatus status)
{
    return DayStatusDarstellung::fuerTag(status, false).klassischerText();
}

QColor mitAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QColor ueber(const QColor& base, const QColor& top)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                            float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)), base.alphaF());
}

const QColor kHotelText(0xE6, 0x51, 0x00);

// ---- what a calendar cell and a week card share ----

// Where a day stands in the overview.
struct TagesLage {
    QDate datum;
    bool imMonat = true;
    bool heute = false;
    bool ausgewaehlt = false;
    bool papiere = false;
};

// A day of the overview that a tap chooses: named "<prefix><day key>",
// with its place as properties and the paper mark when new papers wait.
class UebersichtTag : public QWidget {
public:
    UebersichtTag(const QString& prefix, TagesLage lage, std::function<void(const QDate&)> onTap, QWidget* parent)
        : QWidget(parent), m_lage(lage), m_onTap(std::move(onTap))
    {
        setObjectName(prefix + tagesSchluessel(lage.datum));
        setCursor(Qt::PointingHandCursor);
        setProperty("heute", lage.heute);
        setProperty("ausgewaehlt", lage.ausgewaehlt);
    }

protected:
    // The red paper mark, or null without new papers.
    VeylIconView* papierMarke(int size, QWidget* parent) const
    {
        if (!m_lage.papiere)
            return nullptr;
        auto* mark = new VeylIconView(QStringLiteral("attach_file"), size, parent);
        mark->setObjectName(QStringLiteral("schichtpapiere-neu"));
        mark->setColorPicker([](const VeylColors& colors) { return colors.danger.base; });
        return mark;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap(m_lage.datum);
    }

    TagesLage m_lage;

private:
    std::function<void(const QDate&)> m_onTap;
};

// ---- one calendar cell ----

class KalenderZelle : public UebersichtTag {
public:
    KalenderZelle(TagesLage lage, KalenderZellenInhalt inhalt, std::function<void(const QDate&)> onTap, QWidget* parent)
        : UebersichtTag(QStringLiteral("kalender-"), lage, std::move(onTap), parent), m_inhalt(std::move(inhalt))
    {
        setFixedHeight(85);
        setMinimumWidth(30);
        setProperty("zeit", m_inhalt.zeit);
        setProperty("haupt", m_inhalt.haupt);
        setProperty("zweite", m_inhalt.zweite);
        setProperty("status", m_inhalt.statusWort);
        setProperty("hotel", m_inhalt.hotel);
        setProperty("imMonat", lage.imMonat);
        if (VeylIconView* mark = papierMarke(11, this)) {
            mark->move(3, 3);
            mark->setFixedSize(12, 12);
        }
        setToolTip(deutsch().toString(lage.datum, QStringLiteral("dddd, dd.MM.yyyy")));
    }

    QColor hintergrund(const VeylColorScheme& scheme, const VeylColors& colors) const
    {
        // Days of other months step back from the page: greyer than the
        // page in the light theme, raised above it in the dark one.
        const QColor ausserhalb = colors.isDark() ? colors.surfaceRaised : colors.surfaceSunken;
        QColor background = m_lage.imMonat ? scheme.surface : ausserhalb;
        if (m_inhalt.farben)
            background = m_inhalt.farben->background;
        else if (m_inhalt.mitSchichten)
            background = scheme.surfaceContainerHighest;
        if (!m_lage.imMonat)
            background = ueber(ausserhalb, mitAlpha(background, 77));
        if (m_lage.ausgewaehlt)
            background = ueber(background, mitAlpha(scheme.primary, 77));
        return background;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        const QRectF area = rect();
        painter.fillRect(area, hintergrund(scheme, VeylContext::veylColors(this)));

        QColor foreground = m_inhalt.farben ? m_inhalt.farben->foreground : scheme.onSurface;
        if (!m_lage.imMonat)
            foreground = mitAlpha(foreground, 128);

        // Day number.
        QFont number = font();
        number.setPixelSize(10);
        number.setBold(m_lage.heute);
        painter.setFont(number);
        painter.setPen(foreground);
        const QRectF inner = area.adjusted(2, 2, -2, -2);
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width() - 1, 13), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(m_lage.datum.day()));

        // Content.
        double y = inner.top() + 15;
        const auto zeile = [&](const QString& text, double size, bool bold, int alpha, bool tight) {
            if (text.isEmpty())
                return;
            QFont f = font();
            f.setPixelSize(int(size + 0.5));
            f.setBold(bold);
            if (tight)
                f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
            painter.setFont(f);
            QColor c = foreground;
            c.setAlphaF(c.alphaF() * alpha / 255.0);
            painter.setPen(c);
            const QFontMetrics metrics(f);
            const double height = metrics.height();
            painter.drawText(QRectF(inner.left(), y, inner.width(), height), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, int(inner.width())));
            y += height;
        };
        if (!m_inhalt.statusWort.isEmpty()) {
            QFont f = font();
            f.setPixelSize(9);
            f.setWeight(QFont::Black);
            painter.setFont(f);
            painter.setPen(foreground);
            const QFontMetrics metrics(f);
            painter.drawText(QRectF(inner.left(), y, inner.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(m_inhalt.statusWort, Qt::ElideRight, int(inner.width())));
        } else if (m_inhalt.mitSchichten) {
            zeile(m_inhalt.zeit, 9, true, 230, true);
            zeile(m_inhalt.haupt, 9, true, 255, false);
            zeile(m_inhalt.zweite, 7.5, false, 204, false);
        }

        // Hotel.
        if (!m_inhalt.hotel.isEmpty()) {
            const QRectF bar(inner.left(), inner.bottom() - 13, inner.width(), 13);
            QPainterPath path;
            path.addRoundedRect(bar, 3, 3);
            painter.fillPath(path, m_lage.imMonat ? QColor(0xFF, 0xCC, 0x80) : QColor(0xFF, 0xE0, 0xB2, 128));
            VeylIcons::paint(painter, QRectF(bar.left() + 1, bar.top() + 1, 11, 11), QStringLiteral("hotel"), kHotelText,
                             10);
            QFont f = font();
            f.setPixelSize(8);
            painter.setFont(f);
            painter.setPen(kHotelText);
            const QFontMetrics metrics(f);
            const QRectF textArea = bar.adjusted(13, 0, -1, 0);
            painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(m_inhalt.hotel, Qt::ElideRight, int(textArea.width())));
        }

        if (m_lage.heute) {
            painter.setPen(QPen(scheme.primary, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(1, 1, -1, -1));
        }
    }

private:
    KalenderZellenInhalt m_inhalt;
};

// The calendar's grid: seven equal columns, lines of half a point.
class KalenderGitter : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(VeylContext::veylColors(this).divider, 0.5));
        for (QWidget* cell : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRectF r = QRectF(cell->geometry()).adjusted(-0.25, -0.25, 0.25, 0.25);
            painter.drawRect(r);
        }
    }
};

// ---- one week card ----

class WochenKarte : public UebersichtTag {
public:
    WochenKarte(TagesLage lage, WochenKartenInhalt inhalt, std::function<void(const QDate&)> onTap, QWidget* parent)
        : UebersichtTag(QStringLiteral("woche-"), lage, std::move(onTap), parent), m_inhalt(std::move(inhalt))
    {
        auto* row = new QHBoxLayout(this);
        // Strip (6) and margins.
        row->setContentsMargins(6 + 10, 10, 8, 10);
        row->setSpacing(10);

        auto* dateColumn = new QWidget(this);
        dateColumn->setFixedWidth(55);
        auto* dates = new QVBoxLayout(dateColumn);
        dates->setContentsMargins(0, 0, 0, 0);
        dates->setSpacing(0);
        auto* weekday = new QLabel(deutsch().toString(lage.datum, QStringLiteral("ddd")), dateColumn);
        weekday->setObjectName(QStringLiteral("wochentag"));
        QFont bold = weekday->font();
        bold.setPixelSize(14);
        bold.setBold(true);
        weekday->setFont(bold);
        auto* day = new QLabel(lage.datum.toString(QStringLiteral("dd.")), dateColumn);
        QFont dayFont = day->font();
        dayFont.setPixelSize(12);
        day->setFont(dayFont);
        dates->addWidget(weekday, 0, Qt::AlignHCenter);
        dates->addWidget(day, 0, Qt::AlignHCenter);
        if (VeylIconView* mark = papierMarke(14, dateColumn)) {
            mark->setToolTip(QStringLiteral("Neue Schichtpapiere"));
            dates->addWidget(mark, 0, Qt::AlignHCenter);
        }
        dates->addStretch(1);
        row->addWidget(dateColumn);

        m_trenner = new QWidget(this);
        m_trenner->setObjectName(QStringLiteral("trenner"));
        m_trenner->setFixedWidth(m_inhalt.hotel.isEmpty() ? 1 : 3);
        m_trenner->setAutoFillBackground(false);
        row->addWidget(m_trenner);

        auto* content = new QWidget(this);
        auto* lines = new QVBoxLayout(content);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        if (!m_inhalt.schichten.isEmpty()) {
            for (const WochenSchicht& shift : m_inhalt.schichten) {
                auto* time = new QLabel(shift.zeit, content);
                time->setObjectName(QStringLiteral("zeit"));
                QFont timeFont = time->font();
                timeFont.setPixelSize(14);
                timeFont.setWeight(QFont::Black);
                time->setFont(timeFont);
                auto* place = new QLabel(shift.ort, content);
                place->setObjectName(QStringLiteral("ort"));
                place->setWordWrap(true);
                QFont placeFont = place->font();
                placeFont.setPixelSize(13);
                place->setFont(placeFont);
                lines->addWidget(time);
                lines->addWidget(place);
            }
            if (!m_inhalt.hotel.isEmpty()) {
                auto* box = new QFrame(content);
                box->setObjectName(QStringLiteral("hotel"));
                box->setStyleSheet(QStringLiteral("#hotel { background: #FFF3E0; border-radius: 6px; }"));
                auto* boxRow = new QHBoxLayout(box);
                boxRow->setContentsMargins(6, 3, 6, 3);
                boxRow->setSpacing(4);
                auto* icon = new VeylIconView(QStringLiteral("hotel"), 14, box);
                icon->setColor(kHotelText);
                boxRow->addWidget(icon);
                auto* name = new QLabel(m_inhalt.hotel, box);
                name->setObjectName(QStringLiteral("hotelName"));
                QFont italic = name->font();
                italic.setItalic(true);
                italic.setPixelSize(12);
                name->setFont(italic);
                name->setStyleSheet(QStringLiteral("color: #E65100;"));
                boxRow->addWidget(name, 1);
                lines->addSpacing(4);
                lines->addWidget(box);
            }
        } else if (!m_inhalt.statusWort.isEmpty()) {
            auto* word = new QLabel(m_inhalt.statusWort, content);
            word->setObjectName(QStringLiteral("status"));
            QFont wordFont = word->font();
            wordFont.setPixelSize(16);
            wordFont.setBold(true);
            wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
            word->setFont(wordFont);
            word->setStyleSheet(QStringLiteral("color: #757575;"));
            lines->addWidget(word);
        } else {
            auto* empty = new QLabel(m_inhalt.leer, content);
            empty->setObjectName(QStringLiteral("leer"));
            QFont italic = empty->font();
            italic.setItalic(m_inhalt.geladen);
            italic.setPixelSize(13);
            empty->setFont(italic);
            empty->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
            lines->addWidget(empty);
        }
        lines->addStretch(1);
        row->addWidget(content, 1);

        auto* chevron = new VeylIconView(QStringLiteral("chevron_right"), 20, this);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -3);
        // Shadow: higher for the selected day.
        const int lift = m_lage.ausgewaehlt ? 4 : 2;
        for (int i = lift; i > 0; --i) {
            QPainterPath shadow;
            shadow.addRoundedRect(card.translated(0, i * 0.5), 12, 12);
            painter.fillPath(shadow, QColor(0, 0, 0, 14));
        }
        QPainterPath path;
        path.addRoundedRect(card, 12, 12);
        painter.fillPath(path, m_lage.ausgewaehlt ? scheme.surfaceContainerHighest : scheme.surfaceContainerLow);

        // Left strip in the status's accent.
        QColor accent(0xE0, 0xE0, 0xE0);
        if (m_inhalt.akzent)
            accent = *m_inhalt.akzent;
        else if (!m_inhalt.schichten.isEmpty())
            accent = scheme.primary;
        painter.save();
        painter.setClipPath(path);
        painter.fillRect(QRectF(card.left(), card.top(), 6, card.height()), accent);
        painter.restore();

        // Separator beside the date column.
        const QRect separator = m_trenner->geometry();
        painter.fillRect(separator, m_inhalt.hotel.isEmpty() ? VeylContext::veylColors(this).divider
                                                             : QColor(0xFF, 0x98, 0x00));

        if (m_lage.heute) {
            painter.setPen(QPen(scheme.primary, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }

private:
    WochenKartenInhalt m_inhalt;
    QWidget* m_trenner = nullptr;
};

// The month card's head: a tap folds or unfolds.
class KlappKopf : public QWidget {
public:
    KlappKopf(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

void leeren(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Never called from inside one of the removed widgets' own events.
        delete item->widget();
        delete item;
    }
}

} // namespace

// ---- the rules ----

QList<QDate> kalenderZeilen(const QDate& firstOfMonth)
{
    const QDate first(firstOfMonth.year(), firstOfMonth.month(), 1);
    const QDate start = first.addDays(-(first.dayOfWeek() - 1));
    QList<QDate> rows;
    for (int offset = 0; offset < 42; offset += 7) {
        const QDate monday = start.addDays(offset);
        if (monday > first && monday.month() != first.month())
            break;
        rows.append(monday);
    }
    return rows;
}

bool istBereitschaftstag(const DayData& day)
{
    if (day.dayStatus != DayStatus::none)
        return false;
    for (const ShiftSpecificData* shift : schichtenMitInhalt(day))
        if (nenntBereitschaft(*shift))
            return true;
    return false;
}

KalenderZellenInhalt kalenderZelle(const DayData* day)
{
    KalenderZellenInhalt inhalt;
    if (!day)
        return inhalt;
    inhalt.geladen = true;
    const std::vector<const ShiftSpecificData*> shifts = schichtenMitInhalt(*day);
    inhalt.mitSchichten = !shifts.empty();
    inhalt.farben = DayStatusDarstellung::fuerTag(day->dayStatus, istBereitschaftstag(*day)).farben;
    inhalt.hotel = day->hotelName.text().trimmed();
    if (day->dayStatus != DayStatus::none) {
        inhalt.statusWort = statusWortVon(day->dayStatus);
        return inhalt;
    }
    if (shifts.empty())
        return inhalt;
    const ShiftSpecificData& first = *shifts.front();
    const std::optional<DateTime> start = beginnVon(first);
    const std::optional<DateTime> end = endeVon(first);
    if (start)
        inhalt.zeit = roster_day::formatTime(start) + (end ? QStringLiteral("-") + roster_day::formatTime(end) : QString());
    if (nenntBereitschaft(first)) {
        inhalt.haupt = QStringLiteral("BEREITSCH.");
        return inhalt;
    }
    const QString customer = first.clientName.text().trimmed();
    const QString place = first.locationName.text().trimmed();
    if (!customer.isEmpty()) {
        inhalt.haupt = customer;
        inhalt.zweite = place;
    } else {
        inhalt.haupt = place.isEmpty() ? QStringLiteral("Dienst") : place;
    }
    if (shifts.size() > 1)
        inhalt.haupt += u'+';
    return inhalt;
}

WochenKartenInhalt wochenKarte(const DayData* day)
{
    WochenKartenInhalt inhalt;
    if (!day) {
        inhalt.leer = QStringLiteral("Lade...");
        return inhalt;
    }
    inhalt.geladen = true;
    if (const auto farben = DayStatusDarstellung::fuerTag(day->dayStatus, false).farben)
        inhalt.akzent = farben->strong;
    inhalt.hotel = day->hotelName.text().trimmed();
    for (const ShiftSpecificData* shift : schichtenMitInhalt(*day)) {
        WochenSchicht line;
        const std::optional<DateTime> start = beginnVon(*shift);
        const std::optional<DateTime> end = endeVon(*shift);
        line.zeit = start && end ? roster_day::formatTime(start) + QStringLiteral(" - ") + roster_day::formatTime(end)
                                 : QStringLiteral("Zeit offen");
        const QString customer = shift->clientName.text().trimmed();
        const QString place = shift->locationName.text().trimmed();
        if (!customer.isEmpty() && !place.isEmpty())
            line.ort = customer + QStringLiteral(" • ") + place;
        else if (!customer.isEmpty() || !place.isEmpty())
            line.ort = customer.isEmpty() ? place : customer;
        else
            line.ort = QStringLiteral("Dienst");
        inhalt.schichten.append(line);
    }
    if (inhalt.schichten.isEmpty()) {
        inhalt.statusWort = statusWortVon(day->dayStatus);
        if (inhalt.statusWort.isEmpty())
            inhalt.leer = QStringLiteral("Keine Eintragung");
    }
    return inhalt;
}

QString wochenTitel(const QDate& date)
{
    const QDate monday = date.addDays(-(date.dayOfWeek() - 1));
    const QDate sunday = monday.addDays(6);
    return QStringLiteral("Woche vom ") + monday.toString(QStringLiteral("dd.MM.")) + QStringLiteral(" - ") +
           sunday.toString(QStringLiteral("dd.MM.yyyy"));
}

QString monatsTitel(const QDate& date)
{
    return deutsch().toString(date, QStringLiteral("MMMM yyyy"));
}

PapierBereich papierBereich(const QDate& monat, const QDate& ausgewaehlt)
{
    const QDate first(monat.year(), monat.month(), 1);
    const QDate nextMonth = first.addMonths(1);
    const QDate candidates[] = {first.addDays(-7), QDate(nextMonth.year(), nextMonth.month(), 14),
                                ausgewaehlt.addDays(-7), ausgewaehlt.addDays(7)};
    PapierBereich bereich{candidates[0], candidates[0], {}};
    for (const QDate& date : candidates) {
        bereich.von = std::min(bereich.von, date);
        bereich.bis = std::max(bereich.bis, date);
    }
    bereich.schluessel = tagesSchluessel(bereich.von) + u'-' + tagesSchluessel(bereich.bis);
    return bereich;
}

// ---- the content ----

WeeklyOverviewContent::WeeklyOverviewContent(const QDate& initial, DienstplanViewModel& vm,
                                             std::function<void(const QDate&)> onSelected, Papierquelle papiere,
                                             QWidget* parent)
    : QWidget(parent),
      m_vm(&vm),
      m_onSelected(std::move(onSelected)),
      m_papierquelle(papiere ? std::move(papiere) : Papierquelle(&ungeleseneSchichtpapiere)),
      m_selected(initial),
      m_month(initial.year(), initial.month(), 1)
{
    setObjectName(QStringLiteral("wochenuebersicht"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // 1. The month card.
    auto* monthCard = new QWidget(this);
    monthCard->setObjectName(QStringLiteral("monatsKarte"));
    auto* monthColumn = new QVBoxLayout(monthCard);
    monthColumn->setContentsMargins(8, 4, 8, 4);
    monthColumn->setSpacing(4);
    m_monatKopf = new KlappKopf([this] { setMonatAufgeklappt(!m_aufgeklappt); }, monthCard);
    m_monatKopf->setObjectName(QStringLiteral("monatKopf"));
    {
        auto* head = new QHBoxLayout(m_monatKopf);
        head->setContentsMargins(8, 8, 8, 8);
        auto* icon = new VeylIconView(QStringLiteral("calendar_month"), 22, m_monatKopf);
        veylOnThemeChange(icon, [icon] { icon->setColor(VeylContext::colors(icon).primary); });
        head->addWidget(icon);
        m_monatTitel = new QLabel(m_monatKopf);
        m_monatTitel->setObjectName(QStringLiteral("monatTitel"));
        QFont bold = m_monatTitel->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        m_monatTitel->setFont(bold);
        head->addWidget(m_monatTitel, 1);
        m_klappSymbol = new VeylIconView(QStringLiteral("expand_less"), 24, m_monatKopf);
        head->addWidget(m_klappSymbol);
        veylOnThemeChange(m_monatTitel, [label = m_monatTitel] {
            label->setStyleSheet(QStringLiteral("color: %1;").arg(VeylContext::colors(label).primary.name()));
        });
    }
    monthColumn->addWidget(m_monatKopf);

    m_monatInhalt = new QWidget(monthCard);
    m_monatInhalt->setObjectName(QStringLiteral("monatInhalt"));
    {
        auto* inner = new QVBoxLayout(m_monatInhalt);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        auto* navigation = new QHBoxLayout;
        QPushButton* previous = VeylStyle::textButton(QStringLiteral("Vorheriger"), m_monatInhalt);
        previous->setObjectName(QStringLiteral("monatZurueck"));
        QPushButton* next = VeylStyle::textButton(QStringLiteral("Nächster"), m_monatInhalt);
        next->setObjectName(QStringLiteral("monatVor"));
        next->setLayoutDirection(Qt::RightToLeft);
        veylOnThemeChange(previous, [previous, next] {
            const QColor color = VeylContext::colors(previous).primary;
            previous->setIcon(VeylIcons::icon(QStringLiteral("chevron_left"), color, 18));
            next->setIcon(VeylIcons::icon(QStringLiteral("chevron_right"), color, 18));
        });
        connect(previous, &QPushButton::clicked, this, &WeeklyOverviewContent::vorigerMonat);
        connect(next, &QPushButton::clicked, this, &WeeklyOverviewContent::naechsterMonat);
        navigation->addWidget(previous);
        navigation->addStretch(1);
        navigation->addWidget(next);
        inner->addLayout(navigation);

        auto* header = new QWidget(m_monatInhalt);
        header->setObjectName(QStringLiteral("wochentage"));
        header->setAttribute(Qt::WA_StyledBackground);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 4, 0, 4);
        headerRow->setSpacing(0);
        for (const char* name : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}) {
            auto* label = new QLabel(QString::fromLatin1(name), header);
            label->setAlignment(Qt::AlignCenter);
            QFont bold = label->font();
            bold.setPixelSize(12);
            bold.setBold(true);
            label->setFont(bold);
            headerRow->addWidget(label, 1);
        }
        veylOnThemeChange(header, [header] {
            const VeylColorScheme scheme = VeylContext::colors(header);
            header->setStyleSheet(
                QStringLiteral("#wochentage { background: %1; border-bottom: 1px solid %2; } #wochentage QLabel { color: %3; }")
                    .arg(scheme.primaryContainer.name(), scheme.outlineVariant.name(), scheme.onPrimaryContainer.name()));
        });
        inner->addWidget(header);

        auto* grid = new KalenderGitter(m_monatInhalt);
        grid->setObjectName(QStringLiteral("kalender"));
        m_gitter = new QGridLayout(grid);
        m_gitter->setContentsMargins(0, 0, 0, 0);
        m_gitter->setSpacing(0);
        for (int c = 0; c < 7; ++c)
            m_gitter->setColumnStretch(c, 1);
        inner->addWidget(grid);
    }
    monthColumn->addWidget(m_monatInhalt);
    column->addWidget(monthCard);

    // 2. Divider.
    column->addWidget(VeylStyle::divider(this));

    // 3. The week bar.
    auto* weekBar = new QWidget(this);
    weekBar->setObjectName(QStringLiteral("wochenLeiste"));
    {
        auto* row = new QHBoxLayout(weekBar);
        row->setContentsMargins(4, 2, 4, 2);
        auto* back = new VeylIconButton(QStringLiteral("chevron_left"), QStringLiteral("Vorherige Woche"), weekBar);
        back->setObjectName(QStringLiteral("wocheZurueck"));
        auto* forward = new VeylIconButton(QStringLiteral("chevron_right"), QStringLiteral("Nächste Woche"), weekBar);
        forward->setObjectName(QStringLiteral("wocheVor"));
        connect(back, &QAbstractButton::clicked, this, &WeeklyOverviewContent::vorigeWoche);
        connect(forward, &QAbstractButton::clicked, this, &WeeklyOverviewContent::naechsteWoche);
        m_wochenTitel = new QLabel(weekBar);
        m_wochenTitel->setObjectName(QStringLiteral("wochenTitel"));
        m_wochenTitel->setAlignment(Qt::AlignCenter);
        QFont bold = m_wochenTitel->font();
        bold.setPixelSize(15);
        bold.setBold(true);
        m_wochenTitel->setFont(bold);
        veylOnThemeChange(m_wochenTitel, [label = m_wochenTitel] {
            label->setStyleSheet(QStringLiteral("color: %1;").arg(VeylContext::colors(label).primary.name()));
        });
        row->addWidget(back);
        row->addWidget(m_wochenTitel, 1);
        row->addWidget(forward);
    }
    column->addWidget(weekBar);

    // 4. The week list.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("wochenScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wochenListe = new QWidget(scroll);
    m_wochenListe->setObjectName(QStringLiteral("wochenListe"));
    m_wochenLayout = new QVBoxLayout(m_wochenListe);
    m_wochenLayout->setContentsMargins(12, 8, 12, 12);
    m_wochenLayout->setSpacing(8);
    scroll->setWidget(m_wochenListe);
    column->addWidget(scroll, 1);

    connect(&vm, &DienstplanViewModel::changed, this, [this] {
        papiereAbonnieren();
        neuZeichnen();
    });
    papiereAbonnieren();
    baueKalender();
    baueWoche();

    // After the first frame: the week of the selected day and the month.
    QTimer::singleShot(0, this, [this] {
        if (!m_vm)
            return;
        const DateTime selected = DateTime::local(m_selected.year(), m_selected.month(), m_selected.day());
        const DateTime month = DateTime::local(m_month.year(), m_month.month(), 1);
        detach(m_vm->loadWeekData(selected), this, QStringLiteral("Übersicht: Woche"));
        detach(m_vm->loadMonthData(month), this, QStringLiteral("Übersicht: Monat"));
    });
}

WeeklyOverviewContent::~WeeklyOverviewContent()
{
    m_papierAbo.cancel();
}

QDate WeeklyOverviewContent::heute() const
{
    return m_vm ? m_vm->jetzt().toLocal().date() : QDate::currentDate();
}

const DayData* WeeklyOverviewContent::tag(const QDate& date) const
{
    if (!m_vm)
        return nullptr;
    const int index = m_vm->getPageIndexForDate(DateTime::local(date.year(), date.month(), date.day()));
    if (!isRosterPage(index))
        return nullptr;
    return m_vm->dayAt(index);
}

void WeeklyOverviewContent::papiereAbonnieren()
{
    const PapierBereich bereich = papierBereich(m_month, m_selected);
    if (bereich.schluessel == m_papierSchluessel)
        return;
    m_papierAbo.cancel();
    m_papierSchluessel = bereich.schluessel;
    std::optional<VeylStream<QSet<QString>>> stream =
        m_papierquelle(DateTime::local(bereich.von.year(), bereich.von.month(), bereich.von.day()),
                       DateTime::local(bereich.bis.year(), bereich.bis.month(), bereich.bis.day()));
    if (!stream)
        return;
    QPointer<WeeklyOverviewContent> self(this);
    m_papierAbo = stream->listen(
        [self](const QSet<QString>& days) {
            if (!self)
                return;
            self->m_papiere = days;
            self->neuZeichnen();
        },
        [](std::exception_ptr) {
            // The previous marks stay.
        });
}

void WeeklyOverviewContent::neuZeichnen()
{
    // Notices come in bursts while days load: one rebuild after them.
    if (m_zeichnenAngestossen)
        return;
    m_zeichnenAngestossen = true;
    QTimer::singleShot(0, this, [this] {
        m_zeichnenAngestossen = false;
        baueKalender();
        baueWoche();
    });
}

void WeeklyOverviewContent::baueKalender()
{
    m_monatTitel->setText(monatsTitel(m_month));
    m_klappSymbol->setIconName(m_aufgeklappt ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    m_monatInhalt->setVisible(m_aufgeklappt);

    leeren(m_gitter);
    m_kalenderTage.clear();
    const QList<QDate> rows = kalenderZeilen(m_month);
    m_zeilen = int(rows.size());
    const QDate today = heute();
    const auto onTap = [this](const QDate& date) { waehle(date); };
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 7; ++c) {
            const QDate date = rows[r].addDays(c);
            m_kalenderTage.append(date);
            const TagesLage lage{date, date.month() == m_month.month() && date.year() == m_month.year(),
                                 date == today, date == m_selected, m_papiere.contains(tagesSchluessel(date))};
            m_gitter->addWidget(new KalenderZelle(lage, kalenderZelle(tag(date)), onTap, m_gitter->parentWidget()), r, c);
        }
    }
}

void WeeklyOverviewContent::baueWoche()
{
    m_wochenTitel->setText(wochenTitel(m_selected));
    leeren(m_wochenLayout);
    m_wochenTage.clear();
    const QDate monday = m_selected.addDays(-(m_selected.dayOfWeek() - 1));
    const QDate today = heute();
    const auto onTap = [this](const QDate& date) { waehle(date); };
    for (int i = 0; i < 7; ++i) {
        const QDate date = monday.addDays(i);
        m_wochenTage.append(date);
        const TagesLage lage{date, true, date == today, date == m_selected, m_papiere.contains(tagesSchluessel(date))};
        m_wochenLayout->addWidget(new WochenKarte(lage, wochenKarte(tag(date)), onTap, m_wochenListe));
    }
    m_wochenLayout->addStretch(1);
}

QList<QDate> WeeklyOverviewContent::kalenderTage() const { return m_kalenderTage; }
QList<QDate> WeeklyOverviewContent::wochenTage() const { return m_wochenTage; }
int WeeklyOverviewContent::kalenderZeilenAnzahl() const { return m_zeilen; }

void WeeklyOverviewContent::setMonatAufgeklappt(bool aufgeklappt)
{
    m_aufgeklappt = aufgeklappt;
    m_klappSymbol->setIconName(m_aufgeklappt ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    m_monatInhalt->setVisible(m_aufgeklappt);
}

void WeeklyOverviewContent::vorigerMonat()
{
    m_month = m_month.addMonths(-1);
    if (m_vm)
        detach(m_vm->loadMonthData(DateTime::local(m_month.year(), m_month.month(), 1)), this,
               QStringLiteral("Übersicht: Monat"));
    papiereAbonnieren();
    baueKalender();
}

void WeeklyOverviewContent::naechsterMonat()
{
    m_month = m_month.addMonths(1);
    if (m_vm)
        detach(m_vm->loadMonthData(DateTime::local(m_month.year(), m_month.month(), 1)), this,
               QStringLiteral("Übersicht: Monat"));
    papiereAbonnieren();
    baueKalender();
}

void WeeklyOverviewContent::vorigeWoche()
{
    m_selected = m_selected.addDays(-7);
    if (m_selected.year() != m_month.year() || m_selected.month() != m_month.month())
        m_month = QDate(m_selected.year(), m_selected.month(), 1);
    if (m_vm)
        detach(m_vm->loadWeekData(DateTime::local(m_selected.year(), m_selected.month(), m_selected.day())), this,
               QStringLiteral("Übersicht: Woche"));
    papiereAbonnieren();
    baueKalender();
    baueWoche();
}

void WeeklyOverviewContent::naechsteWoche()
{
    m_selected = m_selected.addDays(7);
    if (m_selected.year() != m_month.year() || m_selected.month() != m_month.month())
        m_month = QDate(m_selected.year(), m_selected.month(), 1);
    if (m_vm)
        detach(m_vm->loadWeekData(DateTime::local(m_selected.year(), m_selected.month(), m_selected.day())), this,
               QStringLiteral("Übersicht: Woche"));
    papiereAbonnieren();
    baueKalender();
    baueWoche();
}

void WeeklyOverviewContent::waehle(const QDate& date)
{
    if (m_onSelected)
        m_onSelected(date);
}

// ---- the page ----

WeeklyOverviewPage::WeeklyOverviewPage(const QDate& initial, DienstplanViewModel& vm,
                                       std::function<void(const QDate&)> onSelected,
                                       WeeklyOverviewContent::Papierquelle papiere, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WeeklyOverviewPage"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("uebersichtKopf"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), bar);
    back->setObjectName(QStringLiteral("uebersichtZurueck"));
    connect(back, &QAbstractButton::clicked, this, &WeeklyOverviewPage::schliessen);
    row->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Übersicht"), bar);
    title->setObjectName(QStringLiteral("uebersichtTitel"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    row->addWidget(title, 1);
    // As wide as the back arrow, so the title stays centred.
    row->addSpacing(back->sizeHint().width());
    column->addWidget(bar);
    column->addWidget(VeylStyle::divider(this));
    m_inhalt = new WeeklyOverviewContent(initial, vm, std::move(onSelected), std::move(papiere), this);
    column->addWidget(m_inhalt, 1);
}

void WeeklyOverviewPage::schliessen()
{
    VeylNavigator* navigator = VeylNavigator::of(this);
    QWidget* route = VeylNavigator::routeOf(this);
    if (navigator && route && !navigator->isFirst(route)) {
        navigator->remove(route);
        return;
    }
    Q_EMIT closeRequested();
}

} // namespace veyl::legacy::roster
