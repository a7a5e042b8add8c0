#pragma once

#include "legacy/wagon_list_pro/pro_listen_aktionen.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace veyl {
class VeylMap;
}

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::legacy::wagon_list_pro {

class SortierbareListe;
class WagonListProPageState;
class WagonTableView;

// The lower part of the full editor: the wagons in train order as cards, as
// a table or as sorting cards, or the empty state while there are none; and
// the dialogs of the actions on one wagon (remark, destination, damage codes,
// damage history, deleting with undo) and the search in the wagon database.
// It keeps nothing of its own: every rebuild follows the page state.
class ProListenFlaeche : public QStackedWidget {
    Q_OBJECT
public:
    // What the page does for a wagon (by its index).
    struct Aktionen {
        std::function<void(int)> details;
        std::function<void(int)> bearbeiten;
        std::function<void(int)> kopieren;
        std::function<void(int)> schadprotokoll;
    };
    // The station picker of the destination dialog (titled, over the list).
    using BahnhofWahl =
        std::function<QCoro::Task<std::optional<VeylMap>>(QPointer<QWidget>, QList<VeylMap>, QString)>;

    static constexpr int kRueckgaengigMs = 5000;

    ProListenFlaeche(WagonListProPageState& zustand, compat::SearchHistoryService* verlauf, Aktionen aktionen,
                     QWidget* parent = nullptr);
    ~ProListenFlaeche() override;

    // Shows the form the state asks for, built from the state.
    void aufbauen();
    ListenForm form() const { return m_form; }
    QScrollArea* leerAnsicht() const { return m_leer; }
    QScrollArea* kartenAnsicht() const { return m_karten; }
    WagonTableView* tabelle() const { return m_tabelle; }
    SortierbareListe* sortierListe() const { return m_sortier; }
    // The floating arrows of the sorting mode (none while nothing is marked).
    QWidget* pfeile() const { return m_pfeile; }

    // The head bar of the sorting mode, for the page to show in place of its
    // app bar.
    QWidget* sortierKopfleiste(QWidget* parent);
    void sortierenBeenden();

    // --- Actions on one wagon --------------------------------------------------------------
    [[nodiscard]] QCoro::Task<void> showRemarkDialog(int index);
    [[nodiscard]] QCoro::Task<void> showWagonDestinationDialog(int index);
    [[nodiscard]] QCoro::Task<void> showSchadcodeDialog(int index);
    [[nodiscard]] QCoro::Task<void> showDamageHistory(int index);
    void deleteWagonWithUndo(int index);
    // The search in the wagon database by final digits; the chosen number
    // goes to `uebernehmen` (number field and look-up).
    [[nodiscard]] QCoro::Task<void> showWagonSearchDialog(std::function<QCoro::Task<void>(QString)> uebernehmen);

    // Tests: another station picker.
    void setBahnhofWahl(BahnhofWahl wahl) { m_bahnhofWahl = std::move(wahl); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* rollflaeche(const QString& name);
    void beimRollen(QScrollArea* flaeche);
    void leerBauen();
    void kartenBauen();
    // Makes cards down to one screen below the visible part; the rest
    // waits until the list is scrolled there.
    void kartenNachlegen();
    void kartenLeeren();
    void tabelleBauen();
    void sortierBauen();
    void pfeileBauen();
    QWidget* sortierZeile(const WagenSatz& satz);
    void sortierZeileAktualisieren(QWidget* zeile, int platz);
    void melden(const QString& text, QColor farbe, int ms);

    WagonListProPageState& m_zustand;
    compat::SearchHistoryService* m_verlauf;
    Aktionen m_aktionen;
    BahnhofWahl m_bahnhofWahl;
    ListenForm m_form = ListenForm::leer;
    QScrollArea* m_leer = nullptr;
    QScrollArea* m_karten = nullptr;
    QVBoxLayout* m_kartenSpalte = nullptr;
    // The cards made so far, where the next goes in the column, and what
    // every card needs, computed once per rebuild.
    int m_kartenGebaut = 0;
    int m_kartenPlatz = 0;
    QList<int> m_kartenOhne;
    QStringList m_kartenStellungen;
    WagonTableView* m_tabelle = nullptr;
    SortierbareListe* m_sortier = nullptr;
    QWidget* m_pfeile = nullptr;
    QHash<const QObject*, int> m_rollStand;
    QList<int> m_sortOhne;
    QSet<int> m_sortFalsch;
    // Counts deletions: the timer of an older undo offer leaves a newer alone.
    int m_loeschRunde = 0;
};

} // namespace veyl::legacy::wagon_list_pro
