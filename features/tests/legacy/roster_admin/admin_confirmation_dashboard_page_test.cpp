// The confirmations dashboard: the week, its numbers and cells, stepping
// between weeks, and acknowledging one employee's or everybody's week.
#include "legacy/roster_admin/admin_confirmation_dashboard_page.h"

#include "admin_pages_fixture.h"

#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace veyl::legacy::roster_admin::seiten_test {
namespace {

using Art = StatusAnzeige::Art;
using veyl::testing::waitUntil;

VeylMap bestaetigterTag(bool mitSchicht = true, bool quittiert = false)
{
    VeylMap map{{QStringLiteral("confirmedByDriverAt"), DateTime::local(2025, 3, 1)},
                {QStringLiteral("isAcknowledged"), quittiert}};
    if (mitSchicht)
        map.insert(QStringLiteral("shifts"), VeylList{schicht("Halle")});
    return map;
}

VeylMap geplanterTag() { return VeylMap{{QStringLiteral("shifts"), VeylList{schicht("Halle")}}}; }

class DashboardTest : public AdminSeitenFixture {
protected:
    DashboardTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("", {"kastelor"}, "ben@firma.de"));
    }

    std::unique_ptr<AdminConfirmationDashboardPage> dashboard(DateTime jetzt = DateTime::local(2025, 3, 5, 12))
    {
        auto seite = std::make_unique<AdminConfirmationDashboardPage>(daten, jetzt);
        seite->resize(1000, 600);
        EXPECT_TRUE(waitUntil([&] { return !seite->nutzerLaden() && !seite->wocheLaedt(); }));
        return seite;
    }

    QString letzteMeldung(QWidget* seite)
    {
        VeylSnackBarHost* host = VeylSnackBarHost::of(seite);
        return host ? host->currentText() : QString();
    }

    bool quittiert(const char* uid, const char* schluessel)
    {
        return felder(QStringLiteral("users/") + QString::fromUtf8(uid) + QStringLiteral("/dailyEntries"),
                      QString::fromUtf8(schluessel))
            .value(u"isAcknowledged")
            .isTrue();
    }
};

TEST_F(DashboardTest, the_week_of_the_year_change_is_shown_as_week_one)
{
    auto seite = dashboard(DateTime::local(2026, 1, 2));
    EXPECT_EQ(seite->wochenTitelText(), QStringLiteral("KW 1"));
    EXPECT_EQ(seite->wochenZeitraumText(), QStringLiteral("29.12. - 04.01.2026"));
    EXPECT_EQ(seite->zeilen(), (QStringList{QStringLiteral("anna"), QStringLiteral("ben")}));
}

TEST_F(DashboardTest, counts_days_with_shifts_and_shows_each_cell)
{
    tag("anna", QStringLiteral("20250303"), bestaetigterTag(true, true));
    tag("anna", QStringLiteral("20250304"), bestaetigterTag());
    tag("anna", QStringLiteral("20250305"), geplanterTag());
    tag("anna", QStringLiteral("20250306"), VeylMap{{QStringLiteral("dayStatus"), "frei"}});
    tag("anna", QStringLiteral("20250307"), VeylMap{{QStringLiteral("dayStatus"), "krank"}});
    tag("ben", QStringLiteral("20250303"), bestaetigterTag());
    tag("ben", QStringLiteral("20250304"), bestaetigterTag());
    tag("ben", QStringLiteral("20250305"), bestaetigterTag(false));
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         VeylMap{{QStringLiteral("tenantId"), "t1"},
                 {QStringLiteral("userId"), "anna"},
                 {QStringLiteral("status"), "pending"},
                 {QStringLiteral("type"), "urlaub"},
                 {QStringLiteral("startDate"), DateTime::local(2025, 3, 6)},
                 {QStringLiteral("endDate"), DateTime::local(2025, 3, 6)}});
    auto seite = dashboard();
    ASSERT_TRUE(waitUntil([&] { return seite->zelle(QStringLiteral("anna"), QStringLiteral("20250306")).art == Art::antrag; }));
    // Five days with shifts, four of them confirmed: 80 %, orange.
    EXPECT_EQ(seite->gesamt(), 5);
    EXPECT_EQ(seite->bestaetigtAnzahl(), 4);
    EXPECT_EQ(seite->findChild<QLabel*>(QStringLiteral("dashboardQuoteText"))->text(), QStringLiteral("Quote: 80%"));
    EXPECT_EQ(seite->findChild<QuotenLeiste*>()->farbe(), QColor(0xF5, 0x7C, 0x00));

    const StatusAnzeige quittiertTag = seite->zelle(QStringLiteral("anna"), QStringLiteral("20250303"));
    EXPECT_EQ(quittiertTag.art, Art::bestaetigt);
    EXPECT_TRUE(quittiertTag.quittiert);
    const StatusAnzeige offen = seite->zelle(QStringLiteral("anna"), QStringLiteral("20250304"));
    EXPECT_EQ(offen.art, Art::bestaetigt);
    EXPECT_FALSE(offen.quittiert);
    EXPECT_EQ(seite->zelle(QStringLiteral("anna"), QStringLiteral("20250305")).art, Art::unbestaetigt);
    EXPECT_EQ(seite->zelle(QStringLiteral("anna"), QStringLiteral("20250307")).buchstabe, QStringLiteral("K"));
    EXPECT_EQ(seite->zelle(QStringLiteral("ben"), QStringLiteral("20250305")).art, Art::leer);
    EXPECT_EQ(seite->zelle(QStringLiteral("ben"), QStringLiteral("20250309")).art, Art::leer);
    bild(seite.get(), QStringLiteral("roster_admin_confirmation_dashboard.png"));
}

TEST_F(DashboardTest, a_week_without_shifts_has_a_red_zero_rate)
{
    auto seite = dashboard();
    EXPECT_EQ(seite->gesamt(), 0);
    EXPECT_EQ(seite->findChild<QLabel*>(QStringLiteral("dashboardQuoteText"))->text(), QStringLiteral("Quote: 0%"));
    EXPECT_EQ(seite->findChild<QuotenLeiste*>()->farbe(), QColor(0xD3, 0x2F, 0x2F));
}

TEST_F(DashboardTest, only_the_load_of_the_week_shown_last_replaces_the_table)
{
    tag("anna", QStringLiteral("20250304"), bestaetigterTag());
    tag("anna", QStringLiteral("20250311"), geplanterTag());
    auto seite = dashboard();
    seite->wocheWechseln(1);
    seite->wocheWechseln(1);
    seite->wocheWechseln(-1);
    EXPECT_EQ(seite->wochenTitelText(), QStringLiteral("KW 11"));
    ASSERT_TRUE(waitUntil([&] { return !seite->wocheLaedt(); }));
    QTest::qWait(20);
    EXPECT_EQ(seite->zelle(QStringLiteral("anna"), QStringLiteral("20250311")).art, Art::unbestaetigt);
    EXPECT_EQ(seite->gesamt(), 1);
    EXPECT_EQ(seite->bestaetigtAnzahl(), 0);
}

TEST_F(DashboardTest, acknowledges_one_employees_confirmed_days_of_the_week)
{
    tag("anna", QStringLiteral("20250303"), bestaetigterTag());
    tag("anna", QStringLiteral("20250304"), bestaetigterTag(false));
    tag("anna", QStringLiteral("20250305"), geplanterTag());
    tag("anna", QStringLiteral("20250310"), bestaetigterTag());
    tag("ben", QStringLiteral("20250303"), bestaetigterTag());
    auto seite = dashboard();
    seite->quittiereMitarbeiter(QStringLiteral("anna"));
    ASSERT_TRUE(waitUntil([&] { return seite->laeufe() == 1; }));
    EXPECT_TRUE(quittiert("anna", "20250303"));
    // A confirmed day without shifts is acknowledged as well.
    EXPECT_TRUE(quittiert("anna", "20250304"));
    EXPECT_FALSE(quittiert("anna", "20250305"));
    EXPECT_FALSE(quittiert("anna", "20250310"));
    EXPECT_FALSE(quittiert("ben", "20250303"));
    EXPECT_EQ(letzteMeldung(seite.get()), QStringLiteral("2 Dienste für Anna Berg quittiert."));
    EXPECT_TRUE(seite->zelle(QStringLiteral("anna"), QStringLiteral("20250303")).quittiert);

    seite->quittiereMitarbeiter(QStringLiteral("anna"));
    ASSERT_TRUE(waitUntil([&] { return seite->laeufe() == 2; }));
    EXPECT_EQ(letzteMeldung(seite.get()), QStringLiteral("Keine ausstehenden Bestätigungen für diesen Zeitraum."));
}

TEST_F(DashboardTest, a_refused_acknowledgement_says_so_with_the_number_done)
{
    tag("anna", QStringLiteral("20250303"), bestaetigterTag());
    auto seite = dashboard();
    // The session loses its office role before the write.
    alsRollen("disp", {VeylRole::driver});
    seite->quittiereMitarbeiter(QStringLiteral("anna"));
    ASSERT_TRUE(waitUntil([&] { return seite->laeufe() == 1; }));
    EXPECT_TRUE(letzteMeldung(seite.get()).startsWith(QStringLiteral("Fehler: ")));
    EXPECT_FALSE(quittiert("anna", "20250303"));
}

TEST_F(DashboardTest, acknowledges_everybodys_week_after_asking)
{
    tag("anna", QStringLiteral("20250303"), bestaetigterTag());
    tag("ben", QStringLiteral("20250304"), bestaetigterTag());
    tag("ben", QStringLiteral("20250305"), geplanterTag());
    auto seite = dashboard();

    seite->quittiereAlle();
    auto* frage = seite->findChild<VeylConfirmDialog*>(QStringLiteral("dashboardAlleFrage"));
    ASSERT_TRUE(frage);
    frage->cancelButton()->click();
    QTest::qWait(10);
    EXPECT_FALSE(quittiert("anna", "20250303"));

    seite->quittiereAlle();
    ASSERT_TRUE(waitUntil([&] {
        auto* dialog = seite->findChild<VeylConfirmDialog*>(QStringLiteral("dashboardAlleFrage"));
        return dialog && dialog->isVisible();
    }));
    for (auto* dialog : seite->findChildren<VeylConfirmDialog*>(QStringLiteral("dashboardAlleFrage"))) {
        if (dialog->isVisible())
            dialog->confirmButton()->click();
    }
    ASSERT_TRUE(waitUntil([&] { return seite->laeufe() == 1; }));
    EXPECT_TRUE(quittiert("anna", "20250303"));
    EXPECT_TRUE(quittiert("ben", "20250304"));
    EXPECT_FALSE(quittiert("ben", "20250305"));
    EXPECT_EQ(letzteMeldung(seite.get()), QStringLiteral("2 Dienste für die gesamte Woche quittiert."));

    seite->quittiereAlle();
    ASSERT_TRUE(waitUntil([&] {
        for (auto* dialog : seite->findChildren<VeylConfirmDialog*>(QStringLiteral("dashboardAlleFrage"))) {
            if (dialog->isVisible()) {
                dialog->confirmButton()->click();
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return seite->laeufe() == 2; }));
    EXPECT_EQ(letzteMeldung(seite.get()), QStringLiteral("Keine ausstehenden Bestätigungen gefunden."));
}

} // namespace
} // namespace veyl::legacy::roster_admin::seiten_test
