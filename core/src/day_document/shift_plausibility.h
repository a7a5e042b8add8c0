#pragma once

#include "time/date_time.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::day_document {

class DayData;
struct ShiftSpecificData;

enum class Dringlichkeit {
    // Shown red; makes the findings bell pulse.
    warnung,
    // Shown orange.
    hinweis,
};

// One finding of the plausibility check. The code is what a confirmation stores.
struct Befund {
    QString code;
    Dringlichkeit dringlichkeit = Dringlichkeit::hinweis;
    QString text;
    QString erklaerung;

    bool operator==(const Befund&) const = default;
};

// A begin and an end, each optional.
struct Intervall {
    std::optional<DateTime> von;
    std::optional<DateTime> bis;
};

// What the check reads of a shift.
struct SchichtAngaben {
    std::optional<DateTime> istBeginn;
    std::optional<DateTime> istEnde;
    std::optional<DateTime> planBeginn;
    std::optional<DateTime> planEnde;
    std::vector<Intervall> pausen;
    std::vector<Intervall> reisen;
    int zugfahrten = 0;
    // The customer to bill.
    std::optional<QString> auftraggeber;
};

// The inputs of one shift: its pause entries (the older pause times in pairs
// when it has none), its travel legs, the number of its train runs and the
// customer of the first train run, else the shift's company, else its client.
SchichtAngaben plausibilitaetsAngaben(const ShiftSpecificData& shift);

SchichtAngaben schichtAngabenAus(const std::optional<DateTime>& istBeginn, const std::optional<DateTime>& istEnde,
                                 const QString& clientName, std::vector<Intervall> pausen,
                                 const std::optional<DateTime>& planBeginn, const std::optional<DateTime>& planEnde,
                                 std::vector<Intervall> reisen, const std::optional<QString>& evuCustomer,
                                 const std::vector<std::optional<QString>>& zugfahrtKunden);

namespace Plausibilitaet {
// Every finding of one shift, in the order of the checks. Pure: no store.
std::vector<Befund> pruefe(const SchichtAngaben& angaben);
// The findings whose code the employee has not confirmed.
std::vector<Befund> offen(const SchichtAngaben& angaben, const QStringList& bestaetigt);
} // namespace Plausibilitaet

// The open findings of every shift of the day, shift by shift.
std::vector<Befund> offeneBefundeDesTages(const DayData& day);

} // namespace veyl::day_document
