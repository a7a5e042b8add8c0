#pragma once

#include "monats_editor_stand.h"

#include "async/veyl_stream.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::dispatch {
struct TrainRunRange;
}

namespace veyl::legacy::month_editor {

// What the train runs of a day read and open; replaceable in tests.
struct ZugfahrtQuellen {
    // The tenant the planner acts for ("default" when none).
    std::function<QString()> mandant;
    // The tenant's runs departing from the first to the last instant, live.
    std::function<::veyl::VeylStream<::veyl::dispatch::TrainRunRange>(QString, DateTime, DateTime)> fahrten;
    // All train-driver records of the tenant; may fail.
    std::function<QCoro::Task<QList<::veyl::personnel_file::TrainDriver>>()> akten;
    // Shows the run editor as a dialog over the parent, for a stored run to
    // change or for a new run with starting values, until it closes.
    std::function<QCoro::Task<void>(QWidget*, std::optional<::veyl::dispatch::TrainRun>,
                                    std::optional<::veyl::dispatch::TrainRun>)>
        editor;
    // Opens the planner page over the context on the timeline of the day.
    std::function<void(QWidget*, DateTime)> commanderOeffnen;
    // A yes/no question (title, text, confirming label).
    std::function<QCoro::Task<bool>(QWidget*, QString, QString, QString)> bestaetigen;
    // Whether the signed-in user may plan train runs.
    std::function<bool()> darfPlanen;
};
// The planner's runs, the tenant's records, the run editor and the planner
// page as the signed-in user reaches them.
ZugfahrtQuellen zugfahrtQuellen(const ::veyl::compat::Ruduvuza& basis);

// What the day form hands the section.
struct TagZugfahrtenEingaben {
    QString mitarbeiterId;
    DateTime tag;
    QList<ZugfahrtRolle> rollen;
    // The employee's display name, else the e-mail.
    QString personName;
    // Plans a run from the day in a role; empty without the right to plan.
    std::function<void(ZugfahrtRolle)> planen;
};

// The day's planned train runs of one employee, read-only: a note, the runs
// of the day as compact rows (each opens the run editor), one plan button
// per role of the employee when planning is allowed, and the way to the
// planner's timeline on the day. Follows the runs of the employee and day
// live; a new employee or day replaces the watch and starts an empty list,
// so nothing of the previous key shows. The tenant's train-driver records
// are read once for the section's life; every list of runs waits for them.
class TagZugfahrten : public QWidget {
    Q_OBJECT
public:
    TagZugfahrten(TagZugfahrtenEingaben eingaben, ZugfahrtQuellen quellen, QWidget* parent = nullptr);
    ~TagZugfahrten() override;

    // New inputs: the buttons are made anew, the watch only when the employee
    // or the day changed.
    void setEingaben(TagZugfahrtenEingaben eingaben);

    enum class Zustand { laedt, fehler, bereit };
    Zustand zustand() const { return m_zustand; }
    // The runs shown (valid while ready).
    const QList<::veyl::dispatch::TrainRun>& fahrten() const { return m_fahrten; }
    // "<employee id>|yyyyMMdd" of the watch.
    const QString& schluessel() const { return m_schluessel; }
    // How often the train-driver records were asked for.
    int aktenLadungen() const { return m_aktenLadungen; }

    // Opens the run in the run editor.
    void oeffnen(const ::veyl::dispatch::TrainRun& fahrt);

    // The section's title and its icon.
    static QString titel();
    static QString symbol() { return QStringLiteral("train"); }

private:
    void vorbereiten();
    [[nodiscard]] QCoro::Task<void> aktenLaden();
    void listeErhalten(const QString& schluessel, const QList<::veyl::dispatch::TrainRun>& fahrten);
    void fehlerErhalten(const QString& schluessel, std::exception_ptr fehler);
    void listeZeigen();
    void knoepfeZeigen();
    DateTime tagesbeginn() const;

    TagZugfahrtenEingaben m_eingaben;
    ZugfahrtQuellen m_quellen;
    QString m_schluessel;
    ::veyl::VeylSubscription m_abo;
    bool m_aktenGestartet = false;
    bool m_aktenFertig = false;
    int m_aktenLadungen = 0;
    QList<::veyl::personnel_file::TrainDriver> m_akten;
    // Lists that arrived before the records, with their key.
    QList<std::pair<QString, QList<::veyl::dispatch::TrainRun>>> m_wartend;
    Zustand m_zustand = Zustand::laedt;
    QList<::veyl::dispatch::TrainRun> m_fahrten;
    QVBoxLayout* m_listenPlatz = nullptr;
    QWidget* m_liste = nullptr;
    QVBoxLayout* m_knopfPlatz = nullptr;
    QWidget* m_knoepfe = nullptr;
};

// The day form's always-open section around the runs: the train icon in a
// tinted square and the bold title above the content.
class TagZugfahrtenAbschnitt : public QFrame {
    Q_OBJECT
public:
    explicit TagZugfahrtenAbschnitt(TagZugfahrten* inhalt, QWidget* parent = nullptr);
    TagZugfahrten* inhalt() const { return m_inhalt; }

private:
    TagZugfahrten* m_inhalt;
};

// The section's inputs for the page's chosen employee and day (none without
// both). With `darfPlanen` the plan buttons call the page's
// `zugfahrtPlanen`; without it there are none.
std::optional<TagZugfahrtenEingaben> tagZugfahrtenEingaben(MonatsEditorSeite& seite, bool darfPlanen);
// The day form's section of the runs for the page's chosen employee and day,
// with the plan buttons when the signed-in user may plan runs; none without
// employee or day.
TagZugfahrtenAbschnitt* tagZugfahrtenAbschnitt(MonatsEditorSeite& seite, const ZugfahrtQuellen& quellen,
                                               QWidget* parent = nullptr);

// Plans a train run from the day open in the month editor: asks to save a
// changed day first, takes the span and customer of the day's first usable
// shift and opens the run editor for a new run preset with the employee in
// the chosen role. Writes nothing itself; the editor's save does. The page
// answers `MonatsEditorSeite::zugfahrtPlanen` with `planen`.
class ZugfahrtPlanung : public QObject {
    Q_OBJECT
public:
    ZugfahrtPlanung(MonatsEditorSeite& seite, ZugfahrtQuellen quellen, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<void> planen(ZugfahrtRolle rolle);

    // `tagZugfahrtenEingaben` and `tagZugfahrtenAbschnitt` with this
    // page and these sources.
    std::optional<TagZugfahrtenEingaben> eingaben();
    TagZugfahrtenAbschnitt* abschnitt(QWidget* parent = nullptr);
    const ZugfahrtQuellen& quellen() const { return m_quellen; }

private:
    MonatsEditorSeite& m_seite;
    ZugfahrtQuellen m_quellen;
};

} // namespace veyl::legacy::month_editor
