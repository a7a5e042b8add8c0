#pragma once

#include <QString>

#include <optional>

namespace veyl::damage {

// Whether a damage was found new or was already there; stored as "Neu"/"Alt".
enum class DamageAge { fresh, existing };

enum class DamageCause { force, wear, thirdParty, unknown };

// Who takes the damaged wagon over.
enum class DamageHandover { avvRailUndertaking, nonAvvRailUndertaking, sidingRailway };

// The damage labels found on or attached to a wagon. `r1` stops the wagon
// from running.
enum class DamageSampleSheet { u, i, k, m, r1, setOut };

inline constexpr DamageSampleSheet kDamageSampleSheets[] = {DamageSampleSheet::u,  DamageSampleSheet::i,
                                                            DamageSampleSheet::k,  DamageSampleSheet::m,
                                                            DamageSampleSheet::r1, DamageSampleSheet::setOut};

enum class LoadState { loaded, empty };

// When the wagon goes to the workshop.
enum class WorkshopTiming { beforeUnloading, afterUnloading };

// "Neu" / "Alt".
QString storedCode(DamageAge age);
// "U", "I", "K", "M", "R1", "Aussetzen".
QString storedLabel(DamageSampleSheet sheet);
// "Beladen" / "Leer".
QString storedCode(LoadState state);
// "Vor" / "Nach Entladung".
QString storedCode(WorkshopTiming timing);

// Exact stored texts only; anything else is absent.
std::optional<DamageSampleSheet> damageSampleSheetFromLabel(const QString& label);
std::optional<LoadState> loadStateFromCode(const QString& code);
std::optional<WorkshopTiming> workshopTimingFromCode(const QString& code);

// One damage line of a protocol.
struct DamageEntry {
    // The dotted code from the damage catalogue.
    QString code;
    // The defect as entered.
    QString defect;
    DamageAge age = DamageAge::fresh;

    bool operator==(const DamageEntry&) const = default;
};

// Status of a technical wagon inspection in the user's history.
enum class WtuProtocolStatus { draft, done };

// "entwurf" for a draft; finished inspections carry "abgeschlossen".
QString storedCode(WtuProtocolStatus status);
// `draft` for exactly "entwurf", `done` for anything else (also none), so
// entries written with another code stay readable.
WtuProtocolStatus wtuProtocolStatusFromCode(const std::optional<QString>& code);

} // namespace veyl::damage
