#include "reading/uic_number_scanner.h"

#include "reading/uic_countries.h"

#include "rail/wagon_number.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace veyl::reading {

namespace {

using rail::UicCheckDigit;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QChar misreadDigit(QChar c)
{
    switch (c.unicode()) {
    case u'O': case u'o': case u'Q': return u'0';
    case u'I': case u'l': case u'|': return u'1';
    case u'Z': case u'z': return u'2';
    case u'S': case u's': return u'5';
    case u'G': return u'6';
    case u'B': return u'8';
    default: return c;
    }
}

const QRegularExpression& keeperMarkingPattern()
{
    static const QRegularExpression re(QStringLiteral(u"\\b([A-Z]{1,3})-(?=[A-ZÄÖÜ])"));
    return re;
}

// Two, two, four, three digits and the check digit with bounded gaps.
const QRegularExpression& structuredPattern()
{
    static const QRegularExpression re(
        QStringLiteral("(\\d{2})(\\D{0,14})(\\d{2})(\\D{0,14})(\\d{4})(\\D{0,6})(\\d{3})(\\D{0,3})(\\d)"));
    return re;
}

// Exchange code (maybe beside TEN or RIV) and serial part on one line.
const QRegularExpression& exchangeAndSerialLine()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{2}) *(?:TEN|RIV)? *(\\d{4})(\\D{0,3})(\\d{3})(\\D{0,3})(\\d)\\b"));
    return re;
}

const QRegularExpression& twoPairsLine()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})[ \\t]+(\\d{2})$"));
    return re;
}

const QRegularExpression& countryBesideKeeper()
{
    static const QRegularExpression re(QStringLiteral("(\\d{2}) *([A-Z]{1,3})-"));
    return re;
}

const QRegularExpression& exchangeAloneLine()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})(?: *(?:TEN|RIV))?$"));
    return re;
}

const QRegularExpression& serialPattern()
{
    static const QRegularExpression re(QStringLiteral("(\\d{4})(\\D{0,3})(\\d{3})(\\D{0,3})(\\d)"));
    return re;
}

// Codes in the order first seen, each once: a repeated code adds only
// candidates equal to earlier ones, which never beat them.
void addOnce(std::vector<QString>& codes, const QString& code)
{
    for (const QString& known : codes) {
        if (known == code) return;
    }
    codes.push_back(code);
}

class CandidateRace {
public:
    explicit CandidateRace(std::optional<QString> keeperCountry) : m_keeperCountry(std::move(keeperCountry)) {}

    void consider(QStringView digits, bool structured, bool hyphen, int bonus)
    {
        if (!UicCheckDigit::isValid(digits)) return;
        const QStringView country = digits.mid(2, 2);
        const bool known = UicCountries::isKnownCode(country);
        if (!structured && !known) return;
        int score = bonus;
        if (structured) score += 4;
        if (hyphen) score += 3;
        if (known) score += 2;
        if (QStringLiteral("012348").contains(digits[0])) score += 1;
        if (m_keeperCountry) score += country == *m_keeperCountry ? 6 : -6;
        if (score > m_bestScore) {
            m_bestScore = score;
            m_best = digits.toString();
        }
    }

    int bestScore() const { return m_bestScore; }
    const QString& best() const { return m_best; }

private:
    std::optional<QString> m_keeperCountry;
    int m_bestScore = -999;
    QString m_best;
};

struct StructuredMatch {
    QString digits;
    bool hyphen = false;
};

} // namespace

QString UicNumberScanner::normalizeDigits(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool firstLine = true;
    for (QStringView line : text.tokenize(u'\n')) {
        if (!firstLine) out.append(u'\n');
        firstLine = false;
        bool firstWord = true;
        qsizetype start = 0;
        const qsizetype size = line.size();
        while (start < size) {
            while (start < size && (line[start] == u' ' || line[start] == u'\t')) ++start;
            qsizetype end = start;
            while (end < size && line[end] != u' ' && line[end] != u'\t') ++end;
            if (end == start) break;
            const QStringView word = line.mid(start, end - start);
            if (!firstWord) out.append(u' ');
            firstWord = false;
            qsizetype digits = 0;
            for (QChar c : word) digits += isDigit(c) ? 1 : 0;
            if (word.size() >= 2 && digits * 2 >= word.size()) {
                for (QChar c : word) out.append(misreadDigit(c));
            } else {
                out.append(word);
            }
            start = end;
        }
    }
    return out;
}

std::optional<QString> UicNumberScanner::countryFromKeeperMarking(QStringView text)
{
    auto it = keeperMarkingPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (auto code = UicCountries::codeOfLetters(match.capturedView(1))) return code;
    }
    return std::nullopt;
}

QString UicNumberScanner::read(QStringView text)
{
    if (text.isEmpty()) return {};
    const QString normalised = normalizeDigits(text);
    const std::optional<QString> keeperCountry = countryFromKeeperMarking(normalised);
    CandidateRace race(keeperCountry);

    // Numbers written in their groups anywhere in the text, across lines.
    std::vector<StructuredMatch> structured;
    auto it = structuredPattern().globalMatch(normalised);
    while (it.hasNext()) {
        const auto m = it.next();
        StructuredMatch found{m.captured(1) + m.captured(3) + m.captured(5) + m.captured(7) + m.captured(9),
                              m.capturedView(8).contains(u'-')};
        race.consider(found.digits, true, found.hyphen, 0);
        structured.push_back(std::move(found));
    }

    // The parts of a number spread over lines.
    std::vector<QString> exchanges;
    std::vector<QString> countries;
    std::optional<QString> serial;
    bool serialHyphen = false;
    for (QStringView rawLine : QStringView(normalised).tokenize(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty()) continue;

        if (const auto m = exchangeAndSerialLine().match(line); m.hasMatch()) {
            addOnce(exchanges, m.captured(1));
            if (!serial) serial = m.captured(2) + m.captured(4) + m.captured(6);
            serialHyphen = m.capturedView(5).contains(u'-');
            continue;
        }
        if (const auto m = twoPairsLine().match(line); m.hasMatch()) {
            QString exchange = m.captured(1);
            QString country = m.captured(2);
            // Recognition may read the two pairs in the wrong order.
            if (keeperCountry && country != *keeperCountry && exchange == *keeperCountry) std::swap(exchange, country);
            addOnce(exchanges, exchange);
            addOnce(countries, country);
            continue;
        }
        bool countryFound = false;
        auto besideKeeper = countryBesideKeeper().globalMatch(line);
        while (besideKeeper.hasNext()) {
            const auto m = besideKeeper.next();
            const QString digits = m.captured(1);
            if (UicCountries::codeOfLetters(m.capturedView(2)) || UicCountries::isKnownCode(digits)) {
                addOnce(countries, digits);
                countryFound = true;
                break;
            }
        }
        if (countryFound) continue;
        if (const auto m = exchangeAloneLine().match(line); m.hasMatch()) {
            addOnce(exchanges, m.captured(1));
            continue;
        }
        if (const auto m = serialPattern().match(line); m.hasMatch()) {
            if (!serial) {
                serial = m.captured(1) + m.captured(3) + m.captured(5);
                serialHyphen = m.capturedView(4).contains(u'-');
            }
        }
    }
    if (!exchanges.empty() && serial) {
        std::vector<QString> countryCodes = countries;
        if (countryCodes.empty() && keeperCountry) countryCodes.push_back(*keeperCountry);
        for (const QString& exchange : exchanges) {
            for (const QString& country : countryCodes) race.consider(exchange + country + *serial, true, serialHyphen, 4);
        }
    }

    // Every run of twelve digits of the whole text, except those that begin
    // like a year of this century.
    const QString digits = UicCheckDigit::digitsOnly(normalised);
    for (qsizetype i = 0; i + 12 <= digits.size(); ++i) {
        const QStringView run = QStringView(digits).mid(i, 12);
        if (run.startsWith(u"202")) continue;
        race.consider(run, false, false, 0);
    }

    if (race.bestScore() > 0) return race.best();

    // A number clearly written as one (groups and a hyphen before the check
    // digit) is returned even with a wrong check digit, so the user can
    // repair it.
    for (const StructuredMatch& found : structured) {
        const QStringView country = QStringView(found.digits).mid(2, 2);
        if (!found.hyphen || !UicCountries::isKnownCode(country)) continue;
        if (keeperCountry && country != *keeperCountry) continue;
        return found.digits;
    }
    return {};
}

} // namespace veyl::reading
