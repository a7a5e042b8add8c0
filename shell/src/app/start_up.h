#pragma once

#include <QString>

#include <memory>
#include <optional>

class QMainWindow;

namespace veyl {

struct VeylDeployment;
class FirebaseSessionSource;
class VeylShellAccount;
namespace docdb {
class Database;
}
namespace identity {
class IdentityStore;
class AuthClient;
} // namespace identity
namespace prefs {
class Preferences;
}
namespace setup {
struct FirstStart;
}

// The composition root: opens the data of one installation and builds the
// long-lived services in dependency order, then the main window.
class VeylApplication {
public:
    // Opens the stores; a damaged or foreign file is refused with a
    // StateError naming it, and left untouched.
    static std::unique_ptr<VeylApplication> start(const VeylDeployment& deployment);
    ~VeylApplication();

    // Set when this start created the first tenant and owner account.
    const std::optional<setup::FirstStart>& firstStart() const;

    QMainWindow& window();
    docdb::Database& database();
    identity::IdentityStore& accounts();
    prefs::Preferences& devicePreferences();
    FirebaseSessionSource& sessionSource();
    VeylShellAccount& shellAccount();

private:
    VeylApplication();
    struct Private;
    std::unique_ptr<Private> d;
};

// The application's entry point, called by the host program with its
// arguments (which it does not read).
int veylMain(int argc, char** argv);

} // namespace veyl
