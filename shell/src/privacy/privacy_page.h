#pragma once

#include "privacy/privacy_services.h"
#include "privacy/tenant_privacy.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace veyl {

// The application's privacy notice (the information under Art. 13 GDPR) for
// the staff: the tenant as controller, the operator as processor, each data
// category with its purpose, legal basis and periods (the retention table
// with the tenant's own periods), recipients and services, device
// permissions, rights and the supervisory authority. Two forms: the reading
// form with a back button, and the confirming form of the notice gate with
// the button "Gelesen" and no way back (the back key does nothing there).
class VeylPrivacyPage : public QWidget {
    Q_OBJECT
public:
    // Info: none before sign-in. onConfirm: none gives the reading form.
    // onMyData: none hides the my-data button.
    VeylPrivacyPage(std::optional<TenantPrivacyInfo> info, std::function<void()> onConfirm = {},
                    std::function<void()> onMyData = {}, QWidget* parent = nullptr);
    ~VeylPrivacyPage() override;

    bool isConfirming() const;
    // The information once it has arrived (the my-data page fills it in late).
    void setInfo(std::optional<TenantPrivacyInfo> info);

    // Takes the context's navigator, loads the information, then pushes the
    // page in its reading form; finishes when that route is closed. A context
    // in a window without a navigator (a dialog) gets the page in a window
    // above it.
    [[nodiscard]] static QCoro::Task<void> open(QWidget* context, VeylPrivacyServices services);
    // The tenant's information for the signed-in session (the empty value
    // when it cannot be read); none without services or session. Never fails.
    [[nodiscard]] static QCoro::Task<std::optional<TenantPrivacyInfo>> loadInfo(VeylPrivacyServices services);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void leave();
    struct Private;
    std::unique_ptr<Private> d;
};


} // namespace veyl
