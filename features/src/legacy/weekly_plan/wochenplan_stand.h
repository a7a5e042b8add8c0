#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_fahrten_quelle.h"
#include "roster_admin/einsatz_maengel.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/wochenplan_datum.h"
#include "roster_admin/wochenplan_fahrten.h"
#include "roster_admin/wochenplan_tag.h"
#include "staff/assignment_qualifications.h"
#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace veyl::legacy::weekly_plan {

// The load record of one page of the plan.
struct WochenplanSeitenLage {
    bool laedt = false;
    bool geladen = false;
    // Read again the next time the page is shown.
    bool veraltet = false;
    // Employee id → the failure of reading that employee's days in the
    // page's last read.
    QMap<QString, std::exception_ptr> fehler;
};

// The data holder of one open weekly plan: the employees, the raw day
// documents per employee and day of the pages read, confirmed versions,
// locked months, approvals, fitness dates, the own company's names, the
// planned runs with the driver records, the local-knowledge check and the
// working-time limits; the notes of each cell are computed on demand and
// kept until the next change. Emits `geaendert` after every change.
//
// Reads run on the UI thread and interleave only where they wait. A
// generation counter orders them: every read of a range or a cell takes its
// number before it waits and stores a cell only when the cell's stamp is not
// newer, so a slow page read never overwrites a day read afresh meanwhile.
class WochenplanStand : public QObject {
    Q_OBJECT

public:
    using Uhr = std::function<DateTime()>;
    using DienstplanVerwaltungDaten = ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten;
    using MitarbeiterRollen = ::veyl::legacy::roster_admin::MitarbeiterRollen;

    // The runs and driver records of a range (from, to; both included).
    using FahrtenQuelle = std::function<QCoro::Task<WochenplanFahrten>(DateTime, DateTime)>;

    // Runs come from the dispatch planning of the data layer's tenant.
    explicit WochenplanStand(DienstplanVerwaltungDaten daten, Uhr jetzt, QObject* parent = nullptr);
    WochenplanStand(DienstplanVerwaltungDaten daten, Uhr jetzt, FahrtenQuelle fahrtenQuelle,
                    QObject* parent = nullptr);

    // "woche-20260105": the view's name, "-" and the day key of the page's first day.
    static QString seitenSchluessel(::veyl::roster_admin::WochenplanAnsicht ansicht, const DateTime& ersterTag);

    // Questions.
    std::optional<WochenplanSeitenLage> seite(const QString& seitenSchluessel) const;
    ::veyl::roster_admin::WochenplanTag tag(const QString& uid, const DateTime& tag) const;
    std::optional<VeylMap> roh(const QString& uid, const DateTime& tag) const;
    bool geladen(const QString& uid, const DateTime& tag) const;
    bool zeileFehlerhaft(const QString& seitenSchluessel, const QString& uid) const;
    bool bekannt(const QString& seitenSchluessel, const QString& uid, const DateTime& tag) const;
    bool monatGesperrt(const QString& uid, const DateTime& tag) const;
    // The day has shift papers.
    bool papiere(const QString& uid, const DateTime& tag) const;
    ::veyl::roster_admin::EvuFreigabenStand freigabenVon(const QString& uid) const;
    bool inaktiv(const compat::AppUser& konto) const;
    // No employee has content on any of the days.
    bool seiteLeer(const QList<DateTime>& tage) const;
    // The qualification basis of the plan, built once after the runs,
    // records, approvals or knowledge data changed.
    const staff::EinsatzQualiGrund& qualifikation() const;
    // The working-time and deployment notes of a cell; none for a day not
    // read or not readable.
    std::vector<::veyl::roster_admin::DienstplanWarnung> warnungen(const QString& uid, const DateTime& tag) const;

    const QList<compat::AppUser>& mitarbeiter() const { return m_mitarbeiter; }
    const QMap<QString, QString>& namenszusaetze() const { return m_namenszusaetze; }
    bool mitarbeiterLaedt() const { return m_mitarbeiterLaedt; }
    std::exception_ptr mitarbeiterFehler() const { return m_mitarbeiterFehler; }
    bool ausVerzeichnis() const { return m_ausVerzeichnis; }
    const working_time::WorkingTimeLimits& grenzen() const { return m_grenzen; }
    const QMap<QString, DateTime>& tauglich() const { return m_tauglich; }
    bool freigabenGepflegt() const { return m_freigabenGepflegt; }
    bool freigabenLaedt() const { return m_freigabenLaedt; }
    const QStringList& eigeneBetriebe() const { return m_eigeneBetriebe; }
    staff::KenntnisPruefung kenntnisPruefung() const { return m_kenntnisPruefung; }
    const QMap<QString, QSet<QString>>& orte() const { return m_orte; }
    const QList<personnel_file::TrainDriver>& akten() const { return m_akten; }
    const QMap<QString, dispatch::TrainRun>& fahrten() const { return m_fahrten; }
    int generation() const { return m_generation; }
    // Day key → the highest plan version the employee confirmed.
    QMap<QString, int> bestaetigteFassungen(const QString& uid) const { return m_bestaetigteFassungen.value(uid); }

    // Loads and changes; none of them throws.
    [[nodiscard]] QCoro::Task<void> mitarbeiterLaden(bool inaktiveZeigen, MitarbeiterRollen rollen);
    [[nodiscard]] QCoro::Task<void> seiteLaden(QString seitenSchluessel, DateTime ersterTag, DateTime letzterTag,
                                               bool erzwingen = false);
    [[nodiscard]] QCoro::Task<void> zeileNeuLaden(QString uid, QString seitenSchluessel, DateTime ersterTag,
                                                  DateTime letzterTag);
    struct Zelle {
        DateTime tag;
        QString uid;
    };
    [[nodiscard]] QCoro::Task<void> tageNeuLaden(QList<Zelle> zellen);
    // Takes over a day the caller has just read.
    void tagEintragen(const QString& uid, const DateTime& tag, const std::optional<VeylMap>& daten);
    void alleVeraltet();
    [[nodiscard]] QCoro::Task<void> grenzenLaden();
    [[nodiscard]] QCoro::Task<void> freigabenLaden();
    // The knowledge check setting and the places every current employee knows.
    [[nodiscard]] QCoro::Task<void> qualifikationLaden();
    // Names of the own company, trimmed, blanks dropped; a change rebuilds
    // every day model.
    void setEigeneBetriebe(const QStringList& namen);
    // No changes and no signals after this; reads under way finish quietly.
    void dispose();

signals:
    void geaendert();

private:
    using Fehler = QMap<QString, std::exception_ptr>;
    [[nodiscard]] QCoro::Task<Fehler> lesen(QStringList uids, DateTime erster, DateTime letzter, bool erzwingen);
    [[nodiscard]] QCoro::Task<void> zelleLesen(Zelle zelle);
    void zelleSetzen(const QString& uid, const DateTime& tag, const std::optional<VeylMap>& daten, int stempel);
    // Reads the runs of the page's range beside the page; never fails.
    [[nodiscard]] QCoro::Task<void> fahrtenLaden(DateTime ersterTag, DateTime letzterTag);
    void fahrtenDaneben(const DateTime& ersterTag, const DateTime& letzterTag);
    const ::veyl::roster_admin::WochenplanFahrtenIndex& fahrtenIndex() const;
    void melden();

    DienstplanVerwaltungDaten m_daten;
    Uhr m_jetzt;
    FahrtenQuelle m_fahrtenQuelle;
    bool m_entsorgt = false;
    QList<compat::AppUser> m_mitarbeiter;
    QMap<QString, QString> m_namenszusaetze;
    bool m_mitarbeiterLaedt = true;
    std::exception_ptr m_mitarbeiterFehler;
    bool m_ausVerzeichnis = false;
    working_time::WorkingTimeLimits m_grenzen;
    QMap<QString, DateTime> m_tauglich;
    std::optional<QMap<QString, ::veyl::roster_admin::EvuFreigaben>> m_freigaben;
    bool m_freigabenGepflegt = false;
    bool m_freigabenLaedt = true;
    QStringList m_eigeneBetriebe;
    // Employee id → day key → the raw day, none when the day has no document.
    QHash<QString, QHash<QString, std::optional<VeylMap>>> m_tage;
    QHash<QString, QMap<QString, int>> m_bestaetigteFassungen;
    QHash<QString, QSet<QString>> m_gesperrteMonate;
    QHash<QString, QSet<QString>> m_papiereTage;
    QHash<QString, QSet<QString>> m_monateBekannt;
    mutable QHash<QString, ::veyl::roster_admin::WochenplanTag> m_tagCache;
    QHash<QString, int> m_stempel;
    int m_generation = 0;
    QMap<QString, WochenplanSeitenLage> m_seiten;
    QMap<QString, dispatch::TrainRun> m_fahrten;
    QList<personnel_file::TrainDriver> m_akten;
    mutable std::optional<::veyl::roster_admin::WochenplanFahrtenIndex> m_fahrtenIndex;
    staff::KenntnisPruefung m_kenntnisPruefung = staff::KenntnisPruefung::aus;
    QMap<QString, QSet<QString>> m_orte;
    mutable std::optional<staff::EinsatzQualiGrund> m_qualifikationCache;
    mutable QHash<QString, std::vector<::veyl::roster_admin::DienstplanWarnung>> m_warnCache;
};

} // namespace veyl::legacy::weekly_plan
