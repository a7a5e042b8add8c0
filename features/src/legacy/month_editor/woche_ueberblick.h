#pragma once

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "roster_admin/woche_kennzahlen.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;
class WochenStatuszeile;

// The figures of the chosen employee's week around the chosen day and the
// status line that shows them. Days of the loaded month come from the month
// days (the chosen day from the form, so unsaved edits count); days of the
// week outside that month are read once per week key
// "<user id>|<first day key>|<last day key>" into the shared state's week
// extras. Only one read per key runs at a time, and its result is taken
// only while its key is still in flight; a failed key stays failed until
// the retry. Building the line never changes state: a read it needs is
// started once control is back in the event loop.
class WochenUeberblick : public QObject {
    Q_OBJECT

public:
    // The stored days of an employee from the first to the last calendar
    // day, both included.
    using TageLesen = std::function<QCoro::Task<::veyl::legacy::roster_admin::TageKarte>(QString, DateTime, DateTime)>;

    explicit WochenUeberblick(MonatsEditorSeite& seite, QObject* parent = nullptr);
    WochenUeberblick(MonatsEditorSeite& seite, TageLesen lesen, QObject* parent = nullptr);

    // The figures and how far the week is known, for the employee and day;
    // may schedule the read of the missing days.
    std::pair<std::optional<::veyl::roster_admin::WochenKennzahlen>, ::veyl::roster_admin::WochenDatenStand>
    kennzahlen(const QString& uid, const QDate& tag);
    // Same year and month as the loaded month; no while no month is loaded.
    bool imGeladenenMonat(const QDate& tag) const;
    // The days of the list outside the loaded month.
    QList<QDate> fehlendeTage(const QList<QDate>& tage) const;
    static QString nachladeSchluessel(const QString& uid, const QList<QDate>& tage);
    // Starts reading the missing days of the chosen day's week unless they
    // are loaded or already being read.
    void wocheNachladen();
    [[nodiscard]] QCoro::Task<void> wocheLesen(QString uid, QList<QDate> fehlend, QString key);

    // The status line for the page; an empty line of its height without
    // employee or day.
    WochenStatuszeile* statuszeile(QWidget* parent = nullptr);
    // Another employee was chosen: the week extras and all week keys go.
    void neuerMitarbeiter();
    // What a tap on an open request does; by default the requests page opens
    // over the page.
    void setAntraegeOeffnen(std::function<void()> oeffnen) { m_antraegeOeffnen = std::move(oeffnen); }

    const std::optional<QString>& ladeSchluessel() const { return m_ladeSchluessel; }
    const std::optional<QString>& fehlerSchluessel() const { return m_fehlerSchluessel; }

private:
    const ::veyl::day_document::DayData* tagDaten(const QDate& tag) const;
    ::veyl::day_document::DayStatus tagesstatus(const QDate& tag) const;
    bool darfVerwalten() const;
    void antraegeOeffnen();
    void wiederholen();

    MonatsEditorSeite& m_seite;
    TageLesen m_lesen;
    std::function<void()> m_antraegeOeffnen;
    std::optional<QString> m_ladeSchluessel;
    std::optional<QString> m_fehlerSchluessel;
    // A read scheduled from a build and not yet started.
    bool m_geplant = false;
};

} // namespace veyl::legacy::month_editor
