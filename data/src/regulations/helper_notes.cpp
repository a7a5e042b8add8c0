#include "helper_notes.h"

#include "collection/veyl_collections.h"

#include <algorithm>

namespace veyl {

namespace note_fields {

const QString kTitle = QStringLiteral("title");
const QString kCategories = QStringLiteral("categories");
const QString kPdfAttachments = QStringLiteral("pdfAttachments");
const QString kIsVerified = QStringLiteral("isVerified");
const QString kTimestamp = QStringLiteral("timestamp");
const QString kUserId = QStringLiteral("userId");

QString textFormOf(const VeylValue& value)
{
    return value.textForm().value_or(QString());
}

// The file name of an older PDF address: after the last "/", before a
// query part.
QString titleOfAddress(const QString& url)
{
    QString name = url.mid(url.lastIndexOf(u'/') + 1);
    const qsizetype query = name.indexOf(u'?');
    if (query >= 0)
        name.truncate(query);
    return name;
}

QList<regulations::HelperNotePdf> readNotePdfs(const VeylDocument& document)
{
    QList<regulations::HelperNotePdf> pdfs = HelperNotePdfFields::readAll(document.maps(kPdfAttachments));
    if (!pdfs.isEmpty() || document.has(kPdfAttachments))
        return pdfs;
    // Notes of older versions kept only the addresses.
    const QString oldKey = document.has(QStringLiteral("pdfUrls")) ? QStringLiteral("pdfUrls") : QStringLiteral("pdfs");
    for (const QString& url : document.stringList(oldKey))
        pdfs.append(regulations::HelperNotePdf{url, titleOfAddress(url), QString(), QString()});
    return pdfs;
}

struct ActionCode {
    HelperNoteAction action;
    const char16_t* code;
};
constexpr ActionCode kActionCodes[] = {
    {HelperNoteAction::create, u"create"}, {HelperNoteAction::createBulk, u"create_bulk"},
    {HelperNoteAction::update, u"update"}, {HelperNoteAction::remove, u"delete"},
    {HelperNoteAction::verify, u"verify"}, {HelperNoteAction::unverify, u"unverify"},
};

} // namespace

// --- PDFs ------------------------------------------------------------------------

namespace HelperNotePdfFields {

std::optional<regulations::HelperNotePdf> read(const VeylMap& map)
{
    const VeylValue& url = map.value(u"url");
    if (!VeylDocument::stringOf(url))
        return std::nullopt;
    return regulations::HelperNotePdf{note_fields::textFormOf(url), note_fields::textFormOf(map.value(u"title")),
                                      note_fields::textFormOf(map.value(u"description")),
                                      note_fields::textFormOf(map.value(u"tableOfContents"))};
}

QList<regulations::HelperNotePdf> readAll(const QList<VeylMap>& maps)
{
    QList<regulations::HelperNotePdf> pdfs;
    for (const VeylMap& map : maps)
        if (std::optional<regulations::HelperNotePdf> pdf = read(map))
            pdfs.append(*pdf);
    return pdfs;
}

VeylList writeAll(const QList<regulations::HelperNotePdf>& pdfs)
{
    VeylList list;
    list.reserve(pdfs.size());
    for (const regulations::HelperNotePdf& pdf : pdfs)
        list.push_back(VeylMap{{QStringLiteral("url"), pdf.url},
                               {QStringLiteral("title"), pdf.title},
                               {QStringLiteral("description"), pdf.description},
                               {QStringLiteral("tableOfContents"), pdf.tableOfContents}});
    return list;
}

} // namespace HelperNotePdfFields

// --- Notes -----------------------------------------------------------------------

regulations::HelperNote HelperNoteCodec::read(const VeylDocument& document) const
{
    regulations::HelperNote note;
    note.id = document.id();
    note.title = document.requireString(note_fields::kTitle);
    note.categories = document.stringList(note_fields::kCategories);
    if (note.categories.isEmpty()) {
        if (const std::optional<QString> single = document.string(QStringLiteral("category")))
            note.categories = QStringList{*single};
        else
            note.categories = QStringList{regulations::HelperNote::kDefaultCategory};
    }
    note.content = document.string(QStringLiteral("content")).value_or(QString());
    note.source = document.string(QStringLiteral("source")).value_or(QString());
    note.timestamp = document.timestamp(note_fields::kTimestamp);
    note.imageUrls = document.stringList(QStringLiteral("imageUrls"));
    note.pdfs = note_fields::readNotePdfs(document);
    note.isVerified = document.boolean(note_fields::kIsVerified).value_or(false);
    note.userId = document.string(note_fields::kUserId).value_or(QString());
    return note;
}

VeylMap HelperNoteCodec::write(const regulations::HelperNote& note) const
{
    VeylList categories;
    for (const QString& category : note.categories.isEmpty()
             ? QStringList{regulations::HelperNote::kDefaultCategory}
             : note.categories)
        categories.push_back(category);
    VeylList images;
    for (const QString& url : note.imageUrls)
        images.push_back(url);
    return VeylMap{
        {note_fields::kTitle, note.title},
        {note_fields::kCategories, std::move(categories)},
        {QStringLiteral("content"), note.content},
        {QStringLiteral("source"), note.source},
        {note_fields::kTimestamp, VeylServerTime{}},
        {QStringLiteral("imageUrls"), std::move(images)},
        {note_fields::kPdfAttachments, HelperNotePdfFields::writeAll(note.pdfs)},
        {QStringLiteral("isPredefined"), false},
        {note_fields::kIsVerified, note.isVerified},
    };
}

std::optional<QString> HelperNoteCodec::idOf(const regulations::HelperNote& note) const
{
    if (note.id.isEmpty())
        return std::nullopt;
    return note.id;
}

const HelperNoteCodec& helperNoteCodec()
{
    static const HelperNoteCodec codec;
    return codec;
}

// --- Activity log ----------------------------------------------------------------

QString storedCode(HelperNoteAction action)
{
    for (const note_fields::ActionCode& entry : note_fields::kActionCodes)
        if (entry.action == action)
            return QString::fromUtf16(entry.code);
    return QString();
}

std::optional<HelperNoteAction> helperNoteActionFromCode(const QString& code)
{
    for (const note_fields::ActionCode& entry : note_fields::kActionCodes)
        if (code == QStringView(entry.code))
            return entry.action;
    return std::nullopt;
}

HelperNoteActivity HelperNoteActivityCodec::read(const VeylDocument& document) const
{
    const VeylValue& stored = document.data().value(u"action");
    const std::optional<HelperNoteAction> action =
        stored.isText() ? helperNoteActionFromCode(stored.toText()) : std::nullopt;
    if (!action)
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("action"),
                             QStringLiteral("keine bekannte Aktion"),
                             document.has(QStringLiteral("action")) ? std::optional<VeylValue>(stored) : std::nullopt);
    HelperNoteActivity activity;
    activity.id = document.id();
    activity.noteId = document.string(QStringLiteral("noteId")).value_or(QString());
    activity.noteTitle = document.string(QStringLiteral("noteTitle")).value_or(QString());
    activity.action = *action;
    activity.userId = document.string(note_fields::kUserId).value_or(QString());
    activity.timestamp = document.timestamp(note_fields::kTimestamp);
    return activity;
}

VeylMap HelperNoteActivityCodec::write(const HelperNoteActivity& activity) const
{
    return VeylMap{
        {QStringLiteral("noteId"), activity.noteId},
        {QStringLiteral("noteTitle"), activity.noteTitle},
        {QStringLiteral("action"), storedCode(activity.action)},
        {note_fields::kUserId, activity.userId},
        {note_fields::kTimestamp, VeylServerTime{}},
    };
}

std::optional<QString> HelperNoteActivityCodec::idOf(const HelperNoteActivity& activity) const
{
    if (activity.id.isEmpty())
        return std::nullopt;
    return activity.id;
}

const HelperNoteActivityCodec& helperNoteActivityCodec()
{
    static const HelperNoteActivityCodec codec;
    return codec;
}

// --- Category PDFs ---------------------------------------------------------------

QString HelperCategoryPdfs::idFor(const QString& category)
{
    QString id = category;
    id.replace(u'/', u'_');
    id.replace(u' ', u'_');
    return id.toLower();
}

HelperCategoryPdfs HelperCategoryPdfsCodec::read(const VeylDocument& document) const
{
    return HelperCategoryPdfs{document.requireString(QStringLiteral("category")),
                              HelperNotePdfFields::readAll(document.maps(note_fields::kPdfAttachments))};
}

VeylMap HelperCategoryPdfsCodec::write(const HelperCategoryPdfs& assignment) const
{
    return VeylMap{
        {QStringLiteral("category"), assignment.category},
        {note_fields::kPdfAttachments, HelperNotePdfFields::writeAll(assignment.pdfs)},
        {QStringLiteral("updatedAt"), VeylServerTime{}},
    };
}

std::optional<QString> HelperCategoryPdfsCodec::idOf(const HelperCategoryPdfs& assignment) const
{
    return HelperCategoryPdfs::idFor(assignment.category);
}

const HelperCategoryPdfsCodec& helperCategoryPdfsCodec()
{
    static const HelperCategoryPdfsCodec codec;
    return codec;
}

// --- Repository ------------------------------------------------------------------

HelperNoteRepository::HelperNoteRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                           UnreadableDocument onUnreadable)
    : AuthorGuarded<regulations::HelperNote>(store, sessionSource, collections::notes, &helperNoteCodec(), note_fields::kUserId),
      m_onUnreadable(std::move(onUnreadable))
{
}

bool HelperNoteRepository::mayEdit(const regulations::HelperNote& note) const
{
    return !note.id.isEmpty() && mayChange(note.userId);
}

bool HelperNoteRepository::mayVerify() const
{
    return VeylWriteRules::maintenance.allows(session());
}

QCoro::Task<QString> HelperNoteRepository::record(regulations::HelperNote note, HelperNoteAction action)
{
    if (note.isVerified && !mayVerify())
        note = note.copyWith({.isVerified = false});
    const QString title = note.title;
    const QString id = co_await save(std::move(note));
    co_await log(id, title, action);
    co_return id;
}

QCoro::Task<bool> HelperNoteRepository::remove(QString noteId)
{
    const std::optional<regulations::HelperNote> note = co_await byId(noteId);
    if (!note)
        co_return false;
    const bool removed = co_await AuthorGuarded<regulations::HelperNote>::remove(noteId);
    if (removed)
        co_await log(noteId, note->title, HelperNoteAction::remove);
    co_return removed;
}

QCoro::Task<bool> HelperNoteRepository::verify(QString noteId)
{
    const VeylSession current = session();
    if (!VeylWriteRules::maintenance.allows(current))
        throw VeylWriteDenied(collection().name(), VeylWriteDenialReason::missingRole, VeylWriteRules::maintenance,
                              current.roles());
    const std::optional<regulations::HelperNote> note = co_await byId(noteId);
    if (!note)
        co_return false;
    VeylMap mark;
    mark.insert(note_fields::kIsVerified, true);
    const bool updated = co_await store().update(collection(), noteId, std::move(mark), current);
    if (updated)
        co_await log(noteId, note->title, HelperNoteAction::verify);
    co_return updated;
}

VeylStream<QList<regulations::HelperNote>> HelperNoteRepository::watchByTitle()
{
    return watch().map([](const QList<regulations::HelperNote>& listed) {
        QList<regulations::HelperNote> notes = listed;
        // Character codes only: every capital before every small letter.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const regulations::HelperNote& a, const regulations::HelperNote& b) {
                             return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
                         });
        return notes;
    });
}

QCoro::Task<QList<HelperNoteActivity>> HelperNoteRepository::activities()
{
    const QList<VeylDocument> documents =
        co_await store().fetch(VeylQuery::of(collections::noteLogs, session()));
    QList<HelperNoteActivity> entries;
    entries.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        try {
            entries.append(helperNoteActivityCodec().read(document));
        } catch (const VeylFieldError&) {
            // An entry of an unknown action is simply not shown.
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const HelperNoteActivity& a, const HelperNoteActivity& b) {
        if (!a.timestamp || !b.timestamp)
            return a.timestamp.has_value() && !b.timestamp.has_value();
        return a.timestamp->isAfter(*b.timestamp);
    });
    if (entries.size() > kActivityLimit)
        entries.resize(kActivityLimit);
    co_return entries;
}

QCoro::Task<void> HelperNoteRepository::log(QString noteId, QString noteTitle, HelperNoteAction action)
{
    const VeylSession current = session();
    HelperNoteActivity activity;
    activity.noteId = std::move(noteId);
    activity.noteTitle = std::move(noteTitle);
    activity.action = action;
    activity.userId = current.user().value();
    co_await store().create(collections::noteLogs, helperNoteActivityCodec().write(activity), current);
}

void HelperNoteRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

} // namespace veyl
