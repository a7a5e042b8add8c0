#include "train_edit_regeln.h"

#include "day_document/legacy_store_values.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

void lokSortieren(QList<EditorLok>& loks)
{
    std::stable_sort(loks.begin(), loks.end(), [](const EditorLok& a, const EditorLok& b) {
        if (a.isMine != b.isMine)
            return a.isMine;
        return a.nummer < b.nummer;
    });
}

QString zahlText(const std::optional<double>& wert)
{
    if (!wert)
        return {};
    QString text = QString::number(*wert, 'g', QLocale::FloatingPointShortest);
    static const QRegularExpression kTrainEditGanz(QStringLiteral("^-?\\d+$"));
    if (kTrainEditGanz.match(text).hasMatch())
        text += QStringLiteral(".0");
    return text;
}

DezimalEingabe dezimalAus(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression kTrainEditDezimal(QStringLiteral("^-?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!kTrainEditDezimal.match(t).hasMatch())
        return {std::nullopt, false};
    QString punkt = t;
    punkt.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = punkt.toDouble(&ok);
    if (!ok)
        return {std::nullopt, false};
    return {wert, true};
}

GanzzahlEingabe ganzzahlAus(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int wert = t.toInt(&ok);
    if (!ok)
        return {std::nullopt, false};
    return {wert, true};
}

std::optional<QDate> hotelDatumAus(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression kTrainEditTagSchluessel(QStringLiteral("^\\d{8}$"));
    static const QRegularExpression kTrainEditPunktDatum(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    QDate datum;
    if (kTrainEditTagSchluessel.match(t).hasMatch())
        datum = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    else if (kTrainEditPunktDatum.match(t).hasMatch())
        datum = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}

QString hotelDatumAnzeige(const QString& text)
{
    const std::optional<QDate> datum = hotelDatumAus(text);
    return datum ? datum->toString(QStringLiteral("dd.MM.yyyy")) : text;
}

bool istBreitesFenster(int breite)
{
    return breite >= 720;
}

TrainDriver platzhalterFahrer(const QString& id, const QString& vorname, const QString& email)
{
    TrainDriver fahrer;
    fahrer.id = id;
    fahrer.firstName = vorname;
    fahrer.function = QStringLiteral("Streckenlokführer");
    fahrer.isInstructor = false;
    fahrer.medicalFitnessIntervalYears = 3;
    fahrer.email = email;
    return fahrer;
}

std::optional<TrainDriver> ausVorbelegung(const std::optional<QString>& id, const std::optional<QString>& name)
{
    const QString kennung = id.value_or(QString()).trimmed();
    if (kennung.isEmpty())
        return std::nullopt;
    const QString n = name.value_or(QString()).trimmed();
    return platzhalterFahrer(kennung, n.isEmpty() ? kennung : n);
}

directory::RailwayUndertakingContact manuellerPartner(const QString& name)
{
    return directory::RailwayUndertakingContact(QString(), name, QString(), {}, {}, {}, {}, QStringLiteral("Manuell"));
}

std::optional<directory::RailwayUndertakingContact> partnerAus(
    const QList<directory::RailwayUndertakingContact>& partner, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const auto& p : partner) {
        if (p.name() == name)
            return p;
    }
    return manuellerPartner(name);
}

QString vollerName(const TrainDriver& fahrer)
{
    return fahrer.firstName + QLatin1Char(' ') + fahrer.lastName;
}

namespace {

bool trainEditDatumUnlesbar(const VeylValue& wert)
{
    return !wert.isNull() && !day_document::SafeDateParser::parseNullable(wert);
}

} // namespace

UnlesbareFelder unlesbareFelder(const VeylMap& gespeichert)
{
    UnlesbareFelder u;
    u.abfahrt = trainEditDatumUnlesbar(gespeichert.value(u"scheduledDeparture"));
    u.ankunft = trainEditDatumUnlesbar(gespeichert.value(u"scheduledArrival"));
    u.angelegt = trainEditDatumUnlesbar(gespeichert.value(u"createdAt"));
    const VeylValue& status = gespeichert.value(u"status");
    u.status = !status.isNull() && (!status.isText() || dispatch::storedName(dispatch::trainRunStatusFrom(status)) != status.toText());
    const VeylValue& zugart = gespeichert.value(u"trainCategory");
    u.zugart = !zugart.isNull() && !zugart.isText();
    return u;
}

EditorFormular formularAus(const std::optional<TrainRun>& start, const DateTime& jetzt, const UnlesbareFelder& unlesbar)
{
    using namespace std::chrono_literals;
    EditorFormular form;
    if (!start) {
        form.abfahrt = jetzt.add(2h);
        form.ankunft = jetzt.add(6h);
        return form;
    }
    const TrainRun& run = *start;
    form.zugnummer = run.trainNumber;
    form.trassennummer = run.trainPathNumber.value_or(QString());
    form.bemerkung = run.remarks.value_or(QString());
    form.brutto = zahlText(run.grossWeightT);
    form.bremsgewicht = zahlText(run.brakeWeightT);
    form.laenge = zahlText(run.lengthM);
    form.achsen = run.axleCount ? QString::number(*run.axleCount) : QString();
    if (run.hotelDetails) {
        const auto text = [&](const char16_t* key) { return run.hotelDetails->value(key).textForm().value_or(QString()); };
        form.hotelName = text(u"name");
        form.hotelTelefon = text(u"phone");
        form.hotelAdresse = text(u"address");
        form.hotelAnreise = text(u"arrivalDate");
        form.hotelAbreise = text(u"departureDate");
    }
    form.start = run.startStation;
    form.ziel = run.endStation;
    form.abfahrt = run.scheduledDeparture;
    form.ankunft = run.scheduledArrival;
    form.abfahrtUnlesbar = unlesbar.abfahrt;
    form.ankunftUnlesbar = unlesbar.ankunft;
    form.statusUnlesbar = unlesbar.status;
    form.zugartUnlesbar = unlesbar.zugart;
    form.status = run.status;
    form.zugart = run.trainCategory;
    form.bremsstellung = run.brakePosition.value_or(QStringLiteral("G"));
    form.wegpunkte = run.routeWaypoints;
    form.qualiIgnoriert = run.isQualiOverridden;
    return form;
}

QList<FeldFehler> formularFehler(const EditorFormular& form)
{
    QList<FeldFehler> fehler;
    if (form.zugnummer.isEmpty())
        fehler.append({QStringLiteral("zugnummer"), QStringLiteral("Pflichtfeld")});
    const QString keineZahl = QStringLiteral("Keine Zahl – z. B. 12,5 oder 12.5");
    if (!dezimalAus(form.brutto).gueltig)
        fehler.append({QStringLiteral("brutto"), keineZahl});
    if (!dezimalAus(form.bremsgewicht).gueltig)
        fehler.append({QStringLiteral("bremsgewicht"), keineZahl});
    if (!dezimalAus(form.laenge).gueltig)
        fehler.append({QStringLiteral("laenge"), keineZahl});
    if (!ganzzahlAus(form.achsen).gueltig)
        fehler.append({QStringLiteral("achsen"), QStringLiteral("Keine ganze Zahl")});
    // The dates count only where they are stored: with a hotel name.
    if (!form.hotelName.isEmpty()) {
        const QString keinDatum = QStringLiteral("Kein gültiges Datum – TT.MM.JJJJ");
        if (!form.hotelAnreise.trimmed().isEmpty() && !hotelDatumAus(form.hotelAnreise))
            fehler.append({QStringLiteral("anreise"), keinDatum});
        if (!form.hotelAbreise.trimmed().isEmpty() && !hotelDatumAus(form.hotelAbreise))
            fehler.append({QStringLiteral("abreise"), keinDatum});
    }
    return fehler;
}

TrainRun zuSpeichern(const EditorFormular& form, const std::optional<TrainRun>& gespeichert,
                     const std::optional<TrainRun>& vorlage, const QString& mandant, const DateTime& jetzt)
{
    TrainRun run;
    if (gespeichert) {
        run = *gespeichert;
    } else {
        run.createdAt = jetzt;
        if (vorlage) {
            run.shiftReportId = vorlage->shiftReportId;
            run.startMileage = vorlage->startMileage;
            run.endMileage = vorlage->endMileage;
        }
    }
    run.tenantId = mandant;
    run.trainNumber = form.zugnummer;
    run.trainPathNumber = form.trassennummer.isEmpty() ? std::nullopt : std::optional<QString>(form.trassennummer);
    run.partnerId = form.partner ? form.partner->name() : QString();
    run.startStation = form.start;
    run.endStation = form.ziel;
    run.scheduledDeparture = form.abfahrt;
    run.scheduledArrival = form.ankunft;
    run.driverId = form.fahrer ? std::optional<QString>(form.fahrer->id) : std::nullopt;
    run.driverName = form.fahrer ? std::optional<QString>(vollerName(*form.fahrer)) : std::nullopt;
    run.locoId = form.lok ? std::optional<QString>(form.lok->nummer) : std::nullopt;
    run.locoSeries = form.lok && !form.lok->baureihe.isEmpty() ? std::optional<QString>(form.lok->baureihe)
                                                                 : std::nullopt;
    run.status = form.status;
    run.trainCategory = form.zugart;
    run.brakePosition = form.bremsstellung;
    run.lodgingId = form.hotelId;
    run.remarks = form.bemerkung;
    run.grossWeightT = dezimalAus(form.brutto).wert;
    run.brakeWeightT = dezimalAus(form.bremsgewicht).wert;
    run.lengthM = dezimalAus(form.laenge).wert;
    run.axleCount = ganzzahlAus(form.achsen).wert;
    run.routeWaypoints = form.wegpunkte;
    run.isQualiOverridden = form.qualiIgnoriert;
    run.kastelorId = form.kastelor ? std::optional<QString>(form.kastelor->id) : std::nullopt;
    run.kastelorName = form.kastelor ? std::optional<QString>(vollerName(*form.kastelor)) : std::nullopt;
    run.isInherited = false;
    if (form.hotelName.isEmpty()) {
        run.hotelDetails = std::nullopt;
    } else {
        VeylMap hotel;
        hotel.insert(QStringLiteral("name"), form.hotelName);
        hotel.insert(QStringLiteral("phone"), form.hotelTelefon);
        hotel.insert(QStringLiteral("address"), form.hotelAdresse);
        hotel.insert(QStringLiteral("arrivalDate"), form.hotelAnreise);
        hotel.insert(QStringLiteral("departureDate"), form.hotelAbreise);
        run.hotelDetails = hotel;
    }
    return run;
}

VeylMap unveraendertZurueck(const EditorFormular& form, const VeylMap& gespeichert)
{
    const UnlesbareFelder jetzt = unlesbareFelder(gespeichert);
    VeylMap roh;
    const auto behalten = [&](bool formUnveraendert, bool unlesbar, const QString& key) {
        if (formUnveraendert && unlesbar)
            roh.insert(key, gespeichert.value(key));
    };
    behalten(form.abfahrtUnlesbar, jetzt.abfahrt, QStringLiteral("scheduledDeparture"));
    behalten(form.ankunftUnlesbar, jetzt.ankunft, QStringLiteral("scheduledArrival"));
    behalten(form.statusUnlesbar, jetzt.status, QStringLiteral("status"));
    behalten(form.zugartUnlesbar, jetzt.zugart, QStringLiteral("trainCategory"));
    behalten(true, jetzt.angelegt, QStringLiteral("createdAt"));
    return roh;
}

std::optional<hotel::HotelData> hotelVorwahl(const QList<hotel::HotelData>& hotels,
                                             const std::optional<QString>& lodgingId, const QString& name)
{
    if (lodgingId && !lodgingId->isEmpty()) {
        for (const hotel::HotelData& h : hotels) {
            if (h.id == lodgingId)
                return h;
        }
    }
    if (name.isEmpty())
        return std::nullopt;
    for (const hotel::HotelData& h : hotels) {
        if (h.name == name)
            return h;
    }
    return std::nullopt;
}

std::optional<QString> hotelVerknuepfung(const std::optional<hotel::HotelData>& gewaehlt, const QString& name)
{
    if (!gewaehlt || gewaehlt->name != name)
        return std::nullopt;
    return gewaehlt->id;
}

void hotelUebernehmen(EditorFormular& form, const hotel::HotelData& hotel)
{
    form.hotelId = hotel.id;
    form.hotelName = hotel.name;
    form.hotelTelefon = hotel.phoneNumber.value_or(QString());
    form.hotelAdresse = hotel.location.value_or(QString());
}

bool hotelHinzufuegen(QList<hotel::HotelData>& hotels, const hotel::HotelData& hotel)
{
    const auto gleich = [&](const hotel::HotelData& h) {
        return hotel.id ? h.id == hotel.id : (!h.id && h.name == hotel.name);
    };
    if (std::any_of(hotels.cbegin(), hotels.cend(), gleich))
        return false;
    hotels.append(hotel);
    return true;
}

} // namespace veyl::veyl_commander
