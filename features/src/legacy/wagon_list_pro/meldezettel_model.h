#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
}

namespace veyl::legacy::wagon_list_pro {

// One stored train-preparation checklist ("meldezettel_records" under the
// user): the train's data, the papers, the ten preparation activities with
// their times, the stage of the wagon-technical treatment, the additional
// works, the locomotive figures of the brake sheet and who saved it when.
// Every text is kept exactly as the page showed it (an empty text means "not
// given"); activity times are "dd.MM.yyyy HH:mm" or empty; the locomotive
// figures are the typed texts, not numbers.
struct MeldezettelModel {
    // The document's id; none until the record was stored once. Not stored.
    std::optional<QString> id;
    QString userId;
    QString tenantId;
    QString zugnummer;
    QString datum;
    QString betriebsstelle;
    QString erstellerName;
    QString zugfuehrer;
    QString gleis;
    QString ersteWagennummer;
    QString letzteWagennummer;
    QString bemerkungen;
    bool isCheckedBefPapier = false;
    bool isCheckedOhneBefPapier = false;
    bool isCheckedBefAnordnung = false;
    // The key speaks of running without a transport order; the check box of
    // a standing one. Both stay as they are.
    bool isCheckedOhneBefAnordnung = false;
    bool isCheckedKuppelzustand = false;
    bool isCheckedWagentechnisch = false;
    bool isCheckedGefahrgutpruefung = false;
    bool isCheckedBremsprobe = false;
    bool isCheckedSchlusssignal = false;
    bool isCheckedBefAnordnungNummer = false;
    bool isCheckedTriebfahrzeug = false;
    bool isCheckedSicherung = false;
    bool isCheckedVereinfachteBremsprobe = false;
    bool isCheckedWagenliste = false;
    QString kuppelzustandTimeDate;
    QString wagentechnischTimeDate;
    // "1" to "4".
    QString selectedStufe;
    QString gefahrgutpruefungTimeDate;
    QString bremsprobeTimeDate;
    QString schlusssignalTimeDate;
    QString befAnordnungNummerTimeDate;
    QString triebfahrzeugTimeDate;
    QString sicherungTimeDate;
    QString vereinfachteBremsprobeTimeDate;
    QString wagenlisteTimeDate;
    QString zusatzarbeiten;
    QString mbrhFpl;
    QString anzAchsenLok;
    QString eigengewichtLok;
    QString luepLok;
    QString bremsgewGlok;
    QString bremsgewPlok;
    // The time of the latest save.
    DateTime erstelltAm;

    // Reads a stored document strictly: "userId" and every text and flag key
    // must hold a value of exactly its kind, else VeylFieldError. A missing
    // or null "tenantId" reads as empty. A missing or unreadable
    // "erstelltAm" reads as `jetzt` (default: the current local time).
    static MeldezettelModel fromMap(const VeylDocument& document, std::optional<DateTime> jetzt = std::nullopt);
    // The 44 stored entries in their fixed order; the id stays outside.
    VeylMap toMap() const;

    bool operator==(const MeldezettelModel&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
