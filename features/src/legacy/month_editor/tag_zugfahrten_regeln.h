#pragma once

#include "monats_editor_stand.h"

#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"
#include "working_time/time_span.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::month_editor {

// The rules behind the train runs of a day in the month editor: who plans in
// which role, which runs belong to a person's day, and the run a plan from
// the day starts with. No widgets, no store.

// `lokfuehrer` when the account holds the driver role, then `kastelor` when
// it holds the Kastelor role; possibly empty.
QList<ZugfahrtRolle> zugfahrtRollenVon(const ::veyl::compat::AppUser& konto);

// The runs departing on the calendar date of `tag` (local time) whose trimmed
// driver or Kastelor id is one of the person's ids (the account id and the
// ids of its train-driver records), earliest departure first; runs with the
// same departure keep their order. A blank account id matches nothing.
QList<::veyl::dispatch::TrainRun> zugfahrtenDesTages(const QString& kontoId, const DateTime& tag,
                                                     const QList<::veyl::personnel_file::TrainDriver>& akten,
                                                     const QList<::veyl::dispatch::TrainRun>& fahrten);

// What a plan from a day takes of the day: the span of its first shift that
// is not cancelled and whose planned (else actual) start and end form a
// span, with that shift's trimmed client name. Without such a shift there is
// no span and the customer is empty.
struct ZugfahrtAusTag {
    std::optional<::veyl::working_time::TimeSpan> spanne;
    QString kunde;
};
ZugfahrtAusTag zugfahrtAusTag(const ::veyl::day_document::DayData& tag);

// The run a plan from the day starts with: from `start` (else the day at
// 08:00) to `ende` when it lies after the start (else four clock hours after
// the start), the person as driver (under the id of the first train-driver
// record linked to the account, else the account id) or as Kastelor, the
// customer as partner, status draft; every other field as a new run has it.
::veyl::dispatch::TrainRun zugfahrtVorlage(const QList<::veyl::personnel_file::TrainDriver>& akten,
                                           ZugfahrtRolle rolle, const QString& kunde,
                                           const std::optional<DateTime>& start, const std::optional<DateTime>& ende,
                                           const QString& mandant, const ::veyl::compat::AppUser& konto,
                                           const DateTime& tag);

// The account's trimmed display name, else its e-mail.
QString zugfahrtPersonName(const ::veyl::compat::AppUser& konto);

// One row of the list: "<train> · <start> → <end>" and
// "HH:mm–HH:mm · <status>[ · <locomotive>]".
QString zugfahrtZeilenTitel(const ::veyl::dispatch::TrainRun& fahrt);
QString zugfahrtZeilenUntertitel(const ::veyl::dispatch::TrainRun& fahrt);

} // namespace veyl::legacy::month_editor
