#include "shift_plausibility.h"

#include "day_data.h"

#include <QLocale>
#include <QSet>

namespace veyl::day_document {

namespace {

const Befund& pauseOhneEnde()
{
    static const Befund b{QStringLiteral("pause_ohne_ende"), Dringlichkeit::warnung,
                          QStringLiteral("Eine Pause hat einen Beginn, aber kein Ende."),
                          QStringLiteral("Ohne Ende laesst sie sich nicht rechnen und wird ignoriert.")};
    return b;
}

const Befund& pauseEndetVorBeginn()
{
    static const Befund b{QStringLiteral("pause_endet_vor_beginn"), Dringlichkeit::warnung,
                          QStringLiteral("Eine Pause endet vor ihrem Beginn."),
                          QStringLiteral("Vermutlich sind Beginn und Ende vertauscht.")};
    return b;
}

const Befund& reiseOhneEnde()
{
    static const Befund b{QStringLiteral("reise_ohne_ende"), Dringlichkeit::warnung,
                          QStringLiteral("Eine An- oder Abreise hat kein Ende."),
                          QStringLiteral("Ohne Ende wird sie weder verguetet noch berechnet.")};
    return b;
}

// Whole minutes (truncated) as hours.
double stunden(const DateTime& von, const DateTime& bis)
{
    const qint64 minutes = (bis - von).count() / (60LL * 1000 * 1000);
    return double(minutes) / 60.0;
}

// With an end before the begin, the end counts 24 hours later.
double stundenMitTageswechsel(const DateTime& von, DateTime bis)
{
    if (bis.isBefore(von))
        bis = bis.add(std::chrono::hours(24));
    return stunden(von, bis);
}

QString std_(double hours)
{
    return QString::number(hours, 'f', 2).replace(u'.', u',') + QStringLiteral(" Stunden");
}

std::optional<QString> nichtLeer(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

void dauer(std::vector<Befund>& out, const QString& label, const std::optional<DateTime>& von,
           const std::optional<DateTime>& bis)
{
    if (!von || !bis)
        return;
    const double h = stundenMitTageswechsel(*von, *bis);
    if (h > 24) {
        out.push_back({QStringLiteral("dauer_ueber_24_") + label.toLower(), Dringlichkeit::warnung,
                       label + QStringLiteral("-Zeit ergibt ") + std_(h) + QStringLiteral(" - mehr als einen ganzen Tag."),
                       QStringLiteral("Meist steht beim Ende das falsche Datum. Ist die Schicht wirklich so lang "
                                      "gelaufen, koennen Sie den Hinweis bestaetigen.")});
    } else if (h > 16) {
        out.push_back({QStringLiteral("dauer_ueber_16_") + label.toLower(), Dringlichkeit::hinweis,
                       label + QStringLiteral("-Zeit ergibt ") + std_(h) + u'.',
                       QStringLiteral("Bitte kurz gegenpruefen - lange Schichten kommen vor, ein vertauschtes "
                                      "Datum aber auch.")});
    }
}

} // namespace

SchichtAngaben schichtAngabenAus(const std::optional<DateTime>& istBeginn, const std::optional<DateTime>& istEnde,
                                 const QString& clientName, std::vector<Intervall> pausen,
                                 const std::optional<DateTime>& planBeginn, const std::optional<DateTime>& planEnde,
                                 std::vector<Intervall> reisen, const std::optional<QString>& evuCustomer,
                                 const std::vector<std::optional<QString>>& zugfahrtKunden)
{
    SchichtAngaben a;
    a.istBeginn = istBeginn;
    a.istEnde = istEnde;
    a.planBeginn = planBeginn;
    a.planEnde = planEnde;
    a.pausen = std::move(pausen);
    a.reisen = std::move(reisen);
    a.zugfahrten = int(zugfahrtKunden.size());
    for (const std::optional<QString>& kunde : zugfahrtKunden) {
        if (const auto k = nichtLeer(kunde)) {
            a.auftraggeber = k;
            return a;
        }
    }
    a.auftraggeber = nichtLeer(evuCustomer);
    if (!a.auftraggeber)
        a.auftraggeber = nichtLeer(clientName);
    return a;
}

SchichtAngaben plausibilitaetsAngaben(const ShiftSpecificData& shift)
{
    std::vector<Intervall> pausen;
    if (!shift.pauseEntries.empty()) {
        for (const PauseEntry& p : shift.pauseEntries)
            pausen.push_back({p.startTime, p.endTime});
    } else {
        for (size_t i = 0; i < shift.pauseTimes.size(); i += 2) {
            pausen.push_back({shift.pauseTimes[i], i + 1 < shift.pauseTimes.size()
                                                       ? std::optional(shift.pauseTimes[i + 1])
                                                       : std::nullopt});
        }
    }
    std::vector<Intervall> reisen;
    for (const std::optional<TravelData>* leg : {&shift.travelBefore, &shift.travelAfter}) {
        if (*leg)
            reisen.push_back({(*leg)->startTime, (*leg)->endTime});
    }
    std::vector<std::optional<QString>> kunden;
    for (const TrainRunEntry& run : shift.trainRuns)
        kunden.push_back(run.evuCustomer);
    return schichtAngabenAus(shift.startTime, shift.endTime, shift.clientName.text(), std::move(pausen),
                             shift.scheduleStartTime, shift.scheduleEndTime, std::move(reisen), shift.evuCustomer,
                             kunden);
}

namespace Plausibilitaet {

std::vector<Befund> pruefe(const SchichtAngaben& a)
{
    std::vector<Befund> out;
    if (!a.istBeginn && !a.istEnde && !a.planBeginn && !a.planEnde && a.zugfahrten == 0)
        return out;

    dauer(out, QStringLiteral("Ist"), a.istBeginn, a.istEnde);
    dauer(out, QStringLiteral("Plan"), a.planBeginn, a.planEnde);

    const bool istVollstaendig = a.istBeginn && a.istEnde;
    const bool planVollstaendig = a.planBeginn && a.planEnde;
    if (!istVollstaendig && !planVollstaendig && a.zugfahrten > 0) {
        out.push_back({QStringLiteral("zugfahrt_ohne_zeiten"), Dringlichkeit::warnung,
                       QStringLiteral("An dieser Schicht haengen ") + QString::number(a.zugfahrten)
                           + QStringLiteral(" Zugfahrten, aber es sind keine Zeiten erfasst."),
                       QStringLiteral("Ohne Zeiten geht die Leistung in keine Abrechnung ein. Zeiten nachtragen - "
                                      "oder die Schicht loeschen, wenn sie versehentlich angelegt wurde.")});
    }
    if (!istVollstaendig && planVollstaendig) {
        out.push_back({QStringLiteral("nur_planzeiten"), Dringlichkeit::hinweis,
                       QStringLiteral("Es stehen nur die geplanten Zeiten, keine tatsaechlichen."),
                       QStringLiteral("Gerechnet wird ersatzweise mit dem Plan. Wenn die Schicht so gelaufen ist, ist "
                                      "das in Ordnung - sonst bitte die Ist-Zeiten eintragen.")});
    }
    if (istVollstaendig && !nichtLeer(a.auftraggeber)) {
        out.push_back({QStringLiteral("kein_auftraggeber"), Dringlichkeit::warnung,
                       QStringLiteral("Zu dieser Schicht ist kein Auftraggeber erfasst."),
                       QStringLiteral("Ohne Auftraggeber laesst sich die Leistung niemandem berechnen. Sie taucht in "
                                      "keiner Rechnung auf.")});
    }

    double pausenSumme = 0;
    for (const Intervall& p : a.pausen) {
        if (!p.von)
            continue;
        if (!p.bis)
            out.push_back(pauseOhneEnde());
        else if (p.bis->isBefore(*p.von))
            out.push_back(pauseEndetVorBeginn());
        else
            pausenSumme += stunden(*p.von, *p.bis);
    }
    if (istVollstaendig) {
        const double schicht = stundenMitTageswechsel(*a.istBeginn, *a.istEnde);
        if (schicht > 0 && pausenSumme > schicht) {
            out.push_back({QStringLiteral("pause_laenger_als_schicht"), Dringlichkeit::warnung,
                           QStringLiteral("Die Pausen (") + std_(pausenSumme)
                               + QStringLiteral(") dauern laenger als die Schicht selbst (") + std_(schicht)
                               + QStringLiteral(")."),
                           QStringLiteral("Meist steht bei einer Pause das falsche Datum - besonders bei "
                                          "Nachtschichten nach Mitternacht.")});
        }
    }

    for (const Intervall& r : a.reisen) {
        if (!r.von)
            continue;
        if (!r.bis) {
            out.push_back(reiseOhneEnde());
            continue;
        }
        const double h = stundenMitTageswechsel(*r.von, *r.bis);
        if (h > 12) {
            out.push_back({QStringLiteral("reise_ueber_12"), Dringlichkeit::hinweis,
                           QStringLiteral("Eine An- oder Abreise dauert ") + std_(h) + u'.',
                           QStringLiteral("Bitte gegenpruefen - meist fehlt beim Ende der Tagwechsel.")});
        }
    }
    return out;
}

std::vector<Befund> offen(const SchichtAngaben& angaben, const QStringList& bestaetigt)
{
    const QSet<QString> codes(bestaetigt.begin(), bestaetigt.end());
    std::vector<Befund> result = pruefe(angaben);
    std::erase_if(result, [&codes](const Befund& b) { return codes.contains(b.code); });
    return result;
}

} // namespace Plausibilitaet

std::vector<Befund> offeneBefundeDesTages(const DayData& day)
{
    std::vector<Befund> result;
    for (const ShiftSpecificData& shift : day.shifts) {
        std::vector<Befund> open = Plausibilitaet::offen(plausibilitaetsAngaben(shift), shift.bestaetigteHinweise);
        result.insert(result.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
    }
    return result;
}

} // namespace veyl::day_document
