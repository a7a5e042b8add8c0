#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace veyl {

// The connectivity state as the platform reports it: the kinds of the
// connections there are ("ethernet", "wifi", "mobile", …), "none" when there
// is none.
class VeylConnectivity {
public:
    static inline const QString kNone = QStringLiteral("none");

    virtual ~VeylConnectivity() = default;
    // The current kinds; throws when the platform cannot be asked.
    [[nodiscard]] virtual QCoro::Task<QStringList> check() = 0;
    // Calls onChange with every reported state (repeats included) until the
    // context goes; false when the platform offers no change reports.
    virtual bool subscribe(QObject* context, std::function<void(QStringList)> onChange) = 0;

    // Over Qt's network information; without a backend every question fails
    // and no change is reported.
    static std::unique_ptr<VeylConnectivity> platform();
};

// Whether the network is there: yes when any reported kind is not "none",
// and yes when the question itself fails (the state is unknown).
[[nodiscard]] QCoro::Task<bool> veylNetworkThere(VeylConnectivity& connectivity);

// Calls onReturn whenever a new state holds a connection: a state equal to
// the previous one is passed over, the first reported state counts when it
// has a connection. Without change reports nothing is registered. Runs
// until the context goes; answers whether the watch runs.
bool veylOnNetworkReturn(VeylConnectivity& connectivity, QObject* context, std::function<void()> onReturn);

} // namespace veyl
