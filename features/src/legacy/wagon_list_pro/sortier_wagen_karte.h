#pragma once

#include "wagen_sortierung.h"

#include <QFrame>
#include <QLineEdit>
#include <QString>

#include <functional>

class QVBoxLayout;


namespace veyl {
struct VeylColorRole;
}

namespace veyl::legacy::wagon_list_pro {

// The field of a sorting card where the wagon's new position is typed: up to
// three digits, nothing else; red while the screen finds the position wrong.
// It shows and writes the sorting's own position text.
class SortierPositionsFeld : public QLineEdit {
    Q_OBJECT
public:
    SortierPositionsFeld(PositionsEingabe* eingabe, bool falsch, std::function<void()> beiAenderung,
                         QWidget* parent = nullptr);
    bool falsch() const { return m_falsch; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rahmen();

    QPointer<PositionsEingabe> m_eingabe;
    bool m_falsch;
    std::function<void()> m_beiAenderung;
};

// What a sorting card shows of its wagon.
struct SortierKartenDaten {
    QString nummer;     // "Wagen " + place when the wagon has no number
    QString gattung;
    QString achsen;     // as stored, "4" when absent
    QStringList fakten; // the facts line, item by item
    QString gefahrgut;  // "Sonstiges RID" without "UN "
    QString schaden;

    static SortierKartenDaten aus(const VeylMap& wagen, int index, const QString& versand, const QString& ziel);
};

// The compact card of one wagon while the list is being sorted: place,
// position field, number and type, the facts line, marks for dangerous goods
// and damage codes, and the handle that drags it. A long press marks the
// wagon for the arrows (a second one lifts the mark).
class SortierWagenKarte : public QFrame {
    Q_OBJECT
public:

    SortierWagenKarte(WagenSatz wagen, int index, WagenSortierung& sortierung, bool positionFalsch,
                      std::function<void()> beiAenderung, QString versand, QString ziel,
                      std::function<void()> beiSchaden = {}, QWidget* parent = nullptr);

    const WagenSatz& wagen() const { return m_wagen; }
    bool markiert() const;

    // A small label on the role's container: icon and bold text in its
    // on-container colour.
    static QFrame* marke(const QString& icon, const VeylColorRole& rolle, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WagenSatz m_wagen;
    WagenSortierung& m_sortierung;
    std::function<void()> m_beiAenderung;
};

// Empties a row of the sorting list and fills it anew through `fuellen`; a
// position being typed in the row keeps its focus and cursor in the new card.
void sortierZeileErneuern(QWidget* zeile, const std::function<void(QVBoxLayout*)>& fuellen);

} // namespace veyl::legacy::wagon_list_pro
