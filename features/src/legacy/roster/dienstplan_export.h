#pragma once

#include "bericht/bericht_ausgabe.h"
#include "bericht/dienstplan_excel_generator.h"

#include "day_document/day_data.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace veyl::compat {
class ProtokollKopf;
}
namespace veyl::legacy::roster_admin {
class TagesberichtZahlenQuelle;
}

namespace veyl::legacy::roster {

class DienstplanView;
class DienstplanViewModel;

// Builds the daily report workbook's bytes.
using TagesberichtMappeBauer = std::function<QByteArray(const bericht::TagesberichtMappeEingaben&)>;

// The roster page's export menus and its calendar jump: the daily report
// (the whole shown day or one of its shifts) and the weekly report as
// workbooks, delivered through the report output.
class DienstplanExport : public QObject {
    Q_OBJECT
public:
    struct Umgebung {
        // Local now (file names, signature date); the view model's clock by default.
        std::function<DateTime()> uhr;
        bericht::BerichtAusgabe ausgabe;
        // The document header; the signed-in tenant's by default.
        std::function<QCoro::Task<compat::ProtokollKopf>()> kopf;
        // The payroll figures of a day; none in a build without payroll.
        std::shared_ptr<roster_admin::TagesberichtZahlenQuelle> zahlen;
        // The daily workbook; `DienstplanExcelGenerator` on the clock above by default.
        TagesberichtMappeBauer tagesMappe;
    };

    DienstplanExport(DienstplanView& view, DienstplanViewModel& vm, Umgebung umgebung = {});
    ~DienstplanExport() override;

    // "Tagesbericht erstellen (Excel)": with two or more shifts first the
    // choice of the whole day or one shift, then the format.
    [[nodiscard]] QCoro::Task<void> showDailyReportExportMenu();
    // The day's workbook; `schicht` counts from 1, none for the whole day.
    [[nodiscard]] QCoro::Task<void> exportExcelReport(std::optional<int> schicht);
    // "Wochenbericht erstellen (Excel)".
    [[nodiscard]] QCoro::Task<void> showWeeklyReportExportMenu();
    [[nodiscard]] QCoro::Task<void> exportWeeklyExcelReport();
    // "Gehe zu (Kalender)": a picked day becomes the shown page.
    [[nodiscard]] QCoro::Task<void> showCalendarDialog();
    // Replaces the snack bar on screen with the text in red.
    void showErrorSnackBar(const QString& text);

    // The Monday of the date's week.
    static QDate wochenbeginn(const QDate& datum);
    // A copy of the day through its stored form holding only shift `nummer`
    // (from 1), its single-shift fields taken from that shift; none when the
    // day has no such shift.
    static std::optional<day_document::DayData> tagMitSchicht(const day_document::DayData& tag, int nummer);

private:
    DienstplanView& m_view;
    DienstplanViewModel& m_vm;
    Umgebung m_umgebung;
};

} // namespace veyl::legacy::roster
