#pragma once

#include "search/search_text.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace veyl::compat {

// German-tolerant word search of the older features: Müller, Mueller and
// Muller find each other. The folding is the program's one search folding
// (core's SearchText), so other Latin accents fold away as well.

// Lower case with ä → ae, ö → oe, ü → ue, ß → ss.
QString suchtextLang(const QString& text);
// Lower case with ä → a, ö → o, ü → u, ß → ss.
QString suchtextKurz(const QString& text);

class Suchtext {
public:
    explicit Suchtext(const QString& text) : m_text(text) {}
    QString lang() const { return m_text.expanded(); }
    QString kurz() const { return m_text.reduced(); }
    // This long form holds the other's long form, or this short form the other's short form.
    bool enthaelt(const Suchtext& other) const { return m_text.containsText(other.m_text); }

private:
    search::SearchText m_text;
};

// The words of a search input (split at white space, empty parts dropped).
QList<Suchtext> suchWoerter(const QString& input);
// Every word is found in at least one of the texts; no words match everything.
bool passtAufAlleWoerter(const QStringList& texts, const QList<Suchtext>& words);

} // namespace veyl::compat
