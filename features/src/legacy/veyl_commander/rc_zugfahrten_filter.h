#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace veyl::dispatch {
struct ConflictRecord;
}
namespace veyl::data_files {
struct OperatingPoint;
}

namespace veyl::veyl_commander {

// The six statuses in their order (draft … cancelled).
const std::array<dispatch::TrainRunStatus, 6>& rcStatusFolge();

// The filter of the run list: search text, statuses, only conflicts, only
// runs without a driver. An immutable value; every change makes a new one.
class RcZugfahrtenFilter {
public:
    RcZugfahrtenFilter() = default;
    RcZugfahrtenFilter(QString suchtext, QSet<dispatch::TrainRunStatus> statusMenge, bool nurKonflikte,
                       bool ohneLokfuehrer);

    const QString& suchtext() const { return m_suchtext; }
    const QSet<dispatch::TrainRunStatus>& statusMenge() const { return m_statusMenge; }
    bool nurKonflikte() const { return m_nurKonflikte; }
    bool ohneLokfuehrer() const { return m_ohneLokfuehrer; }

    RcZugfahrtenFilter mitSuche(const QString& text) const;
    RcZugfahrtenFilter mitNurKonflikten(bool an) const;
    RcZugfahrtenFilter mitOhneLokfuehrer(bool an) const;
    // Adds or removes the status; all six chosen empties the set.
    RcZugfahrtenFilter statusUmschalten(dispatch::TrainRunStatus status) const;
    RcZugfahrtenFilter alleStatus() const;

    // Trimmed, lower-cased (umlauts kept), split at white space.
    QStringList suchwoerter() const;
    bool sucheAktiv() const;
    int anzahlAktiv() const;
    bool aktiv() const { return anzahlAktiv() > 0; }

    // No driver id (after trimming) and neither finished nor cancelled.
    static bool unbesetzt(const dispatch::TrainRun& run);
    // Every word is a substring of one of the searched fields.
    static bool passtZurSuche(const dispatch::TrainRun& run, const QStringList& woerter);
    bool passt(const dispatch::TrainRun& run, const QSet<QString>& konfliktIds) const;

    friend bool operator==(const RcZugfahrtenFilter& a, const RcZugfahrtenFilter& b)
    {
        return a.m_suchtext == b.m_suchtext && a.m_statusMenge == b.m_statusMenge
               && a.m_nurKonflikte == b.m_nurKonflikte && a.m_ohneLokfuehrer == b.m_ohneLokfuehrer;
    }

private:
    QString m_suchtext;
    QSet<dispatch::TrainRunStatus> m_statusMenge;
    bool m_nurKonflikte = false;
    bool m_ohneLokfuehrer = false;
};
size_t qHash(const RcZugfahrtenFilter& filter, size_t seed = 0);

// The one default filter: no search, every status, both flags off.
const RcZugfahrtenFilter& rcStandardFilter();

// The two empty states of the list.
enum class RcZugfahrtenLeer { keineGeplant, allesAusgeblendet };
// "RcZugfahrtenLeer.keineGeplant" …
QString toString(RcZugfahrtenLeer leer);

// One filtering pass over the runs of a day: the shown runs and every count
// the filter bar shows, so list, chips and empty state agree.
struct RcZugfahrtenAuswahl {
    RcZugfahrtenFilter verwendeterFilter;
    std::vector<dispatch::TrainRun> tagesFahrten;
    std::vector<dispatch::TrainRun> angezeigt;
    QMap<dispatch::TrainRunStatus, int> statusZahlen;
    QMap<dispatch::TrainRunStatus, int> statusZahlenDesTages;
    int konfliktZahl = 0;
    int konfliktZahlDesTages = 0;
    int unbesetztZahl = 0;

    int alle() const;
    int ausgeblendet() const { return int(tagesFahrten.size()) - int(angezeigt.size()); }
    std::optional<RcZugfahrtenLeer> leer() const;

    // The runs departing on the day's local calendar date, in input order.
    static RcZugfahrtenAuswahl berechnen(const std::vector<dispatch::TrainRun>& fahrten,
                                         const RcZugfahrtenFilter& filter,
                                         const std::vector<dispatch::ConflictRecord>& konflikte, const DateTime& tag);
};

// The list's fixed German messages.
namespace AppLocalizations {
QString noTrainRunsOnDay(const QString& tag);
QString filterHidesTrainRuns(int n);
QString activeFilters(int n);
QString visibleOfTotal(int a, int b);
QString deleteTrainsConfirmation(int n);
} // namespace AppLocalizations

// "Dienstag, 15.12.2026".
QString rcTagText(const DateTime& tag);
// The gross weight rounded to whole tonnes and "t"; "0t" when missing.
QString rcGewichtText(const std::optional<double>& tonnen);

// The status colour on light and on dark surfaces.
QColor rcStatusFarbe(dispatch::TrainRunStatus status, bool dunkel);

// The station's entry: the first whose short code in upper case equals the
// text in upper case; none when no entry matches.
std::optional<data_files::OperatingPoint> rcStationFinden(const QList<data_files::OperatingPoint>& stationen,
                                                          const QString& station);
// The entry the operating-point finder opens: the found one, else one whose
// long name and short code both are the station text.
data_files::OperatingPoint rcFinderEintrag(const QList<data_files::OperatingPoint>& stationen, const QString& station);
// The map query of a station: "lat,lon" when the entry has both and lat is
// not 0, else the long name (or the text) and " Bahnhof".
QString rcKartenAnfrage(const QList<data_files::OperatingPoint>& stationen, const QString& station);

} // namespace veyl::veyl_commander
