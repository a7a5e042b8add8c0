#include "legacy/veyl_commander/timeline_kopfspalte.h"

#include "day_document/day_data.h"
#include "document/veyl_document.h"
#include "legacy/veyl_commander/planer_stand_regeln.h"
#include "personnel_file/train_driver.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace veyl::veyl_commander {

using dispatch_timeline::endeNachMitternacht;
using dispatch_timeline::ganzeMinuten;
using personnel_file::TrainDriver;

namespace {

constexpr quint32 kTksBlau = 0xFF2196F3;
constexpr quint32 kTksRot = 0xFFF44336;
constexpr quint32 kTksGruen = 0xFF4CAF50;
constexpr quint32 kTksOrange = 0xFFFF9800;
constexpr quint32 kTksLila = 0xFF9C27B0;
constexpr quint32 kTksIndigo = 0xFF3F51B5;
constexpr quint32 kTksBlauGrau = 0xFF607D8B;
constexpr quint32 kTksPetrol = 0xFF009688;
constexpr quint32 kTksTiefLilaAkzent = 0xFF7C4DFF;
constexpr quint32 kTksWeiss38 = 0x61FFFFFF;
constexpr quint32 kTksGrau = 0xFF9E9E9E;

QString tksText(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return wert && wert->isText() ? wert->toText() : QString();
}

std::optional<DateTime> tksZeit(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    if (!wert || !wert->isText())
        return std::nullopt;
    return DateTime::tryParse(wert->toText());
}

// Times of a journey are read from their text form (a stored timestamp too).
std::optional<DateTime> tksTextformZeit(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    if (!wert)
        return std::nullopt;
    if (wert->isTimestamp())
        return wert->toTimestamp();
    const std::optional<QString> text = wert->textForm();
    if (!text)
        return std::nullopt;
    return DateTime::tryParse(*text);
}

QList<VeylMap> tksListe(const VeylMap& karte, QStringView schluessel)
{
    QList<VeylMap> eintraege;
    const VeylValue* liste = karte.find(schluessel);
    if (liste && liste->isList())
        for (const VeylValue& element : liste->toList())
            if (element.isMap())
                eintraege.append(element.toMap());
    return eintraege;
}

QString tksUhrzeit(const DateTime& zeit)
{
    const DateTime lokal = zeit.toLocal();
    return QStringLiteral("%1:%2").arg(lokal.hour(), 2, 10, QLatin1Char('0')).arg(lokal.minute(), 2, 10, QLatin1Char('0'));
}

// The shortest decimal text that reads back as the same number; a whole
// number keeps ".0".
QString tksZahl(double wert)
{
    QString text = QString::number(wert, 'g', 17);
    for (int stellen = 1; stellen <= 17; ++stellen) {
        const QString kurz = QString::number(wert, 'g', stellen);
        if (kurz.toDouble() == wert) {
            text = kurz;
            break;
        }
    }
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

KopfZustand tagesStatusAnzeige(const QString& status)
{
    static const QHash<QString, std::pair<QString, quint32>> anzeigen = {
        {QStringLiteral("frei"), {QStringLiteral("Frei"), kTksGruen}},
        {QStringLiteral("none"), {QStringLiteral("Dienst"), kTksGrau}},
        {QStringLiteral("urlaub"), {QStringLiteral("Urlaub"), kTksBlau}},
        {QStringLiteral("krank"), {QStringLiteral("Krank"), kTksRot}},
        {QStringLiteral("wunschfrei"), {QStringLiteral("Wunschfrei"), kTksGruen}},
        {QStringLiteral("storniert"), {QStringLiteral("Ausfall"), kTksOrange}},
        {QStringLiteral("verfuegbar"), {QStringLiteral("Verfügbar"), kTksGrau}},
    };
    const auto it = anzeigen.constFind(status);
    if (it == anzeigen.cend())
        return {status.toUpper(), kTksGrau};
    return {it->first.toUpper(), it->second};
}

KopfZustand kopfTagesZustand(const VeylMap* tag)
{
    if (!tag)
        return {QStringLiteral("Kein Dienst"), kTksWeiss38};
    const QString status = tksText(*tag, u"dayStatus");
    if (status == QStringLiteral("urlaub"))
        return {QStringLiteral("Urlaub"), kTksBlau};
    if (status == QStringLiteral("krank"))
        return {QStringLiteral("Krank"), kTksRot};
    if (status == QStringLiteral("frei") || status == QStringLiteral("wunschfrei"))
        return {QStringLiteral("Frei"), kTksGruen};
    if (status == QStringLiteral("storniert"))
        return {QStringLiteral("Ausfall"), kTksOrange};
    const QList<VeylMap> schichten = tksListe(*tag, u"shifts");
    for (const VeylMap& schicht : schichten)
        if (istAusfallSchicht(VeylValue(schicht)))
            return {QStringLiteral("Ausfall"), kTksOrange};
    const QString art = schichten.isEmpty() ? QString() : tksText(schichten.first(), u"serviceType");
    if (art == QStringLiteral("bereitschaft"))
        return {QStringLiteral("Bereitschaft"), kTksLila};
    if (art == QStringLiteral("schulung") || art == QStringLiteral("baureihenschulung"))
        return {QStringLiteral("Schulung"), kTksIndigo};
    if (art == QStringLiteral("simulator"))
        return {QStringLiteral("Simulator"), kTksBlauGrau};
    if (art == QStringLiteral("wartenAufZug"))
        return {QStringLiteral("Warten..."), kTksPetrol};
    return {QStringLiteral("Dienst"), kTksTiefLilaAkzent};
}

KopfPlanMarke kopfPlanMarke(const VeylMap* tag)
{
    if (!tag)
        return {};
    auto mitZeit = [](const QString& anfang, const std::optional<DateTime>& zeit) {
        return zeit ? anfang + QStringLiteral(" um ") + tksUhrzeit(*zeit) : anfang;
    };
    const VeylValue* bestaetigt = tag->find(u"confirmedByDriverAt");
    if (bestaetigt && !bestaetigt->isNull())
        return {KopfPlanArt::bestaetigt,
                mitZeit(QStringLiteral("Plan bestätigt"), tksZeit(*tag, u"confirmedByDriverAt"))};
    const VeylValue* gesehen = tag->find(u"viewedByDriverAt");
    if (gesehen && !gesehen->isNull())
        return {KopfPlanArt::gesehen, mitZeit(QStringLiteral("Plan gesehen"), tksZeit(*tag, u"viewedByDriverAt"))};
    return {KopfPlanArt::nichtGesehen, QStringLiteral("Plan noch nicht gesehen")};
}

double kopfFahrtStunden(const VeylMap& tage)
{
    qint64 minuten = 0;
    for (const auto& [schluessel, wert] : tage) {
        Q_UNUSED(schluessel);
        if (!wert.isMap())
            continue;
        for (const VeylMap& schicht : tksListe(wert.toMap(), u"shifts")) {
            for (const VeylMap& fahrt : tksListe(schicht, u"trainRuns")) {
                const std::optional<DateTime> ab = tksZeit(fahrt, u"departureTime");
                const std::optional<DateTime> an = tksZeit(fahrt, u"arrivalTime");
                if (ab && an)
                    minuten += ganzeMinuten(*ab, endeNachMitternacht(*ab, *an));
            }
        }
    }
    return static_cast<double>(minuten) / 60.0;
}

double kopfReiseStunden(const VeylMap& tage)
{
    qint64 minuten = 0;
    for (const auto& [schluessel, wert] : tage) {
        Q_UNUSED(schluessel);
        if (!wert.isMap())
            continue;
        const VeylMap& tag = wert.toMap();
        QSet<std::pair<qint64, qint64>> gezaehlt;
        for (const VeylMap& schicht : day_document::DayData::schichtenMitAltreisen(&tag)) {
            for (QStringView seite : {QStringView(u"travelBefore"), QStringView(u"travelAfter")}) {
                const VeylValue* reise = schicht.find(seite);
                if (!reise || !reise->isMap())
                    continue;
                const std::optional<DateTime> start = tksTextformZeit(reise->toMap(), u"startTime");
                const std::optional<DateTime> ende = tksTextformZeit(reise->toMap(), u"endTime");
                if (!start || !ende)
                    continue;
                const DateTime bis = endeNachMitternacht(*start, *ende);
                const std::pair<qint64, qint64> paar{start->microsecondsSinceEpoch(), bis.microsecondsSinceEpoch()};
                if (gezaehlt.contains(paar))
                    continue;
                gezaehlt.insert(paar);
                minuten += ganzeMinuten(*start, bis);
            }
        }
    }
    return static_cast<double>(minuten) / 60.0;
}

QString kopfStundenText(double stunden)
{
    return QString::number(stunden, 'f', 1) + u'h';
}

std::optional<KopfFahrerBlock> kopfFahrerBlock(const dispatch_timeline::Spur& spur, const QList<TrainDriver>& fahrer,
                                               const VeylMap* tageJeFahrer, const QDate& gewaehlterTag)
{
    if (!tageJeFahrer || spur.fahrerIndex < 0 || spur.fahrerIndex >= fahrer.size())
        return std::nullopt;
    const VeylValue* tage = tageJeFahrer->find(fahrer.at(spur.fahrerIndex).firebaseUserId.trimmed());
    if (!tage || !tage->isMap())
        return std::nullopt;
    const VeylMap& tageKarte = tage->toMap();
    const VeylValue* heute = tageKarte.find(gewaehlterTag.toString(QStringLiteral("yyyyMMdd")));
    const VeylMap* tag = heute && heute->isMap() ? &heute->toMap() : nullptr;
    KopfFahrerBlock block;
    block.zustand = kopfTagesZustand(tag);
    block.marke = kopfPlanMarke(tag);
    block.fahrtStunden = kopfFahrtStunden(tageKarte);
    block.reiseStunden = kopfReiseStunden(tageKarte);
    return block;
}

QMap<QString, VeylMap> standorteAus(const QList<VeylDocument>& konten)
{
    QMap<QString, VeylMap> standorte;
    for (const VeylDocument& konto : konten) {
        const VeylValue* ort = konto.data().find(u"lastLocation");
        if (!ort || !ort->isMap())
            continue;
        const VeylValue* lat = ort->toMap().find(u"lat");
        const VeylValue* lon = ort->toMap().find(u"lon");
        if (lat && !lat->isNull() && lon && !lon->isNull())
            standorte.insert(konto.id(), ort->toMap());
    }
    return standorte;
}

bool standorteGleich(const QMap<QString, VeylMap>& alt, const QMap<QString, VeylMap>& neu)
{
    if (alt.size() != neu.size())
        return false;
    for (auto it = alt.cbegin(); it != alt.cend(); ++it) {
        const auto gegen = neu.constFind(it.key());
        if (gegen == neu.cend())
            return false;
        for (QStringView feld : {QStringView(u"lat"), QStringView(u"lon")}) {
            const VeylValue* a = it.value().find(feld);
            const VeylValue* b = gegen.value().find(feld);
            if (!a || !b || !(*a == *b))
                return false;
        }
    }
    return true;
}

QString standortAdresse(double lat, double lon)
{
    QUrl adresse;
    adresse.setScheme(QStringLiteral("https"));
    adresse.setHost(QStringLiteral("www.google.com"));
    adresse.setPath(QStringLiteral("/maps/search/"));
    adresse.setQuery(QStringLiteral("api=1&query=") + tksZahl(lat) + u',' + tksZahl(lon));
    return adresse.toString();
}

} // namespace veyl::veyl_commander
