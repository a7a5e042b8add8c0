#pragma once

#include "swap/shift_swap.h"
#include "time/date_time.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QRadioButton;

namespace veyl::day_document {
class DayData;
}

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::roster_day {

// "12.03.2026, 06:00–14:00" for a swap slot.
QString schichttauschSlotText(const swap::ShiftSwapShift& slot);

// The offer dialog "Schicht zum Tausch anbieten": the slot, what colleagues
// see, and with two groups the choice "Angebot an". Closes with the group.
class SchichttauschAngebotDialog : public QDialog {
    Q_OBJECT
public:
    SchichttauschAngebotDialog(const swap::ShiftSwapShift& slot, QList<swap::ShiftSwapGroup> groups,
                               QWidget* parent = nullptr);
    swap::ShiftSwapGroup gruppe() const { return m_gruppe; }
    QList<QRadioButton*> gruppenKnoepfe() const { return m_knoepfe; }
    QPushButton* anbietenButton() const { return m_anbieten; }

private:
    swap::ShiftSwapGroup m_gruppe;
    QList<QRadioButton*> m_knoepfe;
    QPushButton* m_anbieten;
};

// Offers the slot to the chosen group of the user under the display name;
// true when the offer was stored. Says how it went at the bottom of the page.
QCoro::Task<bool> schichttauschAnbietenFragen(QWidget* context, QString displayName,
                                              swap::ShiftSwapRepository* repository, swap::ShiftSwapShift slot);

// The offer button of one shift: "Zum Tausch anbieten"; disabled with the
// reason in its tooltip when the shift has no complete planned times. Runs
// `done` once an offer was stored.
class SchichttauschAngebotKnopf : public QWidget {
    Q_OBJECT
public:
    SchichttauschAngebotKnopf(std::optional<swap::ShiftSwapShift> slot, QString displayName,
                              std::shared_ptr<swap::ShiftSwapRepository> repository, std::function<void()> done,
                              QWidget* parent = nullptr);
    QPushButton* button() const { return m_button; }

private:
    static QCoro::Task<void> anbieten(QPointer<SchichttauschAngebotKnopf> self, swap::ShiftSwapShift slot);

    std::optional<swap::ShiftSwapShift> m_slot;
    QString m_name;
    std::shared_ptr<swap::ShiftSwapRepository> m_repository;
    std::function<void()> m_done;
    QPushButton* m_button;
};

// The swap offer of the shift status dialog: the offer button (key
// "schichttausch-anbieten-" and the position) when the shift may be
// offered, else null. Reads the repository from the service locator at
// every call. `today`: the first day that may be offered.
QWidget* schichttauschAnbieten(const DateTime& date, const day_document::DayData& day, int shift,
                               const QString& displayName, std::function<void()> done,
                               const DateTime& today = DateTime::now());

} // namespace veyl::roster_day
