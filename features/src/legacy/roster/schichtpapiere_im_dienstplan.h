#pragma once

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QWidget;

namespace veyl::day_document {
class DayData;
}

namespace veyl::shift_documents {
class ShiftDocumentRepository;
}

namespace veyl::legacy::roster {

// The signed-in user of the repository's session source; none without a
// repository or without a session.
std::optional<QString> eigeneKennung(const shift_documents::ShiftDocumentRepository* repository);

// How each shift of the day is named towards its papers: the customer and
// the planned start (else the actual start); none for a shift with neither.
QList<std::optional<QString>> schichtpapierLabels(const day_document::DayData& day);

// The day's papers for the day page ("schichtpapiere-tag"): those that
// belong to no current shift under "Unterlagen zum Tag", or every paper of
// the day under "Unterlagen" on an acknowledged day. Null without a paper
// repository or a signed-in user.
QWidget* schichtpapiereAmTag(const DateTime& date, const day_document::DayData& day, bool acknowledged,
                             QWidget* parent = nullptr);

// The papers of one shift for its card ("schichtpapiere-<index>"). Null
// without a paper repository or a signed-in user, and for an index outside
// the day's shifts.
QWidget* schichtpapiereDerSchicht(const DateTime& date, const day_document::DayData& day, int shiftIndex,
                                  QWidget* parent = nullptr);

// The day keys between the two dates (both included) on which the signed-in
// user has papers in place that he has not opened, anew on every change.
// None without a paper repository or a signed-in user; a start after the
// end gives an empty set without a query.
std::optional<VeylStream<QSet<QString>>> ungeleseneSchichtpapiere(const DateTime& from, const DateTime& to);

} // namespace veyl::legacy::roster
