#include "wagon_repository.h"

#include "wagon_codec.h"

#include "collection/veyl_collections.h"

namespace veyl {

namespace wagon_merge {

const QString kLastUpdated = QStringLiteral("lastUpdated");

// A document of the same place with its train-specific keys removed.
VeylDocument withoutTrainData(const VeylDocument& document)
{
    return VeylDocument(document.path(), document.id(), KastelorFields::withoutTrainData(document.data()));
}

} // namespace

WagonRepository::WagonRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                 UnreadableDocument onUnreadable)
    : VeylRepository<rail::Wagon>(store, sessionSource, collections::wagons, &wagonCodec()),
      m_onUnreadable(std::move(onUnreadable))
{
}

QCoro::Task<std::optional<rail::Wagon>> WagonRepository::byNumber(QString number)
{
    const std::optional<rail::WagonNumber> parsed = rail::WagonNumber::tryParse(number);
    if (!parsed)
        co_return std::nullopt;
    co_return co_await byId(parsed->withoutCheckDigit());
}

QCoro::Task<QList<VeylDocument>> WagonRepository::documentsChangedSince(std::optional<DateTime> since)
{
    QList<VeylFilter> filters;
    if (since)
        filters.append(VeylFilter{wagon_merge::kLastUpdated, VeylOp::isGreaterThan, VeylValue(*since)});
    const QList<VeylDocument> documents = co_await store().fetch(query(std::move(filters)));
    QList<VeylDocument> cleaned;
    cleaned.reserve(documents.size());
    for (const VeylDocument& document : documents)
        cleaned.append(wagon_merge::withoutTrainData(document));
    co_return cleaned;
}

QCoro::Task<KastelorWrite> WagonRepository::mergeMasterData(QString number, VeylMap fields, bool onlyUpdate,
                                                            QString source)
{
    const std::optional<rail::WagonNumber> parsed = rail::WagonNumber::tryParse(number);
    if (!parsed)
        co_return KastelorWrite::empty();

    const QStringList& masterKeys = KastelorFields::masterDataKeys();
    KastelorWrite result;
    VeylMap taken;
    for (const auto& [key, value] : fields) {
        if (!masterKeys.contains(key)) {
            result.skippedKeys.append(key);
            continue;
        }
        // Master data only adds and replaces: a missing value or a delete
        // marker must not remove what another list recorded.
        if (value.isNull() || value.isDelete())
            continue;
        taken.insert(key, value);
    }
    if (taken.isEmpty())
        co_return result;

    const VeylSession current = session();
    const QString user = current.user().value();
    const QString id = parsed->withoutCheckDigit();
    taken.insert(QStringLiteral("updatedBySource"), source);
    taken.insert(wagon_merge::kLastUpdated, VeylServerTime{});
    taken.insert(QStringLiteral("updatedBy"), user);

    if (onlyUpdate) {
        result.written = co_await store().update(collection(), id, std::move(taken), current);
        co_return result;
    }
    const VeylPresence presence = co_await store().presence(collection(), id, current);
    if (presence == VeylPresence::absent) {
        taken.insert(QStringLiteral("createdBy"), user);
        taken.insert(QStringLiteral("createdAt"), VeylServerTime{});
    }
    co_await store().write(collection(), id, std::move(taken), current);
    result.written = true;
    co_return result;
}

QCoro::Task<std::optional<VeylDocument>> WagonRepository::templateDocumentForType(QString typeNumber)
{
    const QString digits = rail::UicCheckDigit::digitsOnly(typeNumber);
    if (digits.size() < 6 || digits.size() > 11)
        co_return std::nullopt;
    const QList<VeylDocument> found = co_await store().fetchByIdPrefix(collection(), digits, session(), 1);
    if (found.isEmpty())
        co_return std::nullopt;
    co_return wagon_merge::withoutTrainData(found.first());
}

void WagonRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

QCoro::Task<WagonNumberVerdict> WagonNumberCheck::verdictFor(QString number)
{
    if (!rail::WagonNumber::tryParse(number))
        co_return WagonNumberVerdict::withoutStock;
    if (co_await m_wagons.byNumber(number))
        co_return WagonNumberVerdict::known;
    // One readable wagon is enough to tell an empty stock from a filled one.
    const QList<rail::Wagon> any = co_await m_wagons.all({}, 1);
    co_return any.isEmpty() ? WagonNumberVerdict::withoutStock : WagonNumberVerdict::unknown;
}

QCoro::Task<bool> WagonNumberCheck::countsAsKnown(QString number)
{
    co_return co_await verdictFor(std::move(number)) != WagonNumberVerdict::unknown;
}

} // namespace veyl
