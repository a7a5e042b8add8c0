#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace veyl::legacy::wagon_list_pro {

// A position in degrees.
struct Koordinaten {
    double lat = 0;
    double lon = 0;

    bool operator==(const Koordinaten&) const = default;
};

// Reads the position from a map link as users paste it: a bare pair, or
// one of the address forms of a map service. A short link of the map
// service is resolved first by one GET; only a link that parses as a URL
// with the configured scheme and the short-link host (or a subdomain of it)
// is fetched, so a pasted text can never make the program fetch another
// address. Holds no state; each caller makes its own.
class MapLinkResolverService {
public:
    struct Einstellungen {
        QString kurzLinkHost = QStringLiteral("maps.app.goo.gl");
        QString schema = QStringLiteral("https");
        std::optional<int> port; // none: the scheme's own port only
        std::chrono::milliseconds zeitlimit = std::chrono::seconds(10);
        int maxWeiterleitungen = 5;
    };

    MapLinkResolverService();
    explicit MapLinkResolverService(Einstellungen einstellungen, QNetworkAccessManager* netz = nullptr);

    // The position, or none when the link gives none or one beyond ±90°
    // latitude or ±180° longitude. A link whose percent-encoding is malformed
    // fails with ArgumentError. A short link that cannot be fetched (offline,
    // too slow) is logged and read as it stands.
    QCoro::Task<std::optional<Koordinaten>> extractCoordinates(QString link) const;

    // Whether the link is a short link this service would fetch.
    bool istKurzLink(const QString& link) const;

    // The pair in a text after percent-decoding, range unchecked; none when
    // none is found. Fails with ArgumentError on a malformed encoding.
    static std::optional<Koordinaten> paarImText(const QString& text);
    static bool imBereich(const Koordinaten& k);
    // Strict percent-decoding ("+" stays "+"); ArgumentError when a "%" is
    // not followed by two hexadecimal digits or the bytes are no UTF-8.
    static QString prozentDekodiert(const QString& text);

private:
    QCoro::Task<std::optional<QString>> aufloesen(QString link) const;

    Einstellungen m_einstellungen;
    QNetworkAccessManager* m_netz = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
