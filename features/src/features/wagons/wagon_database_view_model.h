#pragma once

#include "rail/wagon.h"
#include "sort/sort_direction.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <memory>
#include <optional>

namespace veyl {
class VeylSessionSource;
class VeylStore;
class WagonRepository;
} // namespace veyl

namespace veyl::data_files {
class KeeperDirectory;
}

namespace veyl::wagons {

enum class WagonFilter { all, incompleteBraking, withoutLength };

// The sort of the table: column id and direction.
struct WagonSort {
    QString column;
    VeylSortDirection direction = VeylSortDirection::ascending;
    bool operator==(const WagonSort&) const = default;
};

// The shared wagon database as the wagon database page shows it: at most
// 500 loaded wagons, searched, filtered and sorted on demand. A query that
// is a complete wagon number also reads that wagon's document directly, so
// a wagon beyond the loaded ones is found. UI thread only; store and session
// source must outlive it.
class WagonDatabaseViewModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 500;

    WagonDatabaseViewModel(VeylStore* store, const VeylSessionSource* sessions, QObject* parent = nullptr);
    ~WagonDatabaseViewModel() override;

    // Reloads the wagons; a call while a load runs returns at once.
    [[nodiscard]] QCoro::Task<void> load();

    // The wagons to show: searched, filtered, sorted.
    QList<rail::Wagon> rows() const;
    bool atLimit() const { return m_wagons.size() >= kLimit; }
    int loadedCount() const { return int(m_wagons.size()); }
    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return bool(m_failure); }
    const QStringList& unreadableIds() const { return m_unreadable; }
    const QString& query() const { return m_query; }
    WagonFilter filter() const { return m_filter; }
    const std::optional<WagonSort>& sort() const { return m_sort; }
    // The wagon a number query read directly when it is not among the loaded ones.
    const std::optional<rail::Wagon>& directHit() const { return m_directHit; }

    void setQuery(const QString& text);
    void setFilter(WagonFilter filter);
    void setSort(const std::optional<WagonSort>& sort);

    // The sort value of a column for a wagon: the value the column shows
    // (the stored keeper for "keeper"); an invalid value for an unknown column.
    static QVariant sortValueFor(const QString& columnId, const rail::Wagon& wagon);
    // With the keeper directory the "keeperCode" column sorts by the code
    // it shows. Must outlive the view model.
    QVariant sortValue(const QString& columnId, const rail::Wagon& wagon) const;
    void setKeeperDirectory(const data_files::KeeperDirectory* keepers) { m_keepers = keepers; }

signals:
    void changed();

private:
    [[nodiscard]] QCoro::Task<void> lookUpNumber(QString query);

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    std::unique_ptr<WagonRepository> m_repository;
    QList<rail::Wagon> m_wagons;
    QString m_query;
    std::optional<WagonSort> m_sort;
    WagonFilter m_filter = WagonFilter::all;
    bool m_loading = false;
    std::exception_ptr m_failure;
    QStringList m_unreadable;
    std::optional<rail::Wagon> m_directHit;
    const data_files::KeeperDirectory* m_keepers = nullptr;
};

} // namespace veyl::wagons
