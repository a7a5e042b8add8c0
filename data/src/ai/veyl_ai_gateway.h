#pragma once

#include "errors/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {

class TenantFeatureRepository;
class VeylSession;
class VeylSessionSource;

struct VeylAiImage {
    QByteArray bytes;
    QString mimeType;
};

// A prompt, optional images and the tag of the calling feature.
struct VeylAiRequest {
    QString text;
    QList<VeylAiImage> images;
    QString feature;
};

// The failures of the AI gateway; each carries a message for the caller.
class VeylAiError : public VeylError {
public:
    using VeylError::VeylError;
};
class VeylAiNotAllowed : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiDisabledForTenant : public VeylAiNotAllowed {
public:
    using VeylAiNotAllowed::VeylAiNotAllowed;
};
class VeylAiConsentMissing : public VeylAiNotAllowed {
public:
    using VeylAiNotAllowed::VeylAiNotAllowed;
};
class VeylAiQuotaExceeded : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiDailyQuotaExceeded : public VeylAiQuotaExceeded {
public:
    using VeylAiQuotaExceeded::VeylAiQuotaExceeded;
};
class VeylAiUnavailable : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiRejected : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiEmptyAnswer : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiNotOnThisDevice : public VeylAiError {
public:
    using VeylAiError::VeylAiError;
};
class VeylAiFailed : public VeylAiError {
public:
    VeylAiFailed(QString message, QString code) : VeylAiError(std::move(message)), m_code(std::move(code)) {}
    const QString& code() const noexcept { return m_code; }

private:
    QString m_code;
};

// A generative model that reads a prompt and images and answers in text.
class VeylAiGateway {
public:
    virtual ~VeylAiGateway() = default;
    [[nodiscard]] virtual QCoro::Task<QString> generate(VeylAiRequest request) = 0;
};

// Where this platform has no AI access: every request fails with
// VeylAiNotOnThisDevice.
class UnavailableAiGateway final : public VeylAiGateway {
public:
    explicit UnavailableAiGateway(QString message = QStringLiteral("Auf diesem Geraet gibt es keinen Zugang zur KI."))
        : m_message(std::move(message))
    {
    }
    [[nodiscard]] QCoro::Task<QString> generate(VeylAiRequest request) override;
    // Yes for none, an unavailable gateway, or guards around one.
    static bool isUnavailable(const VeylAiGateway* gateway);

private:
    QString m_message;
};

// The user's AI consent on this device and the notice that asks for it.
struct VeylAiConsent {
    std::function<bool(const VeylSession&)> isGiven;
    std::function<void(const VeylSession&)> give;
    // Shows the AI notice; yes when the person agrees.
    std::function<QCoro::Task<bool>()> prompt;
};

// The gateway the program registers: a signed-in user, the tenant's switch
// "ai", an inner gateway that can answer at all (so no notice is shown where
// nothing would be sent), and the user's consent on this device, in that
// order, before the request reaches the inner gateway. Requests that arrive
// while the notice is open share its answer.
class GuardedAiGateway final : public VeylAiGateway {
public:
    // Inner gateway, sessions and switches must outlive the guard.
    GuardedAiGateway(VeylAiGateway& inner, const VeylSessionSource& sessions, const TenantFeatureRepository& switches,
                     VeylAiConsent consent);
    ~GuardedAiGateway() override;

    [[nodiscard]] QCoro::Task<QString> generate(VeylAiRequest request) override;
    const VeylAiGateway& inner() const { return m_inner; }

private:
    [[nodiscard]] QCoro::Task<bool> askConsent();

    VeylAiGateway& m_inner;
    const VeylSessionSource& m_sessions;
    const TenantFeatureRepository& m_switches;
    VeylAiConsent m_consent;
    struct Pending;
    std::shared_ptr<Pending> m_pending;
};

} // namespace veyl
