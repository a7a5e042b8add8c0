#pragma once

#include <QString>
#include <QStringView>

namespace veyl::reading {

// Finds the vehicle keeper marking (country letters, "-", keeper letters,
// as in D-DB) in recognised text, so the wagon-list editor can look the
// keeper up in its directory.
class KeeperMarkingScanner {
public:
    KeeperMarkingScanner() = delete;

    // The first marking of one to three capitals not preceded by a letter,
    // "-", and two to five capitals (A-Z, Ä, Ö, Ü) not followed by a letter,
    // whose country letters are in the country table, as "letters-letters";
    // the empty text when there is none or the text is blank.
    static QString read(QStringView text);

    // The keeper's letters: the part after the first "-", or the whole text.
    static QString markingOnly(QStringView marking);
};

} // namespace veyl::reading
