#pragma once

#include "legacy/compat/global_search_helper.h"

#include "hotel/hotel_data.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl {
enum class VeylRole;
class ReportConfirmationRepository;
} // namespace veyl

namespace veyl::compat {
class Ruduvuza;
class SearchHistoryService;
} // namespace veyl::compat

namespace veyl::legacy::taxi_hotel {
class HotelCreator;
}

namespace veyl::legacy::month_editor {

class BetriebsstellenDatei;
class MonatsEditorSeite;

// The pickers and search dialogs of the day form. `standard()` gives the
// program's own; tests answer them directly.
struct TagesformularDialoge {
    // A clock time; none when cancelled.
    std::function<QCoro::Task<std::optional<QTime>>(QWidget* kontext, QTime anfang)> zeit;
    // A date from `erstes` to `letztes` with the help text; none when cancelled.
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* kontext, QDate anfang, QDate erstes, QDate letztes,
                                                    QString hilfe)>
        datum;
    // The activity picker: current code, the employee's roles, the choices
    // and the creation of a new choice (true when stored).
    std::function<QCoro::Task<std::optional<QString>>(QWidget* kontext, QString aktuell, QSet<VeylRole> rollen,
                                                      QStringList auswahl,
                                                      std::function<QCoro::Task<bool>(QString)> anlegen)>
        taetigkeit;
    // The location search over the names; `hinzufuegen` stores a typed name
    // and gives the names anew (the dialog stays open and offers it with the
    // next search).
    std::function<QCoro::Task<std::optional<QString>>(QWidget* kontext, QStringList orte,
                                                      std::function<QStringList(QString)> hinzufuegen)>
        ort;
    // The customer search; `neuLaden` runs after the dialog created a customer.
    std::function<QCoro::Task<std::optional<compat::EvuContact>>(QWidget* kontext, QList<compat::EvuContact> kunden,
                                                                  std::function<void()> neuLaden)>
        evu;
    std::function<QCoro::Task<std::optional<compat::ContactPersonItem>>(QWidget* kontext,
                                                                         QList<compat::ContactPersonItem> personen)>
        ansprechpartner;
    // The hotel search over the directory (a new hotel goes into it).
    std::function<QCoro::Task<std::optional<hotel::HotelData>>(QWidget* kontext, QList<hotel::HotelData> hotels)>
        hotel;
    // One of the hotels suggested for a station.
    std::function<QCoro::Task<std::optional<hotel::HotelData>>(QWidget* kontext, QList<hotel::HotelData> vorschlaege,
                                                               QString station)>
        hotelVorschlag;

    // The program's dialogs; the searches use the history service, the
    // customer creation `evuSpeicher` and the hotel creation `hotelAnlage`
    // (each must outlive the dialogs; without one its search chooses nothing).
    static TagesformularDialoge standard(compat::SearchHistoryService* verlauf, compat::EvuContactSaver* evuSpeicher,
                                         legacy::taxi_hotel::HotelCreator* hotelAnlage);
};

// What the month editor loads once for its day forms and what outlives one
// day: the customers with their staff, the place names of the local
// operating-point list, the creation of a new activity and a new place
// name, the pickers and searches, and the shift-paper check handed in by
// the page. The page owns one; every day form it builds uses it. The hotel
// directory lands in the page state (`hotels`), the rest stays here.
class TagesformularSteuerung : public QObject {
    Q_OBJECT
public:
    // Where the lists come from; the page's are built over the legacy store
    // facade by `fuerSeite`.
    struct Quellen {
        std::function<QCoro::Task<QList<hotel::HotelData>>()> hotels;
        std::function<QCoro::Task<QList<compat::EvuContact>>()> evuKontakte;
    };
    // Whether papers hang on the shift or a later one; none (or a failure)
    // when the check could not run, which refuses the removal.
    using PapierPruefung = std::function<QCoro::Task<std::optional<bool>>(int schicht)>;

    TagesformularSteuerung(MonatsEditorSeite& seite, Quellen quellen, std::unique_ptr<BetriebsstellenDatei> datei,
                           TagesformularDialoge dialoge, QObject* parent = nullptr);
    ~TagesformularSteuerung() override;

    // The page's controller over the store facade: the tenant's hotel
    // directory, the shipped and the tenant's customers, the tenant's local
    // operating-point list, the program's dialogs with the process-wide
    // search history.
    static std::unique_ptr<TagesformularSteuerung> fuerSeite(MonatsEditorSeite& seite, QObject* parent = nullptr);

    MonatsEditorSeite& seite() const { return m_seite; }
    const TagesformularDialoge& dialoge() const { return m_dialoge; }
    void setDialoge(TagesformularDialoge dialoge) { m_dialoge = std::move(dialoge); }

    // The customers of every source with their staff, by the lower-cased name.
    const QList<compat::EvuContact>& evuKontakte() const { return m_evuKontakte; }
    // The names of the local operating-point list, by the lower-cased name.
    const QStringList& ortsvorschlaege() const { return m_ortsvorschlaege; }
    BetriebsstellenDatei& datei() const { return *m_datei; }

    // Loads the hotel directory (into the page state) and the customers,
    // both sorted by the lower-cased name. Load failures pass on.
    [[nodiscard]] QCoro::Task<void> vorschlagslistenLaden();
    // Reads the place names of the local list (creating it first); an
    // unreadable list keeps the names as they were.
    void ortsvorschlaegeLaden();
    // Stores a typed place name in the local list and reads the list again;
    // a name that is there already (ignoring case) writes nothing. Failures
    // pass on.
    void ortHinzufuegen(const QString& name);
    // Stores a new activity choice of the tenant and adds it to the page's
    // choices (sorted); true when it was created.
    [[nodiscard]] QCoro::Task<bool> taetigkeitAnlegen(QString name);

    // The page's shift-paper check; none: nothing is in the way.
    void setPapierPruefung(PapierPruefung pruefung) { m_papierPruefung = std::move(pruefung); }
    const PapierPruefung& papierPruefung() const { return m_papierPruefung; }

    // The customer confirmations of the shifts' cards (none: not shown).
    void setBestaetigungen(const ReportConfirmationRepository* repository) { m_bestaetigungen = repository; }
    const ReportConfirmationRepository* bestaetigungen() const { return m_bestaetigungen; }

    // The paper label of every shift of the day in the form, in order; empty
    // without a day.
    QList<std::optional<QString>> schichtTexte() const;

signals:
    // The customers or the place names changed.
    void geaendert();

private:
    struct Eigenes;

    MonatsEditorSeite& m_seite;
    Quellen m_quellen;
    std::unique_ptr<BetriebsstellenDatei> m_datei;
    TagesformularDialoge m_dialoge;
    QList<compat::EvuContact> m_evuKontakte;
    QStringList m_ortsvorschlaege;
    PapierPruefung m_papierPruefung;
    const ReportConfirmationRepository* m_bestaetigungen = nullptr;
    // What `fuerSeite` made for the dialogs and the confirmations.
    std::unique_ptr<Eigenes> m_eigenes;
};

} // namespace veyl::legacy::month_editor
