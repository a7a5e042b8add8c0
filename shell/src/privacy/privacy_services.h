#pragma once

#include <functional>

class QWidget;

namespace veyl {

class VeylFileStore;
class VeylSessionSource;
class VeylStore;

// What the privacy pages and notices read: the store and the session source
// for the tenant's privacy information, the file store for the my-data page.
// Before sign-in (or without them) the pages show their before-sign-in form.
struct VeylPrivacyServices {
    VeylStore* store = nullptr;
    const VeylSessionSource* sessions = nullptr;
    VeylFileStore* files = nullptr;
    // Opens the person's my-data page above the widget; without it the
    // privacy page offers no my-data action.
    std::function<void(QWidget* context)> openMyData;
};

} // namespace veyl
