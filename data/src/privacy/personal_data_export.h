#pragma once

#include "collection/veyl_collection.h"
#include "files/veyl_file_ref.h"
#include "retention/veyl_retention.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

class VeylFileStore;
class VeylSessionSource;
class VeylStore;

// The person's documents of one collection in the export.
struct PersonalDataSection {
    VeylCollection collection;
    // Document id → exported fields (values already in their export form).
    VeylMap records;
    // The collection could not be read; records stay empty.
    bool unavailable = false;
    // Field keys left out of at least one record.
    QSet<QString> withheldFields;
};

// One of the person's files, with its bytes.
struct PersonalDataFile {
    VeylFileRef ref;
    QByteArray bytes;
};

// A copy of what the system holds about one person, as the export collected
// it: immutable once made.
struct PersonalDataBundle {
    // Local time of the export.
    DateTime createdAt;
    QString tenant;
    QString user;
    QList<PersonalDataSection> sections;
    QList<PersonalDataFile> files;

    // "format", "createdAt" (UTC), "tenant", "user", "retentionTable",
    // "sections" (each "collection", "category", "unavailable" only when
    // set, "withheldFields" sorted and only when any, "records") and
    // "files" ("dateien/" and each file's text form).
    VeylMap toJson() const;
    // The JSON indented by two spaces, followed by one line break.
    QByteArray toJsonText() const;
    // The record count of every category that has a section.
    QMap<PersonalDataCategory, int> countsByCategory() const;
    // The record count of all sections.
    int recordCount() const;
    // Whether some collection could not be read.
    bool hasUnavailable() const;
};

// Collects a person's own data with the person's own session: every
// collection the retention table gives a data subject, without what belongs
// to other people or must not leave the system (signatures, fields outside
// the allow-lists), with the person's own chat messages and files. The
// store's access rules decide what can be read; a collection that cannot be
// read is reported as unavailable instead of failing the export. Reads one
// collection and one file after the other.
class PersonalDataExport {
public:
    // files may be absent (then no file is exported); chats guards the chat
    // attachments. All must outlive the export.
    PersonalDataExport(VeylStore& store, const VeylSessionSource& sessions, VeylFileStore* files,
                       const VeylFolderGuard& chats);

    // The session source's error when nobody is signed in.
    [[nodiscard]] QCoro::Task<PersonalDataBundle> collect() const;

    // The covered collections whose rule has a data subject, in the order of
    // the retention table.
    static QList<VeylCollection> sources();
    // The fields exported of a document: none for all of them.
    static std::optional<QStringList> exportFieldsOf(const VeylCollection& collection, const QString& documentId);
    // The other party's fields of a document found by several fields (an
    // offer made by one person and taken by another); empty for every other
    // kind of subject.
    static QSet<QString> othersFieldsOf(const VeylDataSubject& subject, const VeylMap& document, const QString& userId);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    VeylFileStore* m_files;
    const VeylFolderGuard* m_chats;
};

// The archive of the export: "meine_daten.json" first, then every file as
// "dateien/" and its text form, in the bundle's order; entry names in UTF-8.
// Empty when the archive could not be written.
QByteArray veylPersonalDataZip(const PersonalDataBundle& bundle);

// The archive's suggested file name: "meine_daten_", the local day of the
// export (yyyy-MM-dd) and ".zip".
QString veylPersonalDataFileName(const PersonalDataBundle& bundle);

} // namespace veyl
