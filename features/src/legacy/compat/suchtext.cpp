#include "suchtext.h"

#include <QRegularExpression>

namespace veyl::compat {

QString suchtextLang(const QString& text)
{
    return search::foldExpanded(text);
}

QString suchtextKurz(const QString& text)
{
    return search::foldReduced(text);
}

QList<Suchtext> suchWoerter(const QString& input)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<Suchtext> words;
    for (const QString& part : input.trimmed().split(blanks, Qt::SkipEmptyParts))
        words.append(Suchtext(part));
    return words;
}

bool passtAufAlleWoerter(const QStringList& texts, const QList<Suchtext>& words)
{
    if (words.isEmpty())
        return true;
    QList<Suchtext> prepared;
    prepared.reserve(texts.size());
    for (const QString& text : texts)
        prepared.append(Suchtext(text));
    for (const Suchtext& word : words) {
        bool found = false;
        for (const Suchtext& text : std::as_const(prepared)) {
            if (text.enthaelt(word)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace veyl::compat
