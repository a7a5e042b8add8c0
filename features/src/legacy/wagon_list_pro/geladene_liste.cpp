#include "geladene_liste.h"

#include "unified_wagon_list.h"
#include "wagenliste_ablage.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kRoh = QStringLiteral("Wagennummer_RAW_11_DIGIT");
const QString kCacheBremsen = QStringLiteral("cachedWagonDataForBraking");
const QString kCacheAlt = QStringLiteral("cachedWagonData");

// The value as a loose reader prints it; empty for null.
QString alsText(const VeylValue& wert)
{
    return wert.textForm().value_or(QString());
}

QString tag(const DateTime& zeit)
{
    return zeit.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// The header fields and their keys, newer keys first.
struct KopfFeld {
    QString GeladeneListe::*feld;
    QStringList schluessel;
};

const QList<KopfFeld>& kopfFelder()
{
    static const QList<KopfFeld> felder = {
        {&GeladeneListe::zugnummer, {QStringLiteral("zugnummer"), QStringLiteral("zugNr")}},
        {&GeladeneListe::datum, {QStringLiteral("datum")}},
        {&GeladeneListe::bemerkung, {QStringLiteral("bemerkung"), QStringLiteral("bemerkungen")}},
        {&GeladeneListe::von,
         {QStringLiteral("von"), QStringLiteral("versandBhfHeader"), QStringLiteral("abgangsbetriebsstelle")}},
        {&GeladeneListe::nach,
         {QStringLiteral("nach"), QStringLiteral("bestimmungBhfHeader"), QStringLiteral("bestimmungsbahnhof")}},
        {&GeladeneListe::kurzVon, {QStringLiteral("kurzAbgangsbetriebsstelle")}},
        {&GeladeneListe::kurzNach, {QStringLiteral("kurzBestimmungsbahnhof")}},
        {&GeladeneListe::zugfuehrer, {QStringLiteral("zugfuehrer")}},
        {&GeladeneListe::ladung, {QStringLiteral("ladungHeader")}},
        {&GeladeneListe::rid, {QStringLiteral("ridHeader")}},
    };
    return felder;
}

QString ersterAus(const QList<VeylMap>& quellen, const QStringList& schluessel)
{
    for (const VeylMap& quelle : quellen) {
        const QString text = GeladeneListe::erster(quelle, schluessel);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

QString GeladeneListe::erster(const VeylMap& karte, const QStringList& schluessel)
{
    for (const QString& key : schluessel) {
        const QString text = alsText(karte.value(key)).trimmed();
        if (!text.isEmpty() && text != QLatin1String("null"))
            return text;
    }
    return {};
}

std::optional<QString> GeladeneListe::bremsstellungAus(const VeylValue& wert)
{
    // The rule the editors store the position by, read back.
    const QString stellung = WagenlisteAblage::bremsstellungText(alsText(wert));
    if (stellung == QLatin1String("Auto"))
        return std::nullopt;
    return stellung;
}

VeylMap GeladeneListe::wagenMitNummer(const VeylMap& wagen)
{
    VeylMap kopie = wagen;
    if (!alsText(kopie.value(kRoh)).trimmed().isEmpty())
        return kopie;
    const VeylValue& nummer = kopie.value(QStringLiteral("Wagennummer"));
    if (nummer.isNull())
        return kopie;
    QString ziffern;
    for (const QChar c : alsText(nummer))
        if (c >= u'0' && c <= u'9')
            ziffern.append(c);
    if (ziffern.size() > 11)
        ziffern.truncate(11);
    if (!ziffern.isEmpty())
        kopie.insert(kRoh, ziffern);
    return kopie;
}

QMap<QString, VeylMap> GeladeneListe::cacheAus(const VeylValue& wert)
{
    QMap<QString, VeylMap> cache;
    if (!wert.isMap())
        return cache;
    for (const auto& [schluessel, eintrag] : wert.toMap())
        if (eintrag.isMap())
            cache.insert(schluessel, eintrag.toMap());
    return cache;
}

GeladeneListe GeladeneListe::bau(const QList<VeylMap>& quellen, const std::optional<QString>& datumErsatz,
                                 const QList<VeylMap>& wagen, const VeylValue& cacheQuelle)
{
    GeladeneListe liste;
    for (const KopfFeld& feld : kopfFelder())
        liste.*(feld.feld) = ersterAus(quellen, feld.schluessel);
    if (datumErsatz)
        liste.datum = *datumErsatz;

    const QString bremse = QStringLiteral("bremsstellung");
    for (const VeylMap& quelle : quellen) {
        const VeylValue& wert = quelle.value(bremse);
        if (!wert.isNull()) {
            liste.bremsstellung = bremsstellungAus(wert);
            break;
        }
    }

    liste.m_wagen.reserve(wagen.size());
    for (const VeylMap& w : wagen)
        liste.m_wagen.append(wagenMitNummer(w));
    liste.m_cache = cacheAus(cacheQuelle);
    return liste;
}

GeladeneListe GeladeneListe::aus(const UnifiedWagonList& gespeichert)
{
    const QList<VeylMap> quellen{gespeichert.header};
    QString datum = erster(gespeichert.header, {QStringLiteral("datum")});
    if (datum.isEmpty())
        datum = tag(gespeichert.createdAt);

    const VeylValue& bremsCache = gespeichert.extra.value(kCacheBremsen);
    const VeylValue& cacheQuelle = bremsCache.isNull() ? gespeichert.extra.value(kCacheAlt) : bremsCache;

    GeladeneListe liste = bau(quellen, datum, gespeichert.wagons, cacheQuelle);
    if (!gespeichert.isReceived && !gespeichert.id.isEmpty())
        liste.id = gespeichert.id;
    liste.userId = gespeichert.userId;
    liste.createdAt = gespeichert.createdAt;
    liste.type = gespeichert.type;
    liste.isReceived = gespeichert.isReceived;
    return liste;
}

std::optional<GeladeneListe> GeladeneListe::aus(const VeylValue& wert)
{
    if (!wert.isMap())
        return std::nullopt;
    return aus(wert.toMap());
}

std::optional<GeladeneListe> GeladeneListe::aus(const VeylMap& karte)
{
    const QString zusammen = QStringLiteral("lightWagonList");
    const VeylValue& leicht = karte.value(zusammen);
    const VeylValue& wagenQuelle = leicht.isNull() ? karte.value(QStringLiteral("wagons")) : leicht;
    if (!wagenQuelle.isList())
        return std::nullopt;

    QList<VeylMap> quellen{karte};
    for (const QString& name : {QStringLiteral("headerData"), QStringLiteral("header")}) {
        const VeylValue& kopf = karte.value(name);
        if (kopf.isMap())
            quellen.append(kopf.toMap());
    }

    std::optional<QString> datum;
    const std::optional<DateTime> erstellt = karte.value(QStringLiteral("createdAt")).toTimestamp();
    if (ersterAus(quellen, {QStringLiteral("datum")}).isEmpty() && erstellt)
        datum = tag(*erstellt);

    QList<VeylMap> wagen;
    for (const VeylValue& eintrag : wagenQuelle.toList())
        if (eintrag.isMap())
            wagen.append(eintrag.toMap());

    VeylValue cacheQuelle = karte.value(kCacheBremsen);
    if (cacheQuelle.isNull()) {
        const VeylValue& extra = karte.value(QStringLiteral("extra"));
        if (extra.isMap()) {
            const VeylValue& bremsCache = extra.toMap().value(kCacheBremsen);
            cacheQuelle = bremsCache.isNull() ? extra.toMap().value(kCacheAlt) : bremsCache;
        }
    }

    GeladeneListe liste = bau(quellen, datum, wagen, cacheQuelle);
    liste.userId = alsText(karte.value(QStringLiteral("userId")));
    liste.isReceived = karte.value(QStringLiteral("isReceived")).isTrue();
    liste.zusammengefuehrt = karte.contains(zusammen);
    liste.type = alsText(karte.value(QStringLiteral("type")));
    return liste;
}

// --- RID preset ---------------------------------------------------------------------

bool WagenlisteVorbelegung::gleicherStoff(const QString& eintrag, const QString& stoff)
{
    return eintrag == stoff || eintrag.startsWith(stoff + u',');
}

QString WagenlisteVorbelegung::rid(const QString& aktuell, const QString& vorher, const QString& neu)
{
    QStringList eintraege;
    for (const QString& teil : aktuell.split(u';')) {
        const QString eintrag = teil.trimmed();
        if (!eintrag.isEmpty())
            eintraege.append(eintrag);
    }
    const QString alt = vorher.trimmed();
    const QString neuer = neu.trimmed();
    const auto verbunden = [&eintraege] {
        QStringList bleibend;
        for (const QString& eintrag : std::as_const(eintraege))
            if (!eintrag.isEmpty())
                bleibend.append(eintrag);
        return bleibend.join(QStringLiteral("; "));
    };

    if (!alt.isEmpty()) {
        const QString endung = QStringLiteral(", ") + alt;
        for (QString& eintrag : eintraege) {
            if (gleicherStoff(eintrag, alt)) {
                eintrag = neuer;
                return verbunden();
            }
            if (eintrag.endsWith(endung)) {
                eintrag.chop(endung.size());
                if (!neuer.isEmpty())
                    eintrag += QStringLiteral(", ") + neuer;
                return verbunden();
            }
        }
    }

    if (!neuer.isEmpty()) {
        const bool schonDa = std::any_of(eintraege.cbegin(), eintraege.cend(),
                                         [&neuer](const QString& eintrag) { return gleicherStoff(eintrag, neuer); });
        if (!schonDa)
            eintraege.append(neuer);
    }
    return verbunden();
}

} // namespace veyl::legacy::wagon_list_pro
