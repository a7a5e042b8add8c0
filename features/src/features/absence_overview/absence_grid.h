#pragma once

#include "absence/absence_overview.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QRectF;
class QLabel;
class QScrollArea;

namespace veyl {
class VeylLocalizations;
}

namespace veyl::absence_overview {

// The geometry of the absence grid in points, free of widgets so it can be
// checked by itself.
struct AbsenceGridMasse {
    static constexpr double kopfHoehe = 36;
    static constexpr double zeilenHoehe = 28;
    static constexpr double jahresTagBreite = 14;

    // 112 below 600 points, 180 below 1200, else 220.
    static double namensSpalte(double verfuegbar);
    // 14 in the year range; in the month range the width beside the name
    // column shared by the days, between 22 and 40.
    static double tagesBreite(veyl::absence::AbsenceRange range, double verfuegbar, int tage);
    // The index of the day under a position of the scrolling area; none
    // outside the days.
    static std::optional<int> tagBei(double x, double tagesBreite, int tage);
};

// The day's text and colour of each kind; the texts are the roster's
// day-status texts.
QString absenceKindText(const VeylLocalizations& texts, veyl::absence::AbsenceKind kind);
QColor absenceColor(bool dunkel, veyl::absence::AbsenceKind kind);
QColor absenceColor(const QWidget* context, veyl::absence::AbsenceKind kind);

// A date in one of the few patterns the overview uses ("Md", "E", "MMM",
// "y", "yMMMM", "yMMMMEEEEd") for the catalogue's locale.
QString absenceDatum(const QDate& day, const char* muster, const QString& localeCode);

// One cell mark: a rounded block, or for a pending request a light block
// with an outline and diagonal hatching.
void zeichneZelle(QPainter& painter, const QRectF& rect, const QColor& farbe, bool beantragt = false);

// What screen readers say of a row: its spans, or that there is none.
QString absenceRowLabel(const VeylLocalizations& texts, const veyl::absence::AbsenceRow& row,
                        const QList<QDate>& days);
// What screen readers say of one day's counts; none for a day without any.
std::optional<QString> absenceCountLabel(const VeylLocalizations& texts, const QDate& day, int absent,
                                         int requested);

// How one day of the counts row looks at a threshold.
struct AbsenceZahlDarstellung {
    enum class Ton { keiner, warnung, normal, info };
    // The threshold is reached by the absent alone: warning background.
    bool ueber = false;
    // Reached only with the pending requests: outlined in the info colour.
    bool umrandet = false;
    // "3", "+2", "3+1", or empty.
    QString text;
    Ton ton = Ton::keiner;
    bool fett = false;

    static AbsenceZahlDarstellung von(int absent, int requested, int threshold);
};

// The colours and fonts the grid paints with, taken from the theme.
struct AbsenceGridStil {
    bool dunkel = false;
    QColor primaer, textGedaempft, text, wochenende, trenner, warnungFlaeche, aufWarnung, info;
    QFont beschriftung;
    QFont name;

    static AbsenceGridStil aus(const QWidget* widget);
};

class AbsenceGridCanvas;
class AbsenceNamensSpalte;

// The absence overview as a table of employees by days: a fixed column of
// names and a horizontally scrolling area painted in one piece (a header of
// days, a row per employee, the daily counts). A year has up to 366 columns
// and a company a few hundred employees, so nothing is a widget per cell;
// the rows and the counts carry accessible labels through the canvas's
// accessibility interface. A tap on a row or on the counts at a day calls
// the day handler.
class AbsenceGrid : public QWidget {
    Q_OBJECT
public:
    using TagHandler = std::function<void(const QDate&)>;

    explicit AbsenceGrid(TagHandler onTag, QWidget* parent = nullptr);
    ~AbsenceGrid() override;

    // The filtered overview to show; counts and labels are computed here once.
    void zeigen(veyl::absence::AbsenceOverview overview, veyl::absence::AbsenceRange range, int threshold,
                QDate heute);

    double namensBreite() const;
    double tagesBreite() const;
    AbsenceGridCanvas* canvas() const { return m_canvas; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* zahlenBeschriftung() const { return m_zahlenLabel; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void anordnen();

    AbsenceNamensSpalte* m_namen;
    veyl::absence::AbsenceRange m_range = veyl::absence::AbsenceRange::month;
    int m_threshold = 3;
    QLabel* m_zahlenLabel;
    QScrollArea* m_scroll;
    AbsenceGridCanvas* m_canvas;
};

// The painted part of the grid. Counts and spoken labels are lists made
// once per overview; paint events draw only the exposed days and rows.
class AbsenceGridCanvas : public QWidget {
    Q_OBJECT
public:
    explicit AbsenceGridCanvas(AbsenceGrid::TagHandler onTag, QWidget* parent = nullptr);
    ~AbsenceGridCanvas() override;

    void setzen(veyl::absence::AbsenceOverview overview, veyl::absence::AbsenceRange range, int threshold,
                double tagesBreite, int heuteIndex);

    const veyl::absence::AbsenceOverview& overview() const { return m_overview; }
    double tagesBreite() const { return m_tagesBreite; }
    int heuteIndex() const { return m_heute; }
    const std::vector<int>& abwesend() const { return m_abwesend; }
    const std::vector<int>& beantragt() const { return m_beantragt; }

    // The accessible parts: one per row ("absence.row." + id), then one per
    // day with a count label ("absence.count." + the day's index).
    struct Teil {
        QString schluessel;
        QString name;
        QString hinweis;
        QRect bereich;
        // The day a press reports; none for rows (their taps are not exposed).
        std::optional<int> tag;
    };
    const std::vector<Teil>& teile() const { return m_teile; }
    void druecken(int tagIndex);

    // The ids of the parts' accessibility interfaces, made when a screen
    // reader first asks and dropped with the parts.
    std::vector<unsigned>& zugangsKinder() { return m_zugangsKinder; }

    QRect zeilenRechteck(int zeile) const;
    QRect zahlenRechteck() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void teileBauen();
    void kinderVerwerfen();
    void kopfMalen(QPainter& p, int von, int bis) const;
    void zeileMalen(QPainter& p, int zeile, int von, int bis) const;
    void zahlenMalen(QPainter& p, int von, int bis) const;

    AbsenceGrid::TagHandler m_onTag;
    veyl::absence::AbsenceOverview m_overview;
    veyl::absence::AbsenceRange m_range = veyl::absence::AbsenceRange::month;
    int m_threshold = 3;
    double m_tagesBreite = 22;
    int m_heute = -1;
    std::vector<int> m_abwesend;
    std::vector<int> m_beantragt;
    std::vector<Teil> m_teile;
    std::vector<unsigned> m_zugangsKinder;
    AbsenceGridStil m_stil;
};

} // namespace veyl::absence_overview
