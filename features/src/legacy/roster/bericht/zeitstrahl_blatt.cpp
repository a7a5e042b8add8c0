#include "zeitstrahl_blatt.h"

#include "tagesbericht_mappe.h"
#include "zeitstrahl.h"

#include "sheet/excel/xlsx_workbook.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_data.h"
#include "day_document/shift_role_label.h"

#include <QColor>
#include <QDate>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::roster::bericht {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

constexpr auto kBlattGrau = u"#616161";
constexpr int kViertelStunde = 15;
// Quarter columns at least, so that a short shift still fills a page.
constexpr int kMindestViertel = 24;
// Columns of one legend item: swatch, gap and label.
constexpr int kLegendenBreite = 16;

// The column of quarter cell k.
int viertelSpalte(int k) { return k + 2; }

QString uhrzeitText(const DateTime& zeit)
{
    return QStringLiteral("%1:%2").arg(zeit.hour(), 2, 10, QLatin1Char('0')).arg(zeit.minute(), 2, 10, QLatin1Char('0'));
}

QString wochentagKurz(const QDate& datum)
{
    static const char* const namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QString::fromLatin1(namen[std::clamp(datum.dayOfWeek(), 1, 7) - 1]);
}

// Grey captions of column A.
const Stil& blattBeschriftung(Stile& stile, double groesse, bool fett = false)
{
    return stile.s({.groesse = groesse, .fett = fett, .farbe = QString::fromUtf16(kBlattGrau)});
}

// A quarter cell or run: 7 pt, the fill and text colour, a grey left border
// where a full hour begins.
const Stil& viertelStil(Stile& stile, bool stundenAnfang, const QString& fuellung = {},
                        const QString& farbe = QStringLiteral("#000000"), bool fett = false)
{
    return stile.s({.groesse = 7,
                    .fett = fett,
                    .farbe = farbe,
                    .fuellung = fuellung,
                    .rahmen = stundenAnfang ? Rahmen::links : Rahmen::keiner});
}

// The quarter cell of a time: minutes from the axis start ÷ 15, rounded
// half away from zero.
int viertelVon(const Zeitstrahl& zeitstrahl, const DateTime& zeit)
{
    return int(std::lround(double(zeitstrahl.minutenAb(zeit)) / kViertelStunde));
}

QString schichtTitel(const DayData& tag, const ShiftSpecificData& schicht, int index, int anzahl,
                     bool fahrerAnsicht)
{
    const QString label = tag.dayStatus == DayStatus::storniert
                              ? day_document::label(tag.dayStatus)
                              : day_document::ShiftRoleLabel::forShift(schicht, fahrerAnsicht, tag.remarks.text());
    QString titel = anzahl < 2 ? QStringLiteral("SCHICHT – ") + label.toUpper()
                               : QStringLiteral("SCHICHT %1 VON %2 – ").arg(index + 1).arg(anzahl) + label.toUpper();
    const std::optional<DateTime> beginn = schicht.startTime ? schicht.startTime : schicht.scheduleStartTime;
    const std::optional<DateTime> ende = schicht.endTime ? schicht.endTime : schicht.scheduleEndTime;
    if (beginn && ende)
        titel += QStringLiteral("  ·  ") + uhrzeitText(*beginn) + u'–' + uhrzeitText(*ende);
    return titel;
}

// The row of day names: a label at the axis start and at every later full
// hour at midnight, each over the quarter cells up to the next one.
void tagesZeile(Schreiber& schreiber, int zeile, const Zeitstrahl& zeitstrahl, int zellen)
{
    Stile& stile = schreiber.stile();
    schreiber.hoehe(zeile, 12);
    schreiber.text(zeile, 1, 1, QStringLiteral("Datum"), blattBeschriftung(stile, 7));
    const std::vector<DateTime> marken = zeitstrahl.stundenMarken();
    const int stunden = int(zeitstrahl.achsenMinuten() / 60);
    std::vector<int> anfaenge{0};
    for (int h = 1; h < stunden; ++h) {
        if (marken[std::size_t(h)].hour() == 0 && marken[std::size_t(h)].minute() == 0)
            anfaenge.push_back(h);
    }
    for (std::size_t i = 0; i < anfaenge.size(); ++i) {
        const int von = anfaenge[i] * 4;
        const int bis = i + 1 < anfaenge.size() ? anfaenge[i + 1] * 4 - 1 : zellen - 1;
        if (bis < von)
            continue;
        const DateTime& marke = marken[std::size_t(anfaenge[i])];
        const QDate datum = marke.date();
        schreiber.text(zeile, viertelSpalte(von), viertelSpalte(bis),
                       wochentagKurz(datum) + u' ' + datum.toString(QStringLiteral("dd.MM.")),
                       viertelStil(stile, true, {}, QStringLiteral("#000000"), true));
    }
}

// The row of hours: every full hour of the axis over its four cells.
void stundenZeile(Schreiber& schreiber, int zeile, const Zeitstrahl& zeitstrahl)
{
    Stile& stile = schreiber.stile();
    schreiber.hoehe(zeile, 12);
    schreiber.text(zeile, 1, 1, QStringLiteral("Uhrzeit"), blattBeschriftung(stile, 7));
    const std::vector<DateTime> marken = zeitstrahl.stundenMarken();
    const int stunden = int(zeitstrahl.achsenMinuten() / 60);
    for (int j = 0; j < stunden; ++j)
        schreiber.text(zeile, viertelSpalte(j * 4), viertelSpalte(j * 4 + 3), uhrzeitText(marken[std::size_t(j)]),
                       viertelStil(stile, true));
}

// One lane row: each segment of the lane over its quarter cells, a later
// segment over an earlier one; runs of one segment merged and filled.
void spurZeile(Schreiber& schreiber, int zeile, const Zeitstrahl& zeitstrahl, ZeitstrahlSpur spur, int zellen)
{
    Stile& stile = schreiber.stile();
    const std::vector<ZeitstrahlSegment>& segmente = zeitstrahl.segmente();
    std::vector<int> belegt(std::size_t(zellen), -1);
    for (std::size_t i = 0; i < segmente.size(); ++i) {
        const ZeitstrahlSegment& segment = segmente[i];
        if (segment.spur != spur)
            continue;
        const int von = std::clamp(viertelVon(zeitstrahl, segment.von), 0, zellen - 1);
        const int bis = std::clamp(viertelVon(zeitstrahl, segment.bis), von + 1, zellen);
        std::fill(belegt.begin() + von, belegt.begin() + bis, int(i));
    }

    schreiber.text(zeile, 1, 1, bezeichnung(spur), blattBeschriftung(stile, 8));
    std::vector<bool> beschriftet(segmente.size(), false);
    for (int k = 0; k < zellen;) {
        const bool stundenAnfang = k % 4 == 0;
        const int segment = belegt[std::size_t(k)];
        if (segment < 0) {
            schreiber.feld(zeile, viertelSpalte(k), viertelSpalte(k), viertelStil(stile, stundenAnfang));
            ++k;
            continue;
        }
        int ende = k + 1;
        while (ende < zellen && belegt[std::size_t(ende)] == segment)
            ++ende;
        const ZeitstrahlSegment& s = segmente[std::size_t(segment)];
        const QString fuellung = hex(s.farbe);
        QString text;
        if (!beschriftet[std::size_t(segment)] && spur != ZeitstrahlSpur::pausen)
            text = s.text;
        beschriftet[std::size_t(segment)] = true;
        schreiber.text(zeile, viertelSpalte(k), viertelSpalte(ende - 1), text,
                       viertelStil(stile, stundenAnfang, fuellung, zeitstrahlTextFarbe(fuellung)));
        k = ende;
    }
}

} // namespace

QString zeitstrahlTextFarbe(const QString& fuellung)
{
    const QColor farbe = QColor::fromString(fuellung);
    const double helligkeit = 0.299 * farbe.red() + 0.587 * farbe.green() + 0.114 * farbe.blue();
    return helligkeit >= 150 ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF");
}

void zeitstrahlBlatt(docs::XlsxWorkbook& buch, Stile& stile, const DayData& tag, const QDate& berichtsTag,
                     const std::vector<const ShiftSpecificData*>& schichten,
                     const std::vector<Zeitstrahl>& zeitstrahlen, const QString& anzeigeName, bool fahrerAnsicht)
{
    const int anzahl = int(schichten.size());
    std::vector<int> gezeichnet;
    int viertel = kMindestViertel;
    for (int i = 0; i < anzahl && i < int(zeitstrahlen.size()); ++i) {
        if (zeitstrahlen[std::size_t(i)].leer())
            continue;
        gezeichnet.push_back(i);
        viertel = std::max(viertel, int(zeitstrahlen[std::size_t(i)].achsenMinuten() / kViertelStunde));
    }

    docs::XlsxSheet& blatt = buch.addSheet(QStringLiteral("Zeitstrahl"));
    blatt.setGridlinesShown(false);
    std::vector<double> breiten{16};
    breiten.insert(breiten.end(), std::size_t(viertel), 1.25);
    Schreiber schreiber(blatt, stile, std::move(breiten));
    schreiber.spaltenSetzen();
    const int spalten = schreiber.spalten();

    schreiber.text(1, 1, spalten, QStringLiteral("ZEITSTRAHL"), stile.titel());
    schreiber.hoehe(1, 24);
    schreiber.text(2, 1, spalten, anzeigeName + QStringLiteral(" · ") + berichtsTag.toString(QStringLiteral("dd.MM.yyyy")),
                   stile.unterTitel());
    schreiber.hoehe(2, 18);
    schreiber.feld(3, 1, spalten, stile.blaueLinie());
    schreiber.hoehe(3, 5);

    int r = 4;
    std::vector<bool> benutzt(alleFarbschluessel().size(), false);
    for (const int i : gezeichnet) {
        const Zeitstrahl& zeitstrahl = zeitstrahlen[std::size_t(i)];
        const int zellen = int(zeitstrahl.achsenMinuten() / kViertelStunde);
        schreiber.hoehe(r, 10);
        schreiber.text(r + 1, 1, spalten, schichtTitel(tag, *schichten[std::size_t(i)], i, anzahl, fahrerAnsicht),
                       stile.band());
        schreiber.hoehe(r + 1, 18);
        schreiber.hoehe(r + 2, 4);
        tagesZeile(schreiber, r + 3, zeitstrahl, zellen);
        stundenZeile(schreiber, r + 4, zeitstrahl);
        int m = r + 5;
        for (const ZeitstrahlSpur spur : zeitstrahl.spuren()) {
            schreiber.hoehe(m, 2.5);
            schreiber.hoehe(m + 1, 13);
            spurZeile(schreiber, m + 1, zeitstrahl, spur, zellen);
            m += 2;
        }
        schreiber.hoehe(m, 12);
        r = m + 1;
        for (const Farbschluessel key : zeitstrahl.legende())
            benutzt[std::size_t(key)] = true;
    }

    // The legend: the keys the drawn timelines use, in declared order,
    // several to a row on a wide sheet.
    schreiber.text(r, 1, 1, QStringLiteral("Legende"), blattBeschriftung(stile, 8, true));
    const int proZeile = std::max(1, viertel / kLegendenBreite);
    int eintrag = 0;
    for (const Farbschluessel key : alleFarbschluessel()) {
        if (!benutzt[std::size_t(key)])
            continue;
        const int zeile = r + eintrag / proZeile;
        const int c = (eintrag % proZeile) * kLegendenBreite;
        schreiber.feld(zeile, c + 2, c + 3, stile.s({.fuellung = hex(key)}));
        schreiber.text(zeile, c + 5, c + 17, bezeichnung(key), stile.s({.groesse = 8}));
        schreiber.hoehe(zeile, 13);
        ++eintrag;
    }
    const int legendenZeilen = std::max(1, (eintrag + proZeile - 1) / proZeile);
    mappe::druckEinrichten(blatt, spalten, r + legendenZeilen - 1, true);
}

} // namespace veyl::legacy::roster::bericht
