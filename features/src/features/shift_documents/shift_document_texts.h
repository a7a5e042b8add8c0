#pragma once

#include "shift_documents/shift_document.h"

#include "time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace veyl {
class VeylLocalizations;
} // namespace veyl

namespace veyl::shift_documents {

// The fixed limits of shift papers towards the user: 20 MB per file (the
// check's 20 MiB) and 10 files per upload.
inline constexpr int kMaxMegabytes = 20;
inline constexpr int kMaxFilesPerUpload = 10;

// One debug line of the shift papers: "Schichtpapiere: " and the text
// (category "veyl.shiftDocuments").
void shiftDocumentsLog(const QString& line);

// The display and failure texts of shift papers, in the catalogue's
// language and locale.
namespace ShiftDocumentTexts {

// Logs "Schichtpapiere: <message> (<error>)" and gives the message, a blank
// and the reason.
QString failure(const QString& message, const VeylLocalizations& texts, std::exception_ptr error);
// The cause of a failure as the user reads it: a missing file, a file the
// file store refused, else the kind of store failure.
QString reason(const VeylLocalizations& texts, std::exception_ptr error);
// Local date (numeric day, month, four-digit year in the locale's order)
// and 24-hour time.
QString dateTime(const VeylLocalizations& texts, const DateTime& time);
// From 1 MiB on in MB with one decimal, below in whole KB rounded up
// (1 to 1024; an empty file reads as 1 KB).
QString size(const VeylLocalizations& texts, qint64 bytes);
// "PDF · 1,2 MB", "Foto · 80 KB".
QString kindAndSize(const VeylLocalizations& texts, const ShiftDocument& paper);
// "wird hochgeladen …", "noch nicht geöffnet" or "gelesen am <date time>".
QString readState(const VeylLocalizations& texts, const ShiftDocument& paper);

} // namespace ShiftDocumentTexts

// Which papers of a day show at a shift and which at the day. A paper
// remembers the index and the label its shift had at the upload; the labels
// passed are the day's shifts as they are now. A paper whose shift was
// removed, moved or re-timed since falls back to the day instead of showing
// at the wrong shift. Order is kept.
namespace ShiftDocumentPlacement {

// The papers with this shift index whose stored label (if any) is the
// shift's current label (when labels are given).
QList<ShiftDocument> forShift(const QList<ShiftDocument>& papers, int shiftIndex,
                              const std::optional<QStringList>& labels = std::nullopt);
// Every paper forShift would not place at its shift; without labels the
// papers without shift index.
QList<ShiftDocument> dayLevel(const QList<ShiftDocument>& papers,
                              const std::optional<QStringList>& labels = std::nullopt);

} // namespace ShiftDocumentPlacement

} // namespace veyl::shift_documents
