#pragma once

#include "value/veyl_value.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

// One wagon record of an editor's list, held by reference: the editor, its
// ordering state and the rows of its lists point at the same record, so two
// wagons with equal data stay two wagons.
using WagenSatz = std::shared_ptr<VeylMap>;

// The text typed as a wagon's new position; a sorting card's position field
// shows it and writes into it.
class PositionsEingabe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString& text() const { return m_text; }
    void setText(const QString& text);

signals:
    void textGeaendert(const QString& text);

private:
    QString m_text;
};

// The ordering of one editor's wagon list: drag a wagon, type every wagon's
// new position and take the typed order over, or mark one wagon and push it
// with the arrows; reverse the whole order and undo the last change. Every
// operation changes the editor's own list in place; none rebuilds or saves
// anything, the editor does that after a change that took place.
class WagenSortierung : public QObject {
    Q_OBJECT
public:
    // The state over the editor's list, which must outlive it.
    explicit WagenSortierung(QList<WagenSatz>& wagen, QObject* parent = nullptr);
    ~WagenSortierung() override;

    const QList<WagenSatz>& wagen() const { return m_wagen; }
    bool aktiv() const { return m_aktiv; }
    const WagenSatz& markiert() const { return m_markiert; }
    // The place of the marked wagon, -1 when none is marked or it left the list.
    int markierterPlatz() const;
    bool kannRueckgaengig() const { return !m_vorher.isEmpty(); }
    // One per wagon in list order after every change of the order.
    const QList<PositionsEingabe*>& positionen() const { return m_positionen; }

    // The card of the marked wagon carries the key, so that the list can
    // bring it into view; a card that is no longer marked lets go of it.
    void setMarkierteKarte(QWidget* karte);
    QWidget* markierteKarte() const { return m_markierteKarte; }

    // Sorting on or off; lifts the mark. Switching on numbers the fields
    // afresh (typed numbers are dropped); the undo step stays either way.
    void umschalten(bool an);
    // Marks the wagon, or lifts the mark when it is the marked one.
    void markieren(const WagenSatz& wagen);
    // Moves the marked wagon by the step; no when nothing is marked or the
    // target lies outside the list.
    bool schieben(int schritt);
    // A drag: neu is the wagon's final place counted after taking it out.
    void umordnen(int alt, int neu);
    bool umkehren();
    bool rueckgaengig();
    // Applies the typed positions; none when applied, else the message.
    std::optional<QString> reihungUebernehmen();
    // The rows whose typed position is not a number from 1 to the number of
    // fields, or a number typed more than once; an empty row is not wrong.
    QSet<int> falschePositionen() const;
    // One field per wagon, reading 1..n; surplus fields are released after
    // the current frame.
    void positionenZuruecksetzen();
    // After the next frame, scrolls the marked card fully into view within
    // 200 ms: at the top edge when it moved up (richtung < 0), else at the
    // bottom edge.
    void markierteSichtbarHalten(int richtung);
    // The undo step: a copy of the order before a change.
    void sichern();
    void vergessen();
    // Releases the position fields (after the current frame) and empties
    // their list; the editor calls it when its page goes. The destructor
    // releases whatever is left.
    void dispose();

private:
    QList<WagenSatz>& m_wagen;
    bool m_aktiv = false;
    WagenSatz m_markiert;
    QPointer<QWidget> m_markierteKarte;
    QList<PositionsEingabe*> m_positionen;
    QList<WagenSatz> m_vorher;
};

// The head bar of the sorting mode, in the warning role: back arrow, undo,
// reverse and the tick that ends sorting. An absent undo or reverse shows
// its button disabled. Its buttons carry their help; a long press opens it.
QWidget* sortierKopfleiste(QWidget* context, std::function<void()> beenden, std::function<void()> rueckgaengig,
                           std::function<void()> umkehren);

// The two arrows that push the marked wagon (steps -1 and +1), or none when
// sorting is off or nothing is marked. An arrow at the end of the list is
// disabled and drawn faint.
QWidget* schiebePfeile(QWidget* context, const WagenSortierung& sortierung, std::function<void(int)> beiSchieben);

} // namespace veyl::legacy::wagon_list_pro
