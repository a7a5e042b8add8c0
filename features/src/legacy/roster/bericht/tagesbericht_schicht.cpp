#include "tagesbericht_schicht.h"

#include "tagesbericht_mappe.h"
#include "zeitstrahl.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_data.h"
#include "day_document/shift_role_label.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl::legacy::roster::bericht::schicht {

namespace {

using day_document::DayData;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;

constexpr auto kBlau = u"#0D47A1";

// 8 pt, grey, all borders.
const Stil& beschriftungsZelle(Schreiber& schreiber)
{
    return schreiber.stile().s({.groesse = 8, .farbe = QStringLiteral("#616161"), .rahmen = Rahmen::alle});
}

// Centred duration of a table row.
const Stil& dauerZelle(Schreiber& schreiber)
{
    return schreiber.stile().s(
        {.h = HAusrichtung::mitte, .format = QString::fromUtf16(zahlenformat::dauer), .rahmen = Rahmen::alle});
}

const Stil& kmZelle(Schreiber& schreiber)
{
    return schreiber.stile().s(
        {.h = HAusrichtung::rechts, .format = QString::fromUtf16(zahlenformat::ganzeZahl), .rahmen = Rahmen::alle});
}

QString zeile(const char* spalte, int nummer)
{
    return QString::fromLatin1(spalte) + QString::number(nummer);
}

std::optional<double> minutenWert(std::optional<int> minuten)
{
    if (!minuten)
        return std::nullopt;
    return *minuten / 1440.0;
}

int reiseMinuten(const std::optional<TravelData>& reise)
{
    if (!reise)
        return 0;
    return int(std::chrono::duration_cast<std::chrono::minutes>(reise->dauer()).count());
}

QString reiseArt(TravelType typ)
{
    switch (typ) {
    case TravelType::anreise: return QStringLiteral("Anreise");
    case TravelType::abreise: return QStringLiteral("Abreise");
    case TravelType::gastfahrt: return QStringLiteral("Gastfahrt");
    }
    return {};
}

struct Reisezeile {
    QString art;
    std::optional<DateTime> beginn;
    std::optional<DateTime> ende;
    QString hotel;
    QString strecke;
};

std::vector<Reisezeile> reisezeilen(const ShiftSpecificData& schicht)
{
    std::vector<Reisezeile> zeilen;
    const auto reise = [&](const std::optional<TravelData>& r) {
        if (r)
            zeilen.push_back({reiseArt(r->type), r->startTime, r->endTime, hotelText(*r), r->streckeText()});
    };
    reise(schicht.travelBefore);
    for (const auto& lauf : schicht.trainRuns) {
        if (lauf.serviceType != ServiceType::gastfahrtInnerhalb)
            continue;
        QStringList orte;
        for (const QString& ort : {lauf.departureLocation.trimmed(), lauf.arrivalLocation.trimmed()}) {
            if (!ort.isEmpty())
                orte << ort;
        }
        zeilen.push_back({QStringLiteral("Gastfahrt (Schicht)"), lauf.departureTime, lauf.arrivalTime, QString(),
                          orte.join(QStringLiteral(" > "))});
    }
    reise(schicht.travelAfter);
    return zeilen;
}

int lok(Schreiber& schreiber, int r, const ShiftSpecificData& schicht)
{
    if (!schicht.locoTakeover)
        return r;
    const QString nummer = schicht.locoTakeover->locoNumber.trimmed();
    if (nummer.isEmpty())
        return r;
    r = mappe::abschnitt(schreiber, r, QStringLiteral("LOK"));
    Stile& stile = schreiber.stile();
    Zeile z(schreiber, r);
    z.text(2, QStringLiteral("Lok"), beschriftungsZelle(schreiber));
    z.text(4, nummer, stile.statText());
    z.text(2, QStringLiteral("Übernahme"), beschriftungsZelle(schreiber));
    z.zeit(4, schicht.locoTakeover->takeoverTime, &stile.statZeit());
    z.fertig(17);
    return r + 1;
}

int zugfahrten(Schreiber& schreiber, int r, const ShiftSpecificData& schicht)
{
    if (schicht.trainRuns.empty())
        return r;
    r = mappe::abschnitt(schreiber, r, QStringLiteral("ZUGFAHRTEN"));
    r = mappe::tabellenKopf(schreiber, r,
                            {{QStringLiteral("Zug-Nr."), 1}, {QStringLiteral("Lok"), 1}, {QStringLiteral("Übernahme"), 1},
                             {QStringLiteral("Ab"), 1}, {QStringLiteral("Von"), 2}, {QStringLiteral("An"), 1},
                             {QStringLiteral("Nach"), 2}, {QStringLiteral("Km-Start"), 1},
                             {QStringLiteral("Km-Ende"), 1}, {QStringLiteral("Km"), 1}});
    Stile& stile = schreiber.stile();
    const int erste = r;
    double summe = 0;
    bool mitStrecke = false;
    for (const auto& lauf : schicht.trainRuns) {
        std::optional<double> km;
        if (lauf.startMileage && lauf.endMileage && *lauf.endMileage - *lauf.startMileage > 0)
            km = *lauf.endMileage - *lauf.startMileage;
        Zeile z(schreiber, r);
        z.text(1, lauf.trainNumber, stile.zelle());
        z.text(1, lauf.locoNumber, stile.zelle());
        z.zeit(1, lauf.takeoverTime);
        z.zeit(1, lauf.departureTime);
        z.text(2, lauf.departureLocation, stile.zelle());
        z.zeit(1, lauf.arrivalTime);
        z.text(2, lauf.arrivalLocation, stile.zelle());
        z.zahl(1, lauf.startMileage, kmZelle(schreiber));
        z.zahl(1, lauf.endMileage, kmZelle(schreiber));
        z.zahl(1, km, kmZelle(schreiber));
        z.fertig();
        if (km) {
            summe += *km;
            mitStrecke = true;
        }
        ++r;
    }
    if (mitStrecke) {
        Zeile z(schreiber, r);
        z.text(11, QStringLiteral("Gesamt"), stile.summeText());
        z.formel(1, QStringLiteral("=SUM(L%1:L%2)").arg(erste).arg(r - 1), summe, stile.summeKm());
        z.fertig();
        ++r;
    }
    return r;
}

struct PausenErgebnis {
    int zeile = 0;
    int minuten = 0;
    std::optional<int> summenZeile;
};

PausenErgebnis pausen(Schreiber& schreiber, int r, const ShiftSpecificData& schicht)
{
    const std::vector<BlockPause> liste = pausenDerSchicht(schicht);
    if (liste.empty())
        return {r, 0, std::nullopt};
    r = mappe::abschnitt(schreiber, r, QStringLiteral("PAUSEN"));
    r = mappe::tabellenKopf(schreiber, r,
                            {{QStringLiteral("Beginn"), 2}, {QStringLiteral("Ende"), 2}, {QStringLiteral("Dauer"), 2},
                             {QStringLiteral("Ort"), 6}});
    Stile& stile = schreiber.stile();
    const int erste = r;
    int summe = 0;
    for (const BlockPause& pause : liste) {
        const int minuten = spanneMinuten(pause.beginn, pause.ende);
        summe += minuten;
        Zeile z(schreiber, r);
        z.zeit(2, pause.beginn);
        z.zeit(2, pause.ende);
        z.formel(2, mappe::dauerFormel(zeile("A", r), zeile("C", r)), minuten / 1440.0, dauerZelle(schreiber));
        z.text(6, pause.ort, stile.zelle());
        z.fertig();
        ++r;
    }
    Zeile z(schreiber, r);
    z.text(4, QStringLiteral("Gesamt"), stile.summeText());
    z.formel(2, QStringLiteral("=SUM(E%1:E%2)").arg(erste).arg(r - 1), summe / 1440.0, stile.summeDauer());
    z.text(6, QString(), stile.zelle());
    z.fertig();
    return {r + 1, summe, r};
}

int reisen(Schreiber& schreiber, int r, const ShiftSpecificData& schicht)
{
    const std::vector<Reisezeile> zeilen = reisezeilen(schicht);
    if (zeilen.empty())
        return r;
    r = mappe::abschnitt(schreiber, r, QStringLiteral("GASTFAHRTEN / REISEN"));
    r = mappe::tabellenKopf(schreiber, r,
                            {{QStringLiteral("Art"), 2}, {QStringLiteral("Beginn"), 1}, {QStringLiteral("Ende"), 1},
                             {QStringLiteral("Strecke / Info"), 5}, {QStringLiteral("Hotel"), 3}});
    Stile& stile = schreiber.stile();
    for (const Reisezeile& reise : zeilen) {
        Zeile z(schreiber, r);
        z.text(2, reise.art, stile.zelle());
        z.zeit(1, reise.beginn);
        z.zeit(1, reise.ende);
        z.text(5, reise.strecke, stile.zelle());
        z.text(3, reise.hotel, stile.zelle());
        z.fertig();
        ++r;
    }
    return r;
}

} // namespace

int spanneMinuten(const DateTime& a, const DateTime& b)
{
    int minuten = (b.hour() * 60 + b.minute()) - (a.hour() * 60 + a.minute());
    if (minuten < 0)
        minuten += 1440;
    return minuten;
}

SchichtSpanne schichtSpanne(const std::optional<DateTime>& beginn, const std::optional<DateTime>& ende)
{
    if (!beginn || !ende) {
        SchichtSpanne spanne;
        if (beginn)
            spanne.beginn = mappe::uhrzeitWert(*beginn);
        if (ende)
            spanne.ende = mappe::uhrzeitWert(*ende);
        return spanne;
    }
    // An end before the begin lies on the next calendar day at its clock time.
    const double endeTag = mappe::datumWert(*ende) + (*ende < *beginn ? 1 : 0);
    const double beginnWert = mappe::datumWert(*beginn) + mappe::uhrzeitWert(*beginn);
    const double endeWert = endeTag + mappe::uhrzeitWert(*ende);
    const int laenge = int(std::round((endeWert - beginnWert) * 1440));
    if (laenge > 1439)
        return {beginnWert, endeWert, laenge, true};
    return {mappe::uhrzeitWert(*beginn), mappe::uhrzeitWert(*ende), spanneMinuten(*beginn, *ende), false};
}

std::vector<BlockPause> pausenDerSchicht(const ShiftSpecificData& schicht)
{
    std::vector<BlockPause> liste;
    if (!schicht.pauseEntries.empty()) {
        for (const auto& eintrag : schicht.pauseEntries) {
            if (eintrag.startTime && eintrag.endTime)
                liste.push_back({*eintrag.startTime, *eintrag.endTime, eintrag.location.trimmed()});
        }
        return liste;
    }
    for (std::size_t i = 0; i + 1 < schicht.pauseTimes.size(); i += 2)
        liste.push_back({schicht.pauseTimes[i], schicht.pauseTimes[i + 1], QString()});
    return liste;
}

QString kundeDerSchicht(const ShiftSpecificData& schicht)
{
    if (const QString evu = schicht.evuCustomer.value_or(QString()).trimmed(); !evu.isEmpty())
        return evu;
    if (const QString kunde = schicht.clientName.text().trimmed(); !kunde.isEmpty())
        return kunde;
    for (const auto& lauf : schicht.trainRuns) {
        if (const QString evu = lauf.evuCustomer.value_or(QString()).trimmed(); !evu.isEmpty())
            return evu;
    }
    return {};
}

QString ortDerSchicht(const DayData& tag, const ShiftSpecificData& schicht)
{
    const QString ort = schicht.locationName.text().trimmed();
    return ort.isEmpty() ? tag.locationName.text().trimmed() : ort;
}

QString hotelText(const TravelData& reise)
{
    const QString name = reise.hotelName.trimmed();
    if (name.isEmpty())
        return {};
    if (!reise.hotelCheckIn || !reise.hotelCheckOut)
        return name;
    return QStringLiteral("%1 (%2–%3, %4 Ü.)")
        .arg(name, reise.hotelCheckIn->date().toString(QStringLiteral("dd.MM.")),
             reise.hotelCheckOut->date().toString(QStringLiteral("dd.MM.")), QString::number(reise.hotelNights()));
}

QString dienstartFuellung(const ShiftSpecificData& schicht, day_document::DayStatus status)
{
    return hellHex(fuerSchicht(schicht, status)).value_or(QString());
}

int eintraege(Schreiber& schreiber, int r, const QString& titel, const std::vector<WaitingEntry>& liste,
              const QString& letzterTitel)
{
    if (liste.empty())
        return r;
    r = mappe::abschnitt(schreiber, r, titel);
    r = mappe::tabellenKopf(schreiber, r,
                            {{QStringLiteral("Ort / Bahnhof"), 4}, {QStringLiteral("Beginn"), 2},
                             {QStringLiteral("Ende"), 2}, {QStringLiteral("Dauer"), 1}, {letzterTitel, 3}});
    Stile& stile = schreiber.stile();
    const int erste = r;
    int summe = 0;
    for (const WaitingEntry& eintrag : liste) {
        std::optional<int> minuten;
        if (eintrag.startTime && eintrag.endTime)
            minuten = spanneMinuten(*eintrag.startTime, *eintrag.endTime);
        summe += minuten.value_or(0);
        Zeile z(schreiber, r);
        z.text(4, eintrag.location, stile.zelle());
        z.zeit(2, eintrag.startTime);
        z.zeit(2, eintrag.endTime);
        z.formel(1, mappe::dauerFormel(zeile("E", r), zeile("G", r)), minutenWert(minuten), dauerZelle(schreiber));
        z.text(3, eintrag.reason, stile.zelle());
        z.fertig();
        ++r;
    }
    Zeile z(schreiber, r);
    z.text(8, QStringLiteral("Gesamt"), stile.summeText());
    z.formel(1, QStringLiteral("=SUM(I%1:I%2)").arg(erste).arg(r - 1), summe / 1440.0, stile.summeDauer());
    z.text(3, QString(), stile.zelle());
    z.fertig();
    return r + 1;
}

int stundenrechnung(Schreiber& schreiber, int r, const ShiftSpecificData& schicht, const SchichtSpanne& spanne,
                    int dienstZeile, int pausenMinuten, std::optional<int> pausenSummenZeile,
                    const SchichtBlockVorgaben& vorgaben)
{
    QString titel = QStringLiteral("STUNDENRECHNUNG (DIESE SCHICHT)");
    if (const QString kunde = kundeDerSchicht(schicht); !kunde.isEmpty())
        titel += QStringLiteral(" – ") + kunde;
    const int h = mappe::abschnitt(schreiber, r, titel);
    Stile& stile = schreiber.stile();
    const Stil& beschriftung = beschriftungsZelle(schreiber);
    const Stil& zeitStil = spanne.mehrtaegig ? stile.statDatumZeit() : stile.statZeit();
    const QString blau = QString::fromUtf16(kBlau);

    Zeile erste(schreiber, h);
    erste.text(2, QStringLiteral("Dienstbeginn"), beschriftung);
    erste.formel(2, QStringLiteral("=IF(D%1=\"\",\"\",D%1)").arg(dienstZeile), spanne.beginn, zeitStil);
    erste.text(2, QStringLiteral("Dienstende"), beschriftung);
    erste.formel(2, QStringLiteral("=IF(F%1=\"\",\"\",F%1)").arg(dienstZeile), spanne.ende, zeitStil);
    erste.text(2, QStringLiteral("Pausen (Dauer)"), beschriftung);
    if (pausenSummenZeile)
        erste.formel(2, zeile("=E", *pausenSummenZeile), pausenMinuten / 1440.0, stile.statDauer());
    else
        erste.zahl(2, 0.0, stile.statDauer());
    erste.fertig(17);

    const double mindest = vorgaben.mindestStunden > 0 ? vorgaben.mindestStunden / 24 : 0.0;
    Zeile zweite(schreiber, h + 1);
    zweite.text(2, QStringLiteral("Gastfahrten (Dauer)"), beschriftung);
    zweite.zahl(2, (reiseMinuten(schicht.travelBefore) + reiseMinuten(schicht.travelAfter)) / 1440.0,
                stile.statDauer());
    zweite.text(2, QStringLiteral("Pause bezahlt"), beschriftung);
    zweite.text(2, vorgaben.pauseBezahlt ? QStringLiteral("Ja") : QStringLiteral("Nein"), stile.statText());
    zweite.text(2, QStringLiteral("Mindestabnahme"), beschriftung);
    zweite.zahl(2, mindest, stile.statDauer());
    zweite.fertig(17);

    std::optional<double> ist;
    if (spanne.minuten)
        ist = std::max(0, *spanne.minuten - (vorgaben.pauseBezahlt ? 0 : pausenMinuten)) / 1440.0;
    std::optional<double> abrechnung;
    if (ist)
        abrechnung = std::max(*ist, mindest);
    Zeile dritte(schreiber, h + 2);
    dritte.text(2, QStringLiteral("Ist (Schicht)"), beschriftung);
    dritte.formel(2,
                  mappe::dauerFormel(zeile("C", h), zeile("G", h), vorgaben.pauseBezahlt ? QString() : zeile("K", h)),
                  ist, stile.statDauer(blau));
    dritte.text(2, QStringLiteral("Abrechnung (Schicht)"), beschriftung);
    dritte.formel(2, QStringLiteral("=IF(C%1=\"\",\"\",MAX(C%1,K%2))").arg(h + 2).arg(h + 1), abrechnung,
                  stile.statDauer(blau));
    dritte.text(2, QString(), beschriftung);
    dritte.text(2, QString(), stile.statText());
    dritte.fertig(17);
    return h + 3;
}

int schichtBlock(Schreiber& schreiber, int a, const DayData& tag, const ShiftSpecificData& schicht, int index,
                 int anzahl, const SchichtBlockVorgaben& vorgaben)
{
    Stile& stile = schreiber.stile();
    const int spalten = schreiber.spalten();
    const bool gewertet = tag.dayStatus == day_document::DayStatus::none;
    const QString rolle =
        day_document::ShiftRoleLabel::forShift(schicht, vorgaben.fahrerAnsicht, tag.remarks.text());

    schreiber.hoehe(a, 12);
    QString titel = anzahl < 2 ? QStringLiteral("SCHICHT – ") + rolle.toUpper()
                               : QStringLiteral("SCHICHT %1 VON %2 – ").arg(index + 1).arg(anzahl) + rolle.toUpper();
    if (!gewertet)
        titel += QStringLiteral(" – NICHT GEWERTET");
    schreiber.text(a + 1, 1, spalten, titel, stile.band());
    schreiber.hoehe(a + 1, 20);
    int r = a + 2;
    if (!gewertet) {
        schreiber.text(r, 1, spalten,
                       QStringLiteral("Tagesstatus ") + day_document::label(tag.dayStatus)
                           + QStringLiteral(": Diese Schicht zählt nicht als Arbeitszeit."),
                       stile.hinweis());
        schreiber.hoehe(r, 15);
        ++r;
    }
    schreiber.hoehe(r, 5);
    ++r;

    r = mappe::tabellenKopf(schreiber, r,
                            {{day_document::ShiftRoleLabel::columnTitle(vorgaben.fahrerAnsicht), 3},
                             {QStringLiteral("Beginn"), 2}, {QStringLiteral("Ende"), 2},
                             {QStringLiteral("Einsatzort"), 5}});
    const int dienstZeile = r;
    const QString fuellung = dienstartFuellung(schicht, tag.dayStatus);
    const SchichtSpanne spanne = schichtSpanne(schicht.startTime ? schicht.startTime : schicht.scheduleStartTime,
                                               schicht.endTime ? schicht.endTime : schicht.scheduleEndTime);
    {
        Zeile z(schreiber, dienstZeile);
        z.text(3, rolle, stile.zelle({.fuellung = fuellung}));
        z.zeitWert(2, spanne.beginn, fuellung, spanne.mehrtaegig);
        z.zeitWert(2, spanne.ende, fuellung, spanne.mehrtaegig);
        z.text(5, ortDerSchicht(tag, schicht), stile.zelle({.fuellung = fuellung}));
        z.fertig();
    }
    r = dienstZeile + 1;

    r = lok(schreiber, r, schicht);
    r = zugfahrten(schreiber, r, schicht);
    const PausenErgebnis pause = pausen(schreiber, r, schicht);
    r = pause.zeile;
    r = reisen(schreiber, r, schicht);
    r = eintraege(schreiber, r, QStringLiteral("STANDZEITEN (WÄHREND DER ZUGFAHRT)"), schicht.waitingTimes,
                  QStringLiteral("Grund"));
    r = eintraege(schreiber, r, QStringLiteral("TÄTIGKEITEN AUSSERHALB DER ZUGFAHRT"), schicht.outsideActivities,
                  QStringLiteral("Tätigkeit"));
    if (gewertet)
        r = stundenrechnung(schreiber, r, schicht, spanne, dienstZeile, pause.minuten, pause.summenZeile, vorgaben);

    if (const QString bemerkung = schicht.remarks.text().trimmed(); !bemerkung.isEmpty()) {
        Zeile z(schreiber, r);
        z.text(2, QStringLiteral("Bemerkung"), beschriftungsZelle(schreiber));
        z.text(10, bemerkung, stile.zelle());
        z.fertig(17);
        ++r;
    }
    return r;
}

} // namespace veyl::legacy::roster::bericht::schicht
