#pragma once

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;

namespace veyl {

class VeylIconButton;

struct VeylSearchFieldOptions {
    std::function<void(const QString&)> onSubmitted;
    std::optional<QString> hint; // default: the catalogue's search hint
    std::chrono::milliseconds debounce{180};
    bool autofocus = false;
    std::optional<int> resultCount;
    QWidget* extraAction = nullptr;
};

// The search input of the lists: reports its text once typing pauses
// (never the same text twice in a row), a clear button, an optional result
// count badge and an optional extra control at its end.
class VeylSearchField : public QWidget {
    Q_OBJECT
public:
    using Options = VeylSearchFieldOptions;

    VeylSearchField(std::function<void(const QString&)> onChanged, Options options = {}, QWidget* parent = nullptr);

    void setResultCount(std::optional<int> count);
    // Sets the text from code; reported like typing.
    void setText(const QString& text);
    QString text() const;
    QString lastReported() const { return m_last; }
    // Reports a text that still waits for the typing pause now, as the pause
    // would; nothing when none waits. For callers that need the settled state
    // at once instead of waiting for the timer.
    void flushPendingReport();
    QLineEdit* lineEdit() const { return m_edit; }
    VeylIconButton* clearButton() const { return m_clear; }
    QLabel* badge() const { return m_badge; }
    void clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void textChanged(const QString& text);
    void report(const QString& text);
    void refreshTrailing();
    std::function<void(const QString&)> m_onChanged;
    Options m_options;
    QLineEdit* m_edit;
    QLabel* m_badge;
    VeylIconButton* m_clear;
    QTimer* m_timer;
    QString m_pending;
    QString m_last;
    bool m_focusedOnce = false;
};

} // namespace veyl
