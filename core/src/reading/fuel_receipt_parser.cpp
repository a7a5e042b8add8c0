#include "reading/fuel_receipt_parser.h"

#include "number/veyl_number.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace veyl::reading {

namespace {

using Pattern = QRegularExpression;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

const Pattern& quantityPattern()
{
    static const Pattern re(QStringLiteral("(\\d{1,3}[.,]\\d{1,3})\\s*(?:l|ltr|liter)\\b"), kCaseless);
    return re;
}

const Pattern& pricePattern()
{
    static const Pattern re(QStringLiteral(u"(\\d[.,]\\d{2,3})\\s*(?:eur|€)?\\s*/\\s*(?:l|ltr|liter)\\b"), kCaseless);
    return re;
}

const Pattern& datePattern()
{
    static const Pattern re(QStringLiteral("\\b(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})\\b"));
    return re;
}

// 1.234,56 or 12,34 / 12.34, standing apart from other digits.
const Pattern& amountPattern()
{
    static const Pattern re(
        QStringLiteral("(?<![\\d.,])(?:\\d{1,3}(?:\\.\\d{3})+,\\d{2}|\\d{1,4}[.,]\\d{2})(?!\\d)"));
    return re;
}

const Pattern& changePattern()
{
    static const Pattern re(QStringLiteral(u"r(?:ü|ue)ckgeld"), kCaseless);
    return re;
}

const Pattern& cashPattern()
{
    static const Pattern re(QStringLiteral("\\bbar\\b|gegeben"), kCaseless);
    return re;
}

const Pattern& totalPattern()
{
    static const Pattern re(QStringLiteral("summe|gesamt|betrag|total|zu zahlen|zahlbetrag"), kCaseless);
    return re;
}

const Pattern& cardPattern()
{
    static const Pattern re(QStringLiteral("ec-?karte|girocard|kartenzahlung"), kCaseless);
    return re;
}

const Pattern& petrolWord()
{
    static const Pattern re(QStringLiteral("\\b(?:e10|e5)\\b"));
    return re;
}

const Pattern& lpgWord()
{
    static const Pattern re(QStringLiteral("\\blpg\\b"));
    return re;
}

const Pattern& cngWord()
{
    static const Pattern re(QStringLiteral("\\bcng\\b"));
    return re;
}

const Pattern& kwhWord()
{
    static const Pattern re(QStringLiteral("\\bkwh\\b"));
    return re;
}

// The fuel kind named by a lower-cased text.
std::optional<FuelKind> kindOfLowerText(const QString& text)
{
    if (text.contains(u"adblue")) return std::nullopt;
    if (text.contains(u"diesel")) return FuelKind::diesel;
    if (text.contains(u"super") || text.contains(u"benzin") || petrolWord().match(text).hasMatch()) {
        return FuelKind::petrol;
    }
    if (text.contains(u"autogas") || lpgWord().match(text).hasMatch()) return FuelKind::lpg;
    if (cngWord().match(text).hasMatch() || text.contains(u"erdgas")) return FuelKind::cng;
    if (kwhWord().match(text).hasMatch()) return FuelKind::electricity;
    return std::nullopt;
}

std::optional<double> decimal(QStringView text)
{
    QString normalised = text.toString();
    normalised.replace(u',', u'.');
    return VeylNumber::tryParseDouble(normalised);
}

double cents(double value) { return VeylNumber::round(2, value); }

QString optionalNumber(const std::optional<double>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

QString toString(FuelKind kind)
{
    switch (kind) {
    case FuelKind::diesel: return QStringLiteral("diesel");
    case FuelKind::petrol: return QStringLiteral("petrol");
    case FuelKind::lpg: return QStringLiteral("lpg");
    case FuelKind::cng: return QStringLiteral("cng");
    case FuelKind::electricity: return QStringLiteral("electricity");
    case FuelKind::adBlue: return QStringLiteral("adBlue");
    }
    return {};
}

bool FuelReceipt::isEmpty() const { return !date && !litres && !amount && !pricePerLitre; }

QString FuelReceipt::toString() const
{
    return QStringLiteral("FuelReceipt(%1, %2 l, %3 EUR, %4 EUR/l, %5)")
        .arg(date ? date->toString(Qt::ISODate) : QStringLiteral("null"), optionalNumber(litres),
             optionalNumber(amount), optionalNumber(pricePerLitre),
             kind ? reading::toString(*kind) : QStringLiteral("null"));
}

std::optional<FuelKind> FuelReceiptParser::kindOfVehicle(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return kindOfLowerText(text->toLower());
}

FuelReceipt FuelReceiptParser::parse(const QStringList& lines)
{
    FuelReceipt receipt;
    std::vector<double> changes, cash, totals, card, others;

    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) continue;
        const QString lower = line.toLower();

        if (!receipt.kind) receipt.kind = kindOfLowerText(lower);

        // AdBlue is bought at the pump too; its quantity and price are not the fuel's.
        if (!lower.contains(u"adblue")) {
            if (!receipt.litres) {
                if (const auto m = quantityPattern().match(line); m.hasMatch()) receipt.litres = decimal(m.capturedView(1));
            }
            if (!receipt.pricePerLitre) {
                if (const auto m = pricePattern().match(line); m.hasMatch()) {
                    receipt.pricePerLitre = decimal(m.capturedView(1));
                }
            }
        }

        if (!receipt.date) {
            auto dates = datePattern().globalMatch(line);
            while (dates.hasNext()) {
                const auto m = dates.next();
                const int day = m.capturedView(1).toInt();
                const int month = m.capturedView(2).toInt();
                int year = m.capturedView(3).toInt();
                if (m.capturedView(3).size() == 2) year += 2000;
                const QDate date(year, month, day);
                if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && date.isValid()) {
                    receipt.date = date;
                    break;
                }
            }
        }

        // Amounts are what is left once quantities, prices and dates are
        // taken out; each match becomes a blank so no digits are glued together.
        QString rest = line;
        rest.replace(quantityPattern(), QStringLiteral(" "));
        rest.replace(pricePattern(), QStringLiteral(" "));
        rest.replace(datePattern(), QStringLiteral(" "));
        std::vector<double> amounts;
        auto found = amountPattern().globalMatch(rest);
        while (found.hasNext()) {
            QString text = found.next().captured(0);
            if (text.contains(u',')) {
                text.remove(u'.');
                text.replace(u',', u'.');
            }
            if (const auto value = VeylNumber::tryParseDouble(text)) amounts.push_back(*value);
        }
        if (amounts.empty()) continue;

        std::vector<double>* group = nullptr;
        bool alsoOther = true;
        if (changePattern().match(line).hasMatch()) {
            group = &changes;
            alsoOther = false;
        } else if (cashPattern().match(line).hasMatch()) {
            group = &cash;
            alsoOther = false;
        } else if (totalPattern().match(line).hasMatch()) {
            group = &totals;
        } else if (cardPattern().match(line).hasMatch()) {
            group = &card;
        }
        if (group) group->insert(group->end(), amounts.begin(), amounts.end());
        if (alsoOther) others.insert(others.end(), amounts.begin(), amounts.end());
    }

    double change = 0;
    for (double value : changes) change += value;
    std::vector<double> netCash;
    for (double value : cash) {
        const double net = cents(value - change);
        if (net > 0) netCash.push_back(net);
    }

    std::optional<double> expected;
    if (receipt.litres && receipt.pricePerLitre) expected = *receipt.litres * *receipt.pricePerLitre;

    const std::vector<double>* candidates = !totals.empty() ? &totals
                                            : !card.empty() ? &card
                                            : !netCash.empty() ? &netCash
                                                               : &others;
    if (!candidates->empty()) {
        double chosen = candidates->front();
        for (double value : *candidates) {
            if (expected) {
                if (std::fabs(value - *expected) < std::fabs(chosen - *expected)) chosen = value;
            } else if (value > chosen) {
                chosen = value;
            }
        }
        receipt.amount = chosen;
    } else if (expected) {
        receipt.amount = cents(*expected);
    }

    receipt.priceFromReceipt = receipt.pricePerLitre.has_value();
    if (!receipt.pricePerLitre && receipt.litres && *receipt.litres > 0 && receipt.amount) {
        receipt.pricePerLitre = VeylNumber::round(3, *receipt.amount / *receipt.litres);
    }
    return receipt;
}

} // namespace veyl::reading
