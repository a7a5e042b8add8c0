#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QTimer;
class QVariantAnimation;

namespace veyl::legacy::wagon_list_pro {

// A list whose rows are moved by dragging their handle (`ZiehGriff`), for
// the sorting mode of both wagon-list editors and the parts of a merge.
// Rows are keyed by the identity of what they show: a row is made once for
// a key and kept while the key stays, whatever its place, so its fields
// keep focus and typed text across rebuilds. A drop reports the row's old
// place and its final place (counted after taking it out); the owner
// changes its data and sets the keys again.
class SortierbareListe : public QScrollArea {
    Q_OBJECT
public:
    using Schluessel = const void*;
    // Makes the row of a key seen for the first time.
    using Erzeuger = std::function<QWidget*(Schluessel schluessel)>;
    // Brings a row up to date with its place (every setzen).
    using Aktualisierer = std::function<void(Schluessel schluessel, QWidget* zeile, int platz)>;

    explicit SortierbareListe(Erzeuger erzeuger, Aktualisierer aktualisierer = {}, QWidget* parent = nullptr);

    // Room above the first and below the last row, and between rows.
    void setRaender(int oben, int unten);
    void setAbstand(int abstand);

    // The rows in this order: rows of known keys are kept, new keys get new
    // rows, rows of keys no longer given go.
    void setzen(const QList<Schluessel>& schluessel);
    const QList<Schluessel>& schluessel() const { return m_schluessel; }
    QWidget* zeile(Schluessel schluessel) const;
    QWidget* zeileAn(int platz) const;
    bool ziehtGerade() const { return m_gezogen >= 0; }

    // Scrolls the nearest list around the widget so that it is fully in
    // view, in 200 ms: never further down when it should show at the top
    // edge (oben), never further up when at the bottom edge.
    static void sichtbarMachen(QWidget* widget, bool oben);

    // The drag of a handle, in global coordinates.
    void ziehenBeginnen(QWidget* zeile, QPoint global);
    void ziehenBewegen(QPoint global);
    void ziehenBeenden();

signals:
    void verschoben(int alt, int neu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int zeilenHoehe(QWidget* zeile) const;
    // Places the rows; while dragging, the gap stands at the target place.
    void anordnen();
    int zielPlatz() const;
    void randRollen();

    Erzeuger m_erzeuger;
    Aktualisierer m_aktualisierer;
    QWidget* m_inhalt;
    QList<Schluessel> m_schluessel;
    QHash<Schluessel, QPointer<QWidget>> m_zeilen;
    int m_oben = 0;
    int m_unten = 0;
    int m_abstand = 0;

    int m_gezogen = -1;
    int m_zielPlatz = -1;
    int m_griffVersatz = 0;
    QPoint m_letzterPunkt;
    QTimer* m_rollen;
};

// The handle of a row: pressing it and moving drags the row within its
// list. The row is the handle's ancestor that the list holds.
class ZiehGriff : public QWidget {
    Q_OBJECT
public:
    explicit ZiehGriff(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SortierbareListe* liste(QWidget** zeile) const;

    bool m_gedrueckt = false;
    bool m_zieht = false;
    QPoint m_start;
};

} // namespace veyl::legacy::wagon_list_pro
