#include "paths.h"

#include "errors/errors.h"
#include "value/veyl_storable.h"

namespace veyl::docdb::paths {

namespace {

const QString kBadSegment = QStringLiteral("Kein Dokumentpfadstück");

// A segment with half a surrogate pair has no UTF-8 form: stored, it would
// name the same document as the segment with "?" in its place.
bool isBadSegment(QStringView segment)
{
    return segment.isEmpty() || segment == u"." || segment == u".." || storable::hasUnpairedSurrogate(segment);
}

// Counts the segments and checks each; refuses the whole path on the first
// bad one.
qsizetype checkedSegmentCount(const QString& path, const char* argumentName)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = path.indexOf(u'/', start);
        const qsizetype end = slash < 0 ? path.size() : slash;
        if (isBadSegment(QStringView(path).mid(start, end - start)))
            throw ArgumentError(kBadSegment, QString::fromLatin1(argumentName), path);
        ++count;
        if (slash < 0)
            return count;
        start = slash + 1;
    }
}

} // namespace

qsizetype checkDocumentPath(const QString& path)
{
    const qsizetype count = checkedSegmentCount(path, "documentPath");
    if (count % 2 != 0)
        throw ArgumentError(QStringLiteral("Kein Dokumentpfad"), QStringLiteral("documentPath"), path);
    return path.lastIndexOf(u'/');
}

DocumentPath parseDocumentPath(const QString& path)
{
    const qsizetype slash = checkDocumentPath(path);
    return DocumentPath{path.left(slash), path.mid(slash + 1)};
}

void checkCollectionPath(const QString& path)
{
    const qsizetype count = checkedSegmentCount(path, "collectionPath");
    if (count % 2 != 1)
        throw ArgumentError(QStringLiteral("Kein Sammlungspfad"), QStringLiteral("collectionPath"), path);
}

void checkId(const QString& id, const char* argumentName)
{
    if (isBadSegment(id) || id.contains(u'/'))
        throw ArgumentError(kBadSegment, QString::fromLatin1(argumentName), id);
}

QStringList parseFieldPath(const QString& field)
{
    static const QString kForbidden = QStringLiteral("~*/[]");
    QStringList segments = field.split(u'.');
    for (const QString& segment : segments) {
        bool bad = segment.isEmpty() || storable::hasUnpairedSurrogate(segment);
        for (QChar c : segment)
            bad = bad || kForbidden.contains(c);
        if (bad)
            throw ArgumentError(QStringLiteral("Kein Feldpfad"), QStringLiteral("field"), field);
    }
    return segments;
}

} // namespace veyl::docdb::paths
