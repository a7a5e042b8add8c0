#include "wagon_database_view_model.h"

#include "data/keeper_directory.h"
#include "rail/brake_rules.h"
#include "search/search_text.h"
#include "sort/row_order.h"
#include "wagons/wagon_repository.h"

#include "async/veyl_detach.h"

#include "document/veyl_document.h"

#include <QLoggingCategory>
#include <QPointer>

namespace veyl::wagons {

namespace {
Q_LOGGING_CATEGORY(wagonDatabaseLog, "veyl.wagonDatabase")

template <typename T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

WagonDatabaseViewModel::WagonDatabaseViewModel(VeylStore* store, const VeylSessionSource* sessions, QObject* parent)
    : QObject(parent), m_store(store), m_sessions(sessions)
{
}

WagonDatabaseViewModel::~WagonDatabaseViewModel() = default;

QCoro::Task<void> WagonDatabaseViewModel::load()
{
    if (m_loading)
        co_return;
    m_loading = true;
    m_failure = nullptr;
    m_unreadable.clear();
    emit changed();

    QPointer<WagonDatabaseViewModel> self(this);
    QList<rail::Wagon> wagons;
    std::exception_ptr failure;
    try {
        if (!m_repository) {
            m_repository = std::make_unique<WagonRepository>(
                m_store, m_sessions, [self](const VeylDocument& document, const VeylFieldError&) {
                    if (self)
                        self->m_unreadable.append(document.id());
                });
        }
        wagons = co_await m_repository->all({}, kLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            qCWarning(wagonDatabaseLog).noquote() << "Wagen nicht ladbar:" << QString::fromUtf8(error.what());
        } catch (...) {
        }
        m_failure = failure;
        m_wagons.clear();
    } else {
        m_wagons = std::move(wagons);
    }
    m_loading = false;
    emit changed();
    if (!m_failure && !m_query.isEmpty())
        co_await lookUpNumber(m_query);
}

QCoro::Task<void> WagonDatabaseViewModel::lookUpNumber(QString query)
{
    const std::optional<rail::WagonNumber> number = rail::WagonNumber::tryParse(query);
    if (!number || !m_repository)
        co_return;
    for (const rail::Wagon& wagon : m_wagons)
        if (wagon.number == *number)
            co_return;
    QPointer<WagonDatabaseViewModel> self(this);
    std::optional<rail::Wagon> found;
    try {
        found = co_await m_repository->byNumber(query);
    } catch (const std::exception& error) {
        qCWarning(wagonDatabaseLog).noquote() << "Wagen nicht nachschlagbar:" << QString::fromUtf8(error.what());
    }
    if (!self || self->m_query != query || !found)
        co_return;
    m_directHit = found;
    emit changed();
}

QList<rail::Wagon> WagonDatabaseViewModel::rows() const
{
    QList<rail::Wagon> base = m_wagons;
    if (m_directHit)
        base.append(*m_directHit);

    const search::SearchQuery query(m_query);
    QList<rail::Wagon> result = query.isEmpty()
        ? base
        : search::SearchQuery::rank(
              base,
              [](const rail::Wagon& wagon) {
                  return QStringList{rail::WagonNumber::formatDigits(wagon.number.digits()), wagon.number.digits(),
                                     wagon.wagonClass.value_or(QString()), wagon.keeper.value_or(QString())};
              },
              query);

    if (m_filter != WagonFilter::all) {
        QList<rail::Wagon> kept;
        for (const rail::Wagon& wagon : result) {
            const bool keep = m_filter == WagonFilter::incompleteBraking ? !rail::hasComputableBraking(wagon.brakeData)
                                                                         : !wagon.lengthOverBuffers.has_value();
            if (keep)
                kept.append(wagon);
        }
        result = std::move(kept);
    }

    if (m_sort) {
        const QString column = m_sort->column;
        result = VeylRowOrder::sorted<rail::Wagon>(
            result, [this, column](const rail::Wagon& wagon) { return sortValue(column, wagon); },
            m_sort->direction);
    }
    return result;
}

void WagonDatabaseViewModel::setQuery(const QString& text)
{
    if (text == m_query)
        return;
    m_query = text;
    m_directHit.reset();
    emit changed();
    detach(lookUpNumber(text), this, QStringLiteral("Wagennummer nachschlagen"));
}

void WagonDatabaseViewModel::setFilter(WagonFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit changed();
}

void WagonDatabaseViewModel::setSort(const std::optional<WagonSort>& sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    emit changed();
}

QVariant WagonDatabaseViewModel::sortValueFor(const QString& columnId, const rail::Wagon& wagon)
{
    if (columnId == u"number")
        return QVariant::fromValue(wagon.number);
    if (columnId == u"class")
        return optionalValue(wagon.wagonClass);
    if (columnId == u"axles")
        return optionalValue(wagon.axles);
    if (columnId == u"length")
        return optionalValue(wagon.lengthOverBuffers);
    if (columnId == u"tare")
        return optionalValue(wagon.tare);
    if (columnId == u"maxLoad")
        return optionalValue(wagon.maxLoad);
    if (columnId == u"brakeEmpty")
        return optionalValue(wagon.brakeData.brakedWeightEmpty);
    if (columnId == u"brakeLoaded")
        return optionalValue(wagon.brakeData.brakedWeightLoaded);
    if (columnId == u"valves")
        return optionalValue(wagon.controlValves);
    if (columnId == u"keeper")
        return optionalValue(wagon.keeper);
    if (columnId == u"revision")
        return optionalValue(wagon.revision);
    return {};
}

QVariant WagonDatabaseViewModel::sortValue(const QString& columnId, const rail::Wagon& wagon) const
{
    if (columnId == u"keeperCode") {
        if (!m_keepers)
            return {};
        const std::optional<data_files::Keeper> keeper = m_keepers->lookup(wagon.keeper);
        return keeper ? QVariant(keeper->ricsCode) : QVariant();
    }
    return sortValueFor(columnId, wagon);
}

} // namespace veyl::wagons
