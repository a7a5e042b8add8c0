// The month editor as the office uses it, over the embedded database: an
// administrator opens the roster administration hub and an employee's month
// from there, edits and saves a day, sets a range to "Urlaub", plans a train
// run from the day, prints the day report (read back with pdftotext and
// rendered with pdftoppm) and opens the roster settings; pictures of the
// editor in both layouts go under the build folder.
#include "legacy/month_editor/admin_user_dienstplan_page.h"

#include "legacy/month_editor/bereichs_aktionen.h"
#include "legacy/month_editor/editor_fragen.h"
#include "legacy/month_editor/mitarbeiter_suche.h"
#include "legacy/month_editor/monats_editor_seiten.h"
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/month_editor/tag_zugfahrten.h"
#include "legacy/month_editor/tagesbericht_export.h"
#include "legacy/month_editor/tagesformular_bausteine.h"
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"

#include "../roster_admin/admin_pages_fixture.h"
#include "../../../../docs/tests/page/pdf_read_back.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "legacy/compat/search_history_service.h"

#include "temp_folder.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::ablauf_test {
namespace {

using day_document::DayStatus;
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

QCoro::Task<void> ablaufFertig()
{
    co_return;
}

QCoro::Task<std::optional<QString>> ablaufAntwort(std::optional<QString> schluessel)
{
    co_return schluessel;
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
        // The editor the hub opens by class, with the test's questions, run
        // editor, report folder and file opener.
        AdminUserDienstplanPage::Optionen optionen;
        optionen.suchverlauf = &verlauf;
        EditorUmgebung editor;
        editor.fragen = [this](EditorFrage frage) {
            fragen.append(frage.titel);
            // The first answer is the way out; the last one goes on.
            return ablaufAntwort(frage.antworten.isEmpty() ? std::nullopt
                                                           : std::optional<QString>(frage.antworten.last().schluessel));
        };
        editor.melden = [this](QString text) { meldungen.append(text); };
        optionen.editor = std::make_shared<const EditorUmgebung>(editor);
        auto zugfahrten = std::make_shared<ZugfahrtQuellen>(zugfahrtQuellen(compat::Ruduvuza()));
        zugfahrten->editor = [this](QWidget*, std::optional<dispatch::TrainRun>, std::optional<dispatch::TrainRun> vorlage) {
            geplant = vorlage;
            return ablaufFertig();
        };
        optionen.zugfahrten = zugfahrten;
        auto bericht = std::make_shared<TagesberichtExportQuellen>(tagesberichtExportQuellen(compat::Ruduvuza()));
        bericht->umgebung.ordner = m_berichte.path();
        bericht->oeffnen = [this](QString pfad) {
            berichtPfad = pfad;
            return true;
        };
        optionen.tagesbericht = bericht;
        VeylPageFactories::instance().add(QStringLiteral("AdminUserDienstplanPage"),
                                          [optionen](const VeylPageRequest& request, QWidget* parent) {
                                              return adminUserDienstplanPageAus(request, optionen, parent);
                                          });
        QFile datei(m_ordner.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"({"bahnhof": [{"A": "Leipzig Hbf", "B": "LL"}]})");
    }

    void TearDown() override
    {
        registerPages(VeylPageFactories::instance());
        AdminSeitenFixture::TearDown();
    }

    std::optional<VeylMap> gespeichert(const char* schluessel)
    {
        const std::optional<VeylDocument> d =
            m_under->peek(QStringLiteral("users/anna/dailyEntries"), QString::fromLatin1(schluessel));
        return d ? std::optional<VeylMap>(d->data()) : std::nullopt;
    }

    veyl::testing::TempFolder m_ordner;
    veyl::testing::TempFolder m_berichte;
    compat::SearchHistoryService verlauf{[] { return DateTime::local(2025, 3, 5, 10); }, std::chrono::milliseconds(0)};
    QStringList fragen;
    QStringList meldungen;
    std::optional<dispatch::TrainRun> geplant;
    QString berichtPfad;
};

TEST_F(MonatsEditorAblaufTest, from_the_hub_the_office_edits_a_month_plans_a_run_prints_the_day_and_opens_the_settings)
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

    // Edit the first shift's notes and save the day.
    auto* notizen = editor->findChild<AktionsTextFeld*>(QStringLiteral("schichtNotizen"));
    ASSERT_TRUE(notizen);
    if (notizen->mehrzeilig())
        QTest::keyClicks(notizen->mehrzeilig(), QStringLiteral("Gleis 3"));
    else
        QTest::keyClicks(notizen->zeile(), QStringLiteral("Gleis 3"));
    EXPECT_TRUE(editor->ungespeichert());
    editor->speichernKnopf()->click();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<VeylMap> tag = gespeichert("20250305");
        return tag && tag->value(u"dispoRevision").toInt() == 1 && !editor->stand().isLoading &&
               !editor->ungespeichert();
    }));
    {
        const VeylMap tag = *gespeichert("20250305");
        EXPECT_EQ(tag.value(u"isConfirmed"), VeylValue(false));
        EXPECT_EQ(tag.value(u"isAcknowledged"), VeylValue(false));
        const VeylList schichten = tag.value(u"shifts").toList();
        ASSERT_EQ(schichten.size(), 1u);
        EXPECT_EQ(schichten.front().toMap().value(u"remarks"), VeylValue(QStringLiteral("Gleis 3")));
    }

    // Set 10 to 12 March to "Urlaub" in the calendar.
    auto* leiste = editor->findChild<BereichsLeiste*>();
    ASSERT_TRUE(leiste);
    leiste->modusKnopf(DayStatus::urlaub)->click();
    QApplication::processEvents();
    MonatsKalender* kalender = editor->kalender();
    for (const QDate tag : {QDate(2025, 3, 10), QDate(2025, 3, 12)}) {
        const std::optional<QPointF> mitte = kalender->mitteVon(tag);
        ASSERT_TRUE(mitte);
        QTest::mouseClick(kalender, Qt::LeftButton, {}, mitte->toPoint());
    }
    EXPECT_EQ(editor->stand().rangeStart, QDate(2025, 3, 10));
    EXPECT_EQ(editor->stand().rangeEnd, QDate(2025, 3, 12));
    auto* bestaetigung = editor->findChild<BereichsBestaetigung*>();
    ASSERT_TRUE(bestaetigung);
    QApplication::processEvents();
    ASSERT_TRUE(bestaetigung->isVisibleTo(editor));
    bestaetigung->click();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<VeylMap> tag = gespeichert("20250312");
        return tag && tag->value(u"dayStatus") == VeylValue(QStringLiteral("urlaub")) && !editor->stand().isLoading;
    }));
    for (const char* schluessel : {"20250310", "20250311", "20250312"}) {
        SCOPED_TRACE(schluessel);
        EXPECT_EQ(gespeichert(schluessel)->value(u"dayStatus"), VeylValue(QStringLiteral("urlaub")));
    }
    ASSERT_TRUE(waitUntil([&] { return editor->stand().monthDays.contains(QStringLiteral("20250311")); }));
    EXPECT_EQ(editor->stand().monthDays.value(QStringLiteral("20250311")).dayStatus, DayStatus::urlaub);

    // Plan a train run from the day: the run editor opens with the day's
    // shift as the starting values, Anna as the driver.
    auto* planen = editor->findChild<QPushButton*>(QStringLiteral("tagZugfahrtPlanenLokfuehrer"));
    ASSERT_TRUE(planen);
    planen->click();
    ASSERT_TRUE(waitUntil([&] { return geplant.has_value(); }));
    EXPECT_EQ(geplant->scheduledDeparture, DateTime::local(2025, 3, 5, 6));
    EXPECT_EQ(geplant->scheduledArrival, DateTime::local(2025, 3, 5, 14));

    // Print the day report: the file is written and handed to the opener.
    editor->aktionsKnopf(QStringLiteral("Tagesbericht PDF"))->click();
    ASSERT_TRUE(waitUntil([&] { return !berichtPfad.isEmpty() && !editor->stand().isLoading; }));
    QFile pdf(berichtPfad);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const QString text = docs::testing::pdfText(bytes, false);
    EXPECT_TRUE(text.contains(QStringLiteral("TAGESBERICHT")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anna Berg")));
    EXPECT_TRUE(text.contains(QStringLiteral("nicht verfügbar")));
    EXPECT_GE(docs::testing::renderScreens(bytes, QStringLiteral("monats_editor_tagesbericht")), 1);

    // The roster settings open over the editor.
    const int tiefe = navigator.depth();
    editor->aktionsKnopf(QStringLiteral("Einstellungen"))->click();
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == tiefe + 1; }));
    EXPECT_EQ(navigator.top()->objectName(), QStringLiteral("AdminDienstplanSettingsPage"));
    navigator.pop();
    QApplication::processEvents();

    navigator.resize(700, 1000);
    QApplication::processEvents();
    EXPECT_FALSE(editor->listeSichtbar());
    ablaufBild(&navigator, QStringLiteral("monats_editor_schmal.png"));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Daten gespeichert.")) ||
                std::any_of(meldungen.begin(), meldungen.end(),
                            [](const QString& m) { return m.startsWith(QStringLiteral("Gespeichert")); }))
        << meldungen.join(u'|').toStdString();
}

} // namespace
} // namespace veyl::legacy::month_editor::ablauf_test
