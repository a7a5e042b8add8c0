#pragma once

#include "legacy/wagon_list_pro/meldezettel_model.h"
#include "legacy/wagon_list_pro/pro_daten.h"

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The signed-in user's stored train-preparation records as one delivery of
// the live list: the readable ones in the store's order (newest saved
// first) and how many stored documents could not be read. An unreadable
// document is left out and counted (and logged), so one broken record does
// not hide the others.
struct GespeicherteMeldezettel {
    QList<MeldezettelModel> records;
    int unlesbar = 0;
};

// The train-preparation pages' access to their stored records, in front of
// the storage facade.
class FirestoreService {
public:
    explicit FirestoreService(ProDaten daten = ProDaten());
    virtual ~FirestoreService();

    // Creates the record when it has no id (or an empty one) and answers
    // the new id; otherwise merges it under its id and answers that id.
    // StateError "Niemand angemeldet" when nobody is signed in.
    [[nodiscard]] virtual QCoro::Task<QString> saveMeldezettel(MeldezettelModel record) const;
    // Removes the record from the user's records; nothing when nobody is
    // signed in. A refused or failed removal fails.
    [[nodiscard]] virtual QCoro::Task<void> deleteMeldezettel(QString id) const;
    // Live list ordered by "erstelltAm", newest first; one empty list when
    // nobody is signed in.
    virtual VeylStream<GespeicherteMeldezettel> getMeldezettelForUser() const;
    // One stored record read strictly (VeylFieldError when it cannot be
    // read); none when the user has none under the id. StateError "Niemand
    // angemeldet" when nobody is signed in.
    [[nodiscard]] virtual QCoro::Task<std::optional<MeldezettelModel>> ladeMeldezettel(QString id) const;
    virtual std::optional<QString> currentUserId() const;

    // One delivery of the store read into records (unreadable ones counted).
    static GespeicherteMeldezettel lesen(const QList<VeylDocument>& documents);

private:
    ProDaten m_daten;
};

} // namespace veyl::legacy::wagon_list_pro
