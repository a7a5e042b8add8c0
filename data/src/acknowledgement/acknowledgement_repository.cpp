#include "acknowledgement_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <QStringList>

#include <utility>

namespace veyl::acknowledgement {

namespace {

const QString kUserId = QStringLiteral("userId");
const QString kKind = QStringLiteral("kind");
const QString kSubjectId = QStringLiteral("subjectId");
const QString kVersion = QStringLiteral("version");
const QString kAcknowledgedAt = QStringLiteral("acknowledgedAt");
const QString kFromDayKey = QStringLiteral("fromDayKey");
const QString kToDayKey = QStringLiteral("toDayKey");

const VeylCollection& records() { return collections::acknowledgements; }

void checkReaderOfAll(const VeylSession& session)
{
    if (!session.hasAnyRole(AcknowledgementRepository::readersOfAll()))
        throw AcknowledgementReadDenied(session.roles());
}

// The reader check first, then both keys.
void checkRange(const VeylSession& session, const QString& fromDayKey, const QString& toDayKey)
{
    checkReaderOfAll(session);
    for (const auto& [key, name] : {std::pair(fromDayKey, kFromDayKey), std::pair(toDayKey, kToDayKey)})
        if (!AcknowledgementSubject::isDayKey(key))
            throw ArgumentError(QStringLiteral("kein Tag JJJJMMTT"), name, key);
}

QList<VeylFilter> userFilter(const QString& userId)
{
    return {VeylFilter{kUserId, VeylOp::isEqualTo, userId}};
}

} // namespace

AcknowledgementReadDenied::AcknowledgementReadDenied(QSet<VeylRole> roles)
    : StateError(QStringLiteral("AcknowledgementReadDenied")), m_roles(std::move(roles))
{
}

QString AcknowledgementReadDenied::toString() const
{
    return QStringLiteral("AcknowledgementReadDenied(") + VeylRoles::codes(m_roles).join(QStringLiteral(", ")) + u')';
}

std::optional<Acknowledgement> AcknowledgementCodec::read(const VeylDocument& document)
{
    const std::optional<QString> userId = document.string(kUserId);
    if (!userId)
        return std::nullopt;
    std::optional<AcknowledgementSubject> subject
        = AcknowledgementSubject::tryParse(document.string(kKind), document.string(kSubjectId), document.string(kVersion));
    if (!subject)
        return std::nullopt;
    return Acknowledgement{*userId, std::move(*subject), document.timestamp(kAcknowledgedAt)};
}

QString AcknowledgementCodec::documentIdOf(const QString& userId, const AcknowledgementSubject& subject)
{
    if (userId.isEmpty() || userId.contains(u'/') || userId.contains(u'_'))
        throw ArgumentError(QStringLiteral("nicht als Kennung brauchbar"), kUserId, userId);
    const QString version = QString::fromLatin1(
        subject.version().toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    return userId + u'_' + code(subject.kind()) + u'_' + subject.subjectId() + u'_' + version;
}

AcknowledgementRepository::AcknowledgementRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

const QList<VeylRole>& AcknowledgementRepository::readersOfAll()
{
    static const QList<VeylRole> roles{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};
    return roles;
}

bool AcknowledgementRepository::maySeeAll() const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    return session && session->hasAnyRole(readersOfAll());
}

QCoro::Task<void> AcknowledgementRepository::acknowledge(AcknowledgementSubject subject)
{
    const VeylSession session = m_sessions.requireSession();
    const QString user = session.user().value();
    const QString id = AcknowledgementCodec::documentIdOf(user, subject);
    const VeylMap record{{kUserId, user},
                         {kKind, code(subject.kind())},
                         {kSubjectId, subject.subjectId()},
                         {kVersion, subject.version()},
                         {kAcknowledgedAt, VeylServerTime{}}};
    // Looked up and created in one transaction: two confirmations at once
    // cannot both write, and the first time stays.
    VeylWriteDecision decide = [record](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (stored)
            return std::nullopt;
        return record;
    };
    co_await m_store.writeChecked(records(), id, session, std::move(decide));
}

QCoro::Task<bool> AcknowledgementRepository::isAcknowledged(AcknowledgementSubject subject)
{
    const VeylSession session = m_sessions.requireSession();
    const QString user = session.user().value();
    const QString id = AcknowledgementCodec::documentIdOf(user, subject);
    const std::optional<VeylDocument> stored = co_await m_store.read(records(), id, session);
    co_return stored && stored->string(kUserId) == user;
}

QCoro::Task<QList<Acknowledgement>> AcknowledgementRepository::mine()
{
    const VeylSession session = m_sessions.requireSession();
    const QString user = session.user().value();
    const VeylQuery query = VeylQuery::of(records(), session, userFilter(user));
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    QList<Acknowledgement> own;
    for (const Acknowledgement& record : decodeAll(documents))
        if (record.userId == user)
            own.append(record);
    co_return own;
}

QCoro::Task<QList<Acknowledgement>> AcknowledgementRepository::ofUser(QString userId)
{
    const VeylSession session = m_sessions.requireSession();
    checkReaderOfAll(session);
    QList<VeylFilter> filters = userFilter(userId);
    filters.append(VeylFilter{kKind, VeylOp::isEqualTo, code(AcknowledgementKind::rosterChange)});
    const VeylQuery query = VeylQuery::of(records(), session, filters);
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    QList<Acknowledgement> found;
    for (const Acknowledgement& record : decodeAll(documents))
        if (record.userId == userId && record.subject.kind() == AcknowledgementKind::rosterChange)
            found.append(record);
    co_return found;
}

QCoro::Task<QList<Acknowledgement>> AcknowledgementRepository::rosterChangesBetween(QString fromDayKey,
                                                                                    QString toDayKey)
{
    const VeylSession session = m_sessions.requireSession();
    checkRange(session, fromDayKey, toDayKey);
    if (fromDayKey > toDayKey)
        co_return QList<Acknowledgement>();
    const QList<VeylFilter> filters{VeylFilter{kSubjectId, VeylOp::isGreaterThanOrEqualTo, fromDayKey},
                                    VeylFilter{kSubjectId, VeylOp::isLessThanOrEqualTo, toDayKey}};
    const VeylQuery query = VeylQuery::of(records(), session, filters);
    const QList<VeylDocument> documents = co_await m_store.fetch(query);
    QList<Acknowledgement> found;
    for (const Acknowledgement& record : decodeAll(documents))
        if (record.subject.kind() == AcknowledgementKind::rosterChange)
            found.append(record);
    co_return found;
}

QList<Acknowledgement> AcknowledgementRepository::decodeAll(const QList<VeylDocument>& documents)
{
    QList<Acknowledgement> decoded;
    for (const VeylDocument& document : documents) {
        if (std::optional<Acknowledgement> record = AcknowledgementCodec::read(document)) {
            decoded.append(std::move(*record));
            continue;
        }
        ++m_unreadable;
        qCWarning(veylDataLog).noquote() << "Kenntnisnahme" << document.id() << "nicht lesbar";
    }
    return decoded;
}

} // namespace veyl::acknowledgement
