#pragma once

#include "legacy/wagon_list_pro/pro_cockpit.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace veyl::legacy::wagon_list_pro {

class ProStammdatenAbgleich;
struct KopierMeldung;
struct ScanKiAnbindung;
class WagonListProPageState;

// The entry values of the page state as one `ProEingabe`, and back: the
// texts go through the state's setText (an unchanged text changes nothing).
ProEingabe eingabeAus(const WagonListProPageState& zustand);
void eingabeIn(WagonListProPageState& zustand, const ProEingabe& eingabe);

// Binds the cockpit's sections, the look-up and the save to the full
// editor's page state: the sections show the state's entry, every edit goes
// back into the state, the look-up fills it and keeps the state's cache.
class ProCockpitAnbindung : public QObject {
    Q_OBJECT
public:
    enum class Teil { nummer, technik, sonstiges, bremse, extras };

    ProCockpitAnbindung(WagonListProPageState& zustand, QWidget* seite);
    // Removes the sections it made; the state they show must still be there.
    ~ProCockpitAnbindung() override;

    // A section over the state, made once; the page places it.
    QWidget* teil(Teil teil, QWidget* parent);
    ProCockpitUmgebung& umgebung() { return m_umgebung; }
    ProStammdatenAbgleich& stammdaten() { return *m_stammdaten; }

    // The save button. Yes when the wagon went into the list.
    [[nodiscard]] QCoro::Task<bool> speichern();
    // A listed wagon loaded into the entry; a position outside the list is ignored.
    void zumBearbeiten(int position);
    // The state changed from elsewhere (draft, reset, clearing): the sections follow.
    void ausZustand();
    void fokus(EingabeFeld feld);
    // The brake-switch scan ("Scan" of the brake section).
    [[nodiscard]] QCoro::Task<void> bremsScan();
    // The copy dialog over a listed wagon: its chosen values go into the
    // entry for a new wagon (any editing ends).
    [[nodiscard]] QCoro::Task<void> kopierDialog(int index);
    // A number chosen in the wagon search: into the number field, looked
    // up, then the field gets the focus. Nothing once the binding is gone.
    [[nodiscard]] static QCoro::Task<void> nummerNachschlagen(QPointer<ProCockpitAnbindung> anbindung, QString nummer);

private:
    void geaendert();
    // The copy hooks of the cockpit (source, digits, template, values, extras).
    void kopierenAnbinden();
    void kopierMeldung(const KopierMeldung& meldung);
    // The entry written into the state; the state's echo is not taken back meanwhile.
    void inZustand();
    void aktualisieren();

    WagonListProPageState& m_zustand;
    QPointer<QWidget> m_seite;
    ProEingabe m_eingabe;
    ProCockpitUmgebung m_umgebung;
    ProStammdatenAbgleich* m_stammdaten;
    QList<QPointer<ProCockpitAbschnitt>> m_teile;
    // The list a running save works on; written back into the state at once.
    QList<VeylMap> m_liste;
    bool m_schreibt = false;
    std::shared_ptr<ScanKiAnbindung> m_ki;
};

} // namespace veyl::legacy::wagon_list_pro
