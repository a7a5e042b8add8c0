// The weekly plan's view settings: the value and its copies, and their keys
// in the device's preferences per tenant and account.
#include "legacy/weekly_plan/wochenplan_einstellungen.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "prefs/preferences.h"

#include "session_of.h"
#include "switchable_session.h"

#include <QDate>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::weekly_plan::wochenplan_einstellungen_test {
namespace {

using roster_admin::MitarbeiterRollen;
namespace Speicher = WochenplanEinstellungenSpeicher;

// Preferences whose writes of one key fail, as a full disk would.
class KaputtePreferences : public prefs::MemoryPreferences {
public:
    explicit KaputtePreferences(QString kaputt) : m_kaputt(std::move(kaputt)) {}
    void setBool(const QString& key, bool value) override
    {
        pruefen(key);
        MemoryPreferences::setBool(key, value);
    }
    void setDouble(const QString& key, double value) override
    {
        pruefen(key);
        MemoryPreferences::setDouble(key, value);
    }
    void remove(const QString& key) override
    {
        pruefen(key);
        MemoryPreferences::remove(key);
    }

private:
    void pruefen(const QString& key) const
    {
        if (key == m_kaputt)
            throw std::runtime_error("disk full");
    }
    QString m_kaputt;
};

class EinstellungenSpeicherTest : public ::testing::Test {
protected:
    static QString s(const char* basis) { return QString::fromLatin1(basis) + QStringLiteral(".t1.u1"); }

    prefs::MemoryPreferences store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "u1", {VeylRole::dispatcher})};
    compat::Ruduvuza konto{&sitzung};
};

TEST(WochenplanEinstellungenTest, defaults_copies_and_equality)
{
    const WochenplanEinstellungen standard;
    EXPECT_FALSE(standard.zeilenHoeheMax());
    EXPECT_FALSE(standard.spaltenBreite());
    EXPECT_FALSE(standard.zellenform());
    EXPECT_TRUE(standard.zeigeOrt() && standard.zeigeTaetigkeit() && standard.zeigeKunde() && standard.zeigeZeit() &&
                standard.zeigeHotel() && standard.uhrSekunden());
    EXPECT_FALSE(standard.querformat() || standard.inaktiveZeigen());
    EXPECT_TRUE(standard.ausgeblendet().isEmpty());
    EXPECT_EQ(standard.rollen(), MitarbeiterRollen::einsatzpersonal);
    EXPECT_EQ(standard.felderAnzahl(), 4);

    // The optional fields: unchanged by other copies, back to none on purpose.
    const WochenplanEinstellungen gesetzt =
        standard.mitSpaltenBreite(200.0).mitZeilenHoehe(120.0).mitZellenform(Zellenform::mittel);
    const WochenplanEinstellungen quer = gesetzt.copyWith({.querformat = true});
    EXPECT_EQ(quer.spaltenBreite(), 200.0);
    EXPECT_EQ(quer.zeilenHoeheMax(), 120.0);
    EXPECT_EQ(quer.zellenform(), Zellenform::mittel);
    EXPECT_TRUE(quer.querformat());
    EXPECT_FALSE(quer.mitSpaltenBreite(std::nullopt).spaltenBreite());
    EXPECT_EQ(quer.mitSpaltenBreite(std::nullopt).zeilenHoeheMax(), 120.0);

    // Shift fields: all four off still counts one; the hotel never counts.
    const WochenplanEinstellungen ohneFelder = standard.copyWith(
        {.zeigeOrt = false, .zeigeTaetigkeit = false, .zeigeKunde = false, .zeigeZeit = false});
    EXPECT_EQ(ohneFelder.felderAnzahl(), 1);
    EXPECT_EQ(standard.copyWith({.zeigeKunde = false, .zeigeHotel = false}).felderAnzahl(), 3);

    // aufStandard keeps landscape, hidden employees, inactive accounts and roles.
    const WochenplanEinstellungen eigen =
        ohneFelder.mitSpaltenBreite(90.0)
            .mitZellenform(Zellenform::kompakt)
            .copyWith({.zeigeHotel = false,
                       .querformat = true,
                       .ausgeblendet = QSet<QString>{QStringLiteral("u7")},
                       .inaktiveZeigen = true,
                       .rollen = MitarbeiterRollen::alle,
                       .uhrSekunden = false});
    const WochenplanEinstellungen zurueck = eigen.aufStandard();
    EXPECT_EQ(zurueck, standard.copyWith({.querformat = true,
                                          .ausgeblendet = QSet<QString>{QStringLiteral("u7")},
                                          .inaktiveZeigen = true,
                                          .rollen = MitarbeiterRollen::alle}));

    // The hidden ids as a set: the order they were given in does not count.
    const auto mit = [&](QStringList ids) {
        return standard.copyWith({.ausgeblendet = QSet<QString>(ids.cbegin(), ids.cend())});
    };
    EXPECT_EQ(mit({"a", "b", "c"}), mit({"c", "a", "b"}));
    EXPECT_EQ(qHash(mit({"a", "b", "c"})), qHash(mit({"c", "a", "b"})));
    EXPECT_NE(mit({"a"}), mit({"b"}));
    EXPECT_NE(standard, standard.mitSpaltenBreite(170.0));
    EXPECT_NE(qHash(standard), qHash(standard.mitZellenform(Zellenform::kompakt)));
}

TEST_F(EinstellungenSpeicherTest, empty_store_reads_the_defaults)
{
    EXPECT_EQ(Speicher::laden(store, konto), WochenplanEinstellungen());
    EXPECT_TRUE(store.keys().isEmpty());
}

TEST_F(EinstellungenSpeicherTest, every_field_goes_under_its_scoped_key_and_back)
{
    const WochenplanEinstellungen alt;
    const WochenplanEinstellungen neu = alt.mitZeilenHoehe(150.0)
                                            .mitSpaltenBreite(95.0)
                                            .mitZellenform(Zellenform::ausfuehrlich)
                                            .copyWith({.zeigeOrt = false,
                                                       .zeigeTaetigkeit = false,
                                                       .zeigeKunde = false,
                                                       .zeigeZeit = false,
                                                       .zeigeHotel = false,
                                                       .querformat = true,
                                                       .ausgeblendet = QSet<QString>{"u9", "u2", "u5"},
                                                       .inaktiveZeigen = true,
                                                       .rollen = MitarbeiterRollen::alle,
                                                       .uhrSekunden = false});
    Speicher::speichern(store, konto, alt, neu);

    EXPECT_EQ(store.getDouble(s("admin_ov_height")), 150.0);
    EXPECT_EQ(store.getDouble(s("admin_ov_day_col_width")), 95.0);
    EXPECT_EQ(store.getText(s("admin_ov_zellenform")), QStringLiteral("ausfuehrlich"));
    for (const char* basis : {"admin_ov_loc", "admin_ov_ac", "admin_ov_cl", "admin_ov_time", "admin_ov_hot"})
        EXPECT_EQ(store.getBool(s(basis)), false) << basis;
    EXPECT_EQ(store.getBool(s("forceLandscapeAdminOverview")), true);
    EXPECT_EQ(store.getTextList(s("admin_ov_hidden")), (QStringList{"u2", "u5", "u9"}));
    EXPECT_EQ(store.getBool(s("admin_ov_inaktive")), true);
    EXPECT_EQ(store.getText(s("admin_ov_rollen")), QStringLiteral("alle"));
    EXPECT_EQ(store.getBool(s("admin_ov_uhr_sekunden")), false);
    EXPECT_EQ(store.keys().size(), 13); // the older compact flag is never written
    EXPECT_EQ(Speicher::lesen(store, konto), neu);

    // Back to the defaults: the keys whose default is "no key" go, the five
    // shown fields stay stored as yes.
    Speicher::speichern(store, konto, neu, WochenplanEinstellungen());
    EXPECT_EQ(Speicher::lesen(store, konto), WochenplanEinstellungen());
    QStringList rest = store.keys();
    rest.sort();
    EXPECT_EQ(rest, (QStringList{s("admin_ov_ac"), s("admin_ov_cl"), s("admin_ov_hot"), s("admin_ov_loc"),
                                 s("admin_ov_time")}));
    for (const QString& key : rest)
        EXPECT_EQ(store.getBool(key), true) << key.toStdString();
}

TEST_F(EinstellungenSpeicherTest, writes_only_what_changed)
{
    const WochenplanEinstellungen alt = WochenplanEinstellungen().mitSpaltenBreite(120.0);
    store.setDouble(s("admin_ov_height"), 333.0); // not this page's business
    Speicher::speichern(store, konto, alt, alt);
    EXPECT_EQ(store.keys(), QStringList{s("admin_ov_height")});

    Speicher::speichern(store, konto, alt, alt.copyWith({.querformat = true}));
    EXPECT_EQ(store.keys().size(), 2);
    EXPECT_EQ(store.getBool(s("forceLandscapeAdminOverview")), true);
    EXPECT_FALSE(store.contains(s("admin_ov_day_col_width")));

    // Switching a shown field off and on leaves yes; the seconds leave no key.
    const WochenplanEinstellungen aus = alt.copyWith({.zeigeOrt = false, .uhrSekunden = false});
    Speicher::speichern(store, konto, alt, aus);
    Speicher::speichern(store, konto, aus, alt);
    EXPECT_EQ(store.getBool(s("admin_ov_loc")), true);
    EXPECT_FALSE(store.contains(s("admin_ov_uhr_sekunden")));

    // Showing the last hidden employee again removes the key.
    const WochenplanEinstellungen einer = alt.copyWith({.ausgeblendet = QSet<QString>{"u1"}});
    Speicher::speichern(store, konto, alt, einer);
    ASSERT_TRUE(store.contains(s("admin_ov_hidden")));
    Speicher::speichern(store, konto, einer, alt);
    EXPECT_FALSE(store.contains(s("admin_ov_hidden")));
}

TEST_F(EinstellungenSpeicherTest, storing_a_cell_form_retires_the_compact_flag)
{
    store.setBool(s("admin_ov_compact"), true);
    const WochenplanEinstellungen alt = Speicher::lesen(store, konto);
    ASSERT_EQ(alt.zellenform(), Zellenform::kompakt);
    Speicher::speichern(store, konto, alt, alt.mitZellenform(Zellenform::mittel));
    EXPECT_FALSE(store.contains(s("admin_ov_compact")));
    EXPECT_EQ(Speicher::lesen(store, konto).zellenform(), Zellenform::mittel);
    Speicher::speichern(store, konto, Speicher::lesen(store, konto), alt.mitZellenform(std::nullopt));
    EXPECT_TRUE(store.keys().isEmpty());
}

TEST_F(EinstellungenSpeicherTest, wrongly_typed_values_read_as_their_defaults_per_field)
{
    store.setText(s("admin_ov_height"), QStringLiteral("200"));
    store.setInt(s("admin_ov_day_col_width"), 200); // a whole number still counts
    store.setText(s("admin_ov_loc"), QStringLiteral("false"));
    store.setDouble(s("admin_ov_ac"), 0.0);
    store.setBool(s("admin_ov_cl"), false); // this one is right
    store.setText(s("forceLandscapeAdminOverview"), QStringLiteral("true"));
    store.setText(s("admin_ov_hidden"), QStringLiteral("u1"));
    store.setInt(s("admin_ov_inaktive"), 1);
    store.setText(s("admin_ov_rollen"), QStringLiteral("ALLE")); // exact match only
    store.setText(s("admin_ov_uhr_sekunden"), QStringLiteral("no"));
    store.setBool(s("admin_ov_zellenform"), true);

    const WochenplanEinstellungen gelesen = Speicher::lesen(store, konto);
    EXPECT_EQ(gelesen, WochenplanEinstellungen().mitSpaltenBreite(200.0).copyWith({.zeigeKunde = false}));
    EXPECT_EQ(gelesen.spaltenBreite(), 200.0);
}

TEST_F(EinstellungenSpeicherTest, cell_form_by_name_then_by_the_older_flag)
{
    struct Fall {
        const char* name;
        std::optional<QString> zellenform;
        std::optional<bool> kompakt;
        std::optional<Zellenform> erwartet;
    };
    const Fall faelle[] = {
        {"name", QStringLiteral("mittel"), std::nullopt, Zellenform::mittel},
        {"name_beats_flag", QStringLiteral("ausfuehrlich"), true, Zellenform::ausfuehrlich},
        {"unknown_name_with_flag", QStringLiteral("Mittel"), true, Zellenform::kompakt},
        {"flag_no", std::nullopt, false, std::nullopt},
        {"neither", QStringLiteral("gross"), std::nullopt, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        prefs::MemoryPreferences eigene;
        if (fall.zellenform)
            eigene.setText(s("admin_ov_zellenform"), *fall.zellenform);
        if (fall.kompakt)
            eigene.setBool(s("admin_ov_compact"), *fall.kompakt);
        EXPECT_EQ(Speicher::lesen(eigene, konto).zellenform(), fall.erwartet) << fall.name;
    }
}

TEST_F(EinstellungenSpeicherTest, loading_moves_plain_keys_under_the_account)
{
    store.setDouble(QStringLiteral("admin_ov_height"), 140.0);      // old default: dropped
    store.setDouble(QStringLiteral("admin_ov_day_col_width"), 170.0); // old default: dropped
    store.setBool(QStringLiteral("admin_ov_compact"), false);         // old default: dropped
    store.setBool(QStringLiteral("admin_ov_loc"), false);
    store.setTextList(QStringLiteral("admin_ov_hidden"), {"u3", "u4"});
    store.setBool(QStringLiteral("forceLandscapeAdminOverview"), true);
    store.setText(QStringLiteral("admin_ov_rollen"), QStringLiteral("alle"));
    store.setText(QStringLiteral("admin_ov_zellenform"), QStringLiteral("mittel"));
    // Already scoped: the scoped value wins and the plain key stays.
    store.setBool(QStringLiteral("admin_ov_time"), false);
    store.setBool(s("admin_ov_time"), true);
    // The retired group choice, plain and scoped; a look-alike key stays.
    store.setText(QStringLiteral("admin_ov_gruppe"), QStringLiteral("fahrer"));
    store.setText(QStringLiteral("admin_ov_gruppe.t1.u1"), QStringLiteral("fahrer"));
    store.setText(QStringLiteral("admin_ov_gruppe.t2.u9"), QStringLiteral("alle"));
    store.setText(QStringLiteral("admin_ov_gruppen"), QStringLiteral("bleibt"));

    const WochenplanEinstellungen geladen = Speicher::laden(store, konto);

    EXPECT_EQ(geladen, WochenplanEinstellungen().mitZellenform(Zellenform::mittel).copyWith({
                           .zeigeOrt = false,
                           .querformat = true,
                           .ausgeblendet = QSet<QString>{"u3", "u4"},
                           .rollen = MitarbeiterRollen::alle,
                       }));
    QStringList keys = store.keys();
    keys.sort();
    QStringList erwartet{s("admin_ov_hidden"),     s("admin_ov_loc"),
                         s("admin_ov_rollen"),     s("admin_ov_time"),
                         s("admin_ov_zellenform"), QStringLiteral("admin_ov_gruppen"),
                         QStringLiteral("admin_ov_time"), s("forceLandscapeAdminOverview")};
    erwartet.sort();
    EXPECT_EQ(keys, erwartet);
    EXPECT_EQ(store.getBool(QStringLiteral("admin_ov_time")), false);

    // A plain number that is not an old default is copied as a real number.
    prefs::MemoryPreferences eigene;
    eigene.setInt(QStringLiteral("admin_ov_height"), 200);
    EXPECT_EQ(Speicher::laden(eigene, konto).zeilenHoeheMax(), 200.0);
    EXPECT_EQ(eigene.getDouble(s("admin_ov_height")), 200.0);
    EXPECT_FALSE(eigene.contains(QStringLiteral("admin_ov_height")));
}

TEST_F(EinstellungenSpeicherTest, signed_out_uses_the_plain_keys_and_migrates_nothing)
{
    sitzung.set(std::nullopt);
    store.setDouble(QStringLiteral("admin_ov_day_col_width"), 170.0);
    store.setBool(QStringLiteral("admin_ov_compact"), true);
    store.setText(QStringLiteral("admin_ov_gruppe"), QStringLiteral("x"));
    const WochenplanEinstellungen geladen = Speicher::laden(store, konto);
    EXPECT_EQ(geladen.spaltenBreite(), 170.0);
    EXPECT_EQ(geladen.zellenform(), Zellenform::kompakt);
    EXPECT_EQ(store.keys().size(), 2);

    Speicher::speichern(store, konto, geladen, geladen.copyWith({.querformat = true}));
    EXPECT_EQ(store.getBool(QStringLiteral("forceLandscapeAdminOverview")), true);
}

TEST_F(EinstellungenSpeicherTest, two_accounts_on_one_device_keep_their_own_view)
{
    Speicher::speichern(store, konto, {}, WochenplanEinstellungen().mitSpaltenBreite(250.0));
    sitzung.set(veyl::testing::sessionOf("t2", "u1", {VeylRole::dispatcher}));
    EXPECT_EQ(Speicher::laden(store, konto), WochenplanEinstellungen());
    Speicher::speichern(store, konto, {}, WochenplanEinstellungen().mitSpaltenBreite(110.0));
    sitzung.set(veyl::testing::sessionOf("t1", "u1", {VeylRole::dispatcher}));
    EXPECT_EQ(Speicher::laden(store, konto).spaltenBreite(), 250.0);
}

TEST_F(EinstellungenSpeicherTest, a_failing_write_stops_and_keeps_what_was_written_before)
{
    KaputtePreferences kaputt(s("admin_ov_loc"));
    const WochenplanEinstellungen neu =
        WochenplanEinstellungen().mitSpaltenBreite(140.0).copyWith({.zeigeOrt = false, .querformat = true});
    EXPECT_THROW(Speicher::speichern(kaputt, konto, {}, neu), std::runtime_error);
    EXPECT_EQ(kaputt.getDouble(s("admin_ov_day_col_width")), 140.0);
    EXPECT_FALSE(kaputt.contains(s("admin_ov_loc")));
    EXPECT_FALSE(kaputt.contains(s("forceLandscapeAdminOverview")));
}

TEST(EinstellungenSchreibenTest, each_kind_of_value)
{
    prefs::MemoryPreferences store;
    const QString k = QStringLiteral("k");
    Speicher::_schreiben(store, k, QVariant(true));
    EXPECT_EQ(store.getBool(k), true);
    Speicher::_schreiben(store, k, QVariant(7));
    EXPECT_EQ(store.getDouble(k), 7.0);
    EXPECT_FALSE(store.getInt(k));
    Speicher::_schreiben(store, k, QVariant(qint64(1) << 40));
    EXPECT_EQ(store.getDouble(k), double(qint64(1) << 40));
    Speicher::_schreiben(store, k, QVariant(2.5));
    EXPECT_EQ(store.getDouble(k), 2.5);
    Speicher::_schreiben(store, k, QVariant(QStringLiteral("x")));
    EXPECT_EQ(store.getText(k), QStringLiteral("x"));
    Speicher::_schreiben(store, k, QVariant(QStringList{"a", "b"}));
    EXPECT_EQ(store.getTextList(k), (QStringList{"a", "b"}));
    Speicher::_schreiben(store, k, QVariant(QVariantList{QStringLiteral("a"), 3, true}));
    EXPECT_EQ(store.getTextList(k), (QStringList{"a", "3", "true"}));
    Speicher::_schreiben(store, k, QVariant(QDate(2026, 3, 1)));
    EXPECT_EQ(store.getText(k), QStringLiteral("2026-03-01"));
    Speicher::_schreiben(store, k, QVariant());
    EXPECT_FALSE(store.contains(k));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_einstellungen_test
