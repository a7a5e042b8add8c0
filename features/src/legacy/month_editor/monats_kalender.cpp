#include "monats_kalender.h"

#include "legacy/weekly_plan/wochenplan_beschnitten.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_data.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_icons.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace veyl::legacy::month_editor {

using day_document::DayStatus;

namespace {

constexpr double kMkKopfHoehe = 44;
constexpr double kMkWochentagHoehe = 24;
constexpr double kMkPfeilBreite = 44;
constexpr double kMkZellRand = 4;
constexpr double kMkEcke = 8;
constexpr int kMkZeilen = 6;
constexpr double kMkPunkt = 12;

const char16_t* const kMkWochentage[] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};

QColor mitAlpha(QColor farbe, int alpha)
{
    farbe.setAlpha(alpha);
    return farbe;
}

bool istWochenende(const QDate& tag)
{
    return tag.dayOfWeek() >= 6;
}

} // namespace

QDate kalenderErsterTag()
{
    return QDate(2020, 1, 1);
}

QDate kalenderLetzterTag()
{
    return QDate(2040, 12, 31);
}

bool imKalender(const QDate& tag)
{
    return tag.isValid() && tag >= kalenderErsterTag() && tag <= kalenderLetzterTag();
}

QDate kalenderMonat(const QDate& tag)
{
    const QDate t = !tag.isValid()                 ? kalenderErsterTag()
                    : tag < kalenderErsterTag()    ? kalenderErsterTag()
                    : tag > kalenderLetzterTag()   ? kalenderLetzterTag()
                                                   : tag;
    return QDate(t.year(), t.month(), 1);
}

KalenderTag kalenderTag(const day_document::DayData& tag)
{
    KalenderTag k;
    k.status = tag.dayStatus;
    k.hatSchichten = !tag.shifts.empty();
    k.bestaetigt = tag.isConfirmed;
    if (tag.dayStatus != DayStatus::none) {
        k.hatEintrag = true;
    } else {
        for (const auto& schicht : tag.shifts) {
            if (!schicht.isEmpty()) {
                k.hatEintrag = true;
                break;
            }
        }
    }
    return k;
}

std::optional<QColor> kalenderStatusFarbe(DayStatus status)
{
    switch (status) {
    case DayStatus::frei: return QColor(0xFF9E9E9E);
    case DayStatus::urlaub: return QColor(0xFF2196F3);
    case DayStatus::krank: return QColor(0xFFFF9800);
    case DayStatus::wunschfrei: return QColor(0xFF4CAF50);
    case DayStatus::verfuegbar: return QColor(0xFF9C27B0);
    case DayStatus::none:
    case DayStatus::storniert: return std::nullopt;
    }
    return std::nullopt;
}

KalenderFarben KalenderFarben::aus(const QWidget* kontext)
{
    const auto theme = VeylContext::theme(kontext);
    const VeylColorScheme& s = theme->colorScheme;
    KalenderFarben f;
    f.primary = s.primary;
    f.onPrimary = s.onPrimary;
    f.secondary = s.secondary;
    f.neutraleFuellung = s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
    f.fehlerContainer = s.errorContainer.isValid() ? s.errorContainer : s.error;
    f.text = s.onSurface;
    f.gesperrt = mitAlpha(s.onSurface, 97);
    f.flaeche = s.surface;
    return f;
}

QColor kalenderBereichsFarbe(std::optional<DayStatus> status, const KalenderFarben& farben)
{
    if (!status)
        return farben.primary;
    switch (*status) {
    case DayStatus::urlaub:
    case DayStatus::krank:
    case DayStatus::wunschfrei:
    case DayStatus::frei:
    case DayStatus::verfuegbar: return *kalenderStatusFarbe(*status);
    case DayStatus::none: return farben.fehlerContainer;
    case DayStatus::storniert: return farben.primary;
    }
    return farben.primary;
}

KalenderZelle kalenderZelle(const KalenderZellEingaben& e, const KalenderFarben& farben)
{
    KalenderZelle z;
    z.datum = e.datum;
    z.waehlbar = imKalender(e.datum);
    // Days of the neighbour months and outside the calendar's years keep the
    // plain look: muted number, nothing else.
    if (!e.imMonat || !z.waehlbar) {
        z.zahlFarbe = farben.gesperrt;
        if (e.imBereich && z.waehlbar)
            z.bereich = mitAlpha(kalenderBereichsFarbe(e.bereichsStatus, farben), 100);
        return z;
    }
    const bool eintrag = e.tag && e.tag->hatEintrag;
    if (eintrag) {
        const std::optional<QColor> status = kalenderStatusFarbe(e.tag->status);
        z.fuellung = status ? mitAlpha(*status, e.ausgewaehlt ? 200 : 120) : farben.neutraleFuellung;
        z.marke = e.tag->bestaetigt ? KalenderMarke::bestaetigt : KalenderMarke::offen;
        z.markeFarbe = e.tag->bestaetigt ? farben.gruenAkzent : farben.rotAkzent;
    }
    if (e.imBereich)
        z.bereich = mitAlpha(kalenderBereichsFarbe(e.bereichsStatus, farben), 100);
    if (e.ausgewaehlt) {
        z.rand = farben.primary;
        z.randBreite = 2.0;
    } else if (e.heute) {
        z.rand = mitAlpha(farben.secondary, 150);
        z.randBreite = 1.5;
    }
    if (eintrag) {
        // White stands on the status colours; the neutral fill is light in
        // the light theme, so there the number takes whichever of white and
        // the text colour reads better on it.
        const bool neutral = !kalenderStatusFarbe(e.tag->status);
        z.zahlFarbe = neutral ? VeylContrast::readableOn(farben.neutraleFuellung, farben.text, QColor(Qt::white))
                              : QColor(Qt::white);
    } else {
        z.zahlFarbe = istWochenende(e.datum) ? farben.gesperrt : farben.text;
    }
    z.gewicht = e.ausgewaehlt || e.heute ? 700 : 400;
    if (e.tag) {
        const bool ohnePunkt =
            e.tag->status == DayStatus::none && !e.tag->hatSchichten && !e.tag->bestaetigt;
        if (!ohnePunkt) {
            const std::optional<QColor> status = kalenderStatusFarbe(e.tag->status);
            z.punkt = KalenderPunkt{status ? *status : farben.blauGrau, e.tag->bestaetigt};
        }
    }
    return z;
}

std::vector<QDate> kalenderRasterTage(const QDate& monat)
{
    const QDate erster(monat.year(), monat.month(), 1);
    const QDate start = erster.addDays(1 - erster.dayOfWeek());
    std::vector<QDate> tage;
    tage.reserve(kMkZeilen * 7);
    for (int i = 0; i < kMkZeilen * 7; ++i)
        tage.push_back(start.addDays(i));
    return tage;
}

QRectF KalenderGeometrie::zelle(int index) const
{
    const double b = raster.width() / 7.0;
    const double h = raster.height() / kMkZeilen;
    return QRectF(raster.left() + (index % 7) * b, raster.top() + (index / 7) * h, b, h);
}

QRectF KalenderGeometrie::kasten(int index) const
{
    return zelle(index).adjusted(kMkZellRand, kMkZellRand, -kMkZellRand, -kMkZellRand);
}

std::optional<int> KalenderGeometrie::zelleBei(const QPointF& punkt) const
{
    if (!raster.contains(punkt) || raster.width() <= 0 || raster.height() <= 0)
        return std::nullopt;
    const int spalte = std::min(6, int((punkt.x() - raster.left()) / (raster.width() / 7.0)));
    const int zeile = std::min(kMkZeilen - 1, int((punkt.y() - raster.top()) / (raster.height() / kMkZeilen)));
    return zeile * 7 + spalte;
}

KalenderGeometrie kalenderGeometrie(const QSizeF& groesse)
{
    KalenderGeometrie g;
    const double w = groesse.width();
    g.kopf = QRectF(0, 0, w, kMkKopfHoehe);
    g.zurueck = QRectF(0, 0, kMkPfeilBreite, kMkKopfHoehe);
    g.weiter = QRectF(w - kMkPfeilBreite, 0, kMkPfeilBreite, kMkKopfHoehe);
    g.wochentage = QRectF(0, kMkKopfHoehe, w, kMkWochentagHoehe);
    const double oben = kMkKopfHoehe + kMkWochentagHoehe;
    g.raster = QRectF(0, oben, w, std::max(0.0, groesse.height() - oben));
    return g;
}

BereichsSchritt bereichsSchritt(std::optional<QDate> wartenderStart, const QDate& getippt)
{
    if (wartenderStart && getippt >= *wartenderStart)
        return {*wartenderStart, getippt};
    return {getippt, std::nullopt};
}

// ---- MonatsKalender -------------------------------------------------------------

MonatsKalender::MonatsKalender(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monatsKalender"));
    setMouseTracking(false);
    m_monat = kalenderMonat(QDate::currentDate());
}

void MonatsKalender::setEingaben(MonatsKalenderEingaben eingaben)
{
    if (!eingaben.bereichsStatus)
        m_wartenderStart.reset();
    m_eingaben = std::move(eingaben);
    const QDate monat = kalenderMonat(m_eingaben.fokus);
    if (monat != m_monat && m_eingaben.fokus.isValid())
        monatZeigen(monat, m_eingaben.fokus);
    update();
}

void MonatsKalender::monatZeigen(const QDate& monat, const QDate& fokus)
{
    m_monat = monat;
    update();
    emit monatGewechselt(fokus);
}

bool MonatsKalender::kannZurueck() const
{
    return m_monat > kalenderMonat(kalenderErsterTag());
}

bool MonatsKalender::kannWeiter() const
{
    return m_monat < kalenderMonat(kalenderLetzterTag());
}

KalenderGeometrie MonatsKalender::geometrie() const
{
    return kalenderGeometrie(QSizeF(size()));
}

KalenderZelle MonatsKalender::zelleFuer(const QDate& tag, const KalenderFarben& farben) const
{
    KalenderZellEingaben e;
    e.datum = tag;
    e.imMonat = tag.year() == m_monat.year() && tag.month() == m_monat.month();
    const auto it = m_eingaben.tage.constFind(tag.toString(QStringLiteral("yyyyMMdd")));
    if (it != m_eingaben.tage.constEnd())
        e.tag = *it;
    e.ausgewaehlt = m_eingaben.ausgewaehlt && *m_eingaben.ausgewaehlt == tag;
    e.heute = m_eingaben.heute == tag;
    if (m_eingaben.bereichsStatus && m_eingaben.bereichStart) {
        const QDate start = *m_eingaben.bereichStart;
        const QDate ende = m_eingaben.bereichEnde.value_or(start);
        e.imBereich = tag >= std::min(start, ende) && tag <= std::max(start, ende);
        e.bereichsStatus = m_eingaben.bereichsStatus;
    }
    return kalenderZelle(e, farben);
}

std::optional<KalenderZelle> MonatsKalender::zelle(const QDate& tag) const
{
    const std::vector<QDate> tage = kalenderRasterTage(m_monat);
    if (std::find(tage.begin(), tage.end(), tag) == tage.end())
        return std::nullopt;
    return zelleFuer(tag, KalenderFarben::aus(this));
}

std::optional<QPointF> MonatsKalender::mitteVon(const QDate& tag) const
{
    const std::vector<QDate> tage = kalenderRasterTage(m_monat);
    const auto it = std::find(tage.begin(), tage.end(), tag);
    if (it == tage.end())
        return std::nullopt;
    return geometrie().zelle(int(it - tage.begin())).center();
}

QSize MonatsKalender::sizeHint() const
{
    return QSize(364, int(kMkKopfHoehe + kMkWochentagHoehe) + kMkZeilen * 46);
}

QSize MonatsKalender::minimumSizeHint() const
{
    return QSize(252, int(kMkKopfHoehe + kMkWochentagHoehe) + kMkZeilen * 34);
}

void MonatsKalender::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KalenderFarben farben = KalenderFarben::aus(this);
    const KalenderGeometrie g = geometrie();

    // Header: month and year between the two arrows.
    QFont titel = font();
    titel.setPixelSize(16);
    titel.setWeight(QFont::DemiBold);
    p.setFont(titel);
    p.setPen(farben.text);
    p.drawText(g.kopf, Qt::AlignCenter,
               QLocale(QStringLiteral("de_DE")).toString(m_monat, QStringLiteral("MMMM yyyy")));
    VeylIcons::paint(p, g.zurueck, QStringLiteral("chevron_left"), kannZurueck() ? farben.text : farben.gesperrt, 24);
    VeylIcons::paint(p, g.weiter, QStringLiteral("chevron_right"), kannWeiter() ? farben.text : farben.gesperrt, 24);

    QFont klein = font();
    klein.setPixelSize(12);
    p.setFont(klein);
    for (int i = 0; i < 7; ++i) {
        const QRectF r(g.wochentage.left() + i * g.wochentage.width() / 7.0, g.wochentage.top(),
                       g.wochentage.width() / 7.0, g.wochentage.height());
        p.setPen(i >= 5 ? farben.gesperrt : farben.text);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf16(kMkWochentage[i]));
    }

    QFont zahl = font();
    zahl.setPixelSize(14);
    const std::vector<QDate> tage = kalenderRasterTage(m_monat);
    for (int i = 0; i < int(tage.size()); ++i) {
        const KalenderZelle z = zelleFuer(tage[size_t(i)], farben);
        const QRectF zelle = g.zelle(i);
        const QRectF kasten = g.kasten(i);
        // Each cell paints inside its own rectangle only: on a small calendar
        // the number, mark and dot are cut off rather than reach a neighbour.
        const weekly_plan::BeschnittenMaler beschnitten(p, zelle);
        p.setPen(Qt::NoPen);
        if (z.bereich) {
            p.setBrush(*z.bereich);
            p.drawRoundedRect(kasten, kMkEcke, kMkEcke);
        }
        if (z.fuellung) {
            p.setBrush(*z.fuellung);
            p.drawRoundedRect(kasten, kMkEcke, kMkEcke);
        }
        if (z.rand) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(*z.rand, z.randBreite));
            const double h = z.randBreite / 2;
            p.drawRoundedRect(kasten.adjusted(h, h, -h, -h), kMkEcke, kMkEcke);
        }
        zahl.setWeight(QFont::Weight(z.gewicht));
        p.setFont(zahl);
        p.setPen(z.zahlFarbe);
        p.drawText(kasten.adjusted(0, 0, 0, -4), Qt::AlignCenter, QString::number(z.datum.day()));
        if (z.marke != KalenderMarke::keine) {
            const QRectF markeBox(kasten.right() - 12, kasten.bottom() - 12, 10, 10);
            VeylIcons::paint(p, markeBox,
                             z.marke == KalenderMarke::bestaetigt ? QStringLiteral("check_circle")
                                                                  : QStringLiteral("error_outline"),
                             z.markeFarbe, 10);
        }
        if (z.punkt) {
            const QRectF punkt(zelle.center().x() - kMkPunkt / 2, zelle.bottom() - kMkPunkt - 1, kMkPunkt, kMkPunkt);
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(z.punkt->farbe);
            p.drawEllipse(punkt.adjusted(0.5, 0.5, -0.5, -0.5));
            if (z.punkt->haken)
                VeylIcons::paint(p, punkt, QStringLiteral("check"), Qt::white, 8);
        }
    }
}

void MonatsKalender::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const KalenderGeometrie g = geometrie();
    const QPointF punkt = event->position();
    if (g.zurueck.contains(punkt)) {
        if (kannZurueck())
            monatZeigen(m_monat.addMonths(-1), m_monat.addMonths(-1));
        return;
    }
    if (g.weiter.contains(punkt)) {
        if (kannWeiter())
            monatZeigen(m_monat.addMonths(1), m_monat.addMonths(1));
        return;
    }
    const std::optional<int> index = g.zelleBei(punkt);
    if (!index)
        return;
    const QDate tag = kalenderRasterTage(m_monat)[size_t(*index)];
    if (!imKalender(tag))
        return;
    if (m_eingaben.bereichsStatus) {
        const BereichsSchritt schritt = bereichsSchritt(m_wartenderStart, tag);
        m_wartenderStart = schritt.ende ? std::nullopt : std::optional<QDate>(schritt.start);
        emit bereichGewaehlt(schritt.start, schritt.ende, tag);
        return;
    }
    emit tagGewaehlt(tag, tag);
}

} // namespace veyl::legacy::month_editor
