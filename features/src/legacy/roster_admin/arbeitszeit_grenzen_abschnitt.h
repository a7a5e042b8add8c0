#pragma once

#include "legacy/compat/ruduvuza.h"

#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QStackedWidget;

namespace veyl {
class VeylBanner;
class VeylIconButton;
class VeylInputFrame;
} // namespace veyl

namespace veyl::legacy::roster_admin {

// The section "Grenzwerte der Hinweise zur Arbeitszeit": the tenant's seven
// working-time limits, each with its statutory value beside it, a choice on
// the limit's grid and a way back to the statutory value. Only the
// company's admin or the owner changes them; everyone else sees them
// read-only. The values are read once when the section is first shown (the
// statutory ones, with a banner, when they cannot be read); a change shows at
// once and is replaced by what the store holds afterwards, or rolled back
// when the write fails.
class ArbeitszeitGrenzenAbschnitt : public QWidget {
    Q_OBJECT
public:
    explicit ArbeitszeitGrenzenAbschnitt(compat::Ruduvuza ruduvuza = {}, QWidget* parent = nullptr);

    // From this width on the rows flow in two columns.
    static constexpr int kZweiSpaltenAb = 720;
    static constexpr int kAbstand = 12;

    // None while loading.
    const std::optional<working_time::WorkingTimeLimits>& grenzen() const { return m_grenzen; }
    bool ersatzwerte() const { return m_ersatz; }
    // The limit whose save is running.
    std::optional<working_time::WorkingTimeLimit> speichert() const { return m_speichert; }
    int generation() const { return m_generation; }
    int spalten() const { return m_spalten; }
    bool darf() const;

    QComboBox* auswahl(working_time::WorkingTimeLimit grenze) const;
    VeylIconButton* zuruecksetzenKnopf(working_time::WorkingTimeLimit grenze) const;

    // What the choice field and the reset button do.
    void _setzen(working_time::WorkingTimeLimit grenze, Duration wert);
    void _zuruecksetzen(working_time::WorkingTimeLimit grenze);

Q_SIGNALS:
    // The shown values, the fallback flag or the saving mark changed.
    void geaendert();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Zeile {
        QWidget* zeile = nullptr;
        QComboBox* auswahl = nullptr;
        VeylIconButton* zurueck = nullptr;
        VeylBanner* laxer = nullptr;
    };
    enum class Art { setzen, zuruecksetzen };

    QWidget* zeileBauen(working_time::WorkingTimeLimit grenze, QWidget* parent);
    void anzeigen();
    void spaltenOrdnen();
    void _laden();
    void _speichern(working_time::WorkingTimeLimit grenze, Art art, const working_time::WorkingTimeLimits& alt,
                    const working_time::WorkingTimeLimits& neu);
    void zeigen(const working_time::WorkingTimeLimits& grenzen);
    static QCoro::Task<void> ladenLauf(QPointer<ArbeitszeitGrenzenAbschnitt> self, compat::Ruduvuza ruduvuza);
    static QCoro::Task<void> speichernLauf(QPointer<ArbeitszeitGrenzenAbschnitt> self, compat::Ruduvuza ruduvuza,
                                          working_time::WorkingTimeLimit grenze, Art art, Duration wert,
                                          working_time::WorkingTimeLimits alt);

    compat::Ruduvuza m_ruduvuza;
    std::optional<working_time::WorkingTimeLimits> m_grenzen;
    bool m_ersatz = false;
    std::optional<working_time::WorkingTimeLimit> m_speichert;
    int m_generation = 0;
    bool m_geladen = false;
    int m_spalten = 1;

    QStackedWidget* m_stapel = nullptr;
    VeylBanner* m_ersatzBanner = nullptr;
    VeylBanner* m_nurLesen = nullptr;
    QGridLayout* m_raster = nullptr;
    std::array<Zeile, 7> m_zeilen;
};

} // namespace veyl::legacy::roster_admin
