#include "legacy/weekly_plan/wochenplan_zelle.h"

#include "legacy/roster_admin/dienstplan_meldungen.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_masse.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "adaptive/veyl_context.h"
#include "roster/day_status_darstellung.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_fonts.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace veyl::legacy::weekly_plan {

using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::Bestaetigung::Stand;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::EinsatzMangel;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;
using ::veyl::roster_ui::DayStatusDarstellung;

namespace {

// Gap between the pieces of one line.
constexpr double kZelleLuecke = 2;
// Inner margins left and right of the detailed and medium forms, and of the compact one.
constexpr double kZelleRand = 4;
constexpr double kZelleRandKompakt = 2;
// Narrow columns write the short time and scale the status label.
constexpr double kZelleSchmal = 92;
// Below this width the medium form shows the place's code instead of its name.
constexpr double kZelleKuerzelBreite = 110;
// From this width the detailed form's shift lines grow by one pixel.
constexpr double kZelleBreitGross = 160;

QString zelleZweiStellen(int wert)
{
    return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0'));
}

// A full hour as the hour alone, else as "hh:mm".
QString zelleUhrKurz(const DateTime& zeit)
{
    return zeit.minute() == 0 ? zelleZweiStellen(zeit.hour()) : uhr(zeit);
}

ZellStueck zelleText(const QString& text, double groesse, const QColor& farbe, int gewicht = 400)
{
    ZellStueck s;
    s.text = text;
    s.groesse = groesse;
    s.farbe = farbe;
    s.gewicht = gewicht;
    return s;
}

ZellZeile zelleZeile(double hoehe, QList<ZellStueck> stuecke = {})
{
    ZellZeile z;
    z.hoehe = hoehe;
    z.stuecke = std::move(stuecke);
    return z;
}

// The cell's own reading of the day and its colours, shared by the forms.
struct ZelleLage {
    const WochenplanZellEingaben& e;
    const WochenplanFarben& f;
    const DayStatusDarstellung& p;
    VeylColorRole rolle;
    QColor text;
    QColor konflikt;
    QList<WochenplanSchicht> aktiv;
    double s;

    bool schichtKonflikt(int index) const
    {
        for (const EinsatzMangel& m : e.tag.maengel) {
            if (m.istKonflikt() && m.schicht == index)
                return true;
        }
        return false;
    }
    bool hotelZeigen() const { return e.einstellungen->zeigeHotel() && !e.tag.hotel.isEmpty(); }
};

// Status label, with its icon in wider columns; the first active shift's
// time; the day's remarks. Centred.
ZellInhalt zelleStatusInhalt(const ZelleLage& l)
{
    ZellInhalt inhalt;
    inhalt.ausrichtung = BeschnittAusrichtung::mitte;
    inhalt.rand = kZelleRand;
    const bool schmal = l.e.breite < kZelleSchmal;
    const QString label = ::veyl::day_document::label(l.e.tag.status);
    ZellZeile kopf = zelleZeile(16 * l.s);
    kopf.zentriert = true;
    if (schmal) {
        kopf.einpassen = true;
        kopf.stuecke.append(zelleText(label, 11 * l.s, l.text, 700));
    } else {
        kopf.stuecke.append(ZellStueck::symbol(l.p.symbol, 13 * l.s, l.rolle.base));
        kopf.stuecke.append(zelleText(label, 11 * l.s, l.text, 700));
    }
    inhalt.zeilen.append(kopf);
    if (!l.aktiv.isEmpty()) {
        const WochenplanSchicht& erste = l.aktiv.first();
        QStringList teile;
        const QString zeitText = schmal ? zeitKurz(erste) : zeit(erste);
        if (!zeitText.isEmpty())
            teile.append(zeitText);
        if (!schmal && !erste.taetigkeit.isEmpty())
            teile.append(erste.taetigkeit);
        if (!teile.isEmpty()) {
            ZellZeile z = zelleZeile(14 * l.s, {zelleText(teile.join(QStringLiteral(" · ")), 10 * l.s, l.text, 700)});
            z.zentriert = true;
            inhalt.zeilen.append(z);
        }
    }
    if (!l.e.tag.bemerkung.isEmpty()) {
        ZellZeile z = zelleZeile(14 * l.s, {zelleText(l.e.tag.bemerkung, 10 * l.s, l.text)});
        z.zentriert = true;
        inhalt.zeilen.append(z);
    }
    return inhalt;
}

// Hotel and remarks of a day without status and shifts. Top left.
ZellInhalt zelleOhneSchicht(const ZelleLage& l)
{
    ZellInhalt inhalt;
    inhalt.rand = kZelleRand;
    inhalt.zeilen.append(zelleZeile(2));
    if (!l.e.tag.hotel.isEmpty()) {
        ZellStueck name = zelleText(l.e.tag.hotel, 10 * l.s, l.text, 600);
        name.dehnbar = true;
        inhalt.zeilen.append(
            zelleZeile(14 * l.s, {ZellStueck::symbol(QStringLiteral("hotel"), 11 * l.s, l.f.veyl.textMuted), name}));
    }
    if (!l.e.tag.bemerkung.isEmpty()) {
        ZellStueck text = zelleText(l.e.tag.bemerkung, 10 * l.s, l.text);
        text.dehnbar = true;
        inhalt.zeilen.append(zelleZeile(14 * l.s, {text}));
    }
    return inhalt;
}

ZellInhalt zelleAusfuehrlich(const ZelleLage& l)
{
    if (l.e.tag.status != DayStatus::none)
        return zelleStatusInhalt(l);
    if (l.e.tag.schichten.isEmpty())
        return zelleOhneSchicht(l);
    const WochenplanEinstellungen& einst = *l.e.einstellungen;
    const double s = l.s;
    const double plus = l.e.breite >= kZelleBreitGross ? 1 : 0;
    const int gezeigt = std::min(int(l.e.tag.schichten.size()),
                                 WochenplanMasse::passendeSchichten(l.e.tag, einst, l.e.hoehe, s));
    const double block = WochenplanMasse::schichtHoehe(einst, s);
    ZellInhalt inhalt;
    inhalt.rand = kZelleRand;
    inhalt.zeilen.append(zelleZeile(1));
    for (int i = 0; i < gezeigt; ++i) {
        const WochenplanSchicht& schicht = l.e.tag.schichten.at(i);
        const bool ausfall = schicht.ausfall;
        const QColor farbe = ausfall ? l.f.veyl.textMuted : l.text;
        ZellZeile oben = zelleZeile(3 * s);
        if (i > 0)
            oben.linieOben = l.f.veyl.divider;
        inhalt.zeilen.append(oben);
        double belegt = 6 * s;
        // Every line of a cancelled shift is struck through.
        auto zeile = [&](QList<ZellStueck> stuecke) {
            for (ZellStueck& st : stuecke)
                st.gestrichen = ausfall && st.art == ZellStueck::Art::text;
            inhalt.zeilen.append(zelleZeile(14 * s, std::move(stuecke)));
            belegt += 14 * s;
        };
        if (einst.zeigeOrt()) {
            QString ort = schicht.ort;
            const QString kuerzel = ortKuerzel(schicht, l.e.ortsKuerzel);
            if (!ort.isEmpty() && !kuerzel.isEmpty())
                ort += QStringLiteral(" (") + kuerzel + QLatin1Char(')');
            ZellStueck st = zelleText(ort, (11 + plus) * s, farbe, 700);
            st.dehnbar = true;
            zeile({st});
        }
        if (einst.zeigeTaetigkeit()) {
            ZellStueck st = zelleText(schicht.taetigkeit, (11 + plus) * s, farbe, 500);
            st.dehnbar = true;
            zeile({st});
        }
        if (einst.zeigeKunde()) {
            const bool konflikt = l.schichtKonflikt(i);
            QList<ZellStueck> reihe;
            if (konflikt)
                reihe.append(ZellStueck::symbol(QStringLiteral("block"), 11 * s, l.konflikt));
            ZellStueck kunde = konflikt ? zelleText(schicht.kunde, (10 + plus) * s, l.konflikt, 700)
                                        : zelleText(schicht.kunde, (10 + plus) * s, l.f.veyl.textMuted);
            kunde.dehnbar = true;
            reihe.append(kunde);
            zeile(reihe);
            // The word that marks the cancellation stays readable.
            if (ausfall) {
                inhalt.zeilen.last().stuecke.append(
                    zelleText(QStringLiteral("Storno"), (9 + plus) * s, l.f.veyl.warning.base, 700));
            }
        }
        if (einst.zeigeZeit()) {
            ZellStueck st = zelleText(zeit(schicht), (10 + plus) * s, l.f.veyl.textMuted);
            st.ziffern = true;
            st.dehnbar = true;
            zeile({st});
        }
        // Every block is as high as the sizes reckon with, also when no
        // field is switched on.
        inhalt.zeilen.append(zelleZeile(std::max(block - belegt + 3 * s, 3 * s)));
    }
    const int rest = int(l.e.tag.schichten.size()) - gezeigt;
    if (rest > 0) {
        inhalt.zeilen.append(zelleZeile(
            14 * s, {zelleText(QStringLiteral("+%1 weitere").arg(rest), 10 * s, l.text, 700)}));
    }
    if (l.hotelZeigen()) {
        ZellStueck name = zelleText(l.e.tag.hotel, 10 * s, l.f.veyl.text, 700);
        name.dehnbar = true;
        ZellZeile fuss =
            zelleZeile(18 * s, {ZellStueck::symbol(QStringLiteral("hotel"), 12 * s, l.f.veyl.textMuted), name});
        fuss.hintergrund = l.f.veyl.surfaceSunken;
        fuss.linieOben = l.f.veyl.divider;
        inhalt.zeilen.append(fuss);
    }
    return inhalt;
}

ZellInhalt zelleMittel(const ZelleLage& l)
{
    if (l.e.tag.status != DayStatus::none)
        return zelleStatusInhalt(l);
    if (l.e.tag.schichten.isEmpty())
        return zelleOhneSchicht(l);
    const double s = l.s;
    int index = 0;
    for (int i = 0; i < l.e.tag.schichten.size(); ++i) {
        if (!l.e.tag.schichten.at(i).ausfall) {
            index = i;
            break;
        }
    }
    const WochenplanSchicht& fuehrend = l.e.tag.schichten.at(index);
    const bool ausfall = fuehrend.ausfall;
    const bool schmal = l.e.breite < kZelleSchmal;
    ZellInhalt inhalt;
    inhalt.rand = kZelleRand;
    inhalt.zeilen.append(zelleZeile(2));

    QString eins = schmal ? zeitKurz(fuehrend) : zeit(fuehrend);
    if (eins.isEmpty())
        eins = fuehrend.taetigkeit;
    ZellStueck erste = zelleText(eins, 11 * s, l.text, 600);
    erste.ziffern = true;
    erste.gestrichen = ausfall;
    ZellZeile z1 = zelleZeile(14 * s, {erste});
    z1.einpassen = schmal;
    inhalt.zeilen.append(z1);

    const QString kuerzel = ortKuerzel(fuehrend, l.e.ortsKuerzel);
    QString ort = fuehrend.ort;
    if (!kuerzel.isEmpty() && l.e.breite < kZelleKuerzelBreite)
        ort = kuerzel;
    else if (ort.isEmpty())
        ort = fuehrend.taetigkeit;
    ZellStueck zweite = zelleText(ort, 11 * s, l.text, 600);
    zweite.gestrichen = ausfall;
    zweite.dehnbar = true;
    inhalt.zeilen.append(zelleZeile(14 * s, {zweite}));

    QList<ZellStueck> reihe;
    const bool konflikt = l.schichtKonflikt(index);
    if (konflikt)
        reihe.append(ZellStueck::symbol(QStringLiteral("block"), 11 * s, l.konflikt));
    ZellStueck kunde = konflikt ? zelleText(fuehrend.kunde, 10 * s, l.konflikt, 700)
                                : zelleText(fuehrend.kunde, 10 * s, l.f.veyl.textMuted);
    kunde.gestrichen = ausfall;
    kunde.dehnbar = true;
    reihe.append(kunde);
    if (l.hotelZeigen())
        reihe.append(ZellStueck::symbol(QStringLiteral("hotel"), 11 * s, l.f.veyl.textMuted));
    if (l.e.tag.schichten.size() >= 2)
        reihe.append(zelleText(QStringLiteral("+%1").arg(l.e.tag.schichten.size() - 1), 10 * s, l.text, 700));
    inhalt.zeilen.append(zelleZeile(14 * s, reihe));
    return inhalt;
}

QString zelleKurz(const ZelleLage& l)
{
    const WochenplanTag& tag = l.e.tag;
    if (tag.status != DayStatus::none)
        return l.p.kuerzel;
    const QList<WochenplanSchicht>& liste = l.aktiv.isEmpty() ? tag.schichten : l.aktiv;
    if (liste.isEmpty()) {
        if (!tag.hotel.isEmpty())
            return QStringLiteral("H");
        if (!tag.bemerkung.isEmpty())
            return QStringLiteral("•");
        return {};
    }
    const WochenplanSchicht& erste = liste.first();
    if (erste.bereitschaft)
        return QStringLiteral("B");
    if (erste.beginn)
        return uhr(*erste.beginn);
    if (!erste.taetigkeit.isEmpty())
        return erste.taetigkeit.left(3);
    return l.p.kuerzel;
}

ZellInhalt zelleKompakt(const ZelleLage& l)
{
    const WochenplanTag& tag = l.e.tag;
    const double s = l.s;
    ZellInhalt inhalt;
    inhalt.ausrichtung = BeschnittAusrichtung::obenMitte;
    inhalt.rand = kZelleRandKompakt;
    inhalt.zeilen.append(zelleZeile(2));

    ZellStueck kurz = zelleText(zelleKurz(l), 11 * s, l.text, 700);
    kurz.ziffern = true;
    kurz.gestrichen = tag.status == DayStatus::none && !tag.schichten.isEmpty() && l.aktiv.isEmpty();
    ZellZeile z1 = zelleZeile(15 * s, {kurz});
    z1.zentriert = true;
    z1.einpassen = true;
    inhalt.zeilen.append(z1);

    ZellZeile z2 = zelleZeile(13 * s);
    z2.zentriert = true;
    const bool statusSchicht = tag.status != DayStatus::none && !l.aktiv.isEmpty();
    if (statusSchicht) {
        const WochenplanSchicht& erste = l.aktiv.first();
        z2.stuecke.append(zelleText(erste.beginn ? uhr(*erste.beginn) : erste.taetigkeit, 10 * s, l.text, 700));
    } else if (tag.status == DayStatus::none && !tag.schichten.isEmpty()) {
        const WochenplanSchicht& erste = l.aktiv.isEmpty() ? tag.schichten.first() : l.aktiv.first();
        const QString kuerzel = ortKuerzel(erste, l.e.ortsKuerzel);
        if (kuerzel.isEmpty() && istWohnort(erste))
            z2.stuecke.append(ZellStueck::symbol(QStringLiteral("home"), 11 * s, l.text));
        else
            z2.stuecke.append(zelleText(kuerzel.isEmpty() ? erste.ort : kuerzel, 10 * s, l.text));
    }
    inhalt.zeilen.append(z2);

    ZellZeile z3 = zelleZeile(12 * s);
    z3.zentriert = true;
    if (tag.schichten.size() >= 2 && !statusSchicht)
        z3.stuecke.append(zelleText(QStringLiteral("+%1").arg(tag.schichten.size() - 1), 9 * s, l.text, 700));
    if (l.hotelZeigen())
        z3.stuecke.append(ZellStueck::symbol(QStringLiteral("hotel"), 10 * s, l.f.veyl.textMuted));
    inhalt.zeilen.append(z3);
    return inhalt;
}

ZellInhalt zelleSymbolMitte(const QString& name, const QColor& farbe)
{
    ZellInhalt inhalt;
    inhalt.ausrichtung = BeschnittAusrichtung::mitte;
    ZellZeile z = zelleZeile(18, {ZellStueck::symbol(name, 18, farbe)});
    z.zentriert = true;
    inhalt.zeilen.append(z);
    return inhalt;
}

// The cell's tooltip text: status, shifts, hotel, conflicts and lock, one per line.
QString zelleTooltipText(const WochenplanZellEingaben& e)
{
    const WochenplanTag& tag = e.tag;
    QStringList zeilen;
    if (tag.status != DayStatus::none)
        zeilen.append(::veyl::day_document::label(tag.status));
    for (const WochenplanSchicht& schicht : tag.schichten) {
        QStringList teile;
        for (const QString& teil : {zeit(schicht), schicht.taetigkeit, schicht.ort, schicht.kunde}) {
            if (!teil.isEmpty())
                teile.append(teil);
        }
        if (schicht.ausfall)
            teile.append(QStringLiteral("(Storno)"));
        zeilen.append(teile.join(QStringLiteral(" · ")));
    }
    if (!tag.hotel.isEmpty())
        zeilen.append(QStringLiteral("Hotel: ") + tag.hotel);
    for (const EinsatzMangel& m : tag.maengel) {
        if (m.istKonflikt())
            zeilen.append(QStringLiteral("⚠ ") + m.beschreibung());
    }
    if (e.sperre == ZellSperre::quittiert)
        zeilen.append(QStringLiteral("Quittiert"));
    else if (e.sperre == ZellSperre::monatGesperrt)
        zeilen.append(QStringLiteral("Monat gesperrt"));
    return zeilen.join(QLatin1Char('\n'));
}

// Fonts and their metrics by style; the grid paints thousands of pieces
// with a handful of styles.
struct ZelleSchriftEintrag {
    QFont font;
    QFontMetricsF masse;
};

const ZelleSchriftEintrag& zelleSchriftEintrag(const ZellStueck& st, double faktor)
{
    static QHash<quint64, std::shared_ptr<ZelleSchriftEintrag>> cache;
    const quint64 schluessel = (quint64(std::llround(st.groesse * faktor * 1000)) << 16) |
                               (quint64(st.gewicht) << 2) | (quint64(st.gestrichen) << 1) | quint64(st.ziffern);
    auto it = cache.constFind(schluessel);
    if (it != cache.constEnd())
        return **it;
    VeylTextStyle stil = st.ziffern ? VeylTypography::numeric(st.groesse * faktor, st.farbe, st.gewicht)
                                    : VeylTextStyle{};
    if (!st.ziffern) {
        stil.size = st.groesse * faktor;
        stil.weight = st.gewicht;
    }
    QFont font = stil.toFont();
    font.setStrikeOut(st.gestrichen);
    auto eintrag = std::make_shared<ZelleSchriftEintrag>(ZelleSchriftEintrag{font, QFontMetricsF(font)});
    if (cache.size() > 256)
        cache.clear();
    cache.insert(schluessel, eintrag);
    return *eintrag;
}

double zelleBreite(const ZellStueck& st)
{
    if (st.art == ZellStueck::Art::symbol)
        return st.groesse;
    return zelleSchriftEintrag(st, 1.0).masse.horizontalAdvance(st.text);
}

WochenplanZellEingaben zelleMitEinstellungen(const WochenplanZellEingaben& eingaben,
                                             const WochenplanEinstellungen& vorgabe)
{
    WochenplanZellEingaben e = eingaben;
    if (!e.einstellungen)
        e.einstellungen = &vorgabe;
    return e;
}

} // namespace

// ---- Shift texts ----------------------------------------------------------

QString uhr(const DateTime& zeit)
{
    return zelleZweiStellen(zeit.hour()) + QLatin1Char(':') + zelleZweiStellen(zeit.minute());
}

QString zeit(const WochenplanSchicht& schicht)
{
    if (schicht.beginn && schicht.ende)
        return uhr(*schicht.beginn) + QStringLiteral("–") + uhr(*schicht.ende);
    if (schicht.ende)
        return QStringLiteral("–") + uhr(*schicht.ende);
    if (schicht.beginn)
        return uhr(*schicht.beginn);
    return {};
}

QString zeitKurz(const WochenplanSchicht& schicht)
{
    if (schicht.beginn && schicht.ende)
        return zelleUhrKurz(*schicht.beginn) + QStringLiteral("–") + zelleUhrKurz(*schicht.ende);
    if (schicht.ende)
        return QStringLiteral("–") + zelleUhrKurz(*schicht.ende);
    if (schicht.beginn)
        return uhr(*schicht.beginn);
    return {};
}

QString ortKuerzel(const WochenplanSchicht& schicht, const QMap<QString, QString>* ortsKuerzel)
{
    if (!schicht.ds100.isEmpty())
        return schicht.ds100;
    if (ortsKuerzel)
        return ortsKuerzel->value(schicht.ort.toLower());
    return {};
}

bool istWohnort(const WochenplanSchicht& schicht)
{
    return schicht.ort.compare(QStringLiteral("Wohnort"), Qt::CaseInsensitive) == 0;
}

// ---- Colours --------------------------------------------------------------

WochenplanFarben WochenplanFarben::aus(const QWidget* kontext)
{
    const auto theme = VeylContext::theme(kontext);
    WochenplanFarben f;
    f.veyl = VeylContext::veylColors(kontext);
    f.primary = theme->colorScheme.primary;
    f.onPrimary = theme->colorScheme.onPrimary;
    f.primaryContainer = theme->colorScheme.primaryContainer;
    f.onPrimaryContainer = theme->colorScheme.onPrimaryContainer;
    f.surface = theme->colorScheme.surface;
    f.kopf = theme->components.tableHeadingBackground.isValid() ? theme->components.tableHeadingBackground
                                                                : f.veyl.surfaceSunken;
    return f;
}

QColor konfliktSchrift(const VeylColors& farben, const QColor& hintergrund)
{
    return VeylContrast::ensureRatio(farben.danger.base, hintergrund, 4.5);
}

QString warnungsListe(const VeylLocalizations& texte, const std::vector<DienstplanWarnung>& warnungen)
{
    QStringList zeilen{texte.rosterWeekCellHints(qint64(warnungen.size()))};
    for (const DienstplanWarnung& w : warnungen)
        zeilen.append(QStringLiteral("⚠ ") + roster_admin::dienstplanWarnungText(w, texte));
    return zeilen.join(QLatin1Char('\n'));
}

// ---- The cell as a value ---------------------------------------------------

ZellStueck ZellStueck::symbol(const QString& name, double groesse, const QColor& farbe)
{
    ZellStueck s;
    s.art = Art::symbol;
    s.text = name;
    s.groesse = groesse;
    s.farbe = farbe;
    return s;
}

QString ZellZeile::text() const
{
    QStringList teile;
    for (const ZellStueck& st : stuecke)
        teile.append(st.art == ZellStueck::Art::symbol ? QStringLiteral("[%1]").arg(st.text) : st.text);
    return teile.join(QLatin1Char(' '));
}

double ZellInhalt::hoehe() const
{
    double summe = 0;
    for (const ZellZeile& z : zeilen)
        summe += z.hoehe;
    return summe;
}

WochenplanZellDarstellung wochenplanZellDarstellung(const WochenplanZellEingaben& eingabenRoh,
                                                     const WochenplanFarben& f, const VeylLocalizations& texte,
                                                     bool maus)
{
    static const WochenplanEinstellungen vorgabe;
    const WochenplanZellEingaben e = zelleMitEinstellungen(eingabenRoh, vorgabe);
    const WochenplanTag& tag = e.tag;
    const DayStatusDarstellung& p = DayStatusDarstellung::fuerTag(tag.status, tag.bereitschaft);
    const VeylColorRole rolle = p.rolle(f.veyl);
    const QList<WochenplanSchicht> aktiv = tag.aktiveSchichten();

    WochenplanZellDarstellung d;
    d.linienFarbe = f.veyl.divider;
    if (e.fehlerhaft || !tag.lesbar) {
        d.hintergrund = f.veyl.warning.container;
        d.textFarbe = f.veyl.warning.onContainer;
    } else if (tag.status != DayStatus::none) {
        d.hintergrund = rolle.container;
        d.textFarbe = rolle.onContainer;
    } else if (!tag.schichten.isEmpty() && aktiv.isEmpty()) {
        d.hintergrund = f.veyl.surfaceSunken;
        d.textFarbe = f.veyl.textMuted;
    } else if (tag.hatInhalt()) {
        d.hintergrund = rolle.container;
        d.textFarbe = rolle.onContainer;
    } else if (e.heute) {
        d.hintergrund = f.primary;
        d.hintergrund.setAlphaF(0.06);
        d.textFarbe = f.veyl.text;
    } else {
        d.textFarbe = f.veyl.text;
    }
    if (e.ziehZiel) {
        QColor schleier = f.primary;
        schleier.setAlphaF(0.14);
        const QColor grund = d.hintergrund.isValid() ? VeylContrast::over(d.hintergrund, f.surface) : f.surface;
        d.hintergrund = VeylContrast::over(schleier, grund);
    }
    const QColor grund = d.hintergrund.isValid() ? VeylContrast::over(d.hintergrund, f.surface) : f.surface;
    d.konfliktFarbe = konfliktSchrift(f.veyl, grund);

    const ZelleLage lage{e, f, p, rolle, d.textFarbe, d.konfliktFarbe, aktiv, e.skala};
    if (e.fehlerhaft)
        d.inhalt = zelleSymbolMitte(QStringLiteral("cloud_off"), f.veyl.warning.base);
    else if (e.geladen && !tag.lesbar)
        d.inhalt = zelleSymbolMitte(QStringLiteral("warning_amber"), f.veyl.warning.base);
    else if (!e.geladen)
        d.inhalt = {};
    else if (e.form == Zellenform::ausfuehrlich)
        d.inhalt = zelleAusfuehrlich(lage);
    else if (e.form == Zellenform::mittel)
        d.inhalt = zelleMittel(lage);
    else
        d.inhalt = zelleKompakt(lage);

    if (e.geladen && tag.hatKonflikt()) {
        d.konfliktrand = e.form == Zellenform::ausfuehrlich ? Konfliktrand::links : Konfliktrand::oben;
        d.konfliktrandFarbe = f.veyl.danger.base;
    }
    if (e.geladen) {
        if (e.papiere)
            d.marken.append(ZellStueck::symbol(QStringLiteral("attach_file"), 11, f.veyl.textMuted));
        if (e.sperre)
            d.marken.append(ZellStueck::symbol(QStringLiteral("lock"), 11, f.veyl.textMuted));
        else if (tag.bestaetigung == Stand::bestaetigt)
            d.marken.append(ZellStueck::symbol(QStringLiteral("check_circle"), 11, f.veyl.success.base));
        if (!e.warnungen.empty()) {
            const double groesse = (e.form == Zellenform::kompakt ? 9 : 12) * e.skala;
            d.warnMarke = ZellStueck::symbol(QStringLiteral("warning"), groesse, f.veyl.warning.base);
            d.warnText = warnungsListe(texte, e.warnungen);
        }
    }
    if (e.markiert || e.ziehZiel)
        d.rahmen = f.primary;
    if (maus && e.geladen && tag.hatInhalt()) {
        d.tooltip = zelleTooltipText(e);
        if (!d.warnText.isEmpty())
            d.tooltip += QLatin1Char('\n') + d.warnText;
    }
    return d;
}

QRectF wochenplanZellWarnFeld(const WochenplanZellDarstellung& d, const QRectF& zelle)
{
    if (!d.warnMarke)
        return {};
    const double g = d.warnMarke->groesse;
    return QRectF(zelle.right() - 1 - g, zelle.top() + 1, g, g);
}

// ---- Painting ---------------------------------------------------------------

void zellZeilenZeichnen(QPainter& painter, const QList<ZellZeile>& zeilen, double links, double oben, double breite,
                        double rand)
{
    double y = oben;
    const double frei = std::max(breite - 2 * rand, 0.0);
    for (const ZellZeile& z : zeilen) {
        const QRectF zeile(links, y, breite, z.hoehe);
        y += z.hoehe;
        if (z.hintergrund.isValid())
            painter.fillRect(zeile, z.hintergrund);
        if (z.linieOben.isValid())
            painter.fillRect(QRectF(links, zeile.top(), breite, 1), z.linieOben);
        if (z.stuecke.isEmpty())
            continue;
        // Natural widths, then the room of the stretching pieces or the
        // factor a fitted line shrinks by.
        QList<double> breiten;
        double fest = 0;
        int dehnbar = 0;
        for (const ZellStueck& st : z.stuecke) {
            const double b = st.dehnbar ? 0 : zelleBreite(st);
            breiten.append(b);
            fest += b;
            dehnbar += st.dehnbar ? 1 : 0;
        }
        const double luecken = kZelleLuecke * double(z.stuecke.size() - 1);
        double faktor = 1.0;
        if (dehnbar > 0) {
            const double rest = std::max(frei - fest - luecken, 0.0) / dehnbar;
            for (int i = 0; i < z.stuecke.size(); ++i) {
                if (z.stuecke.at(i).dehnbar)
                    breiten[i] = std::min(rest, zelleBreite(z.stuecke.at(i)));
            }
        } else if (fest + luecken > frei) {
            if (z.einpassen && fest > 0) {
                faktor = std::max(frei - luecken, 1.0) / fest;
                for (double& b : breiten)
                    b *= faktor;
            } else {
                // The last text gives way.
                double ueber = fest + luecken - frei;
                for (int i = int(z.stuecke.size()) - 1; i >= 0 && ueber > 0; --i) {
                    if (z.stuecke.at(i).art != ZellStueck::Art::text)
                        continue;
                    const double neu = std::max(breiten[i] - ueber, 0.0);
                    ueber -= breiten[i] - neu;
                    breiten[i] = neu;
                }
            }
        }
        double gesamt = luecken;
        for (double b : breiten)
            gesamt += b;
        double x = links + rand;
        if (z.zentriert && gesamt < frei)
            x += (frei - gesamt) / 2;
        for (int i = 0; i < z.stuecke.size(); ++i) {
            const ZellStueck& st = z.stuecke.at(i);
            const double b = breiten.at(i);
            if (st.art == ZellStueck::Art::symbol) {
                VeylIcons::paint(painter, QRectF(x, zeile.top() + (z.hoehe - st.groesse) / 2, st.groesse, st.groesse),
                                 st.text, st.farbe, st.groesse);
            } else if (b > 0) {
                const ZelleSchriftEintrag& schrift = zelleSchriftEintrag(st, faktor);
                painter.setFont(schrift.font);
                painter.setPen(st.farbe);
                const QString text = schrift.masse.elidedText(st.text, Qt::ElideRight, b + 0.5);
                painter.drawText(QRectF(x, zeile.top(), b + 1, z.hoehe), Qt::AlignLeft | Qt::AlignVCenter, text);
            }
            x += b + kZelleLuecke;
        }
    }
}

void wochenplanZelleZeichnen(QPainter& painter, const QRectF& rect, const WochenplanZellDarstellung& d)
{
    const BeschnittenMaler schnitt(painter, rect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (d.hintergrund.isValid())
        painter.fillRect(rect, d.hintergrund);

    const QRectF lage = beschnittenLage(rect, QSizeF(rect.width(), d.inhalt.hoehe()), d.inhalt.ausrichtung);
    zellZeilenZeichnen(painter, d.inhalt.zeilen, lage.left(), lage.top(), lage.width(), d.inhalt.rand);

    painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), d.linienFarbe);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), d.linienFarbe);
    if (d.konfliktrand == Konfliktrand::links)
        painter.fillRect(QRectF(rect.left(), rect.top(), 3, rect.height()), d.konfliktrandFarbe);
    else if (d.konfliktrand == Konfliktrand::oben)
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 3), d.konfliktrandFarbe);

    double x = rect.right() - 2;
    for (auto it = d.marken.crbegin(); it != d.marken.crend(); ++it) {
        x -= it->groesse;
        VeylIcons::paint(painter, QRectF(x, rect.bottom() - 2 - it->groesse, it->groesse, it->groesse), it->text,
                         it->farbe, it->groesse);
        x -= 1;
    }
    if (d.warnMarke) {
        VeylIcons::paint(painter, wochenplanZellWarnFeld(d, rect), d.warnMarke->text, d.warnMarke->farbe,
                         d.warnMarke->groesse);
    }
    if (d.rahmen.isValid()) {
        QPen stift(d.rahmen);
        stift.setWidthF(2);
        stift.setJoinStyle(Qt::MiterJoin);
        painter.setPen(stift);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void wochenplanZelleZeichnen(QPainter& painter, const QRectF& rect, const WochenplanZellEingaben& eingaben,
                             const QWidget* kontext)
{
    const WochenplanZellDarstellung d =
        wochenplanZellDarstellung(eingaben, WochenplanFarben::aus(kontext), veylTexts(), mitMaus(kontext));
    wochenplanZelleZeichnen(painter, rect, d);
}

WochenplanZellHinweis wochenplanZelleHinweis(const WochenplanZellEingaben& eingaben, const QPointF& punkt,
                                             const QWidget* kontext)
{
    const WochenplanZellDarstellung d =
        wochenplanZellDarstellung(eingaben, WochenplanFarben::aus(kontext), veylTexts(), mitMaus(kontext));
    const QRectF zelle(0, 0, eingaben.breite, eingaben.hoehe);
    if (wochenplanZellWarnFeld(d, zelle).contains(punkt))
        return {d.warnText, 200};
    if (!d.tooltip.isEmpty() && zelle.contains(punkt))
        return {d.tooltip, 400};
    return {};
}

QString wochenplanZelleTooltip(const WochenplanZellEingaben& eingaben, const QPointF& punkt, const QWidget* kontext)
{
    return wochenplanZelleHinweis(eingaben, punkt, kontext).text;
}

} // namespace veyl::legacy::weekly_plan
