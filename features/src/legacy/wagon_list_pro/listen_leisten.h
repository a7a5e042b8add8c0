#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace veyl {
class VeylIconView;
}

namespace veyl::legacy::wagon_list_pro {

// The hint that wagons lack their change-over weight and are computed with
// the empty setting. With a count: the counted form for several wagons, one
// bar above the list; without: the single form below one wagon's card. The
// button runs the action (the editor opens the wagon's details).
class LastwechselHinweis : public QWidget {
    Q_OBJECT
public:
    LastwechselHinweis(std::optional<int> anzahl, std::function<void()> aktion, QWidget* parent = nullptr);

    static QString hinweisText(std::optional<int> anzahl);
    static QString knopfText(std::optional<int> anzahl);
    // Text and button share one line when the width left beside the button
    // still takes the word "Umstellgewicht".
    static bool einzeilig(int breite, int knopfTextBreite, int wortBreite);

    bool gezaehlt() const { return m_anzahl.has_value(); }
    bool istEinzeilig() const { return m_einzeilig; }
    QLabel* text() const { return m_text; }
    QPushButton* knopf() const { return m_knopf; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void farbenSetzen();
    void anordnen(bool einzeilig);

    std::optional<int> m_anzahl;
    QWidget* m_flaeche;
    QGridLayout* m_raster;
    QWidget* m_zeile;
    VeylIconView* m_icon;
    QLabel* m_text;
    QPushButton* m_knopf;
    bool m_einzeilig = true;
};

// The warning that the list's check found a critical finding; "ANZEIGEN"
// runs the action (the check report).
class KritischBalken : public QWidget {
    Q_OBJECT
public:
    explicit KritischBalken(std::function<void()> aktion, QWidget* parent = nullptr);
    QPushButton* knopf() const { return m_knopf; }

private:
    void farbenSetzen();
    VeylIconView* m_icon;
    QLabel* m_text;
    QPushButton* m_knopf;
};

// The bar of the ordering mode: how to type positions, and the button that
// applies them.
class ReihungsLeiste : public QWidget {
    Q_OBJECT
public:
    explicit ReihungsLeiste(std::function<void()> aktion, QWidget* parent = nullptr);
    QPushButton* knopf() const { return m_knopf; }

private:
    QPushButton* m_knopf;
};

} // namespace veyl::legacy::wagon_list_pro
