#pragma once

#include "shift_documents/shift_document.h"

#include "time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace veyl::shift_documents {

class ShiftDocumentRepository;

// The papers dispatch attached to the employee's roster day, as the roster
// shows them at the day and at each shift: a header and one row per paper
// (new ones with the badge "neu"); tapping a row opens the paper. Shows
// nothing without a repository, without a session and without papers; a
// failing stream shows its failure line. Pending uploads never show. One
// opening at a time. The first list of the process starts the sweep of
// expired device copies.
class ShiftDocumentsList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString userId;
        QString dayKey;
        // Only the papers of this shift.
        std::optional<int> shiftIndex;
        // The day's shifts as they are now, by index.
        std::optional<QStringList> shiftLabels;
        // The end of the shift: the device copy stays until then.
        std::optional<DateTime> shiftEnd;
    };

    explicit ShiftDocumentsList(Options options, QWidget* parent = nullptr);
    ~ShiftDocumentsList() override;

    // Subscribes again only when the user or the day changed.
    void setOptions(Options options);

    // The papers shown, in the stream's order.
    QList<ShiftDocument> shownPapers() const;
    // The failure line, empty when the stream is fine.
    QString failureText() const;
    std::optional<QString> opening() const;
    // Opens the paper as a tap on its row does (ignored while another opens).
    void open(const ShiftDocument& paper);

Q_SIGNALS:
    // After every rebuild of the rows.
    void changed();

private:
    void subscribe();
    void rebuild();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::shift_documents
