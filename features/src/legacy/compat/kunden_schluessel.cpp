#include "kunden_schluessel.h"

#include <QRegularExpression>

namespace veyl::compat {

namespace {

// Longer forms before the shorter ones they contain; the short forms begin
// with a blank so that they only match after one.
constexpr const char16_t* kRechtsformen[] = {
    u"gmbh & co. kg", u"gmbh & co kg", u"gmbh und co. kg", u"spolka z ograniczona odpowiedzialnoscia",
    u"spolka z o.o.", u"spolka z o o", u"spolka zoo", u"spolka", u"sp. z o.o.", u"sp z o o", u"sp.z o.o.",
    u"sp. zoo", u"sp zoo", u"spzoo", u"s.a.r.l.", u"s.a.", u"a.s.", u"z.o.o.",
    u"gesellschaft mit beschraenkter haftung", u"aktiengesellschaft", u"gmbh", u"mbh", u" ag", u" kg", u" ohg",
    u" se", u" ug", u" e.k.", u" ev", u" e.v.", u" bv", u" nv", u" srl", u" spa", u" sa", u" as", u" oy", u" ab",
    u" ltd", u" ltd.", u" limited", u" inc", u" inc.", u" llc", u" s.r.o.", u" a/s", u" aps",
};

constexpr std::pair<char16_t, char16_t> kGrundbuchstaben[] = {
    {u'ą', u'a'}, {u'ć', u'c'}, {u'ę', u'e'}, {u'ł', u'l'}, {u'ń', u'n'}, {u'ó', u'o'}, {u'ś', u's'},
    {u'ź', u'z'}, {u'ż', u'z'}, {u'č', u'c'}, {u'ď', u'd'}, {u'ě', u'e'}, {u'ň', u'n'}, {u'ř', u'r'},
    {u'š', u's'}, {u'ť', u't'}, {u'ů', u'u'}, {u'ý', u'y'}, {u'ž', u'z'}, {u'á', u'a'}, {u'é', u'e'},
    {u'í', u'i'}, {u'ú', u'u'}, {u'à', u'a'}, {u'è', u'e'}, {u'ç', u'c'}, {u'ô', u'o'}, {u'û', u'u'},
};

QString kurzform(const QString& name)
{
    const qsizetype paren = name.indexOf(QLatin1Char('('));
    if (paren > 0)
        return kundenSchluessel(name.left(paren));
    return {};
}

} // namespace

QString kundenSchluessel(const std::optional<QString>& name)
{
    if (!name)
        return {};
    QString s = name->toLower().trimmed();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    for (const auto& [from, to] : kGrundbuchstaben)
        s.replace(QChar(from), QChar(to));
    for (const char16_t* form : kRechtsformen)
        s.replace(QString::fromUtf16(form), QStringLiteral(" "));
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u' '))
            c = QLatin1Char(' ');
    }
    return s.simplified();
}

bool passt(const QString& gesucht, const QString& kunde, const QStringList& aliase)
{
    const QString k = kundenSchluessel(gesucht);
    if (k.isEmpty())
        return false;
    if (k == kundenSchluessel(kunde))
        return true;
    for (const QString& alias : aliase) {
        if (k == kundenSchluessel(alias))
            return true;
    }
    const QString kc = kurzform(kunde);
    const QString ks = kurzform(gesucht);
    if (!kc.isEmpty() && (k == kc || ks == kc))
        return true;
    if (!ks.isEmpty() && ks == kundenSchluessel(kunde))
        return true;
    return false;
}

} // namespace veyl::compat
