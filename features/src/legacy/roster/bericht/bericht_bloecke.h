#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace veyl {
class DateTime;
}

// The blocks the daily and the weekly report workbook share: the logo check,
// the accounting contact line, the signature lines and the company footer.
namespace veyl::legacy::roster::bericht {

class Schreiber;

namespace bloecke {
// The logo bytes when they begin with a PNG or JPEG signature, else none.
std::optional<QByteArray> logoLaden(const std::optional<QByteArray>& bytes);
// Name, "Tel. " + phone and e-mail, trimmed, the non-empty ones joined with " · ".
QString abrechnungText(const QString& name, const QString& telefon, const QString& email);
// Row `zeile` 30 high for the handwriting; the next row "Erstellt am
// dd.MM.yyyy HH:mm" in columns 1 to `erstelltBis` and the signature caption
// in columns 8 to `letzteSpalte` (14 high). Returns the row after.
int unterschrift(Schreiber& schreiber, int zeile, int erstelltBis, int letzteSpalte, bool fahrerAnsicht,
                 const DateTime& jetzt);
// The trimmed footer line across all columns below a gap of 8; nothing and
// the same row when it is empty. Returns the row after.
int firmenFuss(Schreiber& schreiber, int zeile, const QString& fussZeile);
} // namespace bloecke

} // namespace veyl::legacy::roster::bericht
