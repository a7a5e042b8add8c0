#pragma once

#include "shift_documents/shift_document.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace veyl::shift_documents {

// Why a picked shift paper is refused before it is uploaded.
enum class ShiftDocumentProblem { empty, tooLarge, unsupportedType };

QString name(ShiftDocumentProblem problem);

// The check of one picked file: its cleaned name and either the accepted
// kind or the problem. The upload runs it before anything is stored, and the
// device copies of papers use the same cleaned names.
struct ShiftDocumentCheck {
    static constexpr qint64 maxBytes = 20971520;
    static constexpr int maxFileNameLength = 120;

    std::optional<ShiftDocumentKind> kind;
    std::optional<ShiftDocumentProblem> problem;
    // Always set.
    QString fileName;

    bool isAccepted() const { return kind.has_value(); }

    // A file is accepted only when its content and its name agree on one of
    // the three kinds; a PNG named .jpg is refused.
    static ShiftDocumentCheck of(const QString& fileName, const QByteArray& bytes);
    // The last path segment without control characters and the characters
    // : * ? " < > |, trimmed, "datei" when nothing but dots is left, and at
    // most 120 code points, keeping a short extension when it has to cut.
    static QString cleanFileName(const QString& name);
};

namespace ShiftDocumentLabel {
// How a shift is named towards papers and swaps: its start as "HH:mm" (local
// time) and the trimmed text, the non-blank ones joined with " · ", cut to 80
// characters and trimmed at the end; none when both are blank.
std::optional<QString> of(const QString& text, const std::optional<DateTime>& start);
} // namespace ShiftDocumentLabel

} // namespace veyl::shift_documents
