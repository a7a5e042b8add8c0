#pragma once

#include "day_document/day_data.h"
#include "personnel_file/contract_record.h"
#include "legacy/compat/app_user.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::compat {
class UnternehmensSignatur;
}

namespace veyl::docs {
class PdfDocument;
}

namespace veyl::legacy::roster_admin {

// What one daily report prints besides the day itself: the employee, his
// contract data, the figures of the day and how hours are counted. The
// callers gather it (the roster page through `tagesberichtPdfSchreiben`).
struct TagesberichtEingaben {
    QDate datum;
    day_document::DayData tag;
    // Address and personnel number; none when it could not be loaded.
    std::optional<personnel_file::HrEmployeeData> vertrag;
    // The day's figures could be computed; without them the five figure
    // cells print "nicht verfügbar".
    bool zahlenVerfuegbar = false;
    // Pauses are not subtracted from the actual hours.
    bool pausenBezahlt = true;
    double feiertagsStunden = 0;
    // Hours billed at least for one shift.
    double mindestStunden = 8;
    double istStundenMonat = 0;
    double nachtStunden = 0;
    double sonntagsStunden = 0;
    // Whole days of leave left in the year.
    int resturlaub = 0;
    compat::AppUser nutzer;
    // The day's per diem in euros under "total" (missing counts 0).
    QMap<QString, double> verpflegung;
};

// The daily report of one employee's roster day ("TAGESBERICHT"): one run
// of pages per shift, each with a header, the employee, the shift's details
// and its hours, the day's expenses and a signature field, above the
// company footer. Every section is built inside a guard: one that fails is
// replaced by a notice and the rest still prints. Each export uses its own
// service object.
class DailyReportPdfService {
public:
    using SignaturLader = std::function<QCoro::Task<compat::UnternehmensSignatur>(QString tenantId)>;

    // Where and with what the report is made; empty members take the
    // system's clock, the per-user temporary folder and the tenant's
    // company signature.
    struct Umgebung {
        std::function<DateTime()> uhr;
        QString ordner;
        SignaturLader signatur;
        // Called with each section's name before it is built; a failure it
        // raises counts as that section's failure (tests).
        std::function<void(const QString&)> vorAbschnitt;
    };

    explicit DailyReportPdfService(Umgebung umgebung = {});
    ~DailyReportPdfService();

    // Writes the report into the folder through a temporary file renamed when
    // complete and returns its full path. Fails when the fonts, the layout or
    // the writing fail; a failing section never fails the call.
    [[nodiscard]] QCoro::Task<QString> generateDailyReportPdf(TagesberichtEingaben eingaben);

    // The laid-out document for the company data at hand (no file written).
    std::unique_ptr<docs::PdfDocument> dokument(const TagesberichtEingaben& eingaben,
                                                const compat::UnternehmensSignatur& signatur) const;

    // "Tagesbericht_" + yyyyMMdd + "_" + HHmmss + ".pdf".
    static QString dateiName(const QDate& datum, const DateTime& jetzt);
    // "Abschnitt „<name>“ konnte nicht dargestellt werden. Bitte die Angaben im Dienstplan prüfen."
    static QString abschnittFehlerText(const QString& name);
    // The pause time of a shift: its pause entries, else the pairs of the
    // older list; an end before its start lies on the next day.
    static Duration calculateShiftPause(const day_document::ShiftSpecificData& shift);
    // The actual (else planned) span less the pauses unless they are paid.
    static Duration istDauer(const day_document::ShiftSpecificData& shift, bool pausenBezahlt);
    // "Ausfall" on a cancelled day, else the shift's role label.
    static QString dienstartLabel(const day_document::ShiftSpecificData& shift, day_document::DayStatus status,
                                  bool fahrerAnsicht);
    // The customer printed in the header and the calculation title.
    static QString kundeDerSchicht(const day_document::ShiftSpecificData& shift);
    // Hours as "8:30h" (whole minutes rounded).
    static QString stundenText(double stunden);

private:
    Umgebung m_umgebung;
};

} // namespace veyl::legacy::roster_admin
