#pragma once

#include "train_edit_regeln.h"

#include "data/operating_points.h"
#include "legacy/compat/generic_search_dialog.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace veyl {
class VeylIconView;
}

namespace veyl::veyl_commander {

// One entry of the run editor's driver and Kastelor search: a train-driver
// record or an account that has none.
struct UnifiedDriver {
    QString id;
    QString displayName;
    // "TF-Akte (BR: …)" or "Nutzer-Account (<first role>)".
    QString quelle;
    bool istKonto = false;
    // The record a record entry stands for.
    std::optional<personnel_file::TrainDriver> akte;
};

// The records in load order, then the accounts whose id no record has.
QList<UnifiedDriver> unifiedDrivers(const QList<personnel_file::TrainDriver>& fahrer, const QList<EditorKonto>& konten);
// The driver a picked entry becomes: the record unchanged, an account as a
// placeholder with its display name as first name and no e-mail.
personnel_file::TrainDriver fahrerAus(const UnifiedDriver& eintrag);

// The station search: the search key of the query must be in the search key
// of the long name or of the code; a query without a search key matches
// nothing.
bool matchesStation(const data_files::OperatingPoint& station, const QString& query);

// The waypoint a picked station appends: arrival one hour after the run's
// departure, departure 65 minutes after it, type "Halt".
dispatch::RouteWaypoint neuerWegpunkt(const QString& code, const DateTime& abfahrt);
// The type offered and shown for a waypoint ("Durchfahrt" and
// "Betriebshalt" stand for themselves, any other type unchanged).
QString haltTypBeschriftung(const QString& typ);
// The types offered by the type choice, in order.
const QStringList& haltTypen();
// The card's second line: type, " | ", arrival " - " departure ("--:--"
// for a missing time).
QString wegpunktZeile(const dispatch::RouteWaypoint& wegpunkt);

// The provisional run the driver suggestions rank for: the run to edit's id
// and tenant, the trimmed train number, the partner (the form's, else the
// run to edit's), stations, times and the locomotive's number and series;
// every other field as a new run has it.
dispatch::TrainRun entwurf(const EditorFormular& form, const std::optional<dispatch::TrainRun>& bearbeitet);

// Filters of the editor's searches; the query comes normalised.
bool partnerPasst(const directory::RailwayUndertakingContact& partner, const QString& query);
bool lokPasst(const EditorLok& lok, const QString& query);
bool fahrerPasst(const UnifiedDriver& eintrag, const QString& query);
// The hotel search: name or address contains the query, both folded the
// way the query is (so "Köln" is found by "köln" and "koln").
bool hotelPasst(const hotel::HotelData& hotel, const QString& query);
// The identity of a hotel in the search history and the editor's list.
QString hotelIdentitaet(const hotel::HotelData& hotel);

// The searches of the run editor (titles, history keys, rows, filters).
compat::GenericSearchConfig<directory::RailwayUndertakingContact> partnerSuche(
    QList<directory::RailwayUndertakingContact> partner);
// "Startbahnhof wählen", "Zielbahnhof wählen" or "Bahnhof wählen".
compat::GenericSearchConfig<data_files::OperatingPoint> stationSuche(const QString& titel,
                                                                     QList<data_files::OperatingPoint> stationen);
compat::GenericSearchConfig<EditorLok> lokSuche(QList<EditorLok> loks);
// "Lokführer wählen" (history "driver_search") or "Kastelor wählen"
// ("kast_search").
compat::GenericSearchConfig<UnifiedDriver> personSuche(bool kastelor, QList<UnifiedDriver> eintraege);
compat::GenericSearchConfig<hotel::HotelData> hotelSuche(QList<hotel::HotelData> hotels);

// A field of the editor that is chosen, not typed: an icon, the value in bold
// (or a grey placeholder) and an optional trailing icon or clear button.
// Tapping it (mouse, space or return) emits `angetippt`.
class AuswahlFeld : public QFrame {
    Q_OBJECT
public:
    AuswahlFeld(const QString& icon, const QString& wert, const QString& platzhalter, QWidget* parent = nullptr);

    QString wert() const { return m_wert; }
    // The shown text: the value, else the placeholder.
    QString anzeige() const;
    // A small icon at the end (none by default).
    void setzeEndSymbol(const QString& icon);
    // A clear button at the end; it emits `entfernt`.
    QToolButton* setzeEntfernen(const QString& tooltip);
    // The value in the error colour.
    void setzeFehlerhaft(bool fehlerhaft);
    // One line, cut with an ellipsis.
    void setzeEinzeilig(bool einzeilig);
    QToolButton* entfernenKnopf() const { return m_entfernen; }
    // A second, smaller line under the value.
    QLabel* setzeUnterzeile(const QString& text);
    // A widget at the end (after the end symbol or clear button).
    void amEnde(QWidget* widget);
    // What a tap does.
    void antippen();

Q_SIGNALS:
    void angetippt();
    void entfernt();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void zeigen();

    QString m_wert;
    QString m_platzhalter;
    bool m_einzeilig = false;
    bool m_fehlerhaft = false;
    QLabel* m_text;
    QLabel* m_unter = nullptr;
    QVBoxLayout* m_zeilen = nullptr;
    VeylIconView* m_ende = nullptr;
    QToolButton* m_entfernen = nullptr;
};

} // namespace veyl::veyl_commander
