#include "reading/keeper_marking_scanner.h"

#include "reading/uic_countries.h"

#include <QRegularExpression>

namespace veyl::reading {

namespace {

const QRegularExpression& markingPattern()
{
    static const QRegularExpression re(
        QStringLiteral(u"(?<![A-Za-zÄÖÜäöüß])([A-Z]{1,3})-([A-ZÄÖÜ]{2,5})(?![a-zA-Zäöü])"));
    return re;
}

} // namespace

QString KeeperMarkingScanner::read(QStringView text)
{
    if (text.trimmed().isEmpty()) return {};
    auto it = markingPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (UicCountries::codeOfLetters(m.capturedView(1))) return m.captured(1) + u'-' + m.captured(2);
    }
    return {};
}

QString KeeperMarkingScanner::markingOnly(QStringView marking)
{
    const qsizetype hyphen = marking.indexOf(u'-');
    return hyphen < 0 ? marking.toString() : marking.mid(hyphen + 1).toString();
}

} // namespace veyl::reading
