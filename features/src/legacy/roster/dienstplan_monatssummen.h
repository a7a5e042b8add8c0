#pragma once

#include "roster/tenant_roster_settings.h"
#include "time/date_time.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster {

// The payroll computation of one employee-month, as far as the roster's
// statistics read it. Hours as real numbers.
struct NachweisMonat {
    bool hasPersonnelRecord = false;
    QStringList warnungen;
    struct Zeile {
        QDate date;
        double istStunden = 0;
        // The roster day of the row has a shift marked as special hours.
        bool sonderstunden = false;
        // The day's share of the month's totals: top-up, night, Sunday and
        // holiday hours (worked and on standby) and the per-diem amount.
        double aufschlagStd = 0;
        double nacht = 0;
        double bereitschaftNacht = 0;
        double sonntag = 0;
        double feiertag = 0;
        double bereitschaftSonntag = 0;
        double bereitschaftFeiertag = 0;
        double vma = 0;
    };
    std::vector<Zeile> rows;
    double monatsSoll = 0;
    double arbeitsStunden = 0;
    double saldo = 0;
    double standEnde = 0;
    double automatischAusgezahlt = 0;
    double aufschlagStd = 0;
    double nacht = 0;
    double bereitschaftNacht = 0;
    double sonntag = 0;
    double feiertag = 0;
    double bereitschaftSonntag = 0;
    double bereitschaftFeiertag = 0;
};

// Loads the payroll month of the signed-in employee.
class MonatsrechnungQuelle {
public:
    virtual ~MonatsrechnungQuelle() = default;
    // None when the month cannot be computed; may fail.
    virtual QCoro::Task<std::optional<NachweisMonat>> laden(QDate firstOfMonth) = 0;
};

// The source of a build without a payroll engine: never a month.
class KeineMonatsrechnung : public MonatsrechnungQuelle {
public:
    QCoro::Task<std::optional<NachweisMonat>> laden(QDate firstOfMonth) override;
};

// What the month figures need of the roster's view model.
class DienstplanMonatKontext {
public:
    virtual ~DienstplanMonatKontext() = default;
    virtual QDate shownDate() const = 0;
    // Every loaded day of the page cache with its date.
    virtual std::vector<std::pair<QDate, const day_document::DayData*>> loadedDays() const = 0;
    virtual WorkTimePolicy workTimePolicy() const = 0;
    virtual std::vector<time_off::TimeAccountEntry> zeitkontoBuchungen() const = 0;
    virtual void notifyListeners() = 0;
    // None without a signed-in employee.
    virtual MonatsrechnungQuelle* monatsrechnung() = 0;
};

// The hour figures of the month of the shown page: the roster's own count
// over the loaded days at once, then the payroll month when it is usable.
// Only the latest run applies its payroll result, and only while its month
// is still shown.
class DienstplanMonatssummen {
public:
    explicit DienstplanMonatssummen(DienstplanMonatKontext& kontext);
    ~DienstplanMonatssummen();

    // Without `notify`, a month already counted is not counted again. Fails
    // when the roster count fails; a failing payroll load is only logged.
    QCoro::Task<void> calculateAndCacheMonthlySummary(bool notify = false);
    // A day of the month was reloaded: the next run counts again.
    void invalidate() { m_summaryMonthKey.clear(); }

    QString sonntagDienstLabel() const;
    QString feiertagDienstLabel() const;

    QString istStundenText;
    QString sonderstundenText;
    QString sollStundenText;
    QString monatsSaldoText;
    QString zeitkontoStandText;
    QString aufstockungText;
    QString nachtstundenText;
    QString sonnFeiertagsstundenText;
    double istStunden = 0;
    double sonderstunden = 0;
    double reisezeitStunden = 0;
    double zeitkontoStand = 0;
    int bereitschaftstage = 0;
    int freieTage = 0;
    int diensttage = 0;
    int soBereitschaftPassiv = 0;
    int soBereitschaftAktiv = 0;
    int urlaubstage = 0;
    int kranktage = 0;
    std::vector<QDate> sonntagsdienste;
    std::vector<QDate> feiertagsdienste;
    std::optional<NachweisMonat> monatsNachweis;
    bool isCalculatingMonth = false;

private:
    void rosterCount();
    QCoro::Task<void> zentraleMonatsrechnung(QDate firstOfMonth);
    void applyPayroll(const NachweisMonat& month);

    DienstplanMonatKontext& m_kontext;
    QString m_summaryMonthKey;
    int m_monatsrechnungLauf = 0;
    // Cleared on destruction, so that a load still running drops its result.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace veyl::roster
