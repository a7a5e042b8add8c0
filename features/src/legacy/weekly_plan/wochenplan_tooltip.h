#pragma once

#include "legacy/roster/roster_timer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace veyl::legacy::weekly_plan {

// Shows the tooltip of whatever the mouse rests on after that target's own
// wait (a cell 400 ms, its warning marker 200 ms, a name 500 ms). Moving
// within the same target keeps the wait running; a new target starts it
// again; leaving hides the tip. The timer comes from a factory so tests
// drive the time themselves.
class WochenplanTooltip : public QObject {
    Q_OBJECT
public:
    explicit WochenplanTooltip(legacy::roster::RosterTimerFactory timer, QObject* parent = nullptr);
    ~WochenplanTooltip() override;

    // The mouse rests on `ziel` (a key naming the target) at the global
    // position; `text` is asked when the wait is over (empty: nothing shows).
    void schweben(const QString& ziel, std::chrono::milliseconds warten, std::function<QString()> text,
                  const QPoint& global, QWidget* widget);
    // The mouse left every target.
    void verlassen();

    // The target and text shown last (empty while none is shown).
    QString zielAngezeigt() const { return m_angezeigtZiel; }
    QString textAngezeigt() const { return m_angezeigtText; }
    QString zielWartend() const { return m_ziel; }

private:
    void zeigen();

    std::unique_ptr<legacy::roster::RosterTimer> m_timer;
    QString m_ziel;
    std::function<QString()> m_text;
    QPoint m_global;
    QPointer<QWidget> m_widget;
    QString m_angezeigtZiel;
    QString m_angezeigtText;
};

} // namespace veyl::legacy::weekly_plan
