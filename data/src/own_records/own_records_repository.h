#pragma once

#include "repository/veyl_repository.h"

#include "files/veyl_file_ref.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace veyl {

namespace own_records {

// The checks of a save against the stored document, inside the store's
// transaction: foreignDocument for another tenant's, notAuthor for one not
// own (outside the session's scope, or another owner), missingRole when the
// kind is append-only. Shared by every own-records repository.
void checkChange(const VeylStore& store, const VeylCollection& collection, const VeylDocument& stored,
                 const QString& ownerField, bool appendOnly, const VeylSession& session);
// Whether the stored data names the session's user in the owner field.
bool isOwn(const VeylMap& data, const QString& ownerField, const VeylSession& session);
// The stored data with the written entries applied (VeylDelete removes).
VeylMap merged(const VeylMap& stored, const VeylMap& written);
// The files the stored data references that the merged data no longer does.
QSet<VeylFileRef> replacedFiles(const VeylCollection& collection, const VeylMap& stored, const VeylMap& written,
                                const VeylSession& session);
// A refusal of the collection with its rule and the session's roles.
[[noreturn]] void refuse(const VeylCollection& collection, VeylWriteDenialReason reason, const VeylSession& session);
// Whether the collection's documents reference stored files.
bool hasFileLinks(const VeylCollection& collection);
// An id that is no path segment is never read.
bool isReadableId(const QString& id);

} // namespace own_records

// Records that belong to the user who made them (expenses, cost-coverage
// letters, accident and incident reports, personnel documents, route
// knowledge): every record names its owner, a user sees and changes only his
// own, fields only the office sets are never taken from a save, and a kind
// may forbid any change after creation. A save reads the stored document,
// checks it and writes in one store transaction, then deletes the stored
// files the change no longer references. Kinds set the hooks below.
template <typename T>
class OwnRecordsRepository : public VeylRepository<T> {
public:
    using VeylRepository<T>::VeylRepository;

    // The stored field naming the owner.
    virtual QString ownerField() const { return QStringLiteral("userId"); }
    // Fields a save never takes from the record.
    virtual QStringList managedFields() const { return {}; }
    // Values added when a record is created, and when one is changed.
    virtual VeylMap initialManagedValues() const { return {}; }
    virtual VeylMap updateManagedValues() const { return {}; }
    // Records may not be changed or deleted after creation.
    virtual bool appendOnly() const { return false; }

    // The owner filter first, unless the scope already narrows to the user.
    VeylQuery query(QList<VeylFilter> filters, QList<VeylOrder> order = {},
                    std::optional<int> limit = {}) const override;

    [[nodiscard]] QCoro::Task<QString> save(T record) override;
    // None for an empty id or one with "/" (unread) and for another's record.
    // Hides the base's byId, which does not look at the owner.
    [[nodiscard]] QCoro::Task<std::optional<T>> byId(QString id);
    // False when there is no own record to remove; missingRole when the kind
    // is append-only.
    [[nodiscard]] QCoro::Task<bool> remove(QString id) override;

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;
    int unreadableCount() const { return m_unreadable; }

private:
    int m_unreadable = 0;
};

namespace own_records::detail {
void logUnreadable(const VeylDocument& document, const VeylFieldError& error);
} // namespace own_records::detail

// --- Implementation -----------------------------------------------------------

template <typename T>
VeylQuery OwnRecordsRepository<T>::query(QList<VeylFilter> filters, QList<VeylOrder> order,
                                         std::optional<int> limit) const
{
    const VeylSession current = this->session();
    if (this->collection().scope() != VeylScope::perUser)
        filters.prepend(VeylFilter{ownerField(), VeylOp::isEqualTo, current.user().value()});
    return VeylQuery::of(this->collection(), current, std::move(filters), std::move(order), limit);
}

template <typename T>
QCoro::Task<QString> OwnRecordsRepository<T>::save(T record)
{
    const VeylSession current = this->session();
    const VeylCollection collection = this->collection();
    const QString owner = ownerField();
    VeylMap map = this->codec().write(record);
    for (const QString& field : managedFields())
        map.remove(field);
    map.insert(owner, current.user().value());
    const std::optional<QString> id = this->codec().idOf(record);
    if (!id) {
        for (const auto& [key, value] : initialManagedValues())
            map.insert(key, value);
        co_return co_await this->store().create(collection, std::move(map), current);
    }
    const VeylMap initial = initialManagedValues();
    const VeylMap update = updateManagedValues();
    const bool locked = appendOnly();
    const VeylStore* store = &this->store();
    // The stored data the write went over, for the sweep of replaced files.
    auto before = std::make_shared<std::optional<VeylMap>>();
    auto written = std::make_shared<VeylMap>();
    VeylWriteDecision decide = [store, collection, owner, map, initial, update, locked, current, before,
                                written](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        VeylMap out = map;
        before->reset();
        if (!stored) {
            for (const auto& [key, value] : initial)
                out.insert(key, value);
        } else {
            own_records::checkChange(*store, collection, *stored, owner, locked, current);
            for (const auto& [key, value] : update)
                out.insert(key, value);
            *before = stored->data();
        }
        *written = out;
        return out;
    };
    co_await this->store().writeChecked(collection, *id, current, std::move(decide));
    if (*before && own_records::hasFileLinks(collection)) {
        QSet<VeylFileRef> replaced = own_records::replacedFiles(collection, **before, *written, current);
        if (!replaced.isEmpty())
            co_await this->store().sweepFiles(std::move(replaced), current);
    }
    co_return *id;
}

template <typename T>
QCoro::Task<std::optional<T>> OwnRecordsRepository<T>::byId(QString id)
{
    if (!own_records::isReadableId(id))
        co_return std::nullopt;
    const VeylSession current = this->session();
    const std::optional<VeylDocument> stored = co_await this->store().read(this->collection(), id, current);
    if (!stored || !own_records::isOwn(stored->data(), ownerField(), current))
        co_return std::nullopt;
    co_return this->codec().read(*stored);
}

template <typename T>
QCoro::Task<bool> OwnRecordsRepository<T>::remove(QString id)
{
    const std::optional<T> own = co_await byId(id);
    if (!own)
        co_return false;
    if (appendOnly())
        own_records::refuse(this->collection(), VeylWriteDenialReason::missingRole, this->session());
    co_return co_await VeylRepository<T>::remove(std::move(id));
}

template <typename T>
void OwnRecordsRepository<T>::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    ++m_unreadable;
    own_records::detail::logUnreadable(document, error);
}

} // namespace veyl
