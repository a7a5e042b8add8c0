#pragma once

#include <QString>

namespace veyl::legacy::wagon_list_pro {

// The wagon-list editor's scan of one wagon number.
class ScanRun {
public:
    ScanRun() = delete;

    // A text of exactly 12 characters as "12 34 5678 901-2" (the twelfth
    // as it stands, not recomputed); any other text unchanged.
    static QString displayNumber(const QString& text);
};

} // namespace veyl::legacy::wagon_list_pro
