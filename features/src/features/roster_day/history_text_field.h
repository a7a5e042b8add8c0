#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace veyl {
class VeylInputFrame;
}
namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::roster_day {

// The suggestions of a history for a typed text: the query is the text
// trimmed and lower-cased; a blank query offers the newest entries, any
// other the entries that contain it without being it; at most `max`.
QStringList historySuggestions(const QStringList& historyNewestFirst, const QString& text, int max);

struct HistoryTextFieldOptions {
    QString label;
    QString prefixIcon;
    QString hint;
    // Every typed text, unchanged, and a taken suggestion.
    std::function<void(const QString&)> onChanged;
    // The keyboard's action key was pressed (after the text was remembered):
    // the owner moves on to the next field or finishes.
    std::function<void()> onSubmitted;
    int maxSuggestions = 10;
};

// A one-line text field that remembers what was typed into it under a
// search-history key and, while it has the focus, offers the remembered
// entries that fit the typed text in a list below it. Leaving the field,
// pressing the action key or taking a suggestion remembers the text.
// Without a signed-in user the history service remembers nothing and the
// field is a plain text field.
class HistoryTextField : public QWidget {
    Q_OBJECT
public:
    HistoryTextField(QString historyKey, HistoryTextFieldOptions options,
                     compat::SearchHistoryService* history = nullptr, QWidget* parent = nullptr);
    ~HistoryTextField() override;

    // The owner's stored value: set without opening the list (the field has
    // no focus then) and without reporting it back.
    void setText(const QString& text);
    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    VeylInputFrame* frame() const { return m_frame; }

    // The suggestion list (none while hidden) and what it offers.
    QWidget* suggestionList() const;
    bool suggestionsShown() const;
    const QStringList& suggestions() const { return m_suggestions; }
    // The rows and their remove buttons, top to bottom.
    QList<QWidget*> suggestionRows() const;
    QList<QWidget*> removeButtons() const;

    // Takes a suggestion as a tap on its row does.
    void take(const QString& text);
    // Removes an entry from the history as its close icon does.
    QCoro::Task<void> forget(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void recompute();
    void showList();
    void hideList();
    void rebuildRows();
    void placeList();
    void remember();
    void onTextChanged(const QString& text);
    void onFocusChanged(bool focused);

    QString m_key;
    HistoryTextFieldOptions m_options;
    compat::SearchHistoryService* m_history;
    QLineEdit* m_edit;
    VeylInputFrame* m_frame;
    QStringList m_suggestions;
    QPointer<QWidget> m_list;
    QVBoxLayout* m_rows = nullptr;
    QPointer<QWidget> m_window;
    bool m_settingText = false;
};

} // namespace veyl::roster_day
