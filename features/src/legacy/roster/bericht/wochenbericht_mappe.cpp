#include "wochenbericht_mappe.h"

#include "bericht_ausgabe.h"
#include "bericht_bloecke.h"
#include "tagesbericht_mappe.h"
#include "tagesbericht_schicht.h"

#include "legacy/compat/unternehmens_signatur_excel.h"

#include "day_document/day_status.h"
#include "day_document/shift_data.h"
#include "day_document/shift_entries.h"
#include "day_document/shift_role_label.h"

#include "sheet/excel/xlsx_workbook.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::roster::bericht {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

constexpr auto kWocheBlau = u"#0D47A1";
constexpr auto kWocheGrau = u"#616161";
constexpr double kWocheDruckhoehe = (8.27 - 0.5 - 0.5) * 72; // landscape A4, points
constexpr int kWocheKopfZeile = 5;
constexpr int kWocheErsteZeile = 6;

SchichtSpanne wochenSpanne(const ShiftSpecificData& s)
{
    return schicht::schichtSpanne(s.startTime ? s.startTime : s.scheduleStartTime,
                                  s.endTime ? s.endTime : s.scheduleEndTime);
}

bool wocheIstBreit(const std::vector<WeeklyReportDay>& tage)
{
    for (const WeeklyReportDay& tag : tage) {
        if (tag.dayData.dayStatus != DayStatus::none)
            continue;
        for (const ShiftSpecificData& s : tag.dayData.shifts) {
            if (!s.isEmpty() && wochenSpanne(s).mehrtaegig)
                return true;
        }
    }
    return false;
}

QString geplantText(const ShiftSpecificData& s)
{
    if (!s.scheduleStartTime && !s.scheduleEndTime)
        return {};
    const auto seite = [](const std::optional<DateTime>& zeit) {
        return zeit ? zeit->toQDateTime().toString(QStringLiteral("HH:mm")) : QStringLiteral("?");
    };
    return seite(s.scheduleStartTime) + QStringLiteral("–") + seite(s.scheduleEndTime);
}

QString tagesBemerkung(const DayData& tag)
{
    QStringList teile;
    if (const QString bemerkung = tag.remarks.text().trimmed(); !bemerkung.isEmpty())
        teile << bemerkung;
    if (const QString hotel = tag.hotelName.text().trimmed(); !hotel.isEmpty()) {
        QString teil = QStringLiteral("Hotel: ") + hotel;
        if (const QString ort = tag.hotelLocation.text(); !ort.isEmpty())
            teil += QStringLiteral(", ") + ort;
        teile << teil;
    }
    return teile.join(QStringLiteral(" · "));
}

// What the rows of the week add up.
struct WochenSummen {
    int diensttage = 0;
    double kilometer = 0;
    int minuten = 0;
    bool ausfall = false;
    std::vector<std::pair<QDate, QString>> bemerkungen;
};

} // namespace

Wochenbericht::Wochenbericht(WochenberichtEingaben eingaben, DateTime jetzt)
    : m_eingaben(std::move(eingaben)), m_jetzt(jetzt), m_dateiname(dateinameWoche(m_eingaben.ersterTag, jetzt))
{
}

QString Wochenbericht::stundenText(double stunden)
{
    const long long minuten = stunden > 0 ? std::llround(stunden * 60) : 0;
    return QString::number(minuten / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

QString Wochenbericht::tagesKennzahlen(const WeeklyReportDay& tag)
{
    QStringList teile{QStringLiteral("Plan ") + stundenText(tag.planHours),
                      QStringLiteral("Ist ") + stundenText(tag.actualHours)};
    if (tag.nightHours > 0)
        teile << QStringLiteral("Nacht ") + stundenText(tag.nightHours);
    if (tag.sundayHours > 0)
        teile << QStringLiteral("So ") + stundenText(tag.sundayHours);
    if (tag.holidayHours > 0)
        teile << QStringLiteral("Feiertag ") + stundenText(tag.holidayHours);
    if (tag.vma > 0)
        teile << QStringLiteral("VMA ") + QString::number(tag.vma, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                     + QStringLiteral(" €");
    return teile.join(QStringLiteral("  |  "));
}

int Wochenbericht::kalenderwoche(const QDate& datum)
{
    const QDate donnerstag = datum.addDays(4 - datum.dayOfWeek());
    return int(QDate(donnerstag.year(), 1, 1).daysTo(donnerstag) / 7) + 1;
}

std::unique_ptr<docs::XlsxWorkbook> Wochenbericht::baueWochenbericht(const std::vector<WeeklyReportDay>& tage) const
{
    const WochenberichtEingaben& e = m_eingaben;
    const std::optional<QByteArray> logo = bloecke::logoLaden(e.logoBytes);

    auto mappe = std::make_unique<docs::XlsxWorkbook>();
    docs::XlsxSheet& blatt = mappe->addSheet(QStringLiteral("Wochenbericht"));
    blatt.setGridlinesShown(false);
    Stile stile(*mappe);
    const bool breit = wocheIstBreit(tage);
    Schreiber schreiber(blatt, stile,
                        breit ? std::vector<double>{10, 3.5, 17, 14, 15, 11, 11, 11, 6, 6.5, 19}
                              : std::vector<double>{10, 3.5, 17, 14, 15, 11, 6.5, 6.5, 6, 6.5, 28});
    schreiber.spaltenSetzen();
    const QString blau = QString::fromUtf16(kWocheBlau);
    const QString grau = QString::fromUtf16(kWocheGrau);

    // Head.
    schreiber.hoehe(1, 24);
    schreiber.hoehe(2, 16);
    schreiber.hoehe(3, 15);
    schreiber.hoehe(4, 8);
    if (!compat::excelLogoEinsetzen(blatt, logo, 40, 150)) {
        const QString firma = schreiber.bereich(1, 1, 2, 3, stile.firma());
        if (const QString name = e.companyName.trimmed(); !name.isEmpty())
            blatt.writeText(firma, name);
    }
    schreiber.text(1, 4, 8, QStringLiteral("WOCHENBERICHT"), stile.titel());
    if (!tage.empty()) {
        schreiber.text(2, 4, 8,
                       tage.front().date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" – ")
                           + tage.back().date.toString(QStringLiteral("dd.MM.yyyy")),
                       stile.s({.groesse = 10, .h = HAusrichtung::mitte}));
        schreiber.text(2, 9, 11, QStringLiteral("Kalenderwoche ") + QString::number(kalenderwoche(tage.front().date)),
                       stile.kopfBeschriftung());
    }
    schreiber.text(1, 9, 11,
                   e.displayName + QStringLiteral(" (")
                       + (e.isDriverView ? QStringLiteral("Triebfahrzeugführer") : QStringLiteral("Kastelor"))
                       + QLatin1Char(')'),
                   stile.s({.groesse = 10, .fett = true, .h = HAusrichtung::rechts}));
    schreiber.feld(3, 1, 3, stile.blaueLinie());
    const QString abrechnung = bloecke::abrechnungText(e.accountingContactName, e.accountingContactPhone, e.accountingEmail);
    schreiber.text(3, 4, 11, abrechnung.isEmpty() ? QString() : QStringLiteral("Abrechnung: ") + abrechnung,
                   stile.s({.groesse = 8, .farbe = grau, .rahmen = Rahmen::unten, .rahmenFarbe = blau}));

    // Table.
    mappe::tabellenKopf(schreiber, kWocheKopfZeile,
                        {{QStringLiteral("Datum"), 1}, {QStringLiteral("Nr."), 1},
                         {day_document::ShiftRoleLabel::columnTitle(e.isDriverView), 1},
                         {QStringLiteral("Kunde (EVU)"), 1}, {QStringLiteral("Einsatzort"), 1},
                         {QStringLiteral("Geplant"), 1}, {QStringLiteral("Beginn"), 1}, {QStringLiteral("Ende"), 1},
                         {QStringLiteral("Pause"), 1}, {QStringLiteral("Dauer"), 1}, {QStringLiteral("Bemerkung"), 1}});
    int r = kWocheErsteZeile;
    WochenSummen summen;
    for (const WeeklyReportDay& tag : tage) {
        const DayData& daten = tag.dayData;
        if (daten.dayStatus != DayStatus::none) {
            const QString grauFuellung = QStringLiteral("#F5F5F5");
            Zeile z(schreiber, r);
            z.datum(tag.date, grauFuellung);
            z.text(1, QString(), stile.zelle({.fuellung = grauFuellung}));
            z.text(1, day_document::label(daten.dayStatus), stile.zelle({.fett = true, .fuellung = grauFuellung}));
            z.leer(8, stile.zelle({.fuellung = grauFuellung}));
            schreiber.hoehe(r, 15);
            ++r;
            continue;
        }
        std::vector<const ShiftSpecificData*> gezaehlt;
        for (const ShiftSpecificData& s : daten.shifts) {
            if (!s.isEmpty())
                gezaehlt.push_back(&s);
        }
        if (gezaehlt.empty()) {
            Zeile z(schreiber, r);
            z.datum(tag.date);
            z.text(1, QString(), stile.zelle());
            z.text(1, QStringLiteral("kein Eintrag"), stile.zelle({.farbe = QStringLiteral("#9E9E9E"), .kursiv = true}));
            z.leer(8, stile.zelle());
            schreiber.hoehe(r, 15);
            ++r;
            continue;
        }
        ++summen.diensttage;
        {
            Zeile balken(schreiber, r);
            balken.datum(tag.date, {}, &stile.tagDatum());
            balken.text(10, tagesKennzahlen(tag), stile.tagBalken());
            balken.fertig(14);
            ++r;
        }
        int nummer = 0;
        for (const ShiftSpecificData* s : gezaehlt) {
            ++nummer;
            for (const day_document::TrainRunEntry& lauf : s->trainRuns) {
                if (lauf.startMileage && lauf.endMileage && *lauf.endMileage - *lauf.startMileage > 0)
                    summen.kilometer += *lauf.endMileage - *lauf.startMileage;
            }
            const bool ausgefallen = s->isCancelled || s->serviceType == day_document::ServiceType::ausfall;
            const QString fuellung = ausgefallen ? QStringLiteral("#FFF3E0") : QString();
            summen.ausfall = summen.ausfall || ausgefallen;
            const SchichtSpanne spanne = wochenSpanne(*s);
            int pausenMinuten = 0;
            for (const BlockPause& pause : schicht::pausenDerSchicht(*s))
                pausenMinuten += schicht::spanneMinuten(pause.beginn, pause.ende);
            std::optional<double> dauer;
            if (spanne.minuten) {
                const int minuten = std::max(0, *spanne.minuten - (e.payBreakTime ? 0 : pausenMinuten));
                summen.minuten += minuten;
                dauer = minuten / 1440.0;
            }
            const Stil& dauerStil = stile.s({.fuellung = fuellung,
                                             .h = HAusrichtung::mitte,
                                             .format = QString::fromUtf16(zahlenformat::dauer),
                                             .rahmen = Rahmen::alle});
            Zeile z(schreiber, r);
            z.datum(tag.date, fuellung);
            z.zahl(1, nummer,
                   stile.s({.fuellung = fuellung,
                            .h = HAusrichtung::mitte,
                            .format = QString::fromUtf16(zahlenformat::ganzeZahl),
                            .rahmen = Rahmen::alle}));
            z.text(1, day_document::ShiftRoleLabel::forShift(*s, e.isDriverView, daten.remarks.text()),
                   stile.zelle({.fuellung = fuellung}));
            z.text(1, schicht::kundeDerSchicht(*s), stile.zelle({.fuellung = fuellung}));
            z.text(1, schicht::ortDerSchicht(daten, *s), stile.zelle({.fuellung = fuellung}));
            z.text(1, geplantText(*s), stile.zelle({.fuellung = fuellung, .h = HAusrichtung::mitte}));
            z.zeitWert(1, spanne.beginn, fuellung, spanne.mehrtaegig);
            z.zeitWert(1, spanne.ende, fuellung, spanne.mehrtaegig);
            z.zahl(1, pausenMinuten >= 1 ? std::optional<double>(pausenMinuten / 1440.0) : std::nullopt, dauerStil);
            const QString zr = QString::number(r);
            z.formel(1,
                     mappe::dauerFormel(QStringLiteral("G") + zr, QStringLiteral("H") + zr,
                                        e.payBreakTime ? QString() : QStringLiteral("I") + zr),
                     dauer, dauerStil);
            z.text(1, s->remarks.text().trimmed(), stile.zelle({.fuellung = fuellung}));
            z.fertig();
            ++r;
        }
        if (const QString bemerkung = tagesBemerkung(daten); !bemerkung.isEmpty())
            summen.bemerkungen.emplace_back(tag.date, bemerkung);
    }

    if (r > kWocheErsteZeile) {
        const int letzte = r - 1;
        schreiber.text(r, 1, 9,
                       summen.ausfall ? QStringLiteral("Summe Schichtdauer (inkl. Ausfall)")
                                      : QStringLiteral("Summe Schichtdauer"),
                       stile.summeText());
        schreiber.formel(r, 10, 10, QStringLiteral("=SUM(J%1:J%2)").arg(kWocheErsteZeile).arg(letzte),
                         summen.minuten / 1440.0, stile.summeDauer());
        schreiber.text(r, 11, 11, QString(), stile.zelle());
        ++r;
    }

    // Week sums over all seven days, whatever their status.
    double plan = 0, ist = 0, nacht = 0, sonntag = 0, feiertag = 0, vma = 0;
    for (const WeeklyReportDay& tag : tage) {
        plan += tag.planHours;
        ist += tag.actualHours;
        nacht += tag.nightHours;
        sonntag += tag.sundayHours;
        feiertag += tag.holidayHours;
        vma += tag.vma;
    }
    const int vorSummen = r - 1;
    r = mappe::abschnitt(schreiber, r, QStringLiteral("WOCHENSUMME"), 12);
    const Stil& paarBeschriftung = stile.s({.groesse = 8, .farbe = grau, .rahmen = Rahmen::alle});
    {
        Zeile z(schreiber, r);
        z.text(2, QStringLiteral("Diensttage"), paarBeschriftung);
        z.zahl(1, summen.diensttage, stile.statZahl());
        z.text(1, QStringLiteral("Planstunden"), paarBeschriftung);
        z.zahl(1, plan / 24, stile.statDauer());
        z.text(1, QStringLiteral("Iststunden"), paarBeschriftung);
        z.zahl(2, ist / 24, stile.statDauer(blau));
        z.text(2, QStringLiteral("Nacht"), paarBeschriftung);
        z.zahl(1, nacht / 24, stile.statDauer());
        z.fertig(18);
        ++r;
    }
    {
        Zeile z(schreiber, r);
        z.text(2, QStringLiteral("Sonntag"), paarBeschriftung);
        z.zahl(1, sonntag / 24, stile.statDauer());
        z.text(1, QStringLiteral("Feiertag"), paarBeschriftung);
        z.zahl(1, feiertag / 24, stile.statDauer());
        z.text(1, QStringLiteral("Kilometer"), paarBeschriftung);
        if (summen.kilometer > 0)
            z.zahl(2, summen.kilometer, stile.statZahl());
        else
            z.text(2, QStringLiteral("–"), stile.statText());
        z.text(2, QStringLiteral("VMA"), paarBeschriftung);
        z.zahl(1, vma, stile.statEuro());
        z.fertig(18);
        ++r;
    }
    schreiber.text(r, 1, schreiber.spalten(),
                   QStringLiteral("Stunden und VMA wie in der Lohnrechnung. Die Iststunden schließen Zugfahrten vor "
                                  "Schichtbeginn oder nach Schichtende ein, die Summe Schichtdauer nicht."),
                   stile.s({.groesse = 8, .kursiv = true, .farbe = grau}));
    schreiber.hoehe(r, 14);
    ++r;

    if (!summen.bemerkungen.empty()) {
        r = mappe::abschnitt(schreiber, r, QStringLiteral("BEMERKUNGEN ZU DEN TAGEN"));
        for (const auto& [datum, text] : summen.bemerkungen) {
            Zeile z(schreiber, r);
            z.datum(datum);
            z.text(10, text, stile.zelle({.kursiv = true}));
            z.fertig();
            ++r;
        }
    }

    r = bloecke::unterschrift(schreiber, r, 4, 11, e.isDriverView, m_jetzt);
    r = bloecke::firmenFuss(schreiber, r, e.companyFooter);

    mappe::druckEinrichten(blatt, 11, r - 1, true);
    if (schreiber.hoeheVon(vorSummen) > kWocheDruckhoehe)
        blatt.setPrintTitleRows(kWocheKopfZeile, kWocheKopfZeile);
    blatt.freezePanes(kWocheErsteZeile, 1);
    return mappe;
}

QByteArray Wochenbericht::wochenberichtBytes(const std::vector<WeeklyReportDay>& tage) const
{
    return mappe::bytes(baueWochenbericht(tage));
}

} // namespace veyl::legacy::roster::bericht
