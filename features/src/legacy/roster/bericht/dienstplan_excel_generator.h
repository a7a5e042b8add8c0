#pragma once

#include "day_document/day_data.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veyl::docs {
class XlsxWorkbook;
}

// The daily report workbook: one roster day of one employee on the printable
// sheet "Tagesbericht" (head, employee data, one block per shift, the day's
// figures, expenses, remark, signature lines and company footer) and, when
// the day has a timeline, the sheet "Zeitstrahl".
namespace veyl::legacy::roster::bericht {

class Schreiber;

// The inputs of one daily report. The payroll figures arrive here; the
// report computes only its layout and the shift tables' own durations.
struct TagesberichtMappeEingaben {
    // The roster day; for a report of one shift a copy holding only that shift.
    std::optional<day_document::DayData> dayData;
    std::optional<QDate> pageDate;
    QString displayName;
    // Train-driver wording rather than the Kastelor wording.
    bool isDriverView = true;
    // Breaks are paid working time.
    bool payBreakTime = true;
    QString personnelNumber;
    QString companyName;
    // Street, postcode and town in one line.
    QString companyAddress;
    QString companyFooter;
    double planHours = 0;
    double actualHours = 0;
    double topUpHours = 0;
    double nightHours = 0;
    double sundayHours = 0;
    double holidayHours = 0;
    // The day's per diem in euros.
    double vma = 0;
    std::optional<double> monthActualHours;
    // Hours billed at least for one shift.
    double minimumHours = 8;
    QString accountingContactName;
    QString accountingContactPhone;
    QString accountingEmail;
    std::optional<QByteArray> logoBytes;
};

// Builds one daily report; created per export and dropped.
class DienstplanExcelGenerator {
public:
    // `uhr` gives the local time of the creation note (the system's clock
    // when empty).
    explicit DienstplanExcelGenerator(TagesberichtMappeEingaben eingaben, std::function<DateTime()> uhr = {});

    // The workbook saved as XLSX bytes. StateError "Tagesbericht braucht
    // dayData und pageDate." without day or date; the writer's errors pass on.
    QByteArray tagesberichtBytes() const;
    std::unique_ptr<docs::XlsxWorkbook> baueTagesbericht() const;

    // The shifts that count for the report: those with any content, in the
    // day's order.
    static std::vector<const day_document::ShiftSpecificData*> gezaehlteSchichten(const day_document::DayData& tag);
    // "keine Schicht", "1 Schicht", "3 Schichten".
    static QString schichtenText(int anzahl);

private:
    int tagesKopf(Schreiber& schreiber, const std::vector<QString>& kunden, int anzahl, bool logoGesetzt) const;
    int mitarbeiterDaten(Schreiber& schreiber, int zeile, const std::vector<QString>& kunden,
                         const std::vector<QString>& orte) const;
    int tagesZusammenfassung(Schreiber& schreiber, int zeile) const;
    int auslagen(Schreiber& schreiber, int zeile) const;
    int allgemeineBemerkung(Schreiber& schreiber, int zeile) const;

    TagesberichtMappeEingaben m_eingaben;
    std::function<DateTime()> m_uhr;
};

} // namespace veyl::legacy::roster::bericht
