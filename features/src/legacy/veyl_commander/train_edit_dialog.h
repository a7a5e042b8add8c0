#pragma once

#include "train_edit_regeln.h"
#include "train_edit_qualification.h"

#include "directory/directory_entries.h"
#include "dispatch/train_run.h"
#include "hotel/hotel_data.h"
#include "personnel_file/train_driver.h"
#include "staff/assignment_qualifications.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QPushButton;
class QScrollArea;

namespace veyl::compat {
class Ruduvuza;
struct AppUser;
class GenericSearchPanel;
template <typename T>
class GenericSearchDialog;
} // namespace veyl::compat

namespace veyl::dispatch {
struct TrainRunSaveResult;
}

namespace veyl::data_files {
struct OperatingPoint;
}

namespace veyl::veyl_commander {

class Raster;

// What the run editor reads and writes; replaceable in tests.
struct TrainEditQuellen {
    // The acting tenant.
    std::function<QString()> mandant;
    // The stored run document of an id (none when there is none).
    std::function<QCoro::Task<std::optional<VeylMap>>(QString)> gespeichert;
    // The operating points; may throw.
    std::function<QList<data_files::OperatingPoint>()> stationen;
    // The tenant's train-driver records.
    std::function<QCoro::Task<QList<personnel_file::TrainDriver>>()> fahrer;
    std::function<QCoro::Task<QList<EditorKonto>>()> konten;
    std::function<QCoro::Task<QList<directory::RailwayUndertakingContact>>()> partner;
    std::function<QCoro::Task<QList<EditorLok>>(QString)> loks;
    std::function<QCoro::Task<QList<hotel::HotelData>>()> hotels;
    // The quick hotel entry over the editor with a proposed name: the
    // created directory record, or none when cancelled.
    std::function<QCoro::Task<std::optional<hotel::HotelData>>(QWidget*, QString)> hotelAnlegen;
    // The directory's hotels for a station (empty when it cannot be read).
    std::function<QCoro::Task<QList<hotel::HotelData>>(QString)> hotelVorschlaege;
    std::function<QCoro::Task<staff::EinsatzQualiGrund>(QList<personnel_file::TrainDriver>)> qualiGrund;
    // Saves the run; the map holds stored values written as they stand.
    std::function<QCoro::Task<dispatch::TrainRunSaveResult>(dispatch::TrainRun, VeylMap)> speichern;
    std::function<QCoro::Task<void>(QString)> loeschen;
    // The run's shift papers: whether the signed-in user may manage them
    // (the section is shown), how many a run has, who receives them for a
    // driver id, deleting them, and where a stored run's papers go.
    std::function<bool()> papiereSichtbar;
    std::function<QCoro::Task<int>(QString)> papierAnzahl;
    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)> papierEmpfaenger;
    std::function<QCoro::Task<int>(QString)> papiereLoeschen;
    std::function<QCoro::Task<std::optional<std::pair<QString, QString>>>(QString)> papierZiel;
    // The ranked driver suggestions for the run (drivers, the driver left
    // out, the run as the form stands): the picked driver or none.
    std::function<std::optional<personnel_file::TrainDriver>(QWidget*, QList<personnel_file::TrainDriver>,
                                                             std::optional<QString>, dispatch::TrainRun)>
        vorschlagen;
    // Asks a yes/no question (title, text, confirming label).
    std::function<bool(QWidget*, QString, QString, QString)> bestaetigen;
    std::function<DateTime()> uhr;
};
TrainEditQuellen trainEditQuellen(const compat::Ruduvuza& basis);

// The run editor: plans a new run or changes a stored one. Opened empty,
// with a run to edit, or with a template run (prefilled elsewhere, saved as
// a new run). Loads its lists once, then shows the form in one column below
// 720 px of available width and in titled sections on the cell grid above.
// A save re-reads the stored run and replaces only the form's fields.
class TrainEditDialog : public QDialog {
    Q_OBJECT
public:
    // `laden`: start the load at once (tests start it themselves).
    TrainEditDialog(std::optional<dispatch::TrainRun> bearbeitet, std::optional<dispatch::TrainRun> vorlage,
                    TrainEditQuellen quellen, QWidget* parent = nullptr, bool laden = true);
    ~TrainEditDialog() override;

    // The load; applies its result only while the editor is open.
    [[nodiscard]] QCoro::Task<void> laden();
    // Checks and saves; true when the run was saved and the editor closed.
    [[nodiscard]] QCoro::Task<bool> speichern();
    // Asks, then deletes the run to edit; true when deleted.
    [[nodiscard]] QCoro::Task<bool> loeschen();

    QString titel() const;
    bool laedt() const { return m_laedt; }
    // False after a failed load: a save would lose the stored assignments.
    bool speichernMoeglich() const { return !m_ladenFehlgeschlagen && !m_beschaeftigt; }
    // Set while the papers section uploads; saves wait for it.
    void setzePapiereLaden(bool laeuft) { m_papiereLaden = laeuft; }
    bool istBreit() const { return m_breit; }
    const EditorFormular& formular() const { return m_form; }
    EditorFormular& formular() { return m_form; }
    const QList<QualiHinweis>& qualiHinweise() const { return m_quali.hinweise(); }
    const QMap<QString, QString>& feldFehler() const { return m_fehler; }
    QString meldung() const { return m_meldung; }
    // The grids of the wide layout, by section title.
    QList<Raster*> raster() const;

    // The space the editor may take (the screen's by default).
    void setzeVerfuegbar(QSize groesse);
    void setzeAbfahrt(const DateTime& wert);
    void setzeAnkunft(const DateTime& wert);
    // Applies a form changed from outside and shows it anew.
    void formularGeaendert();
    // The suggestion button: offers the ranked drivers for the provisional
    // run of the form (without the form's current driver) and takes the
    // picked one as driver.
    void fahrerVorschlagen();
    // Takes a directory hotel over as the run's hotel.
    void hotelWaehlen(const hotel::HotelData& hotel);

    // The pickers. Each opens its search over the editor (not blocking; the
    // open search is `offeneSuche`) and takes the chosen entry over; a
    // search closed without a choice changes nothing.
    [[nodiscard]] QCoro::Task<void> partnerSuchen();
    void partnerEntfernen();
    [[nodiscard]] QCoro::Task<void> stationSuchen(bool start);
    [[nodiscard]] QCoro::Task<void> lokSuchen();
    [[nodiscard]] QCoro::Task<void> personSuchen(bool kastelor);
    // The hotel search; its "Neu anlegen" runs the quick hotel entry with
    // the query, adds the created record to the editor's list and closes
    // the search with it.
    [[nodiscard]] QCoro::Task<void> hotelSuchen();
    // The date picker of "Anreise" or "Abreise" (the open one is
    // `offeneAuswahl`); a picked date is stored as its day key.
    [[nodiscard]] QCoro::Task<void> hotelDatumWaehlen(bool anreise);
    // Waypoints: a station search appends one; the type choice (open as
    // `offeneAuswahl`) replaces the type of the one at a position.
    [[nodiscard]] QCoro::Task<void> wegpunktHinzufuegen();
    [[nodiscard]] QCoro::Task<void> wegpunktTypWaehlen(int index);
    void wegpunktEntfernen(int index);
    compat::GenericSearchPanel* offeneSuche() const;
    QDialog* offeneAuswahl() const { return m_auswahl.data(); }
    const std::optional<hotel::HotelData>& gewaehltesHotel() const { return m_gewaehltesHotel; }
    const QList<hotel::HotelData>& hotels() const { return m_hotels; }
    // Asks for the hotels of the end station; an empty end station asks
    // nothing and leaves the suggestions as they are.
    [[nodiscard]] QCoro::Task<void> hotelVorschlaegeAktualisieren();
    const QList<hotel::HotelData>& hotelVorschlaege() const { return m_vorschlaege; }

Q_SIGNALS:
    void geladen();

private:
    void aufbauen();
    QWidget* schmalesFenster();
    QWidget* breiterInhalt();
    QWidget* feld(const QString& key);
    QWidget* beschriftet(const QString& label, QWidget* feld, const QString& fehlerKey = {});
    QWidget* zeitKnopf(bool abfahrt);
    QWidget* qualiHinweis();
    void vorschlaegeZeigen();
    QWidget* auswahlFeld(const QString& key);
    QWidget* wegpunkteAbschnitt();
    QWidget* hotelDatumFeld(bool anreise);
    QWidget* vorschlagKnopf();
    [[nodiscard]] QCoro::Task<void> hotelAusSuche(QPointer<compat::GenericSearchDialog<hotel::HotelData>> suche,
                                                  QString text);
    QWidget* knopfLeiste();
    QWidget* papiereAbschnitt(bool kompakt);
    [[nodiscard]] QCoro::Task<bool> papiereVorDemSpeichern();
    void vorauswahl();
    void qualiPruefen();
    void zeitWaehlen(bool abfahrt);
    std::optional<personnel_file::TrainDriver> personAus(const std::optional<QString>& id,
                                                         const std::optional<QString>& name) const;

    std::optional<dispatch::TrainRun> m_bearbeitet;
    std::optional<dispatch::TrainRun> m_vorlage;
    std::optional<dispatch::TrainRun> m_start;
    TrainEditQuellen m_quellen;
    EditorFormular m_form;
    QString m_mandant;
    QList<data_files::OperatingPoint> m_stationen;
    QList<personnel_file::TrainDriver> m_fahrer;
    QList<EditorKonto> m_konten;
    QList<directory::RailwayUndertakingContact> m_partner;
    QList<EditorLok> m_loks;
    QList<hotel::HotelData> m_hotels;
    std::optional<hotel::HotelData> m_gewaehltesHotel;
    QList<hotel::HotelData> m_vorschlaege;
    QPointer<QWidget> m_vorschlagPlatz;
    EditorQualifikation m_quali;
    QMap<QString, QString> m_fehler;
    QString m_meldung;
    bool m_laedt = true;
    bool m_ladenFehlgeschlagen = false;
    bool m_beschaeftigt = false;
    bool m_papiereLaden = false;
    bool m_breit = false;
    bool m_aufgebaut = false;
    QSize m_verfuegbar;
    QPointer<QWidget> m_inhalt;
    QPointer<QWidget> m_hinweisPlatz;
    QVBoxLayout* m_layout = nullptr;
    QPointer<TrainEditDialog> m_selbst;
    QPointer<compat::GenericSearchPanel> m_suche;
    QPointer<QDialog> m_auswahl;
};

} // namespace veyl::veyl_commander
