#include "legacy/roster_admin/dienstplan_modus_abschnitt.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "async/veyl_detach.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "roster/roster_settings_repository.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

namespace {

using ::veyl::roster::RosterEditMode;

constexpr RosterEditMode kModusReihe[] = {RosterEditMode::locked, RosterEditMode::withReason,
                                          RosterEditMode::selfEntry};

QString modusLabel(const VeylLocalizations& t, RosterEditMode modus)
{
    switch (modus) {
    case RosterEditMode::locked:
        return t.rosterEditModeLocked();
    case RosterEditMode::withReason:
        return t.rosterEditModeWithReason();
    case RosterEditMode::selfEntry:
        return t.rosterEditModeSelfEntry();
    }
    return {};
}

QString modusHinweis(const VeylLocalizations& t, RosterEditMode modus)
{
    switch (modus) {
    case RosterEditMode::locked:
        return t.hintOptionRosterEditLocked();
    case RosterEditMode::withReason:
        return t.hintOptionRosterEditWithReason();
    case RosterEditMode::selfEntry:
        return t.hintOptionRosterEditSelfEntry();
    }
    return {};
}

} // namespace

DienstplanModusAbschnitt::DienstplanModusAbschnitt(compat::Ruduvuza ruduvuza, QWidget* parent)
    : QWidget(parent), m_ruduvuza(std::move(ruduvuza))
{
    setObjectName(QStringLiteral("dienstplanModus"));
    const VeylLocalizations& t = veylTexts();
    m_stapel = abschnittRahmen(this, t.rosterEditModeTitle(), t.rosterEditModeHint());
    auto* felder = new QWidget(m_stapel);
    auto* felderSpalte = new QVBoxLayout(felder);
    felderSpalte->setContentsMargins(0, 4, 0, 0);
    felderSpalte->setSpacing(12);
    felderSpalte->addWidget(modusFeld(Gruppe::kastelor, t.rosterEditModeKastelor(), QStringLiteral("engineering"), felder));
    felderSpalte->addWidget(modusFeld(Gruppe::lokfuehrer, t.rosterEditModeDrivers(), QStringLiteral("train"), felder));
    m_stapel->addWidget(felder);

    anzeigen();
    if (m_ruduvuza.speicher() && m_ruduvuza.sessions())
        detach(ladenLauf(QPointer<DienstplanModusAbschnitt>(this), m_ruduvuza), this,
               QStringLiteral("Bearbeitung des Dienstplans laden"));
}

QWidget* DienstplanModusAbschnitt::modusFeld(Gruppe gruppe, const QString& label, const QString& icon,
                                             QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("dienstplanModus-") + label);
    box->setAccessibleName(label);
    auto* hinweise = new VeylOptionHints(box);
    for (RosterEditMode modus : kModusReihe) {
        box->addItem(modusLabel(t, modus), QVariant::fromValue(int(modus)));
        hinweise->setHint(box->count() - 1, modusHinweis(t, modus));
    }
    connect(box, &QComboBox::activated, this, [this, box, gruppe](int index) {
        _setzen(gruppe, RosterEditMode(box->itemData(index).toInt()));
    });
    (gruppe == Gruppe::kastelor ? m_kastelorFeld : m_lokfuehrerFeld) = box;
    auto* rahmen = new VeylInputFrame(label, box);
    rahmen->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    rahmen->setEmpty(false);
    rahmen->controlRow()->insertWidget(0, new VeylIconView(icon, 20, rahmen));
    return VeylFieldHintWrap::withFieldHint(rahmen, t.rosterEditModeHint(), parent);
}

bool DienstplanModusAbschnitt::darf() const
{
    const std::optional<VeylSession> session = m_ruduvuza.sitzung();
    return session && session->hasAnyRole({VeylRole::owner, VeylRole::admin});
}

void DienstplanModusAbschnitt::anzeigen()
{
    const bool bekannt = m_kastelor && m_lokfuehrer;
    m_stapel->setCurrentIndex(bekannt ? 1 : 0);
    const bool aenderbar = bekannt && darf() && !m_beschaeftigt;
    for (auto [box, modus] : {std::pair{m_kastelorFeld, m_kastelor}, std::pair{m_lokfuehrerFeld, m_lokfuehrer}}) {
        const QSignalBlocker stumm(box);
        box->setCurrentIndex(box->findData(int(modus.value_or(RosterEditMode::withReason))));
        box->setEnabled(aenderbar);
    }
    Q_EMIT geaendert();
}

QCoro::Task<void> DienstplanModusAbschnitt::ladenLauf(QPointer<DienstplanModusAbschnitt> self,
                                                     compat::Ruduvuza ruduvuza)
{
    RosterEditMode kastelor = RosterEditMode::withReason;
    RosterEditMode lokfuehrer = RosterEditMode::withReason;
    try {
        veyl::roster::TenantRosterSettingsRepository settings(*ruduvuza.speicher(), *ruduvuza.sessions());
        const veyl::roster::TenantRosterSettings own = co_await settings.own();
        kastelor = own.kastelorEditMode;
        lokfuehrer = own.driverEditMode;
    } catch (...) {
        // An unreadable tenant shows the default for both groups.
        kastelor = RosterEditMode::withReason;
        lokfuehrer = RosterEditMode::withReason;
    }
    if (!self)
        co_return;
    self->m_kastelor = kastelor;
    self->m_lokfuehrer = lokfuehrer;
    self->anzeigen();
}

void DienstplanModusAbschnitt::_setzen(Gruppe gruppe, RosterEditMode modus)
{
    if (!m_ruduvuza.speicher() || !m_ruduvuza.sessions() || !m_kastelor || !m_lokfuehrer || m_beschaeftigt ||
        !darf()) {
        anzeigen();
        return;
    }
    const RosterEditMode alterKastelor = *m_kastelor;
    const RosterEditMode alterLokfuehrer = *m_lokfuehrer;
    if ((gruppe == Gruppe::kastelor ? alterKastelor : alterLokfuehrer) == modus)
        return;
    (gruppe == Gruppe::kastelor ? m_kastelor : m_lokfuehrer) = modus;
    m_beschaeftigt = true;
    anzeigen();
    detach(speichernLauf(QPointer<DienstplanModusAbschnitt>(this), m_ruduvuza, *m_kastelor, *m_lokfuehrer,
                         alterKastelor, alterLokfuehrer),
           this, QStringLiteral("Bearbeitung des Dienstplans speichern"));
}

QCoro::Task<void> DienstplanModusAbschnitt::speichernLauf(QPointer<DienstplanModusAbschnitt> self,
                                                         compat::Ruduvuza ruduvuza, RosterEditMode kastelor,
                                                         RosterEditMode lokfuehrer, RosterEditMode alterKastelor,
                                                         RosterEditMode alterLokfuehrer)
{
    std::exception_ptr fehler;
    try {
        veyl::roster::RosterEditModeRepository repository(*ruduvuza.speicher(), *ruduvuza.sessions());
        co_await repository.save(lokfuehrer, kastelor);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    self->m_beschaeftigt = false;
    if (fehler) {
        self->m_kastelor = alterKastelor;
        self->m_lokfuehrer = alterLokfuehrer;
    }
    self->anzeigen();
    meldung(self, fehler ? veylFailureText(fehler) : veylTexts().rosterEditModeSaved());
}

} // namespace veyl::legacy::roster_admin
