#pragma once

#include "legacy/wagon_list_pro/wagen_sortierung.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

struct WagonCopyResult;

class WagonListLightScreenState;

// What the per-wagon actions of the light editor need of the page and of
// the world outside; `standard` fills the members left empty with the
// program's own dialogs and pages, a test puts its own in their place.
struct LightWagenSeite {
    // The detail page of the wagon at the position (the screen's own step).
    std::function<void(int)> detailseite;
    // Deletes the wagon at the position with the undo offer.
    std::function<void(int)> loeschen;
    // The detail page over one new wagon record; the edited record or none.
    std::function<QCoro::Task<std::optional<VeylMap>>(VeylMap)> einWagen;
    // Appends a finished wagon (cache, braked weight, watcher told).
    std::function<void(VeylMap)> neuerWagen;
    // The remark dialog: position from 1, "Wagennummer", "Sonstiges RID";
    // the entered text or none.
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, int, QString, QString)> bemerkung;
    // The copy dialog with the number shown and the source record.
    std::function<QCoro::Task<std::optional<WagonCopyResult>>(QPointer<QWidget>, QString, VeylMap)> kopieren;
    // Opens the damage protocol with its prefill; nothing comes back.
    std::function<void(QPointer<QWidget>, VeylMap)> schadprotokoll;

    // The members left empty: the editor's own steps and the program's
    // dialogs and pages.
    static LightWagenSeite standard(LightWagenSeite gegeben, WagonListLightScreenState& zustand);
};

// The light editor's actions on one wagon of its list (brake, remark, copy
// into a new wagon, damage protocol) and the reorder steps of its sort mode,
// over the editor's state. Every step after a wait asks the state whether
// the page is still shown.
class LightWagenAktionen : public QObject {
    Q_OBJECT
public:
    LightWagenAktionen(WagonListLightScreenState& zustand, QWidget* seite, LightWagenSeite umgebung,
                       QObject* parent = nullptr);
    ~LightWagenAktionen() override;

    LightWagenSeite& umgebung() { return m_u; }

    // --- One wagon ------------------------------------------------------------------
    // "OFF", "TOGGLE", "P" or "G" on the record; one change step.
    void bremseAmWagen(const WagenSatz& wagen, const QString& modus);
    void bremseAn(int index, const QString& modus);
    [[nodiscard]] QCoro::Task<void> showRemarkDialog(int index);
    [[nodiscard]] QCoro::Task<void> showCopyOptionsDialog(int index);
    void navigateToDamageProtocolLight(int index);
    // The damage protocol's prefill for the wagon at the index.
    VeylMap schadprotokollDaten(int index) const;

    // --- Sort mode --------------------------------------------------------------------
    // On: no wagon marked, positions numbered afresh, the table view left.
    // Off: the keyboard focus released; typed positions are dropped.
    void sortierenUmschalten(bool an);
    void onReorderLight(int alt, int neu);
    // The typed order; none when applied, else the message (shown in ochre).
    std::optional<QString> reihungUebernehmen();
    // Yes when the marked wagon moved.
    bool markiertenSchieben(int schritt);
    bool reverseWagonList();
    bool undoLastReorder();

private:
    void nachUmordnen();

    WagonListLightScreenState& m_z;
    QPointer<QWidget> m_seite;
    LightWagenSeite m_u;
};

} // namespace veyl::legacy::wagon_list_pro
