#include "legacy/roster_admin/arbeitszeit_grenzen_abschnitt.h"

#include "legacy/compat/compat_log.h"
#include "legacy/roster_admin/dienstplan_meldungen.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "roster/roster_settings_repository.h"
#include "roster/tenant_roster_settings.h"
#include "roster/working_time_limits_repository.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::legacy::roster_admin {

namespace {

using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;
using working_time::WorkingTimeLimitsRejection;

QString grenzeLabel(WorkingTimeLimit grenze, const VeylLocalizations& t)
{
    switch (grenze) {
    case WorkingTimeLimit::minRest:
        return t.rosterLimitsMinRest();
    case WorkingTimeLimit::firstBreakAfter:
        return t.rosterLimitsFirstBreakAfter();
    case WorkingTimeLimit::firstBreak:
        return t.rosterLimitsFirstBreak();
    case WorkingTimeLimit::secondBreakAfter:
        return t.rosterLimitsSecondBreakAfter();
    case WorkingTimeLimit::secondBreak:
        return t.rosterLimitsSecondBreak();
    case WorkingTimeLimit::maxUninterrupted:
        return t.rosterLimitsMaxUninterrupted();
    case WorkingTimeLimit::maxDaily:
        return t.rosterLimitsMaxDaily();
    }
    return {};
}

QString grenzeHilfe(WorkingTimeLimit grenze, const VeylLocalizations& t)
{
    switch (grenze) {
    case WorkingTimeLimit::minRest:
        return t.hintCompanyWorkingTimeMinRest();
    case WorkingTimeLimit::firstBreakAfter:
        return t.hintCompanyWorkingTimeFirstBreakAfter();
    case WorkingTimeLimit::firstBreak:
        return t.hintCompanyWorkingTimeFirstBreak();
    case WorkingTimeLimit::secondBreakAfter:
        return t.hintCompanyWorkingTimeSecondBreakAfter();
    case WorkingTimeLimit::secondBreak:
        return t.hintCompanyWorkingTimeSecondBreak();
    case WorkingTimeLimit::maxUninterrupted:
        return t.hintCompanyWorkingTimeMaxUninterrupted();
    case WorkingTimeLimit::maxDaily:
        return t.hintCompanyWorkingTimeMaxDaily();
    }
    return {};
}

// A moon for the rest, a timer for the thresholds, a cup for the breaks, an
// hourglass for the stretch, a calendar day for the daily maximum.
QString grenzeIcon(WorkingTimeLimit grenze)
{
    switch (grenze) {
    case WorkingTimeLimit::minRest:
        return QStringLiteral("bedtime");
    case WorkingTimeLimit::firstBreakAfter:
    case WorkingTimeLimit::secondBreakAfter:
        return QStringLiteral("timer");
    case WorkingTimeLimit::firstBreak:
    case WorkingTimeLimit::secondBreak:
        return QStringLiteral("coffee");
    case WorkingTimeLimit::maxUninterrupted:
        return QStringLiteral("hourglass_bottom");
    case WorkingTimeLimit::maxDaily:
        return QStringLiteral("today");
    }
    return {};
}

qint64 grenzeMinuten(Duration wert)
{
    return std::chrono::duration_cast<std::chrono::minutes>(wert).count();
}

bool grenzenVerwalter(const std::optional<VeylSession>& session)
{
    return session && session->hasAnyRole({VeylRole::owner, VeylRole::admin});
}

void grenzenLadenFehler(std::exception_ptr fehler)
{
    compat::compatLog(QStringLiteral("Grenzwerte der Arbeitszeit nicht lesbar: ") + veylFailureText(fehler));
}

// The debug line of a failed save: refusals are "abgewiesen", everything
// else "nicht gespeichert".
void grenzeNichtGespeichert(WorkingTimeLimit grenze, std::exception_ptr fehler, bool abgewiesen)
{
    compat::compatLog(QStringLiteral("Grenzwert ") + working_time::name(grenze)
                      + (abgewiesen ? QStringLiteral(" abgewiesen: ") : QStringLiteral(" nicht gespeichert: "))
                      + veylFailureText(fehler));
}

// The rejection a failure carries, if it is one.
std::optional<WorkingTimeLimitsRejection> grenzeAbweisung(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const veyl::roster::WorkingTimeLimitsRejected& abgewiesen) {
        return abgewiesen.reason();
    } catch (...) {
        return std::nullopt;
    }
}

struct GeleseneGrenzen {
    WorkingTimeLimits grenzen;
    bool ersatz = false;
};

// The tenant's limits; the statutory ones with the fallback mark when they
// cannot be read.
QCoro::Task<GeleseneGrenzen> grenzenLesen(compat::Ruduvuza ruduvuza)
{
    GeleseneGrenzen ergebnis;
    if (!ruduvuza.speicher() || !ruduvuza.sessions()) {
        ergebnis.ersatz = true;
        co_return ergebnis;
    }
    std::exception_ptr fehler;
    try {
        veyl::roster::TenantRosterSettingsRepository settings(*ruduvuza.speicher(), *ruduvuza.sessions());
        const veyl::roster::TenantRosterSettings own = co_await settings.own();
        ergebnis.grenzen = own.workingTimeLimits;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        grenzenLadenFehler(fehler);
        ergebnis.grenzen = WorkingTimeLimits::statutory();
        ergebnis.ersatz = true;
    }
    co_return ergebnis;
}

} // namespace

ArbeitszeitGrenzenAbschnitt::ArbeitszeitGrenzenAbschnitt(compat::Ruduvuza ruduvuza, QWidget* parent)
    : QWidget(parent), m_ruduvuza(std::move(ruduvuza))
{
    setObjectName(QStringLiteral("arbeitszeitGrenzen"));
    const VeylLocalizations& t = veylTexts();
    m_stapel = abschnittRahmen(this, t.rosterLimitsTitle(), t.rosterLimitsIntro());
    auto* inhalt = new QWidget(m_stapel);
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(0, 4, 0, 0);
    inhaltSpalte->setSpacing(8);
    m_ersatzBanner = new VeylBanner(VeylBannerLevel::info, t.rosterLimitsFallback(), inhalt);
    m_ersatzBanner->setObjectName(QStringLiteral("arbeitszeitGrenzenErsatz"));
    inhaltSpalte->addWidget(m_ersatzBanner);
    VeylBanner::Options schloss;
    schloss.icon = QStringLiteral("lock");
    m_nurLesen = new VeylBanner(VeylBannerLevel::info, t.rosterLimitsReadOnly(), schloss, inhalt);
    m_nurLesen->setObjectName(QStringLiteral("arbeitszeitGrenzenNurLesen"));
    inhaltSpalte->addWidget(m_nurLesen);
    auto* raster = new QWidget(inhalt);
    m_raster = new QGridLayout(raster);
    m_raster->setContentsMargins(0, 0, 0, 0);
    m_raster->setHorizontalSpacing(kAbstand);
    m_raster->setVerticalSpacing(kAbstand);
    for (WorkingTimeLimit grenze : working_time::kWorkingTimeLimits)
        zeileBauen(grenze, raster);
    inhaltSpalte->addWidget(raster);
    m_stapel->addWidget(inhalt);

    spaltenOrdnen();
    anzeigen();
}

QWidget* ArbeitszeitGrenzenAbschnitt::zeileBauen(WorkingTimeLimit grenze, QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    const QString name = working_time::name(grenze);
    Zeile& z = m_zeilen[std::size_t(grenze)];
    z.zeile = new QWidget(parent);
    z.zeile->setObjectName(QStringLiteral("arbeitszeitGrenze-") + name);
    auto* spalte = new QVBoxLayout(z.zeile);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    z.auswahl = new QComboBox;
    z.auswahl->setAccessibleName(grenzeLabel(grenze, t));
    connect(z.auswahl, &QComboBox::activated, this, [this, grenze](int index) {
        QComboBox* box = m_zeilen[std::size_t(grenze)].auswahl;
        _setzen(grenze, std::chrono::minutes(box->itemData(index).toLongLong()));
    });
    auto* rahmen = new VeylInputFrame(grenzeLabel(grenze, t), z.auswahl);
    rahmen->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    rahmen->setEmpty(false);
    rahmen->controlRow()->insertWidget(0, new VeylIconView(grenzeIcon(grenze), 20, rahmen));
    rahmen->setHelpText(t.rosterLimitsStatutory(warnDauer(working_time::statutoryValue(grenze), t)));
    // The statutory line takes at most two lines.
    QLabel* hilfe = rahmen->helpWidget();
    hilfe->setMaximumHeight(2 * hilfe->fontMetrics().lineSpacing() + 2);
    reihe->addWidget(VeylFieldHintWrap::withFieldHint(rahmen, grenzeHilfe(grenze, t), z.zeile), 1);
    z.zurueck = new VeylIconButton(QStringLiteral("restart_alt"), t.rosterLimitsReset(), z.zeile);
    z.zurueck->setObjectName(QStringLiteral("arbeitszeitGrenzeZurueck-") + name);
    connect(z.zurueck, &QAbstractButton::clicked, this, [this, grenze] { _zuruecksetzen(grenze); });
    reihe->addWidget(z.zurueck, 0, Qt::AlignTop);
    spalte->addLayout(reihe);

    VeylBanner::Options dicht;
    dicht.dense = true;
    z.laxer = new VeylBanner(VeylBannerLevel::warning, t.rosterLimitsLaxerThanLaw(), dicht, z.zeile);
    z.laxer->setObjectName(QStringLiteral("arbeitszeitGrenzeLaxer-") + name);
    spalte->addWidget(z.laxer);
    return z.zeile;
}

bool ArbeitszeitGrenzenAbschnitt::darf() const
{
    return grenzenVerwalter(m_ruduvuza.sitzung());
}

QComboBox* ArbeitszeitGrenzenAbschnitt::auswahl(WorkingTimeLimit grenze) const
{
    return m_zeilen[std::size_t(grenze)].auswahl;
}

VeylIconButton* ArbeitszeitGrenzenAbschnitt::zuruecksetzenKnopf(WorkingTimeLimit grenze) const
{
    return m_zeilen[std::size_t(grenze)].zurueck;
}

void ArbeitszeitGrenzenAbschnitt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_geladen)
        return;
    m_geladen = true;
    _laden();
}

void ArbeitszeitGrenzenAbschnitt::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    spaltenOrdnen();
}

void ArbeitszeitGrenzenAbschnitt::spaltenOrdnen()
{
    const int spalten = width() >= kZweiSpaltenAb ? 2 : 1;
    if (spalten == m_spalten && m_raster->count() == int(m_zeilen.size()))
        return;
    m_spalten = spalten;
    for (const Zeile& z : m_zeilen)
        m_raster->removeWidget(z.zeile);
    for (std::size_t i = 0; i < m_zeilen.size(); ++i)
        m_raster->addWidget(m_zeilen[i].zeile, int(i) / spalten, int(i) % spalten, Qt::AlignTop);
    m_raster->setColumnStretch(0, 1);
    m_raster->setColumnStretch(1, spalten == 2 ? 1 : 0);
}

void ArbeitszeitGrenzenAbschnitt::anzeigen()
{
    const VeylLocalizations& t = veylTexts();
    m_stapel->setCurrentIndex(m_grenzen ? 1 : 0);
    m_ersatzBanner->setVisible(m_ersatz);
    const bool darfAendern = darf();
    m_nurLesen->setVisible(!darfAendern);
    const WorkingTimeLimits gezeigt = m_grenzen.value_or(WorkingTimeLimits::statutory());
    const bool frei = m_grenzen && darfAendern && !m_speichert;
    for (WorkingTimeLimit grenze : working_time::kWorkingTimeLimits) {
        const Zeile& z = m_zeilen[std::size_t(grenze)];
        {
            const QSignalBlocker stumm(z.auswahl);
            z.auswahl->clear();
            for (Duration wert : gezeigt.choicesFor(grenze))
                z.auswahl->addItem(warnDauer(wert, t), QVariant::fromValue(grenzeMinuten(wert)));
            z.auswahl->setCurrentIndex(z.auswahl->findData(QVariant::fromValue(grenzeMinuten(gezeigt[grenze]))));
        }
        z.auswahl->setObjectName(QStringLiteral("arbeitszeitGrenzeAuswahl-") + working_time::name(grenze)
                                 + u'-' + QString::number(m_generation));
        z.auswahl->setEnabled(frei);
        z.zurueck->setEnabled(frei && !gezeigt.isStatutory(grenze));
        z.laxer->setVisible(m_grenzen && gezeigt.isLaxerThanStatutory(grenze));
    }
    Q_EMIT geaendert();
}

void ArbeitszeitGrenzenAbschnitt::zeigen(const WorkingTimeLimits& grenzen)
{
    m_grenzen = grenzen;
    ++m_generation;
    anzeigen();
}

void ArbeitszeitGrenzenAbschnitt::_laden()
{
    detach(ladenLauf(QPointer<ArbeitszeitGrenzenAbschnitt>(this), m_ruduvuza), this,
           QStringLiteral("Grenzwerte der Arbeitszeit laden"));
}

QCoro::Task<void> ArbeitszeitGrenzenAbschnitt::ladenLauf(QPointer<ArbeitszeitGrenzenAbschnitt> self,
                                                        compat::Ruduvuza ruduvuza)
{
    const GeleseneGrenzen gelesen = co_await grenzenLesen(ruduvuza);
    if (!self)
        co_return;
    self->m_ersatz = gelesen.ersatz;
    self->zeigen(gelesen.grenzen);
}

void ArbeitszeitGrenzenAbschnitt::_setzen(WorkingTimeLimit grenze, Duration wert)
{
    if (!m_grenzen || m_speichert || (*m_grenzen)[grenze] == wert || !m_grenzen->fits(grenze, wert)) {
        anzeigen();
        return;
    }
    const WorkingTimeLimits alt = *m_grenzen;
    _speichern(grenze, Art::setzen, alt, alt.withValue(grenze, wert));
}

void ArbeitszeitGrenzenAbschnitt::_zuruecksetzen(WorkingTimeLimit grenze)
{
    if (!m_grenzen || m_speichert || m_grenzen->isStatutory(grenze))
        return;
    const WorkingTimeLimits alt = *m_grenzen;
    _speichern(grenze, Art::zuruecksetzen, alt, alt.resetting(grenze));
}

void ArbeitszeitGrenzenAbschnitt::_speichern(WorkingTimeLimit grenze, Art art, const WorkingTimeLimits& alt,
                                             const WorkingTimeLimits& neu)
{
    if (!m_ruduvuza.speicher() || !m_ruduvuza.sessions()) {
        anzeigen();
        return;
    }
    m_speichert = grenze;
    zeigen(neu);
    detach(speichernLauf(QPointer<ArbeitszeitGrenzenAbschnitt>(this), m_ruduvuza, grenze, art, neu[grenze], alt),
           this, QStringLiteral("Grenzwert der Arbeitszeit speichern"));
}

QCoro::Task<void> ArbeitszeitGrenzenAbschnitt::speichernLauf(QPointer<ArbeitszeitGrenzenAbschnitt> self,
                                                            compat::Ruduvuza ruduvuza, WorkingTimeLimit grenze,
                                                            Art art, Duration wert, WorkingTimeLimits alt)
{
    std::optional<WorkingTimeLimits> gespeichert;
    std::exception_ptr fehler;
    try {
        veyl::roster::WorkingTimeLimitsRepository repository(*ruduvuza.speicher(), *ruduvuza.sessions());
        if (art == Art::setzen)
            gespeichert = co_await repository.set(grenze, wert);
        else
            gespeichert = co_await repository.reset(grenze);
    } catch (...) {
        fehler = std::current_exception();
    }
    const std::optional<WorkingTimeLimitsRejection> abweisung =
        fehler ? grenzeAbweisung(fehler) : std::optional<WorkingTimeLimitsRejection>();
    if (fehler)
        grenzeNichtGespeichert(grenze, fehler, abweisung.has_value());
    const bool widerspruch = abweisung == WorkingTimeLimitsRejection::inconsistent;
    std::optional<GeleseneGrenzen> neuGelesen;
    if (widerspruch && self)
        neuGelesen = co_await grenzenLesen(ruduvuza);
    if (!self)
        co_return;

    const VeylLocalizations& t = veylTexts();
    QString text;
    if (gespeichert) {
        // What the store returned was read from it: the statutory fallback is over.
        self->m_ersatz = false;
        self->zeigen(*gespeichert);
        const std::optional<WorkingTimeLimit> partner = working_time::partner(grenze);
        if (art == Art::zuruecksetzen && partner && !alt.isStatutory(*partner)
            && gespeichert->isStatutory(*partner))
            text = t.rosterLimitsResetWithPartner(grenzeLabel(*partner, t));
        else
            text = t.rosterLimitsSaved();
    } else if (widerspruch) {
        self->m_ersatz = neuGelesen->ersatz;
        self->zeigen(neuGelesen->grenzen);
        text = t.rosterLimitsSaveInconsistent();
    } else {
        self->zeigen(alt);
        text = t.rosterLimitsSaveFailed();
    }
    self->m_speichert.reset();
    self->anzeigen();
    meldung(self, text);
}

} // namespace veyl::legacy::roster_admin
