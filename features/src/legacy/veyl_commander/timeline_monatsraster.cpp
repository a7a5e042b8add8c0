#include "legacy/veyl_commander/timeline_monatsraster.h"

#include "legacy/veyl_commander/planer_stand_regeln.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"
#include "legacy/veyl_commander/timeline_monatsleiste.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_progress.h"
#include "dispatch/planner_data.h"
#include "errors/failure_text.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;

namespace {

constexpr quint32 kTmrGruen = 0xFF4CAF50;
constexpr quint32 kTmrGrau = 0xFF9E9E9E;
constexpr quint32 kTmrBlau = 0xFF2196F3;
constexpr quint32 kTmrRot = 0xFFF44336;
constexpr quint32 kTmrOrange = 0xFFFF9800;

const QLocale& tmrDeutsch()
{
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch;
}

// A scalar field as text (numbers stored by older versions included).
QString tmrText(const VeylValue& wert)
{
    if (wert.isText())
        return wert.toText();
    if (wert.isNumber() || wert.isBool())
        return wert.textForm().value_or(QString());
    return {};
}

const VeylList* tmrFahrten(const VeylMap& schicht)
{
    const VeylValue* wert = schicht.find(u"trainRuns");
    return wert && wert->isList() ? &wert->toList() : nullptr;
}

const VeylList* tmrSchichten(const VeylMap& tag)
{
    const VeylValue* wert = tag.find(u"shifts");
    return wert && wert->isList() ? &wert->toList() : nullptr;
}

std::optional<DateTime> tmrErsteZeit(const VeylMap& karte, std::initializer_list<QStringView> schluessel)
{
    for (QStringView s : schluessel) {
        if (auto zeit = MonatsRaster::zeitAus(karte.find(s)))
            return zeit;
    }
    return std::nullopt;
}

// The earliest (or latest) readable time of a key over the shift's runs.
std::optional<DateTime> tmrFahrtZeit(const VeylMap& schicht, QStringView schluessel, bool spaeteste)
{
    std::optional<DateTime> beste;
    if (const VeylList* fahrten = tmrFahrten(schicht)) {
        for (const VeylValue& fahrt : *fahrten) {
            if (!fahrt.isMap())
                continue;
            const std::optional<DateTime> zeit = MonatsRaster::zeitAus(fahrt.toMap().find(schluessel));
            if (zeit && (!beste || (spaeteste ? zeit->isAfter(*beste) : zeit->isBefore(*beste))))
                beste = zeit;
        }
    }
    return beste;
}

QString tmrOrt(const VeylMap& fahrt, QStringView schluessel)
{
    const QString ort = tmrText(fahrt.value(schluessel));
    return ort.isEmpty() ? QStringLiteral("?") : ort;
}

std::optional<VeylValue> tmrTagStatusWert(const VeylMap& tag)
{
    const VeylValue* wert = tag.find(u"dayStatus");
    if (!wert || wert->isNull())
        return std::nullopt;
    return *wert;
}

} // namespace

namespace MonatsRaster {

std::optional<int> tagDerZelle(int zelle, const QDate& monat)
{
    const QDate erster(monat.year(), monat.month(), 1);
    const int tag = zelle - erster.dayOfWeek() + 2;
    if (zelle < 0 || zelle >= kZellen || tag < 1 || tag > erster.daysInMonth())
        return std::nullopt;
    return tag;
}

int leisteNachZug(int alt, double dx)
{
    return std::clamp(int(std::lround(alt - dx)), kLeisteMin, kLeisteMax);
}

QString statusVon(const VeylMap& tag)
{
    const VeylValue* wert = tag.find(u"dayStatus");
    return wert && wert->isText() ? wert->toText() : QStringLiteral("none");
}

std::optional<QColor> zellFuellung(const QString& status)
{
    quint32 farbe = 0;
    if (status == u"urlaub")
        farbe = kTmrBlau;
    else if (status == u"krank")
        farbe = kTmrRot;
    else if (status == u"frei")
        farbe = kTmrGruen;
    else if (status == u"storniert")
        farbe = kTmrOrange;
    else
        return std::nullopt;
    QColor c = QColor::fromRgba(farbe);
    c.setAlphaF(0.2);
    return c;
}

std::optional<DateTime> zeitAus(const VeylValue* wert)
{
    if (!wert || !wert->isText())
        return std::nullopt;
    return DateTime::tryParse(wert->toText());
}

QString zeitText(const std::optional<DateTime>& zeit)
{
    if (!zeit)
        return QStringLiteral("--:--");
    const DateTime lokal = zeit->toLocal();
    return QStringLiteral("%1:%2").arg(lokal.hour(), 2, 10, QLatin1Char('0')).arg(lokal.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<DateTime> schichtBeginn(const VeylMap& schicht, int index, const VeylMap& tag, bool mitFahrten)
{
    if (auto zeit = tmrErsteZeit(schicht, {u"startTime", u"scheduleStartTime"}))
        return zeit;
    if (auto zeit = index == 1 ? tmrErsteZeit(tag, {u"startTime2", u"scheduleStartTime2"})
                               : tmrErsteZeit(tag, {u"startTime", u"scheduleStartTime"}))
        return zeit;
    return mitFahrten ? tmrFahrtZeit(schicht, u"departureTime", false) : std::nullopt;
}

std::optional<DateTime> schichtEnde(const VeylMap& schicht, int index, const VeylMap& tag, bool mitFahrten)
{
    if (auto zeit = tmrErsteZeit(schicht, {u"endTime", u"scheduleEndTime"}))
        return zeit;
    if (auto zeit = index == 1 ? tmrErsteZeit(tag, {u"endTime2", u"scheduleEndTime2"})
                               : tmrErsteZeit(tag, {u"endTime", u"scheduleEndTime"}))
        return zeit;
    return mitFahrten ? tmrFahrtZeit(schicht, u"arrivalTime", true) : std::nullopt;
}

QString kundeOderTaetigkeit(const VeylMap& schicht)
{
    const QString kunde = schicht.contains(u"evuCustomer") ? tmrText(schicht.value(u"evuCustomer"))
                                                           : tmrText(schicht.value(u"clientName"));
    if (!kunde.isEmpty())
        return kunde;
    const VeylValue* taetigkeit = schicht.find(u"activity");
    return taetigkeit && !taetigkeit->isNull() ? tmrText(*taetigkeit) : QStringLiteral("Dienst");
}

ZellInhalt zellInhalt(const VeylMap& tag)
{
    ZellInhalt inhalt;
    const VeylList* schichten = tmrSchichten(tag);
    const QString status = statusVon(tag);
    if (!schichten || schichten->empty()) {
        if (status != u"none")
            inhalt.statusLabel = tagesStatusAnzeige(status).text;
        return inhalt;
    }
    const std::optional<VeylValue> statusWert = tmrTagStatusWert(tag);
    int index = 0;
    for (const VeylValue& wert : *schichten) {
        const VeylMap& schicht = wert.isMap() ? wert.toMap() : VeylMap();
        ZellSchicht z;
        z.zeiten = zeitText(schichtBeginn(schicht, index, tag, true)) + QStringLiteral(" - ") +
                   zeitText(schichtEnde(schicht, index, tag, true));
        z.kunde = kundeOderTaetigkeit(schicht);
        z.ausfall = istAusfallSchicht(wert, statusWert);
        z.badge = z.ausfall ? QStringLiteral("AUSFALL") : tmrText(schicht.value(u"serviceType")).toUpper();
        if (const VeylList* fahrten = tmrFahrten(schicht)) {
            int n = 0;
            for (const VeylValue& f : *fahrten) {
                if (n++ >= 3)
                    continue;
                const VeylMap& fahrt = f.isMap() ? f.toMap() : VeylMap();
                QString zeile = QStringLiteral("Zug: ") + tmrText(fahrt.value(u"trainNumber"));
                const QString lok = tmrText(fahrt.value(u"locoNumber"));
                if (!lok.isEmpty())
                    zeile += QStringLiteral("   🚂 ") + lok;
                zeile += QStringLiteral("   ") + tmrOrt(fahrt, u"departureLocation") + QStringLiteral(" → ") +
                         tmrOrt(fahrt, u"arrivalLocation");
                z.fahrten.append(zeile);
            }
            if (fahrten->size() > 3)
                z.weitere = QStringLiteral("+ ") + QString::number(qsizetype(fahrten->size()) - 3) +
                            QStringLiteral(" weitere");
        }
        inhalt.schichten.append(z);
        ++index;
    }
    return inhalt;
}

DetailInhalt detailInhalt(const QDate& datum, const VeylMap& tag)
{
    DetailInhalt inhalt;
    inhalt.titel = tmrDeutsch().toString(datum, QStringLiteral("dddd, dd.MM.yyyy"));
    const VeylList* schichten = tmrSchichten(tag);
    if (!schichten || schichten->empty()) {
        const QString status = statusVon(tag);
        inhalt.leerText = status == u"none" ? QStringLiteral("Keine Einträge für diesen Tag.")
                                            : tagesStatusAnzeige(status).text;
        return inhalt;
    }
    int index = 0;
    for (const VeylValue& wert : *schichten) {
        const VeylMap& schicht = wert.isMap() ? wert.toMap() : VeylMap();
        DetailKarte karte;
        karte.schicht = schicht;
        karte.zeiten = zeitText(schichtBeginn(schicht, index, tag, false)) + QStringLiteral(" – ") +
                       zeitText(schichtEnde(schicht, index, tag, false));
        karte.taetigkeit = tmrText(schicht.value(u"activity"));
        if (const VeylList* fahrten = tmrFahrten(schicht)) {
            for (const VeylValue& f : *fahrten) {
                const VeylMap& fahrt = f.isMap() ? f.toMap() : VeylMap();
                QString zeile = zeitText(zeitAus(fahrt.find(u"departureTime"))) + QStringLiteral(" – ") +
                                zeitText(zeitAus(fahrt.find(u"arrivalTime")));
                const QString zug = tmrText(fahrt.value(u"trainNumber"));
                if (!zug.isEmpty())
                    zeile += QStringLiteral("   Zug ") + zug;
                karte.fahrten.append(zeile);
            }
        }
        inhalt.karten.append(karte);
        ++index;
    }
    return inhalt;
}

} // namespace MonatsRaster

// --- cells --------------------------------------------------------------------

namespace {

// One painted day cell: fill by status, frame, date strip and the shifts,
// scaled down to fit.
class TimelineMonatsZelle : public QWidget {
public:
    TimelineMonatsZelle(int index, QWidget* parent) : QWidget(parent), m_index(index)
    {
        setObjectName(QStringLiteral("monatsZelle_%1").arg(index));
    }

    void setzen(std::optional<QDate> datum, std::optional<VeylMap> tag, bool heute,
                std::function<void(QDate, VeylMap)> tippen)
    {
        m_datum = datum;
        m_tag = std::move(tag);
        m_heute = heute;
        m_tippen = std::move(tippen);
        m_inhalt = m_tag ? MonatsRaster::zellInhalt(*m_tag) : MonatsRaster::ZellInhalt();
        setToolTip(m_tag ? QStringLiteral("Tag im Detail anzeigen") : QString());
        setCursor(m_tag ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setProperty("tagesDatum", datum ? QVariant(*datum) : QVariant());
        update();
    }

    const MonatsRaster::ZellInhalt& inhalt() const { return m_inhalt; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tag && m_datum &&
            m_tippen)
            m_tippen(*m_datum, *m_tag);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!m_datum)
            return;
        const VeylColorScheme schema = VeylContext::colors(this);
        const VeylColors farben = VeylContext::veylColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blau = QColor::fromRgba(kTmrBlau);
        const QRectF rahmen = QRectF(rect()).adjusted(1, 1, -1, -1);
        const std::optional<QColor> fuellung =
            m_tag ? MonatsRaster::zellFuellung(MonatsRaster::statusVon(*m_tag)) : std::nullopt;
        p.setBrush(schema.surfaceContainerHigh);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(rahmen, 6, 6);
        if (fuellung) {
            p.setBrush(*fuellung);
            p.drawRoundedRect(rahmen, 6, 6);
        }

        // Date strip.
        QFont klein = font();
        klein.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.85));
        klein.setBold(true);
        const QFontMetricsF km(klein);
        const QRectF streifen(rahmen.left(), rahmen.top(), rahmen.width(), km.height() + 4);
        if (m_heute) {
            QPainterPath pfad;
            pfad.addRoundedRect(streifen, 6, 6);
            p.fillPath(pfad, blau);
        }
        p.setFont(klein);
        p.setPen(m_heute ? QColor(Qt::white) : farben.textMuted);
        const QString datumText = tmrDeutsch().toString(*m_datum, QStringLiteral("ddd, dd.MM."));
        malenEingepasst(p, streifen.adjusted(4, 0, -4, 0), datumText, Qt::AlignLeft | Qt::AlignVCenter);

        const QRectF koerper(rahmen.left() + 3, streifen.bottom() + 2, rahmen.width() - 6,
                             rahmen.bottom() - streifen.bottom() - 5);
        if (!m_inhalt.statusLabel.isEmpty()) {
            QFont gross = font();
            gross.setPointSizeF(font().pointSizeF() * 1.6);
            gross.setBold(true);
            p.setFont(gross);
            p.setPen(QColor::fromRgba(kTmrGrau));
            malenEingepasst(p, koerper, m_inhalt.statusLabel, Qt::AlignCenter);
        } else if (!m_inhalt.schichten.isEmpty() && koerper.height() > 4) {
            schichtenMalen(p, koerper, schema, farben);
        }

        p.setBrush(Qt::NoBrush);
        p.setPen(m_heute ? QPen(blau, 2) : QPen(farben.divider, 1));
        p.drawRoundedRect(rahmen, 6, 6);
    }

private:
    // Draws the text on one line, shrunk to the rectangle's width.
    static void malenEingepasst(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment ausrichtung)
    {
        const QFontMetricsF m(p.font());
        const double breite = m.horizontalAdvance(text);
        const double faktor = std::min({1.0, r.width() / std::max(1.0, breite), r.height() / std::max(1.0, m.height())});
        p.save();
        p.translate(r.center());
        p.scale(faktor, faktor);
        const QRectF innen(-r.width() / 2 / faktor, -r.height() / 2 / faktor, r.width() / faktor, r.height() / faktor);
        p.drawText(innen, ausrichtung | Qt::TextSingleLine, text);
        p.restore();
    }

    void schichtenMalen(QPainter& p, const QRectF& koerper, const VeylColorScheme& schema, const VeylColors& farben)
    {
        QFont normal = font();
        normal.setPointSizeF(font().pointSizeF() * 0.9);
        QFont fett = normal;
        fett.setBold(true);
        QFont klein = normal;
        klein.setPointSizeF(normal.pointSizeF() * 0.85);
        const QFontMetricsF nm(normal), fm(fett), km(klein);
        // Laid out at a width of at least 160 and scaled down to fit.
        const double breite = std::max(160.0, koerper.width());
        double hoehe = 0;
        QList<double> hoehen;
        for (const MonatsRaster::ZellSchicht& s : m_inhalt.schichten) {
            double h = 4 + fm.height() + nm.height() + s.fahrten.size() * km.height() + (s.weitere.isEmpty() ? 0 : km.height()) + 4;
            hoehen.append(h);
            hoehe += h + 3;
        }
        const double faktor = std::min({1.0, koerper.width() / breite, koerper.height() / std::max(1.0, hoehe)});
        p.save();
        p.translate(koerper.topLeft());
        p.scale(faktor, faktor);
        double y = 0;
        for (qsizetype i = 0; i < m_inhalt.schichten.size(); ++i) {
            const MonatsRaster::ZellSchicht& s = m_inhalt.schichten[i];
            const QColor farbe = QColor::fromRgba(s.ausfall ? kTmrOrange : kTmrBlau);
            QColor grund = farbe;
            grund.setAlphaF(0.15);
            const QRectF box(0, y, breite, hoehen[i]);
            p.setPen(QPen(farbe, 1));
            p.setBrush(grund);
            p.drawRoundedRect(box, 4, 4);
            double zy = y + 4;
            p.setFont(fett);
            p.setPen(schema.onSurface);
            p.drawText(QRectF(5, zy, breite - 10, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, s.zeiten);
            if (!s.badge.isEmpty()) {
                p.setFont(klein);
                const double bw = km.horizontalAdvance(s.badge) + 8;
                const QRectF badge(breite - 5 - bw, zy + 1, bw, fm.height() - 2);
                p.setPen(Qt::NoPen);
                p.setBrush(farbe);
                p.drawRoundedRect(badge, 3, 3);
                p.setPen(Qt::white);
                p.drawText(badge, Qt::AlignCenter, s.badge);
            }
            zy += fm.height();
            p.setFont(normal);
            p.setPen(schema.onSurface);
            p.drawText(QRectF(5, zy, breite - 10, nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       nm.elidedText(s.kunde, Qt::ElideRight, breite - 10));
            zy += nm.height();
            p.setFont(klein);
            for (const QString& fahrt : s.fahrten) {
                VeylIcons::paint(p, QRectF(5, zy, km.height(), km.height()), QStringLiteral("train"), farben.textMuted,
                                 km.height() - 2);
                p.setPen(farben.textMuted);
                p.drawText(QRectF(7 + km.height(), zy, breite - 12 - km.height(), km.height()),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           km.elidedText(fahrt, Qt::ElideRight, breite - 12 - km.height()));
                zy += km.height();
            }
            if (!s.weitere.isEmpty()) {
                p.setPen(farben.textMuted);
                p.drawText(QRectF(5, zy, breite - 10, km.height()), Qt::AlignLeft | Qt::AlignVCenter, s.weitere);
            }
            y += hoehen[i] + 3;
        }
        p.restore();
    }

    int m_index;
    std::optional<QDate> m_datum;
    std::optional<VeylMap> m_tag;
    bool m_heute = false;
    std::function<void(QDate, VeylMap)> m_tippen;
    MonatsRaster::ZellInhalt m_inhalt;
};

// The strip between calendar and sidebar: dragging it left widens the sidebar.
class TimelineLeistenGriff : public QWidget {
public:
    TimelineLeistenGriff(std::function<int()> breite, std::function<void(int)> setzen, QWidget* parent)
        : QWidget(parent), m_breite(std::move(breite)), m_setzen(std::move(setzen))
    {
        setObjectName(QStringLiteral("monatsLeistenGriff"));
        setFixedWidth(10);
        setCursor(Qt::SizeHorCursor);
        setToolTip(QStringLiteral("Ziehen: Seitenleiste breiter oder schmaler"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_start = event->globalPosition().x();
        m_startBreite = m_breite();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_setzen(MonatsRaster::leisteNachZug(m_startBreite, event->globalPosition().x() - m_start));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(VeylContext::veylColors(this).outlineStrong);
        p.drawRoundedRect(QRectF((width() - 3) / 2.0, (height() - 44) / 2.0, 3, 44), 1.5, 1.5);
    }

private:
    std::function<int()> m_breite;
    std::function<void(int)> m_setzen;
    double m_start = 0;
    int m_startBreite = MonatsRaster::kLeisteStart;
};

// A shift card of the day detail: a tap hands the shift on.
class TmrKarte : public QFrame {
public:
    TmrKarte(std::function<void()> tippen, QWidget* parent) : QFrame(parent), m_tippen(std::move(tippen))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tippen)
            m_tippen();
    }

private:
    std::function<void()> m_tippen;
};

QWidget* tmrKopfzeile(QWidget* parent)
{
    auto* kopf = new QWidget(parent);
    kopf->setObjectName(QStringLiteral("monatsKopf"));
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(0, 0, 0, 4);
    zeile->setSpacing(4);
    for (const char* tag : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}) {
        auto* label = new QLabel(QString::fromLatin1(tag), kopf);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        zeile->addWidget(label, 1);
    }
    return kopf;
}

} // namespace

// The 42 cells, laid out by the width they get; the height follows.
class TimelineMonatsGitter : public QWidget {
public:
    explicit TimelineMonatsGitter(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("monatsGitter"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        for (int i = 0; i < MonatsRaster::kZellen; ++i)
            m_zellen.append(new TimelineMonatsZelle(i, this));
    }

    void setMass(int abstand, double seitenverhaeltnis)
    {
        m_abstand = abstand;
        m_verhaeltnis = seitenverhaeltnis;
        updateGeometry();
        anordnen();
    }

    void setzen(const QDate& monat, const QMap<QString, VeylValue>& tage, const QDate& heute,
                const std::function<void(QDate, VeylMap)>& tippen)
    {
        for (int i = 0; i < MonatsRaster::kZellen; ++i) {
            const std::optional<int> tag = MonatsRaster::tagDerZelle(i, monat);
            if (!tag) {
                m_zellen[i]->setzen(std::nullopt, std::nullopt, false, {});
                continue;
            }
            const QDate datum(monat.year(), monat.month(), *tag);
            const auto it = tage.constFind(datum.toString(QStringLiteral("yyyyMMdd")));
            std::optional<VeylMap> dokument;
            if (it != tage.constEnd() && it->isMap())
                dokument = it->toMap();
            m_zellen[i]->setzen(datum, std::move(dokument), datum == heute, tippen);
        }
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        const double zelle = (breite - 6.0 * m_abstand) / 7.0;
        return int(std::ceil(6 * (zelle / m_verhaeltnis) + 5 * m_abstand));
    }
    QSize sizeHint() const override { return {700, heightForWidth(700)}; }
    QSize minimumSizeHint() const override { return {7 * 20, heightForWidth(7 * 20)}; }

protected:
    void resizeEvent(QResizeEvent*) override { anordnen(); }

private:
    void anordnen()
    {
        const double zelleB = (width() - 6.0 * m_abstand) / 7.0;
        const double zelleH = zelleB / m_verhaeltnis;
        for (int i = 0; i < MonatsRaster::kZellen; ++i) {
            const int spalte = i % 7, zeile = i / 7;
            const int x = int(std::lround(spalte * (zelleB + m_abstand)));
            const int y = int(std::lround(zeile * (zelleH + m_abstand)));
            m_zellen[i]->setGeometry(x, y, int(std::lround(zelleB)), int(std::lround(zelleH)));
        }
    }

    QList<TimelineMonatsZelle*> m_zellen;
    int m_abstand = 4;
    double m_verhaeltnis = 1.4;
};

// --- the grid ----------------------------------------------------------------

TimelineMonatsraster::TimelineMonatsraster(TimelineMonatQuellen quellen, QWidget* parent)
    : QWidget(parent), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("timelineMonatsraster"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    m_kopf = tmrKopfzeile(this);
    m_gitter = new TimelineMonatsGitter(this);
    m_leiste = new TimelineMonatsleiste(m_quellen, this);
    m_kopf->hide();
    m_gitter->hide();
    m_leiste->hide();
    inhaltZeigen();
}

TimelineMonatsraster::~TimelineMonatsraster()
{
    ++m_ladung;
}

void TimelineMonatsraster::setEingaben(std::optional<TrainDriver> fahrer, QDate ausgewaehlt,
                                       QList<TrainDriver> fahrerListe)
{
    m_fahrer = std::move(fahrer);
    m_datum = ausgewaehlt;
    m_fahrerListe = std::move(fahrerListe);
    streamOeffnen();
    inhaltZeigen();
}

void TimelineMonatsraster::setSidebarBreite(int breite)
{
    const int neu = std::clamp(breite, MonatsRaster::kLeisteMin, MonatsRaster::kLeisteMax);
    if (neu == m_sidebarBreite)
        return;
    m_sidebarBreite = neu;
    if (m_breit && m_angeordnet)
        m_leiste->setFixedWidth(m_sidebarBreite);
    Q_EMIT sidebarBreiteGeaendert(m_sidebarBreite);
}

void TimelineMonatsraster::setExporte(const EinsatzplanExporte& exporte)
{
    m_leiste->setExporte(exporte);
}

void TimelineMonatsraster::streamOeffnen()
{
    const QString konto = m_fahrer ? m_fahrer->firebaseUserId.trimmed() : QString();
    const QString schluessel = konto.isEmpty() || !m_datum.isValid()
                                   ? QString()
                                   : konto + u'|' + QString::number(m_datum.year()) + u'-' +
                                         QString::number(m_datum.month());
    if (schluessel == m_streamSchluessel)
        return;
    m_streamSchluessel = schluessel;
    const quint64 ladung = ++m_ladung;
    m_stream.cancel();
    m_geliefert = false;
    m_fehler.reset();
    m_tage.clear();
    if (schluessel.isEmpty())
        return;

    const QDate erster(m_datum.year(), m_datum.month(), 1);
    const DateTime von = DateTime::local(erster.year(), erster.month(), 1);
    const DateTime bis = DateTime::local(erster.year(), erster.month(), erster.daysInMonth());
    QPointer<TimelineMonatsraster> self(this);
    const auto fehlerFn = [self, ladung](std::exception_ptr f) {
        if (self && self->m_ladung == ladung)
            self->fehler(f);
    };
    VeylStream<QList<dispatch::PlannerDay>> strom;
    try {
        strom = m_quellen.tage(konto, von, bis);
    } catch (...) {
        fehler(std::current_exception());
        return;
    }
    m_stream = strom.listen(
        [self, ladung](const QList<dispatch::PlannerDay>& tage) {
            if (self && self->m_ladung == ladung)
                self->geliefert(tage);
        },
        fehlerFn);
}

void TimelineMonatsraster::geliefert(const QList<dispatch::PlannerDay>& tage)
{
    m_geliefert = true;
    m_fehler.reset();
    m_tage.clear();
    for (const dispatch::PlannerDay& tag : tage)
        m_tage.insert(tag.day.id(), VeylValue(tag.day.data()));
    inhaltZeigen();
}

void TimelineMonatsraster::fehler(std::exception_ptr fehler)
{
    const QString text = veylFailureText(fehler);
    if (m_quellen.log)
        m_quellen.log(QStringLiteral("dailyEntries-Fehler (DailyPlan): ") + text);
    m_fehler = text;
    inhaltZeigen();
}

int TimelineMonatsraster::fensterBreite() const
{
    return window()->width();
}

void TimelineMonatsraster::inhaltZeigen()
{
    enum class Art { text, laedt, monat };
    Art art = Art::monat;
    QString text;
    QColor farbe;
    const QString konto = m_fahrer ? m_fahrer->firebaseUserId.trimmed() : QString();
    if (!m_fahrer) {
        art = Art::text;
        text = QStringLiteral("Bitte wählen Sie einen Lokführer aus der Liste oben.");
    } else if (konto.isEmpty()) {
        art = Art::text;
        text = QStringLiteral("Dieser Lokführer ist noch keinem Benutzerkonto zugeordnet. Bitte in der "
                              "Personalverwaltung verknüpfen, damit der Dienstplan angezeigt werden kann.");
        farbe = QColor::fromRgba(kTmrOrange);
    } else if (m_fehler) {
        art = Art::text;
        text = QStringLiteral("Fehler beim Laden: ") + *m_fehler;
        farbe = QColor::fromRgba(kTmrRot);
    } else if (!m_geliefert) {
        art = Art::laedt;
    }

    if (art != Art::monat) {
        teileHeraus();
        for (QWidget* teil : {m_kopf, static_cast<QWidget*>(m_gitter), static_cast<QWidget*>(m_leiste)})
            teil->hide();
        m_angeordnet = false;
        QWidget* neu = nullptr;
        if (art == Art::laedt) {
            neu = new QWidget(this);
            auto* mitte = new QVBoxLayout(neu);
            auto* kreis = new VeylCircularProgress(32, 3, neu);
            kreis->setObjectName(QStringLiteral("monatsLaedt"));
            mitte->addWidget(kreis, 0, Qt::AlignCenter);
        } else {
            auto* label = new QLabel(text, this);
            label->setObjectName(QStringLiteral("monatsHinweis"));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setContentsMargins(24, 24, 24, 24);
            if (farbe.isValid())
                label->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
            neu = label;
        }
        if (m_inhalt) {
            m_spalte->removeWidget(m_inhalt);
            m_inhalt->hide();
            m_inhalt->setParent(nullptr);
            m_inhalt->deleteLater();
        }
        m_inhalt = neu;
        m_spalte->addWidget(neu, 1);
        return;
    }

    const QDate monat(m_datum.year(), m_datum.month(), 1);
    QPointer<TimelineMonatsraster> self(this);
    m_gitter->setzen(monat, m_tage, m_quellen.uhr ? m_quellen.uhr().toLocal().date() : QDate::currentDate(),
                     [self](QDate datum, VeylMap tag) {
                         if (self)
                             self->detailZeigen(datum, tag)->open();
                     });
    m_leiste->setEingaben(m_fahrer, m_datum, m_fahrerListe, m_tage);
    anordnen(!m_angeordnet);
}

void TimelineMonatsraster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_angeordnet)
        anordnen(false);
}

void TimelineMonatsraster::teileHeraus()
{
    // The calendar and the sidebar live as long as the grid; the containers
    // of a layout come and go.
    if (m_inhalt) {
        for (QScrollArea* scroll : m_inhalt->findChildren<QScrollArea*>()) {
            if (scroll->widget() == m_gitter)
                scroll->takeWidget();
        }
        if (auto* scroll = qobject_cast<QScrollArea*>(m_inhalt); scroll && scroll->widget() == m_gitter)
            scroll->takeWidget();
    }
    for (QWidget* teil : {m_kopf, static_cast<QWidget*>(m_gitter), static_cast<QWidget*>(m_leiste)}) {
        if (teil->parentWidget() != this)
            teil->setParent(this);
    }
}

void TimelineMonatsraster::anordnen(bool erzwingen)
{
    const bool breit = fensterBreite() >= MonatsRaster::kBreitAb;
    if (!erzwingen && breit == m_breit && m_angeordnet)
        return;
    m_breit = breit;
    teileHeraus();

    QWidget* neu = nullptr;
    if (breit) {
        neu = new QWidget(this);
        neu->setObjectName(QStringLiteral("monatsBreit"));
        auto* reihe = new QHBoxLayout(neu);
        reihe->setContentsMargins(8, 8, 0, 0);
        reihe->setSpacing(0);
        auto* kalender = new QVBoxLayout;
        kalender->setSpacing(0);
        kalender->addWidget(m_kopf);
        auto* scroll = new QScrollArea(neu);
        scroll->setObjectName(QStringLiteral("monatsScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_gitter->setMass(4, 1.4);
        scroll->setWidget(m_gitter);
        kalender->addWidget(scroll, 1);
        reihe->addLayout(kalender, 1);
        reihe->addWidget(new TimelineLeistenGriff([this] { return m_sidebarBreite; },
                                                  [this](int b) { setSidebarBreite(b); }, neu));
        m_leiste->setMinimumHeight(0);
        m_leiste->setFixedWidth(m_sidebarBreite);
        reihe->addWidget(m_leiste);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("monatsSchmal"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* liste = new QWidget;
        auto* spalte = new QVBoxLayout(liste);
        spalte->setContentsMargins(8, 8, 8, 8);
        spalte->setSpacing(0);
        spalte->addWidget(m_kopf);
        m_gitter->setMass(3, 0.62);
        spalte->addWidget(m_gitter);
        spalte->addSpacing(12);
        m_leiste->setMinimumWidth(0);
        m_leiste->setMaximumWidth(QWIDGETSIZE_MAX);
        m_leiste->setMinimumHeight(560);
        spalte->addWidget(m_leiste);
        spalte->addStretch(1);
        scroll->setWidget(liste);
        neu = scroll;
    }
    if (m_inhalt) {
        m_spalte->removeWidget(m_inhalt);
        m_inhalt->hide();
        m_inhalt->setParent(nullptr);
        m_inhalt->deleteLater();
    }
    m_inhalt = neu;
    m_spalte->addWidget(neu, 1);
    m_kopf->show();
    m_gitter->show();
    m_leiste->show();
    m_angeordnet = true;
}

QDialog* TimelineMonatsraster::detailZeigen(const QDate& datum, const VeylMap& tag)
{
    const MonatsRaster::DetailInhalt inhalt = MonatsRaster::detailInhalt(datum, tag);
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("monatsTagDetail"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setMaximumSize(520, 640);
    dialog->resize(480, 520);
    auto* spalte = new QVBoxLayout(dialog);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(inhalt.titel, dialog);
    titel->setObjectName(QStringLiteral("monatsTagTitel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    titel->setFont(f);
    kopf->addWidget(titel, 1);
    auto* schliessen = new QToolButton(dialog);
    schliessen->setObjectName(QStringLiteral("monatsTagSchliessen"));
    schliessen->setToolTip(QStringLiteral("Schließen"));
    schliessen->setIcon(VeylIcons::icon(QStringLiteral("close"), VeylContext::veylColors(this).text, 20));
    schliessen->setAutoRaise(true);
    connect(schliessen, &QToolButton::clicked, dialog, &QDialog::close);
    kopf->addWidget(schliessen);
    spalte->addLayout(kopf);

    if (inhalt.karten.isEmpty()) {
        auto* leer = new QLabel(inhalt.leerText, dialog);
        leer->setObjectName(QStringLiteral("monatsTagLeer"));
        spalte->addWidget(leer);
        spalte->addStretch(1);
        return dialog;
    }
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* liste = new QWidget;
    auto* karten = new QVBoxLayout(liste);
    karten->setContentsMargins(0, 0, 0, 0);
    const QString name = m_fahrer ? m_fahrer->fullName() : QString();
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylColorScheme schema = VeylContext::colors(this);
    QPointer<TimelineMonatsraster> self(this);
    int nr = 0;
    for (const MonatsRaster::DetailKarte& k : inhalt.karten) {
        const VeylMap schicht = k.schicht;
        auto* karte = new TmrKarte(
            [self, schicht, name, tag] {
                if (self)
                    Q_EMIT self->schichtberichtGewaehlt(schicht, name, tag);
            },
            liste);
        karte->setObjectName(QStringLiteral("monatsTagKarte_%1").arg(nr++));
        karte->setToolTip(QStringLiteral("Fahrerbericht der Schicht öffnen"));
        karte->setStyleSheet(QStringLiteral("#%1 { border-radius: 8px; border: 1px solid %2; background: %3; }")
                                 .arg(karte->objectName(), farben.divider.name(), schema.surfaceContainerLow.name()));
        auto* zeilen = new QVBoxLayout(karte);
        zeilen->setContentsMargins(12, 10, 12, 10);
        zeilen->setSpacing(3);
        const auto zeile = [karte, zeilen](const QString& text, const QColor& farbe, bool fett, bool kursiv) {
            auto* label = new QLabel(text, karte);
            label->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
            QFont f = label->font();
            f.setBold(fett);
            f.setItalic(kursiv);
            label->setFont(f);
            zeilen->addWidget(label);
            return label;
        };
        zeile(k.zeiten, schema.onSurface, true, false)->setObjectName(QStringLiteral("monatsTagZeiten"));
        if (!k.taetigkeit.isEmpty())
            zeile(k.taetigkeit, schema.onSurface, false, false);
        for (const QString& fahrt : k.fahrten)
            zeile(fahrt, farben.textMuted, false, false);
        zeile(QStringLiteral("Tippen für vollständige Details"), QColor::fromRgba(kTmrBlau), false, true)
            ->setObjectName(QStringLiteral("monatsTagHinweis"));
        karten->addWidget(karte);
    }
    karten->addStretch(1);
    scroll->setWidget(liste);
    spalte->addWidget(scroll, 1);
    return dialog;
}

} // namespace veyl::veyl_commander
