#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;

namespace veyl {

class VeylWindowWatcher;

struct VeylFormSection {
    QString title; // may be empty
    std::optional<QString> subtitle;
    QList<QWidget*> fields;
};

// One section: its heading and its fields, in pairs of equal halves when two
// columns are on, one below the other otherwise.
class VeylFormSectionView : public QWidget {
    Q_OBJECT
public:
    VeylFormSectionView(VeylFormSection section, bool twoColumns, QWidget* parent = nullptr);
    void setTwoColumns(bool twoColumns);
    bool twoColumns() const { return m_twoColumns; }
    const QList<QWidget*>& fields() const { return m_section.fields; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }

private:
    void layoutFields();
    VeylFormSection m_section;
    bool m_twoColumns;
    QGridLayout* m_grid;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
};

// A form: optional banner, titled sections in one or two columns (two from
// the expanded window class on), and an action bar below when there are actions.
class VeylForm : public QWidget {
    Q_OBJECT
public:
    VeylForm(QList<VeylFormSection> sections, QList<QWidget*> actions = {}, QWidget* banner = nullptr,
             QWidget* parent = nullptr);
    bool twoColumns() const;
    const QList<VeylFormSectionView*>& sectionViews() const { return m_views; }
    QWidget* actionBar() const { return m_actionBar; }
    QWidget* banner() const { return m_banner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QList<VeylFormSectionView*> m_views;
    QWidget* m_actionBar = nullptr;
    QWidget* m_banner;
    QWidget* m_list;
    VeylWindowWatcher* m_watcher;
};

// One section on its own inside another layout, 8 above it.
class VeylFormFields : public QWidget {
    Q_OBJECT
public:
    explicit VeylFormFields(VeylFormSection section, QWidget* parent = nullptr);
    VeylFormSectionView* view() const { return m_view; }

private:
    VeylFormSectionView* m_view;
    VeylWindowWatcher* m_watcher;
};

} // namespace veyl
