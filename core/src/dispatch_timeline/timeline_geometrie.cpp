#include "dispatch_timeline/timeline_geometrie.h"

#include "dispatch/conflict_engine.h"
#include "personnel_file/train_driver.h"

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl::dispatch_timeline {

using dispatch::ConflictRecord;
using dispatch::ConflictSeverity;
using dispatch::TrainRun;
using dispatch::TrainRunStatus;
using personnel_file::TrainDriver;

namespace {

constexpr qint64 kTlgMikrosJeMinute = 60LL * 1000 * 1000;
constexpr double kTlgStapelAbstandMinuten = 15.0;

double tlgBegrenzt(double wert, double unten, double oben)
{
    return std::min(std::max(wert, unten), oben);
}

} // namespace

DateTime fensterStart(const QDate& gewaehlterTag)
{
    const QDate erster = gewaehlterTag.addDays(-6);
    return DateTime::local(erster.year(), erster.month(), erster.day());
}

qint64 ganzeMinuten(const DateTime& von, const DateTime& bis)
{
    // Integer division cuts toward zero in both directions.
    return (bis.microsecondsSinceEpoch() - von.microsecondsSinceEpoch()) / kTlgMikrosJeMinute;
}

double xFuer(const DateTime& start, const DateTime& moment, double hourWidth)
{
    return static_cast<double>(ganzeMinuten(start, moment)) / 60.0 * hourWidth;
}

double spanneBreite(const DateTime& von, const DateTime& bis, double hourWidth)
{
    return static_cast<double>(ganzeMinuten(von, bis)) / 60.0 * hourWidth;
}

DateTime endeNachMitternacht(const DateTime& start, const DateTime& ende)
{
    if (!ende.isBefore(start))
        return ende;
    const DateTime lokal = ende.toLocal();
    const QDate naechster = lokal.date().addDays(1);
    const DateTime verschoben =
        DateTime::local(naechster.year(), naechster.month(), naechster.day(), lokal.hour(), lokal.minute(),
                        lokal.second(), lokal.millisecond(), lokal.microsecond());
    return ende.isUtc() ? verschoben.toUtc() : verschoben;
}

double aufloesungsBreite(double fensterBreite, double namensSpalte, TimelineMode modus, int stunden)
{
    const double spalte = modus == TimelineMode::stacking ? 0.0 : namensSpalte;
    const double breite = stunden > 0 ? (fensterBreite - spalte) / stunden : 0.0;
    return tlgBegrenzt(breite, 50.0, 800.0);
}

double namensSpalteNachZiehen(double breite, double bewegung)
{
    return tlgBegrenzt(breite + bewegung, kMinNamensSpalte, kMaxNamensSpalte);
}

double stundenBreiteNachRad(double hourWidth, double radY)
{
    return tlgBegrenzt(hourWidth - radY / 100.0 * 15.0, kMinStundenBreite, kMaxStundenBreite);
}

double groessterOffset(double hourWidth, double sichtbareBreite)
{
    return std::max(0.0, kFensterStunden * hourWidth - sichtbareBreite);
}

double offsetNachRad(double offset, double radX, double radY, double hourWidth, double sichtbareBreite)
{
    return tlgBegrenzt(offset + radY + radX, 0.0, groessterOffset(hourWidth, sichtbareBreite));
}

double offsetNachZoom(double offset, double alteBreite, double neueBreite, double sichtbareBreite)
{
    if (!(alteBreite > 0))
        return offset;
    return tlgBegrenzt(offset * neueBreite / alteBreite, 0.0, groessterOffset(neueBreite, sichtbareBreite));
}

TagMeldung tagMeldungBeimScrollen(const TagMeldungLage& lage)
{
    if (lage.meldungOffen || lage.eigenerSprung || !lage.flaecheAusgelegt || lage.hourWidth < 40)
        return TagMeldung::keine;
    const double tag = lage.hourWidth * 24;
    const double gewaehlt = 6 * tag;
    if (lage.groessterOffset < gewaehlt + 0.8 * tag)
        return TagMeldung::keine;
    if (lage.offset > gewaehlt + 0.7 * tag)
        return TagMeldung::naechsterTag;
    if (lage.offset < gewaehlt - 0.7 * tag)
        return TagMeldung::vorigerTag;
    return TagMeldung::keine;
}

double offsetGewaehlterTag(double hourWidth)
{
    return 6 * 24 * hourWidth;
}

double offsetNachTagesAntwort(double offset, const QDate& alterTag, const QDate& neuerTag, double hourWidth,
                              double groesster)
{
    const double neu = offset - static_cast<double>(alterTag.daysTo(neuerTag)) * 24 * hourWidth;
    if (neu < 0 || neu > groesster)
        return tlgBegrenzt(offsetGewaehlterTag(hourWidth), 0.0, std::max(0.0, groesster));
    return neu;
}

double offsetJetzt(const DateTime& jetzt, double hourWidth, double groesster)
{
    const DateTime lokal = jetzt.toLocal();
    const double ziel = offsetGewaehlterTag(hourWidth) + (lokal.hour() * 60 + lokal.minute()) / 60.0 * hourWidth - 200;
    return tlgBegrenzt(ziel, 0.0, std::max(0.0, groesster));
}

int rasterZeilen(int spurAnzahl, double hoehe, double rowHeight)
{
    int passend = 0;
    if (rowHeight > 0 && hoehe > kStundenKopfHoehe)
        passend = static_cast<int>(std::floor((hoehe - kStundenKopfHoehe) / rowHeight));
    return std::max(spurAnzahl, passend);
}

RasterLinie rasterLinie(int i, double hourWidth)
{
    if (i % 24 == 0)
        return RasterLinie::tag;
    if (hourWidth > 25)
        return RasterLinie::stunde;
    if (hourWidth > 10 && i % 6 == 0)
        return RasterLinie::stunde;
    return RasterLinie::keine;
}

QList<KopfZelle> kopfZellen(const DateTime& start, double hourWidth)
{
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    QList<KopfZelle> zellen;
    zellen.reserve(kFensterStunden);
    for (int h = 0; h < kFensterStunden; ++h) {
        KopfZelle zelle;
        zelle.moment = start.add(std::chrono::hours(h)).toLocal();
        zelle.tagZelle = zelle.moment.hour() == 0;
        if (zelle.tagZelle)
            zelle.text = deutsch.toString(zelle.moment.date(), QStringLiteral("ddd, dd.MM."));
        else if (hourWidth > 35)
            zelle.text = QStringLiteral("%1:00").arg(zelle.moment.hour(), 2, 10, QLatin1Char('0'));
        zellen.append(zelle);
    }
    return zellen;
}

std::optional<double> jetztLinieX(const DateTime& start, const DateTime& jetzt, double hourWidth)
{
    const DateTime ende = start.add(std::chrono::hours(kFensterStunden));
    if (!jetzt.isAfter(start) || !jetzt.isBefore(ende))
        return std::nullopt;
    return xFuer(start, jetzt, hourWidth);
}

// ---- Lanes ------------------------------------------------------------------

QList<QList<TrainRun>> stapeln(const QList<TrainRun>& fahrten)
{
    QList<TrainRun> sortiert = fahrten;
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const TrainRun& a, const TrainRun& b) {
        return a.scheduledDeparture.isBefore(b.scheduledDeparture);
    });
    const auto abstand = std::chrono::minutes(static_cast<int>(kTlgStapelAbstandMinuten));
    QList<QList<TrainRun>> reihen;
    for (const TrainRun& fahrt : sortiert) {
        bool abgelegt = false;
        for (QList<TrainRun>& reihe : reihen) {
            if (reihe.last().scheduledArrival.add(abstand).isBefore(fahrt.scheduledDeparture)) {
                reihe.append(fahrt);
                abgelegt = true;
                break;
            }
        }
        if (!abgelegt)
            reihen.append(QList<TrainRun>{fahrt});
    }
    return reihen;
}

SpurBelegung kompaktSpuren(const QList<TrainRun>& fahrten)
{
    SpurBelegung belegung;
    const QList<QList<TrainRun>> reihen = stapeln(fahrten);
    for (int i = 0; i < reihen.size(); ++i) {
        belegung.spuren.append(Spur{QStringLiteral("Spur %1").arg(i + 1), {}, -1});
        belegung.fahrtenJeSpur.insert(i, reihen.at(i));
    }
    return belegung;
}

QHash<QString, int> fahrerNachKennungAus(const QList<TrainDriver>& fahrer)
{
    QHash<QString, int> index;
    for (int i = 0; i < fahrer.size(); ++i) {
        const QString uid = fahrer.at(i).firebaseUserId.trimmed();
        if (!uid.isEmpty())
            index.insert(uid, i);
    }
    for (int i = 0; i < fahrer.size(); ++i) {
        const QString& id = fahrer.at(i).id;
        if (!id.isEmpty() && !index.contains(id))
            index.insert(id, i);
    }
    return index;
}

QStringList fensterUids(const QList<TrainDriver>& fahrer)
{
    QStringList uids;
    for (const TrainDriver& f : fahrer) {
        const QString uid = f.firebaseUserId.trimmed();
        if (!uid.isEmpty())
            uids.append(uid);
    }
    std::sort(uids.begin(), uids.end());
    return uids;
}

namespace {

QString tlgFahrerKennung(const TrainDriver& f)
{
    const QString uid = f.firebaseUserId.trimmed();
    return uid.isEmpty() ? f.id : uid;
}

} // namespace

SpurBelegung fahrerSpuren(const QList<TrainRun>& fahrten, const QList<TrainDriver>& fahrer,
                          const QSet<QString>& eingeteilteUids)
{
    const QHash<QString, int> index = fahrerNachKennungAus(fahrer);

    // Per run: the driver it belongs to (index), -1 for "Unzugewiesen", -2
    // for a name of nobody known (not shown).
    QList<int> zuordnung;
    zuordnung.reserve(fahrten.size());
    QSet<int> mitFahrt;
    QSet<QString> nurNamen;
    for (const TrainRun& fahrt : fahrten) {
        const QString id = fahrt.driverId.value_or(QString()).trimmed();
        const auto treffer = id.isEmpty() ? index.cend() : index.constFind(id);
        if (treffer != index.cend()) {
            zuordnung.append(*treffer);
            mitFahrt.insert(*treffer);
        } else if (fahrt.driverName && !fahrt.driverName->trimmed().isEmpty()) {
            zuordnung.append(-2);
            nurNamen.insert(*fahrt.driverName);
        } else {
            zuordnung.append(-1);
        }
    }

    struct Kandidat {
        QString name;
        int index;
    };
    QList<Kandidat> kandidaten;
    for (int i = 0; i < fahrer.size(); ++i) {
        const TrainDriver& f = fahrer.at(i);
        const QString name = f.fullName();
        const QString uid = f.firebaseUserId.trimmed();
        if (mitFahrt.contains(i) || nurNamen.contains(name) || (!uid.isEmpty() && eingeteilteUids.contains(uid)))
            kandidaten.append({name, i});
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const Kandidat& a, const Kandidat& b) { return a.name < b.name; });

    SpurBelegung belegung;
    belegung.spuren.append(Spur{QString::fromUtf16(kSpurUnzugewiesen), {}, -1});
    QHash<int, int> spurJeFahrer;
    QHash<QString, int> ersteSpurJeName;
    for (const Kandidat& k : kandidaten) {
        const int spur = belegung.spuren.size();
        belegung.spuren.append(Spur{k.name, tlgFahrerKennung(fahrer.at(k.index)), k.index});
        spurJeFahrer.insert(k.index, spur);
        if (!ersteSpurJeName.contains(k.name))
            ersteSpurJeName.insert(k.name, spur);
    }

    for (int i = 0; i < fahrten.size(); ++i) {
        const int ziel = zuordnung.at(i);
        int spur = -1;
        if (ziel == -1)
            spur = 0;
        else if (ziel >= 0)
            spur = spurJeFahrer.value(ziel, -1);
        else
            spur = ersteSpurJeName.value(*fahrten.at(i).driverName, -1);
        if (spur >= 0)
            belegung.fahrtenJeSpur[spur].append(fahrten.at(i));
    }
    return belegung;
}

SpurBelegung lokSpuren(const QList<TrainRun>& fahrten)
{
    const QString ohneLok = QString::fromUtf16(kSpurOhneLok);
    QStringList namen;
    QHash<QString, QList<TrainRun>> gruppen;
    for (const TrainRun& fahrt : fahrten) {
        const QString name = fahrt.locoId && !fahrt.locoId->isEmpty() ? *fahrt.locoId : ohneLok;
        if (!gruppen.contains(name))
            namen.append(name);
        gruppen[name].append(fahrt);
    }
    std::sort(namen.begin(), namen.end());
    SpurBelegung belegung;
    for (int i = 0; i < namen.size(); ++i) {
        belegung.spuren.append(Spur{namen.at(i), {}, -1});
        belegung.fahrtenJeSpur.insert(i, gruppen.value(namen.at(i)));
    }
    return belegung;
}

// ---- Run bars ---------------------------------------------------------------

Rechteck fahrtBalken(const TrainRun& fahrt, int spur, const DateTime& start, double hourWidth, double rowHeight)
{
    Rechteck r;
    r.links = xFuer(start, fahrt.scheduledDeparture, hourWidth);
    r.breite = tlgBegrenzt(spanneBreite(fahrt.scheduledDeparture, fahrt.scheduledArrival, hourWidth), 60.0, 5000.0);
    r.oben = spur * rowHeight + 10;
    r.hoehe = rowHeight - 20;
    return r;
}

double ziehKopieBreite(double balkenBreite)
{
    return tlgBegrenzt(balkenBreite, 60.0, 300.0);
}

quint32 statusFarbe(TrainRunStatus status)
{
    switch (status) {
    case TrainRunStatus::draft:
        return 0xFF9E9E9E;
    case TrainRunStatus::requested:
        return 0xFFFFB74D;
    case TrainRunStatus::approved:
        return 0xFF81C784;
    case TrainRunStatus::running:
        return 0xFF64B5F6;
    case TrainRunStatus::finished:
        return 0xFFBA68C8;
    case TrainRunStatus::cancelled:
        return 0xFFE57373;
    }
    return 0xFF9E9E9E;
}

BalkenBild balkenBild(const TrainRun& fahrt, const QList<ConflictRecord>& konflikte, TimelineMode modus)
{
    BalkenBild bild;
    bool fehler = false;
    for (const ConflictRecord& k : konflikte) {
        if (k.severity != ConflictSeverity::info)
            bild.konflikt = true;
        if (k.severity == ConflictSeverity::error)
            fehler = true;
    }
    bild.overrideQuittiert = fahrt.isQualiOverridden && !fehler;
    bild.nurHinweise = !bild.konflikt && !konflikte.isEmpty();
    bild.kastelor = fahrt.kastelorId && !fahrt.kastelorId->isEmpty();
    bild.listeFertig = fahrt.wagonListId && !fahrt.wagonListId->isEmpty();

    bild.farbe = statusFarbe(fahrt.status);
    if (bild.konflikt)
        bild.farbe = kFarbeRot;
    if (bild.overrideQuittiert)
        bild.farbe = kFarbeOrange;

    if (bild.overrideQuittiert) {
        bild.rahmenFarbe = kFarbeOrange;
        bild.rahmenBreite = 2;
    } else if (bild.konflikt) {
        bild.rahmenFarbe = kFarbeRot;
        bild.rahmenBreite = 2;
    } else {
        bild.rahmenFarbe = (bild.farbe & 0x00FFFFFFu) | 0x80000000u;
        bild.rahmenBreite = 1;
    }

    if (fahrt.isInherited)
        bild.zeichen = FahrtZeichen::gemeldet;
    else if (bild.overrideQuittiert)
        bild.zeichen = FahrtZeichen::verborgen;
    else if (bild.konflikt)
        bild.zeichen = FahrtZeichen::warnung;
    else
        bild.zeichen = FahrtZeichen::zug;

    bild.nummerDurchgestrichen = fahrt.status == TrainRunStatus::cancelled;
    bild.nummerUnterstrichen = !bild.nummerDurchgestrichen && bild.konflikt;

    if (bild.overrideQuittiert)
        bild.marke = BalkenMarke::overrideQuittiert;
    else if (bild.konflikt)
        bild.marke = BalkenMarke::konflikt;
    else
        bild.marke = BalkenMarke::status;
    bild.hinweisMarke = bild.marke == BalkenMarke::status && bild.nurHinweise;
    bild.kastelorRechts = bild.marke == BalkenMarke::status ? 6 : 22;
    bild.hinweisRechts = bild.kastelor ? 22 : 6;

    bild.fahrerZeile = modus != TimelineMode::driverLanes && fahrt.driverName.has_value();
    bild.lokZeile = modus != TimelineMode::locoLanes && fahrt.locoId.has_value();
    return bild;
}

// ---- Moving runs --------------------------------------------------------------

AblageZiel ablageZiel(const QPointF& punkt, double scrollX, double scrollY, double hourWidth, double rowHeight,
                      int spurAnzahl, const DateTime& start, const TrainRun& fahrt)
{
    AblageZiel ziel;
    const double minuten = hourWidth > 0 ? std::round((punkt.x() + scrollX) / hourWidth * 60.0) : 0.0;
    const Duration dauer = fahrt.scheduledArrival - fahrt.scheduledDeparture;
    ziel.abfahrt = start.add(std::chrono::minutes(static_cast<qint64>(minuten)));
    ziel.ankunft = ziel.abfahrt.add(dauer);
    int spur = rowHeight > 0 ? static_cast<int>(std::floor((punkt.y() + scrollY) / rowHeight)) : 0;
    spur = std::min(spur, spurAnzahl - 1);
    ziel.spur = std::max(spur, 0);
    return ziel;
}

TrainRun verschobeneFahrt(const TrainRun& fahrt, const AblageZiel& ziel, TimelineMode modus,
                          const QList<Spur>& spuren, const QList<TrainDriver>& fahrer)
{
    dispatch::TrainRunChanges aenderung;
    aenderung.scheduledDeparture = ziel.abfahrt;
    aenderung.scheduledArrival = ziel.ankunft;
    const bool spurDa = ziel.spur >= 0 && ziel.spur < spuren.size();
    if (modus == TimelineMode::driverLanes && spurDa) {
        const Spur& spur = spuren.at(ziel.spur);
        if (spur.name == QString::fromUtf16(kSpurUnzugewiesen) && spur.fahrerIndex < 0) {
            aenderung.driverName = QString();
            aenderung.driverId = QString();
        } else {
            aenderung.driverName = spur.name;
            if (spur.fahrerIndex >= 0 && spur.fahrerIndex < fahrer.size())
                aenderung.driverId = tlgFahrerKennung(fahrer.at(spur.fahrerIndex));
        }
    } else if (modus == TimelineMode::locoLanes && spurDa) {
        const QString& name = spuren.at(ziel.spur).name;
        aenderung.locoId = name == QString::fromUtf16(kSpurOhneLok) ? QString() : name;
    }
    return fahrt.copyWith(aenderung);
}

QString verschobenMeldung(const TrainRun& neu)
{
    const DateTime ab = neu.scheduledDeparture.toLocal();
    return QStringLiteral("Zug %1 verschoben auf %2:%3 Uhr")
        .arg(neu.trainNumber)
        .arg(ab.hour(), 2, 10, QLatin1Char('0'))
        .arg(ab.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace veyl::dispatch_timeline
