#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "regulations/regulation.h"

namespace veyl {

// The PDFs attached to a note or a category: maps {"url", "title",
// "description", "tableOfContents"}; a map whose "url" is blank is dropped.
namespace HelperNotePdfFields {
QList<regulations::HelperNotePdf> readAll(const QList<VeylMap>& maps);
std::optional<regulations::HelperNotePdf> read(const VeylMap& map);
VeylList writeAll(const QList<regulations::HelperNotePdf>& pdfs);
} // namespace HelperNotePdfFields

// The stored form of a helper note ("notes"): "title" (required),
// "categories" (with the older single "category", else "Allgemein"),
// "content", "source", "timestamp" (server time of every save), "imageUrls",
// "pdfAttachments" (with the older address lists "pdfUrls" or "pdfs" when
// the key is missing), "isPredefined" (always no), "isVerified". The author
// "userId" is read here and written by the author guard.
class HelperNoteCodec final : public VeylCodec<regulations::HelperNote> {
public:
    regulations::HelperNote read(const VeylDocument& document) const override;
    VeylMap write(const regulations::HelperNote& note) const override;
    std::optional<QString> idOf(const regulations::HelperNote& note) const override;
};

const HelperNoteCodec& helperNoteCodec();

// What a log entry of the lexicon records, with its stored code.
enum class HelperNoteAction { create, createBulk, update, remove, verify, unverify };

// "create", "create_bulk", "update", "delete", "verify", "unverify".
QString storedCode(HelperNoteAction action);
// The action of exactly that code, else none.
std::optional<HelperNoteAction> helperNoteActionFromCode(const QString& code);

// One entry of the tenant's activity log of the lexicon.
struct HelperNoteActivity {
    // Empty for an entry not stored yet.
    QString id;
    QString noteId;
    QString noteTitle;
    HelperNoteAction action = HelperNoteAction::create;
    // The acting user's id, never an e-mail address.
    QString userId;
    // Absent until stored.
    std::optional<DateTime> timestamp;

    bool operator==(const HelperNoteActivity&) const = default;
};

// "noteId", "noteTitle", "action" (one of the six codes, else the entry is
// unreadable), "userId", "timestamp" (server time on writing).
class HelperNoteActivityCodec final : public VeylCodec<HelperNoteActivity> {
public:
    HelperNoteActivity read(const VeylDocument& document) const override;
    VeylMap write(const HelperNoteActivity& activity) const override;
    std::optional<QString> idOf(const HelperNoteActivity& activity) const override;
};

const HelperNoteActivityCodec& helperNoteActivityCodec();

// The PDFs that belong to a category of the lexicon as a whole.
struct HelperCategoryPdfs {
    QString category;
    QList<regulations::HelperNotePdf> pdfs;

    // The category with "/" and blanks replaced by "_", in lower case.
    static QString idFor(const QString& category);
    bool operator==(const HelperCategoryPdfs&) const = default;
};

// "category" (required), "pdfAttachments", "updatedAt" (server time on
// every write, not read). The id is HelperCategoryPdfs::idFor.
class HelperCategoryPdfsCodec final : public VeylCodec<HelperCategoryPdfs> {
public:
    HelperCategoryPdfs read(const VeylDocument& document) const override;
    VeylMap write(const HelperCategoryPdfs& assignment) const override;
    std::optional<QString> idOf(const HelperCategoryPdfs& assignment) const override;
};

const HelperCategoryPdfsCodec& helperCategoryPdfsCodec();

// The tenant's helper lexicon: anyone adds notes, only the author or admin,
// dispatcher and owner change or delete them, only those three set the
// verified mark (a save by anyone else removes it). Every save, deletion and
// verification is logged in "note_logs". A save and its log entry are two
// writes: a failing log entry reaches the caller although the note is saved.
class HelperNoteRepository final : public AuthorGuarded<regulations::HelperNote> {
public:
    static constexpr int kActivityLimit = 100;

    // onUnreadable is required: the note service logs what it skips.
    HelperNoteRepository(VeylStore* store, const VeylSessionSource* sessionSource, UnreadableDocument onUnreadable);

    // The note has an id and the user is its author or a maintainer.
    bool mayEdit(const regulations::HelperNote& note) const;
    // admin, dispatcher or owner.
    bool mayVerify() const;

    // Saves the note through the author guard (without the verified mark
    // unless the user may verify) and logs the action; gives the note's id.
    [[nodiscard]] QCoro::Task<QString> record(regulations::HelperNote note, HelperNoteAction action);
    // Deletes the note and logs it; false for a missing or foreign note.
    // VeylWriteDenied notAuthor for another author's note.
    [[nodiscard]] QCoro::Task<bool> remove(QString noteId) override;
    // Sets only the verified mark and logs it; false for a missing note.
    // VeylWriteDenied missingRole for users who may not verify.
    [[nodiscard]] QCoro::Task<bool> verify(QString noteId);
    // The tenant's notes, anew on every change, by title in the order of
    // character codes (capitals before small letters).
    VeylStream<QList<regulations::HelperNote>> watchByTitle();
    // The 100 latest log entries, newest first; entries without a readable
    // time after the others; unreadable entries left out silently.
    [[nodiscard]] QCoro::Task<QList<HelperNoteActivity>> activities();

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    [[nodiscard]] QCoro::Task<void> log(QString noteId, QString noteTitle, HelperNoteAction action);

    UnreadableDocument m_onUnreadable;
};

} // namespace veyl
