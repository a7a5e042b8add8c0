#include "calendar_settings.h"

namespace veyl {

bool CalendarSettings::isLanguage(const std::optional<QString>& code)
{
    static const QStringList languages{"de", "en", "fr", "nl", "pl", "cs", "da"};
    return code && languages.contains(*code);
}

CalendarSettings CalendarSettings::copyWith(std::optional<bool> showTitle, std::optional<bool> duties,
                                            std::optional<bool> inFeed) const
{
    CalendarSettings copy = *this;
    copy.showTitleInReminder = showTitle.value_or(showTitleInReminder);
    copy.showDuties = duties.value_or(showDuties);
    copy.dutiesInFeed = inFeed.value_or(dutiesInFeed);
    return copy;
}

size_t qHash(const CalendarSettings& s, size_t seed)
{
    return qHashMulti(seed, s.showTitleInReminder, s.language.value_or(QString()), s.language.has_value(),
                      s.showDuties, s.dutiesInFeed,
                      s.updatedAt ? s.updatedAt->microsecondsSinceEpoch() : qint64(-1), s.updatedAt.has_value(),
                      s.stored);
}

CalendarSettings CalendarSettingsCodec::read(const VeylDocument& document) const
{
    if (document.id() != kId)
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("id"), QStringLiteral("unbekannt"));
    const VeylMap& data = document.data();
    CalendarSettings settings;
    settings.showTitleInReminder = data.value(u"showTitleInReminder").isTrue();
    const VeylValue& language = data.value(u"language");
    if (language.isText() && CalendarSettings::isLanguage(language.toText()))
        settings.language = language.toText();
    const VeylValue& duties = data.value(u"showDuties");
    settings.showDuties = !(duties.isBool() && !duties.toBool());
    settings.dutiesInFeed = data.value(u"dutiesInFeed").isTrue();
    if (data.value(u"updatedAt").isTimestamp())
        settings.updatedAt = data.value(u"updatedAt").toTimestamp();
    settings.stored = true;
    return settings;
}

VeylMap CalendarSettingsCodec::write(const CalendarSettings& settings) const
{
    return writeFields(settings.dutiesInFeed, settings.language, settings.showDuties, settings.showTitleInReminder);
}

VeylMap CalendarSettingsCodec::writeFields(std::optional<bool> dutiesInFeed, std::optional<QString> language,
                                           std::optional<bool> showDuties, std::optional<bool> showTitleInReminder)
{
    VeylMap map;
    if (showTitleInReminder)
        map.insert(QStringLiteral("showTitleInReminder"), *showTitleInReminder);
    if (CalendarSettings::isLanguage(language))
        map.insert(QStringLiteral("language"), *language);
    if (showDuties)
        map.insert(QStringLiteral("showDuties"), *showDuties);
    if (dutiesInFeed)
        map.insert(QStringLiteral("dutiesInFeed"), *dutiesInFeed);
    map.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    return map;
}

const CalendarSettingsCodec& calendarSettingsCodec()
{
    static const CalendarSettingsCodec codec;
    return codec;
}

} // namespace veyl
