#include "streckenklassen_tabelle.h"

#include "referenz_dialog.h"

#include "theme/veyl_color_scheme.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString skRgba(const QColor& farbe, double deckung)
{
    return QStringLiteral("skRgba(%1,%2,%3,%4)")
        .arg(farbe.red())
        .arg(farbe.green())
        .arg(farbe.blue())
        .arg(qRound(farbe.alphaF() * deckung * 255));
}

QLabel* skZelle(const QString& text, bool fett, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setBold(fett);
    label->setFont(font);
    return label;
}

// The marking colour: primary container, on-primary-container text.
QColor skMarkierung(const VeylColorScheme& s)
{
    return s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
}

QColor skAufMarkierung(const VeylColorScheme& s)
{
    return s.onPrimaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary;
}

QFrame* skTabelle(const StreckenklassenTabelle& t)
{
    auto* rahmen = new QFrame;
    rahmen->setObjectName(QStringLiteral("skTabelle"));
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(1, 1, 1, 1);
    spalte->setSpacing(0);

    auto* kopf = new QFrame;
    kopf->setObjectName(QStringLiteral("kopf"));
    auto* kopfLayout = new QHBoxLayout(kopf);
    kopfLayout->setContentsMargins(6, 6, 6, 6);
    kopfLayout->addWidget(skZelle(QStringLiteral("Streckenklasse"), true, QStringLiteral("kopfzelle")), 3);
    kopfLayout->addWidget(skZelle(QStringLiteral("Höchst zulässige\nRadsatzlast"), true, QStringLiteral("kopfzelle")), 4);
    kopfLayout->addWidget(skZelle(QStringLiteral("Höchst zulässige\nMeterlast"), true, QStringLiteral("kopfzelle")), 4);
    ReferenzDialog::gefaerbt(kopf, [](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#kopf { background: %1; } QLabel { color: %2; }")
                             .arg(skRgba(s.primary, 0.08), s.primary.name()));
    });
    spalte->addWidget(kopf);

    for (const StreckenklassenZeile& z : t.zeilen) {
        auto* zeile = new QFrame;
        zeile->setObjectName(QStringLiteral("zeile_") + z.kategorie.name);
        zeile->setProperty("markiert", z.markiert);
        zeile->setProperty("neueGruppe", z.neueGruppe);
        auto* layout = new QHBoxLayout(zeile);
        layout->setContentsMargins(6, 5, 6, 5);
        layout->addWidget(skZelle(z.kategorie.name, true, QStringLiteral("name")), 3);
        layout->addWidget(skZelle(StreckenklassenTabelle::radsatzlast(z.kategorie.maxAxleLoad), false,
                                QStringLiteral("radsatzlast")),
                          4);
        layout->addWidget(skZelle(StreckenklassenTabelle::meterlast(z.kategorie.maxMetreLoad), false,
                                QStringLiteral("meterlast")),
                          4);
        ReferenzDialog::gefaerbt(zeile, [z](QWidget* w, const VeylColorScheme& s) {
            // A new group gets the full divider at width 1, the rows inside a
            // group a faint hairline.
            const QString linie = z.neueGruppe ? QStringLiteral("1px solid %1").arg(s.outlineVariant.name())
                                               : QStringLiteral("1px solid %1").arg(skRgba(s.outlineVariant, 0.35));
            const QString hinter = z.markiert ? skMarkierung(s).name() : QStringLiteral("transparent");
            const QString text = z.markiert ? QStringLiteral(" QLabel { color: %1; }").arg(skAufMarkierung(s).name())
                                            : QString();
            w->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-top: %3; }%4")
                                 .arg(w->objectName(), hinter, linie, text));
        });
        spalte->addWidget(zeile);
    }
    ReferenzDialog::gefaerbt(rahmen, [](QWidget* w, const VeylColorScheme& s) {
        w->setStyleSheet(QStringLiteral("QFrame#skTabelle { border: 1px solid %1; border-radius: 8px; }")
                             .arg(s.outlineVariant.name()));
    });
    return rahmen;
}

} // namespace

QString StreckenklassenTabelle::radsatzlast(double tonnen)
{
    QString text = QString::number(tonnen, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    if (text.endsWith(QLatin1String(",0")))
        text.chop(2);
    return text + QStringLiteral(" t");
}

QString StreckenklassenTabelle::meterlast(double tonnenJeMeter)
{
    return QString::number(tonnenJeMeter, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" t/m");
}

QString StreckenklassenTabelle::gruppe(const QString& name)
{
    return name.left(1);
}

StreckenklassenTabelle StreckenklassenTabelle::fuer(const QString& kategorie)
{
    StreckenklassenTabelle t;
    t.kategorie = kategorie.trimmed().toUpper();
    QString vorher;
    for (const rail::LineCategory& k : rail::LineCategoryCalculator::categories()) {
        StreckenklassenZeile z{k, k.name == t.kategorie, !vorher.isEmpty() && gruppe(k.name) != gruppe(vorher)};
        t.zeilen << z;
        vorher = k.name;
    }
    if (t.kategorie == QLatin1String("> E5"))
        t.legende = QStringLiteral("Dieser Zug übersteigt selbst E5.");
    else if (!t.kategorie.isEmpty())
        t.legende = QStringLiteral("Erforderliche Klasse dieses Zuges: ") + t.kategorie;
    return t;
}

ReferenzDialog* streckenklassenDialog(const StreckenklassenTabelle& t, QWidget* parent)
{
    auto* dialog = new ReferenzDialog(QStringLiteral("table_chart"), QStringLiteral("Streckenklassen"),
                                      QStringLiteral("Radsatz- und Meterlasten"), 620, 760, parent);
    QVBoxLayout* inhalt = dialog->inhalt();
    inhalt->addWidget(ReferenzDialog::absatz(
        QStringLiteral("Die Strecken der Eisenbahnen sind hinsichtlich der Radsatz- und Meterlasten in Klassen "
                       "eingeteilt, es bedeuten:"),
        true));
    inhalt->addWidget(skTabelle(t));
    if (t.legende) {
        auto* legende = new QWidget;
        legende->setObjectName(QStringLiteral("legende"));
        auto* layout = new QHBoxLayout(legende);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* quadrat = new QFrame;
        quadrat->setObjectName(QStringLiteral("quadrat"));
        quadrat->setFixedSize(12, 12);
        ReferenzDialog::gefaerbt(quadrat, [](QWidget* w, const VeylColorScheme& s) {
            w->setStyleSheet(QStringLiteral("QFrame#quadrat { background: %1; border-radius: 2px; }")
                                 .arg(skMarkierung(s).name()));
        });
        layout->addWidget(quadrat);
        auto* text = ReferenzDialog::absatz(*t.legende, true);
        text->setObjectName(QStringLiteral("legendeText"));
        layout->addWidget(text, 1);
        inhalt->addWidget(legende);
    }
    inhalt->addWidget(ReferenzDialog::absatz(
        QStringLiteral("Jedes EVU bestimmt eine Normalstreckenklasse, die dem größten Teil ihrer für den "
                       "internationalen Verkehr zugelassenen Strecken entspricht.")));
    inhalt->addWidget(ReferenzDialog::absatz(QStringLiteral(
        "Für gewisse Verkehre, Strecken und Wagen können zwischen den EVU Sondervereinbarungen getroffen werden. "
        "Ebenso kann die Auslastung der Wagen für interne Verkehre gesondert geregelt werden.")));
    inhalt->addWidget(ReferenzDialog::ueberschrift(QStringLiteral("Hinweis nach TSI WAG und EN 15528")));
    inhalt->addWidget(ReferenzDialog::absatz(QStringLiteral(
        "Auf den Strecken der Klasse C dürfen Radsatzlasten von 20 t um 0,5 t je Radsatz für Wagen, die mit einem "
        "Lastgrenzraster „D“ ausgestattet sind, in folgenden Ausnahmefällen überschritten werden:")));
    const QString strich = QStringLiteral("– ");
    inhalt->addWidget(ReferenzDialog::punkt(
        strich,
        QStringLiteral("Fall 1 – Ältere Wagen, zugelassen gemäß dem UIC-Bericht „Classification of lines – Resulting "
                       "load limits for wagons“: lange Wagen mit 2 Radsätzen mit 20 t Radsatzlasten und 14,10 m < "
                       "Länge über Puffer < 15,50 m, um ihre Nutzlast auf bis zu 25 t zu bringen; für 22,5 t "
                       "Radsatzlast ausgelegte Wagen zum Ausgleich des zusätzlichen Eigengewichts. Dabei beträgt die "
                       "maximal zulässige Radlast 11,1 t.")));
    inhalt->addWidget(ReferenzDialog::punkt(
        strich, QStringLiteral("Fall 2 – Wagen zugelassen gemäß TSI WAG und Bestimmung der zulässigen "
                               "Radsatzlasten gemäß EN 15528.")));
    inhalt->addWidget(ReferenzDialog::absatz(
        QStringLiteral("Wagen, die nach Fall 1 oder Fall 2 zugelassen sind, müssen die erhöhte Radsatzlast von 0,5 t "
                       "bereits im Lastgrenzraster unter der Kategorie „C“ eingetragen haben.")));
    inhalt->addWidget(ReferenzDialog::ueberschrift(QStringLiteral("Lastgrenzen (3.2)")));
    inhalt->addWidget(ReferenzDialog::absatz(QStringLiteral(
        "Die Lastgrenzen sind am Wagen angeschrieben. Die maßgebende Lastgrenze wird durch die niedrigste "
        "Streckenklasse auf dem Beförderungsweg bestimmt. Sie darf nicht überschritten werden.")));
    inhalt->addWidget(ReferenzDialog::quelle(
        QStringLiteral("UIC Band 1 – Grundsätze, 10. Ausgabe, Version 01.04.2026, Abschnitte 3.1 und 3.2")));
    inhalt->addStretch(1);
    return dialog;
}

QCoro::Task<void> showStreckenklassenTabelle(QWidget* context, QString kategorie)
{
    QPointer<QDialog> dialog =
        streckenklassenDialog(StreckenklassenTabelle::fuer(kategorie), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace veyl::legacy::wagon_list_pro
