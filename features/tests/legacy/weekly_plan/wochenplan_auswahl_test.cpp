// The weekly plan's filter value, the visible rows in their order and the
// texts of a row.
#include "legacy/weekly_plan/wochenplan_auswahl.h"

#include "legacy/compat/app_user.h"
#include "roster_admin/wochenplan_tag.h"

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::wochenplan_auswahl_test {
namespace {

using compat::AppUser;
using day_document::DayStatus;
using ::veyl::roster_admin::EinsatzMangel;
using ::veyl::roster_admin::EinsatzMangelArt;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;

const QList<DateTime> kTage{DateTime::local(2026, 3, 2), DateTime::local(2026, 3, 3), DateTime::local(2026, 3, 4)};

AppUser konto(const QString& id, const QString& name, QStringList rollen = {QStringLiteral("driver")})
{
    AppUser k;
    k.id = id;
    k.displayName = name;
    k.roles = std::move(rollen);
    return k;
}

WochenplanSchicht schicht(int stunde, bool ausfall = false)
{
    WochenplanSchicht s;
    s.beginn = DateTime::local(2026, 3, 3, stunde);
    s.ausfall = ausfall;
    return s;
}

// The cells of a small page: unset cells are days without document.
struct Seite {
    QMap<QString, WochenplanTag> zellen;
    QSet<QString> unbekannt;

    static QString schluessel(const QString& id, const DateTime& tag) { return id + "|" + dayKeyOf(tag.date()); }
    WochenplanTag& zelle(const QString& id, const DateTime& tag)
    {
        auto it = zellen.find(schluessel(id, tag));
        if (it == zellen.end())
            it = zellen.insert(schluessel(id, tag), WochenplanTag::leer(tag));
        return *it;
    }
    QStringList ids(const QList<AppUser>& mitarbeiter, const WochenplanFilter& filter) const
    {
        const auto sichtbar = WochenplanAuswahl::anwenden(
            mitarbeiter, [&](const QString& id, const DateTime& tag) { return !unbekannt.contains(schluessel(id, tag)); },
            filter,
            [&](const QString& id, const DateTime& tag) {
                return zellen.value(schluessel(id, tag), WochenplanTag::leer(tag));
            },
            kTage);
        QStringList result;
        for (const AppUser& k : sichtbar)
            result.append(k.id);
        return result;
    }
};

TEST(WochenplanFilterTest, copies_change_one_choice_and_equality_ignores_order)
{
    const WochenplanFilter leer;
    EXPECT_FALSE(leer.aktiv());
    EXPECT_FALSE(leer.mitSortierung(SortOption::alphaDesc).aktiv());
    EXPECT_EQ(leer.ausblenden("a").ausblenden("a"), leer);
    EXPECT_TRUE(leer.ausblenden("a").aktiv());

    const WochenplanFilter sortiert = leer.mitSortTag(QStringLiteral("20260303"));
    EXPECT_EQ(sortiert.sortierung(), SortOption::dayStartTimeAsc);
    EXPECT_TRUE(sortiert.aktiv());
    EXPECT_EQ(sortiert.mitSortTag(std::nullopt), leer);
    EXPECT_FALSE(sortiert.mitSortierung(SortOption::mostShifts).sortTag().has_value());

    // A day filter of another page still counts as a choice.
    EXPECT_TRUE(leer.mitTagesFilter("20990101", FilterOption::standbyOnly).aktiv());
    EXPECT_EQ(leer.mitTagesFilter("20260303", FilterOption::standbyOnly).mitTagesFilter("20260303", FilterOption::all),
              leer);
    EXPECT_TRUE(leer.mitNurKonflikten(true).aktiv());
    EXPECT_TRUE(leer.mitGruppe(MitarbeiterGruppe::kastelor).aktiv());

    const auto ab = leer.ausblenden("a").ausblenden("b").mitTagesFilter("1", FilterOption::standbyOnly).mitTagesFilter(
        "2", FilterOption::availableOnly);
    const auto ba = leer.ausblenden("b").ausblenden("a").mitTagesFilter("2", FilterOption::availableOnly).mitTagesFilter(
        "1", FilterOption::standbyOnly);
    EXPECT_EQ(ab, ba);
    EXPECT_EQ(qHash(ab), qHash(ba));
    EXPECT_NE(ab, ab.mitGruppe(MitarbeiterGruppe::lokfuehrer));
}

TEST(WochenplanAuswahlTest, day_filters_keep_only_known_cells_that_fit)
{
    const QList<AppUser> mitarbeiter{konto("frei", "Frei"), konto("dienst", "Dienst"), konto("krank", "Krank"),
                                     konto("laedt", "Lädt"), konto("kaputt", "Kaputt"), konto("storno", "Storno"),
                                     konto("bereit", "Bereit")};
    Seite seite;
    const DateTime tag = kTage[1];
    seite.zelle("dienst", tag).schichten = {schicht(6)};
    seite.zelle("krank", tag).status = DayStatus::krank;
    seite.unbekannt.insert(Seite::schluessel("laedt", tag));
    seite.zelle("kaputt", tag).lesbar = false;
    seite.zelle("storno", tag).schichten = {schicht(6, true)};
    seite.zelle("bereit", tag).bereitschaft = true;
    seite.zelle("bereit", tag).schichten = {schicht(8)};

    const QString key = dayKeyOf(tag.date());
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitTagesFilter(key, FilterOption::availableOnly)),
              (QStringList{"frei", "storno"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitTagesFilter(key, FilterOption::standbyOnly)),
              (QStringList{"bereit"}));
    // A day filter of another page hides nobody.
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitTagesFilter("20990101", FilterOption::standbyOnly)).size(),
              mitarbeiter.size());
}

TEST(WochenplanAuswahlTest, hidden_groups_and_conflicts)
{
    const QList<AppUser> mitarbeiter{konto("tf", "Tf"), konto("kst", "Kst", {"kastelor"}),
                                     konto("tl", "Tl", {"teamLead", "driver"})};
    Seite seite;
    seite.zelle("kst", kTage[2]).maengel = {EinsatzMangel{EinsatzMangelArt::gesperrt, 0, "Fremd"}};
    seite.zelle("tf", kTage[2]).maengel = {EinsatzMangel{EinsatzMangelArt::freigabenLaden, 0, ""}};

    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().ausblenden("tl")), (QStringList{"kst", "tf"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitGruppe(MitarbeiterGruppe::lokfuehrer)),
              (QStringList{"tf", "tl"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitGruppe(MitarbeiterGruppe::teamleitung)),
              (QStringList{"tl"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitNurKonflikten(true)), (QStringList{"kst"}));

    const auto anzahl = MitarbeiterGruppen::zaehlen(mitarbeiter);
    EXPECT_EQ(anzahl.keys(), MitarbeiterGruppen::alle());
    EXPECT_EQ(anzahl.values(), (QList<int>{3, 2, 1, 1}));
}

TEST(WochenplanAuswahlTest, orders_of_the_rows)
{
    const QList<AppUser> mitarbeiter{konto("b2", "berta"), konto("c", "Carl"), konto("b1", "Berta"),
                                     konto("a", "Anna"), konto("d", "Dora"), konto("e", "Emil")};
    Seite seite;
    const DateTime tag = kTage[1];
    seite.zelle("c", tag).schichten = {schicht(9)};
    seite.zelle("d", tag).schichten = {schicht(5), schicht(4, true)};
    seite.zelle("d", kTage[0]).schichten = {schicht(5)};
    seite.zelle("a", tag).status = DayStatus::urlaub;
    seite.zelle("e", tag).status = DayStatus::verfuegbar;
    WochenplanSchicht ohneBeginn;
    seite.zelle("b1", tag).schichten = {ohneBeginn};

    EXPECT_EQ(seite.ids(mitarbeiter, {}), (QStringList{"a", "b1", "b2", "c", "d", "e"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitSortierung(SortOption::alphaDesc)),
              (QStringList{"e", "d", "c", "b2", "b1", "a"}));
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitSortierung(SortOption::mostShifts)),
              (QStringList{"d", "b1", "c", "a", "b2", "e"}));
    // Planned first by start (no start last), then free to plan, then absent.
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitSortTag(dayKeyOf(tag.date()))),
              (QStringList{"d", "c", "b1", "b2", "e", "a"}));
    // A sort day outside the page sorts by name.
    EXPECT_EQ(seite.ids(mitarbeiter, WochenplanFilter().mitSortTag(QStringLiteral("20990101"))),
              (QStringList{"a", "b1", "b2", "c", "d", "e"}));
}

TEST(WochenplanAuswahlTest, row_texts)
{
    AppUser ohneName = konto("u1", "  ");
    ohneName.email = "x@y.de";
    EXPECT_EQ(WochenplanAuswahl::name(ohneName), QStringLiteral("x@y.de"));
    ohneName.email.clear();
    EXPECT_EQ(WochenplanAuswahl::name(ohneName), QStringLiteral("u1"));
    EXPECT_EQ(WochenplanAuswahl::name(konto("u2", " Anna ")), QStringLiteral("Anna"));

    const AppUser tf = konto("u3", "Anna");
    EXPECT_EQ(WochenplanAuswahl::zweiteZeile(tf, false, ""), QStringLiteral("Tf"));
    EXPECT_EQ(WochenplanAuswahl::zweiteZeile(tf, true, "Tf · anna"), QStringLiteral("Tf · anna · inaktiv"));
    EXPECT_EQ(WochenplanAuswahl::zweiteZeile(tf, true, "Tf · inaktiv"), QStringLiteral("Tf · inaktiv"));
    EXPECT_EQ(WochenplanAuswahl::zweiteZeile(konto("u4", "Ohne", {}), true, ""), QStringLiteral("inaktiv"));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_auswahl_test
