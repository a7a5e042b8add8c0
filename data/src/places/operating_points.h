#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "places/operating_point.h"

namespace veyl {

// Reads an approved operating point of the shared list: "A" the name
// (required: VeylFieldError "kein Name"), the code from the document id (else
// "B"), "lat" and "lon". The shared list is never written through a codec:
// write and idOf refuse with a StateError.
class OperatingPointCodec final : public VeylCodec<places::OperatingPoint> {
public:
    places::OperatingPoint read(const VeylDocument& document) const override;
    VeylMap write(const places::OperatingPoint& point) const override;
    std::optional<QString> idOf(const places::OperatingPoint& point) const override;
};

const OperatingPointCodec& operatingPointCodec();

// The shared list of approved operating points, read-only for its callers
// (byId, all, watch); the operator writes it through the approval.
class OperatingPointRepository final : public VeylRepository<places::OperatingPoint> {
public:
    OperatingPointRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                             UnreadableDocument onUnreadable = {});
    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_onUnreadable;
};

// A tenant's new operating point: written at once as the tenant's own point
// (anyone of the tenant, on the spot) and proposed to the operator.
class OperatingPointProposalRepository {
public:
    // store and sessionSource must outlive the repository.
    OperatingPointProposalRepository(VeylStore* store, const VeylSessionSource* sessionSource)
        : m_store(store), m_sessionSource(sessionSource)
    {
    }

    // Writes the tenant's own point (under the tenant, id = code) and the
    // proposal (id = idFor) with merge, status "offen"; gives the stored
    // proposal. ArgumentError "ohne Kuerzel" (named "code") for a code that
    // normalises to nothing, before anything is written.
    [[nodiscard]] QCoro::Task<places::OperatingPointProposal> propose(places::OperatingPointProposal proposal);

    // Trimmed, upper-cased, every "/" replaced by "-".
    static QString normalizeCode(const QString& code);
    // The tenant id, "__" and the normalised code.
    static QString idFor(const VeylSession& session, const QString& code);

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
};

// The operator's decision on proposals. Holds only the store: every call
// gets the operator's session and refuses any other before anything is
// read or written (VeylWriteDenied missingRole on "betriebsstellen_vorschlaege",
// rule owner). The writes of a decision are merges, so repeating a decision
// that failed half-way completes it.
class OperatingPointApprovalRepository {
public:
    explicit OperatingPointApprovalRepository(VeylStore* store) : m_store(store) {}

    // Writes the shared point (name, code, map link and who approved; the
    // coordinates of the shipped list stay), merges the track links and the
    // important information into the proposing tenant's link document (links
    // by key, stored information never replaced), marks the proposal
    // "freigegeben" (a missing proposal is not created) and deletes the
    // tenant's own point (failures of that last step are ignored).
    [[nodiscard]] QCoro::Task<void> approve(VeylSession session, QString code, QList<VeylMap> trackLinks,
                                            QString importantInfo, QString mapLink, QString name, VeylMap proposal,
                                            QString proposalId, QString submitter, QString tenantId);
    // Marks the proposal "abgelehnt" (with the trimmed reason when given)
    // and the tenant's own point too, which stays (failures there are
    // ignored, a missing point is not created).
    [[nodiscard]] QCoro::Task<void> reject(VeylSession session, QString code, QString proposalId, QString reason,
                                           QString tenantId);
    // The proposals of all tenants, live. The operator check runs at the
    // call, not as a stream error.
    VeylStream<QList<VeylDocument>> watchAll(const VeylSession& session);

    // The tenant id, "__" and the normalised code.
    static QString linkId(const QString& tenantId, const QString& code);
    // The key that makes two track links the same: "text", "phoneNumber",
    // "langwahl" and "url" joined by "|"; empty for an item that is no map.
    static QString linkKey(const VeylValue& link);

private:
    VeylStore* m_store;
};

} // namespace veyl
