#include "legacy/veyl_commander/timeline_dienst_balken.h"

#include "day_document/day_data.h"
#include "legacy/veyl_commander/planer_stand_regeln.h"
#include "personnel_file/train_driver.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace veyl::veyl_commander {

using dispatch_timeline::Rechteck;
using dispatch_timeline::Spur;
using dispatch_timeline::endeNachMitternacht;
using dispatch_timeline::spanneBreite;
using dispatch_timeline::xFuer;
using personnel_file::TrainDriver;

namespace {

constexpr std::array<quint32, 18> kTdbKundenPalette = {
    0xFFF44336, // red
    0xFFE91E63, // pink
    0xFF9C27B0, // purple
    0xFF673AB7, // deep purple
    0xFF3F51B5, // indigo
    0xFF2196F3, // blue
    0xFF03A9F4, // light blue
    0xFF00BCD4, // cyan
    0xFF009688, // teal
    0xFF4CAF50, // green
    0xFF8BC34A, // light green
    0xFFCDDC39, // lime
    0xFFFFEB3B, // yellow
    0xFFFFC107, // amber
    0xFFFF9800, // orange
    0xFFFF5722, // deep orange
    0xFF795548, // brown
    0xFF607D8B, // blue-grey
};

constexpr quint32 kTdbLila = 0xFF9C27B0;
constexpr quint32 kTdbIndigo = 0xFF3F51B5;
constexpr quint32 kTdbBlauGrau = 0xFF607D8B;
constexpr quint32 kTdbPetrol = 0xFF009688;
constexpr quint32 kTdbBlau = 0xFF2196F3;
constexpr quint32 kTdbFahrtAusfall = 0xFFE65100;
constexpr quint32 kTdbFahrtVerspaetet = 0xFFB71C1C;
constexpr quint32 kTdbFahrtNormal = 0xFF0D47A1;
constexpr quint32 kTdbRotAkzent = 0xFFFF5252;
constexpr quint32 kTdbBlauAkzent = 0xFF448AFF;

// A time of a day document: a text that reads as a date-time, else absent.
std::optional<DateTime> tdbZeit(const VeylValue* wert)
{
    if (!wert || !wert->isText())
        return std::nullopt;
    return DateTime::tryParse(wert->toText());
}

// The first of two keys whose value reads as a time.
std::optional<DateTime> tdbZeitAus(const VeylMap& karte, QStringView erst, QStringView sonst)
{
    if (auto zeit = tdbZeit(karte.find(erst)))
        return zeit;
    return tdbZeit(karte.find(sonst));
}

QString tdbText(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return wert && wert->isText() ? wert->toText() : QString();
}

bool tdbHatText(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return wert && wert->isText();
}

QList<VeylMap> tdbSchichten(const VeylMap& tag)
{
    QList<VeylMap> schichten;
    const VeylValue* liste = tag.find(u"shifts");
    if (liste && liste->isList())
        for (const VeylValue& element : liste->toList())
            if (element.isMap())
                schichten.append(element.toMap());
    return schichten;
}

QList<VeylMap> tdbFahrten(const VeylMap& schicht)
{
    QList<VeylMap> fahrten;
    const VeylValue* liste = schicht.find(u"trainRuns");
    if (liste && liste->isList())
        for (const VeylValue& element : liste->toList())
            if (element.isMap())
                fahrten.append(element.toMap());
    return fahrten;
}

// Left edge of a day: the key's midnight, or one day in for a key that is
// no date.
double tdbTagLinks(const QString& schluessel, const DienstLage& lage)
{
    if (schluessel.size() == 8) {
        const QDate datum = QDate::fromString(schluessel, QStringLiteral("yyyyMMdd"));
        if (datum.isValid())
            return xFuer(lage.fensterStart, DateTime::local(datum.year(), datum.month(), datum.day()),
                         lage.hourWidth);
    }
    return 24 * lage.hourWidth;
}

void tdbFahrtBalken(QList<DienstElement>& elemente, const VeylMap& fahrt, const VeylMap& schicht, bool schichtAusfall,
                    int spur, const QString& spurName, const QString& schluessel, const DienstLage& lage)
{
    const std::optional<DateTime> ab = tdbZeit(fahrt.find(u"departureTime"));
    const std::optional<DateTime> an = tdbZeit(fahrt.find(u"arrivalTime"));
    if (!ab || !an)
        return;
    const QString nummer = tdbHatText(fahrt, u"trainNumber") ? tdbText(fahrt, u"trainNumber") : QStringLiteral("???");
    const bool ausfall = schichtAusfall || tdbText(fahrt, u"serviceType") == QStringLiteral("ausfall");
    bool spaet = false;
    // Late against the stored arrival, before it is moved past midnight.
    if (const std::optional<DateTime> plan = tdbZeit(fahrt.find(u"plannedArrivalTime")))
        spaet = plan->add(std::chrono::minutes(15)).isBefore(*an);
    const DateTime ende = endeNachMitternacht(*ab, *an);

    DienstElement e;
    e.art = DienstElementArt::gemeldeteFahrt;
    e.spur = spur;
    e.spurName = spurName;
    e.tagesSchluessel = schluessel;
    e.lage = Rechteck{xFuer(lage.fensterStart, *ab, lage.hourWidth), spur * lage.rowHeight + 12,
                      std::clamp(spanneBreite(*ab, ende, lage.hourWidth), 50.0, 5000.0), lage.rowHeight - 24};
    e.ausfall = ausfall;
    e.verspaetet = spaet;
    e.durchgestrichen = ausfall;
    if (ausfall) {
        e.farbe = kTdbFahrtAusfall;
        e.rahmenFarbe = kDienstOrange;
    } else if (spaet) {
        e.farbe = kTdbFahrtVerspaetet;
        e.rahmenFarbe = kTdbRotAkzent;
    } else {
        e.farbe = kTdbFahrtNormal;
        e.rahmenFarbe = kTdbBlauAkzent;
    }
    e.titel = nummer;
    if (dispatch_timeline::ganzeMinuten(*ab, ende) > 20)
        e.zweiteZeile = tdbText(fahrt, u"departureLocation") + QStringLiteral(" → ") +
                        tdbText(fahrt, u"arrivalLocation");
    e.tooltip = QStringLiteral("Fahrerbericht öffnen (Zug %1)").arg(nummer);
    e.tippbar = true;
    e.schicht = schicht;
    e.markierterZug = nummer;
    elemente.append(e);
}

} // namespace

quint32 kundenFarbe(const QString& kunde)
{
    quint32 hash = 2166136261u;
    for (const char byte : kunde.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return kTdbKundenPalette[hash % kTdbKundenPalette.size()];
}

quint32 schichtGrundFarbe(const VeylMap& schicht, bool ausfall)
{
    if (ausfall)
        return kDienstOrange;
    const QString art = tdbText(schicht, u"serviceType");
    if (art == QStringLiteral("bereitschaft"))
        return kTdbLila;
    if (art == QStringLiteral("schulung") || art == QStringLiteral("baureihenschulung"))
        return kTdbIndigo;
    if (art == QStringLiteral("simulator"))
        return kTdbBlauGrau;
    if (art == QStringLiteral("wartenAufZug"))
        return kTdbPetrol;
    const QString kunde = tdbText(schicht, u"clientName");
    if (!kunde.isEmpty())
        return kundenFarbe(kunde);
    return kTdbBlau;
}

void reiseBalkenAnhaengen(QList<DienstElement>& elemente, const VeylValue* reise, int spur, const QString& spurName,
                          const QString& tagesSchluessel, bool davor, const DienstLage& lage)
{
    if (!reise || !reise->isMap())
        return;
    const VeylMap& karte = reise->toMap();
    const std::optional<DateTime> start = tdbZeit(karte.find(u"startTime"));
    const std::optional<DateTime> ende = tdbZeit(karte.find(u"endTime"));
    if (!start || !ende)
        return;
    const DateTime bis = endeNachMitternacht(*start, *ende);
    DienstElement e;
    e.art = DienstElementArt::reise;
    e.spur = spur;
    e.spurName = spurName;
    e.tagesSchluessel = tagesSchluessel;
    e.lage = Rechteck{xFuer(lage.fensterStart, *start, lage.hourWidth), spur * lage.rowHeight + 5,
                      spanneBreite(*start, bis, lage.hourWidth), lage.rowHeight - 10};
    e.farbe = kReiseFarbe;
    e.titel = davor ? QStringLiteral("GAST VOR") : QStringLiteral("GAST NACH");
    e.zweiteZeile = tdbText(karte, u"route");
    elemente.append(e);
}

DienstElement ausfallTagesMarkierung(const QList<VeylMap>& ohneZeiten, const VeylMap& tag, const QString& spurName,
                                     int spur, double tagLinks, const QString& tagesSchluessel,
                                     const DienstLage& lage)
{
    const QList<VeylMap> betrachtet = ohneZeiten.isEmpty() ? tdbSchichten(tag) : ohneZeiten;
    QStringList zuege;
    QStringList kunden;
    for (const VeylMap& schicht : betrachtet) {
        for (const VeylMap& fahrt : tdbFahrten(schicht)) {
            const QString nummer = tdbText(fahrt, u"trainNumber").trimmed();
            if (!nummer.isEmpty() && !zuege.contains(nummer))
                zuege.append(nummer);
        }
        QString kunde = tdbText(schicht, u"evuCustomer").trimmed();
        if (kunde.isEmpty())
            kunde = tdbText(schicht, u"clientName").trimmed();
        if (!kunde.isEmpty() && !kunden.contains(kunde))
            kunden.append(kunde);
    }
    QStringList teile;
    if (!ohneZeiten.isEmpty())
        teile.append(QStringLiteral("ohne Zeiten"));
    if (!zuege.isEmpty())
        teile.append(QStringLiteral("Zug ") + zuege.join(QStringLiteral(", ")));
    if (!kunden.isEmpty())
        teile.append(kunden.join(QStringLiteral(", ")));

    DienstElement e;
    e.art = DienstElementArt::ausfallMarke;
    e.spur = spur;
    e.spurName = spurName;
    e.tagesSchluessel = tagesSchluessel;
    e.lage = Rechteck{tagLinks, spur * lage.rowHeight + 5, 24 * lage.hourWidth, lage.rowHeight - 10};
    e.farbe = kDienstOrange;
    e.ausfall = true;
    e.titel = teile.isEmpty() ? QStringLiteral("AUSFALL")
                              : QStringLiteral("AUSFALL · ") + teile.join(QStringLiteral(" · "));
    if (!betrachtet.isEmpty()) {
        e.tippbar = true;
        e.tooltip = QStringLiteral("Fahrerbericht der Ausfallschicht öffnen");
        e.schicht = betrachtet.first();
    }
    return e;
}

QList<DienstElement> dienstBalken(const QList<Spur>& spuren, const VeylMap& tageJeFahrer,
                                  const QList<TrainDriver>& fahrer, const DienstLage& lage)
{
    QList<DienstElement> elemente;
    for (int spur = 0; spur < spuren.size(); ++spur) {
        const Spur& s = spuren.at(spur);
        // "Unzugewiesen" and lanes without a driver record have no roster.
        if (s.fahrerIndex < 0 || s.fahrerIndex >= fahrer.size())
            continue;
        const VeylValue* tage = tageJeFahrer.find(fahrer.at(s.fahrerIndex).firebaseUserId.trimmed());
        if (!tage || !tage->isMap())
            continue;
        const double oben = spur * lage.rowHeight;

        for (const auto& [schluessel, tagWert] : tage->toMap()) {
            if (!tagWert.isMap())
                continue;
            const VeylMap& tag = tagWert.toMap();
            const double tagLinks = tdbTagLinks(schluessel, lage);
            const VeylValue* statusWert = tag.find(u"dayStatus");
            const std::optional<VeylValue> status =
                statusWert ? std::optional<VeylValue>(*statusWert) : std::optional<VeylValue>();
            const QString statusText = tdbText(tag, u"dayStatus");
            const QList<VeylMap> schichten = tdbSchichten(tag);

            QList<VeylMap> ohneZeiten;
            QList<bool> hatZeiten;
            for (const VeylMap& schicht : schichten) {
                const bool zeiten = tdbZeitAus(schicht, u"startTime", u"scheduleStartTime").has_value() &&
                                    tdbZeitAus(schicht, u"endTime", u"scheduleEndTime").has_value();
                hatZeiten.append(zeiten);
                if (!zeiten && istAusfallSchicht(VeylValue(schicht), status))
                    ohneZeiten.append(schicht);
            }
            if (statusText == QStringLiteral("storniert") || !ohneZeiten.isEmpty())
                elemente.append(ausfallTagesMarkierung(ohneZeiten, tag, s.name, spur, tagLinks, schluessel, lage));

            if (!statusText.isEmpty() && statusText != QStringLiteral("none") &&
                statusText != QStringLiteral("storniert")) {
                DienstElement box;
                box.art = DienstElementArt::tagesStatus;
                box.spur = spur;
                box.spurName = s.name;
                box.tagesSchluessel = schluessel;
                box.lage = Rechteck{tagLinks, oben + 5, 24 * lage.hourWidth, lage.rowHeight - 10};
                box.tagesStatus = statusText;
                elemente.append(box);
            }

            for (int i = 0; i < schichten.size(); ++i) {
                const VeylMap& schicht = schichten.at(i);
                const bool ausfall = istAusfallSchicht(VeylValue(schicht), status);
                if (hatZeiten.at(i)) {
                    const DateTime start = *tdbZeitAus(schicht, u"startTime", u"scheduleStartTime");
                    const DateTime ende =
                        endeNachMitternacht(start, *tdbZeitAus(schicht, u"endTime", u"scheduleEndTime"));
                    DienstElement e;
                    e.art = DienstElementArt::schicht;
                    e.spur = spur;
                    e.spurName = s.name;
                    e.tagesSchluessel = schluessel;
                    e.lage = Rechteck{xFuer(lage.fensterStart, start, lage.hourWidth), oben + 5,
                                      spanneBreite(start, ende, lage.hourWidth), lage.rowHeight - 10};
                    e.farbe = schichtGrundFarbe(schicht, ausfall);
                    e.ausfall = ausfall;
                    const QString taetigkeit = tdbText(schicht, u"activity");
                    e.titel = ausfall ? QStringLiteral("AUSFALL")
                                      : (taetigkeit.isEmpty() ? QStringLiteral("DIENST") : taetigkeit.toUpper());
                    e.zweiteZeile = tdbText(schicht, u"clientName");
                    e.durchgestrichen = ausfall && !e.zweiteZeile.isEmpty();
                    e.tooltip = QStringLiteral("Fahrerbericht der Schicht öffnen");
                    e.tippbar = true;
                    e.schicht = schicht;
                    elemente.append(e);
                }
                for (const VeylMap& fahrt : tdbFahrten(schicht))
                    tdbFahrtBalken(elemente, fahrt, schicht, ausfall, spur, s.name, schluessel, lage);
            }

            for (const VeylMap& schicht : day_document::DayData::schichtenMitAltreisen(&tag)) {
                reiseBalkenAnhaengen(elemente, schicht.find(u"travelBefore"), spur, s.name, schluessel, true, lage);
                reiseBalkenAnhaengen(elemente, schicht.find(u"travelAfter"), spur, s.name, schluessel, false, lage);
            }
        }
    }
    return elemente;
}

} // namespace veyl::veyl_commander
