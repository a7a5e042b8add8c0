#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster/bericht/zeitstrahl.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veyl::compat {
class UnternehmensSignatur;
}

namespace veyl::docs {
class PdfDocument;
}

namespace veyl::veyl_commander {

// The figures of a deployment plan's period as the payroll engine reports
// them for one employee: the dates from start to end without the days left
// out. Hours are decimal hours, the per diem is in euros.
struct EinsatzplanStatistik {
    int arbeitstage = 0;
    int schichten = 0;
    double gesamtStunden = 0;
    // Night, Sunday and holiday hours count standby time in.
    double nachtStunden = 0;
    double sonntagsStunden = 0;
    double feiertagsStunden = 0;
    double bereitschaftNacht = 0;
    double bereitschaftSonntag = 0;
    double bereitschaftFeiertag = 0;
    double gastfahrtStunden = 0;
    int urlaubstage = 0;
    int krankheitstage = 0;
    double verpflegung = 0;
    // The night window, whole hours.
    int nachtVon = 22;
    int nachtBis = 6;
    // Today, when a day of the period lies after it.
    std::optional<QDate> heute;

    // The figures of two parts of one period (a period over two months)
    // added; the night window of the first, the later of the two "today".
    EinsatzplanStatistik plus(const EinsatzplanStatistik& weitere) const;
};

// The pure rules of the deployment plan: which weeks it shows, where the
// shifts lie, what a day's bar and texts are, and the texts of figures.
namespace Einsatzplan {

using legacy::roster::bericht::Farbschluessel;

// One shift placed in absolute time.
struct AbsoluteShift {
    DateTime shiftStart;
    // After the start: an end at or before it lies on the next calendar day
    // at the same clock time (not 24 hours later: a clock-change night
    // keeps the printed times).
    DateTime shiftEnd;
    std::optional<QString> firstTrainNumber;
    Farbschluessel farbe = Farbschluessel::regeldienst;
};

// The day documents as read; a value that is no map or that cannot be read
// is left out, as are excluded keys.
struct GeleseneTage;
std::shared_ptr<const GeleseneTage> lesen(const QMap<QString, VeylValue>& tagDokumente,
                                          const QSet<QString>& ausgeblendet);
// The status of a read day; none for a day without readable document.
std::optional<day_document::DayStatus> statusVon(const GeleseneTage& tage, const QString& dayKey);

// The shifts of every read day in key order, each with actual (else
// planned) start and end; shifts without either are left out.
std::vector<AbsoluteShift> absoluteSchichten(const GeleseneTage& tage);

// The Monday-to-Sunday weeks from the Monday on or before the start up to
// the end date (calendar days, unaffected by clock changes); 0 when the end
// lies before the start.
int wochenZeilen(const QDate& start, const QDate& ende);
// The Monday on or before the date.
QDate montagVon(const QDate& tag);

// One piece of a day's bar over the day's 1,440 minutes.
struct BalkenStueck {
    int von = 0;
    int bis = 0;
    QColor farbe;
    bool operator==(const BalkenStueck&) const = default;
};

// What a day cell without status shows: the bar from midnight to midnight
// (free time in the colour of `frei`), the times above it and the day's
// train numbers. Minutes are clock minutes of the day, so a shift keeps its
// printed times on a clock-change day.
struct TagesBalken {
    bool leer = true; // no shift touches the day
    std::vector<BalkenStueck> stuecke;
    QString startText;
    bool startGrau = false; // a shift began the day before
    QString endeText;
    bool endeGrau = false; // a shift runs into the next day
    QStringList zugnummern;
};
TagesBalken tagesBalken(const QDate& tag, const std::vector<AbsoluteShift>& schichten);

// The excluded keys that are real dates inside the period, sorted.
std::vector<QDate> ausgeblendeteDaten(const QSet<QString>& ausgeblendet, const QDate& start, const QDate& ende);
// "Nicht berücksichtigt (2 Tag(e)): 03.03., 04.03."; empty without dates.
QString ausgeblendetHinweis(const std::vector<QDate>& daten);

// 8.5 → "8h 30m": whole minutes rounded, whole hours, two-digit minutes.
QString stundenText(double stunden);
// 28 → "28.00 EUR".
QString euroText(double betrag);
// "davon Nachtstunden (22-06), inkl. Bereitschaft:".
QString nachtLabel(int von, int bis);

// "Einsatzplan_" + start yyyyMMdd + "_" + end yyyyMMdd + "_" + suffix + ".pdf".
QString dateiName(const QDate& start, const QDate& ende, const QString& suffix);

// Day status colours of the calendar.
QColor statusFarbe(day_document::DayStatus status);

} // namespace Einsatzplan

// The deployment plan ("Einsatzplan Einzeln") of one employee for a month
// or a chosen period, as one landscape A4 document: the calendar of
// Monday-to-Sunday weeks with each day's status or its 24-hour bar, the
// colour legend, the note on days left out, the summary of the period's
// figures and a signature field, under the company's header and above its
// footer with "Seite n/m". Each export uses its own service object; the
// company signature is its only state and is loaded anew per generation.
class MonthlyDeploymentPdfService {
public:
    using SignaturLader = std::function<QCoro::Task<compat::UnternehmensSignatur>(QString tenantId)>;

    // Where and with what the plan is made; empty members take the system's
    // clock, the per-user temporary folder, the tenant's company signature
    // (at most 6 seconds; without it the plan prints no company data) and
    // the document writer.
    struct Umgebung {
        std::function<DateTime()> uhr;
        QString ordner;
        SignaturLader signatur;
        // Writes the bytes under the name into the folder and gives the path
        // (tests make it fail).
        std::function<QString(const QString& ordner, const QString& name, const QByteArray& bytes)> schreiber;
        std::chrono::milliseconds signaturZeitlimit{6000};
    };

    // The inputs of one plan.
    struct Eingaben {
        // Day key → stored day document; may hold days outside the period and
        // lack days of it.
        QMap<QString, VeylValue> tagDokumente;
        QDate start;
        QDate ende;
        QSet<QString> ausgeblendet;
        std::optional<EinsatzplanStatistik> statistik;
        compat::AppUser konto;
    };

    MonthlyDeploymentPdfService();
    explicit MonthlyDeploymentPdfService(Umgebung umgebung);
    ~MonthlyDeploymentPdfService();

    // Writes the plan into the folder as "Einsatzplan_<start>_<end>_<HHmmss>.pdf"
    // and gives its full path; when that write fails with a file-system
    // error, once more with the milliseconds since the epoch in place of the
    // time. ArgumentError when the end lies before the start.
    [[nodiscard]] QCoro::Task<QString> generateMonthlyDeploymentPdf(Eingaben eingaben);
    // The PDF bytes for the inputs (the signature is loaded first).
    [[nodiscard]] QCoro::Task<QByteArray> pdfBytes(Eingaben eingaben);

    // The laid-out document for the company data at hand.
    std::unique_ptr<docs::PdfDocument> dokument(const Eingaben& eingaben,
                                                const compat::UnternehmensSignatur& signatur) const;

private:
    [[nodiscard]] QCoro::Task<void> signaturLaden(QString tenantId);

    Umgebung m_umgebung;
    std::unique_ptr<compat::UnternehmensSignatur> m_signatur;
};

} // namespace veyl::veyl_commander
