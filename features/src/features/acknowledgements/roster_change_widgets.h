#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace veyl {
class VeylBottomSheet;
}
namespace veyl::acknowledgement {
enum class AcknowledgementDelivery;
}
namespace veyl::roster {
struct RosterChangeMark;
}

namespace veyl::acknowledgements {

// The result of a confirmation as a snack bar: "Bestätigt." when sent, the
// offline text when queued; nothing for none.
void showAcknowledgementResult(QWidget* context, std::optional<acknowledgement::AcknowledgementDelivery> delivery);

// The change time of a mark: the time alone on the mark's own day, else date
// and time ("5.3.2026 09:15").
QString rosterChangeTime(const DateTime& changedAt, const roster::RosterChangeMark& mark);

// The notice on a roster day the dispatch changed and the user has not
// confirmed, with its confirm button. Empty without a registered centre or
// a pending change of the day; follows the centre.
class RosterChangeBanner : public QWidget {
    Q_OBJECT
public:
    explicit RosterChangeBanner(DateTime day, QWidget* parent = nullptr);

    // The notice box while shown, else null.
    QWidget* box() const { return m_box; }

private:
    void rebuild();

    DateTime m_day;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_box;
};

// The sheet of all days the dispatch changed: each with "Tag anzeigen" (closes
// the sheet and jumps there) and its confirm action; "Alle bestätigen" when
// more than one day waits. Follows the centre.
class RosterChangeSheet : public QWidget {
    Q_OBJECT
public:
    using Jump = std::function<void(const QDate&)>;

    explicit RosterChangeSheet(Jump jump, QWidget* parent = nullptr);

    // Opens the sheet over the context's window; null without a context.
    static VeylBottomSheet* show(QWidget* context, Jump jump);

Q_SIGNALS:
    // The sheet asks to be closed.
    void closeRequested();

private:
    void rebuild();

    Jump m_jump;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
};

} // namespace veyl::acknowledgements
