#include "firebase_chat_moderation.h"

#include "errors/errors.h"

namespace veyl {

namespace chat_moderation_calls {

QCoro::Task<VeylMap> call(VeylCallable callable, QString name, VeylMap payload)
{
    std::optional<VeylCallableFailure> failure;
    try {
        co_return co_await callable(std::move(name), std::move(payload), std::nullopt);
    } catch (const VeylCallableFailure& f) {
        failure = f;
    }
    throw StateError(FirebaseChatModeration::refusalText(*failure));
}

QCoro::Task<QString> reportOf(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await call(std::move(callable), QStringLiteral("chatMelden"), std::move(payload));
    const VeylValue& id = answer.value(u"id");
    co_return id.isText() ? id.toText() : QString();
}

QCoro::Task<void> resolveOf(VeylCallable callable, VeylMap payload)
{
    co_await call(std::move(callable), QStringLiteral("chatMeldungBearbeiten"), std::move(payload));
}

} // namespace chat_moderation_calls

FirebaseChatModeration::FirebaseChatModeration(VeylCallable callable) : m_callable(std::move(callable)) {}

QString FirebaseChatModeration::refusalText(const VeylCallableFailure& failure)
{
    if (failure.code() == u"unavailable" || failure.code() == u"deadline-exceeded")
        return QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte später noch einmal.");
    const QString message = failure.message().trimmed();
    return message.isEmpty() ? QStringLiteral("Abgelehnt (") + failure.code() + QStringLiteral(").") : message;
}

QCoro::Task<QString> FirebaseChatModeration::report(QString chatId, QString messageId, QString reason)
{
    VeylMap payload;
    payload.insert(QStringLiteral("chatId"), chatId);
    payload.insert(QStringLiteral("messageId"), messageId);
    payload.insert(QStringLiteral("grund"), reason);
    return chat_moderation_calls::reportOf(m_callable, std::move(payload));
}

QCoro::Task<void> FirebaseChatModeration::resolve(QString reportId, bool remove)
{
    VeylMap payload;
    payload.insert(QStringLiteral("meldungId"), reportId);
    payload.insert(QStringLiteral("aktion"), remove ? QStringLiteral("entfernen") : QStringLiteral("ablehnen"));
    return chat_moderation_calls::resolveOf(m_callable, std::move(payload));
}

} // namespace veyl
