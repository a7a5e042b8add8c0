// The requests page and the decision dialog: the list and its cards, who
// may decide, the plan of a decision day by day, carrying a decision out,
// and the office's whole walk on the embedded database.
#include "legacy/roster_admin/admin_requests_page.h"

#include "legacy/roster_admin/admin_confirmation_dashboard_page.h"
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"
#include "legacy/roster_admin/roster_admin_pages.h"

#include "admin_pages_fixture.h"

#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_controls.h"
#include "components/veyl_snack_bar.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace veyl::legacy::roster_admin::seiten_test {
namespace {

using veyl::testing::waitUntil;

VeylMap antragDokument(const char* uid, const char* name, QDate von, QDate bis, const char* status = "pending",
                       const char* typ = "urlaub", DateTime erstellt = DateTime::local(2025, 2, 1))
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("userId"), QString::fromUtf8(uid)},
                   {QStringLiteral("userName"), QString::fromUtf8(name)},
                   {QStringLiteral("status"), QString::fromUtf8(status)},
                   {QStringLiteral("type"), QString::fromUtf8(typ)},
                   {QStringLiteral("startDate"), DateTime::local(von.year(), von.month(), von.day())},
                   {QStringLiteral("endDate"), DateTime::local(bis.year(), bis.month(), bis.day())},
                   {QStringLiteral("createdAt"), erstellt}};
}

TimeOffRequest eintrag(const char* id, RequestStatus status, int tag)
{
    TimeOffRequest antrag;
    antrag.id = QString::fromUtf8(id);
    antrag.status = status;
    const QDate datum = QDate(2025, 1, 1).addDays(-tag);
    antrag.createdAt = DateTime::local(datum.year(), datum.month(), datum.day());
    return antrag;
}

TEST(GezeigteAntraege, keeps_every_pending_request_and_the_100_newest_decided)
{
    QList<TimeOffRequest> liste;
    for (int i = 0; i < 120; ++i)
        liste << eintrag(QByteArray::number(i).constData(), i % 2 ? RequestStatus::approved : RequestStatus::rejected, i);
    liste << eintrag("alt-offen", RequestStatus::pending, 500);
    const QList<TimeOffRequest> gezeigt = gezeigteAntraege(liste);
    ASSERT_EQ(gezeigt.size(), 101);
    EXPECT_EQ(gezeigt.at(99).id, QStringLiteral("99"));
    EXPECT_EQ(gezeigt.last().id, QStringLiteral("alt-offen"));
}

TEST(AntragTexte, twelve_dates_in_full_thirteen_shortened)
{
    QStringList zwoelf;
    for (int i = 1; i <= 12; ++i)
        zwoelf << QString::number(i);
    EXPECT_EQ(hoechstensZwoelf(zwoelf), zwoelf.join(QStringLiteral(", ")));
    EXPECT_EQ(hoechstensZwoelf(zwoelf + QStringList{QStringLiteral("13")}),
              zwoelf.join(QStringLiteral(", ")) + QStringLiteral(" … (+1)"));
    EXPECT_EQ(hoechstensZwoelf({}), QString());

    QList<QDate> tage;
    for (int i = 1; i <= 13; ++i)
        tage << QDate(2025, 3, i);
    EXPECT_TRUE(antragTageText(tage).startsWith(QStringLiteral("1.3., 2.3.")));
    EXPECT_TRUE(antragTageText(tage).endsWith(QStringLiteral("12.3. … (+1)")));
    EXPECT_EQ(statusText(veylTexts(), veyl::roster::RosterDayStatus::none), QStringLiteral("Dienst"));
    EXPECT_EQ(statusText(veylTexts(), veyl::roster::RosterDayStatus::cancelled), QStringLiteral("Ausfall"));
}

class AntraegeTest : public AdminSeitenFixture {
protected:
    explicit AntraegeTest(int kind = 1) : AdminSeitenFixture(kind)
    {
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("tl"), konto("Theo Lead", {"teamLead"}));
    }

    std::unique_ptr<AdminRequestsPage> seite()
    {
        auto page = std::make_unique<AdminRequestsPage>(QStringLiteral("t1"), daten);
        page->resize(720, 800);
        EXPECT_TRUE(waitUntil([&] { return !page->laedt(); }));
        return page;
    }

    template <typename T>
    T* kind(QWidget* wurzel, const QString& name)
    {
        return wurzel->findChild<T*>(name);
    }

    AntragFenster* fenster(QWidget* seite)
    {
        AntragFenster* gefunden = nullptr;
        waitUntil([&] {
            for (AntragFenster* f : seite->findChildren<AntragFenster*>()) {
                if (f->isVisible())
                    gefunden = f;
            }
            return gefunden != nullptr;
        });
        return gefunden;
    }

    QString meldung(QWidget* seite)
    {
        VeylSnackBarHost* host = VeylSnackBarHost::of(seite);
        return host ? host->currentText() : QString();
    }

    QString status(const char* id)
    {
        return felder(QStringLiteral("time_off_requests"), QString::fromUtf8(id)).value(u"status").toText();
    }
    QString tagesStatus(const char* schluessel)
    {
        return felder(QStringLiteral("users/anna/dailyEntries"), QString::fromUtf8(schluessel))
            .value(u"dayStatus")
            .toText();
    }
};

TEST_F(AntraegeTest, lists_cards_with_badges_and_buttons_for_deciding_users)
{
    seed(QStringLiteral("time_off_requests"), QStringLiteral("offen"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 7)));
    VeylMap widerrufen = antragDokument("anna", "", QDate(2025, 2, 3), QDate(2025, 2, 4), "approved", "krank",
                                        DateTime::local(2025, 1, 20));
    widerrufen.insert(QStringLiteral("revokedAt"), DateTime::local(2025, 2, 2));
    widerrufen.insert(QStringLiteral("adminComment"), "  Attest fehlt  ");
    seed(QStringLiteral("time_off_requests"), QStringLiteral("widerrufen"), widerrufen);
    seed(QStringLiteral("time_off_requests"), QStringLiteral("genehmigt"),
         antragDokument("anna", "Anna Berg", QDate(2025, 4, 1), QDate(2025, 4, 1), "approved", "wunschfrei",
                        DateTime::local(2025, 1, 10)));
    // Without a start date: skipped, the list stays.
    VeylMap kaputt = antragDokument("anna", "Anna Berg", QDate(2025, 5, 1), QDate(2025, 5, 1));
    kaputt.remove(u"startDate");
    seed(QStringLiteral("time_off_requests"), QStringLiteral("kaputt"), kaputt);

    auto page = seite();
    ASSERT_TRUE(waitUntil([&] { return page->antraege().size() == 3; }));
    EXPECT_TRUE(page->entscheidet());
    EXPECT_FALSE(kind<VeylBanner>(page.get(), QStringLiteral("adminRequests.readOnly")));
    EXPECT_EQ(kind<QLabel>(page.get(), QStringLiteral("adminRequests.badge.offen"))->text(), QStringLiteral("OFFEN"));
    EXPECT_EQ(kind<QLabel>(page.get(), QStringLiteral("adminRequests.badge.widerrufen"))->text(),
              QStringLiteral("WIDERRUFEN"));
    EXPECT_EQ(kind<QLabel>(page.get(), QStringLiteral("adminRequests.name.widerrufen"))->text(),
              QStringLiteral("Unbekannt"));
    EXPECT_EQ(kind<QLabel>(page.get(), QStringLiteral("adminRequests.comment.widerrufen"))->text(),
              QStringLiteral("Begründung: Attest fehlt"));
    EXPECT_EQ(kind<QLabel>(page.get(), QStringLiteral("adminRequests.period.offen"))->text(),
              QStringLiteral("03.03.  —  07.03.2025"));
    EXPECT_TRUE(kind<QPushButton>(page.get(), QStringLiteral("adminRequests.approve.offen")));
    EXPECT_TRUE(kind<QPushButton>(page.get(), QStringLiteral("adminRequests.reject.offen")));
    EXPECT_FALSE(kind<QPushButton>(page.get(), QStringLiteral("adminRequests.revoke.widerrufen")));
    EXPECT_TRUE(kind<QPushButton>(page.get(), QStringLiteral("adminRequests.revoke.genehmigt")));
    bild(page.get(), QStringLiteral("roster_admin_requests.png"));
}

TEST_F(AntraegeTest, a_user_who_does_not_decide_reads_without_buttons)
{
    seed(QStringLiteral("time_off_requests"), QStringLiteral("offen"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 7)));
    alsRollen("tl", {VeylRole::teamLead, VeylRole::accounting});
    auto page = seite();
    EXPECT_FALSE(page->entscheidet());
    ASSERT_TRUE(kind<VeylBanner>(page.get(), QStringLiteral("adminRequests.readOnly")));
    EXPECT_EQ(kind<VeylBanner>(page.get(), QStringLiteral("adminRequests.readOnly"))->message(),
              QStringLiteral("Nur lesen: Über Anträge entscheiden Disposition, Admin und Besitzer."));
    EXPECT_FALSE(kind<QPushButton>(page.get(), QStringLiteral("adminRequests.approve.offen")));
}

TEST_F(AntraegeTest, an_empty_list_says_so)
{
    auto page = seite();
    EXPECT_EQ(page->hinweis(), QStringLiteral("Keine Anträge vorhanden."));
}

TEST_F(AntraegeTest, the_plan_shows_day_by_day_and_a_choice_changes_the_count_at_once)
{
    tag("anna", QStringLiteral("20250304"), VeylMap{{QStringLiteral("shifts"), VeylList{schicht("Halle")}}});
    tag("anna", QStringLiteral("20250305"), VeylMap{{QStringLiteral("dayStatus"), "krank"}});
    tag("anna", QStringLiteral("20250306"), VeylMap{{QStringLiteral("dayStatus"), "frei"}});
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 7)));
    auto page = seite();
    page->show();
    page->entscheiden(AntragAktion::genehmigen, QStringLiteral("r1"));
    AntragFenster* dialog = fenster(page.get());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->hatPlan() && !dialog->beschaeftigt(); }));
    EXPECT_TRUE(page->beschaeftigt());
    const auto planText = [&] { return kind<QLabel>(dialog, QStringLiteral("antrag.planText"))->text().toStdString(); };
    // 3rd, 4th (shifts) and 6th (off); the sick 5th stays; 7th free.
    EXPECT_EQ(planText(), "Im Dienstplan wird für 4 Tage „Urlaub“ gesetzt.");
    EXPECT_TRUE(kind<VeylBanner>(dialog, QStringLiteral("antrag.schichten")));
    EXPECT_TRUE(kind<VeylBanner>(dialog, QStringLiteral("antrag.krank")));
    EXPECT_TRUE(kind<VeylBanner>(dialog, QStringLiteral("antrag.andererStatus")));
    auto* wahl = kind<VeylSegmentedChoice>(dialog, QStringLiteral("antrag.wahl"));
    ASSERT_TRUE(wahl);
    QTest::mouseClick(wahl, Qt::LeftButton, {}, wahl->segmentRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(planText(), "Im Dienstplan wird für 3 Tage „Urlaub“ gesetzt.");
    kind<QCheckBox>(dialog, QStringLiteral("antrag.andereAuslassen"))->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(planText(), "Im Dienstplan wird für 2 Tage „Urlaub“ gesetzt.");
    kind<QCheckBox>(dialog, QStringLiteral("antrag.krankTrotzdem"))->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(planText(), "Im Dienstplan wird für 3 Tage „Urlaub“ gesetzt.");
    EXPECT_TRUE(dialog->bestaetigen()->isEnabled());
    bild(dialog, QStringLiteral("roster_admin_decision_dialog.png"));

    dialog->begruendung()->setPlainText(QStringLiteral("passt"));
    EXPECT_EQ(dialog->begruendung()->toPlainText(), QStringLiteral("Passt"));
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_EQ(meldung(page.get()), QStringLiteral("Genehmigt – Status für 3 Tage gesetzt."));
    EXPECT_EQ(status("r1"), QStringLiteral("approved"));
    EXPECT_EQ(tagesStatus("20250303"), QStringLiteral("urlaub"));
    EXPECT_EQ(tagesStatus("20250304"), QString());
    EXPECT_EQ(tagesStatus("20250305"), QStringLiteral("urlaub"));
    EXPECT_EQ(tagesStatus("20250306"), QStringLiteral("frei"));
}

TEST_F(AntraegeTest, a_request_decided_meanwhile_opens_no_dialog)
{
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 3)));
    auto page = seite();
    page->show();
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 3), "rejected"));
    page->entscheiden(AntragAktion::genehmigen, QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_TRUE(page->findChildren<AntragFenster*>().isEmpty());
    EXPECT_EQ(meldung(page.get()),
              QStringLiteral("Der Antrag wurde inzwischen entschieden – die Liste zeigt den neuen Stand."));
}

TEST_F(AntraegeTest, approving_days_that_carry_the_status_already_changes_nothing_and_says_so)
{
    tag("anna", QStringLiteral("20250303"), VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 3)));
    auto page = seite();
    page->show();
    page->entscheiden(AntragAktion::genehmigen, QStringLiteral("r1"));
    AntragFenster* dialog = fenster(page.get());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->hatPlan() && !dialog->beschaeftigt(); }));
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.planText"))->text(),
              QStringLiteral("Im Dienstplan ändert sich nichts."));
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.zeitraum"))->text(), QStringLiteral("Urlaub · 03.03.25"));
    EXPECT_TRUE(dialog->bestaetigen()->isEnabled());
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_EQ(meldung(page.get()), QStringLiteral("Genehmigt."));
}

TEST_F(AntraegeTest, a_rejection_plans_nothing_and_cancelling_writes_nothing)
{
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "", QDate(2025, 3, 1), QDate(2025, 3, 2), "pending", "krank"));
    auto page = seite();
    page->show();
    page->entscheiden(AntragAktion::ablehnen, QStringLiteral("r1"));
    AntragFenster* dialog = fenster(page.get());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->bestaetigen()->isEnabled());
    EXPECT_FALSE(kind<QLabel>(dialog, QStringLiteral("antrag.planText")));
    // The list shows "Unbekannt" for a request without a name, the dialog a dash.
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.name"))->text(), QStringLiteral("–"));
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.zeitraum"))->text(),
              QStringLiteral("Krank · 01.03.25 – 02.03.25"));
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.hinweis"))->text(), veylTexts().timeOffNotifyNoteSick());
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_EQ(status("r1"), QStringLiteral("pending"));

    page->entscheiden(AntragAktion::ablehnen, QStringLiteral("r1"));
    dialog = fenster(page.get());
    ASSERT_TRUE(dialog);
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_EQ(meldung(page.get()), QStringLiteral("Abgelehnt."));
    EXPECT_EQ(status("r1"), QStringLiteral("rejected"));
}

TEST_F(AntraegeTest, a_day_changed_after_planning_fails_the_whole_decision)
{
    tag("anna", QStringLiteral("20250303"), VeylMap{{QStringLiteral("remarks"), "vorher"}});
    seed(QStringLiteral("time_off_requests"), QStringLiteral("r1"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 3), QDate(2025, 3, 4)));
    auto page = seite();
    page->show();
    page->entscheiden(AntragAktion::genehmigen, QStringLiteral("r1"));
    AntragFenster* dialog = fenster(page.get());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->hatPlan() && !dialog->beschaeftigt(); }));
    VeylMap geaendert{{QStringLiteral("remarks"), "inzwischen"}, {QStringLiteral("dispoRevision"), 7}};
    tag("anna", QStringLiteral("20250303"), geaendert);
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->beschaeftigt(); }));
    EXPECT_EQ(meldung(page.get()),
              QStringLiteral("Der Dienstplan wurde nicht geändert: Ein Tag wurde inzwischen geändert – bitte erneut "
                             "versuchen. Es wurde nichts gespeichert – der Antrag steht, wie er stand."));
    EXPECT_EQ(status("r1"), QStringLiteral("pending"));
    EXPECT_EQ(tagesStatus("20250304"), QString());
}

// The office's walk on the embedded database: the hub, a vacation request
// approved and revoked, a week acknowledged on the dashboard.
class BueroRundgangTest : public AntraegeTest {
protected:
    BueroRundgangTest() : AntraegeTest(0) {}
};

TEST_F(BueroRundgangTest, dispatcher_decides_a_vacation_and_acknowledges_a_week)
{
    registerPages(VeylPageFactories::instance());
    tag("anna", QStringLiteral("20250303"),
        VeylMap{{QStringLiteral("shifts"), VeylList{schicht("Halle")}},
                {QStringLiteral("confirmedByDriverAt"), DateTime::local(2025, 3, 3, 18)}});
    tag("anna", QStringLiteral("20250312"), VeylMap{{QStringLiteral("remarks"), "frei gewünscht"}});
    seed(QStringLiteral("time_off_requests"), QStringLiteral("urlaub"),
         antragDokument("anna", "Anna Berg", QDate(2025, 3, 11), QDate(2025, 3, 13)));

    VeylNavigator navigator(new QWidget);
    navigator.resize(900, 700);
    navigator.show();
    AdminDienstplanVerwaltungPage::Optionen optionen;
    optionen.datum = QDate(2025, 3, 12);
    auto* hub = new AdminDienstplanVerwaltungPage(daten, optionen);
    navigator.push(hub);
    ASSERT_TRUE(hub->zugelassen());
    ASSERT_TRUE(waitUntil([&] { return hub->angezeigteIds().size() == 3 && hub->offeneAntraege() == 1; }));

    hub->aktionAusloesen(HubAktion::antraege);
    auto* antraege = qobject_cast<AdminRequestsPage*>(navigator.top());
    ASSERT_TRUE(antraege);
    waitUntil([&] { return antraege->antraege().size() == 1; });
    ASSERT_EQ(antraege->antraege().size(), 1) << antraege->hinweis().toStdString();
    antraege->findChild<QPushButton*>(QStringLiteral("adminRequests.approve.urlaub"))->click();
    AntragFenster* dialog = fenster(antraege);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->hatPlan() && !dialog->beschaeftigt(); }));
    bild(dialog, QStringLiteral("roster_admin_walk_decision_dialog.png"));
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !antraege->beschaeftigt(); }));
    EXPECT_EQ(meldung(antraege), QStringLiteral("Genehmigt – Status für 3 Tage gesetzt."));
    for (const char* schluessel : {"20250311", "20250312", "20250313"})
        EXPECT_EQ(tagesStatus(schluessel), QStringLiteral("urlaub")) << schluessel;
    EXPECT_EQ(felder(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20250312")).value(u"remarks"),
              VeylValue("frei gewünscht"));
    ASSERT_TRUE(waitUntil([&] { return hub->offeneAntraege() == 0; }));
    ASSERT_TRUE(waitUntil([&] {
        return hub->karte(QStringLiteral("anna"))->status()->text() == QStringLiteral("Status: Urlaub");
    }));

    // Revoked: the days get their earlier status back.
    ASSERT_TRUE(waitUntil(
        [&] { return antraege->findChild<QPushButton*>(QStringLiteral("adminRequests.revoke.urlaub")) != nullptr; }));
    antraege->findChild<QPushButton*>(QStringLiteral("adminRequests.revoke.urlaub"))->click();
    dialog = fenster(antraege);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->hatPlan() && !dialog->beschaeftigt(); }));
    EXPECT_EQ(kind<QLabel>(dialog, QStringLiteral("antrag.planText"))->text(),
              QStringLiteral("Im Dienstplan bekommen 3 Tage ihren vorherigen Status zurück."));
    dialog->bestaetigen()->click();
    ASSERT_TRUE(waitUntil([&] { return !antraege->beschaeftigt(); }));
    EXPECT_EQ(meldung(antraege), QStringLiteral("Widerrufen – 3 Tage zurückgesetzt."));
    for (const char* schluessel : {"20250311", "20250312", "20250313"})
        EXPECT_NE(tagesStatus(schluessel), QStringLiteral("urlaub")) << schluessel;
    ASSERT_TRUE(waitUntil([&] {
        auto* badge = antraege->findChild<QLabel*>(QStringLiteral("adminRequests.badge.urlaub"));
        return badge && badge->text() == QStringLiteral("WIDERRUFEN");
    }));
    navigator.pop();

    // The week of the 3rd on the dashboard, acknowledged for everybody.
    auto* dashboard = new AdminConfirmationDashboardPage(daten, DateTime::local(2025, 3, 5));
    navigator.push(dashboard);
    ASSERT_TRUE(waitUntil([&] { return !dashboard->nutzerLaden() && !dashboard->wocheLaedt(); }));
    EXPECT_EQ(dashboard->zelle(QStringLiteral("anna"), QStringLiteral("20250303")).art,
              StatusAnzeige::Art::bestaetigt);
    dashboard->quittiereAlle();
    ASSERT_TRUE(waitUntil([&] {
        for (auto* frage : dashboard->findChildren<VeylConfirmDialog*>(QStringLiteral("dashboardAlleFrage"))) {
            if (frage->isVisible()) {
                frage->confirmButton()->click();
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return dashboard->laeufe() == 1; }));
    EXPECT_EQ(meldung(dashboard), QStringLiteral("1 Dienste für die gesamte Woche quittiert."));
    EXPECT_TRUE(felder(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20250303"))
                    .value(u"isAcknowledged")
                    .isTrue());
    EXPECT_TRUE(dashboard->zelle(QStringLiteral("anna"), QStringLiteral("20250303")).quittiert);
    bild(dashboard, QStringLiteral("roster_admin_walk_dashboard.png"));
}

} // namespace
} // namespace veyl::legacy::roster_admin::seiten_test
