#pragma once

#include "swap/shift_swap.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <exception>
#include <map>
#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylDocument;
}

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::shift_swap {

// The open offers of the user's groups from today on, with day, time and
// group only, each with "Übernehmen". Taking asks whether the user gives one
// of his own shifts in return. While one take runs every take button waits.
// Without a repository (none given and none registered) or a signed-in user
// the board is empty.
class ShiftSwapBoard : public QWidget {
    Q_OBJECT
public:
    ShiftSwapBoard(QString displayName, std::shared_ptr<swap::ShiftSwapRepository> repository,
                   QWidget* parent = nullptr);
    ~ShiftSwapBoard() override;

    // The offer whose take runs, if any.
    std::optional<QString> busyOffer() const;
    // Subscribes anew (the retry of a failed load).
    void reload();
    // Starts the take flow of a shown offer.
    void take(const QString& offerId);

Q_SIGNALS:
    // After every rebuild of the list.
    void changed();

private:
    void rebuild();
    static QCoro::Task<void> takeFlow(QPointer<ShiftSwapBoard> self, swap::ShiftSwapOffer offer);

    struct Private;
    std::unique_ptr<Private> d;
};

// The choice of the take dialog.
enum class ShiftSwapTakeChoice { without, withCounter };

// "Schicht übernehmen": the slot and the question whether the user gives a
// shift of his own; closes with a choice or with none (cancel).
class ShiftSwapTakeDialog : public QDialog {
    Q_OBJECT
public:
    ShiftSwapTakeDialog(const QString& slotText, QWidget* parent = nullptr);
    std::optional<ShiftSwapTakeChoice> choice() const { return m_choice; }
    QPushButton* withoutButton() const { return m_without; }
    QPushButton* withCounterButton() const { return m_withCounter; }

private:
    std::optional<ShiftSwapTakeChoice> m_choice;
    QPushButton* m_without;
    QPushButton* m_withCounter;
};

// How many days from today on the counter pick offers (today and the 59
// following).
inline constexpr int kShiftSwapCounterDays = 60;

// The counter shifts of the user's roster day documents: per day, in key
// order, every effective shift that is not cancelled and has a valid slot.
// A document whose shifts cannot be read is skipped.
QList<swap::ShiftSwapShift> shiftSwapCounterSlots(const std::map<QString, VeylDocument>& documents);

// The user's own shifts of the next 60 days, read over the repository's
// store and session.
[[nodiscard]] QCoro::Task<QList<swap::ShiftSwapShift>>
loadShiftSwapCounterSlots(std::shared_ptr<swap::ShiftSwapRepository> repository);

// "Eigene Schicht anbieten": a turning circle while the shifts load, then a
// failure banner, the note that there is no shift, or one entry per shift.
// Choosing an entry accepts the dialog with that shift.
class ShiftSwapCounterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShiftSwapCounterDialog(QWidget* parent = nullptr);
    void showSlots(const QList<swap::ShiftSwapShift>& shifts);
    void showFailure(std::exception_ptr error);
    std::optional<swap::ShiftSwapShift> chosen() const { return m_chosen; }
    // The entries in their order (key "shiftSwap.counter.<day key>.<index>").
    QList<QAbstractButton*> entries() const { return m_entries; }

private:
    void replaceBody(QWidget* body);

    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
    QList<QAbstractButton*> m_entries;
    std::optional<swap::ShiftSwapShift> m_chosen;
};

// Lets the user pick one of his own shifts of the next 60 days; nothing when
// he cancels. The loading starts before the dialog opens.
[[nodiscard]] QCoro::Task<std::optional<swap::ShiftSwapShift>>
pickShiftSwapCounter(QWidget* context, std::shared_ptr<swap::ShiftSwapRepository> repository);

} // namespace veyl::shift_swap
