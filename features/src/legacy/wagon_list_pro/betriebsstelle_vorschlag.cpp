#include "betriebsstelle_vorschlag.h"

#include "pro_daten.h"

#include "value/veyl_value.h"

#include <QRegularExpression>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString bsText(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key)).textForm().value_or(QString());
}

// The first present value of the keys, as text.
QString bsErster(const VeylMap& map, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const VeylValue& value = map.value(QString::fromUtf8(key));
        if (!value.isNull())
            return value.textForm().value_or(QString());
    }
    return {};
}

double bsZahl(const VeylMap& map, const char* key)
{
    const VeylValue& value = map.value(QString::fromUtf8(key));
    if (value.isNumber())
        return value.toDouble();
    if (value.isNull())
        return 0;
    bool ok = false;
    const double zahl = value.textForm().value_or(QString()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? zahl : 0;
}

std::optional<DateTime> bsZeit(const VeylMap& map, const char* key)
{
    const VeylValue& value = map.value(QString::fromUtf8(key));
    return value.isTimestamp() ? value.toTimestamp() : std::nullopt;
}

std::optional<QString> bsOptional(const VeylMap& map, const char* key)
{
    const VeylValue& value = map.value(QString::fromUtf8(key));
    if (value.isNull())
        return std::nullopt;
    return value.textForm().value_or(QString());
}

} // namespace

// --- StationKontakt ----------------------------------------------------------

bool StationKontakt::istLeer() const
{
    for (const QString* feld : {&funktion, &name, &telefon, &langwahl, &kurzwahl, &erreichbarkeit, &link})
        if (!feld->trimmed().isEmpty())
            return false;
    return true;
}

StationKontakt StationKontakt::fromMap(const VeylMap& map)
{
    StationKontakt k;
    k.funktion = bsErster(map, {"funktion", "text"});
    k.name = bsErster(map, {"name", "contactName"});
    k.telefon = bsErster(map, {"telefon", "phoneNumber"});
    k.langwahl = bsErster(map, {"langwahl"});
    k.kurzwahl = bsErster(map, {"kurzwahl"});
    k.erreichbarkeit = bsErster(map, {"erreichbarkeit", "availability"});
    k.link = bsErster(map, {"link", "url"});
    return k;
}

VeylMap StationKontakt::toMap() const
{
    return {
        {QStringLiteral("funktion"), funktion.trimmed()},
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("telefon"), telefon.trimmed()},
        {QStringLiteral("langwahl"), langwahl.trimmed()},
        {QStringLiteral("kurzwahl"), kurzwahl.trimmed()},
        {QStringLiteral("erreichbarkeit"), erreichbarkeit.trimmed()},
        {QStringLiteral("link"), link.trimmed()},
    };
}

VeylMap StationKontakt::toGleisLink() const
{
    return {
        {QStringLiteral("text"), funktion.trimmed()},
        {QStringLiteral("url"), link.trimmed()},
        {QStringLiteral("contactName"), name.trimmed()},
        {QStringLiteral("phoneNumber"), telefon.trimmed()},
        {QStringLiteral("langwahl"), langwahl.trimmed()},
        {QStringLiteral("kurzwahl"), kurzwahl.trimmed()},
        {QStringLiteral("availability"), erreichbarkeit.trimmed()},
    };
}

// --- BetriebsstelleVorschlag -------------------------------------------------

QString toString(VorschlagStatus status)
{
    switch (status) {
    case VorschlagStatus::offen:
        return QStringLiteral("offen");
    case VorschlagStatus::freigegeben:
        return QStringLiteral("freigegeben");
    case VorschlagStatus::abgelehnt:
        return QStringLiteral("abgelehnt");
    }
    return QStringLiteral("offen");
}

BetriebsstelleVorschlag BetriebsstelleVorschlag::fromMap(const QString& id, const VeylMap& map)
{
    BetriebsstelleVorschlag v;
    v.id = id;
    v.kuerzel = bsText(map, "kuerzel");
    v.name = bsText(map, "name");
    v.mapLink = bsText(map, "mapLink");
    v.lat = bsZahl(map, "lat");
    v.lon = bsZahl(map, "lon");
    v.wichtigeInfo = bsText(map, "wichtigeInfo");
    const VeylValue& kontakte = map.value(QStringLiteral("kontakte"));
    if (kontakte.isList())
        for (const VeylValue& eintrag : kontakte.toList())
            if (eintrag.isMap())
                v.kontakte.append(StationKontakt::fromMap(eintrag.toMap()));
    v.tenantId = bsText(map, "tenantId");
    v.erstelltVon = bsText(map, "erstelltVon");
    v.erstellerName = bsText(map, "erstellerName");
    v.erstelltAm = bsZeit(map, "erstelltAm");
    const QString status = bsText(map, "status");
    v.status = status == QLatin1String("freigegeben") ? VorschlagStatus::freigegeben
               : status == QLatin1String("abgelehnt") ? VorschlagStatus::abgelehnt
                                                       : VorschlagStatus::offen;
    v.entschiedenVon = bsOptional(map, "entschiedenVon");
    v.entschiedenAm = bsZeit(map, "entschiedenAm");
    v.ablehnungsgrund = bsOptional(map, "ablehnungsgrund");
    return v;
}

VeylMap BetriebsstelleVorschlag::toMap() const
{
    VeylList liste;
    for (const StationKontakt& k : kontakte)
        liste.push_back(k.toMap());
    VeylMap map{
        {QStringLiteral("kuerzel"), kuerzel},
        {QStringLiteral("name"), name},
        {QStringLiteral("mapLink"), mapLink},
        {QStringLiteral("lat"), lat},
        {QStringLiteral("lon"), lon},
        {QStringLiteral("wichtigeInfo"), wichtigeInfo},
        {QStringLiteral("kontakte"), std::move(liste)},
        {QStringLiteral("tenantId"), tenantId},
        {QStringLiteral("erstelltVon"), erstelltVon},
        {QStringLiteral("erstellerName"), erstellerName},
        {QStringLiteral("status"), toString(status)},
    };
    if (entschiedenVon)
        map.insert(QStringLiteral("entschiedenVon"), *entschiedenVon);
    if (ablehnungsgrund)
        map.insert(QStringLiteral("ablehnungsgrund"), *ablehnungsgrund);
    return map;
}

VeylMap BetriebsstelleVorschlag::toStationMap() const
{
    return {
        {QStringLiteral("A"), name},
        {QStringLiteral("B"), kuerzel},
        {QStringLiteral("lat"), lat},
        {QStringLiteral("lon"), lon},
        {QStringLiteral("mapLink"), mapLink},
    };
}

BetriebsstelleVorschlag BetriebsstelleVorschlag::copyWith(const Aenderung& a) const
{
    BetriebsstelleVorschlag v = *this;
    v.kontakte = a.kontakte;
    v.kuerzel = a.kuerzel;
    v.mapLink = a.mapLink;
    v.name = a.name;
    v.wichtigeInfo = a.wichtigeInfo;
    v.lat = a.lat;
    v.lon = a.lon;
    return v;
}

QString BetriebsstelleVorschlag::kennung(const QString& tenantId, const QString& kuerzel)
{
    return tenantId.trimmed() + QStringLiteral("__") + kuerzel.trimmed().toUpper();
}

// --- services ----------------------------------------------------------------

QCoro::Task<BetriebsstelleVorschlag> BetriebsstellenVorschlagService::einreichen(BetriebsstelleVorschlag vorschlag)
{
    const ProDaten daten;
    QCoro::Task<BetriebsstelleVorschlag> einreichen = daten.bahnhofVorschlagen(std::move(vorschlag));
    co_return co_await std::move(einreichen);
}

QCoro::Task<void> BetriebsstellenVorschlagService::freigeben()
{
    throw UnsupportedOperation(
        QStringLiteral("Bahnhöfe gibt der Besitzer in ZQK Dispo frei, nicht in der Nutzer-App."));
    co_return;
}

QCoro::Task<QList<VeylMap>> BetriebsstellenVorschlagService::mandantenStationen()
{
    const ProDaten daten;
    QCoro::Task<QList<VeylMap>> stationen = daten.mandantenBahnhoefe();
    co_return co_await std::move(stationen);
}

QString BetriebsstellenKontaktImport::normalisieren(const QString& text)
{
    QString result;
    const QString klein = text.toLower();
    result.reserve(klein.size());
    for (const QChar c : klein) {
        if (c == u'ä')
            result += QStringLiteral("ae");
        else if (c == u'ö')
            result += QStringLiteral("oe");
        else if (c == u'ü')
            result += QStringLiteral("ue");
        else if (c == u'ß')
            result += QStringLiteral("ss");
        else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            result += c;
        else
            result += QLatin1Char(' ');
    }
    return result.simplified();
}

} // namespace veyl::legacy::wagon_list_pro
