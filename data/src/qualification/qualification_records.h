#pragma once

#include "own_records/own_records_repository.h"
#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "staff/local_knowledge.h"
#include "staff/supervision_records.h"

#include "document/veyl_record.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::qualification {

// The proofs and knowledge records are written by the proof forms and the
// qualification pages with the same field names; these codecs only read.
// write refuses (StateError), idOf gives the document id.

class KastelorSupervisionCodec final : public VeylCodec<staff::KastelorSupervision> {
public:
    staff::KastelorSupervision read(const VeylDocument& document) const override;
    VeylMap write(const staff::KastelorSupervision& record) const override;
    std::optional<QString> idOf(const staff::KastelorSupervision& record) const override;
};

class AccompaniedRunCodec final : public VeylCodec<staff::AccompaniedRun> {
public:
    staff::AccompaniedRun read(const VeylDocument& document) const override;
    VeylMap write(const staff::AccompaniedRun& record) const override;
    std::optional<QString> idOf(const staff::AccompaniedRun& record) const override;

    // The value as trimmed text; none when absent or empty after trimming.
    static std::optional<QString> textOrNone(const VeylValue& value);
};

// "locationLongName" is required (VeylFieldError otherwise).
class LocalKnowledgeCodec final : public VeylCodec<staff::LocalKnowledge> {
public:
    staff::LocalKnowledge read(const VeylDocument& document) const override;
    VeylMap write(const staff::LocalKnowledge& record) const override;
    std::optional<QString> idOf(const staff::LocalKnowledge& record) const override;
};

// The Kastelor supervisions of the tenant ("supervisions").
class KastelorSupervisionRepository final : public VeylRepository<staff::KastelorSupervision> {
public:
    KastelorSupervisionRepository(VeylStore* store, const VeylSessionSource* sessions);

    // The person's supervisions, newest first, at most limit. Empty without
    // reading for an empty id, and for another person's id unless the
    // session holds owner, admin, dispatcher, teamLead or accounting.
    [[nodiscard]] QCoro::Task<QList<staff::KastelorSupervision>> forExaminee(QString examineeId,
                                                                             std::optional<int> limit = {});

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;
    int unreadableCount() const { return m_unreadable; }

private:
    int m_unreadable = 0;
};

// The accompanied runs of the tenant ("accompanied_runs").
class AccompaniedRunRepository final : public VeylRepository<staff::AccompaniedRun> {
public:
    AccompaniedRunRepository(VeylStore* store, const VeylSessionSource* sessions);

    // As forExaminee, by "employeeId" and "rideDate".
    [[nodiscard]] QCoro::Task<QList<staff::AccompaniedRun>> forEmployee(QString employeeId,
                                                                        std::optional<int> limit = {});

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;
    int unreadableCount() const { return m_unreadable; }

private:
    int m_unreadable = 0;
};

// The session user's local knowledge ("user_local_knowledge", per user).
class LocalKnowledgeRepository final : public VeylRepository<staff::LocalKnowledge> {
public:
    // unreadable: told of each entry that cannot be read (it is left out).
    LocalKnowledgeRepository(VeylStore* store, const VeylSessionSource* sessions, UnreadableDocument unreadable = {});

    // Visited entries first, the most recent first; the others by label.
    [[nodiscard]] QCoro::Task<QList<staff::LocalKnowledge>> recentFirst();
    // Only the owner role reads other users' entries (through a session
    // narrowed to the employee).
    static bool mayReadOthers(const VeylSession& session);

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_unreadable;
};

// The route knowledge a user enters by hand ("user_route_knowledge", per
// user, owner "userId").
class RouteKnowledgeRepository final : public OwnRecordsRepository<VeylRecord> {
public:
    RouteKnowledgeRepository(VeylStore* store, const VeylSessionSource* sessions);
};

} // namespace veyl::qualification
