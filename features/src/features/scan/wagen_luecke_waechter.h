#pragma once

#include "reading/skipped_wagon_detector.h"
#include "time/date_time.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace veyl::scan {

// A notice that a wagon may have been skipped. This build evaluates no
// skipped wagons, so none is ever produced.
struct ScanSkippedNotice {
    bool operator==(const ScanSkippedNotice&) const = default;
};

// The skipped-wagon watcher of a wagon-list editor: told of every wagon
// appended, of re-ordered, replaced and cleared lists, of open scanners, of
// the page's visibility and of the application's state, it records each
// appended wagon with its active time and expected length. It is active
// while the application is in front and the page visible or a scanner
// open; its active time stands still while it is not. `geaendert` tells its
// listeners; after `close` it does nothing more.
class WagenLueckeWaechter : public QObject {
    Q_OBJECT
public:
    struct Umgebung {
        // The clock; the system's by default.
        std::function<DateTime()> jetzt;
        // The setting "scan_skipped_wagon_hint" (yes when absent or when
        // the preferences cannot be read).
        std::function<bool()> hinweisEinstellung;
    };

    explicit WagenLueckeWaechter(Umgebung umgebung = {}, QObject* parent = nullptr);
    ~WagenLueckeWaechter() override;

    // Registers for the application's state once and reads the setting once.
    void open();
    // A wagon was appended: recorded with the active time while hints are
    // wanted. Never a notice in this build. Nothing here waits (the step
    // counter has no sensor), so the call is a plain one.
    std::optional<ScanSkippedNotice> wagonAppended(bool inserted, std::optional<double> laenge, const QString& nummer,
                                                   const std::optional<QString>& gattung);
    // The list was re-ordered, shortened or replaced: a new measurement.
    void reanchor();
    // The list was cleared.
    void reset();
    void setScannerOpen(bool offen);
    void setPageVisible(bool sichtbar);
    // Only "resumed" (active) and "inactive" count.
    void didChangeAppLifecycleState(Qt::ApplicationState zustand);
    // From now on the watcher records nothing and tells nobody.
    void close();
    // Closes without waiting and releases the watcher later.
    void dispose();

    // --- State, for the editors and tests -----------------------------------
    bool aktiv() const;
    // Now minus the inactive spells so far.
    DateTime aktiveZeit() const;
    bool hinweisAn() const { return m_hinweisAn; }
    bool einstellungenGeladen() const { return m_einstellungenGeladen; }
    bool beobachtet() const { return m_beobachtet; }
    bool gestartet() const { return m_gestartet; }
    bool geschlossen() const { return m_geschlossen; }
    int offeneScanner() const { return m_offeneScanner; }
    bool schrittzaehlerLaeuft() const { return m_zaehlerLaeuft; }
    const std::optional<QString>& letzteNummer() const { return m_letzteNummer; }
    const std::optional<ScanSkippedNotice>& hinweis() const { return m_hinweis; }
    const reading::SkippedWagonDetector& detektor() const { return m_detektor; }

signals:
    void geaendert();

private:
    void aktualisieren();
    void melden();

    Umgebung m_u;
    reading::SkippedWagonDetector m_detektor;
    bool m_hinweisAn = true;
    bool m_einstellungenGeladen = false;
    bool m_beobachtet = false;
    bool m_gestartet = false;
    bool m_appVorne = true;
    bool m_seiteSichtbar = true;
    int m_offeneScanner = 0;
    Duration m_pausiert{0};
    std::optional<DateTime> m_pauseSeit;
    // The step counter has no sensor here: asked to run, it only notes it.
    bool m_zaehlerLaeuft = false;
    std::optional<qint64> m_schrittwert;
    std::optional<QString> m_letzteNummer;
    std::optional<ScanSkippedNotice> m_hinweis;
    bool m_geschlossen = false;
    QMetaObject::Connection m_lebenslauf;
};

// The watcher's bar in the editor's body. This build has no notice to
// show, so it is an empty area without size that follows the watcher.
class WagenLueckeLeiste : public QWidget {
    Q_OBJECT
public:
    explicit WagenLueckeLeiste(WagenLueckeWaechter* waechter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // How often it rebuilt after the watcher changed (tests).
    int aufbauten() const { return m_aufbauten; }

private:
    int m_aufbauten = 0;
};

// The watcher's switch among the editor's tools: empty, without size.
class WagenLueckeSchalter : public QWidget {
    Q_OBJECT
public:
    explicit WagenLueckeSchalter(WagenLueckeWaechter* waechter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace veyl::scan
