#pragma once

#include "features/absence_overview/dispo_absence_loader.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace veyl::absence_overview {

class AbsenceGrid;

// The absence overview of all deployable employees for a month or a year:
// the grid, the daily counts with their threshold warnings, the group and
// name filter and the list of who is away on a tapped day. Every setting
// lives in memory only. Each load gets a generation number and only the
// newest one changes the page, so paging quickly never shows an older
// period's answer.
class AbsenceOverviewPage : public QWidget {
    Q_OBJECT
public:
    using Laden = std::function<QCoro::Task<AbsenceLoad>(DateTime, DateTime)>;

    // Seams for tests: the loads and the clock.
    struct Umgebung {
        Laden laden;
        std::function<DateTime()> jetzt;
    };

    // With its own title bar when opened over another page.
    explicit AbsenceOverviewPage(bool eigeneLeiste, QWidget* parent = nullptr);
    AbsenceOverviewPage(bool eigeneLeiste, Umgebung umgebung, QWidget* parent = nullptr);
    ~AbsenceOverviewPage() override;

    QDate monat() const;
    veyl::absence::AbsenceRange range() const;
    veyl::absence::AbsenceGroup group() const;
    QString query() const;
    int threshold() const;
    bool laedt() const;
    // The last loaded overview, unfiltered.
    const std::optional<veyl::absence::AbsenceOverview>& overview() const;
    // The loaded overview with the group and the query applied.
    std::optional<veyl::absence::AbsenceOverview> gefiltert() const;
    int unlesbar() const;
    bool hatLadefehler() const;
    // First and last day of the period shown.
    std::pair<QDate, QDate> zeitraum() const;
    AbsenceGrid* grid() const;

    // What the controls do.
    void neu();
    void blaettern(int schritt);
    void heute();
    void setRange(veyl::absence::AbsenceRange range);
    void setGroup(veyl::absence::AbsenceGroup group);
    void setQuery(const QString& query);
    void schwelleAendern(int schritt);
    // Opens the list of who is away on the day (a non-modal dialog that
    // deletes itself when closed).
    QDialog* tagZeigen(const veyl::absence::AbsenceOverview& overview, const QDate& day);

    // The days of a banner: "Md" joined by ", ", at most 10 and then
    // " … (+n)".
    static QString tageText(const QList<QDate>& days, const QString& localeCode);
    // The reason of a failed load for the banner.
    static QString grund(std::exception_ptr error);

private:
    QCoro::Task<void> ladenLaufen(int generation, DateTime von, DateTime bis);
    void aufbauen(bool eigeneLeiste);
    void anzeigen();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::absence_overview
