#pragma once

#include "async/veyl_stream.h"
#include "personnel_file/train_driver.h"

#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace veyl::legacy::tf_admin {

// The live list of one tenant's train drivers that are linked to an app
// account, for the dispatch pages: the drivers, whether the list is
// loading, and a text for a failed load. Each new subscription raises a
// generation number; lists and errors of an older subscription are dropped,
// so a slow old query never overwrites the current tenant's list. Notifies
// (changed) after every change of what it shows.
class TrainDriverProvider : public QObject {
    Q_OBJECT
public:
    // The live list of a tenant; by default TrainDriverService's.
    using Source = std::function<VeylStream<QList<personnel_file::TrainDriver>>(std::optional<QString> tenantId)>;

    explicit TrainDriverProvider(QObject* parent = nullptr);
    TrainDriverProvider(Source source, QObject* parent);

    // Subscribes anew when the tenant, the owner flag or the session key
    // differs from the stored one; the overload without a key keeps the
    // stored key. The owner flag does not change what is read.
    void updateTenant(std::optional<QString> tenantId, bool isOwner);
    void updateTenant(std::optional<QString> tenantId, bool isOwner, std::optional<QString> sitzungsKennung);
    // Subscribes anew unconditionally ("Erneut laden").
    void neuLaden();

    const QList<personnel_file::TrainDriver>& drivers() const { return m_drivers; }
    bool isLoading() const { return m_isLoading; }
    // The user text of the last load error; none without one.
    std::optional<QString> ladeFehler() const;

    // The text shown for a load error.
    static QString ladeFehlerText(std::exception_ptr error);

Q_SIGNALS:
    void changed();

private:
    void listenToDrivers();
    void fehlerSpeichern(std::exception_ptr error, quint64 generation);

    Source m_source;
    VeylSubscription m_subscription;
    QList<personnel_file::TrainDriver> m_drivers;
    bool m_isLoading = false;
    std::exception_ptr m_fehler;
    quint64 m_generation = 0;
    std::optional<QString> m_tenantId;
    bool m_isOwner = false;
    std::optional<QString> m_sitzungsKennung;
};

} // namespace veyl::legacy::tf_admin
