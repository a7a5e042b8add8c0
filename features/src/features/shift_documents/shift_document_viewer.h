#pragma once

#include "shift_documents/shift_document.h"

#include "time/date_time.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;

namespace veyl::shift_documents {

class ShiftDocumentRepository;

// A shift paper on a full page: a PDF in a page preview without print or
// share controls, a picture fitted and zoomable (0.5 to 8), or a notice when
// the file cannot be shown here. The bottom line says until when the device
// copy stays; with a copy the bar offers opening it with another program.
// The bytes live only as long as the page.
class ShiftDocumentViewerPage : public QWidget {
    Q_OBJECT
public:
    ShiftDocumentViewerPage(ShiftDocument document, QByteArray bytes, std::optional<QString> cachedFile,
                            std::optional<DateTime> keptUntil, QWidget* parent = nullptr);
    ~ShiftDocumentViewerPage() override;

    const ShiftDocument& document() const;
    // Whether the file shows (false: the notice stands in its place).
    bool showsContent() const;
    QString bottomLine() const;
    // Null without a device copy.
    QAbstractButton* openWithButton() const;
    QAbstractButton* backButton() const;
    // The picture's zoom (1 = fitted); none for PDFs and unreadable files.
    std::optional<double> imageZoom() const;
    void setImageZoom(double zoom);

Q_SIGNALS:
    void closeRequested();

private:
    void openExternally();
    struct Private;
    std::unique_ptr<Private> d;
};

// Opens a paper: from a live device copy when there is one, else downloaded
// (and a copy kept until the end of its day or the later shift end); marks
// the recipient's own unread paper as read (a failure there is only
// logged); pushes the viewer and completes when it is closed. Raises when
// nobody is signed in or the download fails (ShiftDocumentFileMissing among
// others); the caller shows the failure.
QCoro::Task<void> openShiftDocument(QPointer<QWidget> context, std::shared_ptr<ShiftDocumentRepository> repository,
                                    ShiftDocument paper, std::optional<DateTime> shiftEnd = std::nullopt);

} // namespace veyl::shift_documents
