#include "lohn_posten.h"

#include "day_document/legacy_store_values.h"
#include "format_error.h"
#include "payroll_terms.h"
#include "stored_kinds.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace veyl::personnel_file {

namespace {

QString notReadable()
{
    return QStringLiteral("Die gespeicherten Posten für Prämie/Abschlag sind nicht lesbar.");
}

VeylValue dateValue(const std::optional<DateTime>& date)
{
    return date ? day_document::Timestamp::fromDate(*date).toValue() : VeylValue();
}

std::vector<LohnPosten> sorted(std::vector<LohnPosten> items)
{
    std::sort(items.begin(), items.end(), [](const LohnPosten& a, const LohnPosten& b) {
        if (a.angelegtAm && b.angelegtAm && !a.angelegtAm->isAtSameMomentAs(*b.angelegtAm))
            return a.angelegtAm->isBefore(*b.angelegtAm);
        if (a.angelegtAm.has_value() != b.angelegtAm.has_value())
            return a.angelegtAm.has_value();
        return a.id < b.id;
    });
    return items;
}

qint64 sumOf(const std::vector<LohnPosten>& items, bool praemie)
{
    qint64 sum = 0;
    for (const LohnPosten& item : items) {
        if (!item.storniert && item.istPraemie() == praemie)
            sum += item.betragCents;
    }
    return sum;
}

} // namespace

LohnPosten LohnPosten::fromMap(const QString& id, const VeylMap& map)
{
    const VeylValue& art = map.value(u"art");
    const VeylValue& betrag = map.value(u"betrag");
    const std::optional<qint64> cents = betrag.isNumber() ? kinds::centsOf(betrag.toDouble()) : std::nullopt;
    if (id.isEmpty() || !art.isText() || !LohnPostenArt::isValid(art.toText()) || !cents
        || !(betrag.toDouble() > 0))
        throw FormatError(QStringLiteral("Ein Posten bei Prämie/Abschlag ist nicht lesbar (") + id
                          + QStringLiteral("). Es wird nicht ohne ihn gerechnet."));
    const kinds::Fields f{map};
    LohnPosten p;
    p.id = id;
    p.art = art.toText();
    p.betragCents = *cents;
    p.notiz = f.textForm("notiz");
    p.angelegtVonUid = f.textForm("angelegtVonUid");
    p.angelegtVonName = f.textForm("angelegtVonName");
    p.angelegtAm = f.date("angelegtAm");
    p.storniert = f.at("storniert").isTrue();
    p.stornoBegruendung = f.textForm("stornoBegruendung");
    p.storniertVonUid = f.textForm("storniertVonUid");
    p.storniertVonName = f.textForm("storniertVonName");
    p.storniertAm = f.date("storniertAm");
    return p;
}

VeylMap LohnPosten::toMap() const
{
    return VeylMap{
        {QStringLiteral("art"), art},
        {QStringLiteral("betrag"), betrag()},
        {QStringLiteral("notiz"), notiz},
        {QStringLiteral("angelegtVonUid"), angelegtVonUid},
        {QStringLiteral("angelegtVonName"), angelegtVonName},
        {QStringLiteral("angelegtAm"), dateValue(angelegtAm)},
        {QStringLiteral("storniert"), storniert},
        {QStringLiteral("stornoBegruendung"), stornoBegruendung},
        {QStringLiteral("storniertVonUid"), storniertVonUid},
        {QStringLiteral("storniertVonName"), storniertVonName},
        {QStringLiteral("storniertAm"), dateValue(storniertAm)},
    };
}

QString LohnPosten::toString() const
{
    return QStringLiteral("LohnPosten(") + id + QStringLiteral(", ") + art + QStringLiteral(", ")
           + doubleTextForm(betrag()) + (storniert ? QStringLiteral(", STORNIERT") : QString()) + u')';
}

LohnPostenMonat::LohnPostenMonat(std::vector<LohnPosten> items)
    : m_items(std::make_shared<const std::vector<LohnPosten>>(sorted(std::move(items))))
{
}

QString LohnPostenMonat::monthKey(const DateTime& month)
{
    const DateTime local = month.toLocal();
    return QStringLiteral("%1%2").arg(local.year(), 4, 10, QLatin1Char('0')).arg(local.month(), 2, 10, QLatin1Char('0'));
}

QString LohnPostenMonat::documentId(const DateTime& month)
{
    return QStringLiteral("lohnposten_") + monthKey(month);
}

LohnPostenMonat LohnPostenMonat::ausDokument(const std::optional<VeylMap>& document, const DateTime& month,
                                             const QString& userId)
{
    if (!document)
        return {};
    const VeylValue& schema = document->value(u"schema");
    if (!schema.isNumber() || schema.toDouble() != 1)
        throw FormatError(QStringLiteral("Prämie/Abschlag wurden mit einer neueren App-Version gespeichert. "
                                         "Bitte die App aktualisieren."));
    const VeylValue& owner = document->value(u"userId");
    const VeylValue& key = document->value(u"month");
    if (!owner.isText() || owner.toText() != userId || !key.isText() || key.toText() != monthKey(month))
        throw FormatError(QStringLiteral("Die gespeicherten Posten für Prämie/Abschlag gehören nicht zu diesem "
                                         "Mitarbeiter oder Monat."));
    const VeylValue& entries = document->value(u"eintraege");
    if (entries.isNull())
        return {};
    if (!entries.isMap())
        throw FormatError(notReadable());
    std::vector<LohnPosten> items;
    items.reserve(size_t(entries.toMap().size()));
    for (const auto& [id, value] : entries.toMap()) {
        if (!value.isMap())
            throw FormatError(notReadable());
        items.push_back(LohnPosten::fromMap(id, value.toMap()));
    }
    return LohnPostenMonat(std::move(items));
}

LohnPostenMonat LohnPostenMonat::ausBeleg(const VeylValue& stored)
{
    const QString unreadable = QStringLiteral("Prämie/Abschlag im Monatsabschluss sind nicht lesbar.");
    if (!stored.isList())
        throw FormatError(unreadable);
    std::vector<LohnPosten> items;
    items.reserve(stored.toList().size());
    for (const VeylValue& element : stored.toList()) {
        if (!element.isMap() || !element.toMap().value(u"id").isText())
            throw FormatError(unreadable);
        items.push_back(LohnPosten::fromMap(element.toMap().value(u"id").toText(), element.toMap()));
    }
    return LohnPostenMonat(std::move(items));
}

VeylList LohnPostenMonat::alsBeleg() const
{
    VeylList list;
    list.reserve(m_items->size());
    for (const LohnPosten& item : *m_items) {
        VeylMap map{{QStringLiteral("id"), item.id}};
        for (const auto& [key, value] : item.toMap())
            map.insert(key, value);
        list.emplace_back(std::move(map));
    }
    return list;
}

std::vector<LohnPosten> LohnPostenMonat::wirksame() const
{
    std::vector<LohnPosten> out;
    std::copy_if(m_items->begin(), m_items->end(), std::back_inserter(out),
                 [](const LohnPosten& p) { return !p.storniert; });
    return out;
}

bool LohnPostenMonat::hatWirksame() const
{
    return std::any_of(m_items->begin(), m_items->end(), [](const LohnPosten& p) { return !p.storniert; });
}

qint64 LohnPostenMonat::praemie() const
{
    return sumOf(*m_items, true);
}

qint64 LohnPostenMonat::abschlag() const
{
    return sumOf(*m_items, false);
}

QStringList LohnPostenMonat::praemienNotizen() const
{
    QStringList out;
    for (const LohnPosten& p : *m_items) {
        if (!p.storniert && p.istPraemie() && !p.notiz.trimmed().isEmpty())
            out.append(p.notiz.trimmed());
    }
    return out;
}

QString LohnPostenMonat::hinweisNichtImBeleg(const std::function<QString(qint64)>& format) const
{
    QStringList pieces;
    if (praemie() > 0)
        pieces.append(QStringLiteral("Prämie ") + format(praemie()));
    if (abschlag() > 0)
        pieces.append(QStringLiteral("bereits ausbezahlt ") + format(abschlag()));
    return QStringLiteral("Im gespeicherten Monatsabschluss fehlen erfasste Lohnposten (Abschluss mit einer älteren "
                          "App-Version): ")
           + pieces.join(QStringLiteral(", "))
           + QStringLiteral(". Bitte dem Lohnbüro gesondert mitteilen; ein Korrekturabschluss ist in der App noch "
                            "nicht möglich.");
}

std::optional<qint64> LohnPostenMonat::betragAusText(const QString& input)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    static const QRegularExpression thousands(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression amount(QStringLiteral("^\\d+(\\.\\d+)?$"));
    QString text = input;
    text.remove(u'€').remove(whiteSpace);
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(u',')) {
        if (text.lastIndexOf(u'.') > text.lastIndexOf(u','))
            return std::nullopt;
        text.remove(u'.').replace(u',', u'.');
    } else if (thousands.match(text).hasMatch()) {
        text.remove(u'.');
    }
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    return kinds::centsOfDecimal(text);
}

} // namespace veyl::personnel_file
