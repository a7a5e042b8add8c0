#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl::day_document {
struct ShiftSpecificData;
}

namespace veyl::dispatch {
struct TrainRun;
}

namespace veyl::dispatch_statistics {

// One invoice item of the billing month (billed, or a position left
// unbilled): where it came from ("train_dispo" for a planner run) and whose
// run of which day it prices.
struct AbgerechneterPosten {
    QString source;
    QString employeeUserId;
    QString trainNumber;
    QDate date;
};

// A customer or worker line of the billing month's statistics. Workers are
// keyed by `uid`; "_invoiceExtras" holds the invoice extras.
struct AbrechnungsZeile {
    QString uid;
    QString name;
    double hours = 0;
    // Euros.
    double revenue = 0;
    // Worker lines: euros by customer name.
    QMap<QString, double> customerRevenue;
};

struct AbrechnungsStatistik {
    double hours = 0;
    double revenue = 0;
    QList<AbrechnungsZeile> customers;
    QList<AbrechnungsZeile> workers;
};

// What the dispatch statistics ask of one month of staffing billing: which
// customer's price list covers a shift or a run, what was billed, and the
// month's totals. Staffing billing owns how it matches and prices; the
// statistics rely only on these answers.
class AbrechnungsMonat {
public:
    virtual ~AbrechnungsMonat() = default;

    // The customer whose price list covers the shift of the user's day.
    virtual std::optional<QString> kundeFuerSchicht(const day_document::ShiftSpecificData& shift,
                                                    const QString& userId, const QString& dayKey) const = 0;
    // The one customer whose rule matches the run; none when none or
    // several match.
    virtual std::optional<QString> kundeFuerZugfahrt(const dispatch::TrainRun& run) const = 0;
    // The items of every customer's invoice, then those of the positions
    // left unbilled.
    virtual QList<AbgerechneterPosten> posten() const = 0;
    // Totals over all employees.
    virtual AbrechnungsStatistik statistik() const = 0;
    // The month's display name of a user, none when it has none.
    virtual std::optional<QString> anzeigeName(const QString& uid) const = 0;
};

} // namespace veyl::dispatch_statistics
