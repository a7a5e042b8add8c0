#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl::search {
class SearchQuery;
} // namespace veyl::search

namespace veyl::personnel_file {

// The metadata of one file in an employee's personnel file (collection
// "employee_documents" under the tenant); the file lies in the file store.
struct EmployeeDocument {
    QString id;
    QString userId;
    QString tenantId;
    QString art = QStringLiteral("qualifikation");
    QString titel;
    QString dateiName;
    QString url;
    QString speicherPfad;
    qint64 groesseBytes = 0;
    DateTime hochgeladenAm = DateTime::local(2000, 1, 1);
    QString hochgeladenVonUid;
    QString hochgeladenVonName;
    std::optional<DateTime> gueltigBis;
    QString notiz;

    // Texts in their text form; only a "groesseBytes" that is no number fails.
    static EmployeeDocument fromMap(const QString& id, const VeylMap& map);
    VeylMap toFirestore() const;

    // The office's changes; everything else stays. `gueltigBisEntfernen`
    // removes the expiry date even when a new one is given.
    struct Changes {
        std::optional<QString> art;
        std::optional<QString> titel;
        std::optional<DateTime> gueltigBis;
        std::optional<QString> notiz;
        bool gueltigBisEntfernen = false;
    };
    EmployeeDocument copyWith(const Changes& changes) const;

    // The trimmed title, else the trimmed file name, else "Ohne Namen".
    QString anzeigeName() const;
    // The expiry day lies before the reference's calendar day.
    bool istAbgelaufen(const DateTime& reference = DateTime::now()) const;
    // Not expired and at most 60 whole days until the expiry date.
    bool laeuftBaldAb(const DateTime& now = DateTime::now()) const;
    // The file name's extension in capitals; empty without one.
    QString endung() const;
    // "", "1023 B", "2 KB", "1,5 MB".
    QString groesseText() const;
    // Every search word is found in the display name, file name, note,
    // extension, uploader's name or the extra text.
    bool passtZuSuche(const search::SearchQuery& words, const QString& extra) const;

    // A name safe as one storage path step and archive entry: umlauts spelled
    // out, anything but A–Z, a–z, 0–9, ".", "_" and "-" as one "_", no "_"
    // at either end, no leading "."; "dokument" when nothing is left.
    static QString dateiNameBereinigen(const QString& name);
    // The file name without its extension, "_" as blanks, trimmed.
    static QString titelVorschlag(const QString& name);

    bool operator==(const EmployeeDocument&) const = default;
};

} // namespace veyl::personnel_file
