#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace veyl::legacy::wagon_list_pro {

class LightWagenAktionen;
class SortierbareListe;
class WagonListLightScreenState;
class WagonTableView;

// The remark dialog of one wagon of the light editor: "Sonstiges RID" as a
// text of up to three lines. "Speichern" gives the text trimmed (also an
// empty one), "Abbrechen" gives none.
class LightBemerkungDialog : public QDialog {
    Q_OBJECT
public:
    LightBemerkungDialog(int position, const QString& wagennummer, const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* feld() const { return m_text; }
    std::optional<QString> ergebnis() const;

    // Opens the dialog over the context's window and waits for it.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> frage(QPointer<QWidget> context, int position,
                                                                   QString wagennummer, QString text);

private:
    QPlainTextEdit* m_text = nullptr;
};

// The list area of the light editor below its header and entry cards: the
// wagons as cards or as the table, or the empty view; and the sort list the
// screen shows in the sort mode's place (`sortierSeite`). It keeps nothing
// of its own: every `aufbauen` follows the editor's state. The area grows
// with its cards inside the screen's scrolling page; cards are made as that
// page is scrolled towards them.
class LightListenFlaeche : public QWidget {
    Q_OBJECT
public:
    enum class Form { nichts, leer, karten, tabelle, sortierung };

    // Cards are made in steps of this many, more as the list is scrolled.
    static constexpr int kKartenSchritt = 25;

    LightListenFlaeche(WagonListLightScreenState& zustand, LightWagenAktionen& aktionen, QWidget* parent = nullptr);
    ~LightListenFlaeche() override;

    // The form the state asks for, in this order: sort mode, no wagons while
    // busy, no wagons, the table, the cards.
    static Form formFuer(const WagonListLightScreenState& z);

    // Shows the form the state asks for, built from the state.
    void aufbauen();
    Form form() const { return m_form; }
    QWidget* leerAnsicht() const { return m_leer; }
    QWidget* kartenAnsicht() const { return m_karten; }
    WagonTableView* tabelle() const { return m_tabelle; }
    SortierbareListe* sortierListe() const { return m_sortier; }
    // The sort list with its floating arrows, for the screen's sort mode.
    QWidget* sortierSeite() const { return m_sortierSeite; }
    // The floating arrows of the sort mode (none while nothing is marked).
    QWidget* pfeile() const { return m_pfeile; }
    // The cards made so far.
    int kartenGebaut() const { return m_kartenGebaut; }

    // The head bar of the sort mode, for the screen to show in place of its
    // own bar: back and done end the mode, undo and reverse while they apply.
    QWidget* sortierKopfleiste(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The scrolling page around the area, followed for the cards to make.
    void rolleSuchen();
    void leerBauen();
    void kartenLeeren();
    void kartenBauen();
    void kartenNachlegen();
    void kartenSchritt(int ziel);
    void tabelleBauen();
    void sortierBauen();
    void sortierZeileAktualisieren(QWidget* zeile, int platz);
    void pfeileBauen();

    WagonListLightScreenState& m_z;
    LightWagenAktionen& m_aktionen;
    Form m_form = Form::nichts;
    QPointer<QScrollArea> m_rolle;
    QWidget* m_leer = nullptr;
    QWidget* m_karten = nullptr;
    QVBoxLayout* m_kartenSpalte = nullptr;
    int m_kartenGebaut = 0;
    QList<int> m_kartenOhne;
    QStringList m_kartenStellungen;
    WagonTableView* m_tabelle = nullptr;
    QPointer<QWidget> m_sortierSeite;
    SortierbareListe* m_sortier = nullptr;
    QWidget* m_pfeile = nullptr;
    QList<int> m_sortOhne;
    QSet<int> m_sortFalsch;
};

} // namespace veyl::legacy::wagon_list_pro
