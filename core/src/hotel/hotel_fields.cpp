#include "hotel_fields.h"

#include "directory/email_address.h"
#include "value/veyl_value.h"

#include <QRegularExpression>

namespace veyl::hotel::HotelFields {

places::HotelSource sourceOf(const VeylMap& record)
{
    return places::parseHotelSource(record.value(u"source"));
}

std::optional<places::GeoPosition> positionOf(const VeylMap& record)
{
    return places::GeoPosition::tryParse(record.value(u"lat"), record.value(u"lon"));
}

std::optional<QString> emailOf(const VeylMap& record)
{
    if (record.contains(u"email"))
        return directory::EmailAddress::tryParse(record.value(u"email"));
    const VeylValue& notes = record.value(u"notes");
    if (notes.isText())
        return legacyEmailOf(notes.toText());
    return std::nullopt;
}

std::optional<QString> legacyEmailOf(const QString& notes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QString prefix = QStringLiteral("E-Mail:");
    for (const QString& line : notes.split(lineBreak)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(prefix))
            return directory::EmailAddress::tryParse(VeylValue(trimmed.mid(prefix.size())));
    }
    return std::nullopt;
}

} // namespace veyl::hotel::HotelFields
