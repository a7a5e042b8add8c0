#pragma once

#include "rail/wagon.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace veyl {
class VeylIconButton;
class VeylPage;
class VeylSearchField;
class VeylSegmentedChoice;
class VeylSessionSource;
class VeylStore;
template <typename T>
class VeylTable;
namespace data_files {
class KeeperDirectory;
}
} // namespace veyl

namespace veyl::wagons {

class WagonDatabaseViewModel;

// The shared wagon database: the loaded wagons in a sortable table, searched
// by number, class or keeper and narrowed by a filter; a row opens the wagon
// editor, "Neuer Wagen" opens it for a new wagon; a saved wagon reloads the list.
class WagonDatabasePage : public QWidget {
    Q_OBJECT
public:
    // keepers may be null (no keeper columns then).
    WagonDatabasePage(VeylStore* store, const VeylSessionSource* sessions, const data_files::KeeperDirectory* keepers,
                      QWidget* parent = nullptr);

    WagonDatabaseViewModel* viewModel() const { return m_model; }

    // Opens the editor (none: a new wagon) and reloads after a save.
    [[nodiscard]] QCoro::Task<void> edit(std::optional<rail::Wagon> wagon);
    // The editor opener (tests replace it; default: openWagonEditor).
    using EditorOpener = std::function<QCoro::Task<std::optional<rail::Wagon>>(QWidget*, std::optional<rail::Wagon>)>;
    void setEditorOpener(EditorOpener opener) { m_opener = std::move(opener); }

    VeylPage* page() const { return m_page; }
    VeylSearchField* searchField() const { return m_search; }
    VeylSegmentedChoice* filterChoice() const { return m_filter; }
    VeylTable<rail::Wagon>* table() const { return m_table; }
    QString countText() const;
    QList<QWidget*> banners() const;

private:
    void refresh();

    WagonDatabaseViewModel* m_model;
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    const data_files::KeeperDirectory* m_keepers;
    EditorOpener m_opener;
    VeylPage* m_page = nullptr;
    QLabel* m_count = nullptr;
    VeylIconButton* m_reload = nullptr;
    VeylSearchField* m_search = nullptr;
    VeylSegmentedChoice* m_filter = nullptr;
    VeylTable<rail::Wagon>* m_table = nullptr;
    QWidget* m_body = nullptr;
    QString m_bannerKey;
    bool m_failureShown = false;
};

} // namespace veyl::wagons
