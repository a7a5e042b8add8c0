#include "veyl_l10n/message_runtime.h"

#include "veyl_l10n/language_table.h"

#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace veyl::l10n {

namespace {

// Unsigned magnitude, so that the smallest qint64 has one too.
quint64 magnitude(qint64 value)
{
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

QStringView pool(const LanguageTable& table, std::uint32_t offset, std::uint32_t length)
{
    return QStringView(table.pool + offset, qsizetype(length));
}

} // namespace

QStringView pluralCategoryName(PluralCategory category)
{
    switch (category) {
    case PluralCategory::Zero: return u"zero";
    case PluralCategory::One: return u"one";
    case PluralCategory::Two: return u"two";
    case PluralCategory::Few: return u"few";
    case PluralCategory::Many: return u"many";
    case PluralCategory::Other: break;
    }
    return u"other";
}

QString languageOfLocale(QStringView localeCode)
{
    qsizetype end = 0;
    while (end < localeCode.size() && localeCode[end] != u'_' && localeCode[end] != u'-')
        ++end;
    const QString language = localeCode.left(end).toString().toLower();
    // Codes that were withdrawn but are still reported by older systems.
    if (language == u"iw") return QStringLiteral("he");
    if (language == u"in") return QStringLiteral("id");
    if (language == u"ji") return QStringLiteral("yi");
    if (language == u"jw") return QStringLiteral("jv");
    if (language == u"mo") return QStringLiteral("ro");
    return language;
}

QString canonicalLocaleCode(const QString& localeCode)
{
    if (localeCode.size() < 5)
        return localeCode;
    if (localeCode[2] != u'-' && localeCode[2] != u'_')
        return localeCode;
    QString region = localeCode.mid(3);
    if (region.size() <= 3)
        region = region.toUpper();
    return localeCode.left(2) % u'_' % region;
}

PluralCategory pluralCategoryOf(QStringView localeCode, qint64 count)
{
    const QString language = languageOfLocale(localeCode);
    const quint64 n = magnitude(count);
    const quint64 mod10 = n % 10;
    const quint64 mod100 = n % 100;
    if (language == u"fr") {
        if (n <= 1) return PluralCategory::One;
        if (n % 1000000 == 0) return PluralCategory::Many;
        return PluralCategory::Other;
    }
    if (language == u"pl") {
        if (n == 1) return PluralCategory::One;
        if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14)) return PluralCategory::Few;
        // Every other whole number is "many"; "other" is left to fractions.
        return PluralCategory::Many;
    }
    if (language == u"cs") {
        if (n == 1) return PluralCategory::One;
        if (n >= 2 && n <= 4) return PluralCategory::Few;
        return PluralCategory::Other;
    }
    // German, English, Dutch and Danish, and any language without rules here.
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

int choosePluralForm(QStringView localeCode, qint64 count, std::span<const QStringView> forms)
{
    const auto find = [&](PluralCategory category) {
        const QStringView name = pluralCategoryName(category);
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (forms[i] == name)
                return int(i);
        }
        return -1;
    };
    // Explicit forms for 0, 1 and 2 win over the language's categories, so a
    // German "zero" form is shown for 0 although German has no such category.
    if (count == 0) {
        if (const int i = find(PluralCategory::Zero); i >= 0) return i;
    } else if (count == 1) {
        if (const int i = find(PluralCategory::One); i >= 0) return i;
    } else if (count == 2) {
        if (const int i = find(PluralCategory::Two); i >= 0) return i;
    }
    const PluralCategory category = pluralCategoryOf(localeCode, count);
    if (const int i = find(category); i >= 0)
        return i;
    if (category == PluralCategory::Two) {
        if (const int i = find(PluralCategory::Few); i >= 0) return i;
    }
    return find(PluralCategory::Other);
}

int chooseSelectCase(QStringView value, std::span<const QStringView> cases)
{
    const auto find = [&](QStringView name) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i] == name)
                return int(i);
        }
        return -1;
    };
    if (const int i = find(value); i >= 0)
        return i;
    const qsizetype dot = value.lastIndexOf(u'.');
    if (dot >= 0) {
        if (const int i = find(value.mid(dot + 1)); i >= 0)
            return i;
    }
    return find(u"other");
}

QString formatGroupedInteger(qint64 value, QStringView localeCode)
{
    const QString language = languageOfLocale(localeCode);
    QChar separator = u',';
    if (language == u"de" || language == u"nl" || language == u"da")
        separator = u'.';
    else if (language == u"fr")
        separator = QChar(0x202F); // narrow no-break space
    else if (language == u"pl" || language == u"cs")
        separator = QChar(0x00A0); // no-break space

    const QString digits = QString::number(magnitude(value));
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0)
        out += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

MessageValue::MessageValue(double value)
{
    if (std::isnan(value)) {
        m_text = QStringLiteral("NaN");
    } else if (std::isinf(value)) {
        m_text = value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    } else {
        m_text = QString::number(value, 'g', QLocale::FloatingPointShortest);
        // A double keeps its decimal point in its text form ("5.0", not "5").
        if (std::trunc(value) == value && std::fabs(value) < 1e21 && !m_text.contains(u'e'))
            m_text += QStringLiteral(".0");
    }
}

QString renderMessage(const LanguageTable& table, QStringView localeCode, int index,
                      std::span<const MessageArg> args)
{
    if (index < 0 || index >= table.messageCount)
        return {};
    const MessageEntry& message = table.messages[index];
    std::uint32_t chosen = message.firstVariant;
    if (message.kind != MessageKind::Text && message.selector >= 0
        && std::size_t(message.selector) < args.size()) {
        QStringView labels[16];
        const int labelCount = std::min<int>(message.variantCount, 16);
        for (int i = 0; i < labelCount; ++i) {
            const MessageVariant& v = table.variants[message.firstVariant + std::uint32_t(i)];
            labels[i] = pool(table, v.labelOffset, v.labelLength);
        }
        const MessageArg& selector = args[std::size_t(message.selector)];
        const std::span<const QStringView> names(labels, std::size_t(labelCount));
        const int pick = message.kind == MessageKind::Plural
            ? choosePluralForm(localeCode, selector.number, names)
            : chooseSelectCase(selector.text, names);
        if (pick >= 0)
            chosen = message.firstVariant + std::uint32_t(pick);
    }
    const MessageVariant& variant = table.variants[chosen];
    QString out;
    for (std::uint32_t i = 0; i < variant.pieceCount; ++i) {
        const MessagePiece& piece = table.pieces[variant.firstPiece + i];
        if (piece.param < 0) {
            out += pool(table, piece.offset, piece.length);
        } else if (std::size_t(piece.param) < args.size()) {
            const MessageArg& arg = args[std::size_t(piece.param)];
            out += arg.grouped ? formatGroupedInteger(arg.number, localeCode) : arg.text;
        }
    }
    return out;
}

} // namespace veyl::l10n
