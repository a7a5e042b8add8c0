#include "scan_run.h"

namespace veyl::legacy::wagon_list_pro {

QString ScanRun::displayNumber(const QString& text)
{
    if (text.size() != 12)
        return text;
    return text.left(2) + QLatin1Char(' ') + text.mid(2, 2) + QLatin1Char(' ') + text.mid(4, 4) + QLatin1Char(' ')
           + text.mid(8, 3) + QLatin1Char('-') + text.mid(11, 1);
}

} // namespace veyl::legacy::wagon_list_pro
