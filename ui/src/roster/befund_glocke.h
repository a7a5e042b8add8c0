#pragma once

#include "day_document/shift_plausibility.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace veyl::roster_ui {

// The findings bell of the roster views: a warning symbol with a soft glow,
// red when a warning is among the findings (and then pulsing), orange for
// notices only, with the number of findings in a badge when there is more
// than one. Hidden, taking no space, while there are no findings; a click
// runs the tap action (the views open the day's findings with it).
class BefundGlocke : public QWidget {
    Q_OBJECT
public:
    explicit BefundGlocke(QWidget* parent = nullptr);
    ~BefundGlocke() override;

    // Re-runs the pulse control: starts the pulse when a warning appeared,
    // stops it and lets the glow rest when none is left.
    void setBefunde(std::vector<day_document::Befund> befunde);
    const std::vector<day_document::Befund>& befunde() const { return m_befunde; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // None: the number of findings and " Hinweis(e) zu dieser Erfassung".
    void setTooltipText(std::optional<QString> text);

    bool hatWarnung() const;
    // Red accent with a warning, else orange accent, of the current theme.
    QColor farbe() const;
    bool zeigtZaehler() const { return m_befunde.size() > 1; }
    bool pulsiert() const;
    // 0 at rest, up to 1 at the height of a pulse.
    double pulsWert() const { return m_pulsWert; }
    // The glow's opacity, spread and blur for a pulse value.
    struct Glow {
        double opacity;
        double spread;
        double blur;
    };
    static Glow glowFor(double pulsWert);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void steuerePuls();
    void updateTooltip();

    std::vector<day_document::Befund> m_befunde;
    std::function<void()> m_onTap;
    std::optional<QString> m_tooltip;
    QVariantAnimation* m_puls;
    double m_pulsWert = 0;
};

} // namespace veyl::roster_ui
