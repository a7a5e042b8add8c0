#pragma once

#include "components/veyl_search_source.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace veyl {

class VeylIconView;
class VeylSearchField;

// The picker without its item type: the field showing the selected line, the
// popup menu for short lists and the searchable sheet for long ones.
class VeylPickerBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultMenuLimit = 99;

    explicit VeylPickerBase(int menuLimit, QWidget* parent = nullptr);

    int menuLimit() const { return m_menuLimit; }
    bool opensMenu() const { return itemCount() <= m_menuLimit; }
    QString suffixIcon() const;
    QString hintText() const;
    QString selectedLabel() const;
    std::optional<QString> selectedSubtitle() const;
    // The last menu or sheet opened (for the page and tests); none when closed.
    QMenu* openMenu() const { return m_menu; }
    class VeylPickerSheet* openSheet() const { return m_sheet; }

    // Opens the menu or the sheet, as a tap does.
    void open();
    QSize sizeHint() const override;

    virtual int itemCount() const = 0;
    virtual QString labelAt(int index) const = 0;
    virtual std::optional<QString> subtitleAt(int index) const = 0;
    virtual bool isValueAt(int index) const = 0;
    virtual QList<int> rankIndices(const QString& text) const = 0;

protected:
    virtual void choose(int index) = 0;
    virtual QString valueLabel() const = 0;
    virtual std::optional<QString> valueSubtitle() const = 0;
    virtual bool hasValue() const = 0;
    void refresh();
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<void> openSheetTask();
    int m_menuLimit;
    QLabel* m_line;
    QLabel* m_second;
    VeylIconView* m_suffix;
    QPointer<QMenu> m_menu;
    QPointer<class VeylPickerSheet> m_sheet;
};

// The searchable sheet of long lists.
class VeylPickerSheet : public QWidget {
    Q_OBJECT
public:
    explicit VeylPickerSheet(VeylPickerBase* picker, QWidget* parent = nullptr);
    void search(const QString& text);
    QList<int> results() const { return m_results; }
    VeylSearchField* searchField() const { return m_field; }
    QListWidget* list() const { return m_list; }
    bool showsNoResults() const;
    void chooseRow(int row);

signals:
    void chosen(int index);

private:
    void fill();
    VeylPickerBase* m_picker;
    QList<int> m_results;
    VeylSearchField* m_field;
    QListWidget* m_list;
    QStackedWidget* m_stack;
};

// The design system's selection field over a fixed list of items.
template <typename T>
class VeylPicker : public VeylPickerBase {
public:
    VeylPicker(QList<T> items, VeylSearchSource<T> source, T value, std::function<void(const T&)> onChanged,
               int menuLimit = defaultMenuLimit, QWidget* parent = nullptr)
        : VeylPickerBase(menuLimit, parent), m_items(std::move(items)), m_source(std::move(source)),
          m_value(std::move(value)), m_onChanged(std::move(onChanged))
    {
        refresh();
    }

    void setValue(T value)
    {
        m_value = std::move(value);
        refresh();
    }
    const T& value() const { return m_value; }

    int itemCount() const override { return int(m_items.size()); }
    QString labelAt(int i) const override { return m_source.labelOf(m_items[i]); }
    std::optional<QString> subtitleAt(int i) const override { return m_source.subtitleOf(m_items[i]); }
    bool isValueAt(int i) const override { return VeylSearchSource<T>::same(m_items[i], m_value); }
    QList<int> rankIndices(const QString& text) const override
    {
        QList<int> indices;
        for (int i = 0; i < m_items.size(); ++i)
            indices.append(i);
        const search::SearchQuery q(text);
        if (q.isEmpty())
            return indices;
        return search::SearchQuery::rank(indices, [this](int i) { return m_source.searchFields(m_items[i]); }, q);
    }

protected:
    void choose(int index) override
    {
        if (index >= 0 && index < m_items.size() && m_onChanged)
            m_onChanged(m_items[index]);
    }
    // The first equal item, else the value itself.
    QString valueLabel() const override
    {
        for (const T& item : m_items) {
            if (item == m_value)
                return m_source.labelOf(item);
        }
        return m_source.labelOf(m_value);
    }
    std::optional<QString> valueSubtitle() const override { return m_source.subtitleOf(m_value); }
    bool hasValue() const override { return true; }

private:
    QList<T> m_items;
    VeylSearchSource<T> m_source;
    T m_value;
    std::function<void(const T&)> m_onChanged;
};

} // namespace veyl
