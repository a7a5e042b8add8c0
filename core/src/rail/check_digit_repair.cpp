#include "rail/check_digit_repair.h"

#include <algorithm>
#include <utility>

namespace veyl::rail {

bool CheckDigitCandidate::isTypicalMisreading() const
{
    static constexpr std::pair<int, int> kPairs[] = {
        {1, 7}, {3, 8}, {5, 6}, {0, 8}, {0, 6}, {0, 9}, {6, 8}, {8, 9}, {3, 5}, {1, 4},
    };
    const int low = std::min(oldDigit, newDigit);
    const int high = std::max(oldDigit, newDigit);
    return std::any_of(std::begin(kPairs), std::end(kPairs),
                       [&](const auto& pair) { return pair.first == low && pair.second == high; });
}

QString CheckDigitCandidate::toString() const
{
    return QStringLiteral("CheckDigitCandidate(%1, Stelle %2)").arg(number.digits()).arg(position);
}

std::vector<CheckDigitCandidate> CheckDigitRepair::candidates(QStringView twelveDigits)
{
    std::vector<CheckDigitCandidate> out;
    if (twelveDigits.size() != 12 || UicCheckDigit::digitsOnly(twelveDigits).size() != 12
        || UicCheckDigit::isValid(twelveDigits)) {
        return out;
    }
    QString trial = twelveDigits.toString();
    for (qsizetype position = 0; position < 12; ++position) {
        const QChar original = trial[position];
        const int oldDigit = original.unicode() - '0';
        for (int digit = 0; digit <= 9; ++digit) {
            if (digit == oldDigit) continue;
            trial[position] = QLatin1Char(char('0' + digit));
            if (UicCheckDigit::isValid(trial)) {
                out.push_back({*WagonNumber::tryParse(trial), int(position), oldDigit, digit});
            }
        }
        trial[position] = original;
    }
    return out;
}

} // namespace veyl::rail
