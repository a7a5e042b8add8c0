#pragma once

#include "day_document/day_status.h"
#include "tokens/veyl_tokens.h"

#include <QString>

#include <optional>
#include <vector>

namespace veyl {

struct VeylColors;

namespace roster_ui {

// How a roster day's status is shown in the overviews and the weekly plan:
// a letter code for compact cells, an icon (by its icon-font name), a tone
// for light and dark themes and the cell colours. Standby days have a
// presentation of their own. All eight are constants.
struct DayStatusDarstellung {
    day_document::DayStatus status;
    bool istBereitschaft = false;
    QString kuerzel;
    QString symbol;
    VeylTone ton;
    // None for the working day: its views draw those cells in their own colours.
    std::optional<VeylRosterStatusColors> farben;

    // The standby presentation for a standby working day, else the status's;
    // the flag does nothing for the other statuses.
    static const DayStatusDarstellung& fuerTag(day_document::DayStatus status, bool istBereitschaftstag);
    // The eight presentations: the seven statuses in order, then standby.
    static const std::vector<DayStatusDarstellung>& alle();

    // The classic views' status word in capitals ("FREI" also for a
    // requested day off); empty for the working day and standby.
    QString klassischerText() const;
    // The colour role of the tone for the theme's brightness, always at the
    // standard contrast level against the roster page background.
    VeylColorRole rolle(const VeylColors& colors) const;
};

} // namespace roster_ui
} // namespace veyl
