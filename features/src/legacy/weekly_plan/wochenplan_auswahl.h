#pragma once

#include "time/date_time.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace veyl::compat {
struct AppUser;
}

namespace veyl::roster_admin {
struct WochenplanTag;
}

namespace veyl::legacy::weekly_plan {

// A filter on one day of the page; `all` is never stored.
enum class FilterOption { all, availableOnly, standbyOnly };

// The order of the rows; `dayStartTimeAsc` goes with a sort day.
enum class SortOption { alphaAsc, alphaDesc, mostShifts, dayStartTimeAsc };

// The role group shown.
enum class MitarbeiterGruppe { alle, lokfuehrer, kastelor, teamleitung };

namespace MitarbeiterGruppen {
const QList<MitarbeiterGruppe>& alle();
bool enthaelt(MitarbeiterGruppe gruppe, const compat::AppUser& konto);
// Every group, in order, with the number of users it contains.
QMap<MitarbeiterGruppe, int> zaehlen(const QList<compat::AppUser>& konten);
} // namespace MitarbeiterGruppen

// The dispatcher's filter and sort choice: an immutable value that the page
// replaces with a changed copy on every choice.
class WochenplanFilter {
public:
    WochenplanFilter() = default;

    const QSet<QString>& ausgeblendet() const { return m_ausgeblendet; }
    // Day key yyyyMMdd → filter of that day.
    const QMap<QString, FilterOption>& tagesFilter() const { return m_tagesFilter; }
    const std::optional<QString>& sortTag() const { return m_sortTag; }
    SortOption sortierung() const { return m_sortierung; }
    bool nurKonflikte() const { return m_nurKonflikte; }
    MitarbeiterGruppe gruppe() const { return m_gruppe; }

    WochenplanFilter mitAusgeblendet(const QSet<QString>& ids) const;
    // Hides the employee, or shows it again when hidden.
    WochenplanFilter ausblenden(const QString& id) const;
    // A sort day sorts by that day's plan; none goes back to A to Z.
    WochenplanFilter mitSortTag(const std::optional<QString>& tagSchluessel) const;
    // Clears the sort day.
    WochenplanFilter mitSortierung(SortOption sortierung) const;
    WochenplanFilter mitTagesFilter(const QString& tagSchluessel, FilterOption option) const;
    WochenplanFilter mitNurKonflikten(bool nurKonflikte) const;
    WochenplanFilter mitGruppe(MitarbeiterGruppe gruppe) const;
    // Anything narrows or reorders the rows beyond the plain sort order.
    bool aktiv() const;

    bool operator==(const WochenplanFilter&) const = default;

private:
    QSet<QString> m_ausgeblendet;
    QMap<QString, FilterOption> m_tagesFilter;
    std::optional<QString> m_sortTag;
    SortOption m_sortierung = SortOption::alphaAsc;
    bool m_nurKonflikte = false;
    MitarbeiterGruppe m_gruppe = MitarbeiterGruppe::alle;
};

size_t qHash(const WochenplanFilter& filter, size_t seed = 0);

// Applies a filter to the employees of a page.
namespace WochenplanAuswahl {
using Bekannt = std::function<bool(const QString& id, const DateTime& tag)>;
using TagModell = std::function<::veyl::roster_admin::WochenplanTag(const QString& id, const DateTime& tag)>;

// The visible employees in display order.
QList<compat::AppUser> anwenden(const QList<compat::AppUser>& mitarbeiter, const Bekannt& bekannt,
                                const WochenplanFilter& filter, const TagModell& tagModell,
                                const QList<DateTime>& tage);
// The display name trimmed, else the e-mail address, else the user id.
QString name(const compat::AppUser& konto);
bool hatKonflikt(const QString& id, const QList<DateTime>& tage, const TagModell& tagModell);
// The distinguishing text, else the short role tags; " · inaktiv" added for
// an inactive user unless already a part.
QString zweiteZeile(const compat::AppUser& konto, bool inaktiv, const QString& zusatz);
} // namespace WochenplanAuswahl

} // namespace veyl::legacy::weekly_plan
