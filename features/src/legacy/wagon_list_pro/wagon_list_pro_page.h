#pragma once

#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace veyl {
class VeylAppBar;
class VeylMenuButton;
class VeylIconButton;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

struct ProHilfeEintrag;
class ProAusgabeAblauf;
class ProCockpitAnbindung;
class ProListenFlaeche;
class ProScans;
class WagonSummaryBar;

// The full wagon-list editor: the app bar with its tools, the train header,
// the entry cockpit, the totals and the list of the wagons entered, over the
// state `WagonListProPageState`. The page holds no rule of its own: it shows
// the state, hands every input to it and opens the dialogs it needs.
class WagonListProPage : public QWidget {
    Q_OBJECT
public:
    // The five sections of the cockpit, in their order from left to right.
    enum class CockpitTeil { nummer, technik, sonstiges, bremse, extras };

    explicit WagonListProPage(WagonListProEingaben eingaben = {}, QWidget* parent = nullptr);
    ~WagonListProPage() override;

    WagonListProPageState& zustand() { return *m_zustand; }
    // The scans, speech input and keeper dialogs of the page.
    ProScans& scans();

    // --- App bar and tools -------------------------------------------------
    // A tool of the bar by its help key ("speichern", "alles_loeschen", …).
    QAbstractButton* werkzeug(const QString& hilfeSchluessel) const;
    VeylAppBar* appBar() const { return m_appBar; }
    // A labelled tool button: label above a 50 × 30 box with an icon, filled
    // in its colour while active. With a help entry a long press shows the
    // help; without one the tooltip shows.
    QWidget* werkzeugKnopf(const QColor& farbe, bool dunkel, const QString& beschriftung,
                           std::function<void()> beiTippen, const QString& icon, const QString& tooltip,
                           bool aktiv = false, const ProHilfeEintrag* hilfe = nullptr);
    static QWidget* mitHilfe(const ProHilfeEintrag* hilfe, const QString& tooltip, QWidget* element);
    // Asks, then empties list, header and entry.
    [[nodiscard]] QCoro::Task<void> confirmAndClearAll();

    // --- Train header ---------------------------------------------------------
    QLineEdit* kopfFeld(ProText feld) const;
    // Binds an input of the cockpit to its text in the state: typing goes to
    // the state, the state's changes come back into the input.
    void feldAnmelden(ProText art, QLineEdit* feld);
    QLineEdit* abschnittFeld(ProAbschnitt feld, int slot) const;
    // The header with its animated height (0 while hidden).
    QWidget* kopfHuelle() const { return m_kopfHuelle; }
    QWidget* kopfEingeklappt() const { return m_kopfZeile; }
    QWidget* kopfAusgeklappt() const { return m_kopfForm; }
    [[nodiscard]] QCoro::Task<void> openStationSearch(bool istZiel, std::optional<int> abschnittIndex);
    [[nodiscard]] QCoro::Task<void> openEvuSearch();
    [[nodiscard]] QCoro::Task<void> openZugfuehrerSearch(std::optional<int> abschnittIndex);
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> showManualStationAddDialog(QString startName);
    void checkClipboardForZugnummer();

    // --- Cockpit and list -------------------------------------------------------
    // The band that holds the cockpit's sections.
    QWidget* cockpit() const { return m_cockpit; }
    QScrollArea* cockpitScroll() const { return m_cockpitScroll; }
    // The section's widget over the page state; none while the section is
    // not built, the band then shows its frame without it.
    QWidget* baueCockpitTeil(CockpitTeil teil, QWidget* parent);
    // Runs an action (a camera scan) and keeps the cockpit where it was:
    // the scroll offset is held for 45 frames afterwards, the input that had
    // the focus gets it back; also when the action fails (the failure is
    // passed on). A drag the user starts on the cockpit wins.
    [[nodiscard]] QCoro::Task<void> mitCockpitStelle(std::function<QCoro::Task<void>()> aktion);
    std::optional<int> cockpitZielOffset() const { return m_cockpitZielOffset; }
    // A tap on a listed wagon: editing it in the cockpit.
    void wagenAngetippt(int index);
    // The column of the card form.
    QWidget* wagenliste() const;
    // The list area: empty state, cards, table or sorting cards.
    ProListenFlaeche* listenFlaeche() const { return m_flaeche; }
    // The head bar of the sorting mode (none while sorting is off).
    QWidget* sortierKopf() const { return m_sortierKopf; }
    // The bars above the list (order, critical finding, counted change-over
    // hint in table view), rebuilt with the page.
    QWidget* leisten() const { return m_leisten; }
    // The wagon detail page from wagon index on; the returned records are
    // merged into the list.
    [[nodiscard]] QCoro::Task<void> navigateToWagonDetailPage(int index);
    // Applies the typed positions of the ordering mode.
    void reihungUebernehmen();
    QWidget* ladeSchleier() const { return m_schleier; }
    QWidget* lueckeLeiste() const { return m_lueckeLeiste; }

    // --- Export and hand-offs ----------------------------------------------
    // The export, the checks before an output, the checklist page, the
    // damage protocol and the train-wide RID dialog.
    ProAusgabeAblauf& ausgabe() { return *m_ausgabe; }
    // The damage protocol of the wagon at index; a returned damage code goes
    // into that wagon's codes and remark.
    [[nodiscard]] QCoro::Task<void> navigateToDamageProtocol(int index);

signals:
    // A short message as the page showed it (tests and the picture tool).
    void gemeldet(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void aufbauen();
    void appBarBauen();
    QWidget* kopfBauen();
    QWidget* cockpitBauen();
    void aktualisieren();
    void texteUebernehmen();
    void listeAufbauen();
    void leistenAufbauen();
    void detailsOeffnen(int index);
    void kopfAnimieren();
    void zeigeMeldung(const QString& text, ProMeldungArt art, int ms);
    // A page of the registry, or the shared placeholder for a tool whose
    // page this build does not have yet, pushed over the editor.
    void seiteOeffnen(const QString& seitenKlasse, const QString& titel);
    void platzhalterOeffnen(const QString& titel);
    void seiteZeigen(QWidget* seite, const QString& titel);
    [[nodiscard]] QCoro::Task<void> navigateToSavedLists();
    void pruefberichtZeigen();
    bool dunkel() const;
    compat::SearchHistoryService& verlauf() const;

    compat::SearchHistoryService* m_verlauf = nullptr;
    std::unique_ptr<WagonListProPageState> m_zustand;
    QPointer<WagonListProPage> m_selbst;
    VeylAppBar* m_appBar = nullptr;
    VeylMenuButton* m_menuKnopf = nullptr;
    QList<QAbstractButton*> m_werkzeuge;
    QWidget* m_spinner = nullptr;
    VeylIconButton* m_ansichtKnopf = nullptr;
    VeylIconButton* m_erstellenKnopf = nullptr;
    VeylIconButton* m_pruefKnopf = nullptr;
    QWidget* m_koerper = nullptr;
    QWidget* m_kopfHuelle = nullptr;
    QWidget* m_kopfZeile = nullptr;
    QWidget* m_kopfForm = nullptr;
    QLabel* m_kopfZug = nullptr;
    QLabel* m_kopfLaufweg = nullptr;
    QLabel* m_kopfBremse = nullptr;
    QLabel* m_wagenZahl = nullptr;
    QAbstractButton* m_abschnittPlus = nullptr;
    QAbstractButton* m_ridLoeschen = nullptr;
    QList<QAbstractButton*> m_gefahrgutKnoepfe;
    QList<QAbstractButton*> m_bremsKnoepfe;
    QList<QWidget*> m_abschnittZeilen;
    QScrollArea* m_abschnittRolle = nullptr;
    QList<QWidget*> m_abschnittEntfernen;
    QVariantAnimation* m_kopfAnimation = nullptr;
    double m_kopfAnteil = 1.0;
    std::array<QLineEdit*, kProTextAnzahl> m_felder{};
    std::array<std::array<QLineEdit*, kProAbschnitte>, 4> m_abschnittFelder{};
    QWidget* m_cockpit = nullptr;
    // The cockpit's sections, the look-up and the save over the state.
    ProCockpitAnbindung* m_anbindung = nullptr;
    ProAusgabeAblauf* m_ausgabe = nullptr;
    // The skipped-wagon watcher's bar above the cockpit (no size in this build).
    QWidget* m_lueckeLeiste = nullptr;
    ProScans* m_scans = nullptr;
    QScrollArea* m_cockpitScroll = nullptr;
    QPoint m_cockpitDruck;
    std::optional<int> m_cockpitZielOffset;
    int m_cockpitNachfassZaehler = 0;
    void cockpitNachfassen();
    WagonSummaryBar* m_summen = nullptr;
    ProListenFlaeche* m_flaeche = nullptr;
    QWidget* m_sortierKopf = nullptr;
    QVBoxLayout* m_seitenSpalte = nullptr;
    QWidget* m_leisten = nullptr;
    QVBoxLayout* m_leistenSpalte = nullptr;
    QWidget* m_schleier = nullptr;
    QLabel* m_schleierText = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
