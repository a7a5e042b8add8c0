#pragma once

#include "time/date_time.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QString>

#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace veyl::day_document {
enum class TravelType;
}

namespace veyl::time_off {
enum class TimeAccountReason;
}

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class KlappKarte;

// Decimal hours with two decimals and a comma, then " h" ("12,50 h"); with a
// sign "+" for zero or more and "-" below zero ("+0,00 h", "-3,25 h").
QString dezimalStundenText(double hours, bool mitVorzeichen);
// "Auszahlung", "Freizeitausgleich", "Korrektur".
QString zeitkontoGrundText(time_off::TimeAccountReason reason);
// The summed travel legs of one type of the shown day (before and after
// every shift); a leg over midnight counts to the next day's clock time, a
// leg without start or end counts nothing; zero while the day is not loaded.
Duration reisezeitDesTages(const legacy::roster::DienstplanViewModel& vm, day_document::TravelType type);

// The note above the month rows while something is still computed: the
// share of the month's days loaded (none: the recalculation without a
// value) and the text.
struct MonatsHinweis {
    std::optional<double> anteil;
    QString text;
};
std::optional<MonatsHinweis> monatsHinweis(const legacy::roster::DienstplanViewModel& vm);

// "dd.MM." of the month's Sunday duties joined by ", ".
QString sonntagsdiensteText(const legacy::roster::DienstplanViewModel& vm);
// "dd.MM." with the national holiday's name where its year names one,
// joined by ", ".
QString feiertagsdiensteText(const legacy::roster::DienstplanViewModel& vm);

// The last card of the employee's day page: the shown day's work time, the
// month's hour account (the payroll rows only while the view model holds a
// usable payroll month), the time-account bookings, the day's and month's
// travel times and the month's days by kind. It computes nothing: every
// figure is the view model's; the refresh button recomputes the month.
// Rebuilt whenever the view model notifies; the two expandable sections
// keep their state.
class MonatsstatistikKarte : public QFrame {
    Q_OBJECT
public:
    explicit MonatsstatistikKarte(legacy::roster::DienstplanViewModel& vm, QWidget* parent = nullptr);

    // The value of a shown row by its label; none when the row is not shown.
    std::optional<QString> wert(const QString& zeile) const;
    // The detail line below a day row; empty when there is none.
    QString detail(const QString& zeile) const;
    // The value's colour of a shown row.
    QColor farbe(const QString& zeile) const;
    // The note above the month rows while it is shown.
    std::optional<QString> hinweisText() const;
    // The bar's share; none for a bar without value or without note.
    std::optional<double> hinweisAnteil() const;
    // The booking lines: left text, right text, struck through.
    struct Buchungszeile {
        QString links;
        QString rechts;
        bool gestrichen = false;
    };
    QList<Buchungszeile> buchungen() const { return m_buchungen; }
    KlappKarte* zeitkontoAbschnitt() const { return m_zeitkonto; }
    KlappKarte* tageAbschnitt() const { return m_tage; }
    // What the refresh button does.
    void neuBerechnen();

private:
    void rebuild();
    void zeile(QVBoxLayout* into, const QString& label, const QString& value, const QColor& color = {},
               bool bold = false, bool small = false);
    void zeileMitDetail(QVBoxLayout* into, const QString& label, const QString& value, const QString& detail,
                        const QColor& color);

    legacy::roster::DienstplanViewModel& m_vm;
    QVBoxLayout* m_spalte;
    QWidget* m_inhalt = nullptr;
    QProgressBar* m_balken = nullptr;
    QLabel* m_hinweis = nullptr;
    KlappKarte* m_zeitkonto = nullptr;
    KlappKarte* m_tage = nullptr;
    bool m_zeitkontoOffen = false;
    bool m_tageOffen = false;
    QHash<QString, QLabel*> m_werte;
    QHash<QString, QString> m_details;
    QList<Buchungszeile> m_buchungen;
};

} // namespace veyl::roster_day
