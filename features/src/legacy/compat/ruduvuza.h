#pragma once

#include "files/veyl_file_area.h"
#include "files/veyl_file_ref.h"
#include "identity/identity.h"

#include "errors/errors.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <type_traits>

namespace veyl {
class VeylStore;
class VeylFileStore;
class VeylAiGateway;
} // namespace veyl

namespace veyl::compat {

// Whether a registered AI gateway is the one that reports AI as unavailable
// (or a guard over it). Start-up registers it beside the gateway; without it
// a registered gateway counts as available.
struct VeylAiAvailability {
    std::function<bool(const VeylAiGateway&)> isUnavailable;
};

// The older features' view of the session and the services: a stateless
// facade over the legacy service locator (LegacyDi) that looks everything up
// again at every call, so a facade made before sign-in works after it.
// Repositories are built only while someone is signed in, with the store and
// the session source (not the session), so they read the current session at
// every call.
class Ruduvuza {
public:
    Ruduvuza() = default;
    // Acts with this session source instead of the registered one (another
    // tenant's context); it must outlive the facade.
    explicit Ruduvuza(const VeylSessionSource* sessions) : m_sessions(sessions) {}

    const VeylSessionSource* sessions() const;
    std::optional<VeylSession> sitzung() const;
    VeylStore* speicher() const;
    VeylFileStore* files() const;
    VeylAiGateway* ai() const;
    bool kiVerfuegbar() const;

    // The builder's result when a store and a session exist; none (without
    // calling the builder) otherwise. Builder: (VeylStore&, const VeylSessionSource&) → R.
    template <typename Builder>
    auto zugang(Builder&& builder) const
        -> std::optional<std::invoke_result_t<Builder, VeylStore&, const VeylSessionSource&>>
    {
        VeylStore* store = speicher();
        const VeylSessionSource* source = sessions();
        if (!store || !source || !source->sessionOrNull())
            return std::nullopt;
        return std::forward<Builder>(builder)(*store, *source);
    }
    // As zugang; StateError "Fehler: Nutzer nicht angemeldet." without a session.
    template <typename Builder>
    auto zumSchreiben(Builder&& builder) const -> std::invoke_result_t<Builder, VeylStore&, const VeylSessionSource&>
    {
        auto result = zugang(std::forward<Builder>(builder));
        if (!result)
            throw StateError(nichtAngemeldet());
        return std::move(*result);
    }

    // The session narrowed to the employee's records; StateError when signed out.
    VeylSession akteVon(const QString& employeeId) const;
    // base + "." + tenant + "." + user; the base alone when signed out.
    QString geraeteSchluessel(const QString& base) const;

    // File names safe as one stored path segment: characters other than
    // A–Z, a–z, 0–9, ".", "_" and "-" become "_", runs of points one point;
    // the fallback for nothing usable ("datei").
    static QString sichererName(const QString& name, const QString& fallback = QStringLiteral("datei"));
    // By extension (any case): pdf, png, webp, gif, heic, else "image/jpeg".
    static QString inhaltsTyp(const QString& name);

    // Stores the file in the signed-in user's own folder of the area.
    QCoro::Task<VeylStoredFile> ladeInEigenenOrdner(VeylFileArea area, QByteArray bytes, QString name) const;
    // Stores the file in the employee's folder of the employee documents.
    QCoro::Task<VeylStoredFile> ladeInOrdner(QString folder, QByteArray bytes, QString name) const;
    // None when signed out or without a file store; refusals reach the caller.
    QCoro::Task<std::optional<QByteArray>> leseAusOrdner(VeylFileArea area, QString folder, QString name) const;

    static QString nichtAngemeldet() { return QStringLiteral("Fehler: Nutzer nicht angemeldet."); }

private:
    const VeylSessionSource* m_sessions = nullptr;
};

} // namespace veyl::compat
