#pragma once

#include "legacy/wagon_list_pro/pro_cockpit.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_stammdaten_abgleich.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace veyl {
struct VeylSnackBarMessage;
}

namespace veyl::legacy::wagon_list_pro {

// What the wagon entry needs of the full editor's page.
struct ProEintragSeite {
    // The page's wagon list; it outlives the entry.
    QList<VeylMap>* wagen = nullptr;
    std::function<bool()> angezeigt;
    std::function<void(const VeylSnackBarMessage&)> meldung;
    // Removes the messages on screen.
    std::function<void()> meldungenWeg;
    std::function<void()> entwurfSpeichern;
    // The list changed: re-anchor the watcher, write the draft, validate.
    std::function<void()> listePruefen;
    // The skipped-wagon watcher: length (none for 0), eleven digits, type.
    std::function<void(std::optional<double>, QString, QString)> wagenAngehaengt;
    // The header's load and dangerous-goods presets.
    std::function<QString()> globalLadung;
    std::function<QString()> globalRid;
    std::function<void(bool)> beschaeftigt;
};

// The wagon entry of the full editor in one piece: the entry values, the
// master-data look-up with its cache and lock, the cockpit on screen, and
// the page operations around them (save, reset, loading a listed wagon).
class ProWagenEintrag : public QObject {
    Q_OBJECT
public:
    ProWagenEintrag(ProEintragSeite seite, StammdatenZugang zugang, QWidget* seitenWidget);

    ProEingabe& eingabe() { return m_eingabe; }
    ProStammdatenAbgleich& stammdaten() { return *m_stammdaten; }
    // The cockpit; its environment takes the page's further actions
    // (speech input, scans, copying, keeper search).
    ProCockpit* cockpit() const { return m_cockpit; }
    std::optional<int> editingIndex() const { return m_editingIndex; }
    int kopierOffset() const { return m_kopierOffset; }
    void setKopierOffset(int offset);
    // The eleven digits a scan confirmed as a wanted duplicate.
    void setDoppeltBestaetigt(std::optional<QString> elfZiffern) { m_doppeltBestaetigt = std::move(elfZiffern); }
    bool autoVorschau() const { return m_autoVorschau; }
    void setAutoVorschau(bool an);

    // The save button. Yes when the wagon went into the list.
    [[nodiscard]] QCoro::Task<bool> speichern();
    // "Reset": clears the entry (the presets refill load and remark), ends
    // the editing and puts the cursor into the number field.
    void zuruecksetzen();
    // Loads a listed wagon into the entry; a position outside the list is ignored.
    void zumBearbeiten(int position);
    // Shows the entry as it is now.
    void aktualisieren();
    // Sends the inspector to an input.
    void fokus(EingabeFeld feld);

private:
    ProEintragSeite m_seite;
    QPointer<QWidget> m_seitenWidget;
    ProEingabe m_eingabe;
    ProStammdatenAbgleich* m_stammdaten;
    ProCockpit* m_cockpit;
    std::optional<int> m_editingIndex;
    int m_kopierOffset = 0;
    std::optional<QString> m_doppeltBestaetigt;
    bool m_autoVorschau = true;
};

} // namespace veyl::legacy::wagon_list_pro
