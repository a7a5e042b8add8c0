#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace veyl::roster_day {

// The host of the public map search that takes over when no application
// opens geo links: a deployment setting ("mapSearchHost"). Without it only
// the geo link is tried.
struct MapSearchEndpoint {
    QString host;
};

// Opens places in a maps application through the platform's link opener;
// what cannot be opened is reported in a red snack bar on the page.
namespace MapLauncher {

// "geo:0,0?q=" and the place as one encoded query.
QUrl geoLink(const QString& place);
// https://<host>/maps/search/?api=1&query=<place>; empty without a host.
QUrl webSearchLink(const QString& host, const QString& place);

// The platform's opener answers at once, so the attempt is over when this
// returns.
void launchMaps(QWidget* context, const QString& place);
// The digits of a phone text with a leading "+" kept; empty when none remain.
QString cleanPhoneNumber(const QString& phone);
// Opens the phone application with the cleaned number ("tel:" link);
// "Keine gültige Telefonnummer vorhanden." when nothing remains of it,
// "Telefon-App konnte nicht geöffnet werden." when nothing takes the link.
void launchPhone(QWidget* context, const QString& phone);
// Replaces the snack bar on screen with the message on red (also the phone
// launcher's errors).
void showLaunchError(QWidget* context, const QString& message);

// "tel:" and the cleaned number, each character literal (never part of
// the link's structure); empty when nothing remains.
QUrl phoneLink(const QString& number);

} // namespace MapLauncher

} // namespace veyl::roster_day
