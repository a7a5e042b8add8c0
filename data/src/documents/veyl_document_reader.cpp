#include "documents/veyl_document_reader.h"

#include "identity/identity.h"
#include "layout/document_layout.h"
#include "tenant/tenant_feature_repository.h"
#include "tenant/tenant_features.h"

namespace veyl {

QCoro::Task<layout::DocumentLayout> UnavailableDocumentReader::readLayout(QByteArray, QString)
{
    throw VeylDocumentReaderNotOnThisDevice(
        QStringLiteral("Auf diesem Geraet gibt es keinen Zugang zum Dokumentleser."));
    co_return layout::DocumentLayout();
}

bool UnavailableDocumentReader::isUnavailable(const VeylDocumentReader* reader)
{
    if (!reader || dynamic_cast<const UnavailableDocumentReader*>(reader))
        return true;
    if (const auto* guard = dynamic_cast<const GuardedDocumentReader*>(reader))
        return isUnavailable(&guard->inner());
    return false;
}

GuardedDocumentReader::GuardedDocumentReader(VeylDocumentReader& inner, const VeylSessionSource& sessions,
                                             const TenantFeatureRepository& switches)
    : m_inner(inner), m_sessions(sessions), m_switches(switches)
{
}

QCoro::Task<layout::DocumentLayout> GuardedDocumentReader::readLayout(QByteArray bytes, QString mimeType)
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session)
        throw VeylDocumentReaderNotAllowed(QStringLiteral("Niemand angemeldet."));
    const TenantFeatures features = co_await m_switches.load(*session);
    if (!features.isEnabled(TenantFeatures::kDocumentReader))
        throw VeylDocumentReaderNotEnabled(
            QStringLiteral("Dokumentleser fuer diesen Mandanten nicht freigegeben (features.documentReader)."));
    co_return co_await m_inner.readLayout(std::move(bytes), std::move(mimeType));
}

} // namespace veyl
