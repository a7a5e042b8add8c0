#include "paper_presenter.h"

#include "file_export_service.h"

#include <QApplication>
#include <QBuffer>
#include <QCoroSignal>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veyl::compat {

bool PrintingPaperPresenter::paintPdf(const QByteArray& pdf, QPrinter& printer)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Rendered at no more than 300 dpi: enough for paper, bounded in memory.
    const double dpi = std::min(300, printer.resolution());
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = document.render(page, pixels);
        const QRect target = painter.viewport();
        const QSize fitted = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(target.topLeft(), fitted), image);
    }
    painter.end();
    return true;
}

QPrintPreviewDialog* PrintingPaperPresenter::previewDialog(QPrinter& printer, const QByteArray& pdf,
                                                          const QString& documentName, QWidget* parent)
{
    printer.setDocName(documentName);
    auto* dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(documentName);
    // The application's field sizes are made for forms; the preview's tool
    // bar keeps its compact fields.
    dialog->setStyleSheet(QStringLiteral("QToolBar QLineEdit, QToolBar QComboBox { min-height: 0px; padding: 1px 6px; }"
                                         "QToolBar QComboBox { min-width: 72px; }"));
    dialog->resize(900, 700);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [pdf](QPrinter* target) { paintPdf(pdf, *target); });
    return dialog;
}

QCoro::Task<bool> PrintingPaperPresenter::present(QByteArray pdf, QString documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    QPointer<QPrintPreviewDialog> dialog = previewDialog(printer, pdf, documentName, QApplication::activeWindow());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

QCoro::Task<bool> PrintingPaperPresenter::shareFile(QByteArray bytes, QString fileName)
{
    const QPointer<QWidget> context = QApplication::activeWindow();
    const std::optional<QString> saved = co_await FileExportService::standard().deliverBytes(context, bytes, fileName);
    co_return saved.has_value();
}

} // namespace veyl::compat
