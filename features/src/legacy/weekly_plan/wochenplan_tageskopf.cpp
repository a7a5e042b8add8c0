#include "legacy/weekly_plan/wochenplan_tageskopf.h"

#include "legacy/weekly_plan/wochenplan_beschnitten.h"
#include "legacy/weekly_plan/wochenplan_zelle.h"

#include "roster_admin/wochenplan_texte.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

namespace {

// Below this column width the head shows the day of the month alone.
constexpr double kTageskopfVolleBreite = 52;

const QString& tageskopfWochentag(int wochentag)
{
    static const QString namen[] = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                                    QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                                    QStringLiteral("So")};
    return namen[std::clamp(wochentag, 1, 7) - 1];
}

} // namespace

WochenplanTageskopfDarstellung wochenplanTageskopfDarstellung(const WochenplanTageskopfEingaben& e,
                                                               const WochenplanFarben& f)
{
    WochenplanTageskopfDarstellung d;
    const QDate datum = e.tag.date();
    const bool markiert = e.tagesFilter.has_value() || e.sortiert;
    const bool wochenende = datum.dayOfWeek() >= 6;
    if (e.heute) {
        d.hintergrund = f.primaryContainer;
        d.textFarbe = f.onPrimaryContainer;
        d.linieUnten = f.primary;
    } else if (markiert) {
        d.hintergrund = f.veyl.highlight.container;
        d.textFarbe = f.veyl.highlight.onContainer;
    } else {
        d.hintergrund = f.kopf;
        d.textFarbe = wochenende ? f.veyl.textMuted : f.veyl.text;
    }
    if (markiert) {
        d.linieOben = f.veyl.highlight.base;
        d.symbol = e.sortiert ? QStringLiteral("sort") : QStringLiteral("filter_alt");
        d.symbolFarbe = f.veyl.highlight.base;
    }
    d.linieRechts = f.veyl.divider;
    d.wochentag = tageskopfWochentag(datum.dayOfWeek());
    d.wochentagGewicht = e.heute ? 800 : 700;
    d.datum = e.breite >= kTageskopfVolleBreite ? ::veyl::roster_admin::tagKurz(datum)
                                           : QStringLiteral("%1.").arg(datum.day(), 2, 10, QLatin1Char('0'));
    d.datumGewicht = e.heute ? 700 : 400;
    d.zeile1Hoehe = e.hoehe * 17.0 / 44.0;
    d.zeile2Hoehe = e.hoehe * 15.0 / 44.0;
    d.skala = std::clamp(e.hoehe / 44.0, 1.0, 1.5);
    return d;
}

void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfDarstellung& d)
{
    const BeschnittenMaler schnitt(painter, rect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, d.hintergrund);

    ZellZeile eins;
    eins.hoehe = d.zeile1Hoehe;
    eins.zentriert = true;
    ZellStueck tag;
    tag.text = d.wochentag;
    tag.groesse = 12 * d.skala;
    tag.gewicht = d.wochentagGewicht;
    tag.farbe = d.textFarbe;
    eins.stuecke.append(tag);
    if (!d.symbol.isEmpty())
        eins.stuecke.append(ZellStueck::symbol(d.symbol, 12 * d.skala, d.symbolFarbe));
    ZellZeile zwei;
    zwei.hoehe = d.zeile2Hoehe;
    zwei.zentriert = true;
    ZellStueck datum;
    datum.text = d.datum;
    datum.groesse = 11 * d.skala;
    datum.gewicht = d.datumGewicht;
    datum.farbe = d.textFarbe;
    datum.ziffern = true;
    zwei.stuecke.append(datum);

    const QRectF lage = beschnittenLage(rect, QSizeF(rect.width(), eins.hoehe + zwei.hoehe),
                                        BeschnittAusrichtung::mitte);
    zellZeilenZeichnen(painter, {eins, zwei}, lage.left(), lage.top(), lage.width(), 2);

    if (d.linieOben.isValid())
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 2), d.linieOben);
    if (d.linieUnten.isValid())
        painter.fillRect(QRectF(rect.left(), rect.bottom() - 2, rect.width(), 2), d.linieUnten);
    painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), d.linieRechts);
}

void wochenplanTageskopfZeichnen(QPainter& painter, const QRectF& rect, const WochenplanTageskopfEingaben& eingaben,
                                 const QWidget* kontext)
{
    const WochenplanTageskopfDarstellung kopf = wochenplanTageskopfDarstellung(eingaben, WochenplanFarben::aus(kontext));
    wochenplanTageskopfZeichnen(painter, rect, kopf);
}

} // namespace veyl::legacy::weekly_plan
