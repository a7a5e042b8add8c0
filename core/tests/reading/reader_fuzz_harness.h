#pragma once

#include "layout/document_layout.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// One entry per reader of outside input, shared by the libFuzzer targets
// (fuzz/) and the regression table of the test suite: each runs the reader on
// arbitrary bytes and checks what must hold of any answer. The answer is the
// first rule found broken, or the empty text.
namespace veyl::reading::fuzz {

QString uicNumberScanner(QByteArrayView data);
QString keeperMarkingScanner(QByteArrayView data);
QString wagonTableMapper(QByteArrayView data);
QString fuelReceiptParser(QByteArrayView data);
// Image files before upload: the metadata stripper.
QString imageMetadata(QByteArrayView data);

// The layout written in the fuzzers' text form, one record per line, fields
// separated by "|" (missing fields take their defaults):
//   T|rows|columns                     starts a table with declared counts
//   C|row|column|rowSpan|columnSpan|flags|confidence|number|text
//                                      a cell ("h" in flags: a header cell)
//   R|text|text|…                      a row of plain cells (empty texts skipped)
//   L|text                             a loose line
// A table started by C or R declares the extent of its R rows. Other lines
// are ignored.
layout::DocumentLayout layoutFromText(QStringView text);

} // namespace veyl::reading::fuzz
