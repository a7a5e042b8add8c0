#include "reading/uic_countries.h"

#include <array>
#include <utility>

namespace veyl::reading {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 35> kLetterCodes = {{
    {"D", "80"},   {"A", "81"},   {"CH", "85"},  {"NL", "84"},  {"B", "88"},
    {"F", "87"},   {"I", "83"},   {"L", "82"},   {"DK", "86"},  {"S", "74"},
    {"N", "76"},   {"FIN", "10"}, {"GB", "70"},  {"E", "71"},   {"P", "94"},
    {"PL", "51"},  {"CZ", "54"},  {"SK", "56"},  {"H", "55"},   {"RO", "53"},
    {"BG", "52"},  {"HR", "78"},  {"SLO", "79"}, {"SRB", "72"}, {"TR", "75"},
    {"GR", "73"},  {"MK", "65"},  {"ME", "62"},  {"RUS", "20"}, {"BY", "21"},
    {"UA", "22"},  {"LT", "24"},  {"LV", "25"},  {"EST", "26"}, {"IRL", "60"},
}};

constexpr std::array<std::pair<int, int>, 9> kKnownCodeRanges = {{
    {10, 10}, {20, 33}, {40, 44}, {49, 49}, {50, 62}, {65, 68}, {70, 76}, {78, 88}, {90, 99},
}};

} // namespace

std::optional<QString> UicCountries::codeOfLetters(QStringView letters)
{
    for (const auto& [key, code] : kLetterCodes) {
        if (letters == QLatin1String(key)) return QString::fromLatin1(code);
    }
    return std::nullopt;
}

bool UicCountries::isKnownCode(QStringView code)
{
    if (code.size() != 2) return false;
    const QChar first = code[0], second = code[1];
    if (first < u'0' || first > u'9' || second < u'0' || second > u'9') return false;
    const int value = (first.unicode() - '0') * 10 + (second.unicode() - '0');
    for (const auto& [low, high] : kKnownCodeRanges) {
        if (value >= low && value <= high) return true;
    }
    return false;
}

} // namespace veyl::reading
