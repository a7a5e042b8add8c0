#pragma once

#include "rc_sammelaktionen.h"
#include "rc_zugfahrten_filter.h"

#include "dispatch/train_run.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace veyl::veyl_commander {

class VeylCommanderProvider;

// The planner's run list: the filter bar (search, list/timeline switch,
// chips, summary), the bulk bar in selection mode and the cards of the
// chosen day's runs, or the empty state. It holds no runs of its own: every
// rebuild reads the provider's merged runs, conflicts and stations; writes
// go through the planner service (RcFahrtDienste).
class ZugfahrtenListe : public QWidget {
    Q_OBJECT
public:
    // Opens the run editor: with a run to edit it, without one for a new run.
    using EditorOeffnen = std::function<void(std::optional<dispatch::TrainRun>)>;
    // The timeline of the shown runs for the day; without it the list has no
    // timeline switch.
    using TimelineBauen = std::function<QWidget*(std::vector<dispatch::TrainRun>, DateTime, QWidget*)>;

    ZugfahrtenListe(VeylCommanderProvider* provider, RcFahrtDienste dienste, QWidget* parent = nullptr);

    void setTag(DateTime tag);
    const DateTime& tag() const { return m_tag; }
    // The fixed dark palette of the planner's runs tab, or the light one.
    void setDunkel(bool dunkel);
    void setEditorOeffnen(EditorOeffnen oeffnen) { m_editorOeffnen = std::move(oeffnen); }
    void setTimeline(TimelineBauen bauen);

    const RcZugfahrtenFilter& filter() const { return m_filter; }
    // Replaces the filter and rebuilds.
    void filterSetzen(RcZugfahrtenFilter filter);
    // A filter of only this search text (start search, a conflict's train
    // number); the search field shows it.
    void sucheVorgeben(const QString& text);
    // Empties the search field and sets the default filter.
    void filterZuruecksetzen();
    const RcZugfahrtenAuswahl& auswahl() const { return m_auswahl; }

    bool timelineAn() const { return m_timeline; }
    void timelineUmschalten();

    bool auswahlModus() const { return m_auswahlModus; }
    const QStringList& ausgewaehlt() const { return m_ausgewaehlt; }
    // A tap in selection mode: adds or removes the run.
    void auswahlUmschalten(const QString& runId);
    // A long press: selection mode on and the run added (never removed).
    void langerDruck(const QString& runId);
    // Ends selection mode and empties the selection.
    void auswahlBeenden();
    // A bulk action runs: the actions are disabled meanwhile.
    bool beschaeftigt() const { return m_beschaeftigt; }

    // The bulk actions after their dialog: the chosen status, the confirmed
    // deletion. Nothing starts while another action runs.
    QCoro::Task<void> statusAnwenden(dispatch::TrainRunStatus status);
    QCoro::Task<void> loeschenAnwenden();
    // The single deletion after its question.
    QCoro::Task<void> einzelnLoeschenAnwenden(dispatch::TrainRun run);

    void neuAufbauen();

Q_SIGNALS:
    // A short message for the bottom of the page (shown for 4 seconds).
    void meldung(const QString& text);
    void auswahlModusGeaendert(bool an);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool schmal() const;
    void filterLeisteBauen();
    // With a search field: the wide layout's wrapping group of field and chips.
    QWidget* chipsBauen(QWidget* parent, QWidget* suchfeld);
    QToolButton* chipBauen(QWidget* parent, const QColor& farbe, int zahl, bool gewaehlt, bool aktiv,
                           const QString& tooltip, const QString& schluessel, const QString& label,
                           std::function<void()> aktion, const QString& symbol);
    QWidget* zusammenfassungBauen(QWidget* parent);
    QWidget* sammelLeisteBauen(QWidget* parent);
    QWidget* leerZustandBauen(QWidget* parent);
    QWidget* karteBauen(const dispatch::TrainRun& run, QWidget* parent);
    QWidget* ortBlock(const QString& titel, const QString& station, const DateTime& zeit, QWidget* parent);
    void stationImFinder(const QString& station);
    void stationAufKarte(const QString& station);
    void sucheGeaendert(const QString& text);
    void fabPlatzieren();
    QCoro::Task<void> sammelStatusFragen();
    QCoro::Task<void> sammelLoeschenFragen();
    QCoro::Task<void> einzelnLoeschenFragen(dispatch::TrainRun run);

    QPointer<VeylCommanderProvider> m_provider;
    RcFahrtDienste m_dienste;
    EditorOeffnen m_editorOeffnen;
    TimelineBauen m_timelineBauen;
    DateTime m_tag = DateTime::now();
    bool m_dunkel = false;
    RcZugfahrtenFilter m_filter;
    RcZugfahrtenAuswahl m_auswahl;
    bool m_timeline = false;
    bool m_auswahlModus = false;
    QStringList m_ausgewaehlt;
    bool m_beschaeftigt = false;
    bool m_schmalGebaut = false;

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_leiste = nullptr;
    QLineEdit* m_suche = nullptr;
    QWidget* m_inhalt = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<QPushButton> m_fab;
};

} // namespace veyl::veyl_commander
