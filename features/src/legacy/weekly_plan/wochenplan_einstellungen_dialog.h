#pragma once

#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_einstellungen.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QSlider;

namespace veyl {
class VeylChip;
class VeylSwitch;
} // namespace veyl

namespace veyl::legacy::weekly_plan {

// What the view sheet works with: it keeps no settings of its own, reads
// the page's settings and filter afresh on every refresh and hands each
// change to the page at once.
struct EinstellungenAufrufe {
    // Applies a new settings value (the page takes, stores and redraws it).
    std::function<void(const WochenplanEinstellungen&)> uebernehmen;
    std::function<WochenplanEinstellungen()> einstellungen;
    std::function<WochenplanFilter()> filter;
    // The employee list comes from the colleague directory: inactive
    // accounts cannot be shown.
    bool nurKollegen = false;
    // Sets the page's row sort.
    std::function<void(SortOption)> sortierungSetzen;
    // The device is a phone: landscape can be forced.
    bool telefon = false;
};

// The column width slider: 36 to 400 in 91 steps of 4; the row cap slider:
// 52 to 300 in 31 steps of 8.
struct EinstellungenRegler {
    double minimum;
    double maximum;
    int schritte;

    double schritt() const { return (maximum - minimum) / schritte; }
    // The slider position of a value, clamped into the range.
    int position(double wert) const;
    double wert(int position) const;
};
inline constexpr EinstellungenRegler kSpaltenRegler{36, 400, 91};
inline constexpr EinstellungenRegler kZeilenRegler{52, 300, 31};
// What switching off "automatic" sets.
inline constexpr double kSpaltenBreiteStandard = 120;
inline constexpr double kZeilenHoeheStandard = 220;

// The content of "Ansicht anpassen": cell form, week column width, row
// height cap, shown fields, row sort, clock seconds and the employee list.
// Every control applies its change at once through `uebernehmen` (or
// `sortierungSetzen`) and then shows what the page holds.
class WochenplanEinstellungenBlatt : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanEinstellungenBlatt(EinstellungenAufrufe aufrufe, QWidget* parent = nullptr);

    // Shows the page's current settings and filter.
    void aktualisieren();

    QAbstractButton* aufStandardKnopf() const { return m_aufStandard; }
    // "Automatisch", "Kompakt", "Mittel", "Ausführlich".
    const QList<VeylChip*>& zellenChips() const { return m_zellen; }
    VeylSwitch* breiteAuto() const { return m_breiteAuto; }
    QSlider* breiteRegler() const { return m_breiteRegler; }
    QLabel* breiteWert() const { return m_breiteWert; }
    VeylSwitch* hoeheAuto() const { return m_hoeheAuto; }
    QSlider* hoeheRegler() const { return m_hoeheRegler; }
    QLabel* hoeheWert() const { return m_hoeheWert; }
    // "Ort", "Tätigkeit", "EVU", "Zeit", "Hotel".
    const QList<VeylChip*>& feldChips() const { return m_felder; }
    QComboBox* sortierung() const { return m_sortierung; }
    VeylSwitch* uhrSekunden() const { return m_sekunden; }
    QLabel* kollegenHinweis() const { return m_kollegenHinweis; }
    VeylSwitch* inaktive() const { return m_inaktive; }
    QLabel* inaktiveUntertitel() const { return m_inaktiveUntertitel; }
    VeylSwitch* alleKonten() const { return m_alleKonten; }
    // Only on a phone.
    VeylSwitch* querformat() const { return m_querformat; }

private:
    void setzen(const WochenplanEinstellungen& neu);

    EinstellungenAufrufe m_aufrufe;
    QAbstractButton* m_aufStandard = nullptr;
    QList<VeylChip*> m_zellen;
    VeylSwitch* m_breiteAuto = nullptr;
    QWidget* m_breiteZeile = nullptr;
    QSlider* m_breiteRegler = nullptr;
    QLabel* m_breiteWert = nullptr;
    VeylSwitch* m_hoeheAuto = nullptr;
    QWidget* m_hoeheZeile = nullptr;
    QSlider* m_hoeheRegler = nullptr;
    QLabel* m_hoeheWert = nullptr;
    QList<VeylChip*> m_felder;
    QComboBox* m_sortierung = nullptr;
    VeylSwitch* m_sekunden = nullptr;
    QLabel* m_kollegenHinweis = nullptr;
    VeylSwitch* m_inaktive = nullptr;
    QLabel* m_inaktiveUntertitel = nullptr;
    VeylSwitch* m_alleKonten = nullptr;
    VeylSwitch* m_querformat = nullptr;
};

// Opens the sheet over the page (modal, at most 560 wide and 85 % of the
// window's height) and completes when it is closed; every change is
// applied by then.
[[nodiscard]] QCoro::Task<void> einstellungenZeigen(QPointer<QWidget> kontext, EinstellungenAufrufe aufrufe);

} // namespace veyl::legacy::weekly_plan
