#pragma once

#include "legacy/veyl_commander/timeline_monat_quellen.h"

#include "personnel_file/train_driver.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace veyl::veyl_commander {

class TimelineMonatsleiste;
struct EinsatzplanExporte;

// The pure rules of the month calendar of one employee.
namespace MonatsRaster {

inline constexpr int kZellen = 42;
// From this window width on the calendar and the sidebar stand side by side.
inline constexpr int kBreitAb = 700;
inline constexpr int kLeisteStart = 250;
inline constexpr int kLeisteMin = 180;
inline constexpr int kLeisteMax = 600;

// The day of the month cell i (0 to 41, Monday first) shows; none for an
// empty cell.
std::optional<int> tagDerZelle(int zelle, const QDate& monat);
// The sidebar width after dragging the handle by dx (to the left widens).
int leisteNachZug(int alt, double dx);
// "dayStatus" of a day document, "none" when absent.
QString statusVon(const VeylMap& tag);
// The cell fill of a status at 20 %; none means the neutral cell colour.
std::optional<QColor> zellFuellung(const QString& status);

// A time field: a text that reads as a date-time, else none.
std::optional<DateTime> zeitAus(const VeylValue* wert);
// "HH:mm", "--:--" for none.
QString zeitText(const std::optional<DateTime>& zeit);

// Start and end of the shift at `index`: the shift's own time, its planned
// time, the day-level field of that shift ("startTime2" for the second,
// "startTime" for every other), and with `mitFahrten` the earliest
// departure / latest arrival of its run entries.
std::optional<DateTime> schichtBeginn(const VeylMap& schicht, int index, const VeylMap& tag, bool mitFahrten);
std::optional<DateTime> schichtEnde(const VeylMap& schicht, int index, const VeylMap& tag, bool mitFahrten);

// "evuCustomer" when the shift has that key, else "clientName", when not
// empty; else the activity ("Dienst" when none).
QString kundeOderTaetigkeit(const VeylMap& schicht);

// What one cell shows of a shift.
struct ZellSchicht {
    QString zeiten;
    QString kunde;
    bool ausfall = false;
    // "AUSFALL", the service type in upper case, or empty.
    QString badge;
    // The first three run entries.
    QStringList fahrten;
    // "+ n weitere" for more than three entries, else empty.
    QString weitere;
};
struct ZellInhalt {
    // The status label, only for a day without shifts whose status is not "none".
    QString statusLabel;
    QList<ZellSchicht> schichten;
};
ZellInhalt zellInhalt(const VeylMap& tag);

// The day detail dialog's content.
struct DetailKarte {
    QString zeiten;
    QString taetigkeit;
    QStringList fahrten;
    VeylMap schicht;
};
struct DetailInhalt {
    QString titel;
    // For a day without shifts.
    QString leerText;
    QList<DetailKarte> karten;
};
DetailInhalt detailInhalt(const QDate& datum, const VeylMap& tag);

} // namespace MonatsRaster

class TimelineMonatsGitter;

// The timeline's month calendar of one employee (the view keeps its control
// bar above it): the 6 × 7 day cells of the month of the chosen date and the
// month sidebar beside (from 700 px window width) or below them. Follows the
// employee's day documents live; writes nothing. A tap on a day with a
// document opens its detail dialog; a tap on a shift there asks for the
// shift report through `schichtberichtGewaehlt`.
class TimelineMonatsraster : public QWidget {
    Q_OBJECT
public:
    explicit TimelineMonatsraster(TimelineMonatQuellen quellen, QWidget* parent = nullptr);
    ~TimelineMonatsraster() override;

    // The view's chosen employee, chosen date and train-driver records. The
    // month's stream is opened anew only when employee or month changed.
    void setEingaben(std::optional<personnel_file::TrainDriver> fahrer, QDate ausgewaehlt,
                     QList<personnel_file::TrainDriver> fahrerListe);
    // The view's sidebar width (250 at the start).
    void setSidebarBreite(int breite);
    int sidebarBreite() const { return m_sidebarBreite; }
    // The three deployment-plan exports of the sidebar's month panel.
    void setExporte(const EinsatzplanExporte& exporte);

    // The month's day documents as last delivered (day key → document).
    const QMap<QString, VeylValue>& tage() const { return m_tage; }
    TimelineMonatsleiste* leiste() const { return m_leiste; }
    bool istBreit() const { return m_breit; }

    // The detail dialog of a day (modal, deleted on close), not yet shown;
    // a tap on a cell opens it.
    QDialog* detailZeigen(const QDate& datum, const VeylMap& tag);

Q_SIGNALS:
    // The shift report of a shift: a copy of the shift map, the employee's
    // full name (empty when unknown) and the day document.
    void schichtberichtGewaehlt(const veyl::VeylMap& schicht, const QString& name, const veyl::VeylMap& tag);
    void sidebarBreiteGeaendert(int breite);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void streamOeffnen();
    void geliefert(const QList<dispatch::PlannerDay>& tage);
    void fehler(std::exception_ptr fehler);
    void inhaltZeigen();
    void anordnen(bool erzwingen);
    void teileHeraus();
    int fensterBreite() const;

    TimelineMonatQuellen m_quellen;
    std::optional<personnel_file::TrainDriver> m_fahrer;
    QDate m_datum;
    QList<personnel_file::TrainDriver> m_fahrerListe;
    int m_sidebarBreite = MonatsRaster::kLeisteStart;

    QString m_streamSchluessel;
    VeylSubscription m_stream;
    quint64 m_ladung = 0;
    bool m_geliefert = false;
    std::optional<QString> m_fehler;
    QMap<QString, VeylValue> m_tage;

    QVBoxLayout* m_spalte = nullptr;
    QWidget* m_inhalt = nullptr;
    TimelineMonatsGitter* m_gitter = nullptr;
    QWidget* m_kopf = nullptr;
    TimelineMonatsleiste* m_leiste = nullptr;
    bool m_breit = true;
    bool m_angeordnet = false;
};

} // namespace veyl::veyl_commander
