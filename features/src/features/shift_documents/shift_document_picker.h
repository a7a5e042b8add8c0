#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace veyl::shift_documents {

class ShiftDocumentRepository;

// One file chosen for upload. No bytes when the file is larger than the
// check's limit (it is reported as too large without being read); empty
// bytes when it could not be read at all.
struct PickedShiftDocument {
    QString name;
    std::optional<QByteArray> bytes;
};

// Who receives an upload: the employee and the day "yyyyMMdd".
struct ShiftDocumentTarget {
    QString userId;
    QString dayKey;
};

// The system's picker for several files. Start-up may register another
// in the legacy locator (tests do); without one the desktop's file dialog
// serves.
class ShiftDocumentFilePicker {
public:
    struct Chosen {
        QString name;
        QString path;                    // empty when the picker gives no path
        qint64 size = 0;                 // as the picker reports it
        std::optional<QByteArray> bytes; // when the picker supplies the content
    };
    virtual ~ShiftDocumentFilePicker() = default;
    // The chosen files in the picker's order; none when cancelled. A failing
    // picker throws.
    virtual QCoro::Task<std::optional<QList<Chosen>>> pick(QPointer<QWidget> context, QStringList extensions) = 0;
};

class DesktopShiftDocumentFilePicker final : public ShiftDocumentFilePicker {
public:
    QCoro::Task<std::optional<QList<Chosen>>> pick(QPointer<QWidget> context, QStringList extensions) override;
};

// The extensions of PDF, JPEG and PNG in this order: the picker's filter
// and the check use the same lists.
QStringList shiftDocumentExtensions();

// Opens the picker for several shift papers; none when cancelled. Content
// is read only for files within the size limit, from the picker or else
// from the file's path.
QCoro::Task<std::optional<QList<PickedShiftDocument>>> pickShiftDocuments(QPointer<QWidget> context);

// The repository over the registered store, session source and file store
// with a secure random source; null when one of them is not registered.
std::unique_ptr<ShiftDocumentRepository> shiftDocumentRepositoryFromDi();

} // namespace veyl::shift_documents
