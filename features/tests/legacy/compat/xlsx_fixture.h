#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>

namespace veyl::testing {

// Writes small XLSX workbooks for the reader's tests: sheets of raw
// <sheetData> rows and merge ranges, shared strings and two cell styles
// (0 general, 1 a date format).
class XlsxFixture {
public:
    QStringList sharedStrings;

    void addSheet(const QString& rowsXml, const QStringList& merges = {}, const QString& prolog = {})
    {
        m_sheets.append({rowsXml, merges, prolog});
    }
    // Extra entries written as given (name, bytes).
    void addEntry(const QString& name, const QByteArray& bytes) { m_extra.append({name, bytes}); }

    QByteArray bytes() const
    {
        QList<QPair<QString, QByteArray>> entries;
        QString sheets;
        QString rels;
        for (int i = 0; i < m_sheets.size(); ++i) {
            const int n = i + 1;
            sheets += QStringLiteral("<sheet name=\"Blatt%1\" sheetId=\"%1\" r:id=\"rId%1\"/>").arg(n);
            rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                   "2006/relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                        .arg(n);
            QString merges;
            for (const QString& m : m_sheets.at(i).merges)
                merges += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(m);
            if (!merges.isEmpty())
                merges = QStringLiteral("<mergeCells>%1</mergeCells>").arg(merges);
            entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
                            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + m_sheets.at(i).prolog
                             + QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                              "main\"><sheetData>")
                             + m_sheets.at(i).rows + QStringLiteral("</sheetData>") + merges + QStringLiteral("</worksheet>"))
                                .toUtf8()});
        }
        rels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                               "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/styles\" Target=\"styles.xml\"/>");
        entries.append({QStringLiteral("xl/workbook.xml"),
                        QStringLiteral("<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                                       "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/"
                                       "officeDocument/2006/relationships\"><sheets>%1</sheets></workbook>")
                            .arg(sheets)
                            .toUtf8()});
        entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                        QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                       "package/2006/relationships\">%1</Relationships>")
                            .arg(rels)
                            .toUtf8()});
        QString strings;
        for (const QString& s : sharedStrings)
            strings += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(s.toHtmlEscaped());
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        QStringLiteral("<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                                       "spreadsheetml/2006/main\">%1</sst>")
                            .arg(strings)
                            .toUtf8()});
        entries.append({QStringLiteral("xl/styles.xml"),
                        QByteArray("<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
                                   "spreadsheetml/2006/main\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                                   "<xf numFmtId=\"14\"/></cellXfs></styleSheet>")});
        entries.append(m_extra);
        return pack(entries);
    }

    static QByteArray pack(const QList<QPair<QString, QByteArray>>& entries)
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("mappe.xlsx")));
        int error = 0;
        zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            throw std::runtime_error("zip_open");
        // The sources read the data when the archive is closed.
        QList<QByteArray> keep;
        for (const auto& [name, data] : entries) {
            keep.append(data);
            zip_source_t* source = zip_source_buffer(archive, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
            if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0)
                throw std::runtime_error("zip_file_add");
        }
        if (zip_close(archive) != 0)
            throw std::runtime_error("zip_close");
        QFile file(dir.filePath(QStringLiteral("mappe.xlsx")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    struct Sheet {
        QString rows;
        QStringList merges;
        QString prolog;
    };
    QList<Sheet> m_sheets;
    QList<QPair<QString, QByteArray>> m_extra;
};

} // namespace veyl::testing
