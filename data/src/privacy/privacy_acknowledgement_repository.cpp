#include "privacy_acknowledgement_repository.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "errors/errors.h"

namespace veyl {

namespace {

const QString kVersion = QStringLiteral("version");
const QString kReadAt = QStringLiteral("readAt");

} // namespace

void PrivacyAcknowledgementRepository::checkVersion(const QString& version)
{
    const QString trimmed = version.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'/'))
        throw ArgumentError(QStringLiteral("keine gueltige Fassung"), kVersion, version);
}

QCoro::Task<bool> PrivacyAcknowledgementRepository::isAcknowledged() const
{
    checkVersion(privacyNoticeVersion);
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> record
        = co_await m_store.read(collections::datenschutzKenntnis, privacyNoticeVersion, session);
    co_return record.has_value();
}

QCoro::Task<void> PrivacyAcknowledgementRepository::acknowledge() const
{
    checkVersion(privacyNoticeVersion);
    const VeylSession session = m_sessions.requireSession();
    // Looked up and created in one transaction: two confirmations at the same
    // moment cannot both write, so the first "readAt" is never replaced.
    VeylWriteDecision decide = [](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (stored)
            return std::nullopt;
        return VeylMap{{kVersion, privacyNoticeVersion}, {kReadAt, VeylServerTime{}}};
    };
    co_await m_store.writeChecked(collections::datenschutzKenntnis, privacyNoticeVersion, session, std::move(decide));
}

} // namespace veyl
