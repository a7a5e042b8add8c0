#pragma once

#include "time/date_time.h"

#include <QWidget>

#include <QCoroTask>

#include "value/veyl_value.h"

class QVBoxLayout;

namespace veyl::day_document {
class DayData;
}

namespace veyl::legacy::roster {

struct DienstplanTagUmfeld;

// The day page of one calendar day (_buildSingleDayView): the date header
// with its six moves and the ISO week, then the notices about the day's
// state, the day's buttons, its papers and its content (status card or
// day-status card, shift cards) in a scroll area. It keeps nothing of its
// own: `aktualisieren` reads the cached day anew and rebuilds only when what
// the page shows changed, so typing in a field is never interrupted.
class DienstplanTagSeite : public QWidget {
    Q_OBJECT
public:
    DienstplanTagSeite(DienstplanTagUmfeld& umfeld, int pageIndex, QWidget* parent = nullptr);

    int pageIndex() const { return m_page; }
    // Builds at once the first time; later changes are built after the
    // running event, and only when what the page shows changed.
    void aktualisieren();
    // How often the content was built (tests).
    int aufbauten() const { return m_aufbauten; }

    // The header's weekday and the "KW n" text.
    QString wochentagText() const;
    QString kalenderwocheText() const;

    // _showSchichtBearbeitenDialog for the shift of the shown day.
    [[nodiscard]] QCoro::Task<void> schichtBearbeiten(int index);
    // The delete confirmation of the day's runs or Kastelor shift.
    [[nodiscard]] QCoro::Task<void> loeschenBestaetigen();

private:
    void neuAufbauen();
    void aufbauen(day_document::DayData& day);
    // The day's checks in their place on the page, built anew alone when
    // only the checks changed, so the field being typed in stays.
    void pruefHinweiseAufbauen(day_document::DayData& day);
    QWidget* kopf(const day_document::DayData& day);
    QWidget* statusKarte(const day_document::DayData& day);
    void schichtAbschnitt(QVBoxLayout* layout, const day_document::DayData& day, int index, const QColor& vordergrund);
    VeylMap gestalt(day_document::DayData& day) const;

    DienstplanTagUmfeld& m_umfeld;
    int m_page;
    DateTime m_date;
    VeylMap m_gestalt;
    bool m_gebaut = false;
    bool m_geplant = false;
    int m_aufbauten = 0;
    const void* m_themaBeimAufbau = nullptr;
    QWidget* m_inhalt = nullptr;
    QWidget* m_pruefPlatz = nullptr;
    QString m_pruefStand;
    QString m_wochentag;
    QString m_kw;
};

} // namespace veyl::legacy::roster
