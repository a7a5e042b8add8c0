#include "email_address.h"

#include "value/veyl_value.h"

#include <QRegularExpression>

namespace veyl::directory::EmailAddress {

QString normalize(const QString& text)
{
    static const QLatin1String kMailto("mailto:");
    QString s = text.trimmed();
    if (s.startsWith(kMailto, Qt::CaseInsensitive))
        s = s.mid(kMailto.size()).trimmed();
    return s.toLower();
}

bool isValid(const QString& text)
{
    static const QRegularExpression kPattern(QStringLiteral("\\A[^@\\s]+@[^@\\s]+\\.[^@\\s]+\\z"));
    return text.size() <= kMaxLength && kPattern.match(text).hasMatch();
}

std::optional<QString> tryParse(const VeylValue& value)
{
    if (!value.isText())
        return std::nullopt;
    QString address = normalize(value.toText());
    if (!isValid(address))
        return std::nullopt;
    return address;
}

} // namespace veyl::directory::EmailAddress
