#pragma once

#include <QCoroTask>
#include <QString>

namespace veyl {

// Reporting a chat message and the moderator's decision on a report; both
// change data no client may touch, so the server does them. Refusals are
// StateErrors with a German text the chat screens show.
class VeylChatModeration {
public:
    virtual ~VeylChatModeration() = default;
    // The report's id (empty when the server names none).
    [[nodiscard]] virtual QCoro::Task<QString> report(QString chatId, QString messageId, QString reason) = 0;
    // Removes the message (remove) or rejects the report.
    [[nodiscard]] virtual QCoro::Task<void> resolve(QString reportId, bool remove) = 0;
};

} // namespace veyl
