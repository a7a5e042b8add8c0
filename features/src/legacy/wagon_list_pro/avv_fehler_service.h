#pragma once

#include <QHash>
#include <QString>

namespace veyl::legacy::wagon_list_pro {

// The fault class of a damage code of the AVV damage catalogue: 5 critical,
// 4 main, 3 minor fault; 0 for the head of a group or subgroup and for a
// code the catalogue does not know. The table is compiled in.
class AvvFehlerService {
public:
    AvvFehlerService() = delete;

    // The code is trimmed and then compared as a whole text: "6.5.5.1" and
    // "6.5.5.10" are different codes, and "01.1.2" or "1.1.2." are unknown.
    static int getKlasseForCode(const QString& code);
    // The whole table, code to class.
    static const QHash<QString, int>& tabelle();
};

} // namespace veyl::legacy::wagon_list_pro
