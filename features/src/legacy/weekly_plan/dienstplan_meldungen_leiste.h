#pragma once

#include "legacy/compat/ruduvuza.h"

#include "roster/roster_reports.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;
class QVariantAnimation;

namespace veyl {
class VeylBottomSheet;
}

namespace veyl::legacy::weekly_plan {

// The change reports of the shown days, live: a thin bar above the weekly
// plan (and the office's month editor of one employee) that says how many
// reports the dispatch has not taken note of yet, amber while any is open
// and teal once all are, and opens them on a sheet of cards. Only owner,
// admin and dispatcher see reports; for everyone else the bar stays empty.
// Without reports it takes no space. The row is keyed
// "dienstplanMeldungen".
class DienstplanMeldungenLeiste : public QWidget {
    Q_OBJECT

public:
    // `mitarbeiterId`: when set, only that employee's reports are listed.
    DienstplanMeldungenLeiste(DateTime von, DateTime bis, std::optional<QString> mitarbeiterId,
                              ::veyl::compat::Ruduvuza ruduvuza, QWidget* parent = nullptr);

    // A new range or employee. Subscribes anew only when the day key of
    // `von` or `bis` or the employee differs; the same days at another time
    // keep the running subscription.
    void setBereich(DateTime von, DateTime bis, std::optional<QString> mitarbeiterId);

    const QList<::veyl::roster::RosterChangeReport>& meldungen() const { return m_meldungen; }
    // The listed reports nobody acknowledged yet.
    int offen() const;
    // The bar's text; empty without reports.
    QString text() const;
    // The colour the bar shows (or is fading to): the container colour of
    // the warning role while a report is open, of the info role otherwise.
    QColor hintergrund() const { return m_zielHintergrund; }
    QColor vordergrund() const { return m_vordergrund; }
    // Opens the sheet with the listed reports, as a tap on the bar does.
    VeylBottomSheet* oeffnen();

    // The reports' repository for the signed-in office user; none without
    // store, session or one of the roles owner, admin, dispatcher.
    static std::optional<::veyl::roster::RosterReportRepository> repository(const ::veyl::compat::Ruduvuza& ruduvuza);

private:
    void abonnieren();
    void anzeigen();

    DateTime m_von;
    DateTime m_bis;
    std::optional<QString> m_mitarbeiterId;
    ::veyl::compat::Ruduvuza m_ruduvuza;
    VeylSubscription m_abo;
    QList<::veyl::roster::RosterChangeReport> m_meldungen;
    QWidget* m_zeile;
    QVariantAnimation* m_uebergang;
    QColor m_zielHintergrund;
    QColor m_vordergrund;
};

// One change report on the sheet: who changed which day, the reason, one
// line per changed value, and the acknowledgement (a button keyed
// "meldungKenntnis-" and the report id, or the green mark once done). A
// failed acknowledgement says why in a snack bar and leaves the button for
// another try.
class MeldungKarte : public QWidget {
    Q_OBJECT

public:
    // `repository`: none when the user may not acknowledge.
    MeldungKarte(::veyl::roster::RosterChangeReport meldung,
                 std::optional<::veyl::roster::RosterReportRepository> repository,
                 QWidget* parent = nullptr);

    // Stored field name → key of the field's label in the message catalogue.
    static QString feldSchluessel(const QString& feld);
    // "Schicht 1 · Beginn: 06:00 → 07:00"; a blank value reads "Nicht
    // angegeben".
    static QString aenderungText(const ::veyl::roster::RosterReportChange& aenderung);
    // "Mo., 03.03.2025"; the key as stored when it is no date.
    static QString tagText(const QString& tagSchluessel);

    bool quittiert() const { return m_quittiert || m_meldung.acknowledged(); }
    bool laeuft() const { return m_laeuft; }
    QPushButton* knopf() const { return m_knopf; }

    // Writes the acknowledgement, as the button does.
    [[nodiscard]] QCoro::Task<void> kenntnis();

private:
    void anzeigen();

    ::veyl::roster::RosterChangeReport m_meldung;
    std::optional<::veyl::roster::RosterReportRepository> m_repository;
    bool m_quittiert = false;
    bool m_laeuft = false;
    QWidget* m_fuss;
    QPushButton* m_knopf = nullptr;
};

// The sheet of the given reports, the latest day first, as they were when it
// opened. Built over the context's window; null without a context.
VeylBottomSheet* meldungenBlatt(QWidget* kontext, QList<::veyl::roster::RosterChangeReport> meldungen,
                                std::optional<::veyl::roster::RosterReportRepository> repository);
// Opens the sheet and completes when it is closed.
[[nodiscard]] QCoro::Task<void> meldungenZeigen(QWidget* kontext, QList<::veyl::roster::RosterChangeReport> meldungen,
                                                std::optional<::veyl::roster::RosterReportRepository> repository);

} // namespace veyl::legacy::weekly_plan
