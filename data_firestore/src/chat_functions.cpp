#include "chat_functions.h"

#include "firebase_session.h"

#include "docdb/database.h"
#include "functions/function_host.h"

#include "files/veyl_file_store.h"
#include "log/data_log.h"
#include "store/veyl_transaction.h"

#include "errors/failure_text.h"
#include "value/veyl_value_texts.h"

namespace veyl {

namespace {

using functions::Caller;
using functions::FunctionFailure;

constexpr int kMaxReasonLength = 500;
const QString kReports = QStringLiteral("chat_meldungen");

QString textOf(const VeylValue& value)
{
    return value.isText() ? value.toText().trimmed() : QString();
}

QString chatPath(const QString& chatId)
{
    return QStringLiteral("chats/") + chatId;
}

QString messagePath(const QString& chatId, const QString& messageId)
{
    return chatPath(chatId) + QStringLiteral("/messages/") + messageId;
}

// The session of the caller's user document, refused without one.
VeylSession callerSession(docdb::Database& db, const Caller& caller, const DateTime& now)
{
    const docdb::DocSnapshot user = db.get(QStringLiteral("users/") + caller.uid);
    const UserDocumentSession evaluated = sessionOfUserDocument(caller.uid, user.exists ? user.data : VeylMap(), now);
    if (!evaluated.session)
        throw FunctionFailure(QStringLiteral("permission-denied"), QStringLiteral("Kein gültiges Konto."));
    return *evaluated.session;
}

QString requiredId(const VeylMap& payload, QStringView key, const QString& refusal)
{
    const QString id = textOf(payload.value(key));
    if (!detail::isPathSegment(id))
        throw FunctionFailure(QStringLiteral("invalid-argument"), refusal);
    return id;
}

// A member's name as the chat lists it, else his account's.
QString nameIn(docdb::Database& db, const VeylMap& chat, const QString& userId)
{
    const QString listed = textOf(chat.value(u"participantNames").toMap().value(userId));
    if (!listed.isEmpty() || userId.isEmpty())
        return listed;
    return textOf(db.get(QStringLiteral("users/") + userId).data.value(u"displayName"));
}

QStringList attachmentNames(const VeylMap& message)
{
    QStringList names;
    const VeylValue& attachments = message.value(u"attachments");
    if (!attachments.isList())
        return names;
    for (const VeylValue& entry : attachments.toList()) {
        if (!entry.isMap())
            continue;
        QString name = textOf(entry.toMap().value(u"fileName"));
        if (name.isEmpty())
            name = textOf(entry.toMap().value(u"storedName"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

VeylMap report(docdb::Database& db, const Caller& caller, const VeylMap& payload, const DateTime& now)
{
    const VeylSession session = callerSession(db, caller, now);
    const QString chatId = requiredId(payload, u"chatId", QStringLiteral("Kein Chat angegeben."));
    const QString messageId = requiredId(payload, u"messageId", QStringLiteral("Keine Nachricht angegeben."));
    const docdb::DocSnapshot chat = db.get(chatPath(chatId));
    if (!chat.exists || textOf(chat.data.value(u"tenantId")) != session.tenant().value()
        || !veylTextItems(chat.data.value(u"participants")).contains(caller.uid))
        throw FunctionFailure(QStringLiteral("permission-denied"),
                              QStringLiteral("Nur Teilnehmer des Chats melden seine Nachrichten."));
    const docdb::DocSnapshot message = db.get(messagePath(chatId, messageId));
    if (!message.exists)
        throw FunctionFailure(QStringLiteral("not-found"), QStringLiteral("Die Nachricht gibt es nicht mehr."));
    const QString senderId = textOf(message.data.value(u"senderId"));
    VeylList attachments;
    for (const QString& name : attachmentNames(message.data))
        attachments.push_back(name);
    VeylMap entry;
    entry.insert(QStringLiteral("tenantId"), session.tenant().value());
    entry.insert(QStringLiteral("chatId"), chatId);
    entry.insert(QStringLiteral("messageId"), messageId);
    entry.insert(QStringLiteral("reporterId"), caller.uid);
    entry.insert(QStringLiteral("reporterName"), nameIn(db, chat.data, caller.uid));
    entry.insert(QStringLiteral("senderId"), senderId);
    entry.insert(QStringLiteral("senderName"), nameIn(db, chat.data, senderId));
    entry.insert(QStringLiteral("text"), message.data.value(u"text").toText());
    entry.insert(QStringLiteral("anhaenge"), attachments);
    entry.insert(QStringLiteral("grund"), textOf(payload.value(u"grund")).left(kMaxReasonLength));
    entry.insert(QStringLiteral("status"), QStringLiteral("offen"));
    entry.insert(QStringLiteral("createdAt"), VeylServerTime{});
    const QString id = db.add(kReports, entry);
    return VeylMap{{QStringLiteral("id"), id}};
}

// What a decision removed: the files to delete after the commit.
struct Removal {
    QString tenantId;
    QString chatId;
    QString senderId;
    QStringList storedNames;
};

// The report decided in one transaction with the message's removal; the
// files named by the removed message, when there was one.
std::optional<Removal> decide(docdb::Database& db, const Caller& caller, const VeylMap& payload, const DateTime& now,
                              QString* status)
{
    const VeylSession session = callerSession(db, caller, now);
    if (!session.hasRole(VeylRole::owner))
        throw FunctionFailure(QStringLiteral("permission-denied"),
                              QStringLiteral("Gemeldete Nachrichten bearbeitet nur der Betreiber."));
    const QString reportId = requiredId(payload, u"meldungId", QStringLiteral("Keine Meldung angegeben."));
    const QString action = textOf(payload.value(u"aktion"));
    if (action != u"entfernen" && action != u"ablehnen")
        throw FunctionFailure(QStringLiteral("invalid-argument"), QStringLiteral("Unbekannte Aktion."));
    const bool remove = action == u"entfernen";
    *status = remove ? QStringLiteral("entfernt") : QStringLiteral("abgelehnt");
    const QString reportPath = kReports + u'/' + reportId;
    return db.runTransaction([&](docdb::Transaction& transaction) -> std::optional<Removal> {
        const docdb::DocSnapshot stored = transaction.get(reportPath);
        if (!stored.exists)
            throw FunctionFailure(QStringLiteral("not-found"), QStringLiteral("Die Meldung gibt es nicht."));
        const QString current = textOf(stored.data.value(u"status"));
        if (!current.isEmpty() && current != u"offen")
            throw FunctionFailure(QStringLiteral("failed-precondition"),
                                  QStringLiteral("Die Meldung ist schon bearbeitet."));
        std::optional<Removal> removal;
        if (remove) {
            const QString chatId = textOf(stored.data.value(u"chatId"));
            const QString messageId = textOf(stored.data.value(u"messageId"));
            if (detail::isPathSegment(chatId) && detail::isPathSegment(messageId)) {
                const docdb::DocSnapshot chat = transaction.get(chatPath(chatId));
                const docdb::DocSnapshot message = transaction.get(messagePath(chatId, messageId));
                if (message.exists) {
                    const QString text = message.data.value(u"text").toText();
                    const QString senderId = textOf(message.data.value(u"senderId"));
                    if (chat.exists && !text.isEmpty() && chat.data.value(u"lastMessage").toText() == text
                        && textOf(chat.data.value(u"lastSenderId")) == senderId)
                        transaction.set(chatPath(chatId),
                                        VeylMap{{QStringLiteral("lastMessage"), QStringLiteral("Nachricht entfernt")}},
                                        true);
                    transaction.remove(message.path);
                    QStringList names;
                    for (const VeylValue& entry : message.data.value(u"attachments").toList())
                        if (entry.isMap())
                            if (const QString name = textOf(entry.toMap().value(u"storedName")); !name.isEmpty())
                                names.append(name);
                    removal = Removal{textOf(chat.data.value(u"tenantId")), chatId, senderId, names};
                }
            }
        }
        VeylMap decision;
        decision.insert(QStringLiteral("status"), *status);
        decision.insert(QStringLiteral("bearbeitetAm"), VeylServerTime{});
        decision.insert(QStringLiteral("bearbeitetVon"), caller.uid);
        transaction.set(reportPath, decision, true);
        return removal;
    });
}

// Admits the server into the one chat whose files it removes.
class RemovalGuard final : public VeylFolderGuard {
public:
    explicit RemovalGuard(QString chatId) : m_chatId(std::move(chatId)) {}
    QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession) const override
    {
        return answer(area == VeylFileArea::chats && folder == m_chatId);
    }

private:
    static QCoro::Task<bool> answer(bool admitted) { co_return admitted; }
    QString m_chatId;
};

// Deletes the removed message's files, one after the other; a failure is
// logged and the next goes on.
QCoro::Task<void> deleteFiles(VeylFileStore* files, Removal removal)
{
    if (removal.tenantId.isEmpty() || !detail::isPathSegment(removal.tenantId))
        co_return;
    const RemovalGuard guard(removal.chatId);
    const VeylSession server(TenantId(removal.tenantId), UserId(removal.senderId.isEmpty() ? QStringLiteral("server") : removal.senderId),
                             {VeylRole::user});
    for (const QString& name : removal.storedNames) {
        const std::optional<QString> segment = VeylFileRef::segment(name);
        if (!segment)
            continue;
        std::exception_ptr failure;
        try {
            const VeylFileRef ref(VeylFileArea::chats, removal.chatId, *segment);
            co_await files->remove(ref, server, &guard);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            veylLogFailure(veylDataLog(), QStringLiteral("Anhang einer entfernten Nachricht nicht geloescht: ") + name,
                           failure);
    }
}

QCoro::Task<VeylMap> resolve(docdb::Database* db, VeylFileStore* files, Caller caller, VeylMap payload, DateTime now)
{
    QString status;
    const std::optional<Removal> removal = decide(*db, caller, payload, now, &status);
    if (removal)
        co_await deleteFiles(files, *removal);
    co_return VeylMap{{QStringLiteral("status"), status}};
}

QCoro::Task<VeylMap> ready(VeylMap answer)
{
    co_return answer;
}

} // namespace

void registerChatFunctions(functions::FunctionHost& host, docdb::Database& db, VeylFileStore& files,
                           std::function<DateTime()> clock)
{
    host.registerFunction(QStringLiteral("chatMelden"), [db = &db, clock](Caller caller, VeylMap payload) {
        return ready(report(*db, caller, payload, clock()));
    });
    host.registerFunction(QStringLiteral("chatMeldungBearbeiten"),
                          [db = &db, files = &files, clock](Caller caller, VeylMap payload) {
                              return resolve(db, files, std::move(caller), std::move(payload), clock());
                          });
}

} // namespace veyl
