#include "employee_document.h"

#include "day_document/legacy_store_values.h"
#include "search/search_text.h"
#include "stored_kinds.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace veyl::personnel_file {

namespace {

constexpr qint64 kMicrosPerDay = qint64(24) * 60 * 60 * 1'000'000;

QDate dayOf(const DateTime& date)
{
    const DateTime local = date.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

} // namespace

EmployeeDocument EmployeeDocument::fromMap(const QString& id, const VeylMap& map)
{
    const kinds::Fields f{map};
    EmployeeDocument d;
    d.id = id;
    d.userId = f.textForm("userId");
    d.tenantId = f.textForm("tenantId");
    d.art = f.textForm("art", d.art);
    d.titel = f.textForm("titel");
    d.dateiName = f.textForm("dateiName");
    d.url = f.textForm("url");
    d.speicherPfad = f.textForm("speicherPfad");
    const VeylValue& size = map.value(u"groesseBytes");
    if (size.isInt())
        d.groesseBytes = size.toInt();
    else if (!size.isNull()) {
        const double bytes = kinds::Number::read(size, QStringLiteral("groesseBytes"), 0);
        // A size no file has reads as unknown (0) rather than overflowing.
        d.groesseBytes = std::isfinite(bytes) && std::fabs(bytes) < 9.2e18 ? qint64(std::trunc(bytes)) : 0;
    }
    d.hochgeladenAm = day_document::SafeDateParser::parse(map.value(u"hochgeladenAm"));
    d.hochgeladenVonUid = f.textForm("hochgeladenVonUid");
    d.hochgeladenVonName = f.textForm("hochgeladenVonName");
    d.gueltigBis = day_document::SafeDateParser::parseNullable(map.value(u"gueltigBis"));
    d.notiz = f.textForm("notiz");
    return d;
}

VeylMap EmployeeDocument::toFirestore() const
{
    return VeylMap{
        {QStringLiteral("userId"), userId},
        {QStringLiteral("tenantId"), tenantId},
        {QStringLiteral("art"), art},
        {QStringLiteral("titel"), titel},
        {QStringLiteral("dateiName"), dateiName},
        {QStringLiteral("url"), url},
        {QStringLiteral("speicherPfad"), speicherPfad},
        {QStringLiteral("groesseBytes"), groesseBytes},
        {QStringLiteral("hochgeladenAm"), hochgeladenAm},
        {QStringLiteral("hochgeladenVonUid"), hochgeladenVonUid},
        {QStringLiteral("hochgeladenVonName"), hochgeladenVonName},
        {QStringLiteral("gueltigBis"), gueltigBis ? VeylValue(*gueltigBis) : VeylValue()},
        {QStringLiteral("notiz"), notiz},
    };
}

EmployeeDocument EmployeeDocument::copyWith(const Changes& changes) const
{
    EmployeeDocument out = *this;
    if (changes.art)
        out.art = *changes.art;
    if (changes.titel)
        out.titel = *changes.titel;
    if (changes.notiz)
        out.notiz = *changes.notiz;
    if (changes.gueltigBisEntfernen)
        out.gueltigBis.reset();
    else if (changes.gueltigBis)
        out.gueltigBis = changes.gueltigBis;
    return out;
}

QString EmployeeDocument::anzeigeName() const
{
    if (const QString t = titel.trimmed(); !t.isEmpty())
        return t;
    if (const QString n = dateiName.trimmed(); !n.isEmpty())
        return n;
    return QStringLiteral("Ohne Namen");
}

bool EmployeeDocument::istAbgelaufen(const DateTime& reference) const
{
    return gueltigBis && dayOf(*gueltigBis) < dayOf(reference);
}

bool EmployeeDocument::laeuftBaldAb(const DateTime& now) const
{
    if (!gueltigBis || istAbgelaufen(now))
        return false;
    const qint64 days = (gueltigBis->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / kMicrosPerDay;
    return days <= 60;
}

QString EmployeeDocument::endung() const
{
    const qsizetype dot = dateiName.lastIndexOf(u'.');
    if (dot < 0 || dot == dateiName.size() - 1)
        return {};
    return dateiName.mid(dot + 1).toUpper();
}

QString EmployeeDocument::groesseText() const
{
    if (groesseBytes < 1)
        return {};
    if (groesseBytes < 1024)
        return QString::number(groesseBytes) + QStringLiteral(" B");
    const double kilobytes = double(groesseBytes) / 1024;
    if (kilobytes >= 1024)
        return QString::number(kilobytes / 1024, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
    return QString::number(qint64(std::round(kilobytes))) + QStringLiteral(" KB");
}

bool EmployeeDocument::passtZuSuche(const search::SearchQuery& words, const QString& extra) const
{
    return words.matches({anzeigeName(), dateiName, notiz, endung(), hochgeladenVonName, extra});
}

QString EmployeeDocument::dateiNameBereinigen(const QString& name)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
    static const QRegularExpression underscores(QStringLiteral("_+"));
    static const QRegularExpression edges(QStringLiteral("^_+|_+$"));
    // Leading dots would make a hidden file or a path step ("..").
    static const QRegularExpression leading(QStringLiteral("^[._]+"));
    QString out = name;
    out.replace(u'ä', QStringLiteral("ae"))
        .replace(u'ö', QStringLiteral("oe"))
        .replace(u'ü', QStringLiteral("ue"))
        .replace(u'Ä', QStringLiteral("Ae"))
        .replace(u'Ö', QStringLiteral("Oe"))
        .replace(u'Ü', QStringLiteral("Ue"))
        .replace(u'ß', QStringLiteral("ss"));
    out.replace(unsafe, QStringLiteral("_"));
    out.replace(underscores, QStringLiteral("_"));
    out.remove(edges);
    out.remove(leading);
    return out.isEmpty() ? QStringLiteral("dokument") : out;
}

QString EmployeeDocument::titelVorschlag(const QString& name)
{
    QString out = name;
    const qsizetype dot = out.lastIndexOf(u'.');
    if (dot > 0)
        out.truncate(dot);
    return out.replace(u'_', u' ').trimmed();
}

} // namespace veyl::personnel_file
