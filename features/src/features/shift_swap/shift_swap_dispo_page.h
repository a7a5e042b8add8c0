#pragma once

#include "swap/shift_swap.h"
#include "time/date_time.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::shift_documents {
class ShiftDocumentRepository;
}

namespace veyl::shift_swap {

class ShiftSwapPendingCheck;

// The dispatcher's three lists of swaps, in this order.
enum class ShiftSwapDispoFilter { waiting, open, done };

QString name(ShiftSwapDispoFilter filter);

// Whether the swap's phase on that day belongs to the filter: taken to
// waiting, open to open, every other phase (also an expired offer) to done.
bool shiftSwapInFilter(const swap::ShiftSwap& swap, ShiftSwapDispoFilter filter, const DateTime& today);

// The key of a swap's check: offer id, stored status, taker, take time in
// milliseconds and the counter shift's day, index and minutes, joined by
// "|"; a missing taker or take time reads "null". A swap that changes in any
// of these needs a new check.
QString shiftSwapCheckKey(const swap::ShiftSwap& swap);

// The reason for a rejection: at most 200 characters can be typed, the
// counter shows them; confirmed only while the trimmed text is not blank.
class ShiftSwapRejectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShiftSwapRejectDialog(QWidget* parent = nullptr);
    QPlainTextEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    // The text trimmed and cut to 200 characters; none while blank.
    std::optional<QString> reason() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void textChanged();
    void fitField();

    QPlainTextEdit* m_field;
    QLabel* m_counter;
    QPushButton* m_confirm;
};

// Where the page reads and decides; null members come from the registered
// services. clock: today's date for the approval (the local clock by
// default).
struct ShiftSwapDispoSources {
    std::shared_ptr<swap::ShiftSwapRepository> swaps;
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers;
    std::function<DateTime()> clock;
};

// The dispatch office's swap page (destination "shiftSwaps"): every swap of
// the tenant in the filters waiting, open and done with their counts; a card
// per swap with its people, the notes of the assignment check for a taken
// swap and the approve and reject buttons. One decision runs at a time: while
// it runs every action of every card is disabled. Checks are kept per swap
// state for the life of the page, so a rebuild starts none.
class ShiftSwapDispoPage : public QWidget {
    Q_OBJECT
public:
    explicit ShiftSwapDispoPage(QWidget* parent = nullptr);
    explicit ShiftSwapDispoPage(ShiftSwapDispoSources sources, QWidget* parent = nullptr);
    ~ShiftSwapDispoPage() override;

    ShiftSwapDispoFilter filter() const;
    void setFilter(ShiftSwapDispoFilter filter);
    // The offer whose decision runs.
    std::optional<QString> busyOffer() const;
    // How many checks the page started.
    int checksStarted() const;

    void approve(const QString& offerId);
    void reject(const QString& offerId);
    // Forgets the checks of the offer and checks it again.
    void recheck(const QString& offerId);
    void reload();

Q_SIGNALS:
    // After every rebuild.
    void changed();

private:
    void rebuild();
    QWidget* card(const swap::ShiftSwap& swap, const DateTime& today, QWidget* parent);
    std::shared_ptr<ShiftSwapPendingCheck> pendingCheck(const swap::ShiftSwap& swap);
    std::optional<swap::ShiftSwap> swapOf(const QString& offerId) const;
    static QCoro::Task<void> approveFlow(QPointer<ShiftSwapDispoPage> self, swap::ShiftSwap swap);
    static QCoro::Task<void> rejectFlow(QPointer<ShiftSwapDispoPage> self, swap::ShiftSwap swap);
    static QCoro::Task<void> runCheck(QPointer<ShiftSwapDispoPage> self, std::shared_ptr<ShiftSwapPendingCheck> pending,
                                      swap::ShiftSwap swap);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::shift_swap
