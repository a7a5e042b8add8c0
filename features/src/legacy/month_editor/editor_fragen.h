#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;

// One answer of a question: the key the caller tests, the button's label,
// and whether the button shows the error colour (a destructive answer).
struct EditorAntwort {
    QString schluessel;
    QString label;
    bool rot = false;
};

// A question of the month editor's day actions: title, text, the answers in
// button order (the first is the way out).
struct EditorFrage {
    QString titel;
    QString text;
    QList<EditorAntwort> antworten;
};

// How the day actions talk to the administrator. The page's defaults show a
// modal dialog and the window's snack bar; tests answer themselves.
struct EditorUmgebung {
    // The chosen answer's key; none when the dialog was closed without one.
    std::function<QCoro::Task<std::optional<QString>>(EditorFrage)> fragen;
    // A short message at the bottom of the page (4 seconds).
    std::function<void(QString)> melden;
};

// Dialogs over the page's widget and messages in its window's snack bar.
EditorUmgebung editorUmgebungFuer(MonatsEditorSeite& seite);

// The question as a dialog: title, wrapped text and one button per answer,
// right-aligned in the given order. A button closes with its answer.
class EditorFrageDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorFrageDialog(EditorFrage frage, QWidget* parent = nullptr);

    const std::optional<QString>& antwort() const { return m_antwort; }
    QList<QPushButton*> knoepfe() const { return m_knoepfe; }

private:
    std::optional<QString> m_antwort;
    QList<QPushButton*> m_knoepfe;
};

} // namespace veyl::legacy::month_editor
