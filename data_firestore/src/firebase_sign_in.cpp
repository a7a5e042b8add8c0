#include "firebase_sign_in.h"

#include <chrono>

namespace veyl {

namespace sign_in_calls {

QCoro::Task<void> sendReport(VeylCallable callable, VeylMap payload)
{
    co_await callable(QStringLiteral("anmeldungMelden"), std::move(payload), std::chrono::seconds(20));
}

QCoro::Task<SignInOverview> loadChunks(VeylCallable callable, QStringList uids)
{
    SignInOverview result;
    for (qsizetype from = 0; from < uids.size(); from += FirebaseSignInOverview::kChunk) {
        VeylList chunk;
        for (const QString& uid : uids.mid(from, FirebaseSignInOverview::kChunk))
            chunk.push_back(uid);
        VeylMap answer;
        std::optional<SignInOverviewFailure> failure;
        try {
            VeylMap payload;
            payload.insert(QStringLiteral("uids"), std::move(chunk));
            answer = co_await callable(QStringLiteral("anmeldestaendeLesen"), std::move(payload), std::chrono::seconds(60));
        } catch (const VeylCallableFailure& e) {
            failure = FirebaseSignInOverview::failureOf(e);
        }
        if (failure)
            throw SignInOverviewException(*failure);
        const SignInOverview part = signInOverviewFromResponse(answer);
        for (auto it = part.begin(); it != part.end(); ++it)
            result.insert(it.key(), it.value());
    }
    co_return result;
}

} // namespace sign_in_calls

FirebaseSignInReporter::FirebaseSignInReporter(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<void> FirebaseSignInReporter::report(SignInReport report)
{
    return sign_in_calls::sendReport(m_callable, report.toPayload());
}

FirebaseSignInOverview::FirebaseSignInOverview(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<SignInOverview> FirebaseSignInOverview::load(QStringList uids)
{
    return sign_in_calls::loadChunks(m_callable, std::move(uids));
}

SignInOverviewFailure FirebaseSignInOverview::failureOf(const VeylCallableFailure& failure)
{
    if (failure.code() == u"not-found" || failure.message().trimmed() == u"HTTP 404")
        return SignInOverviewFailure::notDeployed;
    if (failure.code() == u"permission-denied")
        return SignInOverviewFailure::notOwner;
    if (failure.code() == u"unavailable" || failure.code() == u"deadline-exceeded")
        return SignInOverviewFailure::unavailable;
    return SignInOverviewFailure::server;
}

} // namespace veyl
