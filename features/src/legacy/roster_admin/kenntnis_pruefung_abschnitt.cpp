#include "legacy/roster_admin/kenntnis_pruefung_abschnitt.h"

#include "legacy/compat/compat_log.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "async/veyl_detach.h"
#include "collection/veyl_collections.h"
#include "components/veyl_controls.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "regulations/regulation_records.h"
#include "roster/roster_settings_repository.h"
#include "store/veyl_store.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

namespace {

bool kenntnisVerwalter(const std::optional<VeylSession>& session)
{
    return session && session->hasAnyRole({VeylRole::owner, VeylRole::admin});
}

// A line with a leading icon and small muted text.
QWidget* kenntnisZeile(const QString& icon, const QString& text, const QString& name, QWidget* parent)
{
    auto* zeile = new QWidget(parent);
    zeile->setObjectName(name);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 4, 0, 4);
    reihe->setSpacing(8);
    reihe->addWidget(new VeylIconView(icon, 18, zeile), 0, Qt::AlignTop);
    QLabel* label = VeylStyle::label(text, "bodySmall", zeile);
    VeylStyle::setTone(label, "muted");
    label->setWordWrap(true);
    reihe->addWidget(label, 1);
    return zeile;
}

// The switch's field: yes, or the store's delete marker for no.
VeylMap kenntnisFeld(bool sichtbar)
{
    VeylMap map;
    map.insert(QStringLiteral("knowledgeVisibleToManagement"), sichtbar ? VeylValue(true) : VeylValue(VeylDelete{}));
    return map;
}

void kenntnisNichtLesbar(std::exception_ptr fehler)
{
    compat::compatLog(QStringLiteral("Kenntnisse beim Einplanen: Einstellung nicht lesbar: ") + veylFailureText(fehler));
}

void kenntnisNichtGespeichert(std::exception_ptr fehler)
{
    compat::compatLog(QStringLiteral("Kenntnisse beim Einplanen: nicht gespeichert: ") + veylFailureText(fehler));
}

void kenntnisPruefeVerwalter(const VeylSession& session)
{
    if (!session.hasAnyRole({VeylRole::owner, VeylRole::admin}))
        throw KnowledgeVisibilityRejected();
}

} // namespace

QCoro::Task<void> KnowledgeVisibilityRepository::set(bool sichtbar)
{
    VeylStore* store = &m_store;
    const VeylSession session = m_sessions.requireSession();
    kenntnisPruefeVerwalter(session);
    VeylMap map = kenntnisFeld(sichtbar);
    const QString tenant = session.tenant().value();
    co_await store->write(collections::tenants, tenant, std::move(map), session);
}

KenntnisPruefungAbschnitt::KenntnisPruefungAbschnitt(compat::Ruduvuza ruduvuza, QWidget* parent)
    : QWidget(parent), m_ruduvuza(std::move(ruduvuza))
{
    setObjectName(QStringLiteral("kenntnisPruefung"));
    const VeylLocalizations& t = veylTexts();
    m_stapel = abschnittRahmen(this, t.rosterKnowledgeTitle(), t.rosterKnowledgeIntro());
    auto* inhalt = new QWidget(m_stapel);
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(0, 0, 0, 0);
    m_nurLesen = kenntnisZeile(QStringLiteral("lock"), t.rosterKnowledgeReadOnly(),
                               QStringLiteral("kenntnisPruefungNurLesen"), inhalt);
    inhaltSpalte->addWidget(m_nurLesen);
    auto* schalterZeile = new QWidget(inhalt);
    auto* reihe = new QHBoxLayout(schalterZeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    QLabel* titel = VeylStyle::label(t.rosterKnowledgeSwitch(), "bodyMedium", schalterZeile);
    titel->setWordWrap(true);
    reihe->addWidget(titel, 1);
    m_schalter = new VeylSwitch(schalterZeile);
    m_schalter->setObjectName(QStringLiteral("kenntnisPruefungSchalter"));
    m_schalter->setAccessibleName(t.rosterKnowledgeSwitch());
    reihe->addWidget(VeylFieldHintWrap::withFieldHint(m_schalter, t.hintCompanyKnowledgeCheck(), schalterZeile));
    connect(m_schalter, &QAbstractButton::clicked, this, [this](bool an) { umschalten(an); });
    inhaltSpalte->addWidget(schalterZeile);
    inhaltSpalte->addWidget(kenntnisZeile(QStringLiteral("privacy_tip"), t.rosterKnowledgeReaders(),
                                          QStringLiteral("kenntnisPruefungLeserecht"), inhalt));
    m_stapel->addWidget(inhalt);

    anzeigen();
    if (m_ruduvuza.speicher() && m_ruduvuza.sessions())
        detach(ladenLauf(QPointer<KenntnisPruefungAbschnitt>(this), m_ruduvuza), this,
               QStringLiteral("Kenntnisse beim Einplanen laden"));
}

bool KenntnisPruefungAbschnitt::darf() const
{
    return kenntnisVerwalter(m_ruduvuza.sitzung());
}

void KenntnisPruefungAbschnitt::anzeigen()
{
    m_stapel->setCurrentIndex(m_wert ? 1 : 0);
    m_nurLesen->setVisible(!darf());
    {
        const QSignalBlocker stumm(m_schalter);
        m_schalter->setChecked(m_wert.value_or(false));
    }
    m_schalter->setEnabled(m_wert && darf() && !m_beschaeftigt);
    Q_EMIT geaendert();
}

QCoro::Task<void> KenntnisPruefungAbschnitt::ladenLauf(QPointer<KenntnisPruefungAbschnitt> self,
                                                      compat::Ruduvuza ruduvuza)
{
    bool wert = false;
    std::exception_ptr fehler;
    try {
        veyl::roster::TenantRosterSettingsRepository settings(*ruduvuza.speicher(), *ruduvuza.sessions());
        const veyl::roster::TenantRosterSettings own = co_await settings.own();
        wert = own.knowledgeVisibleToManagement;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        kenntnisNichtLesbar(fehler);
    if (!self)
        co_return;
    self->m_wert = wert;
    self->anzeigen();
}

void KenntnisPruefungAbschnitt::umschalten(bool neu)
{
    if (!m_ruduvuza.speicher() || !m_ruduvuza.sessions() || !m_wert || *m_wert == neu || m_beschaeftigt) {
        anzeigen();
        return;
    }
    const bool vorher = *m_wert;
    m_wert = neu;
    m_beschaeftigt = true;
    anzeigen();
    detach(speichernLauf(QPointer<KenntnisPruefungAbschnitt>(this), m_ruduvuza, neu, vorher), this,
           QStringLiteral("Kenntnisse beim Einplanen speichern"));
}

QCoro::Task<void> KenntnisPruefungAbschnitt::speichernLauf(QPointer<KenntnisPruefungAbschnitt> self,
                                                          compat::Ruduvuza ruduvuza, bool neu, bool vorher)
{
    std::exception_ptr fehler;
    try {
        KnowledgeVisibilityRepository repository(*ruduvuza.speicher(), *ruduvuza.sessions());
        co_await repository.set(neu);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        kenntnisNichtGespeichert(fehler);
    if (!self)
        co_return;
    self->m_beschaeftigt = false;
    if (fehler)
        self->m_wert = vorher;
    self->anzeigen();
    const VeylLocalizations& t = veylTexts();
    meldung(self, fehler ? t.rosterKnowledgeSaveFailed() : t.rosterKnowledgeSaved());
}

} // namespace veyl::legacy::roster_admin
