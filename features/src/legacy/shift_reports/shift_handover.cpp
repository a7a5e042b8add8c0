#include "shift_handover.h"

#include "schicht_daten.h"

#include "legacy/personal_kern/einsatz_qualifikation.h"

#include "chat/chat_repository.h"
#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "shift_reports/shift_report_repository.h"
#include "store/veyl_store.h"
#include "tenant/colleague_repository.h"

#include "veyl_localizations.h"

#include <QSet>

#include <exception>

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::ShiftReportRepository;

namespace {

[[noreturn]] void refuseHandover(const char* text) { throw StateError(QString::fromLatin1(text)); }

const QString kHandoverKey = QStringLiteral("handover");

QString handoverText(const VeylValue& value) { return value.isText() ? value.toText().trimmed() : QString(); }

// The damages of a protocol: a text as it is; of a list, each map's code and
// defect (joined by ": ") and each text, the non-empty ones joined by ", ".
QString handoverDamages(const VeylValue& stored)
{
    if (stored.isText())
        return stored.toText().trimmed();
    if (!stored.isList())
        return QString();
    QStringList parts;
    for (const VeylValue& entry : stored.toList()) {
        QString part;
        if (entry.isMap()) {
            QStringList pieces;
            for (const char16_t* key : {u"schadcode", u"mangel"}) {
                const QString piece = handoverText(entry.toMap().value(QStringView(key)));
                if (!piece.isEmpty())
                    pieces << piece;
            }
            part = pieces.join(QStringLiteral(": "));
        } else if (entry.isText()) {
            part = entry.toText().trimmed();
        }
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QString handoverClock(const std::optional<DateTime>& actual, const std::optional<DateTime>& planned, const QString& empty)
{
    const std::optional<DateTime>& time = actual ? actual : planned;
    if (!time)
        return empty;
    const DateTime local = time->toLocal();
    return QStringLiteral("%1:%2").arg(local.hour(), 2, 10, QLatin1Char('0')).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString handoverFirstText(std::initializer_list<const std::optional<QString>*> texts, const QString& fallback)
{
    for (const std::optional<QString>* text : texts)
        if (*text && !(*text)->trimmed().isEmpty())
            return (*text)->trimmed();
    return fallback;
}

} // namespace

QString handoverKindName(HandoverDocumentKind kind)
{
    switch (kind) {
    case HandoverDocumentKind::wagonList:
        return QStringLiteral("wagonList");
    case HandoverDocumentKind::incident:
        return QStringLiteral("incident");
    case HandoverDocumentKind::damage:
        return QStringLiteral("damage");
    case HandoverDocumentKind::brakeSlip:
        return QStringLiteral("brakeSlip");
    }
    return QStringLiteral("other");
}

QString HandoverDocument::key() const { return handoverKindName(kind) + u':' + id; }

std::optional<HandoverDraft> HandoverDraft::fromMap(const VeylValue& stored)
{
    if (!stored.isMap())
        return std::nullopt;
    const VeylMap& map = stored.toMap();
    const VeylValue& version = map.value(u"version");
    if (!version.isNumber() || version.toDouble() != 1)
        return std::nullopt;
    const VeylValue& events = map.value(u"events");
    const VeylValue& damages = map.value(u"damages");
    const VeylValue& openTasks = map.value(u"openTasks");
    const VeylValue& documents = map.value(u"documents");
    if (!events.isText() || !damages.isText() || !openTasks.isText() || !documents.isList())
        return std::nullopt;
    HandoverDraft draft{events.toText(), damages.toText(), openTasks.toText(), {}};
    for (const VeylValue& entry : documents.toList())
        if (entry.isText() && !draft.documents.contains(entry.toText()))
            draft.documents << entry.toText();
    return draft;
}

VeylMap HandoverDraft::toMap() const
{
    VeylList keys;
    for (const QString& key : documents)
        keys.push_back(VeylValue(key));
    return VeylMap{{QStringLiteral("version"), 1},
                   {QStringLiteral("events"), events},
                   {QStringLiteral("damages"), damages},
                   {QStringLiteral("openTasks"), openTasks},
                   {QStringLiteral("documents"), keys}};
}

ShiftHandoverService::ShiftHandoverService(compat::Ruduvuza ruduvuza)
    : m_ruduvuza(ruduvuza), m_session(ruduvuza.sitzung())
{
}

std::optional<VeylSession> ShiftHandoverService::sessionOrNull() const
{
    if (!m_session)
        return std::nullopt;
    std::optional<VeylSession> now = m_ruduvuza.sitzung();
    if (!now || now->user() != m_session->user() || now->tenant() != m_session->tenant())
        return std::nullopt;
    return now;
}

VeylSession ShiftHandoverService::requireSession() const
{
    std::optional<VeylSession> session = sessionOrNull();
    if (!session)
        refuseHandover(HandoverErrors::sessionChanged);
    return *session;
}

void ShiftHandoverService::checkReport(const ShiftReport& report) const
{
    const VeylSession session = requireSession();
    if (report.userId != session.user().value() || report.tenantId != session.tenant().value())
        refuseHandover(HandoverErrors::notOwnReport);
}

VeylStore& ShiftHandoverService::store() const
{
    VeylStore* store = m_ruduvuza.speicher();
    if (!store)
        refuseHandover(HandoverErrors::noStore);
    return *store;
}

QList<HandoverDocument> ShiftHandoverService::references(const ShiftReport& report)
{
    QList<HandoverDocument> documents;
    const auto add = [&](const QStringList& ids, HandoverDocumentKind kind, const VeylCollection* collection) {
        for (const QString& id : ids)
            documents << HandoverDocument{kind, id, collection};
    };
    add(report.wagonListIds, HandoverDocumentKind::wagonList, &collections::unifiedWagonLists);
    add(report.meldezettelIds, HandoverDocumentKind::incident, &collections::meldezettelRecords);
    add(report.damageProtocolIds, HandoverDocumentKind::damage, &collections::damageProtocols);
    add(report.brakeSlipIds, HandoverDocumentKind::brakeSlip, nullptr);
    return documents;
}

QCoro::Task<std::optional<VeylDocument>> ShiftHandoverService::read(HandoverDocument document) const
{
    if (!document.collection || document.id.isEmpty() || document.id.contains(u'/'))
        co_return std::nullopt;
    VeylStore& target = store();
    const VeylSession session = requireSession();
    std::optional<VeylDocument> found = co_await target.readLive(*document.collection, document.id, session);
    requireSession();
    co_return found;
}

QCoro::Task<void> ShiftHandoverService::checkStoredReport(ShiftReport report) const
{
    checkReport(report);
    if (report.id.isEmpty())
        co_return;
    VeylStore& target = store();
    const std::optional<VeylDocument> stored =
        co_await target.readLive(collections::shiftReports, report.id, requireSession());
    checkReport(report);
    if (!stored || stored->data().value(u"userId") != VeylValue(report.userId))
        refuseHandover(HandoverErrors::reportGone);
}

QCoro::Task<HandoverSources> ShiftHandoverService::prepare(ShiftReport report) const
{
    co_await checkStoredReport(report);
    HandoverSources sources;
    QStringList damageLines;
    QSet<QString> seen;
    for (const HandoverDocument& document : references(report)) {
        if (seen.contains(document.key()))
            continue;
        seen.insert(document.key());
        std::optional<VeylDocument> found;
        try {
            found = co_await read(document);
        } catch (...) {
            // A failed read counts as unavailable while the session stands.
            requireSession();
            found.reset();
        }
        if (!found) {
            ++sources.unavailable;
            continue;
        }
        sources.available << document;
        if (document.kind == HandoverDocumentKind::damage)
            damageLines << handoverDamageLine(*found);
    }
    checkReport(report);

    if (const std::optional<HandoverDraft> stored = HandoverDraft::fromMap(report.extraData.value(kHandoverKey))) {
        sources.draft = *stored;
        QStringList keys;
        for (const QString& key : stored->documents)
            for (const HandoverDocument& document : sources.available)
                if (document.key() == key) {
                    keys << key;
                    break;
                }
        sources.draft.documents = keys;
    } else {
        QStringList events;
        for (const std::optional<QString>& text :
             {std::optional<QString>(report.activityType), report.activitySubType, report.remarks})
            if (text && !text->trimmed().isEmpty())
                events << *text;
        sources.draft.events = events.join(u'\n');
        sources.draft.damages = damageLines.join(u'\n');
        for (const HandoverDocument& document : sources.available)
            sources.draft.documents << document.key();
    }
    co_return sources;
}

QCoro::Task<QList<staff::Colleague>> ShiftHandoverService::recipients() const
{
    ColleagueRepository colleagues(&store(), this);
    QList<staff::Colleague> found = co_await colleagues.others();
    requireSession();
    co_return found;
}

QCoro::Task<ShiftReport> ShiftHandoverService::saveDraft(ShiftReport report, HandoverDraft draft) const
{
    checkReport(report);
    if (report.isLocked())
        refuseHandover(HandoverErrors::signedReport);
    ShiftReport copy = report;
    copy.extraData.insert(kHandoverKey, draft.toMap());
    const QString id = report.id.isEmpty()
                           ? ShiftReportRepository::idFor(requireSession().user().value(), report.date)
                           : report.id;
    ShiftReportRepository reports(&store(), this);
    // The form's emptied fields leave the stored report, as on every save.
    copy.id = co_await reports.recordDocument(id, SchichtDaten::speicherMap(copy));
    checkReport(copy);
    co_return copy;
}

QCoro::Task<void> ShiftHandoverService::send(ShiftReport report, HandoverDraft draft, QString recipientId,
                                             QString preview) const
{
    co_await checkStoredReport(report);
    if (preview.trimmed().isEmpty() || preview.size() > kHandoverPreviewLimit)
        refuseHandover(HandoverErrors::invalidPreview);

    ColleagueRepository colleagues(&store(), this);
    const std::optional<staff::Colleague> colleague = co_await colleagues.byId(recipientId);
    VeylStore& target = store();
    VeylSession session = requireSession();
    std::optional<VeylDocument> entry;
    if (colleague && !colleague->id.isEmpty() && !colleague->id.contains(u'/'))
        entry = co_await target.readLive(collections::kollegen, colleague->id, session);
    session = requireSession();
    if (!colleague || !entry || colleague->id == session.user().value())
        refuseHandover(HandoverErrors::recipientUnavailable);

    const QList<HandoverDocument> linked = references(report);
    for (const QString& key : draft.documents) {
        std::optional<HandoverDocument> document;
        for (const HandoverDocument& candidate : linked)
            if (candidate.key() == key) {
                document = candidate;
                break;
            }
        std::optional<VeylDocument> found;
        if (document) {
            try {
                found = co_await read(*document);
            } catch (...) {
                requireSession();
                found.reset();
            }
        }
        if (!found)
            refuseHandover(HandoverErrors::documentUnavailable);
    }
    checkReport(report);

    ChatRepository chats(target, this);
    const QString chatId = chats.directChatId(colleague->id);
    const std::optional<VeylDocument> chat = co_await target.readLive(collections::chats, chatId, requireSession());
    session = requireSession();
    if (chat) {
        const VeylMap& data = chat->data();
        const VeylValue& participants = data.value(u"participants");
        QSet<QString> ids;
        int count = 0;
        if (participants.isList())
            for (const VeylValue& participant : participants.toList()) {
                ++count;
                if (participant.isText())
                    ids.insert(participant.toText());
            }
        const QSet<QString> expected{session.user().value(), colleague->id};
        if (data.value(u"isGroup").isTrue() || count != 2 || ids != expected)
            refuseHandover(HandoverErrors::unexpectedParticipants);
    }
    VeylMap message;
    message.insert(QStringLiteral("text"), preview);
    co_await chats.send(chatId, message, QString(), colleague->displayName);
}

QString handoverDamageLine(const VeylDocument& protocol)
{
    const VeylMap& data = protocol.data();
    QStringList parts;
    for (const QString& part : {protocol.id(), handoverText(data.value(u"wagennummer")), handoverDamages(data.value(u"schaeden")),
                                handoverText(data.value(u"zusaetzlicheBemerkungen"))})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" · "));
}

QString handoverDocumentLabel(const VeylLocalizations& texts, const HandoverDocument& document)
{
    return texts.handoverDocumentKind(handoverKindName(document.kind)) + QStringLiteral(" · ") + document.id;
}

QString handoverPreview(const VeylLocalizations& texts, const ShiftReport& report, const HandoverDraft& draft,
                        const QList<HandoverDocument>& available)
{
    const QString empty = texts.handoverEmpty();
    const auto orEmpty = [&](const QString& text) { return text.isEmpty() ? empty : text; };
    QStringList blocks;
    blocks << texts.handoverTitle();

    const std::optional<QString> none;
    const std::optional<QString>& station = report.location ? report.location->station : none;
    const std::optional<QString>& city = report.location ? report.location->city : none;
    blocks << texts.handoverContext(personal_kern::qualiDatum(report.date.toLocal(), texts),
                                    handoverClock(report.actualStart, report.plannedStart, empty),
                                    handoverClock(report.actualEnd, report.plannedEnd, empty),
                                    handoverFirstText({&station, &city}, empty), handoverFirstText({&report.trainNumber}, empty));
    blocks << texts.handoverEvents() + u'\n' + orEmpty(draft.events);
    blocks << texts.handoverDamages() + u'\n' + orEmpty(draft.damages);

    QStringList tasks;
    for (const QString& line : draft.openTasks.split(u'\n'))
        if (!line.trimmed().isEmpty())
            tasks << QStringLiteral("• ") + line.trimmed();
    blocks << texts.handoverTasks() + u'\n' + orEmpty(tasks.join(u'\n'));

    QStringList documents;
    for (const HandoverDocument& document : available)
        if (draft.documents.contains(document.key()))
            documents << QStringLiteral("• ") + handoverDocumentLabel(texts, document);
    blocks << texts.handoverDocuments() + u'\n' + orEmpty(documents.join(u'\n'));
    blocks << texts.handoverAccessNotice();
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace veyl::legacy::shift_reports
