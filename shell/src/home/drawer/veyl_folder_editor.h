#pragma once

#include "home/menu/veyl_menu_look.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace veyl {
class VeylMenuController;
} // namespace veyl

namespace veyl::home {

// The dialog in which the user arranges the menu's folders of the current
// view mode: new user folders, names and renames, catalogue names back,
// deletes user folders and moves destinations between folders. It holds no
// state of its own: every change goes through the menu controller at once and
// the dialog rebuilds on the controller's changed().
//
// Object names for tests: "folderBlock.<folder id>", "folderRename.<id>",
// "folderReset.<id>", "folderDelete.<id>", "folderEmpty.<id>",
// "folderMove.<destination id>", "folderNew", "folderClose".
class VeylFolderEditor : public QDialog {
    Q_OBJECT
public:
    VeylFolderEditor(VeylMenuController& controller, VeylDescribeFn describe, VeylFolderLabelFn folderLabel,
                     QWidget* parent = nullptr);
    ~VeylFolderEditor() override;

    // The folder ids the dialog shows, in order (the menu's allFolders).
    QStringList shownFolders() const;
    // The shown name of a folder: the user-given name, else the catalogue's.
    QString shownName(const QString& folderId) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Shows the folder editor as a modal dialog over the context's window;
// completes when it is closed.
[[nodiscard]] QCoro::Task<void> showFolderEditor(QWidget* context, VeylMenuController* controller, VeylDescribeFn describe,
                                   VeylFolderLabelFn folderLabel);

// The small name prompt: one field labelled "Name", focused, holding the
// starting text. Enter or the confirming button closes it with the text as
// typed; cancel, Escape or closing give no result.
class VeylFolderNameDialog : public QDialog {
    Q_OBJECT
public:
    VeylFolderNameDialog(const QString& title, const QString& initial, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The text when confirmed, none otherwise.
    std::optional<QString> answer() const;

private:
    QLineEdit* m_field;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

// Asks for a name; none when cancelled.
[[nodiscard]] QCoro::Task<std::optional<QString>> askFolderName(QWidget* context, QString title, QString initial);

} // namespace veyl::home
