#pragma once

#include <QColor>

// The Material shades the roster's status cards and dialogs draw with: the
// colour is the status's sign, the same in light and dark themes.
namespace veyl::roster_day::farben {

inline const QColor hellgruen{0x8B, 0xC3, 0x4A};
inline const QColor gruen{0x4C, 0xAF, 0x50};
inline const QColor helllila{0xBA, 0x68, 0xC8};
inline const QColor lila{0x9C, 0x27, 0xB0};
inline const QColor dunkelgrau{0x75, 0x75, 0x75};
inline const QColor blau{0x21, 0x96, 0xF3};
inline const QColor orange{0xFF, 0x98, 0x00};
inline const QColor hellorange{0xFF, 0xA7, 0x26};
inline const QColor blaugrau{0x60, 0x7D, 0x8B};
inline const QColor petrol{0x00, 0x96, 0x88};
inline const QColor indigo{0x3F, 0x51, 0xB5};
inline const QColor cyan{0x00, 0x97, 0xA7};
inline const QColor braun{0x79, 0x55, 0x48};
inline const QColor tieforange{0xFF, 0x57, 0x22};
inline const QColor bernstein{0xFF, 0xA0, 0x00};
inline const QColor rot{0xE5, 0x39, 0x35};
inline const QColor weiss{0xFF, 0xFF, 0xFF};

} // namespace veyl::roster_day::farben
