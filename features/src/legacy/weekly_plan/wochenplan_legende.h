#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QScrollArea;

namespace veyl::legacy::weekly_plan {

class WochenplanLegendenFlaeche;

// The key to the colours and marks of the weekly plan's cells: eight status
// samples, the cancelled shift, the conflict, confirmed, acknowledged or
// locked, unreadable, working-time note and hotel. One line that scrolls
// sideways under the grid (`einzeilig`), or wrapping lines in the legend
// window. Painted by one widget; the samples take the cells' own colours.
class WochenplanLegende : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanLegende(bool einzeilig, QWidget* parent = nullptr);

    bool einzeilig() const { return m_einzeilig; }
    // The entries' texts in their order.
    QStringList texte() const;
    // Where each entry lies inside the legend's painted area.
    std::vector<QRect> eintragsFelder() const;
    QScrollArea* rollbereich() const { return m_rollbereich; }

private:
    bool m_einzeilig;
    WochenplanLegendenFlaeche* m_flaeche = nullptr;
    QScrollArea* m_rollbereich = nullptr;
};

// The operating hint of the weekly plan, for mouse or touch.
QString bedienungText(bool mitMaus);
// The key list shown beside the hint where a mouse is used.
QString wochenplanTastenText();

// Builds the legend window's content: title, wrapping legend, operating hint
// and, with a mouse, the key list. Exposed so tests and pictures see exactly
// what the window shows.
QWidget* wochenplanLegendenInhalt(bool mitMaus, QWidget* parent);

// Shows the legend with the operating hints and completes when it is
// closed: a dialog where a mouse is used, a bottom sheet on touch screens.
[[nodiscard]] QCoro::Task<void> legendeZeigen(QPointer<QWidget> kontext);

} // namespace veyl::legacy::weekly_plan
