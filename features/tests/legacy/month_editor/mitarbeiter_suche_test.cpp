// The month editor's employee search and list: which accounts a search
// finds, moving through the matches, Enter, the hidden-selection hint and the
// reset.
#include "legacy/month_editor/mitarbeiter_suche.h"

#include "../roster_admin/admin_pages_fixture.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_search_field.h"
#include "theme/veyl_theme.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::mitarbeiter_suche_test {
namespace {

using compat::AppUser;

AppUser konto(const char* id, const char* name, QStringList rollen)
{
    AppUser k;
    k.id = QString::fromUtf8(id);
    if (*name)
        k.displayName = QString::fromUtf8(name);
    k.roles = std::move(rollen);
    return k;
}

QString rollenLabel(const QString& key)
{
    if (key == QLatin1String("dispatcher"))
        return QStringLiteral("Disposition");
    if (key == QLatin1String("driver"))
        return QStringLiteral("Triebfahrzeugführer");
    if (key == QLatin1String("admin"))
        return QStringLiteral("Administrator");
    return key;
}

const QList<AppUser> kKonten{
    konto("anna", "Anna Berg", {QStringLiteral("driver")}),
    konto("dora", "Dora Dispo", {QStringLiteral("dispatcher")}),
    konto("jens", "Jens Müller", {QStringLiteral("driver")}),
    konto("jose", "José Núñez", {QStringLiteral("admin"), QStringLiteral("dispatcher")}),
    konto("zoe", "Anna Zöller", {QStringLiteral("dispatcher")}),
    konto("ohne", "", {}),
};

QStringList ids(const QList<AppUser>& konten)
{
    QStringList out;
    for (const AppUser& k : konten)
        out.append(k.id);
    return out;
}

TEST(MitarbeiterSucheTest, searchable_texts_name_then_each_role_key_once_with_its_label)
{
    AppUser k = konto("jose", "José", {QStringLiteral("dispatcher"), QStringLiteral("dispatcher"),
                                       QStringLiteral("custom")});
    k.roleSet = QSet<VeylRole>{VeylRole::admin, VeylRole::dispatcher};
    EXPECT_EQ(mitarbeiterSuchfelder(k, rollenLabel),
              (QStringList{QStringLiteral("José"), QStringLiteral("dispatcher"), QStringLiteral("Disposition"),
                           QStringLiteral("custom"), QStringLiteral("custom"), QStringLiteral("admin"),
                           QStringLiteral("Administrator")}));
    EXPECT_EQ(mitarbeiterSuchfelder(konto("x", "", {}), rollenLabel), QStringList{QString()});
}

TEST(MitarbeiterSucheTest, which_accounts_a_search_finds)
{
    struct Fall {
        const char* name;
        const char* suche;
        QStringList treffer;
    };
    const Fall faelle[] = {
        {"role_label_part_finds_dispatchers", "dispo", {"dora", "jose", "zoe"}},
        {"role_key_finds_drivers", "driver", {"anna", "jens"}},
        {"umlaut_typed_as_u", "muller", {"jens"}},
        {"umlaut_typed_as_ue", "MUELLER", {"jens"}},
        {"umlaut_typed_as_is", "Müller", {"jens"}},
        {"o_for_oe_and_o", "zoller", {"zoe"}},
        {"accents_ignored", "jose nunez", {"jose"}},
        {"two_words_across_name_and_role", "anna disposition", {"zoe"}},
        {"two_words_both_required", "anna admin", {}},
        {"blanks_only_return_all", "   ", {"anna", "dora", "jens", "jose", "zoe", "ohne"}},
        {"nothing_matches", "xyz", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ids(mitarbeiterFiltern(kKonten, QString::fromUtf8(fall.suche), rollenLabel)), fall.treffer);
    }
}

TEST(MitarbeiterSucheTest, catalogue_labels_find_dispatchers_by_disposition)
{
    const RollenName katalog = rollenNamenAus(veylTexts());
    EXPECT_EQ(ids(mitarbeiterFiltern(kKonten, QStringLiteral("dispo"), katalog)),
              (QStringList{"dora", "jose", "zoe"}));
}

TEST(MitarbeiterSucheTest, next_employee_wraps_and_starts_at_an_end)
{
    const QList<AppUser> liste{kKonten.at(0), kKonten.at(1), kKonten.at(2)};
    struct Fall {
        const char* name;
        const char* ausgewaehlt;
        int schritt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"down", "anna", 1, "dora"},
        {"down_on_the_last_wraps_to_the_first", "jens", 1, "anna"},
        {"up_on_the_first_wraps_to_the_last", "anna", -1, "jens"},
        {"up_with_the_selected_not_in_the_list_takes_the_last", "zoe", -1, "jens"},
        {"down_with_the_selected_not_in_the_list_takes_the_first", "zoe", 1, "anna"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::optional<AppUser> naechster =
            naechsterMitarbeiter(liste, QString::fromUtf8(fall.ausgewaehlt), fall.schritt);
        ASSERT_TRUE(naechster);
        EXPECT_EQ(naechster->id, QString::fromUtf8(fall.erwartet));
    }
    EXPECT_FALSE(naechsterMitarbeiter({}, QStringLiteral("anna"), 1));
    EXPECT_FALSE(mitarbeiterListeSichtbar(1099));
    EXPECT_TRUE(mitarbeiterListeSichtbar(1100));
}

class MitarbeiterListeTest : public roster_admin::seiten_test::AdminSeitenFixture {
protected:
    void SetUp() override
    {
        AdminSeitenFixture::SetUp();
        liste = std::make_unique<MitarbeiterListe>(daten);
        VeylContext::setTheme(liste.get(), VeylContext::theme(nullptr));
        liste->resize(380, 560);
        liste->setKonten(kKonten);
        liste->setAuswahl(kKonten.at(2), DateTime::local(2025, 3, 5));
    }
    void TearDown() override
    {
        liste.reset();
        AdminSeitenFixture::TearDown();
    }

    QLineEdit* feld() { return liste->findChild<VeylSearchField*>(QStringLiteral("mitarbeiterSuche"))->lineEdit(); }
    QLabel* label(const char* name) { return liste->findChild<QLabel*>(QString::fromUtf8(name)); }
    void tippe(const QString& text)
    {
        feld()->selectAll();
        QTest::keyClicks(feld(), text);
    }

    std::unique_ptr<MitarbeiterListe> liste;
};

TEST_F(MitarbeiterListeTest, count_hint_and_rows_follow_the_search)
{
    // Rows exist only after the first list: before it a progress indicator.
    MitarbeiterListe wartend(daten);
    EXPECT_FALSE(wartend.findChild<QWidget*>(QStringLiteral("mitarbeiter_anna")));

    EXPECT_TRUE(liste->findChild<QWidget*>(QStringLiteral("mitarbeiter_anna")));
    EXPECT_FALSE(label("mitarbeiterSucheAnzahl")->isVisibleTo(liste.get()));

    tippe(QStringLiteral("driver"));
    EXPECT_TRUE(label("mitarbeiterSucheAnzahl")->isVisibleTo(liste.get()));
    EXPECT_EQ(label("mitarbeiterSucheAnzahl")->text(), QStringLiteral("2 von 6"));
    EXPECT_FALSE(label("mitarbeiterSucheAusgeblendet")->isVisibleTo(liste.get()));
    EXPECT_FALSE(liste->findChild<QWidget*>(QStringLiteral("mitarbeiter_dora")));

    tippe(QStringLiteral("dispo"));
    EXPECT_TRUE(liste->auswahlVerborgen());
    EXPECT_EQ(label("mitarbeiterSucheAusgeblendet")->text(),
              QStringLiteral("Jens Müller bleibt ausgewählt, passt aber nicht zur Suche."));
    AdminSeitenFixture::bild(liste.get(), QStringLiteral("month_editor_mitarbeiter_liste.png"));

    tippe(QStringLiteral("   "));
    EXPECT_FALSE(label("mitarbeiterSucheAnzahl")->isVisibleTo(liste.get()));
    EXPECT_EQ(liste->treffer().size(), kKonten.size());
}

TEST_F(MitarbeiterListeTest, enter_picks_the_first_match_only_while_the_selection_is_hidden)
{
    QSignalSpy gewaehlt(liste.get(), &MitarbeiterListe::mitarbeiterGewaehlt);
    tippe(QStringLiteral("driver")); // Jens is among the matches
    QTest::keyClick(feld(), Qt::Key_Return);
    EXPECT_EQ(gewaehlt.size(), 0);

    tippe(QStringLiteral("dispo"));
    QTest::keyClick(feld(), Qt::Key_Return);
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.at(0).at(0).value<AppUser>().id, QStringLiteral("dora"));

    tippe(QStringLiteral("xyz"));
    QTest::keyClick(feld(), Qt::Key_Return);
    EXPECT_EQ(gewaehlt.size(), 1);
}

TEST_F(MitarbeiterListeTest, arrows_in_the_field_move_and_tapping_a_row_chooses)
{
    QSignalSpy schritte(liste.get(), &MitarbeiterListe::schrittGewuenscht);
    QSignalSpy gewaehlt(liste.get(), &MitarbeiterListe::mitarbeiterGewaehlt);
    QTest::keyClick(feld(), Qt::Key_Down);
    QTest::keyClick(feld(), Qt::Key_Up);
    ASSERT_EQ(schritte.size(), 2);
    EXPECT_EQ(schritte.at(0).at(0).toInt(), 1);
    EXPECT_EQ(schritte.at(1).at(0).toInt(), -1);
    // Shift+arrow keeps its text-editing meaning.
    QTest::keyClick(feld(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(schritte.size(), 2);

    auto* zeile = liste->findChild<QWidget*>(QStringLiteral("mitarbeiter_anna"));
    ASSERT_TRUE(zeile);
    QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.at(0).at(0).value<AppUser>().id, QStringLiteral("anna"));
}

TEST_F(MitarbeiterListeTest, reset_empties_the_search_and_shows_all)
{
    tippe(QStringLiteral("xyz"));
    auto* zuruecksetzen = liste->findChild<QPushButton*>(QStringLiteral("mitarbeiterSucheZuruecksetzen"));
    ASSERT_TRUE(zuruecksetzen);
    AdminSeitenFixture::bild(liste.get(), QStringLiteral("month_editor_mitarbeiter_leer.png"));
    zuruecksetzen->click();
    EXPECT_TRUE(feld()->text().isEmpty());
    EXPECT_TRUE(liste->suche().isEmpty());
    EXPECT_TRUE(liste->findChild<QWidget*>(QStringLiteral("mitarbeiter_zoe")));

    // Focusing selects the whole text, so typing replaces it.
    tippe(QStringLiteral("anna"));
    liste->show();
    liste->activateWindow();
    liste->sucheFokussieren();
    EXPECT_EQ(feld()->selectedText(), QStringLiteral("anna"));
}

} // namespace
} // namespace veyl::legacy::month_editor::mitarbeiter_suche_test
