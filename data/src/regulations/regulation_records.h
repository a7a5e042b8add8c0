#pragma once

#include "repository/veyl_repository.h"

#include "errors/errors.h"
#include "regulations/regulation.h"

namespace veyl {

// Reads a regulation of the library ("regulations"): "title" (required),
// "description", "pdfUrl", "version", "uploadedAt", "validFrom", "isVisible"
// (absent = visible) and "acknowledgementRequired" (absent stays absent).
// Regulations are written by the regulations library only, never through
// this codec: write and idOf refuse with a StateError.
class RegulationCodec final : public VeylCodec<regulations::Regulation> {
public:
    regulations::Regulation read(const VeylDocument& document) const override;
    VeylMap write(const regulations::Regulation& regulation) const override;
    std::optional<QString> idOf(const regulations::Regulation& regulation) const override;
};

const RegulationCodec& regulationCodec();

// The regulations a tenant sees: its own and the global ones (stored with
// "tenantId" present and null; a document without the key is not
// returned). Unreadable ones are left out of lists without a report.
class RegulationRepository final : public VeylRepository<regulations::Regulation> {
public:
    RegulationRepository(VeylStore* store, const VeylSessionSource* sessionSource);
    void onUnreadable(const VeylDocument&, const VeylFieldError&) override {}
};

// Refusal of a change of the tenant switch "knowledgeVisibleToManagement" by
// a user who is neither owner nor admin.
class KnowledgeVisibilityRejected : public VeylError {
public:
    KnowledgeVisibilityRejected() : VeylError(QStringLiteral("KnowledgeVisibilityRejected")) {}
};

} // namespace veyl
