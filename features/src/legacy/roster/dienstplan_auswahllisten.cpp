#include "legacy/roster/dienstplan_auswahllisten.h"

#include "features/roster_activities/roster_activity_choices.h"

#include "errors/failure_text.h"

#include <QDebug>

namespace veyl::legacy::roster {

using veyl::roster::RosterOption;
using veyl::roster::RosterOptionCategory;

namespace dienstplan_auswahllisten_intern {

void logFailure(const char* what, std::exception_ptr failure)
{
    qWarning().noquote() << QString::fromUtf8(what) + veylFailureText(failure);
}

} // namespace dienstplan_auswahllisten_intern

using namespace dienstplan_auswahllisten_intern;

QString DienstplanAuswahllisten::offenesFeld()
{
    return QStringLiteral("offenes Feld");
}

const QStringList& DienstplanAuswahllisten::eingebauteTaetigkeitenAusserhalb()
{
    static const QStringList list{
        QStringLiteral("V1 Lok"),           QStringLiteral("V3 Zug / Übernahme"),
        QStringLiteral("A1 Lok"),           QStringLiteral("A3 Zug / Ablöse"),
        QStringLiteral("Zugvorbereitung"),  QStringLiteral("erforderliche Bremsprobe"),
        QStringLiteral("Rangiertätigkeiten"), offenesFeld(),
    };
    return list;
}

const QStringList& DienstplanAuswahllisten::eingebauteStandzeitGruende()
{
    static const QStringList list{
        QStringLiteral("Zugfolge"),
        QStringLiteral("Streckenstörung"),
        QStringLiteral("Signalstörung"),
        QStringLiteral("Streckensperrung"),
        QStringLiteral("Bauarbeiten"),
        QStringLiteral("Technische Störung an einem anderen Zug"),
        QStringLiteral("Technische Störung eigener Zug"),
        QStringLiteral("warten auf Fahrplan"),
        QStringLiteral("warten auf Ablöse"),
        QStringLiteral("warten auf Ausfahrt"),
        QStringLiteral("warten auf Genehmigungsnummer"),
        QStringLiteral("warten auf Schiebelokomotive"),
        QStringLiteral("warten auf weiterführendes EVU"),
        QStringLiteral("warten auf anbringendes EVU"),
        QStringLiteral("Keine Info seitens InfraGo"),
        QStringLiteral("Annahme Zielbahnhof / Grenzbahnhof"),
        QStringLiteral("Kastelor am Zug"),
        QStringLiteral("Infrastrukturstörung"),
        QStringLiteral("Weigerung Ausland"),
        QStringLiteral("Oberleitungsstörung"),
        QStringLiteral("sonstiges"),
        offenesFeld(),
    };
    return list;
}

DienstplanAuswahllisten::DienstplanAuswahllisten(std::function<void()> changed) : m_changed(std::move(changed)) {}

DienstplanAuswahllisten::~DienstplanAuswahllisten()
{
    dispose();
}

void DienstplanAuswahllisten::subscribe(veyl::roster::RosterOptionRepository* repository)
{
    m_subscription.cancel();
    m_repository = repository;
    if (!repository)
        return;
    try {
        m_subscription = repository->watch().listen(
            [this](const QList<RosterOption>& options) {
                m_customOptions = options;
                if (m_changed)
                    m_changed();
            },
            [](std::exception_ptr failure) {
                logFailure("DienstplanViewModel: Custom-Optionen laden fehlgeschlagen: ", failure);
            });
    } catch (...) {
        logFailure("DienstplanViewModel: Custom-Optionen laden fehlgeschlagen: ", std::current_exception());
    }
}

void DienstplanAuswahllisten::abonniere(std::unique_ptr<veyl::roster::RosterOptionRepository> repository)
{
    subscribe(repository.get());
    m_owned = std::move(repository);
}

void DienstplanAuswahllisten::dispose()
{
    m_subscription.cancel();
    m_repository = nullptr;
}

QList<RosterOption> DienstplanAuswahllisten::customOptionsFor(const QString& categoryCode) const
{
    QList<RosterOption> matching;
    for (const RosterOption& option : m_customOptions)
        if (code(option.category) == categoryCode)
            matching.append(option);
    return matching;
}

QStringList DienstplanAuswahllisten::combine(const QStringList& builtIns, const QString& categoryCode) const
{
    QStringList combined;
    for (const QString& entry : builtIns)
        if (entry != offenesFeld())
            combined.append(entry);
    for (const RosterOption& option : customOptionsFor(categoryCode))
        combined.append(option.label);
    combined.append(offenesFeld());
    return combined;
}

QStringList DienstplanAuswahllisten::taetigkeitenAusserhalb() const
{
    return combine(eingebauteTaetigkeitenAusserhalb(), code(RosterOptionCategory::outsideActivity));
}

QStringList DienstplanAuswahllisten::standzeitGruende() const
{
    return combine(eingebauteStandzeitGruende(), code(RosterOptionCategory::waitingReason));
}

QStringList DienstplanAuswahllisten::dispoTaetigkeiten() const
{
    QStringList labels;
    for (const RosterOption& option : customOptionsFor(code(RosterOptionCategory::dispoActivity)))
        labels.append(option.label);
    return labels;
}

QList<veyl::roster::RosterActivityChoice> DienstplanAuswahllisten::taetigkeitsAuswahl(const QSet<VeylRole>& roles) const
{
    return veyl::roster::RosterActivityCatalog::choices(dispoTaetigkeiten(),
                                                        veyl::roster_activities::rosterTradesOf(roles));
}

QCoro::Task<bool> DienstplanAuswahllisten::saveCustomOption(QString categoryCode, QString label)
{
    const std::optional<RosterOptionCategory> category = veyl::roster::tryParseRosterOptionCategory(categoryCode);
    const QString trimmed = label.trimmed();
    if (!m_repository || !category || trimmed.isEmpty() || trimmed == offenesFeld())
        co_return false;
    // Each category is checked against its own list: a dispatch activity
    // named like an outside activity is no duplicate, a second "Aufsicht"
    // among the dispatch activities is.
    QStringList existing;
    switch (*category) {
    case RosterOptionCategory::waitingReason:
        existing = standzeitGruende();
        break;
    case RosterOptionCategory::outsideActivity:
        existing = taetigkeitenAusserhalb();
        break;
    case RosterOptionCategory::dispoActivity:
        existing = dispoTaetigkeiten();
        break;
    }
    try {
        co_return co_await m_repository->add(*category, trimmed, existing);
    } catch (...) {
        logFailure("DienstplanViewModel: Option speichern fehlgeschlagen: ", std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> DienstplanAuswahllisten::renameCustomOption(QString id, QString label)
{
    if (!m_repository)
        co_return;
    try {
        co_await m_repository->rename(id, label);
    } catch (...) {
        logFailure("DienstplanViewModel: Option umbenennen fehlgeschlagen: ", std::current_exception());
    }
}

QCoro::Task<void> DienstplanAuswahllisten::deleteCustomOption(QString id)
{
    if (!m_repository)
        co_return;
    try {
        co_await m_repository->remove(id);
    } catch (...) {
        logFailure("DienstplanViewModel: Option loeschen fehlgeschlagen: ", std::current_exception());
    }
}

bool DienstplanAuswahllisten::canEditOption(const RosterOption& option) const
{
    return m_repository && m_repository->mayChange(option);
}

} // namespace veyl::legacy::roster
