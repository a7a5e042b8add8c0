#include "calendar_home_card.h"

#include "home/catalog/placeholder_page.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

namespace veyl::calendar {

VeylHomeCard calendarHomeCard()
{
    VeylHomeCard card;
    card.id = QStringLiteral("calendar");
    // Until the calendar is built, both forms of the card are the placeholder.
    card.cardBuilder = [](QWidget* parent) {
        return new VeylPlaceholderPage(veylTexts().calendarTitle(), QStringLiteral("CalendarCard"), parent);
    };
    card.tileBuilder = [](QWidget* parent) {
        return new VeylPlaceholderPage(veylTexts().calendarTitle(), QStringLiteral("CalendarTile"), parent);
    };
    card.label = [](const VeylLocalizations& t) { return t.calendarTitle(); };
    card.description = [](const VeylLocalizations& t) { return t.calendarCardHint(); };
    card.icon = {QStringLiteral("event_note"), VeylGlyphStyle::outlined};
    card.defaultSize = VeylHomeCardSize::large;
    card.sizes = {VeylHomeCardSize::small, VeylHomeCardSize::large};
    card.fullWidth = false;
    card.hideable = true;
    card.movable = true;
    return card;
}

} // namespace veyl::calendar
