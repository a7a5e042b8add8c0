#include "legacy/veyl_commander/driver_status_list.h"
#include "legacy/veyl_commander/loco_status_list.h"
#include "legacy/veyl_commander/raster.h"
#include "legacy/veyl_commander/status_listen_regeln.h"
#include "legacy/veyl_commander/train_driver_load_status.h"

#include "day_document/day_data.h"
#include "legacy/tf_admin/train_driver_provider.h"

#include "run_task.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::day_document::DayData;
using veyl::day_document::DayStatus;
using veyl::day_document::ServiceType;
using veyl::day_document::ShiftSpecificData;
using veyl::day_document::TrainRunEntry;
using veyl::dispatch::TrainRun;
using veyl::personnel_file::TrainDriver;

namespace status_listen_test {
namespace {

DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2026, 3, day, hour, minute);
}

void statusBild(QWidget* widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
    QDir().mkpath(folder);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(folder + u'/' + name));
}

// ---- day status of a driver card --------------------------------------------

ShiftSpecificData ausfallSchicht(std::vector<TrainRunEntry> fahrten)
{
    ShiftSpecificData s;
    s.isCancelled = true;
    s.trainRuns = std::move(fahrten);
    return s;
}

TrainRunEntry zug(const char* nummer)
{
    TrainRunEntry e;
    e.trainNumber = QString::fromUtf8(nummer);
    return e;
}

DayData tagMit(DayStatus status, std::vector<ShiftSpecificData> schichten)
{
    DayData::Args args;
    args.dayStatus = status;
    args.initialShifts = std::move(schichten);
    return DayData(std::move(args));
}

TEST(FahrerTagesStatusTest, first_rule_that_applies_gives_text_and_colour)
{
    ShiftSpecificData frueh;
    frueh.activity.setText(QStringLiteral("WU"));
    frueh.scheduleStartTime = at(10, 6);
    frueh.startTime = at(10, 6, 10);
    frueh.scheduleEndTime = at(10, 14);
    ShiftSpecificData nacht;
    nacht.activity.setText(QStringLiteral("Rangieren"));
    nacht.startTime = at(10, 22);
    ShiftSpecificData ohneZeit;
    ohneZeit.activity.setText(QStringLiteral("Bereitschaft"));
    ShiftSpecificData leer;
    leer.clientName.setText(QStringLiteral("Kunde"));

    struct Case {
        const char* name;
        std::optional<DayData> tag;
        FahrerStatus erwartet;
    };
    const Case cases[] = {
        {"no_day", std::nullopt, {QStringLiteral("Kein Dienst"), StatusFarbe::grau}},
        {"leave", tagMit(DayStatus::urlaub, {frueh}), {QStringLiteral("Urlaub"), StatusFarbe::blau}},
        {"sick", tagMit(DayStatus::krank, {}), {QStringLiteral("Krank"), StatusFarbe::rot}},
        {"off", tagMit(DayStatus::frei, {}), {QStringLiteral("Frei"), StatusFarbe::gruen}},
        {"storniert_without_trains", tagMit(DayStatus::storniert, {}), {QStringLiteral("Ausfall"), StatusFarbe::orange}},
        {"all_shifts_cancelled_lists_distinct_trains",
         tagMit(DayStatus::none, {ausfallSchicht({zug("4711 "), zug("")}), ausfallSchicht({zug("4711"), zug("12")})}),
         {QStringLiteral("Ausfall (Zug 4711, 12)"), StatusFarbe::orange}},
        {"one_shift_still_on_shows_its_times", tagMit(DayStatus::none, {frueh, ausfallSchicht({zug("1")})}),
         {QStringLiteral("06:10 - 14:00 (WU)"), StatusFarbe::lila}},
        {"running_shift", tagMit(DayStatus::none, {nacht}),
         {QStringLiteral("22:00 (läuft) - Rangieren"), StatusFarbe::lila}},
        {"shift_without_start", tagMit(DayStatus::wunschfrei, {ohneZeit}),
         {QStringLiteral("Schicht: Bereitschaft"), StatusFarbe::lila}},
        {"shift_without_start_or_activity", tagMit(DayStatus::none, {leer}),
         {QStringLiteral("Keine Angabe"), StatusFarbe::lila}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fahrerTagesStatus(c.tag ? &*c.tag : nullptr), c.erwartet);
    }
}

TEST(LizenzLaeuftAbTest, badge_within_ninety_days_and_after_expiry)
{
    const DateTime jetzt = at(10, 12);
    const auto tage = [&jetzt](int n) { return std::optional<DateTime>(jetzt.add(std::chrono::hours(24 * n))); };
    EXPECT_TRUE(lizenzLaeuftAb(tage(-1), jetzt));
    EXPECT_TRUE(lizenzLaeuftAb(tage(89), jetzt));
    EXPECT_FALSE(lizenzLaeuftAb(tage(91), jetzt));
    EXPECT_FALSE(lizenzLaeuftAb(std::nullopt, jetzt));
}

TEST(SerienTagsTest, five_tags_then_dots)
{
    const QStringList sieben{"a", "b", "c", "d", "e", "f", "g"};
    const SerienTags s = serienTags(sieben);
    EXPECT_EQ(s.tags, sieben.mid(0, 5));
    EXPECT_TRUE(s.mehr);
    EXPECT_FALSE(serienTags(sieben.mid(0, 5)).mehr);
}

// ---- locomotive lines -------------------------------------------------------

VeylMap lok(const QString& nummer, const char* mandant = nullptr)
{
    VeylMap m;
    m.insert(QStringLiteral("Loknummer"), nummer);
    m.insert(QStringLiteral("Baureihennummer"), QStringLiteral("185"));
    m.insert(QStringLiteral("Eigengewicht [t]"), 84.5);
    if (mandant)
        m.insert(QStringLiteral("tenantId"), QString::fromUtf8(mandant));
    m.insert(QStringLiteral("id"), nummer);
    return m;
}

TEST(LokZeilenTest, own_fleet_first_then_twenty_of_the_pool_and_a_hint)
{
    QList<VeylMap> loks;
    for (int i = 0; i < 23; ++i)
        loks.append(lok(QStringLiteral("fremd-%1").arg(i), i % 2 ? "t2" : nullptr));
    loks.insert(5, lok(QStringLiteral("185 001"), "t1"));
    TrainRun spaeter;
    spaeter.trainNumber = QStringLiteral("4711");
    spaeter.locoId = QStringLiteral("185 001");
    spaeter.scheduledDeparture = at(13, 8);

    const std::vector<LokZeile> zeilen = lokZeilen(loks, QStringLiteral("t1"), {spaeter});
    ASSERT_EQ(zeilen.size(), 1u + 1 + 1 + 1 + 20 + 1);
    EXPECT_EQ(zeilen[0].text, QStringLiteral("Eigene Flotte"));
    EXPECT_EQ(zeilen[1].lok.nummerText(), QStringLiteral("185 001"));
    EXPECT_EQ(zeilen[1].zug, QStringLiteral("4711"));
    EXPECT_EQ(zeilen[1].lok.zeile(), QStringLiteral("BR: 185 • 84.5 t"));
    EXPECT_EQ(zeilen[2].art, LokZeile::Art::luecke);
    EXPECT_EQ(zeilen[3].text, QStringLiteral("Globaler Pool / Andere"));
    EXPECT_EQ(zeilen[4].lok.nummerText(), QStringLiteral("fremd-0"));
    EXPECT_FALSE(zeilen[4].zug.has_value());
    EXPECT_EQ(zeilen.back().art, LokZeile::Art::hinweis);
    EXPECT_EQ(zeilen.back().text, QStringLiteral("+ 3 weitere Loks im System"));

    // Without an own fleet the pool stands alone; missing fields read N/A and ?.
    const std::vector<LokZeile> nurPool = lokZeilen({VeylMap()}, QStringLiteral("t1"), {});
    ASSERT_EQ(nurPool.size(), 2u);
    EXPECT_EQ(nurPool[0].text, QStringLiteral("Globaler Pool / Andere"));
    EXPECT_EQ(nurPool[1].lok.nummerText(), QStringLiteral("N/A"));
    EXPECT_EQ(nurPool[1].lok.zeile(), QStringLiteral("BR: N/A • ? t"));
}

// ---- the cell grid ----------------------------------------------------------

struct RasterCase {
    const char* name;
    int breite, maxSpalten;
    RasterMass erwartet;
};

constexpr RasterCase kRasterCases[] = {
    {"four_columns_of_180_at_768", 768, 4, {4, 180}},
    {"two_columns_of_375_at_767", 767, 4, {2, 375}},
    {"five_columns_of_193_at_1032", 1032, 5, {5, 193}},
    {"four_before_two_when_five_do_not_fit", 900, 5, {4, 213}},
    {"three_allowed_falls_to_two", 500, 3, {2, 242}},
    {"nothing_fits_two_narrow_columns", 300, 4, {2, 142}},
    // A single-column grid stays single below 180 px.
    {"regression_one_column_grid_below_180", 170, 1, {1, 170}},
    {"one_column_grid_when_wide", 800, 1, {1, 800}},
};

TEST(RasterMassTest, picks_the_first_column_count_that_fits)
{
    for (const RasterCase& c : kRasterCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rasterMass(c.breite, c.maxSpalten), c.erwartet);
    }
    const RasterMass vier{4, 180};
    EXPECT_EQ(zellBreite(1, vier), 180);
    EXPECT_EQ(zellBreite(2, vier), 376);
    EXPECT_EQ(zellBreite(0, vier), 768);
    EXPECT_EQ(zellBreite(5, vier), 768);
}

TEST(RasterTest, places_cells_in_rows_that_wrap)
{
    Raster raster(4);
    QList<QWidget*> zellen;
    QList<Raster::Zelle> liste;
    for (int i = 0; i < 5; ++i) {
        auto* w = new QWidget;
        w->setMinimumHeight(40);
        zellen.append(w);
        liste.append({w, i == 4 ? 0 : 1});
    }
    raster.setZellen(liste);
    raster.resize(768, 200);
    raster.show();
    EXPECT_EQ(zellen[3]->geometry(), QRect(588, 0, 180, 40));
    EXPECT_EQ(zellen[4]->geometry().topLeft().x(), 0);
    EXPECT_EQ(zellen[4]->width(), 768);

    raster.resize(767, 200);
    EXPECT_EQ(zellen[1]->geometry().x(), 391);
    EXPECT_EQ(zellen[1]->width(), 375);
    EXPECT_EQ(zellen[2]->geometry().x(), 0);
    EXPECT_GT(zellen[2]->geometry().y(), 0);
    EXPECT_EQ(raster.heightForWidth(767), zellen[4]->geometry().bottom() + 1);
}

// ---- the painted lists ------------------------------------------------------

QCoro::Task<std::optional<VeylDocument>> kontoAus(std::optional<VeylDocument> konto)
{
    co_return konto;
}

TrainDriver fahrer(const char* id, const char* vorname, const char* nachname, const char* konto)
{
    TrainDriver f;
    f.id = QString::fromUtf8(id);
    f.firstName = QString::fromUtf8(vorname);
    f.lastName = QString::fromUtf8(nachname);
    f.firebaseUserId = QString::fromUtf8(konto);
    return f;
}

VeylDocument tagDokument(const char* id, DayData tag)
{
    return VeylDocument(QStringLiteral("dailyEntries"), QString::fromUtf8(id), tag.toJson());
}

class DriverStatusListTest : public ::testing::Test {
protected:
    DriverStatusList::Quellen quellen()
    {
        DriverStatusList::Quellen q;
        q.fahrer = [this](std::optional<QString> mandant) {
            mandanten.append(mandant.value_or(QString()));
            return fahrerQuelle.stream();
        };
        q.tag = [this](QString userId, DateTime tag) {
            gelesen.append(userId + u'@' + tag.dayKey());
            return tage[userId].stream();
        };
        q.konto = [this](QString userId) {
            std::optional<VeylDocument> konto;
            if (userId == QStringLiteral("u-anna"))
                konto = VeylDocument(QStringLiteral("users"), userId, VeylMap{{QStringLiteral("name"), VeylValue("Anna")}});
            return kontoAus(konto);
        };
        q.uhr = [] { return at(10, 12); };
        return q;
    }

    VeylStreamController<QList<TrainDriver>> fahrerQuelle;
    std::map<QString, VeylStreamController<std::optional<VeylDocument>>> tage;
    QStringList mandanten;
    QStringList gelesen;
};

TEST_F(DriverStatusListTest, lists_drivers_with_accounts_and_their_day)
{
    DriverStatusList liste(QStringLiteral("t1"), QDate(2026, 3, 10), quellen());
    liste.resize(420, 520);
    liste.show();
    EXPECT_EQ(liste.hinweis(), QString());
    EXPECT_EQ(mandanten, QStringList{QStringLiteral("t1")});

    TrainDriver anna = fahrer("a1", "Anna", "Berg", "u-anna");
    anna.licenseValidUntil = at(10, 12).add(std::chrono::hours(24 * 89));
    anna.vehicleSeries = {"185", "186", "187", "189", "193", "152", "145"};
    TrainDriver bernd = fahrer("a2", "Bernd", "Ost", " u-bernd ");
    bernd.licenseValidUntil = at(10, 12).add(std::chrono::hours(24 * 91));
    bernd.vehicleSeries = {"212"};
    fahrerQuelle.add({anna, fahrer("a3", "Ohne", "Konto", "  "), bernd, fahrer("a4", "Carla", "Nord", "u-carla")});

    ASSERT_EQ(liste.karten().size(), 3u);
    EXPECT_EQ(gelesen, (QStringList{"u-anna@20260310", "u-bernd@20260310", "u-carla@20260310"}));
    EXPECT_TRUE(liste.karten()[0].lizenzWarnung);
    EXPECT_FALSE(liste.karten()[1].lizenzWarnung);
    EXPECT_TRUE(liste.karten()[0].serien.mehr);

    tage[QStringLiteral("u-anna")].add(tagDokument(
        "20260310", tagMit(DayStatus::none, {ausfallSchicht({zug("4711 "), zug("4711")}), ausfallSchicht({zug("12")})})));
    tage[QStringLiteral("u-bernd")].add(tagDokument("20260310", tagMit(DayStatus::urlaub, {})));
    EXPECT_EQ(liste.karten()[0].status.text, QStringLiteral("Ausfall (Zug 4711, 12)"));
    EXPECT_EQ(liste.karten()[1].status.text, QStringLiteral("Urlaub"));
    EXPECT_EQ(liste.karten()[2].status.text, QStringLiteral("Kein Dienst"));
    statusBild(&liste, QStringLiteral("driver_status_list.png"));

    // A tap reads the account and asks for the month editor at the day.
    QSignalSpy oeffnen(&liste, &DriverStatusList::mitarbeiterOeffnen);
    QWidget* flaeche = liste.findChild<QScrollArea*>()->widget();
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, QPoint(100, 30));
    ASSERT_EQ(oeffnen.count(), 1);
    EXPECT_EQ(oeffnen[0][0].toString(), QStringLiteral("u-anna"));
    EXPECT_EQ(oeffnen[0][2].toDate(), QDate(2026, 3, 10));
    // Bernd has no account document: nothing opens.
    const int y = 30 + flaeche->height() / 3;
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, QPoint(100, y));
    EXPECT_EQ(oeffnen.count(), 1);

    // Another day reads the days anew.
    liste.setTag(QDate(2026, 3, 11));
    EXPECT_EQ(gelesen.size(), 6);
    EXPECT_EQ(liste.karten()[0].status.text, QStringLiteral("Kein Dienst"));
}

TEST_F(DriverStatusListTest, empty_and_failed_lists_say_so)
{
    DriverStatusList liste(QStringLiteral("t1"), QDate(2026, 3, 10), quellen());
    fahrerQuelle.add({fahrer("a3", "Ohne", "Konto", " ")});
    EXPECT_EQ(liste.hinweis(), QStringLiteral("Keine Lokführer für diesen Mandanten angelegt."));
    fahrerQuelle.addError(std::make_exception_ptr(std::runtime_error("kein Zugriff")));
    EXPECT_TRUE(liste.hinweis().startsWith(QStringLiteral("Fehler: ")));
    EXPECT_TRUE(liste.hinweis().contains(QStringLiteral("kein Zugriff")));

    // A new tenant starts reading afresh.
    liste.setTenantId(QStringLiteral("t2"));
    EXPECT_EQ(mandanten, (QStringList{"t1", "t2"}));
    EXPECT_EQ(liste.hinweis(), QString());
}

TEST(LocoStatusListTest, follows_the_live_list_and_the_runs)
{
    VeylStreamController<QList<VeylMap>> quelle;
    TrainRun fahrt;
    fahrt.trainNumber = QStringLiteral("4711");
    fahrt.locoId = QStringLiteral("185 001");
    LocoStatusList liste(QStringLiteral("t1"), {fahrt}, [&quelle] { return quelle.stream(); });
    liste.resize(420, 560);
    liste.show();
    EXPECT_TRUE(liste.zeilen().empty());
    QList<VeylMap> loks{lok(QStringLiteral("185 001"), "t1"), lok(QStringLiteral("186 100"), "t1")};
    for (int i = 0; i < 22; ++i)
        loks.append(lok(QStringLiteral("193 %1").arg(200 + i), "t9"));
    quelle.add(loks);
    ASSERT_EQ(liste.zeilen().size(), 1u + 2 + 1 + 1 + 20 + 1);
    EXPECT_EQ(liste.zeilen()[1].zug, QStringLiteral("4711"));
    statusBild(&liste, QStringLiteral("loco_status_list.png"));
    statusBild(liste.findChild<QScrollArea*>()->widget(), QStringLiteral("loco_status_list_whole.png"));

    liste.setRuns({});
    EXPECT_FALSE(liste.zeilen()[1].zug.has_value());
    quelle.addError(std::make_exception_ptr(std::runtime_error("weg")));
    EXPECT_EQ(liste.hinweis(), QStringLiteral("Fehler: weg"));
}

TEST(TrainDriverLoadStatusTest, loading_empty_failed_and_filled)
{
    VeylStreamController<QList<TrainDriver>> quelle;
    int aufrufe = 0;
    legacy::tf_admin::TrainDriverProvider liste(
        [&](std::optional<QString>) {
            ++aufrufe;
            return quelle.stream();
        },
        nullptr);
    QWidget rahmen;
    rahmen.resize(520, 60);
    auto* streifen = new TrainDriverLoadStatus(&liste, &rahmen);
    streifen->resize(520, 56);
    rahmen.show();
    liste.updateTenant(QStringLiteral("t1"), false);
    QApplication::processEvents();
    EXPECT_EQ(streifen->text(), QStringLiteral("Mitarbeiter werden geladen …"));

    quelle.add({});
    EXPECT_EQ(streifen->text(),
              QStringLiteral("Keine Lokführer mit verknüpftem App-Konto für diesen Mandanten gefunden."));
    EXPECT_FALSE(streifen->zeigtFehler());
    statusBild(streifen, QStringLiteral("train_driver_load_status_empty.png"));

    quelle.addError(std::make_exception_ptr(std::runtime_error("kein Netz")));
    EXPECT_TRUE(streifen->zeigtFehler());
    EXPECT_EQ(streifen->text(), *liste.ladeFehler());
    statusBild(streifen, QStringLiteral("train_driver_load_status_error.png"));

    QTest::mouseClick(streifen->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(aufrufe, 2);
    quelle.add({fahrer("a1", "Anna", "Berg", "u-anna")});
    EXPECT_TRUE(streifen->isHidden());
    EXPECT_EQ(streifen->text(), QString());
}

} // namespace
} // namespace status_listen_test
