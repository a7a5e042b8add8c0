#pragma once

#include "planer_frist.h"

#include "async/veyl_stream.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace veyl {
class VeylDocument;
}

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::dispatch {
struct TrainRunRange;
}

namespace veyl::veyl_commander {

struct DienstElement;

// What the shift-report detail reads and opens; replaceable in tests.
struct SchichtberichtQuellen {
    // The tenant the planner acts for.
    std::function<QString()> mandant;
    // The tenant's planned runs departing from first to last, live (the
    // planner service's range read); may throw when it cannot start.
    std::function<VeylStream<dispatch::TrainRunRange>(QString, DateTime, DateTime)> fahrten;
    // The "users" document of an account.
    std::function<QCoro::Task<std::optional<VeylDocument>>(QString)> konto;
    // Opens the run editor over `parent`: on a planned run, or empty with a
    // template for a new run. The editor saves through the planner service.
    std::function<void(QWidget* parent, std::optional<dispatch::TrainRun> bearbeitet,
                       std::optional<dispatch::TrainRun> vorlage)>
        editorOeffnen;
    // Opens the employee month editor of an account on a day.
    std::function<void(QWidget* parent, QString userId, QDate tag)> monatsEditorOeffnen;
    // The bytes of an attachment picture (none when not allowed or failed).
    std::function<QCoro::Task<std::optional<QByteArray>>(QString)> bildLaden;
    // Shows an attachment in the program's viewer; false when the address
    // is not allowed or the file cannot be loaded.
    std::function<QCoro::Task<bool>(QWidget* parent, QString url)> belegOeffnen;
    // Whether the view the dialog came from is still shown; without it,
    // whether the dialog's parent is visible.
    std::function<bool()> angezeigt;
    PlanerFrist frist;
};
SchichtberichtQuellen schichtberichtQuellen(const compat::Ruduvuza& basis);

// The tenant the planner acts for: the session's own, "default" without one.
QString planerMandant(const compat::Ruduvuza& basis);

// One shift to show: the shift's map, the lane name (the driver's full
// name), the day document, the run to highlight and the view's drivers.
// `fahrerKonto` is the user id of the lane when the caller knows it: two
// drivers of one name are then told apart by it.
struct SchichtberichtEingabe {
    VeylMap schicht;
    QString spurName;
    VeylMap tag;
    std::optional<QString> markierterZug;
    QList<personnel_file::TrainDriver> fahrer;
    std::optional<QString> fahrerKonto;
};

// The shift-report detail ("Fahrerbericht"): one shift of a driver's roster
// day as the dispatcher reads it — times, takeover, the runs the driver
// reported with their planned counterpart, pauses, remarks, per diem and
// receipts. While open it asks the planner for the runs of the report day
// and the next day; a reported run with a planned match opens in the run
// editor, one only reported can be taken over as a new planned run (the run
// editor pre-filled; nothing is written until it is saved). Holds no
// editable state: what it shows is fixed when it opens, except the runs
// section, which is rebuilt once the planned runs arrive.
class SchichtberichtDialog : public QDialog {
    Q_OBJECT
public:
    enum class Abfrage { keine, laeuft, fertig, fehlgeschlagen };
    enum class KartenAktion { keine, oeffnen, uebernehmen };

    // What one reported run's card shows.
    struct Karte {
        VeylMap meldung;
        QString zugnummer;
        // "geplant", "nur gemeldet" or empty.
        QString etikett;
        KartenAktion aktion = KartenAktion::keine;
        bool markiert = false;
        std::optional<dispatch::TrainRun> geplant;
    };

    // Starts the planned-run query when there is a report day and the shift
    // has reported runs.
    SchichtberichtDialog(SchichtberichtEingabe eingabe, SchichtberichtQuellen quellen, QWidget* parent = nullptr);
    ~SchichtberichtDialog() override;

    bool ausfall() const { return m_ausfall; }
    const std::optional<DateTime>& berichtTag() const { return m_berichtTag; }
    const std::optional<personnel_file::TrainDriver>& fahrer() const { return m_fahrer; }
    Abfrage abfrage() const { return m_abfrage; }
    const QList<Karte>& karten() const { return m_karten; }

    // A card's action ("Zugfahrt öffnen" / "Als Zugfahrt übernehmen"):
    // closes the dialog and opens the run editor; nothing without an action.
    void karteAusfuehren(int index);
    // "Schicht bearbeiten": closes the dialog and opens the driver's day in
    // the employee month editor once his account has been read.
    [[nodiscard]] QCoro::Task<void> schichtBearbeiten();
    // Opens an attachment; "Beleg kann nicht geöffnet werden." when it cannot.
    [[nodiscard]] QCoro::Task<void> belegZeigen(QString url);

Q_SIGNALS:
    // The runs section was rebuilt after the query ended.
    void fahrtenAktualisiert();

private:
    void aufbauen();
    void fahrtenAufbauen();
    void kartenBerechnen();
    void abfrageStarten();
    [[nodiscard]] QCoro::Task<void> abfrageLaufen(VeylStream<dispatch::TrainRunRange> strom);
    [[nodiscard]] QCoro::Task<void> bildHolen(QString url, QPointer<QWidget> ziel);

    SchichtberichtEingabe m_eingabe;
    SchichtberichtQuellen m_quellen;
    bool m_ausfall = false;
    std::optional<personnel_file::TrainDriver> m_fahrer;
    QSet<QString> m_fahrerIds;
    std::optional<DateTime> m_berichtTag;
    QString m_mandant;
    Abfrage m_abfrage = Abfrage::keine;
    QList<dispatch::TrainRun> m_geplant;
    QList<Karte> m_karten;
    QVBoxLayout* m_fahrtenLayout = nullptr;
    QWidget* m_fahrtenInhalt = nullptr;
};

// Opens the shift-report detail over `parent` and returns at once (the
// dialog deletes itself when closed).
SchichtberichtDialog* showShiftReportDetails(QWidget* parent, SchichtberichtEingabe eingabe,
                                             SchichtberichtQuellen quellen);

// The same for a tapped item of the timeline's duty layer: its shift, lane
// name and highlighted run, with the day document it came from and the
// lane's user id. Items that cannot be tapped open nothing (none).
SchichtberichtDialog* schichtberichtZuElement(QWidget* parent, const DienstElement& element, const VeylMap& tag,
                                              const QString& userId, QList<personnel_file::TrainDriver> fahrer,
                                              SchichtberichtQuellen quellen);

} // namespace veyl::veyl_commander
