#pragma once

#include "legacy/veyl_commander/timeline_monat_quellen.h"

#include "personnel_file/train_driver.h"
#include "value/veyl_value.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace veyl::veyl_commander {

// The pure rules of the day plan: one card per employee with the roster day
// of the chosen date.
namespace Tagesplan {

struct StatusBild {
    QString text;
    QColor farbe;
};
// Status text and colour of a card; `tag` is null without a document.
StatusBild status(const VeylMap* tag);

struct Fahrt {
    bool gastfahrt = false;
    // "Gastfahrt (Schicht)" or "Zug " and the train number.
    QString titel;
    // "from → to", "?" for a missing place; empty for a guest ride.
    QString strecke;
    // "🚂 " and the locomotive, when there is one (never for a guest ride).
    QString lok;
};

struct Schicht {
    QString zeiten;
    bool ausfall = false;
    // The activity in upper case, or empty.
    QString taetigkeit;
    // "evuCustomer", else "clientName"; empty when neither.
    QString kunde;
    // "Anreise: route" / "Abreise: route", or empty.
    QString anreise;
    QString abreise;
    QList<Fahrt> fahrten;
    // "Pausen: 08:00-08:30, 12:00-?", or empty.
    QString pausen;
    // "Kontakt: name phone", or empty.
    QString kontakt;
    // Remarks and employee remarks joined by " · ", or empty.
    QString bemerkungen;
};
// The shifts of a day document, travel legs kept on the day moved into
// the first shift.
QList<Schicht> schichten(const VeylMap& tag);
// "💾 HH:mm" of "lastSavedAt", empty when it does not read.
QString gespeichert(const VeylMap& tag);

// The key a load is made for: day key "|" account id, or "all".
QString ladeSchluessel(const QDate& datum, const std::optional<personnel_file::TrainDriver>& ausgewaehlt);
// The employees with a card: all, or those with the chosen one's account id.
QList<personnel_file::TrainDriver> gezeigte(const QList<personnel_file::TrainDriver>& fahrer,
                                            const std::optional<personnel_file::TrainDriver>& ausgewaehlt);

} // namespace Tagesplan

// The timeline's day plan (the view keeps its control bar above it): one card
// per employee with the roster day of the chosen date (read once per date
// and chosen employee, all reads at the same time, at most 20 s in all).
// The PDF buttons call the daily-report action handed in. Writes nothing.
class TimelineTagesplan : public QWidget {
    Q_OBJECT
public:
    // The daily report of a driver's day; with a shift index for one shift.
    using Tagesbericht =
        std::function<void(const personnel_file::TrainDriver&, const VeylMap&, std::optional<int>)>;

    explicit TimelineTagesplan(TimelineMonatQuellen quellen, QWidget* parent = nullptr);
    ~TimelineTagesplan() override;

    // The view's chosen employee (none: all), chosen date and train-driver
    // records. A new load starts only when date or chosen employee change.
    void setEingaben(std::optional<personnel_file::TrainDriver> fahrer, QDate ausgewaehlt,
                     QList<personnel_file::TrainDriver> fahrerListe);
    void setTagesbericht(Tagesbericht aktion) { m_tagesbericht = std::move(aktion); }

    // The loaded documents by trimmed account id; none while loading.
    const std::optional<QMap<QString, VeylMap>>& geladen() const { return m_geladen; }

private:
    void laden(const QDate& datum);
    void zeigen();
    QWidget* karte(const personnel_file::TrainDriver& fahrer, const VeylMap* tag, QWidget* parent);

    TimelineMonatQuellen m_quellen;
    Tagesbericht m_tagesbericht;
    std::optional<personnel_file::TrainDriver> m_fahrer;
    QDate m_datum;
    QList<personnel_file::TrainDriver> m_fahrerListe;

    QString m_schluessel;
    quint64 m_ladung = 0;
    std::optional<QMap<QString, VeylMap>> m_geladen;
    VeylSubscription m_frist;

    QVBoxLayout* m_spalte = nullptr;
    QWidget* m_inhalt = nullptr;
};

} // namespace veyl::veyl_commander
