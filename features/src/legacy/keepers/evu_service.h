#pragma once

#include "directory/directory_entries.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::legacy::keepers {

// A train operating company with its contacts, as every older feature
// shows it.
using EvuContact = directory::RailwayUndertakingContact;

// The train operating companies of the shipped list ("avv_evu.json") and of
// the tenant's directory ("evu_contacts_v2"), read for the forms, the run
// editor and the roster editor. Store and session source are looked at anew
// on every call.
class EvuService {
public:
    // The label of companies taken from the shipped list.
    static inline const QString kShippedSource = QStringLiteral("AVV-Verzeichnis");
    static constexpr const char* kShippedFileName = "avv_evu.json";

    // dataFolder: where the shipped list lies (empty: the program's shipped
    // data folder).
    EvuService(VeylStore* store, const VeylSessionSource* sessions, QString dataFolder = {});

    // The tenant's directory, by the lower-cased name. Empty without store
    // or session and when the directory cannot be read ("Error loading all
    // EVUs: " is logged); a record that cannot be read is logged
    // ("EVU-Verzeichnis: <id> nicht lesbar - <failure>") and left out.
    [[nodiscard]] QCoro::Task<QList<EvuContact>> loadEvuContactsFromFirestore();

    // The shipped list and the tenant's directory in one list: the shipped
    // companies in file order, each once with its addresses, then the
    // directory's in name order. A directory company replaces a shipped one
    // whose customer key it shares (case, accents, punctuation and legal-form
    // words ignored). Not sorted. A shipped list that cannot be read is
    // logged ("EvuService: avv_evu.json nicht geladen: "); what was taken
    // from it before the failure stays.
    [[nodiscard]] QCoro::Task<QList<EvuContact>> loadAllEvuContactsCombined();

    // The companies of the shipped list, appended to `into` one object at a
    // time: "Name" trimmed (blank ones skipped), "Email" trimmed and taken
    // only with an at sign, an address already held by the company not
    // again. A text that is no JSON array, or a "Name" or "Email" that is
    // no text, fails (VeylJsonError) with what came before in `into`.
    static void readShippedList(const QByteArray& json, QList<EvuContact>& into);
    // The merge of loadAllEvuContactsCombined over lists already read.
    static QList<EvuContact> combine(const QList<EvuContact>& shipped, const QList<EvuContact>& tenantDirectory);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    QString m_dataFolder;
};

} // namespace veyl::legacy::keepers
