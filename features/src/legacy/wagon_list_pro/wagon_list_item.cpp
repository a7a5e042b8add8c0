#include "wagon_list_item.h"

#include "living_frame.h"
#include "pro_hilfe.h"
#include "living_painter.h"
#include "wagon_view_parts.h"
#include "scan_run.h"
#include "wagon_format_utils.h"

#include "legacy/compat/desktop_components.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "due_date/due_date.h"
#include "number/veyl_number.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "time/date_time.h"
#include "tokens/veyl_fonts.h"
#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {
namespace {

constexpr double kWkMaxAchslast = 22.5;
constexpr double kWkMaxMeterlast = 8.0;
constexpr int kWkBaldFaellig = 15;

std::function<QDate()>& wkHeuteQuelle()
{
    static std::function<QDate()> quelle;
    return quelle;
}

QDate wkHeute()
{
    return wkHeuteQuelle() ? wkHeuteQuelle()() : QDate::currentDate();
}

QString wkText(const VeylMap& wagen, const char* key)
{
    return wagen.value(QString::fromUtf8(key)).textForm().value_or(QString());
}

double wkZahl(const VeylMap& wagen, const char* key)
{
    return WagonFormat::safeDouble(wagen.value(QString::fromUtf8(key)));
}

// "Achsen": a whole number, or a text holding one; 4 otherwise.
int wkAchsenVon(const VeylValue& wert)
{
    if (wert.isInt())
        return int(wert.toInt());
    if (wert.isText())
        if (const auto n = VeylNumber::tryParseInt(wert.toText()))
            return int(*n);
    return 4;
}

std::optional<WagenRevision> wkRevisionVon(const QString& datum, QDate tag)
{
    if (datum.isEmpty())
        return std::nullopt;
    const QDate faellig = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    if (!faellig.isValid())
        return std::nullopt;
    const std::optional<int> tage =
        veylDaysUntil(DateTime::local(faellig.year(), faellig.month(), faellig.day()),
                      DateTime::local(tag.year(), tag.month(), tag.day()));
    WagenRevision r;
    r.tage = *tage;
    r.datum = datum;
    if (r.tage < 0) {
        r.zustand = WagenRevision::Zustand::abgelaufen;
        r.tooltip = QStringLiteral("Revision abgelaufen seit %1 Tagen (%2)").arg(-r.tage).arg(datum);
    } else if (r.tage > kWkBaldFaellig) {
        r.zustand = WagenRevision::Zustand::gueltig;
        r.tooltip = QStringLiteral("Revision gültig bis %1 (noch %2 Tage)").arg(datum).arg(r.tage);
    } else {
        r.zustand = WagenRevision::Zustand::baldFaellig;
        r.tooltip = QStringLiteral("Revision bald fällig: in %1 Tagen (%2)").arg(r.tage).arg(datum);
    }
    return r;
}

QColor wkMitDeckung(QColor c, double deckung)
{
    c.setAlphaF(std::clamp(c.alphaF() * deckung, 0.0, 1.0));
    return c;
}

// An icon whose tooltip opens on a tap as well as on hovering.
class TippSymbol : public VeylIconView {
public:
    TippSymbol(const QString& icon, int groesse, const QString& tooltip) : VeylIconView(icon, groesse)
    {
        setToolTip(tooltip);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    }
};

// The revision mark: a dot in the mark's colour and "Rev"; a tap shows the
// tooltip.
class RevisionsMarke : public QWidget {
public:
    RevisionsMarke(const QColor& punkt, const QColor& muted, const QString& tooltip) : m_punkt(punkt)
    {
        setObjectName(QStringLiteral("revisionsMarke"));
        setToolTip(tooltip);
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(3);
        auto* dot = new QWidget;
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(cssFarbe(punkt)));
        zeile->addWidget(dot);
        zeile->addWidget(farbText(QStringLiteral("Rev"), 10, muted, true));
    }
    QColor punkt() const { return m_punkt; }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    }

private:
    QColor m_punkt;
};

// The mark of a cut-off brake: the position letter struck through in a box
// that pulses between the surface and the danger container.
class BremseAusIndikator : public QWidget {
public:
    explicit BremseAusIndikator(const QString& stellung) : m_stellung(stellung)
    {
        setObjectName(QStringLiteral("bremseAus"));
        setFixedSize(30, 26);
        setToolTip(QStringLiteral("Bremsstellung ") + stellung + QStringLiteral(" – Bremse ausgeschaltet"));
        new RotPulsierend(this, [this](double p) {
            m_puls = p;
            update();
        });
    }
    double puls() const { return m_puls; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VeylColors vc = VeylContext::veylColors(this);
        const double p = std::clamp(m_puls, 0.0, 1.0);
        const QColor& a = vc.surfaceRaised;
        const QColor& b = vc.danger.container;
        const QColor grund = QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * p,
                                              a.greenF() + (b.greenF() - a.greenF()) * p,
                                              a.blueF() + (b.blueF() - a.blueF()) * p);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        painter.setBrush(grund);
        painter.setPen(QPen(wkMitDeckung(vc.danger.base, 0.6 + 0.4 * p), 1.4));
        painter.drawRoundedRect(box, 5, 5);
        QFont font = painter.font();
        font.setPixelSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(vc.danger.onContainer);
        painter.drawText(rect(), Qt::AlignCenter, m_stellung);
        living::paintStrikeThrough(painter, QSizeF(size()), vc.danger.onContainer);
    }

private:
    QString m_stellung;
    double m_puls = 1;
};

// A cell of the brake switch; the selected alert cell pulses in the error
// colour.
class KleinSchalter : public QWidget {
public:
    KleinSchalter(const QString& label, bool gewaehlt, bool alarm, std::function<void()> beiTippen)
        : m_label(label), m_gewaehlt(gewaehlt), m_alarm(alarm), m_beiTippen(std::move(beiTippen))
    {
        setObjectName(QStringLiteral("schalter_") + label);
        setFixedSize(18, 20);
        setCursor(Qt::PointingHandCursor);
        if (gewaehlt && alarm)
            new RotPulsierend(this, [this](double p) {
                m_puls = p;
                update();
            });
    }
    bool gewaehlt() const { return m_gewaehlt; }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_beiTippen)
            m_beiTippen();
    }
    void paintEvent(QPaintEvent*) override
    {
        const VeylColorScheme s = VeylContext::colors(this);
        const VeylColors vc = VeylContext::veylColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor stift = vc.text;
        if (m_gewaehlt) {
            const QColor grund = m_alarm ? wkMitDeckung(s.error, 0.75 + 0.25 * m_puls) : s.primary;
            painter.setPen(Qt::NoPen);
            painter.setBrush(grund);
            painter.drawRoundedRect(QRectF(rect()), 4, 4);
            stift = m_alarm ? s.onError : s.onPrimary;
        }
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(stift);
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    bool m_gewaehlt;
    bool m_alarm;
    std::function<void()> m_beiTippen;
    double m_puls = 1;
};

// A line that shrinks its font until it fits its width.
class EinpassZeile : public QLabel {
public:
    EinpassZeile(const QString& html, int groesse) : m_groesse(groesse)
    {
        setTextFormat(Qt::RichText);
        setText(html);
        setMinimumWidth(10);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        einpassen();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        einpassen();
    }

private:
    void einpassen()
    {
        QFont font = this->font();
        for (int g = m_groesse; g >= 7; --g) {
            font.setPixelSize(g);
            setFont(font);
            if (width() <= 10 || QLabel::sizeHint().width() <= width())
                break;
        }
    }
    int m_groesse;
};

} // namespace

QString WagenRevision::warnung() const
{
    switch (zustand) {
    case Zustand::abgelaufen:
        return QStringLiteral("Revision abgelaufen (%1 Tage)").arg(-tage);
    case Zustand::baldFaellig:
        return QStringLiteral("Revision bald fällig (%1 Tage)").arg(tage);
    case Zustand::gueltig:
        break;
    }
    return {};
}

QString WagenKarte::fmt(double value)
{
    return WagonFormat::fmt(value);
}

QString WagenKarte::nummerAnzeige(const VeylMap& wagen)
{
    QString ziffern = wkText(wagen, "Wagennummer_RAW_11_DIGIT");
    if (ziffern.isEmpty())
        ziffern = wkText(wagen, "Wagennummer").remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (ziffern.size() < 11) {
        const VeylValue& gespeichert = wagen.value(QStringLiteral("Wagennummer"));
        return gespeichert.isNull() ? QStringLiteral("?") : gespeichert.textForm().value_or(QString());
    }
    // Eleven digits get their computed check digit; a twelfth is shown as it
    // stands, unverified.
    const QString zwoelf = ziffern.size() == 11 ? ziffern + WagonFormat::calculateCheckDigit(ziffern) : ziffern.left(12);
    return ScanRun::displayNumber(zwoelf);
}

WagenKarte WagenKarte::aus(const VeylMap& wagen, const VeylMap* stammdaten, const QString& zugStellung, QDate tag)
{
    WagenKarte k;
    k.nummer = nummerAnzeige(wagen);
    k.gattung = wagen.value(QStringLiteral("Gattung")).textForm().value_or(QStringLiteral("-"));
    k.leer = wkZahl(wagen, "Leergewicht");
    k.ladung = wkZahl(wagen, "Gewicht Ladung");
    k.laenge = wkZahl(wagen, "LüP");
    k.bremsgewicht = wkZahl(wagen, "Bremsgewicht (berechnet)");
    k.maxLadung = wkZahl(wagen, "Max Ladung");
    if (k.maxLadung == 0 && stammdaten)
        k.maxLadung = wkZahl(*stammdaten, "Max Ladung");
    k.achsen = wkAchsenVon(wagen.value(QStringLiteral("Achsen")));
    k.abgeschaltet = wagen.value(QStringLiteral("isBrakeCutOff")).isTrue();
    const std::optional<QString> eigene = wagen.value(QStringLiteral("individuelleBremsstellung")).textForm();
    k.gezeigteStellung = eigene.value_or(zugStellung);
    k.bremseWert = k.abgeschaltet ? QStringLiteral("OFF") : k.gezeigteStellung;
    k.schadcodes = wkText(wagen, "Schadcodes");
    k.gefahrgut = wkText(wagen, "Sonstiges RID");
    k.zielKuerzel = wkText(wagen, "Bestimmungsbahnhof Kürzel");
    k.revision = wkRevisionVon(wkText(wagen, "Datum Revision"), tag);

    if (k.maxLadung > 0) {
        const double ratio = k.ladung / k.maxLadung;
        k.auslastung = ratio;
        k.auslastungText = VeylNumber::formatFixed(0, ratio * 100) + QStringLiteral("%");
        k.ueberladen = ratio > 1;
    } else {
        k.auslastungText = QStringLiteral("?");
    }

    if (k.maxLadung > 0 && k.ladung > k.maxLadung) {
        const double mehr = k.ladung - k.maxLadung;
        k.warnungen << QStringLiteral("Überladung! (+") + fmt(mehr) + QStringLiteral("t / ")
                + fmt(mehr / k.maxLadung * 100) + QStringLiteral("%)");
    }
    if (k.revision && !k.revision->warnung().isEmpty())
        k.warnungen << k.revision->warnung();
    const double gesamt = k.gesamt();
    if (gesamt / k.achsen > kWkMaxAchslast || gesamt / (k.laenge > 0 ? k.laenge : 1) > kWkMaxMeterlast)
        k.warnungen << QStringLiteral("Streckenklasse D4 überschritten");
    return k;
}

QString WagenKarte::zeile2() const
{
    QString zeile;
    if (!zielKuerzel.trimmed().isEmpty())
        zeile += QStringLiteral("→ ") + zielKuerzel + QStringLiteral(" | ");
    zeile += QStringLiteral("L: ") + fmt(laenge) + QStringLiteral("m | ")
        + (ladung > 0 ? QStringLiteral("BELADEN") : QStringLiteral("LEER")) + QStringLiteral(" (") + fmt(gesamt())
        + QStringLiteral("t) | Br: ") + fmt(abgeschaltet ? 0 : bremsgewicht) + QStringLiteral("t");
    return zeile;
}

QString WagenKarte::notizen() const
{
    QStringList zeilen;
    if (abgeschaltet)
        zeilen << QStringLiteral("Bremse ausgeschaltet");
    if (schaden())
        zeilen << QStringLiteral("Schadcode: ") + schadcodes;
    zeilen << warnungen;
    return zeilen.join(QLatin1Char('\n'));
}

// --- the card -------------------------------------------------------------------

WagonListItem::WagonListItem(const VeylMap& wagen, int index, bool bearbeitet, bool bremsSchalter,
                             const VeylMap* stammdaten, QString zugStellung, Aktionen aktionen, QWidget* parent)
    : QFrame(parent),
      m_karte(WagenKarte::aus(wagen, stammdaten, zugStellung, wkHeute())),
      m_index(index),
      m_bearbeitet(bearbeitet),
      m_bremsSchalter(bremsSchalter),
      m_aktionen(std::move(aktionen))
{
    setObjectName(QStringLiteral("wagonListItem"));
    // A long press answers once; its release then gives no tap.
    new LangDruck(this, [this] {
        if (m_aktionen.langDruecken)
            m_aktionen.langDruecken();
    });
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(8, 8, 4, 8);
    zeile->setSpacing(8);
    veylOnThemeChange(this, [this] { aufbauen(); });
    aufbauen();
}

WagonListItem::~WagonListItem() = default;

void WagonListItem::setHeute(std::function<QDate()> quelle)
{
    wkHeuteQuelle() = std::move(quelle);
}

void WagonListItem::aufbauen()
{
    auto* zeile = static_cast<QHBoxLayout*>(layout());
    inhaltLeeren(zeile);
    const VeylColors vc = VeylContext::veylColors(this);
    setStyleSheet(QStringLiteral("QFrame#wagonListItem { background: %1; border: %2px solid %3; border-radius: 12px; }")
                      .arg(cssFarbe(vc.surfaceRaised))
                      .arg(m_bearbeitet ? 3 : 1)
                      .arg(cssFarbe(m_bearbeitet ? vc.warning.base : vc.outline)));
    zeile->addWidget(linkeSpalte(), 0, Qt::AlignTop);
    zeile->addWidget(mitte(), 1);
    zeile->addWidget(rechteSpalte(), 0, Qt::AlignVCenter);

    auto* ganzRechts = new QWidget;
    auto* spalte = new QVBoxLayout(ganzRechts);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* hoch = new VeylIconButton(QStringLiteral("arrow_upward"), QStringLiteral("Wagen oben Bearbeiten"));
    hoch->setObjectName(QStringLiteral("bearbeitenKnopf"));
    hoch->setMinimumTapSize(32);
    hoch->setGlyphSize(20);
    hoch->setColorPicker([this](const VeylColors&) { return VeylContext::colors(this).primary; });
    connect(hoch, &QAbstractButton::clicked, this, [this] {
        if (m_aktionen.bearbeiten)
            m_aktionen.bearbeiten();
    });
    auto* mehr = new VeylIconButton(QStringLiteral("more_vert"), QStringLiteral("Menü"));
    mehr->setObjectName(QStringLiteral("menueKnopf"));
    mehr->setMinimumTapSize(32);
    mehr->setGlyphSize(20);
    connect(mehr, &QAbstractButton::clicked, this, [this, mehr] {
        QMenu* m = menue(this);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(mehr->mapToGlobal(QPoint(0, mehr->height())));
    });
    spalte->addWidget(hoch);
    spalte->addWidget(mehr);
    zeile->addWidget(ganzRechts, 0, Qt::AlignVCenter);
}

QWidget* WagonListItem::linkeSpalte()
{
    const VeylColors vc = VeylContext::veylColors(this);
    const VeylColorScheme s = VeylContext::colors(this);
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    const bool ocker = m_bearbeitet || m_karte.abgeschaltet;
    auto* kreis = farbText(QString::number(m_index + 1), 13, ocker ? vc.warning.onContainer : s.onPrimary, true);
    kreis->setObjectName(QStringLiteral("position"));
    kreis->setAlignment(Qt::AlignCenter);
    kreis->setFixedSize(30, 30);
    kreis->setStyleSheet(kreis->styleSheet()
                         + QStringLiteral("background: %1; border-radius: 15px;")
                               .arg(cssFarbe(ocker ? vc.warning.container : s.primary)));
    spalte->addWidget(kreis, 0, Qt::AlignHCenter);
    if (m_bremsSchalter) {
        spalte->addWidget(bremsSchalter(), 0, Qt::AlignHCenter);
    } else if (m_karte.abgeschaltet) {
        spalte->addWidget(new BremseAusIndikator(m_karte.gezeigteStellung), 0, Qt::AlignHCenter);
    } else {
        const bool g = m_karte.gezeigteStellung == QLatin1String("G");
        const QColor c = g ? vc.violet.base : vc.textMuted;
        auto* box = farbText(m_karte.gezeigteStellung, 14, c, true);
        box->setObjectName(QStringLiteral("stellung"));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(30, 26);
        box->setToolTip(QStringLiteral("Bremsstellung ") + m_karte.gezeigteStellung + QStringLiteral(" (automatisch)"));
        box->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 5px;")
                               .arg(cssFarbe(c), cssFarbe(vc.surfaceRaised), cssFarbe(wkMitDeckung(c, 0.6))));
        spalte->addWidget(box, 0, Qt::AlignHCenter);
    }
    spalte->addStretch(1);
    return w;
}

QWidget* WagonListItem::bremsSchalter()
{
    const VeylColors vc = VeylContext::veylColors(this);
    auto* leiste = new QFrame;
    leiste->setObjectName(QStringLiteral("bremsSchalter"));
    leiste->setStyleSheet(QStringLiteral("QFrame#bremsSchalter { background: %1; border: 1px solid %2; border-radius: 5px; }")
                              .arg(cssFarbe(vc.surfaceSunken), cssFarbe(vc.outline)));
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(1, 1, 1, 1);
    zeile->setSpacing(0);
    const auto trenner = [&] {
        auto* t = new QFrame;
        t->setFixedSize(1, 14);
        t->setStyleSheet(QStringLiteral("background: %1;").arg(cssFarbe(vc.divider)));
        return t;
    };
    const auto schalter = [this](const QString& label, const QString& wert, bool alarm) {
        return new KleinSchalter(label, m_karte.bremseWert == wert, alarm, [this, wert] {
            if (m_aktionen.bremse)
                m_aktionen.bremse(wert);
        });
    };
    zeile->addWidget(schalter(QStringLiteral("P"), QStringLiteral("P"), false));
    zeile->addWidget(trenner());
    zeile->addWidget(schalter(QStringLiteral("G"), QStringLiteral("G"), false));
    zeile->addWidget(trenner());
    zeile->addWidget(schalter(QStringLiteral("-"), QStringLiteral("OFF"), true));
    return leiste;
}

QWidget* WagonListItem::mitte()
{
    const VeylColors vc = VeylContext::veylColors(this);
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(3);
    const QString mono = VeylFonts::family(VeylFontFamily::mono);
    auto* kopf = new EinpassZeile(QStringLiteral("<span style=\"font-family:'%1'; font-weight:bold; color:%2;\">%3</span>"
                                                 " <span style=\"color:%4;\">(%5)</span>")
                                      .arg(mono, vc.text.name(), m_karte.nummer.toHtmlEscaped(), vc.textMuted.name(),
                                           m_karte.gattung.toHtmlEscaped()),
                                  15);
    kopf->setObjectName(QStringLiteral("nummer"));
    spalte->addWidget(kopf);

    QLabel* zweite = farbText(m_karte.zeile2(), 12, m_karte.abgeschaltet ? vc.danger.base : vc.textMuted);
    zweite->setObjectName(QStringLiteral("zeile2"));
    auto* rollen = new compat::HorizontalWheelScrollView(zweite, {}, false, false);
    rollen->setFixedHeight(zweite->sizeHint().height());
    spalte->addWidget(rollen);

    if (m_karte.hatGefahrgut()) {
        auto* chip = new QFrame;
        chip->setObjectName(QStringLiteral("gefahrgut"));
        chip->setStyleSheet(QStringLiteral("QFrame#gefahrgut { background: %1; border: 1px solid %2; border-radius: 6px; }")
                                .arg(cssFarbe(vc.orange.container), cssFarbe(wkMitDeckung(vc.orange.base, 0.5))));
        auto* zeile = new QHBoxLayout(chip);
        zeile->setContentsMargins(6, 2, 6, 2);
        zeile->setSpacing(4);
        auto* warn = new VeylIconView(QStringLiteral("warning"), 14);
        warn->setColor(vc.orange.onContainer);
        zeile->addWidget(warn);
        QLabel* t = kappZeile(m_karte.gefahrgut);
        QFont f = t->font();
        f.setPixelSize(12);
        f.setBold(true);
        t->setFont(f);
        t->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(cssFarbe(vc.orange.onContainer)));
        zeile->addWidget(t, 1);
        spalte->addWidget(chip);
    }
    return w;
}

QWidget* WagonListItem::rechteSpalte()
{
    const VeylColors vc = VeylContext::veylColors(this);
    auto* w = new QWidget;
    w->setFixedWidth(64);
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    // The load gauge.
    QLabel* prozent =
        farbText(m_karte.auslastungText, 11, m_karte.ueberladen ? vc.danger.base : vc.textMuted, true);
    prozent->setObjectName(QStringLiteral("auslastung"));
    prozent->setAlignment(Qt::AlignCenter);
    spalte->addWidget(prozent);
    auto* balken = new QFrame;
    balken->setObjectName(QStringLiteral("lastBalken"));
    balken->setFixedHeight(6);
    const double anteil = std::clamp(m_karte.auslastung, 0.0, 1.0);
    const QColor fuell = m_karte.ueberladen ? vc.danger.base : vc.success.base;
    // A stop at the fill gives a sharp edge between filled and empty.
    const QString stops = anteil <= 0 ? QStringLiteral("stop:0 %1, stop:1 %1").arg(cssFarbe(vc.surfaceSunken))
                        : anteil >= 1 ? QStringLiteral("stop:0 %1, stop:1 %1").arg(cssFarbe(fuell))
                                      : QStringLiteral("stop:0 %1, stop:%2 %1, stop:%3 %4, stop:1 %4")
                                            .arg(cssFarbe(fuell))
                                            .arg(anteil)
                                            .arg(std::min(1.0, anteil + 0.0001))
                                            .arg(cssFarbe(vc.surfaceSunken));
    balken->setStyleSheet(
        QStringLiteral("QFrame#lastBalken { border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, %1); }")
            .arg(stops));
    spalte->addWidget(balken);

    if (m_karte.revision) {
        const QColor punkt = m_karte.revision->zustand == WagenRevision::Zustand::abgelaufen ? vc.danger.base
                           : m_karte.revision->zustand == WagenRevision::Zustand::gueltig  ? vc.success.base
                                                                                            : vc.warning.base;
        spalte->addWidget(new RevisionsMarke(punkt, vc.textMuted, m_karte.revision->tooltip), 0, Qt::AlignHCenter);
    }
    if (!m_karte.warnungen.isEmpty() || m_karte.schaden() || m_karte.abgeschaltet) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(4);
        zeile->addStretch(1);
        if (!m_karte.warnungen.isEmpty()) {
            auto* warn = new TippSymbol(QStringLiteral("warning"), 18, m_karte.warnungen.join(QLatin1Char('\n')));
            warn->setObjectName(QStringLiteral("warnSymbol"));
            warn->setColor(vc.danger.base);
            zeile->addWidget(warn);
        }
        if (m_karte.schaden() || m_karte.abgeschaltet) {
            auto* schluessel = new TippSymbol(QStringLiteral("build"), 18, m_karte.notizen());
            schluessel->setObjectName(QStringLiteral("notizSymbol"));
            schluessel->setColor(vc.warning.base);
            zeile->addWidget(schluessel);
        }
        zeile->addStretch(1);
        spalte->addLayout(zeile);
    }
    spalte->addStretch(1);
    return w;
}

QMenu* WagonListItem::menue(QWidget* parent)
{
    const VeylColors vc = VeylContext::veylColors(this);
    auto* m = new QMenu(parent);
    const QColor muted = vc.textMuted;
    const auto eintrag = [&](const QString& icon, const QColor& c, const QString& titel, const QString& wert,
                             const std::function<void()>& aktion) {
        QAction* a = m->addAction(VeylIcons::icon(icon, c, 18), titel);
        a->setData(wert);
        connect(a, &QAction::triggered, this, [aktion] {
            if (aktion)
                aktion();
        });
    };
    eintrag(QStringLiteral("edit"), muted, QStringLiteral("Bearbeiten"), QStringLiteral("edit"), m_aktionen.bearbeiten);
    eintrag(QStringLiteral("block"), muted, QStringLiteral("Bremse Ein/Aus"), QStringLiteral("toggle_brake"), [this] {
        if (m_aktionen.bremse)
            m_aktionen.bremse(QStringLiteral("TOGGLE"));
    });
    eintrag(QStringLiteral("note"), muted, QStringLiteral("Bemerkung"), QStringLiteral("remark"), m_aktionen.bemerkung);
    if (m_aktionen.bestimmungsort)
        eintrag(QStringLiteral("flag"), vc.info.base, QStringLiteral("Bestimmungsort"), QStringLiteral("destination"),
                m_aktionen.bestimmungsort);
    eintrag(QStringLiteral("info_outline"), muted, QStringLiteral("Details"), QStringLiteral("detail"), m_aktionen.details);
    eintrag(QStringLiteral("build"), muted, QStringLiteral("Schadprotokoll"), QStringLiteral("damage"),
            m_aktionen.schadprotokoll);
    if (m_aktionen.schadhistorie && !m_karte.schadcodes.trimmed().isEmpty())
        eintrag(QStringLiteral("history"), vc.warning.base, QStringLiteral("Schadhistorie"), QStringLiteral("history"),
                m_aktionen.schadhistorie);
    m->addSeparator();
    QAction* loeschen = m->addAction(QStringLiteral("Löschen"));
    loeschen->setData(QStringLiteral("delete"));
    connect(loeschen, &QAction::triggered, this, [this] {
        if (m_aktionen.loeschen)
            m_aktionen.loeschen();
    });
    roterEintrag(m, loeschen, vc.danger.base, QStringLiteral("delete"));
    return m;
}

void WagonListItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    event->accept();
}

void WagonListItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mouseReleaseEvent(event);
    event->accept();
    if (rect().contains(event->position().toPoint()) && m_aktionen.tippen)
        m_aktionen.tippen();
}

} // namespace veyl::legacy::wagon_list_pro
