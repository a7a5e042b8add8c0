#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace veyl::l10n {

// The plural categories of the catalogue's languages. Texts name their forms
// by these words ("zero", "one", "two", "few", "many", "other").
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

QStringView pluralCategoryName(PluralCategory category);

// The language part of a locale code ("de_AT" → "de", "en-GB" → "en"), lower
// case, with outdated codes replaced by their current form ("iw" → "he").
QString languageOfLocale(QStringView localeCode);

// The stored form of a locale code: codes shorter than five characters stay
// as they are; "en-us" becomes "en_US".
QString canonicalLocaleCode(const QString& localeCode);

// The plural category of a whole number in the language of `localeCode`, by
// the integer rules of the seven catalogue languages. Other languages answer
// "other" except for 1 ("one").
PluralCategory pluralCategoryOf(QStringView localeCode, qint64 count);

// The form a plural message shows for `count`, among the forms its text has
// (`forms` holds their category names and always contains "other"):
// an explicit 0, 1 or 2 form first, then the language's category, then the
// fallback (two → few → other; zero, one, few, many → other).
// Answers the index into `forms`; -1 when `forms` has no usable form.
int choosePluralForm(QStringView localeCode, qint64 count, std::span<const QStringView> forms);

// The case a select message shows for `value`: the case equal to the value,
// else the one equal to the part after the value's last ".", else "other".
// Answers the index into `cases`; -1 when none matches and there is no "other".
int chooseSelectCase(QStringView value, std::span<const QStringView> cases);

// A whole number grouped by thousands with the grouping sign of the locale's
// language ("1.234.567" in German, "1,234,567" in English). Fixed per
// language rather than taken from QLocale, whose Polish grouping is wrong.
QString formatGroupedInteger(qint64 value, QStringView localeCode);

// A parameter of kind "any value": whatever the caller has, inserted in its
// text form. Implicit on purpose so that `texts.sheetPageOf(1, 3)` reads as
// the message does.
class MessageValue {
public:
    MessageValue(const QString& text) : m_text(text) {}
    MessageValue(QStringView text) : m_text(text.toString()) {}
    MessageValue(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}
    MessageValue(bool value) : m_text(value ? QStringLiteral("true") : QStringLiteral("false")) {}
    MessageValue(int value) : m_text(QString::number(value)) {}
    MessageValue(unsigned value) : m_text(QString::number(value)) {}
    MessageValue(long value) : m_text(QString::number(value)) {}
    MessageValue(unsigned long value) : m_text(QString::number(value)) {}
    MessageValue(long long value) : m_text(QString::number(value)) {}
    MessageValue(unsigned long long value) : m_text(QString::number(value)) {}
    MessageValue(double value);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// One argument as the renderer sees it: its text form, and for whole numbers
// the number itself (plural choice, grouping).
struct MessageArg {
    QString text;
    qint64 number = 0;
    bool isNumber = false;
    bool grouped = false;

    static MessageArg fromText(const QString& value) { return {value, 0, false, false}; }
    static MessageArg fromValue(const MessageValue& value) { return {value.text(), 0, false, false}; }
    static MessageArg fromNumber(qint64 value) { return {QString::number(value), value, true, false}; }
    static MessageArg fromGroupedNumber(qint64 value) { return {QString::number(value), value, true, true}; }
};

struct LanguageTable;

// What a key's parameter takes, for tools and tests that walk the catalogue.
enum class ParamKind : std::uint8_t { Text, WholeNumber, GroupedNumber, AnyValue };

struct KeyInfo {
    const char* name;
    const ParamKind* params;
    int paramCount;
};

// Every key of the catalogue in declaration order; the position is the index
// that VeylLocalizations::renderByIndex takes.
std::span<const KeyInfo> catalogueKeys();

// Renders message `index` of `table` with `args` in declaration order.
QString renderMessage(const LanguageTable& table, QStringView localeCode, int index,
                      std::span<const MessageArg> args);

} // namespace veyl::l10n
