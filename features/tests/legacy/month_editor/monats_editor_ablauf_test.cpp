// The month editor as the office uses it, over the embedded database: an
// administrator opens the roster administration hub, an employee's month
// from there, and the editor in both layouts (pictures under the build
// folder).
#include "legacy/month_editor/admin_user_dienstplan_page.h"

#include "legacy/month_editor/mitarbeiter_suche.h"
#include "legacy/month_editor/monats_editor_seiten.h"
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"

#include "../roster_admin/admin_pages_fixture.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "legacy/compat/search_history_service.h"

#include "temp_folder.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::ablauf_test {
namespace {

using roster_admin::seiten_test::AdminSeitenFixture;
using roster_admin::seiten_test::konto;
using veyl::testing::waitUntil;

QString ablaufBilder()
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    return ordner;
}

void ablaufBild(QWidget* w, const QString& name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(ablaufBilder() + u'/' + name));
}

class MonatsEditorAblaufTest : public AdminSeitenFixture {
protected:
    MonatsEditorAblaufTest() : AdminSeitenFixture(0)
    {
        seed(QStringLiteral("users"), QStringLiteral("chef"), konto("Carla Chef", {"admin"}, "carla@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}, "anna@firma.de"));
        seed(QStringLiteral("users"), QStringLiteral("ben"), konto("Ben Kurz", {"kastelor"}));
        VeylMap schicht{{QStringLiteral("clientName"), QStringLiteral("Rhein Cargo")},
                        {QStringLiteral("locationName"), QStringLiteral("Leipzig Hbf")},
                        {QStringLiteral("activity"), QStringLiteral("Rangierdienst")},
                        {QStringLiteral("scheduleStartTime"), DateTime::local(2025, 3, 5, 6).toIso8601String()},
                        {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, 5, 14).toIso8601String()}};
        tag("anna", QStringLiteral("20250305"),
            VeylMap{{QStringLiteral("dayStatus"), "none"}, {QStringLiteral("shifts"), VeylList{VeylValue(schicht)}}});
        tag("anna", QStringLiteral("20250303"), VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
        alsRollen("chef", {VeylRole::admin});
    }

    void SetUp() override
    {
        AdminSeitenFixture::SetUp();
        registerPages(VeylPageFactories::instance());
        QFile datei(m_ordner.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"({"bahnhof": [{"A": "Leipzig Hbf", "B": "LL"}]})");
    }

    void TearDown() override
    {
        // The editor opened through the registry bound the process's search
        // histories to the signed-in user; other tests expect them unbound.
        veyl::testing::runTask(compat::SearchHistoryService::instance().init(std::nullopt));
        AdminSeitenFixture::TearDown();
    }

    veyl::testing::TempFolder m_ordner;
};

TEST_F(MonatsEditorAblaufTest, the_office_opens_an_employees_month_from_the_hub)
{
    VeylNavigator navigator(new QWidget);
    navigator.resize(1300, 860);
    roster_admin::AdminDienstplanVerwaltungPage::Optionen hubOptionen;
    hubOptionen.datum = QDate(2025, 3, 5);
    hubOptionen.bahnhofsOrdner = m_ordner.path();
    auto* hub = new roster_admin::AdminDienstplanVerwaltungPage(daten, hubOptionen);
    navigator.push(hub);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return hub->karte(QStringLiteral("anna")) != nullptr; }));

    QWidget* aktionen = hub->nutzerAktionen(QStringLiteral("anna"));
    ASSERT_TRUE(aktionen);
    aktionen->findChild<QPushButton*>(QStringLiteral("nutzerAktionen.dienstplan"))->click();
    auto* editor = qobject_cast<AdminUserDienstplanPage*>(navigator.top());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] {
        return editor->start() == AdminUserDienstplanPage::Start::fertig && !editor->stand().isLoading &&
               editor->stand().dayData && editor->stand().users;
    }));
    EXPECT_EQ(editor->stand().selectedUser.id, QStringLiteral("anna"));
    EXPECT_EQ(editor->stand().selectedDay->date(), QDate(2025, 3, 5));
    ASSERT_EQ(editor->stand().dayData->shifts.size(), 1u);
    EXPECT_EQ(editor->stand().dayData->shifts.front().clientName.text(), QStringLiteral("Rhein Cargo"));
    EXPECT_TRUE(editor->listeSichtbar());
    ablaufBild(&navigator, QStringLiteral("monats_editor_breit.png"));

    navigator.resize(700, 1000);
    QApplication::processEvents();
    EXPECT_FALSE(editor->listeSichtbar());
    ablaufBild(&navigator, QStringLiteral("monats_editor_schmal.png"));
}

} // namespace
} // namespace veyl::legacy::month_editor::ablauf_test
