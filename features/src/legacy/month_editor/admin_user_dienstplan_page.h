#pragma once

#include "legacy/month_editor/monats_editor_stand.h"

#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace veyl {
struct VeylPageRequest;
class VeylAppBar;
class VeylIconButton;
namespace prefs {
class Preferences;
}
namespace compat {
class SearchHistoryService;
}
namespace roster_ui {
class BefundGlocke;
}
} // namespace veyl

namespace veyl::legacy::month_editor {

class BereichsAktionen;
class KalenderLeiste;
class MitarbeiterListe;
class TagesberichtExport;
class TagesformularSteuerung;
class TagesWarnungen;
class TagSpeicherung;
class WochenUeberblick;
class ZugfahrtPlanung;
struct EditorUmgebung;
struct TagesberichtExportQuellen;
struct ZugfahrtQuellen;
class MonatsKalender;
class MonatsEditorTitel;
class MonatsEditorObenSpalte;

// The app bar's date: "Mittwoch, 05.03.2025 (KW 10)" in the wide title,
// "05.03.25 (KW 10)" in the narrow one (ISO week).
QString monatsEditorTitelDatum(const QDate& tag, bool schmal);
// The title's name: the display name, else the e-mail, else empty.
QString monatsEditorTitelName(const compat::AppUser& konto);
// Below this width the title stands in two lines.
constexpr int kMonatsEditorTitelSchmal = 600;

// The file kind of the personnel file the roles may open: "personal"
// (owner, admin, dispatcher), else "buchhaltung" (owner, admin,
// accounting), else none.
std::optional<QString> personalakteArtFuer(const QStringList& rollen);

// The accounts sorted by display name, a missing name as empty text, in
// plain code-unit order (so letter case counts); equal names keep their order.
QList<compat::AppUser> kontenSortiert(QList<compat::AppUser> konten);

// The office's month editor of one employee: the tenant's accounts with a
// search, the month calendar and the form of the chosen day. The page owns
// the state the editor's parts share (`MonatsEditorStand`) and answers their
// page operations; it runs the start-up loads, the live watches of the
// accounts, the open requests and the chosen day, the month and one-shot
// loads with their drop of results for an employee no longer chosen, and it
// lays the parts out: the employee list beside the calendar from 1100
// pixels, the calendar above the form below that.
class AdminUserDienstplanPage : public QWidget, public MonatsEditorSeite {
    Q_OBJECT

public:
    using Konto = ::veyl::compat::AppUser;
    using DienstplanVerwaltungDaten = ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten;

    // Seams for tests; the defaults are the running system's.
    struct Optionen {
        // The page's clock; the local time when none.
        std::function<DateTime()> jetzt;
        // The device preferences (the default standby customer); the
        // registered ones when none.
        ::veyl::prefs::Preferences* einstellungen = nullptr;
        // The search histories of the suggestion fields; the process-wide
        // one when none.
        ::veyl::compat::SearchHistoryService* suchverlauf = nullptr;
        // The questions and messages of saving and the day actions; dialogs
        // over the page and its snack bar when none.
        std::shared_ptr<const EditorUmgebung> editor;
        // Where the train runs of the day and the run editor come from; the
        // store's and the program's when none.
        std::shared_ptr<const ZugfahrtQuellen> zugfahrten;
        // Where the day report is written and how it is opened; the
        // program's when none.
        std::shared_ptr<const TagesberichtExportQuellen> tagesbericht;
    };

    // The start-up work: running, done, or failed (the body shows "Fehler: ").
    enum class Start { laeuft, fertig, fehlgeschlagen };

    // `initialDay` none: now. `fromWeeklyPlan`: the weekly plan opened the
    // page, so "Wochenplan öffnen" goes back to it.
    AdminUserDienstplanPage(Konto employee, std::optional<DateTime> initialDay, bool fromWeeklyPlan,
                            DienstplanVerwaltungDaten daten, QWidget* parent = nullptr);
    AdminUserDienstplanPage(Konto employee, std::optional<DateTime> initialDay, bool fromWeeklyPlan,
                            DienstplanVerwaltungDaten daten, Optionen optionen, QWidget* parent = nullptr);
    ~AdminUserDienstplanPage() override;

    // MonatsEditorSeite.
    MonatsEditorStand& stand() override { return *m_stand; }
    const DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return this; }
    DateTime jetzt() const override;
    bool angezeigt() const override { return !m_entsorgt; }
    void tagGewaehlt(const DateTime& gewaehlt, const DateTime& fokus) override;
    void tagBeobachten(const DateTime& tag) override;
    void monatLaden(const DateTime& tag) override;
    [[nodiscard]] QCoro::Task<void> tagSpeichern() override;
    bool ungespeichert() const override;
    QList<std::optional<QString>> schichtTexte() const override;
    int warnungenAnzahl() override;
    [[nodiscard]] QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle rolle) override;
    [[nodiscard]] QCoro::Task<void> tagesberichtExportieren(std::optional<int> schicht) override;

    // Employee and day choice.
    // Switches to another employee; nothing for the one already chosen.
    void mitarbeiterWaehlen(const Konto& konto);
    // The neighbour in the list (the matches while the list shows, else all
    // accounts), wrapping at both ends.
    void naechsterMitarbeiter(int schritt);
    // The calendar day `schritt` days from the chosen day.
    void naechsterTag(int schritt);
    // Into the search field, only while the list shows.
    void sucheFokussieren();
    // The window shows the employee list (at least 1100 wide).
    bool listeSichtbar() const;

    // What the page shows (tests and the parts).
    Start start() const { return m_start; }
    QString startFehler() const { return m_startFehler; }
    const Konto& employee() const { return m_employee; }
    bool fromWeeklyPlan() const { return m_fromWeeklyPlan; }
    QString titelName() const;
    QString titelDatum() const;
    bool titelSchmal() const;
    MitarbeiterListe* mitarbeiterListe() const { return m_liste; }
    MonatsKalender* kalender() const { return m_kalender; }
    KalenderLeiste* kalenderLeiste() const { return m_leiste; }
    QPushButton* hinzufuegenKnopf() const { return m_hinzufuegen; }
    QPushButton* speichernKnopf() const { return m_speichern; }
    ::veyl::roster_ui::BefundGlocke* glocke() const { return m_glocke; }
    // The icon row's button of a tooltip; null when it is not shown.
    QAbstractButton* aktionsKnopf(const QString& tooltip) const;
    QStringList aktionsTooltips() const;
    // The top column (calendar bar, actions, calendar) and the content
    // below or beside it.
    QWidget* obenSpalte() const;
    QWidget* inhalt() const;
    // What the content shows: "laden", "leer" ("Lade...") or "tag".
    QString inhaltsArt() const;

signals:
    // The page built its parts anew for the state.
    void aktualisiert();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Start-up and the loads.
    [[nodiscard]] QCoro::Task<void> seiteStarten();
    [[nodiscard]] QCoro::Task<void> seiteInhaltStarten();
    void kontenBeobachten();
    void antraegeBeobachten();
    [[nodiscard]] QCoro::Task<void> monatLesen(DateTime tag);
    [[nodiscard]] QCoro::Task<void> freigabenLaden();
    [[nodiscard]] QCoro::Task<void> vertragLaden();
    [[nodiscard]] QCoro::Task<void> taetigkeitenLaden();
    [[nodiscard]] QCoro::Task<void> mitarbeiterWechseln(Konto konto);
    [[nodiscard]] QCoro::Task<void> tagWechseln(DateTime gewaehlt, DateTime fokus);
    void tagEreignis(const std::optional<VeylMap>& dokument, const QString& schluessel);
    void tagNehmen(const std::optional<VeylMap>& dokument);
    void tagUebernehmen(std::shared_ptr<::veyl::day_document::DayData> tag);
    void formularAusmustern();
    void hotelsZuordnen();
    void befundBestaetigen(const QString& code);

    // Building and updating what shows.
    void aufbauen();
    void kopfBauen();
    void aktionsReiheBauen(QWidget* eltern, QHBoxLayout* reihe);
    void koerperBauen();
    void anordnen();
    void aktualisieren();
    void aktualisierenPlanen();
    void inhaltAktualisieren();
    void knoepfePlatzieren();
    void statistikOeffnen();
    void personalakteOeffnen();
    void wochenplanOeffnen();

    // The parts of the editor (day form, saving and the range and day
    // actions, warnings and week figures, train runs and the day report).
    void teileBauen();
    [[nodiscard]] QCoro::Task<void> teileStartLaden();
    QWidget* tagesformularBauen(QWidget* eltern);
    void statuszeileErneuern();
    void statistikFuer(const QString& mitarbeiterId);

    Konto m_employee;
    bool m_fromWeeklyPlan = false;
    DienstplanVerwaltungDaten m_daten;
    Optionen m_optionen;
    MonatsEditorStand* m_stand = nullptr;
    bool m_entsorgt = false;

    Start m_start = Start::laeuft;
    QString m_startFehler;
    VeylSubscription m_kontenAbo;
    VeylSubscription m_antraegeAbo;
    VeylSubscription m_tagAbo;
    // The key "<user id>|<yyyyMMdd>" the day watch runs for.
    QString m_tagSchluessel;
    bool m_aktualisierungGeplant = false;
    // The parts of the editor.
    std::unique_ptr<TagesformularSteuerung> m_formSteuerung;
    TagSpeicherung* m_speicherung = nullptr;
    BereichsAktionen* m_aktionen = nullptr;
    TagesWarnungen* m_warnungen = nullptr;
    WochenUeberblick* m_woche = nullptr;
    ZugfahrtPlanung* m_zugfahrten = nullptr;
    TagesberichtExport* m_tagesbericht = nullptr;
    // The day the form was built for.
    std::shared_ptr<::veyl::day_document::DayData> m_formularTag;
    int m_breitKlasse = -1;
    // What the employee list was last given (it rebuilds its rows on each call).
    std::optional<QString> m_listenKonten;
    QString m_listenAuswahl;

    QVBoxLayout* m_spalte = nullptr;
    VeylAppBar* m_appBar = nullptr;
    MonatsEditorTitel* m_titel = nullptr;
    ::veyl::roster_ui::BefundGlocke* m_glocke = nullptr;
    QWidget* m_statusPlatz = nullptr;
    QWidget* m_statuszeile = nullptr;
    QScrollArea* m_aktionsLeiste = nullptr;
    QList<QAbstractButton*> m_aktionsKnoepfe;
    QStackedWidget* m_koerper = nullptr;
    QLabel* m_fehlerText = nullptr;
    QWidget* m_haupt = nullptr;
    QWidget* m_links = nullptr;
    QVBoxLayout* m_linksSpalte = nullptr;
    QWidget* m_rechts = nullptr;
    QVBoxLayout* m_rechtsSpalte = nullptr;
    QWidget* m_linksTrenner = nullptr;
    MonatsEditorObenSpalte* m_oben = nullptr;
    KalenderLeiste* m_leiste = nullptr;
    QWidget* m_kopfAktionen = nullptr;
    QWidget* m_bereichsPlatz = nullptr;
    QWidget* m_bereichsKnopf = nullptr;
    MonatsKalender* m_kalender = nullptr;
    QWidget* m_kalenderTrenner = nullptr;
    MitarbeiterListe* m_liste = nullptr;
    QStackedWidget* m_inhalt = nullptr;
    QWidget* m_formularPlatz = nullptr;
    QWidget* m_formular = nullptr;
    QPushButton* m_hinzufuegen = nullptr;
    QPushButton* m_speichern = nullptr;
};

// The page of a request by class ("userId", "userName", "initialDate" as a
// date or date-time, "fromWeeklyPlan") with the given seams.
AdminUserDienstplanPage* adminUserDienstplanPageAus(const VeylPageRequest& request,
                                                    AdminUserDienstplanPage::Optionen optionen, QWidget* parent);

} // namespace veyl::legacy::month_editor
