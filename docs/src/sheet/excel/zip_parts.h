#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace veyl::docs {

// One entry of a ZIP archive, in archive order.
struct ZipPart {
    QString name;
    QByteArray bytes;
    bool directory = false;
};

// The entries of an archive. StateError when the bytes are no readable ZIP archive.
std::vector<ZipPart> readZipParts(const QByteArray& archive);
// A new archive of the entries, in order (names in UTF-8). StateError when
// it cannot be written.
QByteArray writeZipParts(const std::vector<ZipPart>& parts);

} // namespace veyl::docs
