#include "rc_zugfahrten_filter.h"

#include "data/operating_points.h"
#include "dispatch/conflict_engine.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using dispatch::TrainRunStatus;

const std::array<TrainRunStatus, 6>& rcStatusFolge()
{
    static const std::array<TrainRunStatus, 6> folge{TrainRunStatus::draft,   TrainRunStatus::requested,
                                                     TrainRunStatus::approved, TrainRunStatus::running,
                                                     TrainRunStatus::finished, TrainRunStatus::cancelled};
    return folge;
}

RcZugfahrtenFilter::RcZugfahrtenFilter(QString suchtext, QSet<TrainRunStatus> statusMenge, bool nurKonflikte,
                                       bool ohneLokfuehrer)
    : m_suchtext(std::move(suchtext)), m_statusMenge(std::move(statusMenge)), m_nurKonflikte(nurKonflikte),
      m_ohneLokfuehrer(ohneLokfuehrer)
{
}

RcZugfahrtenFilter RcZugfahrtenFilter::mitSuche(const QString& text) const
{
    RcZugfahrtenFilter neu = *this;
    neu.m_suchtext = text;
    return neu;
}

RcZugfahrtenFilter RcZugfahrtenFilter::mitNurKonflikten(bool an) const
{
    RcZugfahrtenFilter neu = *this;
    neu.m_nurKonflikte = an;
    return neu;
}

RcZugfahrtenFilter RcZugfahrtenFilter::mitOhneLokfuehrer(bool an) const
{
    RcZugfahrtenFilter neu = *this;
    neu.m_ohneLokfuehrer = an;
    return neu;
}

RcZugfahrtenFilter RcZugfahrtenFilter::statusUmschalten(TrainRunStatus status) const
{
    RcZugfahrtenFilter neu = *this;
    if (neu.m_statusMenge.contains(status))
        neu.m_statusMenge.remove(status);
    else
        neu.m_statusMenge.insert(status);
    if (neu.m_statusMenge.size() == int(rcStatusFolge().size()))
        neu.m_statusMenge.clear();
    return neu;
}

RcZugfahrtenFilter RcZugfahrtenFilter::alleStatus() const
{
    RcZugfahrtenFilter neu = *this;
    neu.m_statusMenge.clear();
    return neu;
}

QStringList RcZugfahrtenFilter::suchwoerter() const
{
    static const QRegularExpression kRcLeerraum(QStringLiteral("\\s+"));
    const QString text = m_suchtext.trimmed().toLower();
    if (text.isEmpty())
        return {};
    return text.split(kRcLeerraum, Qt::SkipEmptyParts);
}

bool RcZugfahrtenFilter::sucheAktiv() const
{
    return !m_suchtext.trimmed().isEmpty();
}

int RcZugfahrtenFilter::anzahlAktiv() const
{
    return int(sucheAktiv()) + int(!m_statusMenge.isEmpty()) + int(m_nurKonflikte) + int(m_ohneLokfuehrer);
}

bool RcZugfahrtenFilter::unbesetzt(const TrainRun& run)
{
    const bool ohneId = !run.driverId || run.driverId->trimmed().isEmpty();
    return ohneId && run.status != TrainRunStatus::finished && run.status != TrainRunStatus::cancelled;
}

bool RcZugfahrtenFilter::passtZurSuche(const TrainRun& run, const QStringList& woerter)
{
    if (woerter.isEmpty())
        return true;
    QStringList felder{run.trainNumber.toLower(), run.startStation.toLower(), run.endStation.toLower(),
                       run.partnerId.toLower()};
    for (const std::optional<QString>* feld : {&run.trainPathNumber, &run.driverName, &run.locoId, &run.locoSeries})
        if (*feld)
            felder.append((*feld)->toLower());
    for (const QString& wort : woerter) {
        bool gefunden = false;
        for (const QString& feld : felder) {
            if (feld.contains(wort)) {
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            return false;
    }
    return true;
}

bool RcZugfahrtenFilter::passt(const TrainRun& run, const QSet<QString>& konfliktIds) const
{
    if (!m_statusMenge.isEmpty() && !m_statusMenge.contains(run.status))
        return false;
    if (m_nurKonflikte && !konfliktIds.contains(run.id))
        return false;
    if (m_ohneLokfuehrer && !unbesetzt(run))
        return false;
    return passtZurSuche(run, suchwoerter());
}

size_t qHash(const RcZugfahrtenFilter& filter, size_t seed)
{
    size_t menge = 0;
    for (const TrainRunStatus status : filter.statusMenge())
        menge += ::qHash(int(status), 0x9e37) * 31u + 7u;
    return qHashMulti(seed, filter.suchtext(), filter.nurKonflikte(), filter.ohneLokfuehrer(), menge);
}

const RcZugfahrtenFilter& rcStandardFilter()
{
    static const RcZugfahrtenFilter standard;
    return standard;
}

QString toString(RcZugfahrtenLeer leer)
{
    return leer == RcZugfahrtenLeer::keineGeplant ? QStringLiteral("RcZugfahrtenLeer.keineGeplant")
                                                  : QStringLiteral("RcZugfahrtenLeer.allesAusgeblendet");
}

int RcZugfahrtenAuswahl::alle() const
{
    int summe = 0;
    for (const int n : statusZahlen)
        summe += n;
    return summe;
}

std::optional<RcZugfahrtenLeer> RcZugfahrtenAuswahl::leer() const
{
    if (!angezeigt.empty())
        return std::nullopt;
    return tagesFahrten.empty() ? RcZugfahrtenLeer::keineGeplant : RcZugfahrtenLeer::allesAusgeblendet;
}

RcZugfahrtenAuswahl RcZugfahrtenAuswahl::berechnen(const std::vector<TrainRun>& fahrten,
                                                   const RcZugfahrtenFilter& filter,
                                                   const std::vector<dispatch::ConflictRecord>& konflikte,
                                                   const DateTime& tag)
{
    RcZugfahrtenAuswahl auswahl;
    auswahl.verwendeterFilter = filter;
    // The local calendar day as its first instant and the next day's.
    const QDate datum = tag.toLocal().date();
    const QDate morgen = datum.addDays(1);
    const DateTime anfang = DateTime::local(datum.year(), datum.month(), datum.day());
    const DateTime ende = DateTime::local(morgen.year(), morgen.month(), morgen.day());
    QSet<QString> konfliktIds;
    for (const dispatch::ConflictRecord& konflikt : konflikte)
        konfliktIds.insert(konflikt.trainRunId);
    for (const TrainRunStatus status : rcStatusFolge()) {
        auswahl.statusZahlen.insert(status, 0);
        auswahl.statusZahlenDesTages.insert(status, 0);
    }
    const QStringList woerter = filter.suchwoerter();
    for (const TrainRun& run : fahrten) {
        if (run.scheduledDeparture < anfang || run.scheduledDeparture >= ende)
            continue;
        auswahl.tagesFahrten.push_back(run);
        const bool imKonflikt = konfliktIds.contains(run.id);
        const bool sucheOk = RcZugfahrtenFilter::passtZurSuche(run, woerter);
        const bool statusOk = filter.statusMenge().isEmpty() || filter.statusMenge().contains(run.status);
        const bool ohneFahrer = RcZugfahrtenFilter::unbesetzt(run);
        const bool fahrerOk = !filter.ohneLokfuehrer() || ohneFahrer;
        const bool konfliktOk = !filter.nurKonflikte() || imKonflikt;
        ++auswahl.statusZahlenDesTages[run.status];
        if (sucheOk && konfliktOk && fahrerOk)
            ++auswahl.statusZahlen[run.status];
        if (imKonflikt && sucheOk && statusOk && fahrerOk)
            ++auswahl.konfliktZahl;
        if (ohneFahrer && sucheOk && statusOk && konfliktOk)
            ++auswahl.unbesetztZahl;
        if (imKonflikt)
            ++auswahl.konfliktZahlDesTages;
        if (sucheOk && statusOk && fahrerOk && konfliktOk)
            auswahl.angezeigt.push_back(run);
    }
    return auswahl;
}

namespace AppLocalizations {

QString noTrainRunsOnDay(const QString& tag)
{
    return QStringLiteral("Am ") + tag + QStringLiteral(" sind keine Zugfahrten geplant.");
}

QString filterHidesTrainRuns(int n)
{
    if (n == 1)
        return QStringLiteral("Der Filter blendet 1 Zugfahrt aus.");
    return QStringLiteral("Der Filter blendet %1 Zugfahrten aus.").arg(n);
}

QString activeFilters(int n)
{
    return n == 1 ? QStringLiteral("1 Filter aktiv") : QStringLiteral("%1 Filter aktiv").arg(n);
}

QString visibleOfTotal(int a, int b)
{
    return QStringLiteral("%1 von %2 ").arg(a).arg(b)
           + (b == 1 ? QStringLiteral("Zugfahrt") : QStringLiteral("Zugfahrten"));
}

QString deleteTrainsConfirmation(int n)
{
    return QStringLiteral("Möchten Sie wirklich %1 Zugfahrten unwiderruflich löschen?").arg(n);
}

} // namespace AppLocalizations

QString rcTagText(const DateTime& tag)
{
    static const char* const kRcWochentage[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                "Freitag", "Samstag",  "Sonntag"};
    const QDate datum = tag.toLocal().date();
    return QString::fromUtf8(kRcWochentage[datum.dayOfWeek() - 1]) + QStringLiteral(", ")
           + datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString rcGewichtText(const std::optional<double>& tonnen)
{
    const double wert = tonnen && std::isfinite(*tonnen) ? *tonnen : 0.0;
    return QString::number(qint64(std::llround(wert))) + QStringLiteral("t");
}

QColor rcStatusFarbe(TrainRunStatus status, bool dunkel)
{
    struct Paar {
        QRgb hell;
        QRgb dunkel;
    };
    static const Paar kRcStatusToene[] = {
        {0x4A5B60, 0x9DAFB5}, {0x9C4A00, 0xFFB74D}, {0x1B5E20, 0x81C784},
        {0x0D47A1, 0x64B5F6}, {0x6A1B9A, 0xCE93D8}, {0xB71C1C, 0xEF9A9A},
    };
    const Paar& paar = kRcStatusToene[size_t(status)];
    return QColor(QRgb(0xFF000000u | (dunkel ? paar.dunkel : paar.hell)));
}

std::optional<data_files::OperatingPoint> rcStationFinden(const QList<data_files::OperatingPoint>& stationen,
                                                          const QString& station)
{
    const QString gesucht = station.toUpper();
    for (const data_files::OperatingPoint& punkt : stationen)
        if (punkt.shortName.toUpper() == gesucht)
            return punkt;
    return std::nullopt;
}

data_files::OperatingPoint rcFinderEintrag(const QList<data_files::OperatingPoint>& stationen, const QString& station)
{
    if (std::optional<data_files::OperatingPoint> punkt = rcStationFinden(stationen, station))
        return *punkt;
    data_files::OperatingPoint eigen;
    eigen.longName = station;
    eigen.shortName = station;
    return eigen;
}

QString rcKartenAnfrage(const QList<data_files::OperatingPoint>& stationen, const QString& station)
{
    const std::optional<data_files::OperatingPoint> punkt = rcStationFinden(stationen, station);
    if (punkt && punkt->latitude && punkt->longitude && *punkt->latitude != 0.0)
        return QString::number(*punkt->latitude, 'g', QLocale::FloatingPointShortest) + QStringLiteral(",")
               + QString::number(*punkt->longitude, 'g', QLocale::FloatingPointShortest);
    const QString name = punkt && punkt->longName && !punkt->longName->isEmpty() ? *punkt->longName : station;
    return name + QStringLiteral(" Bahnhof");
}

} // namespace veyl::veyl_commander
