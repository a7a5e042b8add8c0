#include "verbindungsart.h"

#include "errors/errors.h"

#include <QNetworkInformation>

namespace veyl::legacy::wagon_list_pro {

Verbindungsart SystemVerbindung::art() const
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        throw StateError(QStringLiteral("keine Auskunft über die Netzverbindung"));
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium))
        throw StateError(QStringLiteral("keine Auskunft über die Verbindungsart"));
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return Verbindungsart::keine;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return Verbindungsart::wlan;
    case QNetworkInformation::TransportMedium::Ethernet:
        return Verbindungsart::ethernet;
    case QNetworkInformation::TransportMedium::Cellular:
        return Verbindungsart::mobil;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return Verbindungsart::andere;
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    throw StateError(QStringLiteral("Verbindungsart nicht bestimmbar"));
}

} // namespace veyl::legacy::wagon_list_pro
