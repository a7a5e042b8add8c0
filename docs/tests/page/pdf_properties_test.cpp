// The document properties a PDF carries: title, subject and creator, read
// back with pdfinfo, in a file whose cross references still hold.
#include "page/pdf_layout.h"

#include "pdf_read_back.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

// Every object the cross-reference table lists begins at its offset.
QString crossReferenceFault(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return QStringLiteral("no startxref");
    const qlonglong xref = pdf.mid(startxref + 10).split('\n').value(0).trimmed().toLongLong();
    if (!pdf.mid(xref).startsWith("xref\n0 "))
        return QStringLiteral("startxref points elsewhere");
    const qsizetype countEnd = pdf.indexOf('\n', xref + 7);
    const int count = pdf.mid(xref + 7, countEnd - xref - 7).trimmed().toInt();
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = pdf.mid(countEnd + 1 + qsizetype(i) * 20, 20);
        if (entry.at(17) != 'n')
            continue;
        const qlonglong offset = entry.left(10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj"))
            return QStringLiteral("object %1 is not at %2").arg(i).arg(offset);
    }
    return {};
}

QByteArray twoPages(const QString& title, const QString& subject, const QString& creator)
{
    PdfDocument document;
    document.setTitle(title);
    document.setSubject(subject);
    document.setCreator(creator);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char* text : {"Erste Seite", "Zweite Seite"}) {
        const QString line = QString::fromLatin1(text);
        document.addPage({PdfPageFormat::a4(false, 20), [line, picture](QPainter& painter, const PdfPageContext&) {
                              painter.drawText(QPointF(10, 20), line);
                              painter.drawImage(QPointF(10, 40), picture);
                          }});
    }
    return document.toBytes();
}

TEST(PdfProperties, title_subject_and_creator_are_read_back_and_the_file_stays_whole)
{
    struct Case {
        const char* name;
        QString title;
        QString subject;
        QString creator;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("Tagesrapport 2026-03-05"), QStringLiteral("Kastelor Schichtbuch"),
         QStringLiteral("Kastelor App")},
        {"umlauts_brackets_and_backslashes", QStringLiteral("Prüfung (Nord)"),
         QStringLiteral("Übergabe (Süd) \\ Wagen ) ( – 50%"), QStringLiteral("Büro")},
        {"no_subject", QStringLiteral("Liste"), QString(), QStringLiteral("Kastelor App")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray pdf = twoPages(c.title, c.subject, c.creator);
        EXPECT_EQ(testing::pdfInfo(pdf, QStringLiteral("Title")), c.title);
        EXPECT_EQ(testing::pdfInfo(pdf, QStringLiteral("Subject")), c.subject);
        EXPECT_EQ(testing::pdfInfo(pdf, QStringLiteral("Creator")), c.creator);
        EXPECT_EQ(crossReferenceFault(pdf), QString());
        EXPECT_EQ(testing::pdfPageCount(pdf), 2);
        const QString text = testing::pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Erste Seite")) && text.contains(QStringLiteral("Zweite Seite")));
    }
}

} // namespace
} // namespace veyl::docs
