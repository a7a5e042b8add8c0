#include "train_driver_provider.h"

#include "errors/failure_text.h"
#include "legacy/tf_admin/train_driver_service.h"
#include "store/veyl_store.h"

#include <QPointer>
#include <QTimer>

namespace veyl::legacy::tf_admin {

using personnel_file::TrainDriver;

namespace {

TrainDriverProvider::Source serviceSource()
{
    // The service is made on first use and kept with the source.
    auto service = std::make_shared<std::optional<TrainDriverService>>();
    return [service](std::optional<QString> tenantId) {
        if (!*service)
            service->emplace();
        return (*service)->getTrainDriversStream(std::move(tenantId));
    };
}

} // namespace

TrainDriverProvider::TrainDriverProvider(QObject* parent) : TrainDriverProvider(serviceSource(), parent) {}

TrainDriverProvider::TrainDriverProvider(Source source, QObject* parent) : QObject(parent), m_source(std::move(source))
{
}

void TrainDriverProvider::updateTenant(std::optional<QString> tenantId, bool isOwner)
{
    updateTenant(std::move(tenantId), isOwner, m_sitzungsKennung);
}

void TrainDriverProvider::updateTenant(std::optional<QString> tenantId, bool isOwner,
                                       std::optional<QString> sitzungsKennung)
{
    if (tenantId == m_tenantId && isOwner == m_isOwner && sitzungsKennung == m_sitzungsKennung)
        return;
    m_tenantId = std::move(tenantId);
    m_isOwner = isOwner;
    m_sitzungsKennung = std::move(sitzungsKennung);
    listenToDrivers();
}

void TrainDriverProvider::neuLaden()
{
    listenToDrivers();
}

void TrainDriverProvider::listenToDrivers()
{
    const quint64 generation = ++m_generation;
    m_subscription.cancel();
    m_drivers.clear();
    m_fehler = nullptr;
    m_isLoading = true;
    QPointer<TrainDriverProvider> self(this);
    QTimer::singleShot(0, this, [self, generation] {
        if (self && self->m_generation == generation)
            Q_EMIT self->changed();
    });
    try {
        const VeylStream<QList<TrainDriver>> stream = m_source(m_tenantId);
        m_subscription = stream.listen(
            [self, generation](const QList<TrainDriver>& drivers) {
                if (!self || self->m_generation != generation)
                    return;
                self->m_drivers = drivers;
                self->m_fehler = nullptr;
                self->m_isLoading = false;
                Q_EMIT self->changed();
            },
            [self, generation](std::exception_ptr error) {
                if (self)
                    self->fehlerSpeichern(error, generation);
            });
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        QTimer::singleShot(0, this, [self, error, generation] {
            if (self)
                self->fehlerSpeichern(error, generation);
        });
    }
}

void TrainDriverProvider::fehlerSpeichern(std::exception_ptr error, quint64 generation)
{
    if (generation != m_generation)
        return;
    m_drivers.clear();
    m_fehler = error;
    m_isLoading = false;
    Q_EMIT changed();
}

std::optional<QString> TrainDriverProvider::ladeFehler() const
{
    if (!m_fehler)
        return std::nullopt;
    return ladeFehlerText(m_fehler);
}

QString TrainDriverProvider::ladeFehlerText(std::exception_ptr error)
{
    const QString text = veylFailureText(error);
    const VeylStoreFailure failure = VeylStoreFailure::of(error);
    if (failure == VeylStoreFailure::noPermission || text.contains(QStringLiteral("permission-denied")))
        return QStringLiteral("Mitarbeiter konnten nicht geladen werden: Zugriff verweigert (permission-denied). Bitte "
                              "Anmeldung und Mandantenzuordnung prüfen.");
    if (failure == VeylStoreFailure::unavailable || text.contains(QStringLiteral("unavailable")))
        return QStringLiteral(
            "Mitarbeiter konnten nicht geladen werden: der Datenspeicher ist nicht erreichbar. Bitte die Verbindung prüfen.");
    if (text.contains(QStringLiteral("firebase")) || text.contains(QStringLiteral("cloud_firestore")))
        return QStringLiteral("Mitarbeiter konnten nicht geladen werden (Datenspeicher: unknown).");
    return QStringLiteral("Mitarbeiter konnten nicht geladen werden. Möglicherweise enthält eine Lokführerakte ein "
                          "ungültiges Datenformat.");
}

} // namespace veyl::legacy::tf_admin
