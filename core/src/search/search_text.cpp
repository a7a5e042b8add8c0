#include "search_text.h"

#include <QHash>
#include <QRegularExpression>

namespace veyl::search {

namespace {

enum class Form { expanded, reduced };

// Latin letters with diacritics and what they fold to in both forms.
struct FoldRow {
    const char16_t* characters;
    const char16_t* result;
};

constexpr FoldRow kFoldRows[] = {
    {u"àáâãāăą", u"a"},        {u"æ", u"ae"},      {u"çćĉċč", u"c"},   {u"ďđð", u"d"},
    {u"èéêëēĕėęě", u"e"},      {u"ĝğġģ", u"g"},    {u"ĥħ", u"h"},      {u"ìíîïĩīĭįı", u"i"},
    {u"ĵ", u"j"},              {u"ķ", u"k"},       {u"ĺļľŀł", u"l"},   {u"ñńņň", u"n"},
    {u"òóôõōŏő", u"o"},        {u"œ", u"oe"},      {u"ŕŗř", u"r"},     {u"śŝşš", u"s"},
    {u"ţťŧ", u"t"},            {u"ùúûũūŭůűų", u"u"}, {u"ŵ", u"w"},     {u"ýÿŷ", u"y"},
    {u"źżž", u"z"},
};

const QHash<char16_t, QString>& foldTable()
{
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        for (const FoldRow& row : kFoldRows)
            for (const char16_t* c = row.characters; *c; ++c)
                t.insert(*c, QString::fromUtf16(row.result));
        return t;
    }();
    return table;
}

QString fold(const QString& text, Form form)
{
    bool needsWork = false;
    for (QChar c : text) {
        if (c.unicode() >= 0xC0) {
            needsWork = true;
            break;
        }
    }
    if (!needsWork)
        return text.toLower();
    // Composed first: a "u" followed by a combining diaeresis is the same
    // "ü" as the single character and must fold the same way ("ue" / "u"),
    // not lose its mark and become a plain "u".
    const QString lower = text.normalized(QString::NormalizationForm_C).toLower();

    const bool expanded = form == Form::expanded;
    const auto& table = foldTable();
    QString out;
    out.reserve(lower.size() + 4);
    for (QChar c : lower) {
        const char16_t u = c.unicode();
        if (u < 0xC0) {
            out.append(c);
            continue;
        }
        if (u >= 0x300 && u <= 0x36F)
            continue; // combining marks
        switch (u) {
        case u'ä': out.append(expanded ? u"ae" : u"a"); continue;
        case u'ö': out.append(expanded ? u"oe" : u"o"); continue;
        case u'ü': out.append(expanded ? u"ue" : u"u"); continue;
        case u'ß': out.append(u"ss"); continue;
        case u'ø': out.append(expanded ? u"oe" : u"o"); continue;
        case u'å': out.append(expanded ? u"aa" : u"a"); continue;
        default: break;
        }
        const auto it = table.constFind(u);
        if (it != table.constEnd())
            out.append(*it);
        else
            out.append(c);
    }
    return out;
}

bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\t': case u'\n': case u'-': case u'/':
    case u'.': case u',': case u'(': case u')': case u'_':
        return true;
    default:
        return false;
    }
}

bool hasWordStart(const QString& text, const QString& term)
{
    if (term.isEmpty())
        return true;
    for (qsizetype at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + 1)) {
        if (at == 0 || isWordSeparator(text.at(at - 1)))
            return true;
    }
    return false;
}

constexpr int kEquals = 100;
constexpr int kStartsWith = 60;
constexpr int kWordStart = 40;
constexpr int kContains = 15;
constexpr int kFirstTextBonus = 25;

} // namespace

QString foldExpanded(const QString& text)
{
    return fold(text, Form::expanded);
}

QString foldReduced(const QString& text)
{
    return fold(text, Form::reduced);
}

SearchText::SearchText(const QString& text)
    : m_expanded(fold(text, Form::expanded)), m_reduced(fold(text, Form::reduced))
{
}

bool SearchText::equalsText(const SearchText& term) const
{
    return m_expanded == term.m_expanded || m_reduced == term.m_reduced;
}

bool SearchText::startsWithText(const SearchText& term) const
{
    return m_expanded.startsWith(term.m_expanded) || m_reduced.startsWith(term.m_reduced);
}

bool SearchText::containsText(const SearchText& term) const
{
    return m_expanded.contains(term.m_expanded) || m_reduced.contains(term.m_reduced);
}

bool SearchText::hasWordStartingWith(const SearchText& term) const
{
    if (term.m_expanded.isEmpty())
        return true;
    return hasWordStart(m_expanded, term.m_expanded) || hasWordStart(m_reduced, term.m_reduced);
}

SearchQuery::SearchQuery(const QString& input) : m_text(input.trimmed())
{
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    if (m_text.isEmpty())
        return;
    const QStringList words = m_text.split(kWhiteSpace, Qt::SkipEmptyParts);
    for (const QString& word : words)
        m_terms.append(SearchText(word));
}

int SearchQuery::score(const QStringList& texts) const
{
    if (m_terms.isEmpty())
        return 1;
    if (texts.isEmpty())
        return 0;

    QList<SearchText> folded;
    folded.reserve(texts.size());
    for (const QString& t : texts)
        folded.append(SearchText(t));

    int total = 0;
    for (const SearchText& term : m_terms) {
        int best = 0;
        for (qsizetype i = 0; i < folded.size(); ++i) {
            const SearchText& text = folded.at(i);
            int value = 0;
            if (text.equalsText(term))
                value = kEquals;
            else if (text.startsWithText(term))
                value = kStartsWith;
            else if (text.hasWordStartingWith(term))
                value = kWordStart;
            else if (text.containsText(term))
                value = kContains;
            if (value > 0 && i == 0)
                value += kFirstTextBonus;
            best = std::max(best, value);
        }
        if (best == 0)
            return 0;
        total += best;
    }
    return total;
}

bool SearchQuery::matches(const QStringList& texts) const
{
    if (m_terms.isEmpty())
        return true;
    QList<SearchText> folded;
    folded.reserve(texts.size());
    for (const QString& t : texts)
        folded.append(SearchText(t));
    for (const SearchText& term : m_terms) {
        const bool found = std::any_of(folded.cbegin(), folded.cend(),
                                       [&](const SearchText& t) { return t.containsText(term); });
        if (!found)
            return false;
    }
    return true;
}

QString SearchQuery::toString() const
{
    return QStringLiteral("SearchQuery(") + m_text + QLatin1Char(')');
}

} // namespace veyl::search
