#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace veyl::compat {

// Hands finished PDF documents to the user on paper or to another program.
// Registered in LegacyDi by start-up; features look it up there.
class VeylPaperPresenter {
public:
    virtual ~VeylPaperPresenter() = default;
    // The print dialog with preview under the document name; true when printed.
    virtual QCoro::Task<bool> present(QByteArray pdf, QString documentName) = 0;
    // The system's share function; true when the file was handed on.
    virtual QCoro::Task<bool> shareFile(QByteArray bytes, QString fileName) = 0;
};

// Prints through Qt's print preview: the PDF's pages are rendered onto the
// printer's pages, scaled to fit. On a desktop without a share dialog,
// sharing offers save-as with the notice that opens the folder.
class PrintingPaperPresenter : public VeylPaperPresenter {
public:
    QCoro::Task<bool> present(QByteArray pdf, QString documentName) override;
    QCoro::Task<bool> shareFile(QByteArray bytes, QString fileName) override;

    // Paints every page of the PDF onto the printer; false when the bytes are
    // no readable PDF.
    static bool paintPdf(const QByteArray& pdf, QPrinter& printer);
    // The print dialog with preview over the PDF (not shown yet).
    static QPrintPreviewDialog* previewDialog(QPrinter& printer, const QByteArray& pdf, const QString& documentName,
                                              QWidget* parent);
};

// The failure the document features raise before producing a document whose
// issuing company data are missing; its message is shown as it is.
class UnternehmensSignaturFehlt : public std::exception {
public:
    explicit UnternehmensSignaturFehlt(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace veyl::compat
