#pragma once

#include <QString>
#include <QStringList>

namespace veyl::docdb::paths {

// A document path split into the collection it lies in and its id.
struct DocumentPath {
    QString collection;
    QString id;
    QString full() const { return collection + u'/' + id; }
};

// Paths are segments joined by "/": a collection path has an odd number of
// segments, a document path an even one. A segment that is empty, "." or
// ".." could step out of its collection and is refused with ArgumentError,
// as is a path of the wrong shape and a segment with an unpaired UTF-16
// surrogate (it has no UTF-8 form of its own).
DocumentPath parseDocumentPath(const QString& path);
// The same check without copying: the position of the last "/".
qsizetype checkDocumentPath(const QString& path);
void checkCollectionPath(const QString& path);
// One document id: a single segment.
void checkId(const QString& id, const char* argumentName = "id");

// A dotted field path ("adresse.ort") split into its names. Empty names, the
// characters ~ * / [ ] and unpaired surrogates are refused with ArgumentError.
QStringList parseFieldPath(const QString& field);

} // namespace veyl::docdb::paths
