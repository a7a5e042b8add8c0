#include "qualification_basis.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "qualification/qualification_records.h"
#include "query/veyl_query.h"
#include "roster/roster_settings_repository.h"
#include "store/veyl_store.h"

namespace veyl::dispatch::EinsatzQualifikation {

using staff::KenntnisPruefung;

namespace {

void logDebug(const QString& what, std::exception_ptr failure)
{
    qCDebug(veylDataLog).noquote() << QStringLiteral("Pruefung beim Einplanen: ") + what + veylFailureText(failure);
}

} // namespace

namespace {

void evuNamenSammeln(const VeylValue& liste, QSet<QString>& ziel)
{
    if (!liste.isList())
        return;
    for (const VeylValue& element : liste.toList()) {
        const QString text = element.textForm().value_or(QString()).trimmed();
        if (!text.isEmpty())
            ziel.insert(text.toLower());
    }
}

} // namespace

QMap<QString, roster_admin::EvuFreigaben> evuFreigabenAusStamm(const QList<VeylDocument>& documents)
{
    QMap<QString, roster_admin::EvuFreigaben> evu;
    for (const VeylDocument& dokument : documents) {
        const VeylValue& uid = dokument.data().value(u"firebaseUserId");
        if (!uid.isText() || uid.toText().trimmed().isEmpty())
            continue;
        roster_admin::EvuFreigaben& eintrag = evu[uid.toText().trimmed()];
        evuNamenSammeln(dokument.data().value(u"customerApprovals"), eintrag.freigaben);
        evuNamenSammeln(dokument.data().value(u"blockedEvuIds"), eintrag.sperren);
    }
    return evu;
}

QMap<QString, DateTime> tauglichkeitAusStamm(const QList<VeylDocument>& documents)
{
    QMap<QString, DateTime> result;
    for (const VeylDocument& document : documents) {
        const VeylValue& account = document.data().value(u"firebaseUserId");
        if (!account.isText() || account.toText().trimmed().isEmpty())
            continue;
        std::optional<DateTime> until;
        try {
            until = document.timestamp(QStringLiteral("medicalFitnessUntil"));
        } catch (const std::exception&) {
            until.reset();
        }
        if (!until)
            continue;
        const QString id = account.toText().trimmed();
        const auto known = result.constFind(id);
        if (known != result.cend() && !known->isBefore(*until))
            continue;
        result.insert(id, *until);
    }
    return result;
}

QCoro::Task<QMap<QString, DateTime>> tauglichkeitAusStammLaden(VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store || !sessions)
        co_return {};
    const std::optional<VeylSession> session = sessions->sessionOrNull();
    if (!session)
        co_return {};
    try {
        const QList<VeylDocument> documents = co_await store->fetch(VeylQuery::of(collections::employees, *session));
        co_return tauglichkeitAusStamm(documents);
    } catch (...) {
        logDebug(QStringLiteral("Beschaeftigtenstamm nicht lesbar: "), std::current_exception());
    }
    co_return {};
}

QCoro::Task<KenntnisPruefung> kenntnisPruefungLaden(VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store || !sessions)
        co_return KenntnisPruefung::aus;
    const std::optional<VeylSession> session = sessions->sessionOrNull();
    if (!session)
        co_return KenntnisPruefung::aus;
    try {
        roster::TenantRosterSettingsRepository settings(*store, *sessions);
        const roster::TenantRosterSettings own = co_await settings.own();
        if (!own.knowledgeVisibleToManagement)
            co_return KenntnisPruefung::aus;
        co_return qualification::LocalKnowledgeRepository::mayReadOthers(*session) ? KenntnisPruefung::geprueft
                                                                                   : KenntnisPruefung::keinLeserecht;
    } catch (...) {
        logDebug(QStringLiteral("Einstellung nicht lesbar: "), std::current_exception());
    }
    co_return KenntnisPruefung::aus;
}

QCoro::Task<QMap<QString, QSet<QString>>> bekannteOrteLaden(VeylStore* store, const VeylSessionSource* sessions,
                                                            QStringList ids, KenntnisPruefung state)
{
    QMap<QString, QSet<QString>> result;
    if (state != KenntnisPruefung::geprueft || !store || !sessions)
        co_return result;
    const std::optional<VeylSession> session = sessions->sessionOrNull();
    if (!session || !qualification::LocalKnowledgeRepository::mayReadOthers(*session))
        co_return result;

    QStringList wanted;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        if (!id.isEmpty() && !wanted.contains(id))
            wanted.append(id);
    }
    for (const QString& id : wanted) {
        try {
            const FixedSession employee(session->forEmployee(UserId(id)));
            qualification::LocalKnowledgeRepository repository(store, &employee);
            const QList<staff::LocalKnowledge> entries = co_await repository.recentFirst();
            QStringList names;
            for (const staff::LocalKnowledge& entry : entries) {
                names.append(entry.locationShortName);
                names.append(entry.locationLongName);
            }
            result.insert(id, staff::AssignmentQualifications::locationKeys(names));
        } catch (...) {
            logDebug(QStringLiteral("Ortskenntnisse ") + id + QStringLiteral(": "), std::current_exception());
        }
    }
    co_return result;
}

QCoro::Task<staff::EinsatzQualiGrund> einsatzQualiGrundLaden(VeylStore* store, const VeylSessionSource* sessions,
                                                            QList<staff::TrainDriver> drivers,
                                                            std::optional<QMap<QString, DateTime>> medicalDates,
                                                            QStringList konten)
{
    QMap<QString, DateTime> medical;
    if (medicalDates)
        medical = *medicalDates;
    else
        medical = co_await tauglichkeitAusStammLaden(store, sessions);
    const KenntnisPruefung state = co_await kenntnisPruefungLaden(store, sessions);
    QStringList ids = konten;
    for (const staff::TrainDriver& driver : drivers)
        ids.append(driver.firebaseUserId);
    const QMap<QString, QSet<QString>> orte = co_await bekannteOrteLaden(store, sessions, ids, state);
    co_return staff::EinsatzQualiGrund::aus(drivers, state, orte, medical);
}

} // namespace veyl::dispatch::EinsatzQualifikation
