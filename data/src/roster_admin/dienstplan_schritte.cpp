#include "dienstplan_schritte.h"

#include "roster/roster_admin_repository.h"
#include "time_off/time_off_request_repository.h"

#include "day_document/legacy_store_values.h"
#include "errors/failure_text.h"
#include "time_off/time_off.h"

#include <QSet>

namespace veyl::roster_admin {

using roster::RosterChange;
using roster::RosterDayMerge;
using roster::RosterDayRef;
using roster::RosterDayRemove;
using roster::RosterDaysRead;

namespace {

// One reference per step, in step order; the same day twice is refused
// before anything is read.
QList<RosterDayRef> tageDer(const std::vector<TagSchreiben>& schritte)
{
    QList<RosterDayRef> refs;
    QSet<RosterDayRef> gesehen;
    for (const TagSchreiben& schritt : schritte) {
        RosterDayRef ref(schritt.uid, schritt.tag);
        if (gesehen.contains(ref))
            throw ArgumentError(QStringLiteral("ein Tag doppelt"), QStringLiteral("schritte"), ref.toString());
        gesehen.insert(ref);
        refs.append(std::move(ref));
    }
    return refs;
}

// Runs inside the transaction with the days just read: first every planned
// day's version against the snapshot, then the writes.
struct Schreiber {
    std::vector<TagSchreiben> schritte;
    QList<RosterDayRef> refs;
    PlanungsStand stand;
    bool dispositiv = true;
    QMap<QString, QString> namen;

    RosterChange<int> operator()(const RosterDaysRead& gelesen) const
    {
        for (std::size_t i = 0; i < schritte.size(); ++i) {
            const QDate tag = refs[qsizetype(i)].day().date();
            const auto geplant = stand.constFind(AntragDienstplan::standSchluessel(schritte[i].uid, tag));
            if (geplant == stand.cend())
                continue;
            if (AntragDienstplan::versionsSchluessel(*geplant)
                != AntragDienstplan::versionsSchluessel(gelesen.value(refs[qsizetype(i)])))
                throw TagInzwischenGeaendert(schritte[i].uid, schritte[i].tag);
        }
        RosterChange<int> change;
        for (std::size_t i = 0; i < schritte.size(); ++i) {
            const TagSchreiben& schritt = schritte[i];
            if (!schritt.felder) {
                change.days.emplace_back(refs[qsizetype(i)], RosterDayRemove{});
                continue;
            }
            change.days.emplace_back(refs[qsizetype(i)], RosterDayMerge{.fields = day_document::fuerSpeicher(*schritt.felder),
                                                                         .dispositiv = dispositiv,
                                                                         .personName = namen.value(schritt.uid),
                                                                         .prune = !schritt.ganzerTag});
        }
        change.result = int(schritte.size());
        return change;
    }
};

QCoro::Task<void> ausfuehrenIn(VeylStore* store, const VeylSessionSource* sessions, QList<RosterDayRef> refs,
                               Schreiber schreiber, std::shared_ptr<time_off::TimeOffRequestStep> zusammenMit)
{
    roster::RosterAdminRepository tage(*store, *sessions);
    std::function<RosterChange<int>(const RosterDaysRead&)> change = std::move(schreiber);
    co_await tage.changeDays<int>(std::move(refs), std::move(change), std::move(zusammenMit));
}

// The decision's failure as the caller sees it: the request's own refusal
// unchanged, everything else wrapped.
template <typename Unveraendert>
[[noreturn]] void weiterreichen(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Unveraendert&) {
        throw;
    } catch (...) {
        throw AntragDienstplanFehler(failure, veylFailureText(failure));
    }
}

template <typename Unveraendert>
QCoro::Task<int> entscheiden(QCoro::Task<void> schreiben, int anzahl)
{
    std::exception_ptr failure;
    try {
        co_await std::move(schreiben);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        weiterreichen<Unveraendert>(failure);
    co_return anzahl;
}

} // namespace

AntragDienstplanFehler::AntragDienstplanFehler(std::exception_ptr ursache, const QString& ursacheText)
    : StateError(QStringLiteral("AntragDienstplanFehler(") + ursacheText + u')'), m_ursache(std::move(ursache))
{
}

QCoro::Task<void> DienstplanSchritte::ausfuehren(std::vector<TagSchreiben> schritte, PlanungsStand stand,
                                                 bool dispositiv, QMap<QString, QString> namen,
                                                 std::shared_ptr<time_off::TimeOffRequestStep> zusammenMit)
{
    if (schritte.empty() && !zusammenMit)
        return []() -> QCoro::Task<void> { co_return; }();
    QList<RosterDayRef> refs = tageDer(schritte);
    Schreiber schreiber{.schritte = std::move(schritte),
                        .refs = refs,
                        .stand = std::move(stand),
                        .dispositiv = dispositiv,
                        .namen = std::move(namen)};
    return ausfuehrenIn(&m_store, &m_sessions, std::move(refs), std::move(schreiber), std::move(zusammenMit));
}

QCoro::Task<int> DienstplanSchritte::genehmigen(time_off::TimeOffRequest antrag, AntragGenehmigung plan,
                                                std::optional<QString> kommentar, GenehmigungWahl wahl)
{
    time_off::TimeOffRequestRepository antraege(m_store, m_sessions);
    std::shared_ptr<time_off::TimeOffRequestStep> entscheidung =
        antraege.decisionStep(antrag.id, plan.gesetzt(wahl), std::move(kommentar));
    std::vector<TagSchreiben> schritte = plan.schritte(wahl);
    const int anzahl = int(schritte.size());
    QMap<QString, QString> namen;
    const QString name = antrag.userName.trimmed();
    if (!name.isEmpty())
        namen.insert(plan.uid, name);
    std::exception_ptr early;
    std::optional<QCoro::Task<void>> schreiben;
    try {
        schreiben.emplace(ausfuehren(std::move(schritte), plan.stand, false, std::move(namen), std::move(entscheidung)));
    } catch (...) {
        early = std::current_exception();
    }
    if (early)
        weiterreichen<time_off::TimeOffAlreadyDecided>(early);
    return entscheiden<time_off::TimeOffAlreadyDecided>(std::move(*schreiben), anzahl);
}

QCoro::Task<int> DienstplanSchritte::widerrufen(time_off::TimeOffRequest antrag, AntragWiderruf plan,
                                                std::optional<QString> kommentar)
{
    time_off::TimeOffRequestRepository antraege(m_store, m_sessions);
    std::shared_ptr<time_off::TimeOffRequestStep> widerruf =
        antraege.revocationStep(antrag.id, std::move(kommentar), plan.zurueck);
    std::vector<TagSchreiben> schritte = plan.schritte();
    const int anzahl = int(schritte.size());
    std::exception_ptr early;
    std::optional<QCoro::Task<void>> schreiben;
    try {
        schreiben.emplace(ausfuehren(std::move(schritte), plan.stand, false, {}, std::move(widerruf)));
    } catch (...) {
        early = std::current_exception();
    }
    if (early)
        weiterreichen<time_off::TimeOffNotApproved>(early);
    return entscheiden<time_off::TimeOffNotApproved>(std::move(*schreiben), anzahl);
}

} // namespace veyl::roster_admin
