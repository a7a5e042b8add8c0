#include "wagon_summary_bar.h"

#include "bremsgewicht_abzuege_tabelle.h"
#include "line_category_calculator.h"
#include "streckenklassen_tabelle.h"
#include "wagon_format_utils.h"
#include "wagon_view_parts.h"

#include "legacy/compat/desktop_components.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "value/veyl_value.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {
namespace {

// Guards the floor of the brake percentage against a quotient a hair below
// a whole number (64.99999999 is 65).
constexpr double kSbToleranz = 0.000001;
constexpr double kSbLaengeUnbelegt = 815;

// A count: a whole number as it is, a text holding a whole number, else 0.
int sbAnzahl(const VeylValue& wert)
{
    if (wert.isInt())
        return int(wert.toInt());
    if (wert.isText())
        return int(VeylNumber::tryParseInt(wert.toText()).value_or(0));
    return 0;
}

int sbProzent(double faktor)
{
    return int(VeylNumber::round(0, (1 - faktor) * 100));
}

QString sbMinus(int prozentWert)
{
    return QStringLiteral("-") + QString::number(prozentWert) + QStringLiteral("%");
}

QWidget* sbAbstand(int breite)
{
    auto* w = new QWidget;
    w->setFixedSize(breite, 1);
    return w;
}

QFrame* kSbasten(const VeylColors& vc, const QString& name, QMargins innen)
{
    auto* rahmen = new QFrame;
    rahmen->setObjectName(name);
    rahmen->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 4px; }")
                              .arg(name, cssFarbe(vc.surfaceSunken), cssFarbe(vc.divider)));
    rahmen->setContentsMargins(innen);
    return rahmen;
}

} // namespace

WagonSummary WagonSummary::aus(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung)
{
    WagonSummary s;
    QList<double> bremsgewichte;
    QList<int> bremsen;
    QList<std::optional<QString>> eigene;
    for (const VeylMap& w : wagen) {
        const double leer = WagonFormat::safeDouble(w.value(QStringLiteral("Leergewicht")));
        const double ladung = WagonFormat::safeDouble(w.value(QStringLiteral("Gewicht Ladung")));
        const double laenge = WagonFormat::safeDouble(w.value(QStringLiteral("LüP")));
        const double brems = WagonFormat::safeDouble(w.value(QStringLiteral("Bremsgewicht (berechnet)")));
        const bool aus = w.value(QStringLiteral("isBrakeCutOff")).isTrue();
        int achsen = sbAnzahl(w.value(QStringLiteral("Achsen")));
        if (achsen == 0)
            achsen = 4;
        const double gewicht = leer + ladung;
        if (gewicht > 0) {
            s.maxAchslast = std::max(s.maxAchslast, gewicht / achsen);
            s.maxMeterlast = std::max(s.maxMeterlast, gewicht / (laenge > 0 ? laenge : 1));
        }
        s.zuggewicht += gewicht;
        s.zuglaenge += laenge;
        s.ladung += ladung;
        s.achsen += achsen;
        bremsgewichte.append(aus ? 0 : brems);
        const int ventile = sbAnzahl(w.value(QStringLiteral("Steuerventile")));
        bremsen.append(ventile <= 0 ? 1 : ventile);
        eigene.append(w.value(QStringLiteral("individuelleBremsstellung")).textForm());
    }
    s.anzahlWagen = int(wagen.size());
    s.streckenklasse = LineCategoryCalculator::fromLoads(s.maxAchslast, s.maxMeterlast);
    s.fahrplan = bremsstellung == QStringLiteral("G") ? FahrplanBremsstellung::g : FahrplanBremsstellung::p;
    s.faktorP = BremsgewichtAbzuege::faktor(s.fahrplan, FahrzeugBremsstellung::p, s.zuglaenge);
    s.faktorG = BremsgewichtAbzuege::faktor(s.fahrplan, FahrzeugBremsstellung::g, s.zuglaenge);
    const QList<FahrzeugBremsstellung> stellungen =
        BremsgewichtAbzuege::bremsstellungJeWagen(bremsen, s.fahrplan, eigene, s.zuggewicht);
    for (int i = 0; i < bremsgewichte.size(); ++i)
        s.bremsgewicht += bremsgewichte[i] * (stellungen[i] == FahrzeugBremsstellung::g ? s.faktorG : s.faktorP);
    s.brh = s.zuggewicht > 0 ? int(std::floor(s.bremsgewicht / s.zuggewicht * 100 + kSbToleranz)) : 0;
    s.abzugG = sbProzent(s.faktorG);
    s.abzugP = sbProzent(s.faktorP);
    s.wagenInG = BremsgewichtAbzuege::ersteBremsenInG(bremsen).anzahlWagen;

    if (s.fahrplan == FahrplanBremsstellung::g) {
        s.hinweis = QStringLiteral("Fahrplan G: ")
            + (s.faktorG != 1 ? sbMinus(s.abzugG) + QStringLiteral(" (Länge > 700 m)") : QStringLiteral("kein Abzug"));
    } else if (s.schwererPZug()) {
        s.hinweis = QStringLiteral("> 1200 t: erste 5 Bremsen in G (") + QString::number(s.wagenInG)
            + QStringLiteral(" Wagen, ") + sbMinus(s.abzugG) + QStringLiteral("), Rest P (") + sbMinus(s.abzugP)
            + QStringLiteral(")");
    } else {
        s.hinweis = QStringLiteral("≤ 1200 t: alles in P (") + sbMinus(s.abzugP) + QStringLiteral(")");
    }
    if (s.zuglaenge > kSbLaengeUnbelegt) {
        s.hinweis += QStringLiteral(" · über ") + QStringLiteral("815") + QStringLiteral(" m: Abzug nicht belegt, prüfen");
        s.hinweisWarnt = true;
    }
    return s;
}

QString WagonSummary::buchstabe() const
{
    return fahrplan == FahrplanBremsstellung::g ? QStringLiteral("G") : QStringLiteral("P");
}

QString WagonSummary::fmt(double value)
{
    return VeylNumber::formatFixed(1, value);
}

// --- the bar --------------------------------------------------------------------

WagonSummaryBar::WagonSummaryBar(QList<VeylMap> wagen, std::optional<QString> bremsstellung, bool aufgeklappt,
                                 std::function<void()> beiTippen, QWidget* parent)
    : QFrame(parent), m_beiTippen(std::move(beiTippen))
{
    setObjectName(QStringLiteral("wagonSummaryBar"));
    m_klassen = [](QWidget* context, QString kategorie) {
        detach(showStreckenklassenTabelle(context, std::move(kategorie)), context,
               QStringLiteral("Streckenklassen-Tabelle"));
    };
    m_abzuege = [](QWidget* context, QString buchstabe, double gewicht, double laenge) {
        detach(showBremsgewichtAbzuegeTabelle(context, std::move(buchstabe), gewicht, laenge), context,
               QStringLiteral("Abzüge-Tabelle"));
    };
    m_spalte = new QVBoxLayout(this);
    m_spalte->setSpacing(0);
    veylOnThemeChange(this, [this] { aufbauen(); });
    setzen(std::move(wagen), std::move(bremsstellung), aufgeklappt);
}

WagonSummaryBar::~WagonSummaryBar() = default;

void WagonSummaryBar::setzen(QList<VeylMap> wagen, std::optional<QString> bremsstellung, bool aufgeklappt)
{
    m_wagen = std::move(wagen);
    m_bremsstellung = std::move(bremsstellung);
    m_aufgeklappt = aufgeklappt;
    m_summe = WagonSummary::aus(m_wagen, m_bremsstellung);
    aufbauen();
}

void WagonSummaryBar::setDialoge(Klassentabelle klassen, Abzugstabelle abzuege)
{
    m_klassen = std::move(klassen);
    m_abzuege = std::move(abzuege);
}

int WagonSummaryBar::kompaktBreite(int balkenBreite)
{
    // Margins 12 + 12, chevron 18, gap 8.
    return balkenBreite - 12 - 12 - 18 - 8;
}

QLabel* WagonSummaryBar::marke(const QString& inhalt, const VeylColorRole& rolle, QWidget* parent)
{
    auto* label = new QLabel(inhalt, parent);
    QFont font = label->font();
    font.setPixelSize(10);
    font.setBold(true);
    label->setFont(font);
    QColor linie = rolle.base;
    linie.setAlphaF(0.5);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 4px; color: %3;"
                                        " padding: 1px 4px; }")
                             .arg(cssFarbe(rolle.container), cssFarbe(linie), cssFarbe(rolle.onContainer)));
    return label;
}

QWidget* WagonSummaryBar::wagenZahl(bool kurz)
{
    const VeylColorScheme s = VeylContext::colors(this);
    const QColor grund = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    const QColor schrift = s.primaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary;
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("wagenZahl"));
    chip->setStyleSheet(
        QStringLiteral("QFrame#wagenZahl { background: %1; border-radius: 4px; }").arg(cssFarbe(grund)));
    auto* zeile = new QHBoxLayout(chip);
    zeile->setContentsMargins(8, 2, 8, 2);
    zeile->setSpacing(4);
    const QString anzahlText = QString::number(m_summe.anzahlWagen);
    if (kurz) {
        auto* zug = new VeylIconView(QStringLiteral("train"), 14);
        zug->setColor(schrift);
        zeile->addWidget(zug);
        zeile->addWidget(farbText(anzahlText, 12, schrift, true));
    } else {
        zeile->addWidget(farbText(QStringLiteral("Wagen: ") + anzahlText, 12, schrift, true));
    }
    chip->setAccessibleName(QStringLiteral("Wagen: ") + anzahlText);
    return chip;
}

QWidget* WagonSummaryBar::hilfeKnopf(const QString& tooltip, int icon, QSize box, std::function<void()> beiTippen)
{
    auto* knopf = new VeylIconButton(QStringLiteral("help_outline"), tooltip);
    knopf->setGlyphSize(icon);
    knopf->setMinimumTapSize(std::min(box.width(), box.height()));
    knopf->setFixedSize(box);
    knopf->setColorPicker([](const VeylColors& c) { return c.textMuted; });
    connect(knopf, &QAbstractButton::clicked, this, std::move(beiTippen));
    return knopf;
}

void WagonSummaryBar::klassenZeigen()
{
    if (m_klassen)
        m_klassen(this, m_summe.streckenklasse);
}

void WagonSummaryBar::abzuegeZeigen()
{
    if (m_abzuege)
        m_abzuege(this, m_summe.buchstabe(), m_summe.zuggewicht, m_summe.zuglaenge);
}

QWidget* WagonSummaryBar::kompaktZeile(const QColor& muted, const QColor& schrift)
{
    const VeylColors vc = VeylContext::veylColors(this);
    const bool schmal = m_schmal;
    auto* streifen = new QWidget;
    auto* zeile = new QHBoxLayout(streifen);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    const int luecke = schmal ? 8 : 12;
    if (!schmal)
        zeile->addWidget(farbText(QStringLiteral("Gesamt: "), 12, muted));
    zeile->addWidget(farbText(WagonSummary::fmt(m_summe.zuggewicht) + QStringLiteral(" t"), 13, schrift, true));
    zeile->addWidget(sbAbstand(luecke));
    if (!schmal)
        zeile->addWidget(farbText(QStringLiteral("Länge: "), 12, muted));
    zeile->addWidget(farbText(WagonSummary::fmt(m_summe.zuglaenge) + QStringLiteral(" m"), 13, schrift, true));
    zeile->addWidget(sbAbstand(luecke));
    zeile->addWidget(marke(QStringLiteral("Kl. ") + m_summe.streckenklasse, vc.info));
    zeile->addWidget(hilfeKnopf(QStringLiteral("Streckenklassen nachschlagen"), 13, QSize(22, 20),
                                [this] { klassenZeigen(); }));
    zeile->addWidget(sbAbstand(luecke));
    zeile->addWidget(marke(QStringLiteral("BrH ") + QString::number(m_summe.brh), vc.success));
    zeile->addStretch(1);
    auto* rollen = new compat::HorizontalWheelScrollView(streifen, {}, false, true);
    rollen->setObjectName(QStringLiteral("kompaktStreifen"));
    rollen->setFixedHeight(std::max(streifen->sizeHint().height(), 22));
    // The strip gives way to the bar's width and scrolls instead.
    rollen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    rollen->setMinimumWidth(0);

    auto* gesamt = new QWidget;
    auto* aussen = new QHBoxLayout(gesamt);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(8);
    aussen->addWidget(rollen, 1);
    aussen->addWidget(wagenZahl(schmal));
    return gesamt;
}

void WagonSummaryBar::aufbauen()
{
    inhaltLeeren(m_spalte);
    const VeylColors vc = VeylContext::veylColors(this);
    const VeylColorScheme s = VeylContext::colors(this);
    const QColor muted = vc.textMuted;
    const QColor schrift = vc.text;
    setStyleSheet(QStringLiteral("QFrame#wagonSummaryBar { background: %1; border: none; border-top: 1px solid %2;"
                                 " border-bottom: 1px solid %2; }")
                      .arg(cssFarbe(vc.surfaceRaised), cssFarbe(vc.outline)));
    const int rand = m_aufgeklappt ? 8 : 4;
    // The frame's own lines take one pixel above and below.
    m_spalte->setContentsMargins(12, rand, 12, rand);

    auto* erste = new QWidget;
    auto* kopf = new QHBoxLayout(erste);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->setSpacing(0);
    auto* pfeil = new VeylIconView(m_aufgeklappt ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 18);
    pfeil->setObjectName(QStringLiteral("chevron"));
    pfeil->setColor(muted);
    kopf->addWidget(pfeil);
    kopf->addWidget(sbAbstand(8));
    if (!m_aufgeklappt) {
        kopf->addWidget(kompaktZeile(muted, schrift), 1);
        m_spalte->addWidget(erste);
        return;
    }
    kopf->addWidget(farbText(QStringLiteral("Zusammenfassung"), 12, muted, true));
    kopf->addStretch(1);
    kopf->addWidget(wagenZahl(false));
    m_spalte->addWidget(erste);

    m_spalte->addSpacing(8);
    auto* linie = new QFrame;
    linie->setFixedHeight(1);
    linie->setStyleSheet(QStringLiteral("background: %1;").arg(cssFarbe(vc.divider)));
    m_spalte->addWidget(linie);
    m_spalte->addSpacing(8);

    auto* zellen = new QHBoxLayout;
    zellen->setSpacing(0);
    const auto zelle = [&](const QString& label, const QString& wert) {
        auto* w = new QWidget;
        auto* spalte = new QVBoxLayout(w);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        spalte->addWidget(farbText(label, 10, muted));
        spalte->addWidget(farbText(wert, 12, schrift, true));
        zellen->addWidget(w, 1);
    };
    zelle(QStringLiteral("Gew. Ldg."), WagonSummary::fmt(m_summe.ladung) + QStringLiteral(" t"));
    zelle(QStringLiteral("Gesamt"), WagonSummary::fmt(m_summe.zuggewicht) + QStringLiteral(" t"));
    zelle(QStringLiteral("Länge"), WagonSummary::fmt(m_summe.zuglaenge) + QStringLiteral(" m"));
    zelle(QStringLiteral("Achsen"), QString::number(m_summe.achsen));
    m_spalte->addLayout(zellen);
    m_spalte->addSpacing(12);

    // The brake box.
    QFrame* brems = kSbasten(vc, QStringLiteral("bremsKasten"), QMargins(8, 8, 8, 8));
    auto* bremsZeile = new QHBoxLayout(brems);
    bremsZeile->setContentsMargins(0, 0, 0, 0);
    auto* links = new QVBoxLayout;
    links->setSpacing(0);
    auto* titel = new QHBoxLayout;
    titel->setSpacing(0);
    titel->addWidget(farbText(QStringLiteral("Bremsgewicht (") + m_summe.buchstabe() + QStringLiteral("):"), 11, muted));
    titel->addWidget(hilfeKnopf(QStringLiteral("Abzüge vom Bremsgewicht nachschlagen"), 14, QSize(26, 26),
                                [this] { abzuegeZeigen(); }));
    titel->addStretch(1);
    links->addLayout(titel);
    auto* wert = new QHBoxLayout;
    wert->setSpacing(0);
    QLabel* gewicht = farbText(WagonSummary::fmt(m_summe.bremsgewicht) + QStringLiteral(" t"), 16, s.primary, true);
    gewicht->setObjectName(QStringLiteral("bremsgewicht"));
    wert->addWidget(gewicht);
    wert->addWidget(sbAbstand(8));
    QLabel* brh = farbText(QStringLiteral("(BrH: ") + QString::number(m_summe.brh) + QStringLiteral(")"), 14,
                       vc.success.base, true);
    brh->setObjectName(QStringLiteral("brh"));
    wert->addWidget(brh);
    wert->addStretch(1);
    links->addLayout(wert);
    bremsZeile->addLayout(links);
    QLabel* hinweis = farbText(m_summe.hinweis, 10, m_summe.hinweisWarnt ? vc.warning.base : muted);
    hinweis->setObjectName(QStringLiteral("abzugHinweis"));
    hinweis->setWordWrap(true);
    hinweis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bremsZeile->addWidget(hinweis, 1);
    m_spalte->addWidget(brems);
    m_spalte->addSpacing(8);

    // The line-category box.
    QFrame* klasse = kSbasten(vc, QStringLiteral("klassenKasten"), QMargins(8, 6, 8, 6));
    auto* klassenZeile = new QHBoxLayout(klasse);
    klassenZeile->setContentsMargins(0, 0, 0, 0);
    klassenZeile->setSpacing(0);
    klassenZeile->addWidget(farbText(QStringLiteral("Streckenklasse: "), 11, muted));
    QLabel* chip = farbText(m_summe.streckenklasse, 12, s.onPrimary, true);
    chip->setObjectName(QStringLiteral("klassenChip"));
    chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 6px;")
                            .arg(cssFarbe(s.onPrimary), cssFarbe(s.primary)));
    klassenZeile->addWidget(chip);
    klassenZeile->addWidget(hilfeKnopf(QStringLiteral("Streckenklassen nachschlagen"), 14, QSize(26, 26),
                                       [this] { klassenZeigen(); }));
    klassenZeile->addStretch(1);
    const auto last = [&](const QString& label, const QString& wertText) {
        auto* w = new QWidget;
        auto* spalte = new QVBoxLayout(w);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        QLabel* l = farbText(label, 9, muted);
        l->setAlignment(Qt::AlignRight);
        QLabel* v = farbText(wertText, 11, schrift, true);
        v->setAlignment(Qt::AlignRight);
        spalte->addWidget(l);
        spalte->addWidget(v);
        return w;
    };
    klassenZeile->addWidget(last(QStringLiteral("Max. Radsatz"), WagonSummary::fmt(m_summe.maxAchslast) + QStringLiteral(" t")));
    klassenZeile->addSpacing(8);
    auto* strich = new QFrame;
    strich->setFixedSize(1, 20);
    strich->setStyleSheet(QStringLiteral("background: %1;").arg(cssFarbe(vc.divider)));
    klassenZeile->addWidget(strich);
    klassenZeile->addSpacing(8);
    klassenZeile->addWidget(
        last(QStringLiteral("Max. Meter"), WagonSummary::fmt(m_summe.maxMeterlast) + QStringLiteral(" t/m")));
    m_spalte->addWidget(klasse);
}

void WagonSummaryBar::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void WagonSummaryBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_beiTippen)
        m_beiTippen();
}

void WagonSummaryBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const bool schmal = WagonSummary::schmal(kompaktBreite(width()));
    if (schmal != m_schmal) {
        m_schmal = schmal;
        if (!m_aufgeklappt)
            aufbauen();
    }
}

} // namespace veyl::legacy::wagon_list_pro
