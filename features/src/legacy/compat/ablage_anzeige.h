#pragma once

#include "files/veyl_file_area.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLabel;
class QScrollArea;

namespace veyl::compat {

// Display and loading of stored files by their location text.

// The file name a location shows: the part after the last "/" of the decoded
// text before "?".
QString ablageName(const QString& location);
// The stored bytes, or none (signed out, no file store, a blank or foreign
// location, a refusal or failure).
QCoro::Task<std::optional<QByteArray>> ablageLaden(VeylFileArea area, QString location);
// A receipt's bytes: an older download address of the user's own files
// first, then the receipts area; none on any failure.
QCoro::Task<std::optional<QByteArray>> belegLaden(QString location);
// Hands loaded bytes on for viewing: PDF to the print dialog (or the viewer),
// pictures (and names without extension) to a zoomable page, documents on the
// allow-list to their default program through the temporary folder, anything
// else to the save-as dialog only.
class FileExportService;
QCoro::Task<void> ablageOeffnen(QPointer<QWidget> context, std::optional<QByteArray> bytes, QString name,
                                FileExportService* exports = nullptr);

// A full page with the file name as title and the picture centred; the wheel
// (with Ctrl) and the buttons zoom, dragging pans.
class ImageViewPage : public QWidget {
    Q_OBJECT
public:
    ImageViewPage(const QString& title, const QByteArray& bytes, QWidget* parent = nullptr);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    bool hasImage() const { return !m_image.isNull(); }

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_image;
    double m_zoom = 1.0;
    QLabel* m_picture;
    QScrollArea* m_scroll;
    QPoint m_dragFrom;
};

} // namespace veyl::compat
