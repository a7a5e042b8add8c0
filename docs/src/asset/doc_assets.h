#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace veyl::docs {

// The files the documents embed (fonts, logos, brake-block icons), read by
// their key below the assets folder that ships beside the program:
// "fonts/Roboto-Regular.ttf", "images/tarvek_logo.jpg". A build-tree run
// (tests, developers) finds the folder in the source tree.
class DocAssets {
public:
    DocAssets() = delete;

    using Reader = std::function<QByteArray(const QString& key)>;

    // The bytes of the asset; StateError when it is missing or unreadable
    // (an empty file counts as unreadable).
    static QByteArray read(const QString& key);

    // Replaces the reader (tests count or fail reads); an empty reader
    // restores the files beside the program.
    static void setReader(Reader reader);

    // The folder the files are read from (empty when none was found).
    static QString folder();
};

} // namespace veyl::docs
