#pragma once

#include "dienstplan_export.h"
#include "dienstplan_tag_umfeld.h"
#include "dienstplan_view_model.h"

#include "day_document/shift_plausibility.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace veyl {
class ReportConfirmationRepository;
class VeylBottomSheet;
class VeylIconButton;
} // namespace veyl
namespace veyl::swap {
class ShiftSwapRepository;
}
namespace veyl::roster_ui {
class BefundGlocke;
}

namespace veyl::legacy::roster {

class DienstplanTagAdapter;
class DienstplanTagSeite;
class DienstplanTagesbearbeitung;
class WeeklyOverviewPage;
class RosterPager;

// The employee's own roster page (DienstplanView): the app bar with the
// findings bell of the shown day, the status lines (saving, save failure,
// month loading, last save), one page per calendar day moved by the day
// header's buttons, a sideways wheel or the arrow keys, and the floating
// save and view-switch buttons. It owns its page position and the day pages
// it shows; the days themselves and every edit belong to the view model,
// which the page borrows.
class DienstplanView : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        // A date handed in by the route that opened the page.
        std::optional<QDate> routeDatum;
        // Local now; the view model's clock by default.
        std::function<DateTime()> clock;
        // The date-and-time picker of the cards; the roster's by default.
        roster_day::DateTimePicker picker;
        // What the export menus write with and deliver through.
        DienstplanExport::Umgebung berichte;
    };

    DienstplanView(DienstplanViewModel& vm, Optionen optionen = {}, QWidget* parent = nullptr);
    ~DienstplanView() override;

    RosterPager* pager() const { return m_pager; }
    DienstplanTagUmfeld& umfeld() { return m_umfeld; }
    // The weekday label of a page ("Mittwoch, 01.01.2025").
    QString tageslabel(int page) const;
    // The day page shown for the current position; null while a spinner or
    // "Lade Daten..." stands there.
    DienstplanTagSeite* sichtbareTagSeite() const;
    // What stands on the page's place: "tag", "spinner" or "laden".
    QString seitenInhalt(int page) const;
    bool ueberlappungGewarnt() const { return m_ueberlappungGewarnt; }

    QAbstractButton* speichernKnopf() const;
    QAbstractButton* ansichtKnopf() const;
    QWidget* speicherFehlerBanner() const;
    QLabel* zuletztGespeichert() const { return m_zuletzt; }
    QWidget* monatsLeiste() const { return m_monatsLeiste; }
    roster_ui::BefundGlocke* befundGlocke() const { return m_glocke; }
    // _dispoWarnschild: the days the dispatch changed and the user has not
    // confirmed, one warning each; empty without an acknowledgement centre.
    roster_ui::BefundGlocke* dispoWarnschild() const { return m_dispoWarnschild; }
    // The sheet of the changed days; "Tag anzeigen" jumps there.
    VeylBottomSheet* zeigeDispoAenderungen();

    // _springeZuTag: to the date's page without animation, clamped.
    void springeZuTag(const QDate& date);
    // The save button's action.
    [[nodiscard]] QCoro::Task<void> speichern();
    // "Erneut speichern": the waiting saves again, a failure ignored.
    [[nodiscard]] QCoro::Task<void> erneutSpeichern();
    // "Wochen & Monatsübersicht": opens the overview on the shown day; a day
    // chosen there closes it and becomes the shown page.
    WeeklyOverviewPage* zeigeWochenuebersicht();
    QAbstractButton* uebersichtKnopf() const;
    // The export menus and the calendar jump of the app bar.
    DienstplanExport* berichte() const { return m_berichte; }
    // Confirms a finding of the shown day on every shift where it is open.
    void befundBestaetigen(const QString& code);

    // The findings sheet the bell opens (context, findings, confirm action);
    // the roster's findings sheet by default.
    using BefundBlatt = std::function<void(QWidget*, std::vector<day_document::Befund>,
                                           std::function<void(const QString&)>)>;
    void setBefundBlatt(BefundBlatt blatt) { m_befundBlatt = std::move(blatt); }
    // The plan-lock hint shown on every refused edit of a planned detail; the
    // edit-mode bar's hint by default.
    void setPlanSperrHinweis(std::function<void(QWidget*)> hinweis) { m_planSperrHinweis = std::move(hinweis); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void nachErstemFrame();
    void pushZumTag();
    void aktualisieren();
    void seitenAnordnen();
    void seitenErneuern();
    QWidget* seiteFuer(int page);
    void ueberlappungPruefen();
    [[nodiscard]] QCoro::Task<void> ueberlappungWarnen();
    void planSperrHinweis();
    void befundeZeigen();
    void dispoWarnschildAktualisieren();

    DienstplanViewModel& m_vm;
    BefundBlatt m_befundBlatt;
    std::function<void(QWidget*)> m_planSperrHinweis;
    Optionen m_optionen;
    std::unique_ptr<DienstplanTagesbearbeitung> m_bearbeitung;
    std::unique_ptr<DienstplanTagAdapter> m_adapter;
    DienstplanTagUmfeld m_umfeld;
    RosterPager* m_pager;
    std::vector<QString> m_tageslabels;
    bool m_ueberlappungGewarnt = false;
    bool m_gestartet = false;
    int m_wheel = 0;
    QPointer<DienstplanViewModel> m_viewModel;

    QWidget* m_viewport = nullptr;
    std::map<int, QPointer<QWidget>> m_seiten;
    QProgressBar* m_speichernBalken = nullptr;
    QWidget* m_fehlerBanner = nullptr;
    QPushButton* m_erneut = nullptr;
    QWidget* m_monatsLeiste = nullptr;
    QProgressBar* m_monatsBalken = nullptr;
    QLabel* m_monatsText = nullptr;
    QLabel* m_zuletzt = nullptr;
    QLabel* m_titel = nullptr;
    roster_ui::BefundGlocke* m_glocke = nullptr;
    roster_ui::BefundGlocke* m_dispoWarnschild = nullptr;
    VeylIconButton* m_uebersicht = nullptr;
    DienstplanExport* m_berichte = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_ansicht = nullptr;
    QWidget* m_knoepfe = nullptr;
};

// The entry of the roster page: makes the one view model of the page's life
// with the complete rule set (`dienstplanRegeln`) and puts the page below it.
class Dienstplan : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        DienstplanUmgebung umgebung;
        // Every rule by default.
        std::optional<DienstplanRegeln> regeln;
        DienstplanView::Optionen ansicht;
    };

    Dienstplan(compat::AuthProvider& auth, Optionen optionen = {}, QWidget* parent = nullptr);
    // With a user view of its own (where start-up registered none).
    Dienstplan(std::unique_ptr<compat::AuthProvider> auth, Optionen optionen = {}, QWidget* parent = nullptr);
    ~Dienstplan() override;

    DienstplanViewModel& viewModel() { return *m_vm; }
    DienstplanView* view() const { return m_view; }

private:
    void aufbauen(compat::AuthProvider& auth, Optionen optionen);

    std::unique_ptr<compat::AuthProvider> m_eigeneAnmeldung;
    std::unique_ptr<DienstplanViewModel> m_vm;
    std::unique_ptr<ReportConfirmationRepository> m_bestaetigungen;
    std::unique_ptr<swap::ShiftSwapRepository> m_tauschboerse;
    DienstplanView* m_view;
};

} // namespace veyl::legacy::roster
