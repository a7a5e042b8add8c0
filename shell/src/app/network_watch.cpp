#include "app/network_watch.h"

#include "errors/errors.h"

#include <QNetworkInformation>

#include <optional>

namespace veyl {

namespace {

QString kindOf(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet: return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::Cellular: return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::WiFi: return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Bluetooth: return QStringLiteral("bluetooth");
    case QNetworkInformation::TransportMedium::Unknown: break;
    }
    return QStringLiteral("other");
}

QStringList kindsOf(const QNetworkInformation& info)
{
    switch (info.reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return {VeylConnectivity::kNone};
    // The backend does not know: counted as a connection, as an unanswered question is.
    case QNetworkInformation::Reachability::Unknown: return {QStringLiteral("unknown")};
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online: break;
    }
    return {kindOf(info.transportMedium())};
}

class QtConnectivity final : public VeylConnectivity {
public:
    QCoro::Task<QStringList> check() override
    {
        const QNetworkInformation* info = backend();
        if (!info)
            throw StateError(QStringLiteral("Kein Netzstatus auf diesem Gerät"));
        co_return kindsOf(*info);
    }

    bool subscribe(QObject* context, std::function<void(QStringList)> onChange) override
    {
        QNetworkInformation* info = backend();
        if (!info)
            return false;
        auto report = [info, onChange] { onChange(kindsOf(*info)); };
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, context, report);
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, context, report);
        return true;
    }

private:
    static QNetworkInformation* backend()
    {
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadDefaultBackend();
        return QNetworkInformation::instance();
    }
};

bool hasConnection(const QStringList& kinds)
{
    for (const QString& kind : kinds)
        if (kind != VeylConnectivity::kNone)
            return true;
    return false;
}

} // namespace

std::unique_ptr<VeylConnectivity> VeylConnectivity::platform()
{
    return std::make_unique<QtConnectivity>();
}

QCoro::Task<bool> veylNetworkThere(VeylConnectivity& connectivity)
{
    try {
        co_return hasConnection(co_await connectivity.check());
    } catch (const std::exception&) {
        co_return true;
    }
}

bool veylOnNetworkReturn(VeylConnectivity& connectivity, QObject* context, std::function<void()> onReturn)
{
    auto previous = std::make_shared<std::optional<QStringList>>();
    try {
        return connectivity.subscribe(context, [previous, onReturn = std::move(onReturn)](QStringList kinds) {
            if (*previous == kinds)
                return;
            *previous = kinds;
            if (hasConnection(kinds))
                onReturn();
        });
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace veyl
