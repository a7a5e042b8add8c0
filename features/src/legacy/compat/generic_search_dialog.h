#pragma once

#include "time/date_time.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QValidator;
class QVBoxLayout;

namespace veyl {
class VeylIconButton;
class VeylVoiceInput;
} // namespace veyl

namespace veyl::compat {

class SearchHistoryService;

// The one pick-list dialog of the older features, without its item type: a
// search field with voice input, the recently used items of one history key
// (newest first) before the user types, the items that pass the filter once
// the text is long enough (three characters, or one beginning with a digit),
// 250 ms after the last keystroke, and an add-new action for a text that
// finds nothing. The template GenericSearchDialog<T> below supplies the item
// callbacks; this part works with indices into the item list.
class GenericSearchPanel : public QWidget {
    Q_OBJECT
public:
    // The callbacks over item indices (see GenericSearchConfig for their meaning).
    struct Hooks {
        std::function<int()> count;
        std::function<QString(int)> label;
        std::function<bool(int, const QString& normalizedQuery)> filter;
        std::function<QWidget*(QWidget* parent, int)> build;
        std::function<bool(int)> isSelectable;                         // empty: every item
        std::function<QList<QWidget*>(QWidget* parent, int)> rowActions; // history rows only
        std::function<void(GenericSearchPanel*, int)> onItemTap;
        std::function<QList<std::pair<QString, int>>(const QList<int>&)> stats;
        std::function<std::optional<QColor>(const QString&)> statColor;
        std::function<bool(int, const QString& category)> statFilter;
        std::function<QString(const QString&)> statToQuery;
        // Which optional parts the caller gave.
        bool statsGiven = false;
        bool statFilterGiven = false;
        bool statToQueryGiven = false;
        bool onItemTapGiven = false;
        bool statsEnabled() const { return statsGiven; }
    };
    struct Texts {
        QString title;
        QString hint;
        QString historyKey;
        QString noResults;
        QString emptyHistory;
    };
    using Clock = std::function<DateTime()>;

    GenericSearchPanel(Texts texts, Hooks hooks, SearchHistoryService* history, bool showStatsInitially,
                       QWidget* parent = nullptr);
    ~GenericSearchPanel() override;

    // Optional parts, set before the panel is shown.
    void setOnAddNew(std::function<void(const QString&)> onAddNew);
    void setHeaderBuilder(std::function<QWidget*(QWidget* parent, const QString& text)> builder);
    void setValidator(QValidator* validator);
    // Replaces the process clock (tests); the last-use labels read it.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Replaces the registered voice input (tests).
    void setVoiceInput(VeylVoiceInput* voice) { m_voice = voice; }

    // Closes with the item (its index) or without one (-1).
    void finish(int index);
    // Runs the filter pass that waits for the typing pause now (tests).
    void flushSearch();
    // Sets the search text, puts the caret at the end, searches and focuses
    // the field: what a SearchUpdateNotification does.
    void applySearchUpdate(const QString& text);
    // The items were replaced: search again (or show the recent list).
    void itemsReplaced();

    bool isSearching() const { return m_searching; }
    bool isListening() const { return m_listening; }
    bool statsShown() const { return m_showStats; }
    std::optional<QString> activeCategory() const { return m_category; }
    const QList<int>& results() const { return m_results; }
    SearchHistoryService* historyService() const { return m_history; }
    QLineEdit* searchField() const { return m_field; }
    QPushButton* resultsBadge() const { return m_badge; }
    VeylIconButton* microphone() const { return m_mic; }
    VeylIconButton* clearButton() const { return m_clear; }
    VeylIconButton* addButton() const { return m_add; }
    QPushButton* addRecordButton() const { return m_addRecord; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The rows shown in the list, top to bottom (the section title not included).
    QList<QWidget*> rows() const;
    QWidget* sectionTitle() const { return m_sectionTitle; }
    QList<QPushButton*> statChips() const;
    // What the list area shows.
    enum class View { list, noResults, emptyHistory };
    View view() const;
    // Taps a shown row as the user would.
    void tapRow(int row);
    // The close button of a history row.
    void removeRow(int row);
    void tapStat(const QString& category);
    void toggleStats();

    // The last-use label: "Heute, HH:MM", "Gestern, HH:MM" or d.M.yyyy.
    static QString lastUsedLabel(const DateTime& used, const DateTime& now);
    // The locale id for speech recognition from a widget's locale.
    static QString speechLocaleOf(const QLocale& locale);

Q_SIGNALS:
    // The chosen item's index, or -1 when closed without one.
    void finished(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void onSearchChanged(const QString& text);
    void runSearch();
    void loadInitialList();
    void render();
    QWidget* buildRow(int index, bool historyRow);
    void refreshTrailing();
    void refreshBadge();
    void buildStatsRow();
    void handleAddNew();
    QCoro::Task<void> initAndLoad();
    QCoro::Task<void> listen();

    Texts m_texts;
    Hooks m_hooks;
    SearchHistoryService* m_history;
    std::function<void(const QString&)> m_onAddNew;
    std::function<QWidget*(QWidget*, const QString&)> m_headerBuilder;
    Clock m_clock;
    VeylVoiceInput* m_voice = nullptr;
    bool m_voiceGiven = false;

    bool m_searching = false;
    bool m_showStats;
    bool m_listening = false;
    QList<int> m_results;
    std::optional<QString> m_category;
    QHash<QString, DateTime> m_lastUsed;
    std::shared_ptr<bool> m_alive;
    bool m_finished = false;

    QLabel* m_title;
    QPushButton* m_badge;
    QWidget* m_statsBox;
    QLineEdit* m_field;
    QWidget* m_lens;
    VeylIconButton* m_mic;
    VeylIconButton* m_clear;
    VeylIconButton* m_add;
    QWidget* m_headerHost;
    QStackedWidget* m_stack;
    QLabel* m_noResultsText;
    QPushButton* m_addRecord;
    QWidget* m_listHost;
    QVBoxLayout* m_listColumn;
    QWidget* m_sectionTitle = nullptr;
    QList<QWidget*> m_rows;
    QList<std::pair<int, bool>> m_rowItems; // item index, history row
    QPushButton* m_cancel;
    QTimer* m_timer;
};

// What a row's content sends to replace the search text (the damage-code
// picker steps into a code group this way). Travels to the nearest panel.
struct SearchUpdateNotification {
    QString text;
    // True when a panel above the widget took it.
    bool dispatch(QWidget* from) const;
};

// The configuration of a GenericSearchDialog; names as the older pages know them.
template <typename T>
struct GenericSearchConfig {
    QString title;
    QString hintText;
    QList<T> items;
    QString historyKey;
    SearchHistoryService* searchHistoryService = nullptr; // none: the process-wide one
    // The query is already normalised.
    std::function<bool(const T&, const QString&)> filter;
    std::function<QWidget*(QWidget* parent, const T&)> itemBuilder;
    std::function<QString(const T&)> itemLabel;
    QString noResultsText;
    QString emptyHistoryText;
    std::function<void(const QString&)> onAddNew;
    std::function<QList<QWidget*>(QWidget* parent, const T&)> historyRowActions;
    std::function<void(GenericSearchPanel* dialog, const T&)> onItemTap;
    QValidator* inputValidator = nullptr;
    std::function<bool(const T&)> isSelectable;
    std::function<QWidget*(QWidget* parent, const QString& text)> headerBuilder;
    std::function<QList<std::pair<QString, int>>(const QList<T>&)> statsBuilder;
    std::function<std::optional<QColor>(const QString&)> statColor;
    std::function<bool(const T&, const QString&)> statFilter;
    std::function<QString(const QString&)> statToQuery;
    bool showStatsInitially = false;
};

template <typename T>
class GenericSearchDialog : public GenericSearchPanel {
public:
    explicit GenericSearchDialog(GenericSearchConfig<T> config, QWidget* parent = nullptr)
        : GenericSearchPanel({config.title, config.hintText, config.historyKey, config.noResultsText,
                              config.emptyHistoryText},
                             hooksFor(config), config.searchHistoryService, config.showStatsInitially, parent),
          m_items(std::make_shared<QList<T>>(config.items)),
          m_config(std::move(config))
    {
        setOnAddNew(m_config.onAddNew);
        setHeaderBuilder(m_config.headerBuilder);
        if (m_config.inputValidator)
            setValidator(m_config.inputValidator);
    }

    // A different item list searches again; the same list object changes nothing.
    void setItems(QList<T> items)
    {
        if (items.constData() == m_items->constData() && items.size() == m_items->size())
            return;
        *m_items = std::move(items);
        itemsReplaced();
    }
    const QList<T>& items() const { return *m_items; }
    const T& itemAt(int index) const { return (*m_items)[index]; }

    // Closes with an item that is not in the list (one the user just made).
    void finishWith(T item)
    {
        m_made = std::move(item);
        finish(kMadeItem);
    }
    static constexpr int kMadeItem = -2;
    const std::optional<T>& madeItem() const { return m_made; }

    // Umlaut-folding of the query: lower case, ä ö ü to a o u, ß to ss, trimmed.
    static QString normalize(const QString& text);
    // normalize, then ae oe ue to a o u, ss to s, without "-", "." and " ".
    static QString searchKey(const QString& text);

private:
    // The hooks read the items and the config through this object, which
    // outlives them; the flags come from the config being constructed.
    Hooks hooksFor(const GenericSearchConfig<T>& config)
    {
        Hooks h;
        h.statsGiven = bool(config.statsBuilder);
        h.statFilterGiven = bool(config.statFilter);
        h.statToQueryGiven = bool(config.statToQuery);
        h.onItemTapGiven = bool(config.onItemTap);
        h.count = [this] { return int(m_items->size()); };
        h.label = [this](int i) { return m_config.itemLabel((*m_items)[i]); };
        h.filter = [this](int i, const QString& q) { return m_config.filter && m_config.filter((*m_items)[i], q); };
        h.build = [this](QWidget* parent, int i) { return m_config.itemBuilder(parent, (*m_items)[i]); };
        h.isSelectable = [this](int i) { return !m_config.isSelectable || m_config.isSelectable((*m_items)[i]); };
        h.rowActions = [this](QWidget* parent, int i) {
            return m_config.historyRowActions ? m_config.historyRowActions(parent, (*m_items)[i]) : QList<QWidget*>{};
        };
        h.onItemTap = [this](GenericSearchPanel* panel, int i) {
            if (m_config.onItemTap)
                m_config.onItemTap(panel, (*m_items)[i]);
        };
        h.stats = [this](const QList<int>& shown) {
            QList<std::pair<QString, int>> counts;
            if (!m_config.statsBuilder)
                return counts;
            QList<T> list;
            for (int i : shown)
                list.append((*m_items)[i]);
            return m_config.statsBuilder(list);
        };
        h.statColor = [this](const QString& c) {
            return m_config.statColor ? m_config.statColor(c) : std::optional<QColor>();
        };
        h.statFilter = [this](int i, const QString& c) {
            return !m_config.statFilter || m_config.statFilter((*m_items)[i], c);
        };
        h.statToQuery = [this](const QString& c) { return m_config.statToQuery ? m_config.statToQuery(c) : QString(); };
        return h;
    }
    std::shared_ptr<QList<T>> m_items;
    GenericSearchConfig<T> m_config;
    std::optional<T> m_made;
};

// The two foldings, shared by every item type.
QString genericSearchNormalize(const QString& text);
QString genericSearchKey(const QString& text);

template <typename T>
QString GenericSearchDialog<T>::normalize(const QString& text)
{
    return genericSearchNormalize(text);
}

template <typename T>
QString GenericSearchDialog<T>::searchKey(const QString& text)
{
    return genericSearchKey(text);
}

// Opens the panel as a modal dialog over the parent's window (75 % of its
// height, 16 from its edges) and completes with the chosen index, or -1.
QCoro::Task<int> showGenericSearchPanel(QWidget* parent, GenericSearchPanel* panel);

// Shows a dialog made by the caller (who may have wired it further) and
// completes with the chosen or made item.
template <typename T>
QCoro::Task<std::optional<T>> showGenericSearchDialog(QWidget* parent, GenericSearchDialog<T>* dialog)
{
    // The item is taken when the dialog closes, from the list it shows then.
    auto chosen = std::make_shared<std::optional<T>>();
    QObject::connect(dialog, &GenericSearchPanel::finished, dialog, [dialog, chosen](int index) {
        if (index == GenericSearchDialog<T>::kMadeItem)
            *chosen = dialog->madeItem();
        else if (index >= 0 && index < dialog->items().size())
            *chosen = dialog->itemAt(index);
    });
    co_await showGenericSearchPanel(parent, dialog);
    co_return *chosen;
}

template <typename T>
QCoro::Task<std::optional<T>> showGenericSearch(QWidget* parent, GenericSearchConfig<T> config)
{
    co_return co_await showGenericSearchDialog(parent, new GenericSearchDialog<T>(std::move(config)));
}

} // namespace veyl::compat
