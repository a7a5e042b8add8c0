#include "bericht_bloecke.h"

#include "tagesbericht_mappe.h"

#include "time/date_time.h"

#include <QDateTime>
#include <QStringList>

namespace veyl::legacy::roster::bericht::bloecke {

std::optional<QByteArray> logoLaden(const std::optional<QByteArray>& bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    if (bytes->startsWith(png) || bytes->startsWith(jpeg))
        return bytes;
    return std::nullopt;
}

QString abrechnungText(const QString& name, const QString& telefon, const QString& email)
{
    QStringList teile;
    if (const QString n = name.trimmed(); !n.isEmpty())
        teile << n;
    if (const QString t = telefon.trimmed(); !t.isEmpty())
        teile << QStringLiteral("Tel. ") + t;
    if (const QString e = email.trimmed(); !e.isEmpty())
        teile << e;
    return teile.join(QStringLiteral(" · "));
}

int unterschrift(Schreiber& schreiber, int zeile, int erstelltBis, int letzteSpalte, bool fahrerAnsicht,
                 const DateTime& jetzt)
{
    Stile& stile = schreiber.stile();
    schreiber.hoehe(zeile, 30);
    const int r = zeile + 1;
    schreiber.text(r, 1, erstelltBis,
                   QStringLiteral("Erstellt am ") + jetzt.toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                   stile.erstellt());
    schreiber.text(r, 8, letzteSpalte,
                   fahrerAnsicht ? QStringLiteral("Unterschrift Triebfahrzeugführer / Datum")
                                 : QStringLiteral("Unterschrift Kastelor / Datum"),
                   stile.unterschrift());
    schreiber.hoehe(r, 14);
    return r + 1;
}

int firmenFuss(Schreiber& schreiber, int zeile, const QString& fussZeile)
{
    const QString fuss = fussZeile.trimmed();
    if (fuss.isEmpty())
        return zeile;
    schreiber.hoehe(zeile, 8);
    const Stil& stil = schreiber.stile().s({.groesse = 7,
                                            .farbe = QStringLiteral("#616161"),
                                            .h = HAusrichtung::mitte,
                                            .v = VAusrichtung::oben,
                                            .umbruch = true});
    const int r = zeile + 1;
    schreiber.text(r, 1, schreiber.spalten(), fuss, stil);
    schreiber.hoehe(r, schreiber.zeilenBedarf(fuss, 1, schreiber.spalten(), stil) * 9.5 + 3);
    return r + 1;
}

} // namespace veyl::legacy::roster::bericht::bloecke
