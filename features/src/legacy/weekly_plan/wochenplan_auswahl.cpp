#include "wochenplan_auswahl.h"

#include "day_document/day_status.h"
#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "roster_admin/wochenplan_tag.h"

#include <QHash>
#include <QHashFunctions>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

namespace {

using compat::AppUser;
using ::veyl::roster_admin::WochenplanTag;

QString sortName(const AppUser& konto)
{
    return WochenplanAuswahl::name(konto).toLower();
}

bool freiZuPlanen(const WochenplanTag& tag)
{
    return tag.status == day_document::DayStatus::none || tag.status == day_document::DayStatus::verfuegbar;
}

int rang(const WochenplanTag& tag)
{
    if (!tag.aktiveSchichten().isEmpty())
        return 0;
    return freiZuPlanen(tag) ? 1 : 2;
}

bool behalten(const WochenplanTag& tag, FilterOption option)
{
    if (option == FilterOption::standbyOnly)
        return tag.bereitschaft;
    if (option == FilterOption::availableOnly)
        return tag.lesbar && tag.aktiveSchichten().isEmpty() && freiZuPlanen(tag);
    return true;
}

// Name A to Z, then user id, so equal names keep a fixed order.
bool nachNamen(const AppUser& a, const QString& nameA, const AppUser& b, const QString& nameB)
{
    if (nameA != nameB)
        return nameA < nameB;
    return a.id < b.id;
}

} // namespace

const QList<MitarbeiterGruppe>& MitarbeiterGruppen::alle()
{
    static const QList<MitarbeiterGruppe> gruppen{MitarbeiterGruppe::alle, MitarbeiterGruppe::lokfuehrer,
                                                  MitarbeiterGruppe::kastelor, MitarbeiterGruppe::teamleitung};
    return gruppen;
}

bool MitarbeiterGruppen::enthaelt(MitarbeiterGruppe gruppe, const AppUser& konto)
{
    switch (gruppe) {
    case MitarbeiterGruppe::alle:
        return true;
    case MitarbeiterGruppe::lokfuehrer:
        return konto.effectiveRoles().contains(VeylRole::driver);
    case MitarbeiterGruppe::kastelor:
        return konto.isKastelor();
    case MitarbeiterGruppe::teamleitung:
        return konto.effectiveRoles().contains(VeylRole::teamLead);
    }
    return false;
}

QMap<MitarbeiterGruppe, int> MitarbeiterGruppen::zaehlen(const QList<AppUser>& konten)
{
    QMap<MitarbeiterGruppe, int> anzahl;
    for (MitarbeiterGruppe gruppe : alle())
        anzahl.insert(gruppe, static_cast<int>(std::count_if(konten.begin(), konten.end(), [&](const AppUser& k) {
                          return enthaelt(gruppe, k);
                      })));
    return anzahl;
}

WochenplanFilter WochenplanFilter::mitAusgeblendet(const QSet<QString>& ids) const
{
    WochenplanFilter neu = *this;
    neu.m_ausgeblendet = ids;
    return neu;
}

WochenplanFilter WochenplanFilter::ausblenden(const QString& id) const
{
    WochenplanFilter neu = *this;
    if (!neu.m_ausgeblendet.remove(id))
        neu.m_ausgeblendet.insert(id);
    return neu;
}

WochenplanFilter WochenplanFilter::mitSortTag(const std::optional<QString>& tagSchluessel) const
{
    WochenplanFilter neu = *this;
    neu.m_sortTag = tagSchluessel;
    neu.m_sortierung = tagSchluessel ? SortOption::dayStartTimeAsc : SortOption::alphaAsc;
    return neu;
}

WochenplanFilter WochenplanFilter::mitSortierung(SortOption sortierung) const
{
    WochenplanFilter neu = *this;
    neu.m_sortTag.reset();
    neu.m_sortierung = sortierung;
    return neu;
}

WochenplanFilter WochenplanFilter::mitTagesFilter(const QString& tagSchluessel, FilterOption option) const
{
    WochenplanFilter neu = *this;
    if (option == FilterOption::all)
        neu.m_tagesFilter.remove(tagSchluessel);
    else
        neu.m_tagesFilter.insert(tagSchluessel, option);
    return neu;
}

WochenplanFilter WochenplanFilter::mitNurKonflikten(bool nurKonflikte) const
{
    WochenplanFilter neu = *this;
    neu.m_nurKonflikte = nurKonflikte;
    return neu;
}

WochenplanFilter WochenplanFilter::mitGruppe(MitarbeiterGruppe gruppe) const
{
    WochenplanFilter neu = *this;
    neu.m_gruppe = gruppe;
    return neu;
}

bool WochenplanFilter::aktiv() const
{
    return !m_ausgeblendet.isEmpty() || !m_tagesFilter.isEmpty() || m_sortTag || m_nurKonflikte
           || m_gruppe != MitarbeiterGruppe::alle;
}

size_t qHash(const WochenplanFilter& filter, size_t seed)
{
    // Sums of the element hashes, so neither the set's nor the map's order counts.
    size_t ausgeblendet = 0;
    for (const QString& id : filter.ausgeblendet())
        ausgeblendet += ::qHash(id);
    size_t tagesFilter = 0;
    for (auto it = filter.tagesFilter().cbegin(); it != filter.tagesFilter().cend(); ++it)
        tagesFilter += ::qHash(it.key()) ^ (::qHash(static_cast<int>(it.value())) * 31);
    return qHashMulti(seed, ausgeblendet, tagesFilter, filter.sortTag().value_or(QString()), filter.sortTag().has_value(),
                      static_cast<int>(filter.sortierung()), filter.nurKonflikte(), static_cast<int>(filter.gruppe()));
}

QString WochenplanAuswahl::name(const AppUser& konto)
{
    const QString anzeige = konto.displayName.value_or(QString()).trimmed();
    if (!anzeige.isEmpty())
        return anzeige;
    if (!konto.email.isEmpty())
        return konto.email;
    return konto.id;
}

bool WochenplanAuswahl::hatKonflikt(const QString& id, const QList<DateTime>& tage, const TagModell& tagModell)
{
    return std::any_of(tage.begin(), tage.end(), [&](const DateTime& tag) { return tagModell(id, tag).hatKonflikt(); });
}

QString WochenplanAuswahl::zweiteZeile(const AppUser& konto, bool inaktiv, const QString& zusatz)
{
    QString text = zusatz.isEmpty() ? ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten::rollenKuerzel(konto) : zusatz;
    const QString inaktivText = QStringLiteral("inaktiv");
    if (!inaktiv || text.split(QStringLiteral(" · ")).contains(inaktivText))
        return text;
    return text.isEmpty() ? inaktivText : text + QStringLiteral(" · ") + inaktivText;
}

QList<AppUser> WochenplanAuswahl::anwenden(const QList<AppUser>& mitarbeiter, const Bekannt& bekannt,
                                           const WochenplanFilter& filter, const TagModell& tagModell,
                                           const QList<DateTime>& tage)
{
    QMap<QString, DateTime> nachSchluessel;
    for (const DateTime& tag : tage)
        nachSchluessel.insert(dayKeyOf(tag.date()), tag);

    QList<std::pair<DateTime, FilterOption>> tagesFilter;
    for (auto it = filter.tagesFilter().cbegin(); it != filter.tagesFilter().cend(); ++it) {
        if (it.value() != FilterOption::all && nachSchluessel.contains(it.key()))
            tagesFilter.append({nachSchluessel.value(it.key()), it.value()});
    }

    struct Zeile {
        AppUser konto;
        QString sortName;
    };
    QList<Zeile> zeilen;
    for (const AppUser& konto : mitarbeiter) {
        if (filter.ausgeblendet().contains(konto.id) || !MitarbeiterGruppen::enthaelt(filter.gruppe(), konto))
            continue;
        const bool passt = std::all_of(tagesFilter.begin(), tagesFilter.end(), [&](const auto& tagFilter) {
            return bekannt(konto.id, tagFilter.first) && behalten(tagModell(konto.id, tagFilter.first), tagFilter.second);
        });
        if (!passt || (filter.nurKonflikte() && !hatKonflikt(konto.id, tage, tagModell)))
            continue;
        zeilen.append({konto, sortName(konto)});
    }

    const std::optional<DateTime> sortTag = filter.sortTag() && nachSchluessel.contains(*filter.sortTag())
                                                ? std::optional<DateTime>(nachSchluessel.value(*filter.sortTag()))
                                                : std::nullopt;
    if (sortTag) {
        struct Schluessel {
            int rang;
            int beginn;
        };
        QHash<QString, Schluessel> schluessel;
        for (const Zeile& z : zeilen) {
            const WochenplanTag tag = tagModell(z.konto.id, *sortTag);
            schluessel.insert(z.konto.id, {rang(tag), tag.fruehesterBeginn().value_or(1 << 30)});
        }
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
            const Schluessel& sa = schluessel[a.konto.id];
            const Schluessel& sb = schluessel[b.konto.id];
            if (sa.rang != sb.rang)
                return sa.rang < sb.rang;
            if (sa.rang == 0 && sa.beginn != sb.beginn)
                return sa.beginn < sb.beginn;
            return nachNamen(a.konto, a.sortName, b.konto, b.sortName);
        });
    } else if (filter.sortierung() == SortOption::alphaDesc) {
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
            return nachNamen(b.konto, b.sortName, a.konto, a.sortName);
        });
    } else if (filter.sortierung() == SortOption::mostShifts) {
        QHash<QString, int> anzahl;
        for (const Zeile& z : zeilen) {
            int summe = 0;
            for (const DateTime& tag : tage)
                summe += static_cast<int>(tagModell(z.konto.id, tag).aktiveSchichten().size());
            anzahl.insert(z.konto.id, summe);
        }
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
            if (anzahl[a.konto.id] != anzahl[b.konto.id])
                return anzahl[a.konto.id] > anzahl[b.konto.id];
            return nachNamen(a.konto, a.sortName, b.konto, b.sortName);
        });
    } else {
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
            return nachNamen(a.konto, a.sortName, b.konto, b.sortName);
        });
    }

    QList<AppUser> sichtbar;
    sichtbar.reserve(zeilen.size());
    for (const Zeile& z : zeilen)
        sichtbar.append(z.konto);
    return sichtbar;
}

} // namespace veyl::legacy::weekly_plan
