#pragma once

#include "components/veyl_search_source.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace veyl {

class VeylIconButton;
class VeylSearchField;
class VeylVoiceInput;

// The search over an in-memory list, without its item type: header with a
// close button, the search field with the microphone, and the results, the
// start view or the nothing-found view below.
class VeylSearchPanel : public QWidget {
    Q_OBJECT
public:
    VeylSearchPanel(const QString& title, VeylVoiceInput* voice, QWidget* parent = nullptr);
    ~VeylSearchPanel() override;

    enum class View { start, results, nothingFound };
    View view() const;
    bool isListening() const { return m_listening; }
    VeylSearchField* searchField() const { return m_field; }
    VeylIconButton* microphone() const { return m_mic; }
    VeylIconButton* closeButton() const { return m_close; }
    QListWidget* resultList() const { return m_list; }
    int resultCount() const;
    // Runs the search at once (what the debounced field does after a pause).
    void search(const QString& text);
    // Taps the result row (what a click does).
    void chooseRow(int row);

signals:
    // The chosen item's index in the item list, or -1 when closed without a choice.
    void finished(int index);

protected:
    virtual QList<int> rankIndices(const QString& text) const = 0;
    virtual QString labelAt(int index) const = 0;
    virtual std::optional<QString> subtitleAt(int index) const = 0;
    void researchIfNeeded();

private:
    QCoro::Task<void> toggleVoice();
    void showResults();
    VeylSearchField* m_field;
    VeylIconButton* m_mic;
    VeylIconButton* m_close;
    QStackedWidget* m_stack;
    QListWidget* m_list;
    QList<int> m_results;
    VeylVoiceInput* m_voice;
    bool m_listening = false;
    std::shared_ptr<bool> m_alive;
};

template <typename T>
class VeylSearchDialog : public VeylSearchPanel {
public:
    VeylSearchDialog(QList<T> items, VeylSearchSource<T> source, const QString& title, VeylVoiceInput* voice,
                     QWidget* parent = nullptr)
        : VeylSearchPanel(title, voice, parent), m_items(std::move(items)), m_source(std::move(source))
    {
    }
    // A new item list searches again with the text in the field.
    void setItems(QList<T> items)
    {
        m_items = std::move(items);
        researchIfNeeded();
    }
    const QList<T>& items() const { return m_items; }

protected:
    QList<int> rankIndices(const QString& text) const override
    {
        QList<int> indices;
        for (int i = 0; i < m_items.size(); ++i)
            indices.append(i);
        return rankByIndex(indices, text);
    }
    QString labelAt(int index) const override { return m_source.labelOf(m_items[index]); }
    std::optional<QString> subtitleAt(int index) const override
    {
        if (!m_source.subtitle)
            return std::nullopt;
        return m_source.subtitleOf(m_items[index]).value_or(QString());
    }

private:
    QList<int> rankByIndex(const QList<int>& indices, const QString& text) const
    {
        const search::SearchQuery q(text);
        if (q.isEmpty())
            return indices;
        return search::SearchQuery::rank(
            indices, [this](int i) { return m_source.searchFields(m_items[i]); }, q);
    }
    QList<T> m_items;
    VeylSearchSource<T> m_source;
};

// Opens the panel as a bottom sheet (compact windows, 0.9 of the height) or
// as a dialog of at most 560 × 640, and completes with the chosen index.
QCoro::Task<int> showVeylSearchPanel(QWidget* parent, VeylSearchPanel* panel);

template <typename T>
QCoro::Task<std::optional<T>> showVeylSearch(QWidget* parent, QList<T> items, VeylSearchSource<T> source,
                                             QString title, VeylVoiceInput* voice)
{
    auto* panel = new VeylSearchDialog<T>(items, source, title, voice);
    const int index = co_await showVeylSearchPanel(parent, panel);
    if (index < 0 || index >= items.size())
        co_return std::nullopt;
    co_return items[index];
}

} // namespace veyl
