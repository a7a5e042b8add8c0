#pragma once

#include "legacy/weekly_plan/zell_aktion.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/wochenplan_tag.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>
#include <vector>

class QFrame;
class QScrollArea;

namespace veyl::legacy::weekly_plan {

enum class ZellSperre;

// What the day details of one employee's day show, taken at the moment of
// the tap; later changes of the plan do not reach an open view.
struct TagesdetailsEingaben {
    QString name;
    // Parts joined by " · ", possibly with "inaktiv" as one of them.
    QString zweiteZeile;
    ::veyl::roster_admin::WochenplanTag tag;
    // The actions the cell offers, in their order; the page computes them.
    QList<ZellAktion> aktionen;
    // Lower-case operating-point name → DS100 code.
    QMap<QString, QString> ortsKuerzel;
    std::optional<ZellSperre> sperre;
    // The day document is loaded and its row did not fail to load.
    bool geladen = false;
    std::vector<::veyl::roster_admin::DienstplanWarnung> warnungen;
};

// The view of one day: what stands on it, and its actions as buttons. It
// changes nothing; a chosen action is reported and the opener closes it.
// With less than 480 high and at least 520 wide the information and the
// actions stand side by side, otherwise one above the other.
class WochenplanTagesdetails : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanTagesdetails(const TagesdetailsEingaben& eingaben, QWidget* parent = nullptr);

    bool nebeneinander() const { return m_nebeneinander; }
    QScrollArea* infoTeil() const { return m_info; }
    QScrollArea* aktionsTeil() const { return m_aktionen; }
    QSize sizeHint() const override;

    // The texts of the information part, top to bottom (for tests and logs).
    QStringList infoTexte() const;

signals:
    void gewaehlt(veyl::legacy::weekly_plan::ZellAktion aktion);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void anordnen();

    QScrollArea* m_info;
    QScrollArea* m_aktionen;
    QFrame* m_linie;
    bool m_nebeneinander = false;
};

// The shorter label the day details give some actions ("Verfügbar", "Quittieren").
QString zellAktionDetailText(ZellAktion aktion);

// Opens the day details over `kontext` and completes with the chosen action,
// or none when the view is dismissed. A dialog (at most 480 wide, 85 % of
// the screen high); on a touch screen narrower than the expanded window
// class a bottom sheet.
QCoro::Task<std::optional<ZellAktion>> tagesdetailsZeigen(QWidget* kontext, TagesdetailsEingaben eingaben);

} // namespace veyl::legacy::weekly_plan
