#pragma once

#include "time/date_time.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veyl {
class VeylIconView;
}

namespace veyl::roster_day {

// "dd.MM. HH:mm" in local time, "--:--" for none.
QString formatDatumZeit(const std::optional<DateTime>& time);
// Whole hours, "h " and two-digit minutes ("2h 05"); "0h 00" below one
// minute and for a negative span.
QString stundenMinutenText(Duration span);

// A value button (a date or a time) with its icon under a small grey label,
// and beside it a flat clear button when asked for. The travel and hotel
// cards put two of them side by side with wertFeldZeile.
struct WertFeld {
    QWidget* box = nullptr;
    QPushButton* wert = nullptr;
    // Null without a clear button.
    QPushButton* leeren = nullptr;
};
WertFeld wertFeld(const QString& label, const QString& symbol, QWidget* parent, bool mitLeeren = false);
// The two fields side by side, each half the width.
QHBoxLayout* wertFeldZeile(const WertFeld& links, const WertFeld& rechts);

// The orange of an entry that overlaps another one of the day.
inline const QColor kUeberschneidungsFarbe{0xFF, 0x98, 0x00};

// The expandable card of the day page's details: a leading icon, the title,
// a subtitle and further header lines, a chevron, and the body below the
// header while the card is open. A tap on the header opens or closes it.
// The frame is thin in the divider colour unless the owner gives it a
// colour and width of its own.
class KlappKarte : public QFrame {
    Q_OBJECT
public:
    explicit KlappKarte(const QString& symbol, QWidget* parent = nullptr);

    void setTitel(const QString& titel);
    QString titel() const;
    // An empty subtitle hides its line.
    void setUntertitel(const QString& untertitel);
    QString untertitel() const;
    // The header's text column, for lines of the owner's own.
    QVBoxLayout* kopfSpalte() const { return m_kopfSpalte; }
    QVBoxLayout* inhalt() const { return m_inhalt; }
    // A frame colour of its own (none: the divider colour, width 1).
    void setRahmen(std::optional<QColor> farbe, int breite = 2);
    std::optional<QColor> rahmenFarbe() const { return m_rahmen; }
    int rahmenBreite() const { return m_rahmen ? m_rahmenBreite : 1; }
    // The icon in a colour of its own (none: the theme's primary).
    void setSymbolFarbe(std::optional<QColor> farbe);
    VeylIconView* symbol() const { return m_symbol; }
    void setOffen(bool offen);
    bool offen() const { return m_offen; }
    // What a tap on the header does.
    void umschalten() { setOffen(!m_offen); }
    QWidget* kopf() const { return m_kopf; }

Q_SIGNALS:
    void offenGeaendert(bool offen);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void symbolFaerben();

    QWidget* m_kopf;
    VeylIconView* m_symbol;
    QLabel* m_titel;
    QLabel* m_untertitel;
    VeylIconView* m_chevron;
    QVBoxLayout* m_kopfSpalte;
    QWidget* m_koerper;
    QVBoxLayout* m_inhalt;
    std::optional<QColor> m_rahmen;
    int m_rahmenBreite = 2;
    std::optional<QColor> m_symbolFarbe;
    bool m_offen = false;
};

// A tappable box of the details: an optional icon, the label above, the
// value (or a dimmed placeholder while the value is blank), a clear icon
// while there is a value and a clear action, and an optional trailing icon.
class WahlBox : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        QString symbol;
        QString label;
        QString platzhalter;
        QString endSymbol;
        QString leerenTooltip = QStringLiteral("Entfernen");
        // The larger form of a dialog's pick field: larger, bold value, and
        // the end symbol gives way to the clear button while it shows.
        bool gross = false;
    };
    WahlBox(Optionen optionen, std::function<void()> onTap, std::function<void()> onClear = {},
            QWidget* parent = nullptr);

    void setWert(const QString& wert);
    QString wert() const { return m_wert; }
    // The value, or the placeholder while it is blank.
    QString angezeigt() const;
    bool zeigtLeeren() const;
    QToolButton* leerenButton() const { return m_leeren; }
    QString label() const;
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Optionen m_optionen;
    QString m_wert;
    std::function<void()> m_onTap;
    std::function<void()> m_onClear;
    QLabel* m_label;
    QLabel* m_value;
    QToolButton* m_leeren;
    QWidget* m_endSymbol = nullptr;
};

} // namespace veyl::roster_day
