#pragma once

#include "day_document/day_data.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veyl::docs {
class XlsxWorkbook;
}

// The weekly report workbook: one week (Monday to Sunday) of one employee's
// roster on the landscape sheet "Wochenbericht".
namespace veyl::legacy::roster::bericht {

// One day of the weekly report with the figures the payroll gives it.
struct WeeklyReportDay {
    QDate date;
    // The roster day; an empty day document when none is stored.
    day_document::DayData dayData;
    double planHours = 0;
    double actualHours = 0;
    double nightHours = 0;
    double sundayHours = 0;
    double holidayHours = 0;
    // The per-diem allowance in euros.
    double vma = 0;
};

struct WochenberichtEingaben {
    QString displayName;
    bool isDriverView = true;
    bool payBreakTime = true;
    QString companyName;
    QString companyAddress;
    QString companyFooter;
    QString accountingContactName;
    QString accountingContactPhone;
    QString accountingEmail;
    std::optional<QByteArray> logoBytes;
    // The Monday of the week.
    QDate ersterTag;
};

// The generator of one weekly report; created per export and dropped.
class Wochenbericht {
public:
    // `jetzt` (local) names the file and dates the signature line.
    Wochenbericht(WochenberichtEingaben eingaben, DateTime jetzt);

    // "Wochenbericht ab dd.MM.yyyy_HHmmss.xlsx".
    const QString& dateiname() const { return m_dateiname; }

    std::unique_ptr<docs::XlsxWorkbook> baueWochenbericht(const std::vector<WeeklyReportDay>& tage) const;
    // The workbook saved as XLSX bytes.
    QByteArray wochenberichtBytes(const std::vector<WeeklyReportDay>& tage) const;

    // "Plan 8:00  |  Ist 7:30  |  Nacht 1:00  |  VMA 14,00 €" (the optional
    // parts only when above 0).
    static QString tagesKennzahlen(const WeeklyReportDay& tag);
    // The ISO 8601 week number.
    static int kalenderwoche(const QDate& datum);
    // Hours as h:mm, rounded to whole minutes; 0 and less read 0:00.
    static QString stundenText(double stunden);

private:
    WochenberichtEingaben m_eingaben;
    DateTime m_jetzt;
    QString m_dateiname;
};

} // namespace veyl::legacy::roster::bericht
