#include "features/roster_day/map_launcher.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "theme/veyl_colors.h"

#include <QPointer>
#include <QUrlQuery>
#include <QWidget>

namespace veyl::roster_day::MapLauncher {

QUrl geoLink(const QString& place)
{
    // The place travels as one encoded query value, never as part of the
    // link's structure.
    return QUrl(QStringLiteral("geo:0,0?q=") + QString::fromLatin1(QUrl::toPercentEncoding(place)));
}

QUrl webSearchLink(const QString& host, const QString& place)
{
    if (host.isEmpty())
        return {};
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setHost(host);
    link.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("query"), QString::fromLatin1(QUrl::toPercentEncoding(place)));
    link.setQuery(query);
    return link;
}

void showLaunchError(QWidget* context, const QString& message)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    host->dismiss();
    VeylSnackBarMessage snack;
    snack.text = message;
    snack.background = VeylContext::veylColors(context).danger.base;
    host->show(std::move(snack));
}

void launchMaps(QWidget* context, const QString& place)
{
    QPointer<QWidget> page(context);
    const QString trimmed = place.trimmed();
    if (trimmed.isEmpty()) {
        showLaunchError(page, QStringLiteral("Kein Ort zum Anzeigen auf der Karte vorhanden."));
        return;
    }
    try {
        if (compat::openAddress(geoLink(trimmed)))
            return;
        const MapSearchEndpoint* endpoint = compat::LegacyDi::find<MapSearchEndpoint>();
        const QUrl web = webSearchLink(endpoint ? endpoint->host : QString(), trimmed);
        if (!web.isEmpty() && compat::openAddress(web))
            return;
        showLaunchError(page, QStringLiteral("Karten-App konnte nicht geöffnet werden."));
    } catch (const std::exception& e) {
        showLaunchError(page, QStringLiteral("Fehler beim Öffnen der Karte: ") + veylFailureText(e));
    }
}

QString cleanPhoneNumber(const QString& phone)
{
    const QString trimmed = phone.trimmed();
    QString number;
    for (const QChar c : trimmed)
        if (c.isDigit() && c.unicode() < 128)
            number.append(c);
    if (number.isEmpty())
        return {};
    return trimmed.startsWith(u'+') ? QStringLiteral("+") + number : number;
}

QUrl phoneLink(const QString& number)
{
    const QString cleaned = cleanPhoneNumber(number);
    if (cleaned.isEmpty())
        return {};
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(cleaned, QUrl::DecodedMode);
    return link;
}

void launchPhone(QWidget* context, const QString& number)
{
    QPointer<QWidget> page(context);
    const QUrl link = phoneLink(number);
    if (link.isEmpty()) {
        showLaunchError(page, QStringLiteral("Keine gültige Telefonnummer vorhanden."));
        return;
    }
    try {
        if (!compat::openAddress(link) && page)
            showLaunchError(page, QStringLiteral("Telefon-App konnte nicht geöffnet werden."));
    } catch (const std::exception& e) {
        if (page)
            showLaunchError(page, QStringLiteral("Fehler beim Anrufen: ") + veylFailureText(e));
    }
}

} // namespace veyl::roster_day::MapLauncher
