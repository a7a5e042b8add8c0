#include "shift_document_check.h"

#include <QList>

namespace veyl::shift_documents {

namespace {

constexpr int kLabelLength = 80;

bool isReplacedCharacter(uint c)
{
    if (c <= 31 || c == 127)
        return true;
    switch (c) {
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
        return true;
    default:
        return false;
    }
}

// QString::toUcs4 gives unsigned ints in this Qt version.
using CodePoints = QList<uint>;

QString fromCodePoints(const CodePoints& points, qsizetype from, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + from, count);
}

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

QString name(ShiftDocumentProblem problem)
{
    switch (problem) {
    case ShiftDocumentProblem::empty:
        return QStringLiteral("empty");
    case ShiftDocumentProblem::tooLarge:
        return QStringLiteral("tooLarge");
    case ShiftDocumentProblem::unsupportedType:
        return QStringLiteral("unsupportedType");
    }
    return {};
}

QString ShiftDocumentCheck::cleanFileName(const QString& rawName)
{
    // Only the last path segment: a name never carries a folder into the store.
    QString segment = rawName;
    const qsizetype cut = std::max(segment.lastIndexOf(u'/'), segment.lastIndexOf(u'\\'));
    if (cut >= 0)
        segment = segment.mid(cut + 1);

    CodePoints points = segment.toUcs4();
    for (uint& c : points) {
        if (isReplacedCharacter(c))
            c = uint(U'_');
    }
    QString cleaned = fromCodePoints(points, 0, points.size()).trimmed();
    if (QString(cleaned).remove(u'.').isEmpty())
        cleaned = QStringLiteral("datei");

    points = cleaned.toUcs4();
    if (points.size() <= maxFileNameLength)
        return cleaned;

    const qsizetype dot = points.lastIndexOf(uint(U'.'));
    QString extension;
    if (dot >= 1 && points.size() - dot <= 6)
        extension = fromCodePoints(points, dot, points.size() - dot);
    const qsizetype keep = maxFileNameLength - extension.toUcs4().size();
    return trimmedRight(fromCodePoints(points, 0, keep)) + extension;
}

ShiftDocumentCheck ShiftDocumentCheck::of(const QString& fileName, const QByteArray& bytes)
{
    ShiftDocumentCheck check;
    check.fileName = cleanFileName(fileName);
    if (bytes.isEmpty()) {
        check.problem = ShiftDocumentProblem::empty;
        return check;
    }
    if (bytes.size() > maxBytes) {
        check.problem = ShiftDocumentProblem::tooLarge;
        return check;
    }
    const auto byContent = ShiftDocumentKinds::sniff(bytes);
    const auto byName = ShiftDocumentKinds::ofFileName(check.fileName);
    if (!byContent || !byName || *byContent != *byName) {
        check.problem = ShiftDocumentProblem::unsupportedType;
        return check;
    }
    check.kind = *byContent;
    return check;
}

namespace ShiftDocumentLabel {

std::optional<QString> of(const QString& text, const std::optional<DateTime>& start)
{
    QStringList parts;
    if (start) {
        const DateTime local = start->toLocal();
        parts.append(QStringLiteral("%1:%2")
                         .arg(local.hour(), 2, 10, QLatin1Char('0'))
                         .arg(local.minute(), 2, 10, QLatin1Char('0')));
    }
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        parts.append(trimmed);
    if (parts.isEmpty())
        return std::nullopt;
    QString label = parts.join(QStringLiteral(" · "));
    if (label.size() > kLabelLength) {
        qsizetype keep = kLabelLength;
        // Never leave half of a surrogate pair at the end.
        if (label.at(keep - 1).isHighSurrogate())
            --keep;
        label = trimmedRight(label.left(keep));
    }
    return label;
}

} // namespace ShiftDocumentLabel

} // namespace veyl::shift_documents
