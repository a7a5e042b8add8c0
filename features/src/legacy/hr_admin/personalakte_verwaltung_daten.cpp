#include "personalakte_verwaltung_daten.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

namespace veyl::legacy::hr_admin {

namespace {

struct Zugang {
    VeylStore* speicher;
    VeylSession ich;
};

// The store first, then the session.
Zugang zugangVon(const compat::Ruduvuza& ruduvuza)
{
    VeylStore* store = ruduvuza.speicher();
    if (!store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const std::optional<VeylSession> session = ruduvuza.sitzung();
    if (!session)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    return Zugang{store, *session};
}

} // namespace

QList<compat::AppUser> PersonalakteVerwaltungDaten::kontenAus(const QList<VeylDocument>& documents)
{
    QList<compat::AppUser> konten;
    konten.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        const VeylValue& geloescht = document.data().value(u"accountDeletedAt");
        if (!geloescht.isNull())
            continue;
        konten.append(compat::AppUser::fromMap(document.id(), document.data()));
    }
    return konten;
}

QCoro::Task<QList<compat::AppUser>> PersonalakteVerwaltungDaten::mitarbeiter() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    const VeylQuery query = VeylQuery::of(collections::users, zugang.ich);
    const QList<VeylDocument> documents = co_await zugang.speicher->fetch(query);
    co_return kontenAus(documents);
}

QCoro::Task<QList<VeylDocument>> PersonalakteVerwaltungDaten::lokfuehrerDesMandanten() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    const VeylQuery query = VeylQuery::of(collections::trainDrivers, zugang.ich);
    QList<VeylDocument> documents = co_await zugang.speicher->fetch(query);
    co_return documents;
}

VeylStream<QList<compat::AppUser>> PersonalakteVerwaltungDaten::mitarbeiterLaufend() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    return zugang.speicher->watch(VeylQuery::of(collections::users, zugang.ich)).map(&kontenAus);
}

} // namespace veyl::legacy::hr_admin
