#include "antrag_dienstplan.h"

#include "roster_admin/bestaetigung.h"

#include "time_off/time_off.h"

#include <algorithm>

namespace veyl::roster_admin {

using day_document::DayStatus;
using roster::RosterDayStatus;
using time_off::TimeOffKind;
using Antrag = time_off::TimeOffRequest;

namespace {

// The date of an eight-digit key that names a real calendar day.
std::optional<QDate> tagAus(const QString& key)
{
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const QDate date(key.left(4).toInt(), key.mid(4, 2).toInt(), key.mid(6, 2).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<VeylMap> gelesen(const std::map<QString, VeylMap>& tage, const QString& key)
{
    const auto it = tage.find(key);
    return it == tage.end() ? std::nullopt : std::optional<VeylMap>(it->second);
}

bool gesperrt(const std::optional<VeylMap>& tag, const QString& key, const QSet<QString>& gesperrteMonate)
{
    return Bestaetigung::quittiert(tag) || gesperrteMonate.contains(key.left(6));
}

std::vector<TagSchreiben> schritteAus(const QString& uid, const std::vector<AntragTag>& tage)
{
    std::vector<TagSchreiben> result;
    result.reserve(tage.size());
    for (const AntragTag& t : tage)
        result.push_back(TagSchreiben{.felder = t.plan.daten,
                                      .tag = DateTime::local(t.tag.year(), t.tag.month(), t.tag.day()),
                                      .uid = uid});
    return result;
}

template <typename Pred>
std::vector<AntragTag> nur(const std::vector<AntragTag>& tage, Pred pred)
{
    std::vector<AntragTag> result;
    std::copy_if(tage.begin(), tage.end(), std::back_inserter(result), pred);
    return result;
}

} // namespace

DayStatus dayStatusAus(RosterDayStatus status)
{
    return day_document::dayStatusFrom(roster::code(status));
}

RosterDayStatus statusFuerArt(TimeOffKind art)
{
    switch (art) {
    case TimeOffKind::vacation:
        return RosterDayStatus::vacation;
    case TimeOffKind::wishOff:
        return RosterDayStatus::wishOff;
    case TimeOffKind::sick:
        return RosterDayStatus::sick;
    }
    return RosterDayStatus::vacation;
}

RosterDayStatus statusVon(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return RosterDayStatus::none;
    const VeylValue& stored = tag->value(u"dayStatus");
    return roster::parseRosterDayStatus(stored.isText() ? std::optional<QString>(stored.toText()) : std::nullopt);
}

GenehmigungWahl GenehmigungWahl::copyWith(std::optional<bool> mitSchichten, std::optional<bool> krank,
                                          std::optional<bool> andererStatus) const
{
    return GenehmigungWahl{.auchMitSchichten = mitSchichten.value_or(auchMitSchichten),
                           .auchKrank = krank.value_or(auchKrank),
                           .auchAndererStatus = andererStatus.value_or(auchAndererStatus)};
}

std::vector<AntragTag> AntragGenehmigung::mitSchichten() const
{
    return nur(tage, [](const AntragTag& t) { return t.plan.hatSchichten; });
}

std::vector<AntragTag> AntragGenehmigung::krankTage() const
{
    return nur(tage, [](const AntragTag& t) { return t.status == RosterDayStatus::sick; });
}

std::vector<AntragTag> AntragGenehmigung::mitAnderemStatus() const
{
    return nur(tage, [](const AntragTag& t) {
        return t.status != RosterDayStatus::none && t.status != RosterDayStatus::sick;
    });
}

bool AntragGenehmigung::teilweiseMoeglich() const
{
    const std::size_t mit = mitSchichten().size();
    return mit > 0 && mit < tage.size();
}

std::vector<AntragTag> AntragGenehmigung::gewaehlt(const GenehmigungWahl& wahl) const
{
    return nur(tage, [&wahl](const AntragTag& t) {
        if (t.plan.hatSchichten && !wahl.auchMitSchichten)
            return false;
        if (t.status == RosterDayStatus::sick && !wahl.auchKrank)
            return false;
        return wahl.auchAndererStatus || t.status == RosterDayStatus::none || t.status == RosterDayStatus::sick;
    });
}

QMap<QString, RosterDayStatus> AntragGenehmigung::gesetzt(const GenehmigungWahl& wahl) const
{
    QMap<QString, RosterDayStatus> result;
    for (const AntragTag& t : gewaehlt(wahl))
        result.insert(t.plan.schluessel, t.status);
    return result;
}

std::vector<TagSchreiben> AntragGenehmigung::schritte(const GenehmigungWahl& wahl) const
{
    return schritteAus(uid, gewaehlt(wahl));
}

std::vector<TagSchreiben> AntragWiderruf::schritte() const
{
    return schritteAus(uid, tage);
}

namespace AntragDienstplan {

AntragGenehmigung genehmigen(const Antrag& antrag, const QSet<QString>& gesperrteMonate,
                             const std::optional<QString>& mandantId, const std::map<QString, VeylMap>& tage)
{
    AntragGenehmigung plan{.uid = antrag.userId, .status = statusFuerArt(antrag.type)};
    const DayStatus ziel = dayStatusAus(plan.status);
    for (const QDate& tag : TagesstatusBereich::tage(antrag.startDate.date(), antrag.endDate.date())) {
        const QString key = dayKeyOf(tag);
        const std::optional<VeylMap> map = gelesen(tage, key);
        StatusTagPlan tagPlan = TagesstatusBereich::planen(tag, ziel, mandantId, map);
        if (!tagPlan.geaendert) {
            plan.schonGesetzt.push_back(tag);
        } else if (gesperrt(map, key, gesperrteMonate)) {
            plan.gesperrt.push_back(tag);
        } else {
            plan.stand.insert(standSchluessel(plan.uid, tag), map);
            plan.tage.push_back(AntragTag{.tag = tag, .plan = std::move(tagPlan), .status = statusVon(map)});
        }
    }
    return plan;
}

AntragWiderruf widerrufen(const Antrag& antrag, const std::optional<QString>& mandantId,
                          const std::map<QString, VeylMap>& tage, const QList<Antrag>& andere,
                          const QSet<QString>& gesperrteMonate)
{
    const RosterDayStatus status = statusFuerArt(antrag.type);
    QList<Antrag> deckende;
    for (const Antrag& other : andere) {
        if (other.id != antrag.id && other.userId == antrag.userId && statusFuerArt(other.type) == status
            && other.status == time_off::TimeOffStatus::approved && !other.revokedAt)
            deckende.append(other);
    }
    AntragWiderruf plan{.uid = antrag.userId};
    for (auto it = antrag.appliedDays.cbegin(); it != antrag.appliedDays.cend(); ++it) {
        const std::optional<QDate> tag = tagAus(it.key());
        if (!tag)
            continue;
        const std::optional<VeylMap> map = gelesen(tage, it.key());
        if (!map || statusVon(map) != status) {
            plan.inzwischenGeaendert.push_back(*tag);
            continue;
        }
        const DateTime datum = DateTime::local(tag->year(), tag->month(), tag->day());
        if (std::any_of(deckende.begin(), deckende.end(), [&datum](const Antrag& r) { return r.covers(datum); })) {
            plan.abgedeckt.push_back(*tag);
        } else if (gesperrt(map, it.key(), gesperrteMonate)) {
            plan.gesperrt.push_back(*tag);
        } else {
            StatusTagPlan tagPlan = TagesstatusBereich::planen(*tag, dayStatusAus(it.value()), mandantId, map);
            if (!tagPlan.geaendert)
                continue;
            plan.stand.insert(standSchluessel(plan.uid, *tag), map);
            plan.tage.push_back(AntragTag{.tag = *tag, .plan = std::move(tagPlan), .status = status});
            plan.zurueck.insert(it.key(), it.value());
        }
    }
    return plan;
}

QString standSchluessel(const QString& uid, const QDate& tag)
{
    return uid + u'|' + dayKeyOf(tag);
}

QString versionsSchluessel(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return QStringLiteral("-");
    const QString fehlt = QStringLiteral("null");
    return tag->value(u"dispoRevision").textForm().value_or(fehlt) + u'|'
           + tag->value(u"updatedAt").textForm().value_or(fehlt);
}

} // namespace AntragDienstplan

} // namespace veyl::roster_admin
