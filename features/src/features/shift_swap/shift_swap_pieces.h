#pragma once

#include "async/veyl_stream.h"
#include "tokens/veyl_tokens.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace veyl {
struct VeylColors;
class VeylBanner;
} // namespace veyl

namespace veyl::shift_swap {

// The live list a swap view shows: the last list or failure of its stream
// and whether it is watched at all. `watch` starts the stream; every list or
// failure is kept and calls `changed` on the owner while the owner lives.
template <typename T>
struct SwapLiveList {
    VeylSubscription subscription;
    bool subscribed = false;
    std::optional<QList<T>> list;
    std::exception_ptr failure;

    void reset()
    {
        subscription.cancel();
        subscribed = false;
        list.reset();
        failure = nullptr;
    }

    template <typename Owner>
    void watch(const VeylStream<QList<T>>& stream, Owner* owner, void (Owner::*changed)())
    {
        subscribed = true;
        QPointer<Owner> self(owner);
        subscription = stream.listen(
            [this, self, changed](const QList<T>& value) {
                if (!self)
                    return;
                list = value;
                failure = nullptr;
                (self->*changed)();
            },
            [this, self, changed](std::exception_ptr error) {
                if (!self)
                    return;
                failure = error;
                (self->*changed)();
            });
    }
};

// Takes the shown content out of the tree at once, so the parent's children
// are the new rows only even before the old ones are deleted, and deletes it
// once control is back in the event loop (a row may still be running).
void discardSwapContent(QWidget*& content);

// A small status pill: a dot and a bold label on a tinted, pill-shaped
// ground. The role is picked from the current theme at paint time; without a
// role the pill is neutral (muted dot, normal text, surface-variant ground).
// Not a button for assistive technology.
class DispoPill : public QWidget {
    Q_OBJECT
public:
    using RolePicker = std::function<std::optional<VeylColorRole>(const VeylColors&)>;

    explicit DispoPill(const QString& label, RolePicker role = {}, QWidget* parent = nullptr);
    QString text() const;
    // The role in the current theme; none for a neutral pill.
    std::optional<VeylColorRole> role() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RolePicker m_role;
    QWidget* m_dot;
    QLabel* m_label;
};

// One card of the employee's swap lists: the title, the pills in a wrapping
// row, the lines in small muted text and the actions aligned to the end.
class ShiftSwapCard : public QWidget {
    Q_OBJECT
public:
    ShiftSwapCard(const QString& title, const QList<QWidget*>& pills, const QStringList& lines,
                  const QList<QPushButton*>& actions, QWidget* parent = nullptr);
    QString title() const;
    QStringList lines() const { return m_lines; }
    // Adds a block below the lines, above the actions; the card takes it.
    void addBlock(QWidget* block);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QStringList m_lines;
    QWidget* m_actions = nullptr;
};

// The warning banner of a failed load: the failure text of the title and the
// error, with an optional retry button ("Neu laden").
VeylBanner* shiftSwapFailureBanner(const QString& title, std::exception_ptr error, std::function<void()> retry,
                                   QWidget* parent);

// A note centred in muted body text with 16 pixels above and below.
QWidget* shiftSwapNote(const QString& text, QWidget* parent);

// Shows the text in the snack bar of the widget's window; nothing without a
// widget.
void showShiftSwapMessage(QWidget* context, const QString& text);

// A button in the tonal look (secondary container colours).
QPushButton* shiftSwapTonalButton(const QString& text, const QString& icon, QWidget* parent);
// A text button with a leading icon in the primary colour.
QPushButton* shiftSwapIconTextButton(const QString& text, const QString& icon, QWidget* parent);

} // namespace veyl::shift_swap
