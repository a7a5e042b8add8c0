#pragma once

#include "repository/veyl_repository.h"

#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl {

// The user's calendar settings ("users/<user>/calendar_settings/main").
struct CalendarSettings {
    bool showTitleInReminder = false;
    // One of the seven reminder languages, or none.
    std::optional<QString> language;
    bool showDuties = true;
    bool dutiesInFeed = false;
    std::optional<DateTime> updatedAt;
    // Whether the values come from a stored document.
    bool stored = false;

    // "de", "en", "fr", "nl", "pl", "cs", "da".
    static bool isLanguage(const std::optional<QString>& code);

    // Language, updatedAt and the stored flag stay.
    CalendarSettings copyWith(std::optional<bool> showTitleInReminder, std::optional<bool> showDuties = {},
                              std::optional<bool> dutiesInFeed = {}) const;

    bool operator==(const CalendarSettings&) const = default;
};

size_t qHash(const CalendarSettings& settings, size_t seed = 0);

// Reads the one settings document "main" and writes partial updates.
class CalendarSettingsCodec final : public VeylCodec<CalendarSettings> {
public:
    static inline const QString kId = QStringLiteral("main");

    // VeylFieldError ("id", "unbekannt") for any other document.
    CalendarSettings read(const VeylDocument& document) const override;
    VeylMap write(const CalendarSettings& settings) const override;
    std::optional<QString> idOf(const CalendarSettings&) const override { return kId; }

    // Only the given values (a language only when it is one) and always
    // "updatedAt" = server time.
    static VeylMap writeFields(std::optional<bool> dutiesInFeed, std::optional<QString> language,
                               std::optional<bool> showDuties, std::optional<bool> showTitleInReminder);
};

const CalendarSettingsCodec& calendarSettingsCodec();

} // namespace veyl
