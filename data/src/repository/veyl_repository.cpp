#include "repository/veyl_repository.h"

#include "collection/veyl_scope_rules.h"

namespace veyl::author_guard {

namespace {

// The stored author as text; empty when the field is missing or blank.
QString storedAuthor(const VeylDocument& document, const QString& authorField)
{
    return VeylDocument::stringOf(document.data().value(authorField)).value_or(QString());
}

[[noreturn]] void denyForeign(const VeylCollection& collection, const VeylSession& session)
{
    throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::foreignDocument, collection.writeAccess(),
                          session.roles());
}

[[noreturn]] void denyNotAuthor(const VeylCollection& collection, const VeylSession& session)
{
    throw VeylWriteDenied(collection.name(), VeylWriteDenialReason::notAuthor, VeylWriteRules::maintenance, session.roles());
}

} // namespace

const WriteByRoles& maintainers()
{
    return VeylWriteRules::maintenance;
}

bool mayChange(const QString& authorId, const VeylSession& session)
{
    if (!authorId.isEmpty() && authorId == session.user().value())
        return true;
    return VeylWriteRules::maintenance.allows(session);
}

VeylWriteDecision saveDecision(const VeylCollection& collection, const QString& authorField, VeylMap map,
                               const VeylSession& session)
{
    return [collection, authorField, map = std::move(map), session](const std::optional<VeylDocument>& stored) {
        VeylMap out = map;
        if (!stored) {
            out.insert(authorField, session.user().value());
            return std::optional<VeylMap>(std::move(out));
        }
        if (!VeylScopeRules::belongs(collection, stored->data(), session))
            denyForeign(collection, session);
        const QString author = storedAuthor(*stored, authorField);
        if (!mayChange(author, session))
            denyNotAuthor(collection, session);
        // The author of a document never changes, whoever writes the record.
        out.insert(authorField, author);
        return std::optional<VeylMap>(std::move(out));
    };
}

VeylRemoveDecision removeDecision(const VeylCollection& collection, const QString& authorField,
                                  const VeylSession& session)
{
    return [collection, authorField, session](const VeylDocument& stored) {
        if (!VeylScopeRules::belongs(collection, stored.data(), session))
            return false;
        if (!mayChange(storedAuthor(stored, authorField), session))
            denyNotAuthor(collection, session);
        return true;
    };
}

} // namespace veyl::author_guard
