#pragma once

#include "bremsgewicht_abzuege.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace veyl {
class VeylMap;
struct VeylColorRole;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// The figures of a wagon list's totals bar, all computed from the wagon
// maps and the list's brake position (tonnes, metres). The timetable is G
// only for exactly "G"; a wagon counts 4 axles when "Achsen" is missing or
// 0 and one brake when "Steuerventile" is not above 0. Wagons without
// weight take no part in the highest axle and metre loads.
struct WagonSummary {
    double zuggewicht = 0;
    double zuglaenge = 0;
    double ladung = 0;
    int achsen = 0;
    int anzahlWagen = 0;
    double maxAchslast = 0;
    double maxMeterlast = 0;
    QString streckenklasse;
    FahrplanBremsstellung fahrplan = FahrplanBremsstellung::p;
    double faktorG = 1;
    double faktorP = 1;
    int abzugG = 0; // percent, halves away from zero
    int abzugP = 0;
    int wagenInG = 0; // leading wagons of a heavy P train that run in G
    double bremsgewicht = 0; // after the deductions
    int brh = 0;             // whole braked-weight hundredths, fraction dropped
    QString hinweis;         // the deduction note
    bool hinweisWarnt = false; // longer than 815 m: the note is shown as a warning

    static WagonSummary aus(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung);
    // "G" or "P".
    QString buchstabe() const;
    bool schwererPZug() const { return fahrplan == FahrplanBremsstellung::p && zuggewicht > 1200; }

    // The bar's number form, shared with the wagon table: one decimal with a
    // decimal comma and no grouping, 0 as "0,0".
    static QString fmt(double value);
    // The folded line drops its words and shortens the wagon count below
    // this width available to it.
    static constexpr int kSchmalUnter = 460;
    static bool schmal(int verfuegbareBreite) { return verfuegbareBreite < kSchmalUnter; }
};

// The totals bar of a wagon list: folded one line of weight, length, line
// category, brake percentage and wagon count; unfolded the sums, the braked
// weight after deductions with its note and the line category with the
// highest loads. It keeps nothing: the editor hands in the wagons, the brake
// position and whether it is unfolded, and flips that on the bar's tap.
class WagonSummaryBar : public QFrame {
    Q_OBJECT
public:
    WagonSummaryBar(QList<VeylMap> wagen, std::optional<QString> bremsstellung, bool aufgeklappt,
                    std::function<void()> beiTippen, QWidget* parent = nullptr);
    ~WagonSummaryBar() override;

    // New inputs; the bar is built anew.
    void setzen(QList<VeylMap> wagen, std::optional<QString> bremsstellung, bool aufgeklappt);
    const WagonSummary& summe() const { return m_summe; }
    bool aufgeklappt() const { return m_aufgeklappt; }
    // Whether the folded line is in its narrow form now.
    bool istSchmal() const { return m_schmal; }
    // The width the folded line has inside a bar of this width.
    static int kompaktBreite(int balkenBreite);

    // The reference dialogs; tests replace them.
    using Klassentabelle = std::function<void(QWidget* context, QString kategorie)>;
    using Abzugstabelle = std::function<void(QWidget* context, QString buchstabe, double gewicht, double laenge)>;
    void setDialoge(Klassentabelle klassen, Abzugstabelle abzuege);

    // The small mark of the bar: the role's container, a half-strength line
    // of its base colour, 10 px bold text in its on-container colour.
    static QLabel* marke(const QString& text, const VeylColorRole& rolle, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void aufbauen();
    QWidget* kompaktZeile(const QColor& muted, const QColor& text);
    QWidget* wagenZahl(bool kurz);
    QWidget* hilfeKnopf(const QString& tooltip, int icon, QSize box, std::function<void()> beiTippen);
    void klassenZeigen();
    void abzuegeZeigen();

    QList<VeylMap> m_wagen;
    std::optional<QString> m_bremsstellung;
    bool m_aufgeklappt = false;
    std::function<void()> m_beiTippen;
    WagonSummary m_summe;
    bool m_schmal = false;
    Klassentabelle m_klassen;
    Abzugstabelle m_abzuege;
    QVBoxLayout* m_spalte = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
