#pragma once

#include "firebase_callables.h"

#include "ai/veyl_ai_gateway.h"

#include <exception>

namespace veyl {

// The AI gateway over "aiGenerate" (300 seconds). Failures map by the
// details' "reason" ("notEnabled", "quota", "busy"), then by the code.
class FirebaseAiGateway final : public VeylAiGateway {
public:
    explicit FirebaseAiGateway(VeylCallable callable, QString model = QStringLiteral("gemini-3.5-flash"));

    [[nodiscard]] QCoro::Task<QString> generate(VeylAiRequest request) override;

    VeylMap payloadFor(const VeylAiRequest& request) const;
    // The error as an exception pointer, so that its kind survives.
    static std::exception_ptr errorFor(const QString& code, const QString& message, const VeylValue& details);

private:
    VeylCallable m_callable;
    QString m_model;
};

} // namespace veyl
