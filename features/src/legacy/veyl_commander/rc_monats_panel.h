#pragma once

#include "dispatch_timeline/monats_uebersicht.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::veyl_commander {

// The hours of a figure with exactly one decimal and a comma: "7,3 h".
QString stdFormat(double stunden);

// "3 (2 Tage)", "1 (1 Tag)".
namespace RcMonatsTexte {
QString monthShiftsValue(int schichten, int tage);
} // namespace RcMonatsTexte

// The rest-time tile's texts. Durations are written as the roster
// warnings write them.
namespace RcMonatsRuhezeitTexte {
// The tile's label and its tooltip for the figures' minimum rest.
QString label(const dispatch_timeline::RcMonatsUebersicht& zahlen, const VeylLocalizations& texts);
QString tooltip(const dispatch_timeline::RcMonatsUebersicht& zahlen, const VeylLocalizations& texts);
} // namespace RcMonatsRuhezeitTexte

// The tile flow of the month panel: 3 tiles a row from 420 px, else 2, with
// 6 px between tiles in both directions.
namespace RcKachelRaster {
inline constexpr int kAbstand = 6;
inline constexpr int kDreiAb = 420;
int proZeile(int breite);
int kachelBreite(int breite);
} // namespace RcKachelRaster

// One tile: a grey label over a bold value, both cut with an ellipsis; a
// highlight colours the value and the frame.
class RcMonatsKachel : public QWidget {
    Q_OBJECT
public:
    RcMonatsKachel(QString label, QString wert, std::optional<QColor> farbe, QWidget* parent = nullptr);
    const QString& label() const { return m_label; }
    const QString& wert() const { return m_wert; }
    const std::optional<QColor>& farbe() const { return m_farbe; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_wert;
    std::optional<QColor> m_farbe;
};

// The panel in the month sidebar of the dispatch timeline: who and which
// month, the office's lock, the monthly figures as tiles and the three
// deployment-plan exports. It keeps no state and does no work: `build`
// makes the widget from the inputs, and the buttons call the actions the
// sidebar handed in.
class RcMonatsPanel {
public:
    struct Aktionen {
        std::function<void()> ganzerMonat;
        std::function<void()> zeitraum;
        std::function<void()> monatMitTagauswahl;
    };

    RcMonatsPanel(QString name, std::optional<QString> funktion, QDate monat,
                  std::optional<dispatch_timeline::RcMonatsUebersicht> zahlen, bool gesperrt,
                  bool fahrtenNichtLesbar, Aktionen aktionen);

    // The scrolling column; the caller owns it.
    QWidget* build(QWidget* parent = nullptr) const;

    // Amber (needs attention, unreadable runs), red (conflicts), green (lock).
    static const QColor kAmber;
    static const QColor kRot;
    static const QColor kGruen;

private:
    QWidget* _knopf(const QString& tooltip, const QString& icon, const QString& label,
                    const std::function<void()>& aktion, bool erster) const;

    QString m_name;
    std::optional<QString> m_funktion;
    QDate m_monat;
    std::optional<dispatch_timeline::RcMonatsUebersicht> m_zahlen;
    bool m_gesperrt;
    bool m_fahrtenNichtLesbar;
    Aktionen m_aktionen;
};

} // namespace veyl::veyl_commander
