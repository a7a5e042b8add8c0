#include "features/scan/wagen_luecke_waechter.h"

#include "legacy/compat/legacy_di.h"

#include "prefs/preferences.h"

#include <QGuiApplication>
#include <QSizePolicy>

#include <algorithm>

namespace veyl::scan {

namespace {

bool wlHinweisAusEinstellungen()
{
    try {
        if (const prefs::Preferences* prefs = compat::LegacyDi::find<prefs::Preferences>())
            return prefs->getBool(QStringLiteral("scan_skipped_wagon_hint")).value_or(true);
    } catch (...) {
    }
    return true;
}

void wlOhneGroesse(QWidget* w)
{
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->setFixedSize(0, 0);
}

} // namespace

WagenLueckeWaechter::WagenLueckeWaechter(Umgebung umgebung, QObject* parent)
    : QObject(parent), m_u(std::move(umgebung))
{
    if (!m_u.jetzt)
        m_u.jetzt = &DateTime::now;
    if (!m_u.hinweisEinstellung)
        m_u.hinweisEinstellung = &wlHinweisAusEinstellungen;
}

WagenLueckeWaechter::~WagenLueckeWaechter()
{
    QObject::disconnect(m_lebenslauf);
}

bool WagenLueckeWaechter::aktiv() const
{
    return m_appVorne && (m_seiteSichtbar || m_offeneScanner > 0);
}

DateTime WagenLueckeWaechter::aktiveZeit() const
{
    const DateTime jetzt = m_u.jetzt();
    Duration pause = m_pausiert;
    if (m_pauseSeit)
        pause += jetzt - *m_pauseSeit;
    return jetzt - pause;
}

void WagenLueckeWaechter::melden()
{
    if (!m_geschlossen)
        emit geaendert();
}

void WagenLueckeWaechter::aktualisieren()
{
    if (m_geschlossen)
        return;
    const bool istAktiv = aktiv();
    if (!istAktiv && !m_pauseSeit) {
        m_pauseSeit = m_u.jetzt();
    } else if (istAktiv && m_pauseSeit) {
        m_pausiert += m_u.jetzt() - *m_pauseSeit;
        m_pauseSeit.reset();
    }
    if (m_hinweisAn && m_gestartet && istAktiv)
        m_zaehlerLaeuft = true;
}

void WagenLueckeWaechter::open()
{
    if (!m_beobachtet && qGuiApp) {
        m_lebenslauf = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                               &WagenLueckeWaechter::didChangeAppLifecycleState);
        m_beobachtet = true;
    }
    if (m_einstellungenGeladen || m_geschlossen)
        return;
    // The device preferences answer at once.
    const bool an = m_u.hinweisEinstellung();
    m_einstellungenGeladen = true;
    m_hinweisAn = an;
    aktualisieren();
    melden();
}

std::optional<ScanSkippedNotice> WagenLueckeWaechter::wagonAppended(bool inserted, std::optional<double> laenge,
                                                                    const QString& nummer,
                                                                    const std::optional<QString>& gattung)
{
    m_hinweis.reset();
    if (m_geschlossen)
        return std::nullopt;
    if (m_hinweisAn) {
        if (!m_gestartet) {
            m_gestartet = true;
            aktualisieren();
        }
        m_letzteNummer = nummer;
        const DateTime zeit = aktiveZeit();
        // The step counter has no sensor: no reading.
        m_schrittwert.reset();
        m_detektor.recordScan(zeit, inserted, laenge, gattung);
    }
    melden();
    return std::nullopt;
}

void WagenLueckeWaechter::reanchor()
{
    m_detektor.reanchor();
    m_letzteNummer.reset();
    m_hinweis.reset();
    m_schrittwert.reset();
    melden();
}

void WagenLueckeWaechter::reset()
{
    reanchor();
    m_gestartet = false;
    aktualisieren();
}

void WagenLueckeWaechter::setScannerOpen(bool offen)
{
    m_offeneScanner = offen ? m_offeneScanner + 1 : std::max(0, m_offeneScanner - 1);
    aktualisieren();
}

void WagenLueckeWaechter::setPageVisible(bool sichtbar)
{
    if (m_seiteSichtbar == sichtbar)
        return;
    m_seiteSichtbar = sichtbar;
    aktualisieren();
}

void WagenLueckeWaechter::didChangeAppLifecycleState(Qt::ApplicationState zustand)
{
    if (zustand == Qt::ApplicationActive)
        m_appVorne = true;
    else if (zustand == Qt::ApplicationInactive)
        m_appVorne = false;
    else
        return;
    aktualisieren();
}

void WagenLueckeWaechter::close()
{
    m_geschlossen = true;
    if (m_beobachtet) {
        QObject::disconnect(m_lebenslauf);
        m_beobachtet = false;
    }
    m_schrittwert.reset();
    // Stopping the step counter: there is no sensor to let go of.
    m_zaehlerLaeuft = false;
}

void WagenLueckeWaechter::dispose()
{
    close();
    deleteLater();
}

WagenLueckeLeiste::WagenLueckeLeiste(WagenLueckeWaechter* waechter, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wagenLueckeLeiste"));
    wlOhneGroesse(this);
    if (waechter)
        connect(waechter, &WagenLueckeWaechter::geaendert, this, [this] {
            ++m_aufbauten;
            updateGeometry();
        });
}

WagenLueckeSchalter::WagenLueckeSchalter(WagenLueckeWaechter* waechter, QWidget* parent) : QWidget(parent)
{
    Q_UNUSED(waechter);
    setObjectName(QStringLiteral("wagenLueckeSchalter"));
    wlOhneGroesse(this);
}

} // namespace veyl::scan
