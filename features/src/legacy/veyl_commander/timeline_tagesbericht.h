#pragma once

#include "planer_frist.h"

#include "legacy/roster_admin/tagesbericht_fuer_tag.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl {
class VeylDocument;
}

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::veyl_commander {

// The planner's daily report ("Tagesbericht") of a driver's day: gathers
// account, contract, tenant rules, month figures and leave in fixed steps,
// each optional step with its own time limit, lets the roster reports'
// renderer write the PDF into the per-user folder and offers it in the
// save-as dialog.

inline constexpr std::chrono::seconds kTbpKontoLimit{15};
inline constexpr std::chrono::seconds kTbpVertragLimit{8};
inline constexpr std::chrono::seconds kTbpZahlenLimit{30};
inline constexpr std::chrono::seconds kTbpUrlaubLimit{15};
inline constexpr std::chrono::seconds kTbpRenderLimit{45};

// What the export reads and where its file goes; replaceable in tests.
struct PlanerTagesberichtQuellen {
    // The "users" document of an account.
    std::function<QCoro::Task<std::optional<VeylDocument>>(QString)> konto;
    // The employee's contract, the tenant's rules and his leave days.
    std::function<std::unique_ptr<legacy::roster_admin::TagesberichtDaten>(compat::AppUser, DateTime)> daten;
    // The month figures of the employee (this build has no payroll engine:
    // the default source never has any, so the report prints without).
    std::function<std::shared_ptr<legacy::roster_admin::TagesberichtZahlenQuelle>(compat::AppUser)> zahlen;
    // Writes the report and gives the path of the file (the roster reports'
    // renderer into the per-user folder by default).
    std::function<QCoro::Task<QString>(legacy::roster_admin::TagesberichtEingaben)> rendern;
    // The save-as delivery: the written path, none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, QByteArray, QString)> abliefern;
    // A message over the view for a while.
    std::function<void(QWidget*, QString, std::chrono::milliseconds)> meldung;
    // The progress and failure log.
    std::function<void(QString)> protokoll;
    std::function<DateTime()> uhr;
    PlanerFrist frist;
};
PlanerTagesberichtQuellen planerTagesberichtQuellen(const compat::Ruduvuza& basis);

// "Tagesbericht_", the date as yyyy-MM-dd, "_", the cleaned name, ".pdf".
QString tagesberichtDateiname(const QString& name, const QDate& datum);
// Backslash, slash, colon, asterisk, question mark, double quote, < > and |
// and control characters become "_", then trimmed; "Mitarbeiter" when
// nothing is left. The planner's PDF file names all go through it.
QString dateinameSauber(const QString& name);
// The report date of a day document: its "date" (eight characters as
// yyyyMMdd, anything else as an ISO date); `gewaehlterTag` when it is
// absent or does not read as a real calendar day.
QDate berichtsDatum(const VeylMap& tag, const QDate& gewaehlterTag);

// What one export ended with, for the caller and for tests.
enum class TagesberichtAusgang { abgeliefert, abgebrochen, ohneKonto, fehler, ohneDatei, ansichtWeg };

// Prints the daily report of a driver's day: the whole day, or with
// `shiftIndex` the chosen shift and the other shifts of its customer (when
// the day has shifts of at least two customers). A modal loading dialog
// stands over `ansicht` meanwhile. Missing account, rendering and delivery
// failures end the export with a message; contract, figures and leave that
// fail or run late are logged and left out.
[[nodiscard]] QCoro::Task<TagesberichtAusgang>
exportDailyReportPdfFromCommander(QPointer<QWidget> ansicht, QDate gewaehlterTag, personnel_file::TrainDriver fahrer,
                                  VeylMap tag, std::optional<int> shiftIndex, PlanerTagesberichtQuellen quellen);

} // namespace veyl::veyl_commander
