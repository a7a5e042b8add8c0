#include "features/absence_overview/absence_grid.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_typography.h"

#include "veyl_localizations.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace veyl::absence_overview {

using absence::AbsenceCell;
using absence::AbsenceKind;
using absence::AbsenceOverview;
using absence::AbsenceRange;
using absence::AbsenceRow;
using absence::AbsenceSpan;

namespace {

constexpr double kAbsGridZellRand = 1.5;
constexpr double kAbsGridZellRadius = 2;
constexpr double kAbsGridSchraffurAbstand = 5;
constexpr double kAbsGridKleineSchrift = 9;

QString abwGridLocale() { return veylTexts().localeCode(); }

QString abwGridBereich(const AbsenceSpan& span, const QString& locale)
{
    const QString start = absenceDatum(span.start, "Md", locale);
    if (span.start == span.end)
        return start;
    return start + QChar(0x2013) + absenceDatum(span.end, "Md", locale);
}

} // namespace

// --- Geometry -----------------------------------------------------------------

double AbsenceGridMasse::namensSpalte(double verfuegbar)
{
    if (verfuegbar < 600)
        return 112;
    if (verfuegbar < 1200)
        return 180;
    return 220;
}

double AbsenceGridMasse::tagesBreite(AbsenceRange range, double verfuegbar, int tage)
{
    if (range == AbsenceRange::year)
        return jahresTagBreite;
    const double rest = std::max(0.0, verfuegbar - namensSpalte(verfuegbar));
    const double geteilt = tage > 0 ? rest / tage : 40;
    return std::clamp(geteilt, 22.0, 40.0);
}

std::optional<int> AbsenceGridMasse::tagBei(double x, double tagesBreite, int tage)
{
    if (x < 0 || tagesBreite <= 0)
        return std::nullopt;
    const int index = int(std::floor(x / tagesBreite));
    if (index >= tage)
        return std::nullopt;
    return index;
}

// --- Texts, colours, dates ------------------------------------------------------

QString absenceKindText(const VeylLocalizations& texts, AbsenceKind kind)
{
    switch (kind) {
    case AbsenceKind::vacation:
        return texts.rosterStatusDayVacation();
    case AbsenceKind::wishOff:
        return texts.rosterStatusDayWishOff();
    case AbsenceKind::sick:
        return texts.rosterStatusDaySick();
    }
    return QString();
}

QColor absenceColor(bool dunkel, AbsenceKind kind)
{
    switch (kind) {
    case AbsenceKind::vacation:
        return QColor::fromRgba(dunkel ? 0xFF90CAF9 : 0xFF0D47A1);
    case AbsenceKind::wishOff:
        return QColor::fromRgba(dunkel ? 0xFFA5D6A7 : 0xFF1B5E20);
    case AbsenceKind::sick:
        return QColor::fromRgba(dunkel ? 0xFFFFB74D : 0xFF9C4A00);
    }
    return QColor();
}

QColor absenceColor(const QWidget* context, AbsenceKind kind)
{
    return absenceColor(VeylContext::isDarkMode(context), kind);
}

QString absenceDatum(const QDate& day, const char* muster, const QString& localeCode)
{
    const QString sprache = localeCode.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    const QLocale locale(localeCode);
    const QByteArray m(muster);
    const bool englisch = sprache == QLatin1String("en");
    if (m == "Md") {
        if (englisch)
            return day.toString(QStringLiteral("M/d"));
        if (sprache == QLatin1String("fr"))
            return day.toString(QStringLiteral("dd/MM"));
        if (sprache == QLatin1String("nl"))
            return day.toString(QStringLiteral("d-M"));
        if (sprache == QLatin1String("pl"))
            return day.toString(QStringLiteral("d.MM"));
        if (sprache == QLatin1String("cs"))
            return day.toString(QStringLiteral("d. M."));
        return day.toString(QStringLiteral("d.M."));
    }
    if (m == "E")
        return locale.toString(day, QStringLiteral("ddd"));
    if (m == "MMM")
        return locale.toString(day, QStringLiteral("MMM"));
    if (m == "y")
        return QString::number(day.year());
    if (m == "yMMMM")
        return locale.standaloneMonthName(day.month(), QLocale::LongFormat) + QLatin1Char(' ') +
               QString::number(day.year());
    if (m == "yMMMMEEEEd") {
        if (englisch)
            return locale.toString(day, QStringLiteral("dddd, MMMM d, yyyy"));
        if (sprache == QLatin1String("de") || sprache == QLatin1String("da") || sprache == QLatin1String("cs"))
            return locale.toString(day, QStringLiteral("dddd, d. MMMM yyyy"));
        return locale.toString(day, QStringLiteral("dddd d MMMM yyyy"));
    }
    return locale.toString(day, QLocale::ShortFormat);
}

void zeichneZelle(QPainter& painter, const QRectF& rect, const QColor& farbe, bool beantragt)
{
    const QRectF innen = rect.adjusted(kAbsGridZellRand, kAbsGridZellRand, -kAbsGridZellRand, -kAbsGridZellRand);
    if (innen.width() <= 0 || innen.height() <= 0)
        return;
    QPainterPath form;
    form.addRoundedRect(innen, kAbsGridZellRadius, kAbsGridZellRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!beantragt) {
        painter.fillPath(form, farbe);
        painter.restore();
        return;
    }
    QColor hell = farbe;
    hell.setAlphaF(0.15f);
    painter.fillPath(form, hell);
    painter.setPen(QPen(farbe, 1.5));
    painter.drawPath(form);
    painter.setClipPath(form);
    QColor strich = farbe;
    strich.setAlphaF(0.6f);
    painter.setPen(QPen(strich, 1));
    const double h = innen.height();
    for (double x = innen.left() - h; x < innen.right(); x += kAbsGridSchraffurAbstand)
        painter.drawLine(QPointF(x, innen.bottom()), QPointF(x + h, innen.top()));
    painter.restore();
}

QString absenceRowLabel(const VeylLocalizations& texts, const AbsenceRow& row, const QList<QDate>& days)
{
    const QList<AbsenceSpan> spans = row.spans(days);
    if (spans.isEmpty())
        return texts.absenceRowNoneSemantics(row.person.name);
    const QString locale = texts.localeCode();
    QStringList teile;
    for (const AbsenceSpan& span : spans) {
        const QString art = absenceKindText(texts, span.kind);
        const QString bereich = abwGridBereich(span, locale);
        teile.append(span.pending ? texts.absenceSpanRequested(art, bereich) : texts.absenceSpan(art, bereich));
    }
    return texts.absenceRowSemantics(row.person.name, teile.join(QStringLiteral(", ")));
}

std::optional<QString> absenceCountLabel(const VeylLocalizations& texts, const QDate& day, int absent,
                                         int requested)
{
    if (absent == 0 && requested == 0)
        return std::nullopt;
    const QString tag = absenceDatum(day, "Md", texts.localeCode());
    if (requested == 0)
        return texts.absenceCountSemantics(tag, absent);
    return texts.absenceCountRequestedSemantics(tag, absent, requested);
}

AbsenceZahlDarstellung AbsenceZahlDarstellung::von(int absent, int requested, int threshold)
{
    AbsenceZahlDarstellung d;
    d.ueber = absent >= threshold;
    d.umrandet = !d.ueber && absent + requested >= threshold;
    if (absent == 0 && requested == 0)
        d.text = QString();
    else if (requested == 0)
        d.text = QString::number(absent);
    else if (absent == 0)
        d.text = QLatin1Char('+') + QString::number(requested);
    else
        d.text = QString::number(absent) + QLatin1Char('+') + QString::number(requested);
    if (!d.text.isEmpty())
        d.ton = d.ueber ? Ton::warnung : absent > 0 ? Ton::normal : Ton::info;
    d.fett = d.ueber;
    return d;
}

AbsenceGridStil AbsenceGridStil::aus(const QWidget* widget)
{
    const VeylColors farben = VeylContext::veylColors(widget);
    const VeylTextTheme schriften = VeylContext::textStyles(widget);
    AbsenceGridStil stil;
    stil.dunkel = VeylContext::isDarkMode(widget);
    stil.primaer = VeylContext::colors(widget).primary;
    stil.textGedaempft = farben.textMuted;
    stil.text = farben.text;
    stil.wochenende = farben.surfaceSunken;
    stil.trenner = farben.divider;
    stil.warnungFlaeche = farben.warning.container;
    stil.aufWarnung = farben.warning.onContainer;
    stil.info = farben.info.base;
    stil.beschriftung = schriften.labelSmall.toFont();
    stil.name = schriften.bodySmall.toFont();
    return stil;
}

// --- Accessibility --------------------------------------------------------------

namespace {

// One row or one day of the counts, as screen readers see it.
class AbsenceTeilZugang : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AbsenceTeilZugang(AbsenceGridCanvas* canvas, int index) : m_canvas(canvas), m_index(index) {}

    bool isValid() const override { return m_canvas && m_index < int(m_canvas->teile().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_canvas ? m_canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_canvas ? QAccessible::queryAccessibleInterface(m_canvas.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const AbsenceGridCanvas::Teil& teil = m_canvas->teile().at(size_t(m_index));
        if (t == QAccessible::Name)
            return teil.name;
        if (t == QAccessible::Description || t == QAccessible::Help)
            return teil.hinweis;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect bereich = m_canvas->teile().at(size_t(m_index)).bereich;
        return QRect(m_canvas->mapToGlobal(bereich.topLeft()), bereich.size());
    }
    QAccessible::Role role() const override { return istTag() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override { return QAccessible::State(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && istTag())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return istTag() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && istTag())
            m_canvas->druecken(*m_canvas->teile().at(size_t(m_index)).tag);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool istTag() const { return isValid() && m_canvas->teile().at(size_t(m_index)).tag.has_value(); }

    QPointer<AbsenceGridCanvas> m_canvas;
    int m_index;
};

// The canvas with its rows and labelled days as children.
class AbsenceCanvasZugang : public QAccessibleWidget {
public:
    explicit AbsenceCanvasZugang(AbsenceGridCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Pane) {}

    int childCount() const override { return int(canvas()->teile().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto& ids = kinder();
        if (ids.size() != canvas()->teile().size())
            zuruecksetzen();
        unsigned& id = ids[size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new AbsenceTeilZugang(canvas(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto& ids = kinder();
        const QAccessible::Id gesucht = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == gesucht)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint lokal = canvas()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (canvas()->teile().at(size_t(i)).bereich.contains(lokal))
                return child(i);
        }
        return nullptr;
    }

    static std::vector<unsigned>& kinderVon(AbsenceGridCanvas* canvas);

private:
    AbsenceGridCanvas* canvas() const { return static_cast<AbsenceGridCanvas*>(widget()); }
    std::vector<unsigned>& kinder() const { return kinderVon(canvas()); }
    void zuruecksetzen() const
    {
        auto& ids = kinder();
        for (QAccessible::Id id : ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
        ids.assign(canvas()->teile().size(), 0);
    }
};

std::vector<unsigned>& AbsenceCanvasZugang::kinderVon(AbsenceGridCanvas* canvas)
{
    return canvas->zugangsKinder();
}

QAccessibleInterface* abwGridZugangsFabrik(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<AbsenceGridCanvas*>(object))
        return new AbsenceCanvasZugang(canvas);
    return nullptr;
}

} // namespace

// --- Canvas ---------------------------------------------------------------------

AbsenceGridCanvas::AbsenceGridCanvas(AbsenceGrid::TagHandler onTag, QWidget* parent)
    : QWidget(parent), m_onTag(std::move(onTag))
{
    static const bool eingetragen = [] {
        QAccessible::installFactory(abwGridZugangsFabrik);
        return true;
    }();
    Q_UNUSED(eingetragen);
    setObjectName(QStringLiteral("absence.canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    veylOnThemeChange(this, [this] {
        m_stil = AbsenceGridStil::aus(this);
        update();
    });
    m_stil = AbsenceGridStil::aus(this);
}

void AbsenceGridCanvas::setzen(AbsenceOverview overview, AbsenceRange range, int threshold, double tagesBreite,
                               int heuteIndex)
{
    m_overview = std::move(overview);
    m_range = range;
    m_threshold = threshold;
    m_tagesBreite = tagesBreite;
    m_heute = heuteIndex;
    // Counted in one pass over the rows' cells instead of asking the
    // overview per day and row.
    const QStringList& keys = m_overview.dayKeys();
    QHash<QString, int> indexVon;
    indexVon.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        indexVon.insert(keys.at(i), i);
    m_abwesend.assign(size_t(keys.size()), 0);
    m_beantragt.assign(size_t(keys.size()), 0);
    for (const AbsenceRow& row : m_overview.rows()) {
        for (auto it = row.cells.constBegin(); it != row.cells.constEnd(); ++it) {
            const auto index = indexVon.constFind(it.key());
            if (index == indexVon.constEnd())
                continue;
            if (it->kind)
                ++m_abwesend[size_t(*index)];
            else if (it->requested)
                ++m_beantragt[size_t(*index)];
        }
    }
    teileBauen();
    setFixedSize(sizeHint());
    update();
}

AbsenceGridCanvas::~AbsenceGridCanvas() { kinderVerwerfen(); }

void AbsenceGridCanvas::kinderVerwerfen()
{
    for (unsigned id : m_zugangsKinder) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
    m_zugangsKinder.clear();
}

void AbsenceGridCanvas::teileBauen()
{
    kinderVerwerfen();
    m_teile.clear();
    const VeylLocalizations& texts = veylTexts();
    const QList<QDate>& days = m_overview.days();
    for (int i = 0; i < m_overview.rows().size(); ++i) {
        const AbsenceRow& row = m_overview.rows().at(i);
        m_teile.push_back(Teil{QStringLiteral("absence.row.") + row.person.id, absenceRowLabel(texts, row, days),
                               QString(), zeilenRechteck(i), std::nullopt});
    }
    const QRect zahlen = zahlenRechteck();
    const QString hinweis = texts.absenceDaySemanticsHint();
    for (int i = 0; i < days.size(); ++i) {
        const std::optional<QString> label =
            absenceCountLabel(texts, days.at(i), m_abwesend[size_t(i)], m_beantragt[size_t(i)]);
        if (!label)
            continue;
        const QRect bereich(int(std::floor(i * m_tagesBreite)), zahlen.top(),
                            int(std::ceil(m_tagesBreite)), zahlen.height());
        m_teile.push_back(Teil{QStringLiteral("absence.count.") + QString::number(i), *label, hinweis, bereich, i});
    }
}

void AbsenceGridCanvas::druecken(int tagIndex)
{
    if (tagIndex < 0 || tagIndex >= m_overview.days().size() || !m_onTag)
        return;
    m_onTag(m_overview.days().at(tagIndex));
}

QRect AbsenceGridCanvas::zeilenRechteck(int zeile) const
{
    return QRect(0, int(AbsenceGridMasse::kopfHoehe + zeile * AbsenceGridMasse::zeilenHoehe),
                 int(std::ceil(m_overview.days().size() * m_tagesBreite)), int(AbsenceGridMasse::zeilenHoehe));
}

QRect AbsenceGridCanvas::zahlenRechteck() const { return zeilenRechteck(int(m_overview.rows().size())); }

QSize AbsenceGridCanvas::sizeHint() const
{
    return QSize(int(std::ceil(m_overview.days().size() * m_tagesBreite)),
                 int(AbsenceGridMasse::kopfHoehe + (m_overview.rows().size() + 1) * AbsenceGridMasse::zeilenHoehe));
}

void AbsenceGridCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    const int tage = int(m_overview.days().size());
    const int von = std::clamp(int(std::floor(r.left() / m_tagesBreite)), 0, std::max(0, tage - 1));
    const int bis = std::clamp(int(std::ceil((r.right() + 1) / m_tagesBreite)), 0, tage);
    if (r.top() < AbsenceGridMasse::kopfHoehe)
        kopfMalen(p, von, bis);
    const int zeilen = int(m_overview.rows().size());
    const int ersteZeile =
        std::max(0, int(std::floor((r.top() - AbsenceGridMasse::kopfHoehe) / AbsenceGridMasse::zeilenHoehe)));
    const int letzteZeile = std::min(
        zeilen, int(std::ceil((r.bottom() + 1 - AbsenceGridMasse::kopfHoehe) / AbsenceGridMasse::zeilenHoehe)));
    for (int zeile = ersteZeile; zeile < letzteZeile; ++zeile)
        zeileMalen(p, zeile, von, bis);
    if (zahlenRechteck().intersects(r))
        zahlenMalen(p, von, bis);
}

void AbsenceGridCanvas::kopfMalen(QPainter& p, int von, int bis) const
{
    const QString locale = abwGridLocale();
    const QList<QDate>& days = m_overview.days();
    const bool jahr = m_range == AbsenceRange::year;
    const double h = AbsenceGridMasse::kopfHoehe;
    QFont fett = m_stil.beschriftung;
    fett.setWeight(QFont::Bold);
    for (int i = von; i < bis; ++i) {
        const QDate& day = days.at(i);
        const bool heute = i == m_heute;
        p.setFont(heute ? fett : m_stil.beschriftung);
        p.setPen(heute ? m_stil.primaer : m_stil.textGedaempft);
        const double links = i * m_tagesBreite;
        const double mitte = links + m_tagesBreite / 2;
        // Texts are centred on a point; the box is wider than the column so
        // that short texts are not clipped.
        const auto zentriert = [&](const QString& text, double y) {
            p.drawText(QRectF(mitte - 20, y - 8, 40, 16), Qt::AlignCenter, text);
        };
        if (!jahr) {
            zentriert(absenceDatum(day, "E", locale).left(2), 10);
            zentriert(QString::number(day.day()), h - 9);
            continue;
        }
        if (day.day() == 1)
            p.drawText(QRectF(links, 2, 60, 14), Qt::AlignLeft | Qt::AlignTop, absenceDatum(day, "MMM", locale));
        if (day.day() == 1 || day.day() % 5 == 0)
            zentriert(QString::number(day.day()), h - 9);
    }
}

void AbsenceGridCanvas::zeileMalen(QPainter& p, int zeile, int von, int bis) const
{
    const AbsenceRow& row = m_overview.rows().at(zeile);
    const QList<QDate>& days = m_overview.days();
    const QStringList& keys = m_overview.dayKeys();
    const double oben = AbsenceGridMasse::kopfHoehe + zeile * AbsenceGridMasse::zeilenHoehe;
    const double h = AbsenceGridMasse::zeilenHoehe;
    for (int i = von; i < bis; ++i) {
        const QRectF zelle(i * m_tagesBreite, oben, m_tagesBreite, h);
        if (days.at(i).dayOfWeek() >= 6)
            p.fillRect(zelle, m_stil.wochenende);
        const AbsenceCell& cell = row.cellOn(keys.at(i));
        if (cell.kind)
            zeichneZelle(p, zelle, absenceColor(m_stil.dunkel, *cell.kind));
        else if (cell.requested)
            zeichneZelle(p, zelle, absenceColor(m_stil.dunkel, *cell.requested), true);
    }
    if (m_heute >= von && m_heute < bis) {
        p.save();
        p.setPen(QPen(m_stil.primaer, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_heute * m_tagesBreite + 0.5, oben + 0.5, m_tagesBreite - 1, h - 1));
        p.restore();
    }
    p.save();
    p.setPen(QPen(m_stil.trenner, 1));
    p.drawLine(QPointF(von * m_tagesBreite, oben + h - 0.5), QPointF(bis * m_tagesBreite, oben + h - 0.5));
    p.restore();
}

void AbsenceGridCanvas::zahlenMalen(QPainter& p, int von, int bis) const
{
    const QRect zahlen = zahlenRechteck();
    const double oben = zahlen.top();
    const double h = AbsenceGridMasse::zeilenHoehe;
    QFont schrift = m_stil.beschriftung;
    if (m_tagesBreite < 18)
        schrift.setPixelSize(int(kAbsGridKleineSchrift));
    QFont fett = schrift;
    fett.setWeight(QFont::Bold);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = von; i < bis; ++i) {
        const QRectF zelle(i * m_tagesBreite, oben, m_tagesBreite, h);
        const AbsenceZahlDarstellung d =
            AbsenceZahlDarstellung::von(m_abwesend[size_t(i)], m_beantragt[size_t(i)], m_threshold);
        if (d.ueber) {
            p.fillRect(zelle.adjusted(1, 1, -1, -1), m_stil.warnungFlaeche);
        } else if (d.umrandet) {
            p.setPen(QPen(m_stil.info, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(zelle.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        if (d.text.isEmpty())
            continue;
        p.setPen(d.ton == AbsenceZahlDarstellung::Ton::warnung  ? m_stil.aufWarnung
                 : d.ton == AbsenceZahlDarstellung::Ton::normal ? m_stil.text
                                                                : m_stil.info);
        p.setFont(d.fett ? fett : schrift);
        p.drawText(zelle, Qt::AlignCenter, d.text);
    }
    p.setPen(QPen(m_stil.trenner, 1));
    p.drawLine(QPointF(von * m_tagesBreite, oben + 0.5), QPointF(bis * m_tagesBreite, oben + 0.5));
    p.restore();
}

void AbsenceGridCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPointF pos = event->position();
    if (pos.y() < AbsenceGridMasse::kopfHoehe)
        return;
    const std::optional<int> tag = AbsenceGridMasse::tagBei(pos.x(), m_tagesBreite, int(m_overview.days().size()));
    if (tag)
        druecken(*tag);
}

// --- Name column ----------------------------------------------------------------

// The names beside the rows, painted like the rows.
class AbsenceNamensSpalte : public QWidget {
public:
    explicit AbsenceNamensSpalte(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("absence.names"));
        veylOnThemeChange(this, [this] {
            m_stil = AbsenceGridStil::aus(this);
            update();
        });
        m_stil = AbsenceGridStil::aus(this);
    }
    void setzen(QStringList namen)
    {
        m_namen = std::move(namen);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setFont(m_stil.name);
        p.setPen(m_stil.text);
        const QFontMetrics metrik(m_stil.name);
        const double h = AbsenceGridMasse::zeilenHoehe;
        for (int i = 0; i < m_namen.size(); ++i) {
            const QRectF zeile(0, AbsenceGridMasse::kopfHoehe + i * h, width() - 4, h);
            if (!zeile.intersects(event->rect()))
                continue;
            p.drawText(zeile, Qt::AlignLeft | Qt::AlignVCenter,
                       metrik.elidedText(m_namen.at(i), Qt::ElideRight, int(zeile.width())));
        }
    }

private:
    QStringList m_namen;
    AbsenceGridStil m_stil;
};

// --- Grid -----------------------------------------------------------------------

AbsenceGrid::AbsenceGrid(TagHandler onTag, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("absence.grid"));
    m_namen = new AbsenceNamensSpalte(this);
    m_zahlenLabel = new QLabel(veylTexts().absenceRowCount(), m_namen);
    m_zahlenLabel->setObjectName(QStringLiteral("absence.countsLabel"));
    VeylStyle::setTextStyle(m_zahlenLabel, "bodySmall");
    QFont fett = m_zahlenLabel->font();
    fett.setWeight(QFont::Bold);
    m_zahlenLabel->setFont(fett);
    m_zahlenLabel->setStyleSheet(QStringLiteral("font-weight: 700;"));
    m_zahlenLabel->setToolTip(veylTexts().absenceCountHint());
    m_zahlenLabel->setAccessibleDescription(veylTexts().absenceCountHint());

    m_canvas = new AbsenceGridCanvas(std::move(onTag));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("absence.scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_canvas);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

AbsenceGrid::~AbsenceGrid() = default;

void AbsenceGrid::zeigen(AbsenceOverview overview, AbsenceRange range, int threshold, QDate heute)
{
    int heuteIndex = -1;
    const QList<QDate>& days = overview.days();
    if (!days.isEmpty() && heute >= days.front() && heute <= days.back())
        heuteIndex = int(days.front().daysTo(heute));
    QStringList namen;
    for (const AbsenceRow& row : overview.rows())
        namen.append(row.person.name);
    m_namen->setzen(namen);
    m_range = range;
    m_threshold = threshold;
    const double breite = AbsenceGridMasse::tagesBreite(range, width(), int(days.size()));
    m_canvas->setzen(std::move(overview), range, threshold, breite, heuteIndex);
    anordnen();
    updateGeometry();
}

double AbsenceGrid::namensBreite() const { return AbsenceGridMasse::namensSpalte(width()); }
double AbsenceGrid::tagesBreite() const { return m_canvas->tagesBreite(); }

QSize AbsenceGrid::sizeHint() const
{
    const int leiste = m_scroll->horizontalScrollBar()->sizeHint().height();
    return QSize(600, m_canvas->sizeHint().height() + leiste);
}

void AbsenceGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double breite =
        AbsenceGridMasse::tagesBreite(m_range, width(), int(m_canvas->overview().days().size()));
    if (breite != m_canvas->tagesBreite())
        m_canvas->setzen(m_canvas->overview(), m_range, m_threshold, breite, m_canvas->heuteIndex());
    anordnen();
}

void AbsenceGrid::anordnen()
{
    const int namen = int(namensBreite());
    const int hoehe = m_canvas->sizeHint().height();
    const int leiste = m_scroll->horizontalScrollBar()->sizeHint().height();
    setFixedHeight(hoehe + leiste);
    m_namen->setGeometry(0, 0, namen, hoehe);
    const int zeilen = int(m_canvas->overview().rows().size());
    m_zahlenLabel->setGeometry(0, int(AbsenceGridMasse::kopfHoehe + zeilen * AbsenceGridMasse::zeilenHoehe),
                               namen - 4, int(AbsenceGridMasse::zeilenHoehe));
    m_scroll->setGeometry(namen, 0, std::max(0, width() - namen), hoehe + leiste);
}

} // namespace veyl::absence_overview
