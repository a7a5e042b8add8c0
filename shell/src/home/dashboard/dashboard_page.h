#pragma once

#include <QWidget>

#include <memory>

namespace veyl {

// The start page, the page of the destination "dashboard": a greeting, the
// application's home notices, the home board with the cards the user's roles
// may see, the quick access with the most used and most recent destinations,
// the pinned tiles (or suggestions) and the start cards. It has no inputs of
// its own: it reads the shell scope, the menu controller and the home layout
// controller that the home page provides above it, and rebuilds when any of
// them changes. Outside a home page it shows the greeting and the quick
// access only.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget* parent = nullptr);
    ~DashboardPage() override;

    // The editing mode, in which tiles are pinned and unpinned; it lasts as
    // long as the page.
    bool isEditing() const;
    void setEditing(bool editing);

    // The device preference that switches the welcome dialog off for good,
    // kept in the preferences of the home page above (VeylShellScope); outside
    // one the dialog shows and its choice is not kept.
    static constexpr const char* welcomeOffKey = "home_willkommen_aus";
    // The welcome check runs at most once per process.
    static bool welcomeCheckDone();
    // Lets the welcome check run again (a new process, as tests see it).
    static void resetWelcomeCheck();

Q_SIGNALS:
    // After every rebuild of the content.
    void rebuilt();

protected:
    bool event(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl
