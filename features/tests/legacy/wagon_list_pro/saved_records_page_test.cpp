// The saved-records page offscreen: filter, record and id modes, deleting,
// an unreadable record, a failed deletion.
#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/gespeicherte_meldezettel_page.h"

#include "components/veyl_snack_bar.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "store_suite.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kRecords = QStringLiteral("users/u1/meldezettel_records");

VeylMap gespeichert(const char* zug, const char* stelle, const DateTime& erstellt)
{
    MeldezettelModel r;
    r.userId = "u1";
    r.tenantId = "t1";
    r.zugnummer = QString::fromUtf8(zug);
    r.betriebsstelle = QString::fromUtf8(stelle);
    r.datum = "10.03.2026";
    r.selectedStufe = "1";
    r.erstelltAm = erstellt;
    return r.toMap();
}

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// A service whose deletion fails.
class LoeschenScheitert : public FirestoreService {
public:
    using FirestoreService::FirestoreService;
    QCoro::Task<void> deleteMeldezettel(QString) const override
    {
        throw StateError(QStringLiteral("Keine Verbindung"));
        co_return;
    }
};

class SavedRecordsPageTest : public ::testing::Test {
protected:
    SavedRecordsPageTest() : world(store, sessionOf("t1", "u1", {VeylRole::driver}))
    {
        store.seedAll(kRecords, {{"a", gespeichert("47110", "Maschen Rbf", DateTime::local(2026, 3, 9, 7, 30))},
                                 {"b", gespeichert("GM 123", "Hamburg-Billwerder", DateTime::local(2026, 3, 10, 8, 0))},
                                 {"c", gespeichert("98001", "", DateTime::local(2026, 3, 8, 6, 0))}});
        window.resize(700, 800);
    }

    std::shared_ptr<const FirestoreService> service() const
    {
        return std::make_shared<FirestoreService>(world.daten());
    }

    MemoryStore store;
    FacadeWorld world;
    QMainWindow window;
};

TEST_F(SavedRecordsPageTest, ListsNewestFirstAndFilters)
{
    GespeicherteMeldezettelPage page(QStringLiteral("u1"), false, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return !page.laedt(); }));
    ASSERT_EQ(page.kartenTexte().size(), 3);
    EXPECT_EQ(page.kartenTexte().at(0),
              QStringLiteral("Zug: GM 123|Von: Hamburg-Billwerder am 10.03.2026\nGespeichert: 10.03.2026 08:00"));
    EXPECT_EQ(page.kartenTexte().at(2),
              QStringLiteral("Zug: 98001|Von:  am 10.03.2026\nGespeichert: 08.03.2026 06:00"));
    page.show();
    bildSpeichern(page, QStringLiteral("gespeicherte_meldezettel"));

    struct Fall {
        const char* filter;
        QStringList ids;
    };
    const Fall faelle[] = {
        {"gm", {"b"}}, {"MASCHEN", {"a"}}, {"0", {"a", "c"}}, {"billw", {"b"}}, {"", {"b", "a", "c"}}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.filter);
        page.filterFeld()->setText(QString::fromUtf8(fall.filter));
        QStringList ids;
        for (const MeldezettelModel& r : page.sichtbar())
            ids.append(r.id.value_or(QString()));
        EXPECT_EQ(ids, fall.ids);
    }
    page.filterFeld()->setText(QStringLiteral("xyz"));
    EXPECT_EQ(page.hinweis(), QStringLiteral("Keine Treffer für die Suche."));
    bildSpeichern(page, QStringLiteral("gespeicherte_meldezettel_keine_treffer"));
}

TEST_F(SavedRecordsPageTest, RecordModeReturnsTheRecordIdModeItsId)
{
    GespeicherteMeldezettelPage nachDatensatz(QStringLiteral("u1"), false, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return !nachDatensatz.laedt(); }));
    nachDatensatz.tippe(1);
    ASSERT_TRUE(nachDatensatz.gewaehlterDatensatz());
    EXPECT_EQ(nachDatensatz.gewaehlterDatensatz()->zugnummer, QStringLiteral("47110"));
    EXPECT_EQ(nachDatensatz.gewaehlterDatensatz()->id, QStringLiteral("a"));
    EXPECT_FALSE(nachDatensatz.gewaehlteId());
    EXPECT_EQ(nachDatensatz.result(), QDialog::Accepted);

    GespeicherteMeldezettelPage nachId(std::nullopt, true, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return !nachId.laedt(); }));
    nachId.tippe(0);
    EXPECT_EQ(nachId.gewaehlteId(), QStringLiteral("b"));
    EXPECT_FALSE(nachId.gewaehlterDatensatz());
}

// The way the callers open it: the result arrives when the page closes.
TEST_F(SavedRecordsPageTest, OpensAndAnswersWithTheTappedRecordOrNone)
{
    window.show();
    auto tippeWennGeladen = [this](int index) {
        QTimer::singleShot(0, &window, [this, index] {
            auto* page = window.findChild<GespeicherteMeldezettelPage*>();
            ASSERT_TRUE(page);
            ASSERT_TRUE(waitUntil([&] { return !page->laedt(); }));
            if (index < 0)
                page->reject();
            else
                page->tippe(index);
        });
    };
    tippeWennGeladen(2);
    EXPECT_EQ(runTask(waehleGespeicherteMeldezettelId(&window, service())), QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return !window.findChild<GespeicherteMeldezettelPage*>(); }));

    tippeWennGeladen(0);
    const std::optional<MeldezettelModel> record =
        runTask(waehleGespeichertenMeldezettel(&window, QStringLiteral("u1"), service()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->zugnummer, QStringLiteral("GM 123"));
    ASSERT_TRUE(waitUntil([&] { return !window.findChild<GespeicherteMeldezettelPage*>(); }));

    tippeWennGeladen(-1);
    EXPECT_FALSE(runTask(waehleGespeichertenMeldezettel(&window, QStringLiteral("u1"), service())));
}

TEST_F(SavedRecordsPageTest, DeletesInBothModesUntilNoneIsLeft)
{
    for (const bool idModus : {false, true}) {
        SCOPED_TRACE(idModus);
        GespeicherteMeldezettelPage page(idModus ? std::nullopt : std::optional<QString>("u1"), idModus, service(),
                                         &window);
        ASSERT_TRUE(waitUntil([&] { return !page.laedt(); }));
        const qsizetype vorher = page.sichtbar().size();
        page.loesche(0);
        ASSERT_TRUE(waitUntil([&] { return page.sichtbar().size() == vorher - 1; }));
    }
    GespeicherteMeldezettelPage page(QStringLiteral("u1"), false, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return page.sichtbar().size() == 1; }));
    page.loesche(0);
    ASSERT_TRUE(waitUntil([&] { return page.hinweis() == QStringLiteral("Keine gespeicherten Datensätze gefunden."); }));
}

TEST_F(SavedRecordsPageTest, AnUnreadableRecordIsLeftOutAndCounted)
{
    VeylMap kaputt = gespeichert("1", "X", DateTime::local(2026, 3, 11, 8, 0));
    kaputt.insert(QStringLiteral("isCheckedBremsprobe"), "ja");
    store.seedAll(kRecords, {{"kaputt", kaputt}});
    GespeicherteMeldezettelPage page(QStringLiteral("u1"), false, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return !page.laedt(); }));
    EXPECT_FALSE(page.fehler());
    EXPECT_EQ(page.sichtbar().size(), 3);
    EXPECT_EQ(page.unlesbarHinweis(),
              QStringLiteral("1 gespeicherter Datensatz ist nicht lesbar und wird nicht angezeigt."));
    page.show();
    bildSpeichern(page, QStringLiteral("gespeicherte_meldezettel_unlesbar"));
}

TEST_F(SavedRecordsPageTest, AFailedDeletionShowsAMessageAndKeepsTheCard)
{
    window.show();
    GespeicherteMeldezettelPage page(QStringLiteral("u1"), false, std::make_shared<LoeschenScheitert>(world.daten()),
                                     &window);
    ASSERT_TRUE(waitUntil([&] { return !page.laedt(); }));
    QString meldung;
    QObject::connect(&page, &GespeicherteMeldezettelPage::geloeschtFehlgeschlagen,
                     [&](const QString& text) { meldung = text; });
    page.loesche(0);
    ASSERT_TRUE(waitUntil([&] { return !meldung.isEmpty(); }));
    EXPECT_EQ(meldung, QStringLiteral("Löschen fehlgeschlagen: Keine Verbindung"));
    EXPECT_EQ(VeylSnackBarHost::of(&page)->currentText(), meldung);
    EXPECT_EQ(page.sichtbar().size(), 3);
}

// A failing live list shows its error in place of the list until the next good delivery.
class FehlerListe : public FirestoreService {
public:
    using FirestoreService::FirestoreService;
    VeylStream<GespeicherteMeldezettel> getMeldezettelForUser() const override { return controller.stream(); }
    VeylStreamController<GespeicherteMeldezettel> controller;
};

TEST_F(SavedRecordsPageTest, ALiveListErrorShowsUntilTheNextList)
{
    auto service = std::make_shared<FehlerListe>(world.daten());
    GespeicherteMeldezettelPage page(QStringLiteral("u1"), false, service, &window);
    EXPECT_TRUE(page.laedt());
    EXPECT_EQ(page.hinweis(), QString());
    service->controller.addError(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
    EXPECT_EQ(page.hinweis(), QStringLiteral("Fehler: offline"));
    service->controller.add(GespeicherteMeldezettel{});
    EXPECT_EQ(page.hinweis(), QStringLiteral("Keine gespeicherten Datensätze gefunden."));
}

TEST_F(SavedRecordsPageTest, NobodySignedIn)
{
    world.sessions.set(std::nullopt);
    GespeicherteMeldezettelPage idModus(std::nullopt, true, service(), &window);
    EXPECT_FALSE(idModus.laedt());
    EXPECT_EQ(idModus.hinweis(), QStringLiteral("Keine Benutzer-ID gefunden."));

    GespeicherteMeldezettelPage datensatzModus(QStringLiteral("u1"), false, service(), &window);
    ASSERT_TRUE(waitUntil([&] { return !datensatzModus.laedt(); }));
    EXPECT_EQ(datensatzModus.hinweis(), QStringLiteral("Keine gespeicherten Datensätze gefunden."));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
