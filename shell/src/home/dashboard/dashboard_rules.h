#pragma once

#include "home/layout/veyl_home_layout.h"
#include "home/menu/veyl_menu.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
struct VeylAppSpec;
} // namespace veyl

namespace veyl::dashboard {

// The start page's rules: which destinations and cards it shows and how its
// grids are measured. Pure; the page applies them at every rebuild.

// A home card on the board with the size the layout gives it.
struct BoardPair {
    VeylHomeCardSize size = VeylHomeCardSize::large;
    VeylHomeCard card;
};

// Consecutive board cards of one size: a row of tiles or a block of cards.
struct BoardGroup {
    VeylHomeCardSize size = VeylHomeCardSize::large;
    QList<VeylHomeCard> cards;
};

// What the page shows, computed from the menu, the active roles, the
// application specification (none outside a shell scope) and the home layout
// controller (may be absent).
struct DashboardSets {
    QStringList allowed;
    QStringList pinned;
    QStringList suggestions;
    QStringList frequent;
    QStringList recent;
    bool showFrequent = true;
    bool showRecent = true;
    QList<VeylHomeCard> cards;
    QList<BoardPair> board;
    // Two or more cards: the page may grow to 1920 wide, else 720.
    bool wide = false;
};

// The keys of the usage rows in the menu state's hidden home rows.
inline constexpr const char* kFrequentRow = "frequent";
inline constexpr const char* kRecentRow = "recent";
// The id that is never a tile: the start page itself.
inline constexpr const char* kDashboardId = "dashboard";

DashboardSets dashboardSets(const VeylMenu& menu, const QSet<QString>& activeRoles, const VeylAppSpec* spec,
                            const VeylHomeLayoutController* layout);

// The suggested destinations: the specification's bottom bar destinations,
// then the recents, then the favourites; each once, known to the menu, and
// not hidden unless always visible. No limit.
QStringList vorschlaege(const VeylMenu& menu, const VeylAppSpec* spec);

// Tile grid: floor(width / 130) columns clamped to 3 … 8.
int rasterSpalten(int availableWidth);
// The width of one tile with 10 pixels between columns.
int kachelBreite(int availableWidth, int columns);

// Home board: 4 columns from 1560, 3 from 1080, 2 from 680, else 1; never
// more than the maximum when one is given.
int boardSpalten(int width, std::optional<int> maximum);
// Small card tiles per row: floor((width + 12) / 192) clamped to 2 … 8.
int kachelnJeZeile(int width);
// The width of one small card tile with 12 pixels between tiles.
int boardKachelBreite(int width, int tiles);
// The board pairs cut into runs of the same size, in order.
QList<BoardGroup> boardGroups(const QList<BoardPair>& pairs);

// The widest the page content grows.
int maxContentWidth(bool wide);

} // namespace veyl::dashboard
