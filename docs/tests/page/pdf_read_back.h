#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::docs::testing {

// What the tests read of a written PDF, through the poppler tools
// (pdftotext, pdfinfo, pdftoppm). Each throws std::runtime_error when the
// tool fails or is missing.

// The text of every page, pages separated by form feeds; `layout` keeps the
// physical layout (columns side by side).
QString pdfText(const QByteArray& pdf, bool layout = true);
int pdfPageCount(const QByteArray& pdf);
// One line of the document's properties as pdfinfo prints it ("Title",
// "Subject", "Creator", …); empty when there is none.
QString pdfInfo(const QByteArray& pdf, const QString& key);
// Page size in points of page 1, "W x H".
QString pdfPageSize(const QByteArray& pdf, int page = 1);
// Renders every page as PNG into the screens folder (VEYL_SCREENS_DIR or
// build-test/screens) as <name>-<n>.png, to look at; returns the count of
// pictures written.
int renderScreens(const QByteArray& pdf, const QString& name);
// Compares `actual` with tests/data/<relative>.expected.txt; on a difference
// writes .actual.txt beside it and returns a message naming the first
// differing line (empty when equal).
QString goldenDifference(const QString& actual, const QString& relative);

} // namespace veyl::docs::testing
