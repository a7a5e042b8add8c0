#pragma once

#include "firebase_callables.h"

#include "directory/partner_reads.h"

namespace veyl {

// The partner reads over the server function "partnerLesen". The server's
// refusal ("permission-denied") arrives as VeylReadDenied of the partner's
// tenant document; other failures of the call reach the caller as they are.
class FirebasePartnerReads final : public VeylPartnerReads {
public:
    explicit FirebasePartnerReads(VeylCallable callable) : m_callable(std::move(callable)) {}

    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> tenant(QString partnerId) override;
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> directory(QString partnerId, QString releaseKey) override;
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> evuContacts(QString partnerId) override;

private:
    [[nodiscard]] QCoro::Task<VeylMap> call(QString partnerId, VeylMap payload);
    VeylCallable m_callable;
};

} // namespace veyl
