#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/compat/ruduvuza.h"

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QList>

namespace veyl {
class VeylDocument;
}

namespace veyl::legacy::hr_admin {

// The office's list of the tenant's user accounts, once and live: the
// "users" documents of the session's tenant without those marked deleted
// ("accountDeletedAt"), each read as an AppUser. The store and the session
// are taken anew from the legacy facade at every call.
class PersonalakteVerwaltungDaten {
public:
    PersonalakteVerwaltungDaten() = default;
    explicit PersonalakteVerwaltungDaten(compat::Ruduvuza ruduvuza) : m_ruduvuza(ruduvuza) {}

    // StateError "Kein Speicher eingetragen." without a store, then
    // "Fehler: Nutzer nicht angemeldet." without a session; store failures
    // (VeylReadDenied among them) pass on.
    [[nodiscard]] QCoro::Task<QList<compat::AppUser>> mitarbeiter() const;
    // The same list anew on every change; the two state errors are thrown
    // at once, before a stream exists.
    VeylStream<QList<compat::AppUser>> mitarbeiterLaufend() const;
    // Every document of the tenant's "train_drivers", with the same two
    // state errors; store failures pass on.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> lokfuehrerDesMandanten() const;

    // The accounts of "users" documents in their order, without deleted ones.
    static QList<compat::AppUser> kontenAus(const QList<VeylDocument>& documents);

private:
    compat::Ruduvuza m_ruduvuza;
};

} // namespace veyl::legacy::hr_admin
