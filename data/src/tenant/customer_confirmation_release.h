#pragma once

#include "identity/identity.h"

#include "time/date_time.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace veyl {

class VeylStore;

// Whether customer confirmations of shifts are released for the session's
// tenant (operator switch "customerConfirmation"), asked by the roster screen
// for every confirmation button. Answers are cached per tenant and user for
// ten minutes, so a screen full of buttons reads the tenant document once;
// callers that ask while a read is running share that read. A failed read
// answers no and is not cached, so the next call reads again. Never fails.
class KundenbestaetigungFreigabe {
public:
    using Uhr = std::function<DateTime()>;
    // Reads the answer for a session; may fail.
    using Leser = std::function<QCoro::Task<bool>(VeylStore&, VeylSession)>;

    static constexpr Duration kGueltigkeit = std::chrono::minutes(10);

    // The system clock and the read of the tenant document by default.
    explicit KundenbestaetigungFreigabe(Uhr uhr = {}, Leser leser = {});
    ~KundenbestaetigungFreigabe();
    KundenbestaetigungFreigabe(const KundenbestaetigungFreigabe&) = delete;
    KundenbestaetigungFreigabe& operator=(const KundenbestaetigungFreigabe&) = delete;

    // The one cache of the process.
    static KundenbestaetigungFreigabe& prozessweit();
    // The process-wide cached answer.
    [[nodiscard]] static QCoro::Task<bool> fuer(VeylStore& store, VeylSession session);

    // The cached answer of this instance; the instance must outlive the call.
    [[nodiscard]] QCoro::Task<bool> frage(VeylStore& store, VeylSession session);

    // Replaces the clock (the system clock when empty).
    void setUhr(Uhr uhr);
    // Forgets every answer, for a new sign-in.
    void leeren();

    // The read without the cache: the session tenant's document, its
    // operator switches, "customerConfirmation". Store failures propagate.
    [[nodiscard]] static QCoro::Task<bool> liesFreigabe(VeylStore& store, VeylSession session);

private:
    struct Antwort;
    struct Eintrag {
        // When the read was started.
        DateTime am;
        std::shared_ptr<Antwort> frei;
    };

    DateTime jetzt() const;

    Uhr m_uhr;
    Leser m_leser;
    QHash<QString, Eintrag> m_ablage;
};

} // namespace veyl
