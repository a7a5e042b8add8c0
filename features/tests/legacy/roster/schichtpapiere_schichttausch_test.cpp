#include "legacy/roster/schichtpapiere_im_dienstplan.h"
#include "legacy/roster/schichttausch_im_dienstplan.h"

#include "features/shift_documents/shift_document_cache.h"
#include "features/shift_documents/shift_documents_list.h"
#include "legacy/compat/legacy_di.h"

#include "collection/veyl_collections.h"
#include "day_document/day_data.h"
#include "identity/identity.h"
#include "shift_documents/shift_document_repository.h"
#include "store/memory_store.h"
#include "swap/shift_swap_repository.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "store_suite.h"
#include "switchable_session.h"
#include "temp_folder.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace schichtpapiere_schichttausch_test {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using shift_documents::ShiftDocumentsList;
using testing::sessionOf;
using testing::waitUntil;

DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 3, day, hour, minute);
}

ShiftSpecificData shift(const char* customer, std::optional<DateTime> plannedStart, std::optional<DateTime> plannedEnd = {},
                        std::optional<DateTime> actualStart = {})
{
    ShiftSpecificData s;
    s.clientName.setText(QString::fromUtf8(customer));
    s.scheduleStartTime = plannedStart;
    s.scheduleEndTime = plannedEnd;
    s.startTime = actualStart;
    return s;
}

DayData dayOf(std::vector<ShiftSpecificData> shifts)
{
    return DayData(DayData::Args{.initialShifts = std::move(shifts)});
}

TEST(SchichtpapierLabelsTest, a_shift_is_named_by_its_start_and_customer)
{
    const DayData day = dayOf({shift(" Alpha ", at(3, 6)), shift("", std::nullopt), shift("", std::nullopt, {}, at(3, 13, 5)),
                               shift("Beta", std::nullopt)});
    const QList<std::optional<QString>> labels = schichtpapierLabels(day);
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0], QStringLiteral("06:00 · Alpha"));
    EXPECT_FALSE(labels[1]);
    EXPECT_EQ(labels[2], QStringLiteral("13:05"));
    EXPECT_EQ(labels[3], QStringLiteral("Beta"));
}

TEST(SchichttauschSchichtTest, the_slot_comes_from_the_planned_times_only)
{
    const DayData day = dayOf({shift("Alpha", at(3, 6), at(3, 14), at(3, 5)), shift("Beta", at(3, 15)),
                               shift("", std::nullopt, {}, at(3, 6))});
    const std::optional<swap::ShiftSwapShift> slot = schichttauschSchicht(at(3, 0), day, 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->dayKey, QStringLiteral("20250303"));
    EXPECT_EQ(slot->shiftIndex, 0);
    EXPECT_EQ(slot->startMinuteOfDay, 360);
    EXPECT_EQ(slot->endMinuteOfDay, 840);
    EXPECT_EQ(slot->label, QStringLiteral("06:00 · Alpha"));
    EXPECT_FALSE(schichttauschSchicht(at(3, 0), day, 1)) << "planned start without planned end";
    EXPECT_FALSE(schichttauschSchicht(at(3, 0), day, 2)) << "actual times only";
    EXPECT_FALSE(schichttauschSchicht(at(3, 0), day, 3));
    EXPECT_FALSE(schichttauschSchicht(at(3, 0), day, -1));
}

TEST(SchichttauschAnbietbarTest, only_open_shifts_of_today_and_later_in_a_swap_group)
{
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::driver})};
    const swap::ShiftSwapRepository repository(store, sessions);
    const DateTime today = at(10, 9, 30);

    const auto plain = [] { return dayOf({shift("Alpha", at(10, 6), at(10, 14))}); };
    const struct {
        const char* name;
        DateTime date;
        std::function<void(DayData&)> change;
        int index;
        bool offerable;
    } cases[] = {
        {"a shift of today", at(10, 0), [](DayData&) {}, 0, true},
        {"a shift of tomorrow", at(11, 0), [](DayData&) {}, 0, true},
        {"a shift of yesterday", at(9, 0), [](DayData&) {}, 0, false},
        {"a cancelled shift", at(10, 0), [](DayData& d) { d.shifts[0].isCancelled = true; }, 0, false},
        {"a vacation day", at(10, 0), [](DayData& d) { d.dayStatus = DayStatus::urlaub; }, 0, false},
        {"an acknowledged day", at(10, 0), [](DayData& d) { d.isAcknowledged = true; }, 0, false},
        {"an index below 0", at(10, 0), [](DayData&) {}, -1, false},
        {"an index past the shifts", at(10, 0), [](DayData&) {}, 1, false},
    };
    for (const auto& c : cases) {
        DayData day = plain();
        c.change(day);
        EXPECT_EQ(schichttauschAnbietbar(&repository, c.date, day, c.index, today), c.offerable) << c.name;
    }

    const DayData day = plain();
    EXPECT_FALSE(schichttauschAnbietbar(nullptr, at(10, 0), day, 0, today)) << "no repository";
    sessions.set(sessionOf("t1", "anna", {VeylRole::user, VeylRole::dispatcher}));
    EXPECT_FALSE(schichttauschAnbietbar(&repository, at(10, 0), day, 0, today)) << "in no swap group";
    sessions.set(std::nullopt);
    EXPECT_FALSE(schichttauschAnbietbar(&repository, at(10, 0), day, 0, today)) << "nobody signed in";
    sessions.set(sessionOf("t1", "anna", {VeylRole::kastelor}));
    EXPECT_TRUE(schichttauschAnbietbar(&repository, at(10, 0), day, 0, today));
}

TEST(SchichttauschAnbietbarTest, the_repository_needs_store_and_session_source)
{
    compat::LegacyDi::clear();
    EXPECT_FALSE(shiftSwapRepositoryFromDi());
    MemoryStore store;
    FixedSession anna(sessionOf("t1", "anna", {VeylRole::driver}));
    compat::LegacyDi::registerSingleton<VeylStore>(&store);
    EXPECT_FALSE(shiftSwapRepositoryFromDi());
    compat::LegacyDi::registerSingleton<VeylSessionSource>(&anna);
    const std::unique_ptr<swap::ShiftSwapRepository> repository = shiftSwapRepositoryFromDi();
    ASSERT_TRUE(repository);
    EXPECT_FALSE(repository->myGroups().isEmpty());
    compat::LegacyDi::clear();
}

// Papers of a roster day, seeded as dispatch leaves them.
class SchichtpapiereImDienstplanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<VeylFileStore>(&files);
        shift_documents::ShiftDocumentCache::setRoot([this] { return cacheRoot.path() + QStringLiteral("/schichtpapiere"); });
    }
    void TearDown() override
    {
        shift_documents::ShiftDocumentCache::setRoot({});
        compat::LegacyDi::clear();
    }

    void paper(const char* id, const char* user, const char* dayKey, std::optional<int> index,
               std::optional<QString> label, bool read = false, const char* tenant = "t1")
    {
        VeylMap map{{"userId", user},        {"dayKey", dayKey},   {"fileName", QString::fromLatin1(id) + ".pdf"},
                    {"contentType", "application/pdf"}, {"sizeBytes", 10}, {"pending", false},
                    {"uploadedAt", DateTime::utc(2025, 3, 1)}, {"deleteAfter", DateTime::utc(2026, 3, 31)}};
        if (index)
            map.insert(QStringLiteral("shiftIndex"), *index);
        if (label)
            map.insert(QStringLiteral("shiftLabel"), *label);
        if (read)
            map.insert(QStringLiteral("readAt"), DateTime::utc(2025, 3, 2));
        database.seed(collections::shiftDocuments.pathFor(sessionOf(tenant, "dispo", {VeylRole::dispatcher})),
                      QString::fromLatin1(id), map);
    }
    static QStringList names(const ShiftDocumentsList* list)
    {
        QStringList result;
        for (const shift_documents::ShiftDocument& p : list->shownPapers())
            result.append(p.fileName);
        return result;
    }

    testing::DatabaseUnderTest database;
    testing::MemoryFileStore files;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::kastelor})};
    testing::TempFolder cacheRoot;
    const DayData day = dayOf({shift("Alpha", at(3, 6), at(3, 14)), shift("Beta", at(3, 15), at(3, 22))});
};

TEST_F(SchichtpapiereImDienstplanTest, shift_cards_and_the_day_page_split_the_papers_by_current_label)
{
    paper("frueh", "anna", "20250303", 0, QStringLiteral("06:00 · Alpha"));
    paper("umgeplant", "anna", "20250303", 1, QStringLiteral("13:00 · Gamma"));
    paper("tag", "anna", "20250303", std::nullopt, std::nullopt);
    paper("kollege", "ben", "20250303", 0, std::nullopt);

    std::unique_ptr<QWidget> first(schichtpapiereDerSchicht(at(3, 0), day, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), QStringLiteral("schichtpapiere-0"));
    auto* firstList = qobject_cast<ShiftDocumentsList*>(first.get());
    ASSERT_TRUE(waitUntil([&] { return names(firstList).size() == 1; }));
    EXPECT_EQ(names(firstList), QStringList{QStringLiteral("frueh.pdf")});

    std::unique_ptr<QWidget> second(schichtpapiereDerSchicht(at(3, 0), day, 1));
    auto* secondList = qobject_cast<ShiftDocumentsList*>(second.get());
    ASSERT_TRUE(secondList);

    std::unique_ptr<QWidget> page(schichtpapiereAmTag(at(3, 0), day, false));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("schichtpapiere-tag"));
    auto* pageList = qobject_cast<ShiftDocumentsList*>(page.get());
    ASSERT_TRUE(waitUntil([&] { return names(pageList).size() == 2; }));
    EXPECT_EQ(names(pageList), (QStringList{QStringLiteral("umgeplant.pdf"), QStringLiteral("tag.pdf")}));
    EXPECT_TRUE(names(secondList).isEmpty());
}

TEST_F(SchichtpapiereImDienstplanTest, an_acknowledged_day_lists_every_paper_once_on_the_page)
{
    paper("frueh", "anna", "20250303", 0, QStringLiteral("06:00 · Alpha"));
    paper("tag", "anna", "20250303", std::nullopt, std::nullopt);
    std::unique_ptr<QWidget> page(schichtpapiereAmTag(at(3, 0), day, true));
    auto* pageList = qobject_cast<ShiftDocumentsList*>(page.get());
    ASSERT_TRUE(pageList);
    ASSERT_TRUE(waitUntil([&] { return names(pageList).size() == 2; }));
}

TEST_F(SchichtpapiereImDienstplanTest, nothing_without_a_session_a_file_store_or_a_shift)
{
    EXPECT_FALSE(schichtpapiereDerSchicht(at(3, 0), day, 2));
    EXPECT_FALSE(schichtpapiereDerSchicht(at(3, 0), day, -1));
    sessions.set(std::nullopt);
    EXPECT_FALSE(schichtpapiereAmTag(at(3, 0), day, false));
    EXPECT_FALSE(schichtpapiereDerSchicht(at(3, 0), day, 0));
    EXPECT_FALSE(ungeleseneSchichtpapiere(at(1, 0), at(31, 0)));
    sessions.set(sessionOf("t1", "anna", {VeylRole::kastelor}));
    compat::LegacyDi::unregister<VeylFileStore>();
    EXPECT_FALSE(schichtpapiereAmTag(at(3, 0), day, false));
    EXPECT_FALSE(ungeleseneSchichtpapiere(at(1, 0), at(31, 0)));
    EXPECT_FALSE(eigeneKennung(nullptr));
}

TEST_F(SchichtpapiereImDienstplanTest, unread_papers_mark_their_days_for_their_recipient_only)
{
    paper("neu", "anna", "20250303", 0, std::nullopt);
    paper("gelesen", "anna", "20250304", 0, std::nullopt, true);
    paper("spaet", "anna", "20250320", std::nullopt, std::nullopt);
    paper("ausserhalb", "anna", "20250401", std::nullopt, std::nullopt);
    paper("kollege", "ben", "20250305", std::nullopt, std::nullopt);
    paper("fremd", "anna", "20250306", std::nullopt, std::nullopt, false, "t2");

    std::optional<VeylStream<QSet<QString>>> stream = ungeleseneSchichtpapiere(at(1, 0), at(31, 0));
    ASSERT_TRUE(stream);
    testing::StreamProbe<QSet<QString>> probe(*stream);
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_EQ(probe.values.back(), (QSet<QString>{QStringLiteral("20250303"), QStringLiteral("20250320")}));

    paper("nachgereicht", "anna", "20250310", std::nullopt, std::nullopt);
    ASSERT_TRUE(probe.waitForValues(2));
    EXPECT_TRUE(probe.values.back().contains(QStringLiteral("20250310")));
    probe.cancel();

    std::optional<VeylStream<QSet<QString>>> backwards = ungeleseneSchichtpapiere(at(10, 0), at(3, 0));
    ASSERT_TRUE(backwards);
    testing::StreamProbe<QSet<QString>> empty(*backwards);
    ASSERT_EQ(empty.values.size(), 1u);
    EXPECT_TRUE(empty.values.front().isEmpty());
}

} // namespace schichtpapiere_schichttausch_test
} // namespace veyl::legacy::roster
