#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace veyl::search {

// A text prepared for comparison in two folded forms, so that a typed
// "mueller" and "muller" both find "Müller": `expanded` spells German umlauts
// out (ä → ae), `reduced` drops their dots (ä → a). Both are lower case, with
// other Latin diacritics removed; a letter written with a combining mark
// ("u" + U+0308) folds like its single-character form ("ü").
class SearchText {
public:
    SearchText() = default;
    explicit SearchText(const QString& text);

    const QString& expanded() const { return m_expanded; }
    const QString& reduced() const { return m_reduced; }
    bool isEmpty() const { return m_expanded.isEmpty(); }

    // Each comparison holds when it holds for the expanded forms or for the
    // reduced forms; the two forms are never mixed.
    bool equalsText(const SearchText& term) const;
    bool startsWithText(const SearchText& term) const;
    bool containsText(const SearchText& term) const;
    // The term starts this text or one of its words (after a blank, tab, line
    // feed, "-", "/", ".", ",", "(", ")" or "_"). An empty term always does.
    bool hasWordStartingWith(const SearchText& term) const;

    bool operator==(const SearchText&) const = default;

private:
    QString m_expanded;
    QString m_reduced;
};

// The two folded forms of a text; exposed for callers that store them.
QString foldExpanded(const QString& text);
QString foldReduced(const QString& text);

// A typed search split into terms. Items match when every term matches one of
// their texts; the score says how well, so that pickers list the best first.
class SearchQuery {
public:
    SearchQuery() = default;
    explicit SearchQuery(const QString& input);

    // The trimmed input.
    const QString& text() const { return m_text; }
    const QList<SearchText>& terms() const { return m_terms; }
    bool isEmpty() const { return m_terms.isEmpty(); }

    // 0 for no match; 1 for every item when the query is empty.
    int score(const QStringList& texts) const;
    // Every term is contained in at least one text (true for the empty query).
    bool matches(const QStringList& texts) const;

    // The items whose score is above 0, best first; equal scores keep their
    // input order.
    template <typename T, typename TextsOf>
    static QList<T> rank(const QList<T>& items, TextsOf textsOf, const SearchQuery& query);

    QString toString() const;

    bool operator==(const SearchQuery& other) const { return m_text == other.m_text; }

private:
    QString m_text;
    QList<SearchText> m_terms;
};

template <typename T, typename TextsOf>
QList<T> SearchQuery::rank(const QList<T>& items, TextsOf textsOf, const SearchQuery& query)
{
    std::vector<std::pair<int, qsizetype>> scored;
    scored.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int s = query.score(QStringList(textsOf(items.at(i))));
        if (s > 0)
            scored.emplace_back(s, i);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<T> result;
    result.reserve(qsizetype(scored.size()));
    for (const auto& entry : scored)
        result.append(items.at(entry.second));
    return result;
}

} // namespace veyl::search
