#pragma once

#include "async/veyl_stream.h"
#include "roster/roster_activity_catalog.h"
#include "roster/roster_options.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace veyl {
enum class VeylRole;
} // namespace veyl

namespace veyl::legacy::roster {

// The roster's choice lists for waiting reasons and outside activities: the
// built-in entries, the tenant's own entries from the live option list, and
// "offenes Feld" (free text) as the last entry. The roster view model owns
// one for its life; without an option repository (no store or nobody signed
// in) only the built-ins show and every change does nothing.
class DienstplanAuswahllisten {
public:
    // The entry that stands for free text.
    static QString offenesFeld();
    // The built-in lists in their order, each ending with "offenes Feld".
    static const QStringList& eingebauteTaetigkeitenAusserhalb();
    static const QStringList& eingebauteStandzeitGruende();

    // changed runs after every delivered list.
    explicit DienstplanAuswahllisten(std::function<void()> changed = {});
    ~DienstplanAuswahllisten();
    DienstplanAuswahllisten(const DienstplanAuswahllisten&) = delete;
    DienstplanAuswahllisten& operator=(const DienstplanAuswahllisten&) = delete;

    // Follows the repository's live list from now on (none: stays empty).
    // The repository must outlive this object or the next subscribe/dispose.
    void subscribe(veyl::roster::RosterOptionRepository* repository);
    // The same with a repository this object keeps.
    void abonniere(std::unique_ptr<veyl::roster::RosterOptionRepository> repository);
    // Ends the live list.
    void dispose();

    const QList<veyl::roster::RosterOption>& customOptions() const { return m_customOptions; }
    // The live entries of the category code, in list order.
    QList<veyl::roster::RosterOption> customOptionsFor(const QString& categoryCode) const;
    QStringList taetigkeitenAusserhalb() const;
    QStringList standzeitGruende() const;
    // The labels of the tenant's own dispatch activities, in list order.
    QStringList dispoTaetigkeiten() const;
    // The roster activity picker's choices for an employee with these roles:
    // the standard activities of his trades, then the tenant's dispatch
    // activities (see RosterActivityCatalog::choices).
    QList<veyl::roster::RosterActivityChoice> taetigkeitsAuswahl(const QSet<VeylRole>& roles) const;

    // Stores a new entry of "standzeit_grund", "taetigkeit_ausserhalb" or
    // "dispo_taetigkeit"; false for another code, a blank label, "offenes
    // Feld", a duplicate of the shown list or a failure (logged).
    [[nodiscard]] QCoro::Task<bool> saveCustomOption(QString categoryCode, QString label);
    // Failures and refusals are logged and swallowed.
    [[nodiscard]] QCoro::Task<void> renameCustomOption(QString id, QString label);
    [[nodiscard]] QCoro::Task<void> deleteCustomOption(QString id);
    bool canEditOption(const veyl::roster::RosterOption& option) const;

private:
    QStringList combine(const QStringList& builtIns, const QString& categoryCode) const;

    std::function<void()> m_changed;
    std::unique_ptr<veyl::roster::RosterOptionRepository> m_owned;
    veyl::roster::RosterOptionRepository* m_repository = nullptr;
    VeylSubscription m_subscription;
    QList<veyl::roster::RosterOption> m_customOptions;
};

} // namespace veyl::legacy::roster
