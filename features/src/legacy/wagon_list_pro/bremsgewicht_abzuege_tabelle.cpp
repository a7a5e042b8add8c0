#include "bremsgewicht_abzuege_tabelle.h"

#include "referenz_dialog.h"

#include "theme/veyl_color_scheme.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString baKMinus = QStringLiteral("\u2212 ");

bool baImBereich(double wert, double unten, double oben)
{
    return wert > unten && wert <= oben;
}

QString baRgba(const QColor& farbe, int alpha)
{
    return QStringLiteral("baRgba(%1,%2,%3,%4)").arg(farbe.red()).arg(farbe.green()).arg(farbe.blue()).arg(alpha);
}

QLabel* baZellenText(const QString& text, bool fett, int pixel = 12)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixel);
    font.setBold(fett);
    label->setFont(font);
    return label;
}

// A two-column table: head on a light accent tint, rows below; a marked row
// on the emphasised background with bold text. Left five parts, right six.
QFrame* baTabelle(const QString& kopfLinks, const QString& kopfRechts, const QList<AbzugZeile>& zeilen,
                const QString& name)
{
    auto* rahmen = new QFrame;
    rahmen->setObjectName(name);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(1, 1, 1, 1);
    spalte->setSpacing(0);
    auto zeile = [&](const QString& links, const QString& rechts, bool fett, const QString& rolle) {
        auto* z = new QFrame;
        z->setObjectName(rolle);
        auto* layout = new QHBoxLayout(z);
        layout->setContentsMargins(8, 6, 8, 6);
        auto* l = baZellenText(links, fett);
        l->setObjectName(QStringLiteral("bereich"));
        auto* r = baZellenText(rechts, fett);
        r->setObjectName(QStringLiteral("regel"));
        layout->addWidget(l, 5);
        layout->addWidget(r, 6);
        spalte->addWidget(z);
        return z;
    };
    QFrame* kopf = zeile(kopfLinks, kopfRechts, true, QStringLiteral("kopf"));
    ReferenzDialog::gefaerbt(kopf, [](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#kopf { background: %1; }").arg(baRgba(s.primary, 28)));
    });
    for (const AbzugZeile& z : zeilen) {
        QFrame* f = zeile(z.bereich, z.regel, z.trifft, z.trifft ? QStringLiteral("trifft") : QStringLiteral("zeile"));
        f->setProperty("trifft", z.trifft);
        ReferenzDialog::gefaerbt(f, [trifft = z.trifft](QWidget* w, const VeylColorScheme& s) {
            w->setStyleSheet(trifft ? QStringLiteral("QFrame#trifft { background: %1; border-top: 1px solid %2; }"
                                                     " QLabel { color: %3; }")
                                          .arg(s.primaryContainer.name(), s.outlineVariant.name(),
                                               s.onPrimaryContainer.name())
                                    : QStringLiteral("QFrame#zeile { background: transparent; border-top: 1px solid "
                                                     "%1; }")
                                          .arg(s.outlineVariant.name()));
        });
    }
    ReferenzDialog::gefaerbt(rahmen, [name](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 6px; }")
                             .arg(name, s.outlineVariant.name()));
    });
    return rahmen;
}

QWidget* baMerksatz(const QString& text)
{
    return ReferenzDialog::punkt(QStringLiteral("\u27a4"), text);
}

// A framed baBlock with a title; an emphasised baBlock has a thicker frame and
// its title in the accent colour.
QFrame* baBlock(const QString& titel, bool hervorgehoben, const QString& name, QVBoxLayout*& inhalt)
{
    auto* rahmen = new QFrame;
    rahmen->setObjectName(name);
    rahmen->setProperty("hervorgehoben", hervorgehoben);
    inhalt = new QVBoxLayout(rahmen);
    inhalt->setContentsMargins(12, 10, 12, 12);
    inhalt->setSpacing(8);
    auto* kopf = ReferenzDialog::ueberschrift(titel);
    kopf->setObjectName(QStringLiteral("blocktitel"));
    inhalt->addWidget(kopf);
    ReferenzDialog::gefaerbt(rahmen, [name, hervorgehoben, kopf](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; border-radius: 8px; }")
                             .arg(name)
                             .arg(hervorgehoben ? 2 : 1)
                             .arg(hervorgehoben ? s.primary.name() : s.outlineVariant.name()));
        kopf->setStyleSheet(hervorgehoben ? QStringLiteral("color: %1;").arg(s.primary.name()) : QString());
    });
    return rahmen;
}

} // namespace

QString AbzuegeTabelle::meter(double wert)
{
    return QString::number(wert, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString AbzuegeTabelle::prozent(double faktor)
{
    const long n = std::lround((1 - faktor) * 100);
    if (n == 0)
        return QStringLiteral("ohne Abzug");
    return baKMinus + QString::number(n) + QStringLiteral(" %");
}

AbzuegeTabelle AbzuegeTabelle::fuer(const std::optional<QString>& fahrplanText, double gewicht, double laenge)
{
    using F = FahrplanBremsstellung;
    using V = FahrzeugBremsstellung;
    AbzuegeTabelle t;
    t.fahrplan = BremsgewichtAbzuege::fahrplanAus(fahrplanText);
    t.gewicht = gewicht;
    t.laenge = laenge;
    const bool g = t.fahrplan == F::g;
    const bool p = !g;

    t.zugZeilen << QStringLiteral("Dieser Zug: ") + meter(laenge) + QStringLiteral(" m, ") + meter(gewicht)
                       + QStringLiteral(" t, Fahrplan ") + (g ? QStringLiteral("G") : QStringLiteral("P"));
    if (g) {
        t.zugZeilen << QStringLiteral("Fahrzeuge in G: ") + prozent(BremsgewichtAbzuege::faktor(F::g, V::g, laenge));
    } else {
        QString zeile = QStringLiteral("Fahrzeuge in P: ") + prozent(BremsgewichtAbzuege::faktor(F::p, V::p, laenge))
                        + QStringLiteral(" · Fahrzeuge in G: ")
                        + prozent(BremsgewichtAbzuege::faktor(F::p, V::g, laenge));
        if (gewicht > 1200)
            zeile += QStringLiteral(" (erste fünf Fahrzeuge)");
        t.zugZeilen << zeile;
    }
    if (laenge > 815)
        t.zugZeilen << QStringLiteral("Achtung: Über 815 m endet die Tabelle. Gerechnet wird mit der letzten Stufe.");

    const double ohneGrenze = std::numeric_limits<double>::infinity();
    t.laengenP = {
        {QStringLiteral("Beliebige Länge"), baKMinus + QStringLiteral("25 % in „G“"), p && gewicht > 1200},
        {QStringLiteral("über 500 m bis 600 m"), baKMinus + QStringLiteral("5 % in „P“"), p && baImBereich(laenge, 500, 600)},
        {QStringLiteral("über 600 m bis 700 m"), baKMinus + QStringLiteral("10 % in „P“"),
         p && baImBereich(laenge, 600, 700)},
        {QStringLiteral("über 700 m bis 815 m"),
         baKMinus + QStringLiteral("19 % in „P“\nnach Abzug der 25 % in „G“ noch 5 % zusätzlich in „G“"),
         p && baImBereich(laenge, 700, ohneGrenze)},
    };
    const QString fuenfInG = QStringLiteral("Tfz und erste fünf Wagen in „G“, Rest in „P“");
    t.gewichte = {
        {QStringLiteral("bis 800 Tonnen (t)"), QStringLiteral("Tfz und Wagenzug in „P“"), gewicht <= 800},
        {QStringLiteral("über 800 Tonnen bis 1200 Tonnen (t)"), QStringLiteral("Tfz in „G“, Rest in „P“"),
         baImBereich(gewicht, 800, 1200)},
        {QStringLiteral("über 1200 Tonnen bis 1600 Tonnen (t)"), fuenfInG, baImBereich(gewicht, 1200, 1600)},
        {QStringLiteral("1601 Tonnen bis 2500 Tonnen (t)"), fuenfInG + QStringLiteral("\nMindestgewicht je Wagen 32 t"),
         baImBereich(gewicht, 1600, 2500)},
        {QStringLiteral("2501 Tonnen bis 4000 Tonnen (t)"), fuenfInG + QStringLiteral("\nMindestgewicht je Wagen 40 t"),
         baImBereich(gewicht, 2500, 4000)},
    };
    t.laengenG = {
        {QStringLiteral("über 700 m bis 815 m"), baKMinus + QStringLiteral("5 % in „G“"),
         g && baImBereich(laenge, 700, ohneGrenze)},
        {QStringLiteral("bis 700 m"), QStringLiteral("Bis zu 12 Achsen dürfen in „P“ laufen"), g && laenge <= 700},
        {QStringLiteral("über 700 m"), QStringLiteral("Keine Achsen dürfen in „P“ laufen"), g && laenge > 700},
    };
    return t;
}

ReferenzDialog* bremsgewichtAbzuegeDialog(const AbzuegeTabelle& t, QWidget* parent)
{
    auto* dialog = new ReferenzDialog(QStringLiteral("percent"), QStringLiteral("Berechnung des Bremsgewichtes"),
                                      QStringLiteral("Abzüge nach Ril 915"), 680, 780, parent);
    QVBoxLayout* inhalt = dialog->inhalt();

    auto* zug = new QFrame;
    zug->setObjectName(QStringLiteral("zugZeile"));
    auto* zugLayout = new QVBoxLayout(zug);
    zugLayout->setContentsMargins(12, 10, 12, 10);
    zugLayout->setSpacing(4);
    for (qsizetype i = 0; i < t.zugZeilen.size(); ++i) {
        auto* label = baZellenText(t.zugZeilen.at(i), i == 0, 13);
        label->setObjectName(QStringLiteral("zug%1").arg(i + 1));
        zugLayout->addWidget(label);
    }
    ReferenzDialog::gefaerbt(zug, [](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#zugZeile { background: %1; border-radius: 8px; } QLabel { color: %2; }")
                             .arg(s.primaryContainer.name(), s.onPrimaryContainer.name()));
    });
    inhalt->addWidget(zug);

    QVBoxLayout* b = nullptr;
    inhalt->addWidget(baBlock(QStringLiteral("Güterzüge mit Fahrplan in Bremsstellung „P“ ohne arbeitendes Tfz."),
                            t.blockPHervorgehoben(), QStringLiteral("blockP"), b));
    b->addWidget(baTabelle(QStringLiteral("Wagenzuglänge"), QStringLiteral("Abzüge vom Bremsgewicht"), t.laengenP,
                         QStringLiteral("laengenP")));
    b->addWidget(baTabelle(QStringLiteral("Wagenzugewicht"), QStringLiteral("Einzustellende Bremsstellung"), t.gewichte,
                         QStringLiteral("gewichte")));
    b->addWidget(baMerksatz(QStringLiteral(
        "Güterzüge mit einem Wagenzuggewicht über 1600 t dürfen bei Gelenkwagen und Wageneinheiten, die aus Fahrzeugen "
        "mit Einzelradsätzen gebildet sind und betrieblich nicht getrennt werden können, nicht in Bremsstellung „P“ "
        "eingestellt werden.")));

    inhalt->addWidget(baBlock(QStringLiteral("Güterzüge mit Fahrplan in Bremsstellung „G“ ohne arbeitendes Tfz."),
                            t.blockGHervorgehoben(), QStringLiteral("blockG"), b));
    b->addWidget(baTabelle(QStringLiteral("Länge des Güterzuges"),
                         QStringLiteral("Abzüge vom Bremsgewicht und Besonderheiten"), t.laengenG,
                         QStringLiteral("laengenG")));

    inhalt->addWidget(baBlock(QStringLiteral("Für alle Züge gilt:"), false, QStringLiteral("blockAlle"), b));
    for (const char* satz : {"Mindestens 90 % der Achsen des Wagenzuges müssen gebremst sein.",
                             "Die vorhandenen Bremshundertstel müssen mindestens so hoch sein wie die "
                             "Mindestbremshundertstel.",
                             "Alle Fahrzeuge im Zug sind grundsätzlich an die Hauptluftleitung anzuschließen.",
                             "Alle brauchbaren Druckluftbremsen sind einzuschalten.",
                             "Das erste und letzte Fahrzeug eines Zuges muss in der Regel eine wirkende Bremse haben."})
        b->addWidget(baMerksatz(QString::fromUtf8(satz)));

    inhalt->addWidget(ReferenzDialog::quelle(QStringLiteral("Berechnung des Bremsgewichtes nach Ril 915, Stand 01.01.2024")));
    inhalt->addStretch(1);
    return dialog;
}

QCoro::Task<void> showBremsgewichtAbzuegeTabelle(QWidget* context, QString fahrplanText, double gewicht, double laenge)
{
    QPointer<QDialog> dialog =
        bremsgewichtAbzuegeDialog(AbzuegeTabelle::fuer(fahrplanText, gewicht, laenge), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace veyl::legacy::wagon_list_pro
