#include "legacy/roster_admin/verwaltung_anzeige.h"

#include "data/operating_points.h"

#include "legacy/compat/date_utils.h"

#include "roster_admin/wochenplan_datum.h"

#include "day_document/day_status.h"
#include "value/veyl_value.h"

#include <algorithm>

namespace veyl::legacy::roster_admin {

using day_document::DayStatus;

namespace {

QString textVon(const VeylMap& map, QStringView key)
{
    const VeylValue& value = map.value(key);
    return value.isText() ? value.toText() : QString();
}

QString tagesStatusName(const VeylMap& tag)
{
    const VeylValue& value = tag.value(u"dayStatus");
    return value.isText() ? value.toText() : QStringLiteral("none");
}

} // namespace

ListenStatus listenStatus(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return {QStringLiteral("Kein Eintrag"), DayStatus::none};
    const QString name = tagesStatusName(*tag);
    ListenStatus status{name.toUpper(), day_document::dayStatusFrom(name.toLower())};
    const VeylValue& schichten = tag->value(u"shifts");
    if (schichten.isList() && !schichten.toList().empty()) {
        const VeylValue& erste = schichten.toList().front();
        const VeylMap schicht = erste.isMap() ? erste.toMap() : VeylMap();
        const QString start = textVon(schicht, u"scheduleStartTime");
        const QString ort = textVon(schicht, u"locationName");
        if (start.size() >= 16)
            status.text = start.mid(11, 5) + QLatin1Char(' ') + ort;
        else if (!ort.isEmpty())
            status.text = ort;
    }
    return status;
}

QColor listenStatusFarbe(DayStatus status)
{
    switch (status) {
    case DayStatus::frei:
        return QColor(0x4C, 0xAF, 0x50);
    case DayStatus::none:
        return QColor();
    case DayStatus::urlaub:
        return QColor(0xFF, 0x98, 0x00);
    case DayStatus::krank:
        return QColor(0xF4, 0x43, 0x36);
    case DayStatus::wunschfrei:
        return QColor(0x00, 0x96, 0x88);
    case DayStatus::storniert:
        return QColor(0x9E, 0x9E, 0x9E);
    case DayStatus::verfuegbar:
        return QColor(0x9C, 0x27, 0xB0);
    }
    return QColor();
}

TagesStatusWort tagesStatusWort(const std::optional<VeylMap>& tag, const QMap<QString, QString>& bahnhoefe)
{
    if (!tag)
        return {QStringLiteral("Status: Verfügbar"), WortFarbe::grau, false};
    const QString status = tagesStatusName(*tag);
    const QString praefix = QStringLiteral("Status: ");
    if (status == u"urlaub")
        return {praefix + QStringLiteral("Urlaub"), WortFarbe::blau};
    if (status == u"krank")
        return {praefix + QStringLiteral("Krank"), WortFarbe::rot};
    if (status == u"frei" || status == u"wunschfrei")
        return {praefix + QStringLiteral("Frei"), WortFarbe::gruen};

    QString orte;
    bool bereitschaft = false;
    int anzahl = 0;
    const VeylValue& schichten = tag->value(u"shifts");
    if (schichten.isList()) {
        for (const VeylValue& eintrag : schichten.toList()) {
            if (!eintrag.isMap())
                continue;
            ++anzahl;
            const VeylMap& schicht = eintrag.toMap();
            const QString ort = textVon(schicht, u"locationName").trimmed();
            if (!ort.isEmpty()) {
                const QString kuerzel = bahnhoefe.value(ort.toLower());
                const QString teil = kuerzel.isEmpty() ? ort : ort + QStringLiteral(" (") + kuerzel + QLatin1Char(')');
                if (!orte.contains(teil))
                    orte = orte.isEmpty() ? teil : orte + QStringLiteral(", ") + teil;
            }
            for (QStringView key : {u"clientName", u"activity", u"remarks"}) {
                if (textVon(schicht, key).contains(QStringLiteral("bereitsch"), Qt::CaseInsensitive))
                    bereitschaft = true;
            }
        }
    }
    if (bereitschaft)
        return {praefix + QStringLiteral("Bereitschaft"), WortFarbe::lila};
    if (anzahl > 0)
        return {praefix + (orte.isEmpty() ? QStringLiteral("Dienst") : orte), WortFarbe::primaer};
    return {praefix + QStringLiteral("Verfügbar"), WortFarbe::dunkelgrau};
}

RollenAbzeichen rollenAbzeichen(const QString& rolle)
{
    const QColor grau(0x75, 0x75, 0x75);
    if (rolle == u"kastelor")
        return {QStringLiteral("KASTELOR"), grau};
    if (rolle == u"driver")
        return {QStringLiteral("TF"), grau};
    if (rolle == u"user")
        return {QStringLiteral("OHNE ROLLE"), grau};
    const QString klein = rolle.toLower();
    if (klein == u"admin")
        return {rolle.toUpper(), QColor(0xD3, 0x2F, 0x2F)};
    if (klein == u"owner")
        return {QStringLiteral("BESITZER"), QColor(0xB7, 0x1C, 0x1C)};
    if (klein == u"dispatcher")
        return {QStringLiteral("DISPO"), QColor(0x19, 0x76, 0xD2)};
    if (klein == u"teamlead")
        return {QStringLiteral("TEAMLEITUNG"), QColor(0xF5, 0x7C, 0x00)};
    if (klein == u"accounting")
        return {QStringLiteral("BUCHHALTUNG"), QColor(0x38, 0x8E, 0x3C)};
    if (klein == u"poweruser")
        return {QStringLiteral("POWER"), QColor(0x51, 0x2D, 0xA8)};
    return {rolle.toUpper(), grau};
}

QList<compat::AppUser> gesuchteMitarbeiter(QList<compat::AppUser> nutzer, const QString& suchtext)
{
    if (!suchtext.isEmpty()) {
        nutzer.removeIf([&](const compat::AppUser& user) {
            return !user.displayName.value_or(QString()).toLower().contains(suchtext)
                && !user.email.toLower().contains(suchtext);
        });
    }
    std::stable_sort(nutzer.begin(), nutzer.end(), [](const compat::AppUser& a, const compat::AppUser& b) {
        return a.displayName.value_or(QString()) < b.displayName.value_or(QString());
    });
    return nutzer;
}

QList<HubAktion> hubAktionen(const compat::AppUser& konto)
{
    QList<HubAktion> aktionen{HubAktion::datum};
    if (konto.canManageRoster())
        aktionen << HubAktion::antraege << HubAktion::dashboard;
    if (konto.isAdmin() || konto.canManageRoster())
        aktionen << HubAktion::commander;
    if (konto.canManageHR())
        aktionen << HubAktion::statistik;
    if (konto.isAdmin())
        aktionen << HubAktion::partner;
    return aktionen;
}

bool hubZugelassen(const compat::AppUser& konto)
{
    for (const char* rolle : {"owner", "dispatcher", "admin", "accounting"}) {
        if (konto.roles.contains(QLatin1String(rolle)))
            return true;
    }
    return false;
}

QMap<QString, QString> bahnhofsKuerzel(const QString& ordner)
{
    QMap<QString, QString> kuerzel;
    for (const data_files::OperatingPoint& punkt : data_files::OperatingPoints::load(ordner)) {
        if (punkt.longName)
            kuerzel.insert(punkt.longName->trimmed().toLower(), punkt.shortName.trimmed());
    }
    return kuerzel;
}

QuotenFarbe quotenFarbe(double quote)
{
    if (quote > 0.8)
        return QuotenFarbe::gruen;
    if (quote > 0.5)
        return QuotenFarbe::orange;
    return QuotenFarbe::rot;
}

double bestaetigungsQuote(int bestaetigt, int gesamt) { return gesamt > 0 ? double(bestaetigt) / gesamt : 0.0; }

QString wochenTitel(const DateTime& montag)
{
    return QStringLiteral("KW ") + QString::number(compat::isoKalenderwoche(montag));
}

QString wochenZeitraum(const DateTime& montag)
{
    const DateTime sonntag = veyl::roster_admin::WochenplanDatum::tag(montag, 6);
    return montag.toLocal().date().toString(QStringLiteral("dd.MM.")) + QStringLiteral(" - ")
           + sonntag.toLocal().date().toString(QStringLiteral("dd.MM.yyyy"));
}

AntraegeNachTag antraegeNachTag(const QList<TimeOffRequest>& antraege, const QStringList& uids,
                                const DateTime& montag)
{
    AntraegeNachTag nachTag;
    const QDate erster = montag.toLocal().date();
    const QDate naechsterMontag = erster.addDays(7);
    for (const TimeOffRequest& antrag : antraege) {
        if (!uids.contains(antrag.userId))
            continue;
        const QDate ende = antrag.endDate.toLocal().date();
        for (QDate tag = antrag.startDate.toLocal().date(); tag.isValid() && tag <= ende; tag = tag.addDays(1)) {
            if (tag < erster)
                continue;
            if (tag >= naechsterMontag)
                break;
            nachTag[antrag.userId][tag.toString(QStringLiteral("yyyyMMdd"))].append(antrag);
        }
    }
    return nachTag;
}

QString typName(RequestType typ)
{
    switch (typ) {
    case RequestType::urlaub:
        return QStringLiteral("urlaub");
    case RequestType::krank:
        return QStringLiteral("krank");
    case RequestType::wunschfrei:
        return QStringLiteral("wunschfrei");
    }
    return QString();
}

StatusAnzeige statusAnzeige(const std::optional<VeylMap>& tag, const QList<TimeOffRequest>& offeneAntraege)
{
    StatusAnzeige anzeige;
    const VeylMap leer;
    const VeylMap& karte = tag ? *tag : leer;
    const VeylValue& schichten = karte.value(u"shifts");
    const bool mitSchichten = schichten.isList() && !schichten.toList().empty();
    const QString status = tagesStatusName(karte);
    if (!mitSchichten && (status == u"none" || status == u"frei") && offeneAntraege.isEmpty())
        return anzeige;
    if (!offeneAntraege.isEmpty()) {
        anzeige.art = StatusAnzeige::Art::antrag;
        anzeige.antragTyp = offeneAntraege.constFirst().type;
        return anzeige;
    }
    if (karte.value(u"isConfirmed").isTrue()) {
        anzeige.art = StatusAnzeige::Art::bestaetigt;
        anzeige.quittiert = karte.value(u"isAcknowledged").isTrue();
        return anzeige;
    }
    if (mitSchichten) {
        anzeige.art = StatusAnzeige::Art::unbestaetigt;
        return anzeige;
    }
    anzeige.art = StatusAnzeige::Art::status;
    anzeige.statusName = status;
    anzeige.buchstabe = status.left(1).toUpper();
    return anzeige;
}

} // namespace veyl::legacy::roster_admin
