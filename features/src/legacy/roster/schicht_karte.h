#pragma once

#include "time/date_time.h"

#include <QFrame>

#include <QCoroTask>

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::roster {

struct DienstplanTagUmfeld;

// The card of one shift on the day page: the planned side (planned times,
// contact on site, customer, the office's note) beside what the employee
// records (time mode, stamps or pickers, actual times or pauses, own
// remark). It reads the day as it was when built and changes it only through
// the view model; the day page builds it anew when the day changes shape.
// Controls carry object names ("planzeitUebernehmen", "zeitmodus",
// "meineBemerkung", "kundeZeile", …) for the page's tests.
class SchichtKarte : public QFrame {
    Q_OBJECT
public:
    SchichtKarte(DienstplanTagUmfeld& umfeld, DateTime date, const day_document::DayData& day, int index,
                 QWidget* parent = nullptr);

    int index() const { return m_index; }
    // "Planzeit übernehmen": asks, then takes the planned times as actual.
    [[nodiscard]] QCoro::Task<void> planzeitUebernehmen();

private:
    void baueZeitbereich(const day_document::DayData& day, QWidget* box);

    DienstplanTagUmfeld& m_umfeld;
    DateTime m_date;
    int m_index;
    bool m_zweite;
};

} // namespace veyl::legacy::roster
