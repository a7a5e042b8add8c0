#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::data_files {

// The folder of the data files shipped beside the program ("assets/data"):
// looked up beside the executable ("assets", "../assets",
// "../share/veyl/assets"), then in the source tree of a build.
QString shippedDataFolder();

// The bytes of one shipped data file; StateError naming the file when it is
// missing or unreadable.
QByteArray readShippedFile(const QString& name, const QString& folder = {});

} // namespace veyl::data_files
