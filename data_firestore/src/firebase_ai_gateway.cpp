#include "firebase_ai_gateway.h"

#include <chrono>

namespace veyl {

namespace ai_calls {

constexpr Duration kLimit = std::chrono::seconds(300);

std::exception_ptr errorForCode(const QString& code, const QString& message)
{
    if (code == u"unavailable" || code == u"deadline-exceeded" || code == u"aborted" || code == u"cancelled")
        return std::make_exception_ptr(VeylAiUnavailable(message));
    if (code == u"unauthenticated" || code == u"permission-denied" || code == u"failed-precondition")
        return std::make_exception_ptr(VeylAiNotAllowed(message));
    if (code == u"resource-exhausted")
        return std::make_exception_ptr(VeylAiQuotaExceeded(message));
    if (code == u"invalid-argument" || code == u"out-of-range")
        return std::make_exception_ptr(VeylAiRejected(message));
    return std::make_exception_ptr(VeylAiFailed(message, code));
}

QCoro::Task<QString> generateWith(VeylCallable callable, VeylMap payload)
{
    std::exception_ptr failure;
    VeylMap answer;
    try {
        answer = co_await callable(QStringLiteral("aiGenerate"), std::move(payload), kLimit);
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseAiGateway::errorFor(e.code(), e.message(), e.details());
    } catch (const VeylAiError&) {
        failure = std::current_exception();
    } catch (const std::exception& e) {
        failure = std::make_exception_ptr(VeylAiFailed(QString::fromUtf8(e.what()), QStringLiteral("transport")));
    }
    if (failure)
        std::rethrow_exception(failure);
    const VeylValue& text = answer.value(u"text");
    const QString result = text.isText() ? text.toText() : QString();
    if (result.trimmed().isEmpty())
        throw VeylAiEmptyAnswer(QStringLiteral("Die Function lieferte keinen Text."));
    co_return result;
}

} // namespace ai_calls

FirebaseAiGateway::FirebaseAiGateway(VeylCallable callable, QString model)
    : m_callable(std::move(callable)), m_model(std::move(model))
{
}

VeylMap FirebaseAiGateway::payloadFor(const VeylAiRequest& request) const
{
    VeylList parts;
    parts.push_back(VeylMap{{QStringLiteral("text"), request.text}});
    for (const VeylAiImage& image : request.images) {
        VeylMap inline_;
        inline_.insert(QStringLiteral("mimeType"), image.mimeType);
        inline_.insert(QStringLiteral("data"), QString::fromLatin1(image.bytes.toBase64()));
        parts.push_back(VeylMap{{QStringLiteral("inlineData"), std::move(inline_)}});
    }
    VeylMap content;
    content.insert(QStringLiteral("role"), QStringLiteral("user"));
    content.insert(QStringLiteral("parts"), std::move(parts));
    VeylMap payload;
    payload.insert(QStringLiteral("model"), m_model);
    payload.insert(QStringLiteral("feature"), request.feature);
    payload.insert(QStringLiteral("contents"), VeylList{std::move(content)});
    return payload;
}

std::exception_ptr FirebaseAiGateway::errorFor(const QString& code, const QString& message, const VeylValue& details)
{
    if (details.isMap()) {
        const VeylValue& reason = details.toMap().value(u"reason");
        if (reason.isText() && reason.toText() == u"notEnabled")
            return std::make_exception_ptr(VeylAiDisabledForTenant(message));
        if (reason.isText() && reason.toText() == u"quota")
            return std::make_exception_ptr(VeylAiDailyQuotaExceeded(message));
        if (reason.isText() && reason.toText() == u"busy")
            return std::make_exception_ptr(VeylAiUnavailable(message));
    }
    return ai_calls::errorForCode(code, message);
}

QCoro::Task<QString> FirebaseAiGateway::generate(VeylAiRequest request)
{
    return ai_calls::generateWith(m_callable, payloadFor(request));
}

} // namespace veyl
