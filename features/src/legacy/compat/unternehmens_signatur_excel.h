#pragma once

#include <QByteArray>

#include <optional>

namespace veyl::docs {
class XlsxSheet;
}

namespace veyl::compat {

// Places a PNG or JPEG logo at row zeile (from 1), column A, scaled to the
// largest height, or to the largest width when it would be wider (pixels,
// rounded half away from zero). False, with nothing placed, for no bytes,
// another format or a picture without size.
bool excelLogoEinsetzen(docs::XlsxSheet& blatt, const std::optional<QByteArray>& bytes, int groessteHoehe,
                        int groessteBreite, int zeile = 1);

} // namespace veyl::compat
