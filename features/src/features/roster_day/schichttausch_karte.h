#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::roster_day {

// The entry from the day page into the employee's shift swap board: a card
// with the title of the board's destination and "Angebote · Meine Tausche".
// Shows nothing without a repository, without a signed-in user, or for an
// employee in no swap group. A tap opens SchichttauschSeite.
class SchichttauschKarte : public QWidget {
    Q_OBJECT
public:
    SchichttauschKarte(QString displayName, swap::ShiftSwapRepository* repository, QWidget* parent = nullptr);

    // Whether the card is offered at all (the widget is hidden otherwise).
    bool angeboten() const { return m_angeboten; }
    QString titel() const;
    QString zeile() const;
    // Opens the swap page as a new page.
    void oeffnen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    swap::ShiftSwapRepository* m_repository;
    bool m_angeboten = false;
    QWidget* m_card = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_zeile = nullptr;
};

// The title of the employee's shift swap destination of the catalogue.
QString schichttauschTitel();

// The swap page: a top bar with the destination's title and a back button,
// and as body the employee's view of the shift swap board.
class SchichttauschSeite : public QWidget {
    Q_OBJECT
public:
    SchichttauschSeite(QString displayName, swap::ShiftSwapRepository* repository, QWidget* parent = nullptr);
    QWidget* inhalt() const { return m_inhalt; }

Q_SIGNALS:
    void closeRequested();

private:
    void schliessen();
    QWidget* m_inhalt;
};

} // namespace veyl::roster_day
