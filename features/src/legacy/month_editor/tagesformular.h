#pragma once

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace veyl::day_document {
class DayData;
class EditableText;
struct ShiftSpecificData;
} // namespace veyl::day_document

namespace veyl::legacy::weekly_plan {
class DienstplanMeldungenLeiste;
}

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;
class TagesformularSteuerung;

// What the page hands the day form to place: the day's warnings card (asked
// for anew on every change of the page state) and the section of its train
// runs (built anew with the form's content); null or a null result shows
// nothing. And the statistics of the employee header (empty: no statistics
// chip).
struct TagesformularTeile {
    std::function<QWidget*(QWidget* parent)> warnungen;
    std::function<QWidget*(QWidget* parent)> zugfahrten;
    std::function<void(QString mitarbeiterId)> statistik;
};

// The form of the day open in the month editor: the employee header, the
// roster messages of the month, and in a scroll area the status band, the
// warnings, the shifts, the day's papers, the train runs, the hotel, the
// travel legs, the per diem and the day's remarks.
//
// The page builds it anew for every day it loads: the form keeps the day
// (the page state's `dayData` at construction) alive and binds its fields to
// the day's texts. Its own edits change that day in memory and tell the page
// (`MonatsEditorStand::geaendert`); nothing is stored here. When the page
// replaces the day the form follows it (a picker still open for the old day
// then changes nothing). A change of the page state that the form shows
// builds its content again; typing never does.
//
// The fields are bound to texts the form owns, each kept in step with its
// text of the day, so a field never refers to a shift that was removed or
// replaced in the day's list. Whoever changes the list of shifts tells the
// page state (`geaendert`) before anyone types again; the form then builds
// its content anew.
class Tagesformular : public QWidget {
    Q_OBJECT
public:
    Tagesformular(MonatsEditorSeite& seite, TagesformularSteuerung& steuerung, TagesformularTeile teile,
                  QWidget* parent = nullptr);
    ~Tagesformular() override;

    // The day the form edits; none without a loaded day ("Keine Daten.").
    day_document::DayData* tag() const { return m_tag.get(); }
    // Parts stand side by side.
    bool breit() const { return m_breit; }
    // The scrolled content, built anew on every change.
    QWidget* inhalt() const { return m_inhalt; }
    QScrollArea* scrollBereich() const { return m_scroll; }
    // Builds the content anew (e.g. when a part the page hands in changed).
    void neuAufbauen() { aufbauen(); }

    // ---- Shifts ----
    // Appends an empty shift while the day has fewer than five.
    void schichtHinzufuegen();
    // Removes the shift unless papers hang on it or a later shift (or the
    // check fails); a day keeps at least one shift.
    [[nodiscard]] QCoro::Task<void> schichtEntfernen(int index);
    void ausfallUmschalten(int index);
    void schichtKopieren(int index);
    void schichtEinfuegen(int index);
    // The planned start (or end) through the time picker, on the selected day.
    [[nodiscard]] QCoro::Task<void> planZeitWaehlen(int index, bool beginn);
    // A pause's start and end through the time picker, rolled over past the
    // shift's start.
    [[nodiscard]] QCoro::Task<void> pauseWaehlen(int index, int pause);
    void pauseHinzufuegen(int index);
    void pauseEntfernen(int index, int pause);
    void manuellSetzen(int index, bool manuell);
    // The searches of a shift.
    [[nodiscard]] QCoro::Task<void> taetigkeitWaehlen(int index);
    [[nodiscard]] QCoro::Task<void> ortWaehlen(int index);
    // The place of duty begin (or end); a blank choice clears it.
    [[nodiscard]] QCoro::Task<void> dienstOrtWaehlen(int index, bool beginn);
    void dienstOrtEntfernen(int index, bool beginn);
    [[nodiscard]] QCoro::Task<void> evuWaehlen(int index);
    [[nodiscard]] QCoro::Task<void> ansprechpartnerWaehlen(int index);
    // Whether the shift's customer shows no warning.
    bool evuGueltig(int index) const;

    // ---- Hotel ----
    // The first (or second) hotel from the directory search.
    [[nodiscard]] QCoro::Task<void> hotelWaehlen(bool zweites);
    void hotelKopieren();
    void hotelEinfuegen();
    void zweitesHotelUmschalten();
    // Arrival (or departure) through the date picker, as "yyyyMMdd".
    [[nodiscard]] QCoro::Task<void> hotelDatumWaehlen(bool anreise);
    void hotelDatumEntfernen(bool anreise);

signals:
    // The content was built anew (tests, pictures).
    void aufgebaut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;

    void aufbauen();
    // The change made; builds the content again and tells the page.
    void zustandGeaendert();
    // Whether the form still edits the page's day and may change it.
    bool aktiv() const;
    // Still active and still on the day an asynchronous step began with.
    bool gleicherTag(const std::shared_ptr<day_document::DayData>& vorher) const;
    // The location search over the local place list; a name typed there is
    // added to the list (a failure is reported and the list stays).
    [[nodiscard]] QCoro::Task<std::optional<QString>> ortFragen();
    void beiStandAenderung();
    void warnungenErneuern();
    QString bezug() const;
    void schichtenErsetzen(std::vector<day_document::ShiftSpecificData> neu);
    // The form's own text for a field on a day text (see Private).
    day_document::EditableText& feld(day_document::EditableText& quelle);
    void meldung(const QString& text);
    std::optional<QDate> gewaehlterTag() const;
    std::optional<day_document::ShiftSpecificData*> schicht(int index) const;

    QWidget* schichtenAbschnitt();
    QWidget* schichtKarte(int index);
    QWidget* hotelInhalt();
    QWidget* reiseInhalt();
    QWidget* vmaInhalt();
    QWidget* hotelDatumFeld(bool anreise);
    QWidget* dienstOrtFeld(int index, bool beginn);

    MonatsEditorSeite& m_seite;
    TagesformularSteuerung& m_steuerung;
    TagesformularTeile m_teile;
    std::shared_ptr<day_document::DayData> m_tag;
    bool m_breit = false;
    QString m_bezug;
    QVBoxLayout* m_spalte;
    QWidget* m_kopf = nullptr;
    weekly_plan::DienstplanMeldungenLeiste* m_meldungen = nullptr;
    QScrollArea* m_scroll;
    QWidget* m_inhalt = nullptr;
    QPointer<QWidget> m_warnungsPlatz;
    std::unique_ptr<Private> d;
};

} // namespace veyl::legacy::month_editor
