#pragma once

#include "features/shift_documents/shift_document_picker.h"

#include "shift_documents/shift_document.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAbstractButton;

namespace veyl::shift_documents {

class ShiftDocumentRepository;

// The view through which dispatch attaches shift papers to an employee and
// manages them: upload (up to 10 files, one after another, with progress and
// one warning per refused file), the list with the read state, opening and
// deleting. Used in the month editor (a day's papers that no current shift
// shows, and each shift's papers) and in the train-run dialog (the run's
// papers, sent to the saved driver). Only admin, dispatcher and owner see
// it; for everyone else it is empty, and the repository refuses the same.
class ShiftDocumentsUploadSection : public QWidget {
    Q_OBJECT
public:
    enum class Form {
        shift,    // the papers of one shift of a day
        day,      // the papers of the day no current shift shows; no upload
        trainRun, // the papers of a planned train run
    };

    struct Options {
        Form form = Form::shift;
        QString userId;                       // forms shift and day
        QString dayKey;                       // forms shift and day, "yyyyMMdd"
        std::optional<int> shiftIndex;        // form shift
        std::optional<QStringList> shiftLabels; // the day's current shift labels by index
        QString trainRunId;                   // form trainRun
        // The saved run's driver and day; none without a driver who has an
        // account (form trainRun).
        std::function<QCoro::Task<std::optional<ShiftDocumentTarget>>()> resolveTarget;
        QString title; // replaces the default title
        // Told yes when an upload starts and no when it ends.
        std::function<void(bool)> onBusy;
        // Hints in a tooltip, no empty text.
        bool compact = false;
        QString extraHint;
    };

    explicit ShiftDocumentsUploadSection(Options options, QWidget* parent = nullptr);
    ~ShiftDocumentsUploadSection() override;

    // A new user, day or run subscribes again and clears the warnings.
    void setOptions(Options options);

    bool mayManage() const;
    QList<ShiftDocument> shownPapers() const;
    QStringList warnings() const;
    // Files started and files in all while an upload runs.
    std::optional<std::pair<int, int>> progress() const;
    // Null when the section shows nothing or has no upload (form day).
    QAbstractButton* uploadButton() const;

    // What the buttons and rows do.
    void upload();
    void open(const ShiftDocument& paper);
    void remove(const ShiftDocument& paper);

Q_SIGNALS:
    // After every rebuild.
    void changed();

private:
    void subscribe();
    void rebuild();
    static QCoro::Task<void> runUpload(QPointer<ShiftDocumentsUploadSection> self);
    static QCoro::Task<void> runRemove(QPointer<ShiftDocumentsUploadSection> self, ShiftDocument paper);
    static QCoro::Task<void> runOpen(QPointer<ShiftDocumentsUploadSection> self, ShiftDocument paper);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::shift_documents
