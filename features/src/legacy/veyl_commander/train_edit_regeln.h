#pragma once

#include "directory/directory_entries.h"
#include "dispatch/train_run.h"
#include "hotel/hotel_data.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::veyl_commander {

// A locomotive the run editor offers: the document id, "Loknummer",
// "Baureihennummer", and whether it belongs to the acting tenant.
struct EditorLok {
    QString id;
    QString nummer;
    QString baureihe;
    bool isMine = false;

    bool operator==(const EditorLok&) const = default;
};

// An account the editor offers as driver or Kastelor (as a placeholder):
// its id, display name (the e-mail when it has none), e-mail and first role
// ("user" when it has none).
struct EditorKonto {
    QString id;
    QString name;
    QString email;
    QString rolle = QStringLiteral("user");
};

// The own tenant's first, each group by number (plain character order).
void lokSortieren(QList<EditorLok>& loks);

// A stored weight or length as text: the shortest decimal form, always with
// a decimal point ("1200.0"); "" for none.
QString zahlText(const std::optional<double>& wert);

// A typed number: none for an empty text; `gueltig` is false for text that
// is no number.
struct DezimalEingabe {
    std::optional<double> wert;
    bool gueltig = true;
};
// Decimal comma and decimal point both read ("12,5" and "12.5" are 12.5).
DezimalEingabe dezimalAus(const QString& text);
struct GanzzahlEingabe {
    std::optional<int> wert;
    bool gueltig = true;
};
GanzzahlEingabe ganzzahlAus(const QString& text);

// A hotel date as stored: a day key "yyyyMMdd" or the dotted "dd.MM.yyyy";
// none for anything else (also a date that does not exist, 31.02.2026).
std::optional<QDate> hotelDatumAus(const QString& text);
// The dotted form of a readable stored date; other text as it stands.
QString hotelDatumAnzeige(const QString& text);

// 720 px or more: the wide layout.
bool istBreitesFenster(int breite);

// A driver for a person without a usable train-driver record.
personnel_file::TrainDriver platzhalterFahrer(const QString& id, const QString& vorname, const QString& email = {});
// The placeholder of a stored id and name (trimmed); none for a blank id;
// the id names it when the name is blank.
std::optional<personnel_file::TrainDriver> ausVorbelegung(const std::optional<QString>& id,
                                                          const std::optional<QString>& name);
// A partner typed in or stored by a name the list does not hold: that name,
// no vkm, addresses, phones, staff or mailing lists, the source "Manuell".
directory::RailwayUndertakingContact manuellerPartner(const QString& name);
// The first partner of that name, else manuellerPartner; none for "".
std::optional<directory::RailwayUndertakingContact> partnerAus(
    const QList<directory::RailwayUndertakingContact>& partner, const QString& name);

// First name, a blank, last name.
QString vollerName(const personnel_file::TrainDriver& fahrer);

// Stored values a run cannot hold: a date that is set but unreadable, a
// status that is none of the six, a train category that is no text.
struct UnlesbareFelder {
    bool abfahrt = false;
    bool ankunft = false;
    bool status = false;
    bool zugart = false;
    bool angelegt = false;

    bool irgendeins() const { return abfahrt || ankunft || status || zugart || angelegt; }
};
UnlesbareFelder unlesbareFelder(const VeylMap& gespeichert);

// What the editor's form holds.
struct EditorFormular {
    QString zugnummer;
    QString trassennummer;
    QString bemerkung;
    QString brutto;
    QString bremsgewicht;
    QString laenge;
    QString achsen;
    QString hotelName;
    QString hotelTelefon;
    QString hotelAdresse;
    QString hotelAnreise;
    QString hotelAbreise;
    QString start;
    QString ziel;
    DateTime abfahrt;
    DateTime ankunft;
    // Set while a stored unreadable value stands unchanged in the form.
    bool abfahrtUnlesbar = false;
    bool ankunftUnlesbar = false;
    bool statusUnlesbar = false;
    bool zugartUnlesbar = false;
    dispatch::TrainRunStatus status = dispatch::TrainRunStatus::draft;
    QString zugart = QStringLiteral("G");
    std::optional<QString> bremsstellung = QStringLiteral("G");
    std::optional<personnel_file::TrainDriver> fahrer;
    std::optional<personnel_file::TrainDriver> kastelor;
    // The partner; the run stores its name.
    std::optional<directory::RailwayUndertakingContact> partner;
    std::optional<EditorLok> lok;
    std::optional<QString> hotelId;
    std::vector<dispatch::RouteWaypoint> wegpunkte;
    bool qualiIgnoriert = false;
};

// The form of a new run (departure now + 2 h, arrival now + 6 h), or the
// form filled from the starting run; stored values it cannot read are
// marked as such.
EditorFormular formularAus(const std::optional<dispatch::TrainRun>& start, const DateTime& jetzt,
                           const UnlesbareFelder& unlesbar = {});

// One field's error ("zugnummer", "brutto", "bremsgewicht", "laenge",
// "achsen", "anreise", "abreise") and its text.
struct FeldFehler {
    QString feld;
    QString text;
    bool operator==(const FeldFehler&) const = default;
};
QList<FeldFehler> formularFehler(const EditorFormular& form);

// The run to save: the stored run as it is now (re-read) with the form's
// fields replaced, so what the form does not show (actual times, wagon
// list, delay and cancel data, required knowledge, creation time, report
// link, mileage) stays. A new run takes the report link and mileage of the
// template it was made from. The form must be free of errors.
dispatch::TrainRun zuSpeichern(const EditorFormular& form, const std::optional<dispatch::TrainRun>& gespeichert,
                               const std::optional<dispatch::TrainRun>& vorlage, const QString& mandant,
                               const DateTime& jetzt);

// The stored values written back as they stand: the unreadable ones the
// form left unchanged, and an unreadable creation time.
VeylMap unveraendertZurueck(const EditorFormular& form, const VeylMap& gespeichert);

// The directory hotel a stored run opens with: the one its `lodgingId`
// names when the list holds it, else the first of the stored hotel name
// (exact text), else none.
std::optional<hotel::HotelData> hotelVorwahl(const QList<hotel::HotelData>& hotels,
                                             const std::optional<QString>& lodgingId, const QString& name);
// The id the run links: the chosen hotel's while the name field still holds
// its name, none once the name was changed (a changed name never links
// another house), and none for a chosen hotel without id.
std::optional<QString> hotelVerknuepfung(const std::optional<hotel::HotelData>& gewaehlt, const QString& name);
// Takes a hotel over into the form: its name, phone and address (empty
// where it has none, a typed address is overwritten) and its id; the dates
// stay.
void hotelUebernehmen(EditorFormular& form, const hotel::HotelData& hotel);
// Adds a hotel to the editor's list unless one of the same identity (the
// id, or the name for a hotel without id) is there; true when added.
bool hotelHinzufuegen(QList<hotel::HotelData>& hotels, const hotel::HotelData& hotel);

} // namespace veyl::veyl_commander
