#pragma once

#include "status_listen_regeln.h"

#include "async/veyl_stream.h"
#include "dispatch/train_run.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QScrollArea;

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::veyl_commander {

class LokKarten;

// The planner's locomotive tab: the tenant's own fleet first, then the
// shared pool (the first 20), each marked busy with the train of the first
// planner run that uses it, or available. Painted in one surface; live while
// shown.
class LocoStatusList : public QWidget {
    Q_OBJECT
public:
    // The locomotive documents, each as its fields plus "id", live.
    using Quelle = std::function<VeylStream<QList<VeylMap>>()>;
    // The shared "locomotives" collection through the legacy base.
    static Quelle quelle(const compat::Ruduvuza& basis);

    LocoStatusList(QString tenantId, std::vector<dispatch::TrainRun> runs, Quelle quelle, QWidget* parent = nullptr);
    ~LocoStatusList() override;

    // A new tenant starts the live read afresh.
    void setTenantId(QString tenantId);
    void setRuns(std::vector<dispatch::TrainRun> runs);

    const std::vector<LokZeile>& zeilen() const { return m_zeilen; }
    // The progress or error text shown instead of the list; "" with a list.
    QString hinweis() const;

private:
    friend class LokKarten;
    void lesen();
    void zeigen();

    QString m_tenantId;
    std::vector<dispatch::TrainRun> m_runs;
    Quelle m_quelle;
    quint64 m_ladung = 0;
    std::optional<QList<VeylMap>> m_loks;
    std::optional<QString> m_fehler;
    std::vector<LokZeile> m_zeilen;
    VeylSubscription m_abo;
    QLabel* m_hinweis;
    QProgressBar* m_fortschritt;
    QScrollArea* m_rollen;
    LokKarten* m_flaeche;
};

} // namespace veyl::veyl_commander
