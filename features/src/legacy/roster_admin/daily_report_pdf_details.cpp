// The detail sections of the daily report: shift times, timeline,
// locomotive, train runs, pauses and travel, waiting times, outside
// activities, expenses and remarks. Each gives an empty block when its shift
// does not exist or it has nothing to show.

#include "daily_report_pdf_bausteine.h"
#include "zeitstrahl_pdf.h"

#include "legacy/roster/bericht/zeitstrahl.h"

#include "day_document/shift_role_label.h"

#include <cmath>

namespace veyl::legacy::roster_admin::tagesbericht {

using namespace veyl::docs;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using day_document::TravelType;
using day_document::WaitingEntry;

namespace {

const ShiftSpecificData* schichtAn(const Kontext& k, int index)
{
    const auto& shifts = k.eingaben.tag.shifts;
    return index >= 0 && index < int(shifts.size()) ? &shifts[std::size_t(index)] : nullptr;
}

PdfBlockPtr leer() { return abstand(0); }

PdfBlockPtr spalte(std::vector<PdfBlockPtr> kinder) { return std::make_shared<PdfColumn>(std::move(kinder)); }

QString dienstOrt(const std::optional<QString>& ort, const ShiftSpecificData& s)
{
    const QString eigen = ort.value_or(QString()).trimmed();
    return eigen.isEmpty() ? s.locationName.text() : eigen;
}

// A kilometre reading as a whole number.
QString km(double value) { return QString::number(std::llround(value)); }

QString reiseTyp(TravelType type)
{
    switch (type) {
    case TravelType::anreise:
        return QStringLiteral("Anreise");
    case TravelType::abreise:
        return QStringLiteral("Abreise");
    case TravelType::gastfahrt:
        break;
    }
    return QStringLiteral("Gastfahrt");
}

QString tagMonat(const DateTime& t)
{
    const DateTime l = t.toLocal();
    return QStringLiteral("%1.%2.").arg(l.day(), 2, 10, QLatin1Char('0')).arg(l.month(), 2, 10, QLatin1Char('0'));
}

QString hotelText(const TravelData& leg)
{
    if (leg.hotelName.isEmpty())
        return {};
    if (!leg.hotelCheckIn || !leg.hotelCheckOut)
        return leg.hotelName;
    return leg.hotelName + QStringLiteral(" (") + tagMonat(*leg.hotelCheckIn) + QStringLiteral("–")
           + tagMonat(*leg.hotelCheckOut) + QStringLiteral(", ") + QString::number(leg.hotelNights())
           + QStringLiteral(" Ü.)");
}

// Waiting times and outside activities: the same table over another list.
PdfBlockPtr eintragsTabelle(const Kontext& k, const std::vector<WaitingEntry>& eintraege, const QString& titel,
                            const QString& letzteSpalte)
{
    if (eintraege.empty())
        return leer();
    const Schriften& f = k.schriften;
    std::vector<PdfTableRow> zeilen{{zelle(QStringLiteral("Ort / Bahnhof"), 7, f, true),
                                     zelle(QStringLiteral("Beginn"), 7, f, true), zelle(QStringLiteral("Ende"), 7, f, true),
                                     zelle(QStringLiteral("Dauer"), 7, f, true), zelle(letzteSpalte, 7, f, true)}};
    Duration summe = Duration::zero();
    for (const WaitingEntry& e : eintraege) {
        // An end before its start lies on the next day, as on the timeline:
        // 23:30 to 00:30 is one hour, never a negative span.
        const Duration dauer = spanne(e.startTime, e.endTime);
        summe += dauer;
        zeilen.push_back({zelle(e.location, 8, f), zelle(uhr(e.startTime), 8, f), zelle(uhr(e.endTime), 8, f),
                          zelle(dauerText(dauer), 8, f), zelle(e.reason, 8, f)});
    }
    zeilen.push_back({zelle(QString(), 8, f), zelle(QString(), 8, f), zelle(QStringLiteral("Gesamt:"), 8, f, true),
                      zelle(dauerText(summe), 8, f, true), zelle(QString(), 8, f)});
    return spalte({abschnittsTitel(titel, f), tabelle(std::move(zeilen), {2.4, 1.3, 1.3, 1.0, 2.4}, 1)});
}

} // namespace

PdfBlockPtr schichtzeiten(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    const Schriften& f = k.schriften;
    const day_document::DayStatus status = k.eingaben.tag.dayStatus;
    const Farbschluessel key = roster::bericht::fuerSchicht(*s, status);
    const QColor linie = key == Farbschluessel::regeldienst ? kLinie : pdfFarbe(key);
    const QColor kopf = pdfFarbeHell(key).value_or(QColor(0xF5, 0xF5, 0xF5));

    std::vector<PdfTableRow> zeilen{
        {zelle(day_document::ShiftRoleLabel::columnTitle(k.fahrerAnsicht), 8, f, true),
         zelle(QStringLiteral("Beginn"), 8, f, true), zelle(QStringLiteral("Ort"), 8, f, true),
         zelle(QStringLiteral("Ende"), 8, f, true), zelle(QStringLiteral("Ort"), 8, f, true)},
        {zelle(DailyReportPdfService::dienstartLabel(*s, status, k.fahrerAnsicht), 8, f),
         zelle(uhr(s->startTime ? s->startTime : s->scheduleStartTime), 9, f), zelle(dienstOrt(s->dienstbeginnOrt, *s), 9, f),
         zelle(uhr(s->endTime ? s->endTime : s->scheduleEndTime), 9, f), zelle(dienstOrt(s->dienstendeOrt, *s), 9, f)},
    };
    return tabelle(std::move(zeilen), {}, 1, linie, kopf);
}

PdfBlockPtr zeitstrahlAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    const roster::bericht::Zeitstrahl z = roster::bericht::Zeitstrahl::schicht(*s, k.eingaben.tag.dayStatus);
    if (z.leer())
        return leer();
    return spalte({abschnittsTitel(QStringLiteral("ZEITSTRAHL"), k.schriften), zeitstrahlPdf(z, kTextBreite)});
}

PdfBlockPtr lokAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s || !s->locoTakeover || s->locoTakeover->locoNumber.isEmpty())
        return leer();
    const Schriften& f = k.schriften;
    std::vector<PdfTableRow> zeilen{{zelle(QStringLiteral("Lok: ") + s->locoTakeover->locoNumber, 9, f),
                                     zelle(QStringLiteral("Übernahme: ") + uhr(s->locoTakeover->takeoverTime), 9, f)}};
    return tabelle(std::move(zeilen), {}, 0);
}

PdfBlockPtr zugfahrtenAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s || s->trainRuns.empty())
        return leer();
    const Schriften& f = k.schriften;
    std::vector<PdfTableRow> zeilen{{}};
    for (const char* kopf : {"Zug-Nr", "Lok", "Übernahme", "Ab", "Von", "An", "Nach", "Km-Start", "Km-Ende", "Km"})
        zeilen.front().push_back(zelle(QString::fromUtf8(kopf), 7, f, true));
    qint64 gesamt = 0;
    for (const day_document::TrainRunEntry& run : s->trainRuns) {
        QString differenz;
        if (run.startMileage && run.endMileage) {
            const qint64 d = std::llround(*run.endMileage - *run.startMileage);
            if (*run.endMileage - *run.startMileage > 0) {
                differenz = QString::number(d);
                gesamt += d;
            }
        }
        zeilen.push_back({zelle(run.trainNumber, 7, f), zelle(run.locoNumber, 7, f),
                          zelle(uhrOderLeer(run.takeoverTime), 7, f), zelle(uhrOderLeer(run.departureTime), 7, f),
                          zelle(run.departureLocation, 6, f), zelle(uhrOderLeer(run.arrivalTime), 7, f),
                          zelle(run.arrivalLocation, 6, f),
                          zelle(run.startMileage ? km(*run.startMileage) : QString(), 7, f),
                          zelle(run.endMileage ? km(*run.endMileage) : QString(), 7, f), zelle(differenz, 7, f)});
    }
    if (gesamt > 0) {
        PdfTableRow summe{zelle(QStringLiteral("GESAMT"), 7, f, true)};
        for (int i = 0; i < 8; ++i)
            summe.push_back(zelle(QString(), 7, f));
        summe.push_back(zelle(QString::number(gesamt), 7, f, true));
        zeilen.push_back(std::move(summe));
    }
    return tabelle(std::move(zeilen), {1.1, 1.2, 1.1, 0.7, 1.2, 0.7, 1.2, 0.8, 0.8, 0.7}, 1);
}

PdfBlockPtr reisenAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    const Schriften& f = k.schriften;
    std::vector<PdfBlockPtr> bloecke;

    QStringList pausen;
    if (!s->pauseEntries.empty()) {
        for (const day_document::PauseEntry& p : s->pauseEntries) {
            if (!p.startTime || !p.endTime)
                continue;
            QString t = uhr(p.startTime) + QStringLiteral(" - ") + uhr(p.endTime);
            if (!p.location.isEmpty())
                t += QStringLiteral(" (") + p.location + u')';
            pausen.append(t);
        }
    } else {
        for (std::size_t i = 0; i + 1 < s->pauseTimes.size(); i += 2)
            pausen.append(uhr(s->pauseTimes[i]) + QStringLiteral(" - ") + uhr(s->pauseTimes[i + 1]));
    }
    if (!pausen.isEmpty()) {
        PdfBoxStyle rahmen;
        rahmen.inset = QMarginsF(5, 5, 5, 5);
        rahmen.frameColor = kLinie;
        rahmen.frameWidth = 0.5;
        bloecke.push_back(abschnittsTitel(QStringLiteral("PAUSENZEITEN"), f));
        bloecke.push_back(std::make_shared<PdfBox>(text(pausen.join(QStringLiteral(", ")), f.normal->at(8)), rahmen));
        bloecke.push_back(abstand(10));
    }

    std::vector<PdfTableRow> zeilen;
    const auto reise = [&](const std::optional<TravelData>& leg) {
        if (leg)
            zeilen.push_back({zelle(reiseTyp(leg->type), 8, f), zelle(uhrOderLeer(leg->startTime), 8, f),
                              zelle(uhrOderLeer(leg->endTime), 8, f), zelle(leg->streckeText(), 8, f),
                              zelle(hotelText(*leg), 8, f)});
    };
    reise(s->travelBefore);
    for (const day_document::TrainRunEntry& run : s->trainRuns)
        if (run.serviceType == ServiceType::gastfahrtInnerhalb)
            zeilen.push_back({zelle(QStringLiteral("Gastfahrt (Schicht)"), 8, f),
                              zelle(uhrOderLeer(run.departureTime), 8, f), zelle(uhrOderLeer(run.arrivalTime), 8, f),
                              zelle(run.departureLocation + QStringLiteral(" - ") + run.arrivalLocation, 8, f),
                              zelle(QString(), 8, f)});
    reise(s->travelAfter);
    if (!zeilen.empty()) {
        PdfTableRow kopf;
        for (const char* t : {"Typ", "Beginn", "Ende", "Strecke / Info", "Hotel"})
            kopf.push_back(zelle(QString::fromUtf8(t), 7, f, true));
        zeilen.insert(zeilen.begin(), std::move(kopf));
        bloecke.push_back(abschnittsTitel(QStringLiteral("GASTFAHRTEN"), f));
        bloecke.push_back(tabelle(std::move(zeilen), {}, 1));
    }
    return bloecke.empty() ? leer() : spalte(std::move(bloecke));
}

PdfBlockPtr standzeitenAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    return eintragsTabelle(k, s->waitingTimes, QStringLiteral("STANDZEITEN (während der Zugfahrt)"),
                           QStringLiteral("Grund"));
}

PdfBlockPtr taetigkeitenAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    return eintragsTabelle(k, s->outsideActivities, QStringLiteral("TÄTIGKEITEN AUSSERHALB DER ZUGFAHRT"),
                           QStringLiteral("Tätigkeit"));
}

PdfBlockPtr auslagenAbschnitt(const Kontext& k)
{
    const auto& auslagen = k.eingaben.tag.expenses;
    if (auslagen.empty())
        return leer();
    const Schriften& f = k.schriften;
    std::vector<PdfTableRow> zeilen{{zelle(QStringLiteral("Beschreibung / Route"), 7, f, true),
                                     zelle(QStringLiteral("Typ / Partner"), 7, f, true),
                                     zelle(QStringLiteral("Betrag / Status"), 7, f, true)}};
    double summe = 0;
    for (const day_document::ExpenseEntry& e : auslagen) {
        summe += e.amount;
        zeilen.push_back({zelle(e.description, 8, f), zelle(QStringLiteral("Auslage (MA zahlt)"), 8, f),
                          zelle(euro(e.amount), 8, f)});
    }
    if (summe > 0)
        zeilen.push_back({zelle(QStringLiteral("GESAMT RÜCKERSTATTUNG AN MA"), 8, f, true), zelle(QString(), 8, f),
                          zelle(euro(summe), 8, f, true)});
    return spalte({abschnittsTitel(QStringLiteral("AUSLAGEN & KOSTENÜBERNAHMEN"), f), tabelle(std::move(zeilen), {}, 1)});
}

PdfBlockPtr bemerkungenAbschnitt(const Kontext& k, int index)
{
    const ShiftSpecificData* s = schichtAn(k, index);
    if (!s)
        return leer();
    const QFont font = k.schriften.kursiv->at(8);
    std::vector<PdfBlockPtr> zeilen;
    const auto zeile = [&](const QString& label, const QString& wert) {
        if (!wert.isEmpty())
            zeilen.push_back(text(label + wert, font));
    };
    zeile(QStringLiteral("Allg. Bemerkung: "), k.eingaben.tag.remarks.text());
    zeile(QStringLiteral("Schicht Bemerkung: "), s->remarks.text());
    zeile(QStringLiteral("Bemerkung Mitarbeiter: "), s->employeeRemarks.text().trimmed());
    return zeilen.empty() ? leer() : spalte(std::move(zeilen));
}

} // namespace veyl::legacy::roster_admin::tagesbericht
