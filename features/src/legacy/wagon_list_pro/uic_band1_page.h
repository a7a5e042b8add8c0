#pragma once

#include "legacy/wagon_list_pro/uic_band1.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class QAbstractButton;

namespace veyl {
class VeylAppBar;
class VeylBottomSheet;
class VeylIconButton;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// One page picture, fitted into the view and zoomable between 1× and 6×
// (wheel, pinch keys "+"/"-"), panned by dragging while zoomed. Unzoomed, a
// horizontal drag of a quarter of the width asks for the neighbouring page.
class UicSeitenBild : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 6.0;

    explicit UicSeitenBild(QWidget* parent = nullptr);
    // The picture of a page file; a file that cannot be read shows "Seite nicht verfügbar".
    void zeige(const QString& datei);
    bool hatBild() const { return !m_bild.isNull(); }
    QLabel* fehltText() const { return m_fehlt; }

    double zoom() const { return m_zoom; }
    // Zooms around the centre, kept between 1 and 6.
    void setZoom(double zoom);
    // Back to no zoom, no pan.
    void zuruecksetzen();

signals:
    // +1 for the next page, -1 for the previous one.
    void gewischt(int richtung);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF bildRechteck() const;
    void begrenzen();

    QImage m_bild;
    QLabel* m_fehlt;
    double m_zoom = 1.0;
    QPointF m_versatz;
    QPoint m_druck;
    QPointF m_versatzBeimDruck;
    bool m_zieht = false;
};

// The search over the whole volume: field, status line and hits. A hit is
// chosen through gewaehlt with its page number.
class UicSucheBlatt : public QWidget {
    Q_OBJECT
public:
    explicit UicSucheBlatt(std::shared_ptr<const UicBand1> band, QWidget* parent = nullptr);

    QLineEdit* feld() const { return m_feld; }
    VeylIconButton* loeschen() const { return m_loeschen; }
    QLabel* status() const { return m_status; }
    const QList<UicTreffer>& treffer() const { return m_treffer; }
    bool gesucht() const { return m_gesucht; }
    // The rows of the hits, in their order.
    QList<QAbstractButton*> trefferZeilen() const;
    // The snippet of a hit as rich text with its marked runs.
    QString hervorgehoben(const QString& ausschnitt) const;

signals:
    void gewaehlt(int seite);

private:
    void suche(const QString& text);
    void listeBauen();

    std::shared_ptr<const UicBand1> m_band;
    QLineEdit* m_feld;
    VeylIconButton* m_loeschen;
    QLabel* m_status;
    QWidget* m_liste;
    QVBoxLayout* m_listeSpalte;
    QList<UicTreffer> m_treffer;
    bool m_gesucht = false;
};

// The contents: one line per chapter; a line is chosen through gewaehlt
// with the chapter's start page.
class UicInhaltBlatt : public QWidget {
    Q_OBJECT
public:
    explicit UicInhaltBlatt(const UicBand1& band, QWidget* parent = nullptr);
    QList<QAbstractButton*> zeilen() const { return m_zeilen; }

signals:
    void gewaehlt(int seite);

private:
    QList<QAbstractButton*> m_zeilen;
};

// "Über dieses Werk": title, subtitle, edition and publisher where given,
// the note, "Verstanden".
class UicUeberDialog : public QDialog {
    Q_OBJECT
public:
    explicit UicUeberDialog(const UicBand1& band, QWidget* parent = nullptr);
    // The label texts of the lines shown, in order.
    QStringList zeilen() const { return m_zeilen; }
    QLabel* hinweis() const { return m_hinweis; }
    QAbstractButton* verstanden() const { return m_verstanden; }

private:
    QStringList m_zeilen;
    QLabel* m_hinweis = nullptr;
    QAbstractButton* m_verstanden = nullptr;
};

// The reader of volume 1 of the loading guidelines: the pages as zoomable
// pictures, the chapter of the page on view, the contents, the search and
// the description of the edition. Changes no data.
class UicBand1Page : public QWidget {
    Q_OBJECT
public:
    enum class Zustand { laden, fehler, gezeigt };

    explicit UicBand1Page(int startSeite = 1, QWidget* parent = nullptr);
    ~UicBand1Page() override;

    Zustand zustand() const;
    int seite() const { return m_seite; }
    const UicBand1* band() const { return m_band.get(); }
    QLabel* titel() const { return m_titel; }
    QLabel* statuszeile() const { return m_untertitel; }
    QLabel* kapitelLeiste() const { return m_kapitel; }
    UicSeitenBild* bild() const { return m_bild; }
    QAbstractButton* zurueck() const;
    QAbstractButton* weiter() const;
    QSlider* regler() const { return m_regler; }
    QLabel* reglerText() const { return m_reglerText; }
    QAbstractButton* erneut() const { return m_erneut; }
    QList<VeylIconButton*> aktionen() const { return m_aktionen; }
    QPointer<VeylBottomSheet> offenesBlatt() const { return m_blatt; }
    // "Zurück", shown while the page lies above another route of its navigator.
    QAbstractButton* zurueckZurListe() const;

    // Goes to page n: no zoom, the view on entry n − 1.
    void geheZu(int n);
    // A swipe that lands on entry i.
    void gewischtAuf(int i);
    // Open the search, the contents and the about dialog.
    VeylBottomSheet* suchen();
    VeylBottomSheet* inhalt();
    UicUeberDialog* ueber();

signals:
    // After every load, successful or not.
    void geladen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void laden();
    void zeigeBand();
    void aktualisieren();
    VeylBottomSheet* blattOeffnen(QWidget* inhalt, double hoehe);

    std::shared_ptr<const UicBand1> m_band;
    QString m_fehler;
    bool m_hatFehler = false;
    int m_seite;
    int m_ladung = 0;

    VeylAppBar* m_leiste = nullptr;
    VeylIconButton* m_verlassen = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_untertitel = nullptr;
    QList<VeylIconButton*> m_aktionen;
    QStackedWidget* m_stapel = nullptr;
    QWidget* m_gezeigt = nullptr;
    QLabel* m_kapitel = nullptr;
    UicSeitenBild* m_bild = nullptr;
    VeylIconButton* m_zurueck = nullptr;
    VeylIconButton* m_weiter = nullptr;
    QSlider* m_regler = nullptr;
    QLabel* m_reglerText = nullptr;
    QAbstractButton* m_erneut = nullptr;
    QPointer<VeylBottomSheet> m_blatt;
};

// Pushes the reader at page 1 onto the navigator of the context (a window
// of its own where there is none); its back button leaves it again.
UicBand1Page* oeffneUicBand1(QWidget* context);

} // namespace veyl::legacy::wagon_list_pro
