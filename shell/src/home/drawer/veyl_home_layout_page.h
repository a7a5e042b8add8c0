#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

namespace veyl {
class VeylHomeLayoutController;
} // namespace veyl

namespace veyl::home {

// The full page on which the user chooses which home cards the start page
// shows, in which order and how large, for the roles of the current view
// mode. Edits the home layout controller directly (every change is stored at
// once, there is no save button) and rebuilds on its changed().
//
// Object names for tests and automation (card id appended where shown):
// "homeLayout.reset", "homeLayout.resetConfirm", "homeLayout.list",
// "homeLayout.row.", "homeLayout.drag.", "homeLayout.switch.",
// "homeLayout.size.", "homeLayout.up.", "homeLayout.down.", and
// "homeLayout.back" for the page's back button.
class VeylHomeLayoutPage : public QWidget {
    Q_OBJECT
public:
    VeylHomeLayoutPage(VeylHomeLayoutController& controller, QSet<QString> roles, QWidget* parent = nullptr);
    ~VeylHomeLayoutPage() override;

    // Shows the page over the whole application window of the context, like
    // a pushed page with a back button; completes when it is closed.
    [[nodiscard]] static QCoro::Task<void> open(QWidget* context, QSet<QString> roles, VeylHomeLayoutController* controller);

    // Starts the reset: asks first, resets only on yes.
    void startReset();

public Q_SLOTS:
    // Closes the page (the back button and Escape do this).
    void closePage();

Q_SIGNALS:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::home
