#pragma once

#include "legacy/compat/ruduvuza.h"
#include "shift_reports/shift_report.h"

#include "identity/identity.h"
#include "staff/colleague.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylCollection;
class VeylDocument;
class VeylLocalizations;
class VeylStore;
} // namespace veyl

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::ShiftReport;

// The kinds of documents a report links, as the handover names them.
enum class HandoverDocumentKind { wagonList, incident, damage, brakeSlip };

// "wagonList", "incident", "damage", "brakeSlip".
QString handoverKindName(HandoverDocumentKind kind);

// One linked document of a report: its kind, id and the collection it lives
// in (none for brake slips, which are never read).
struct HandoverDocument {
    HandoverDocumentKind kind = HandoverDocumentKind::wagonList;
    QString id;
    // The collection descriptor; null for brake slips.
    const VeylCollection* collection = nullptr;

    // The kind's name, ":" and the id; identifies the document everywhere.
    QString key() const;
    bool operator==(const HandoverDocument&) const = default;
};

// What the handover says: three texts and the keys of the documents it
// names (in the order they were chosen, each once).
struct HandoverDraft {
    QString events;
    QString damages;
    QString openTasks;
    QStringList documents;

    // A stored draft: a map with "version" 1, three texts and a list
    // "documents" (its texts become the keys). Anything else is no draft.
    static std::optional<HandoverDraft> fromMap(const VeylValue& stored);
    // {"version": 1, "events", "damages", "openTasks", "documents"}.
    VeylMap toMap() const;
    bool operator==(const HandoverDraft&) const = default;
};

// What the handover starts from: the draft, the documents that could be
// read (in report order, each once) and how many linked ones could not.
struct HandoverSources {
    HandoverDraft draft;
    QList<HandoverDocument> available;
    int unavailable = 0;
};

// The internal texts of the handover's refusals (state errors); the page
// never shows them.
namespace HandoverErrors {
inline const char* const sessionChanged = "Session changed";
inline const char* const notOwnReport = "Not own report";
inline const char* const noStore = "No store";
inline const char* const reportGone = "Report no longer accessible";
inline const char* const signedReport = "Signed report";
inline const char* const invalidPreview = "Invalid preview";
inline const char* const recipientUnavailable = "Recipient unavailable";
inline const char* const documentUnavailable = "Document unavailable";
inline const char* const unexpectedParticipants = "Unexpected chat participants";
} // namespace HandoverErrors

// The longest preview that is sent.
inline constexpr int kHandoverPreviewLimit = 24000;

// Hands a shift over to a colleague: prepares the draft from the report and
// its linked documents, offers the colleagues of the own tenant, keeps a
// draft inside the report ("extraData" → "handover") and sends the preview
// as one message in the direct chat. Documents are named as references only;
// no file and no right is passed on.
//
// The session is fixed when the service is made: it is also the session
// source of every repository it builds, and after a sign-out or a change of
// user or tenant every operation fails with "Session changed", also one
// under way (the session is tested again after every store access). The
// sender is always the session's user. Works only on the session user's own
// report.
class ShiftHandoverService final : public VeylSessionSource {
public:
    explicit ShiftHandoverService(compat::Ruduvuza ruduvuza = {});

    // The current session while its user and tenant are those of the
    // session at creation; never when there was none then.
    std::optional<VeylSession> sessionOrNull() const override;
    // As sessionOrNull; StateError "Session changed" without one.
    VeylSession requireSession() const override;

    // "Session changed" without a session, "Not own report" unless the
    // report's user and tenant are the session's.
    void checkReport(const ShiftReport& report) const;

    // The linked documents in report order: wagon lists, report slips,
    // damage protocols, brake slips; repeated ids stay.
    static QList<HandoverDocument> references(const ShiftReport& report);

    // Reads the linked documents and the stored draft; stores nothing.
    [[nodiscard]] QCoro::Task<HandoverSources> prepare(ShiftReport report) const;
    // The colleagues of the tenant's directory without the user, by name.
    [[nodiscard]] QCoro::Task<QList<staff::Colleague>> recipients() const;
    // Writes the report (as the form holds it) with the draft; gives the
    // stored copy with its id. "Signed report" for a closed report.
    [[nodiscard]] QCoro::Task<ShiftReport> saveDraft(ShiftReport report, HandoverDraft draft) const;
    // Sends the preview text as one message to the colleague's direct chat
    // after checking report, preview, recipient, every selected document and
    // the chat. Nothing is sent when a check fails, and nothing is written to
    // the report.
    [[nodiscard]] QCoro::Task<void> send(ShiftReport report, HandoverDraft draft, QString recipientId,
                                         QString preview) const;

private:
    VeylStore& store() const;
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> read(HandoverDocument document) const;
    [[nodiscard]] QCoro::Task<void> checkStoredReport(ShiftReport report) const;

    compat::Ruduvuza m_ruduvuza;
    std::optional<VeylSession> m_session;
};

// The line of a damage protocol: id, wagon number, damages and remarks
// (those not empty) joined by " · ".
QString handoverDamageLine(const VeylDocument& protocol);
// The kind's label, " · " and the id.
QString handoverDocumentLabel(const VeylLocalizations& texts, const HandoverDocument& document);
// The plain text sent in the chat: title, shift context, events, damages,
// open tasks (one "• " line each), the chosen available documents and the
// notice that only references are passed on; blocks separated by a blank line.
QString handoverPreview(const VeylLocalizations& texts, const ShiftReport& report, const HandoverDraft& draft,
                        const QList<HandoverDocument>& available);

} // namespace veyl::legacy::shift_reports
