// The shift handover over both stores and the chat repository: the linked
// documents and the draft it starts from, the colleagues offered, the draft
// kept in the report, the preview text and the one chat message it sends;
// every refusal sends nothing, and a change of account or tenant while it
// works stops it.
#include "legacy/shift_reports/shift_handover.h"

#include "legacy/compat/legacy_di.h"

#include "shift_reports/shift_report_repository.h"
#include "store/memory_store.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "case_name.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::legacy::shift_reports::handover_tests {
namespace {

using veyl::shift_reports::ShiftReportSigned;
using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kReports = QStringLiteral("shift_reports");
const QString kColleagues = QStringLiteral("tenants/t1/kollegen");
const QString kChats = QStringLiteral("chats");
const QString kDirect = QStringLiteral("t1__u1_u2");
const QString kReportId = QStringLiteral("u1_20260305");

QString messagesOf(const QString& chatId) { return kChats + u'/' + chatId + QStringLiteral("/messages"); }

// The text of the failure the call raises; empty when it raises none.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

const VeylLocalizations& german()
{
    static const std::unique_ptr<VeylLocalizations> texts = lookupVeylLocalizations(QStringLiteral("de"));
    return *texts;
}

ShiftReport reportOfU1()
{
    ShiftReport report = ShiftReport::newDraft(kReportId, QStringLiteral("u1"), QStringLiteral("t1"),
                                               DateTime::local(2026, 3, 5));
    report.plannedStart = DateTime::local(2026, 3, 5, 6);
    report.actualEnd = DateTime::local(2026, 3, 5, 14, 30);
    report.trainNumber = QStringLiteral("47110");
    report.location = veyl::shift_reports::ShiftLocation{};
    report.location->city = QStringLiteral("Hamburg");
    report.activitySubType = QStringLiteral("  ");
    report.remarks = QStringLiteral("Bremsprobe wiederholt");
    return report;
}

// --- Without a store ---------------------------------------------------------

TEST(ShiftHandoverReferences, every_linked_id_in_report_order_with_its_collection)
{
    ShiftReport report = reportOfU1();
    report.brakeSlipIds = {QStringLiteral("b1")};
    report.damageProtocolIds = {QStringLiteral("d1")};
    report.meldezettelIds = {QStringLiteral("m1")};
    report.wagonListIds = {QStringLiteral("w1"), QStringLiteral("w1")};

    const QList<HandoverDocument> documents = ShiftHandoverService::references(report);
    QStringList keys;
    for (const HandoverDocument& document : documents)
        keys << document.key() + u'@' + (document.collection ? document.collection->name() : QStringLiteral("-"));
    EXPECT_EQ(keys, (QStringList{"wagonList:w1@unified_wagon_lists", "wagonList:w1@unified_wagon_lists",
                                 "incident:m1@meldezettel_records", "damage:d1@damage_protocols", "brakeSlip:b1@-"}));
}

struct DraftCase {
    const char* name;
    VeylValue stored;
    bool reads;
};

class HandoverDraftRead : public ::testing::TestWithParam<DraftCase> {};

VeylMap draftMap(VeylValue version, VeylValue documents = VeylList{"wagonList:w1", 7, "wagonList:w1", "damage:d1"})
{
    return VeylMap{{QStringLiteral("version"), version},
                   {QStringLiteral("events"), ""},
                   {QStringLiteral("damages"), "Riss"},
                   {QStringLiteral("openTasks"), "x"},
                   {QStringLiteral("documents"), documents}};
}

TEST_P(HandoverDraftRead, only_version_1_with_three_texts_and_a_list_is_a_draft)
{
    const std::optional<HandoverDraft> draft = HandoverDraft::fromMap(GetParam().stored);
    ASSERT_EQ(draft.has_value(), GetParam().reads);
    if (draft) {
        EXPECT_EQ(draft->damages, QStringLiteral("Riss"));
        EXPECT_EQ(draft->documents, (QStringList{"wagonList:w1", "damage:d1"})) << "texts only, each once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandoverDraftRead,
    ::testing::Values(DraftCase{"version_1", draftMap(1), true}, DraftCase{"version_1_as_decimal", draftMap(1.0), true},
                      DraftCase{"version_2", draftMap(2), false}, DraftCase{"version_as_text", draftMap("1"), false},
                      DraftCase{"documents_not_a_list", draftMap(1, "wagonList:w1"), false},
                      DraftCase{"texts_missing", VeylMap{{QStringLiteral("version"), 1}}, false},
                      DraftCase{"not_a_map", VeylValue("handover"), false}),
    veyl::testing::RowName());

TEST(HandoverDraftRead, the_stored_form_reads_back)
{
    const HandoverDraft draft{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {QStringLiteral("damage:d1")}};
    EXPECT_EQ(HandoverDraft::fromMap(VeylValue(draft.toMap())), draft);
    EXPECT_EQ(draft.toMap().value(u"version"), VeylValue(1));
}

TEST(HandoverPreview, every_block_with_the_shift_context_and_the_chosen_documents)
{
    const ShiftReport report = reportOfU1();
    const QList<HandoverDocument> available{{HandoverDocumentKind::wagonList, QStringLiteral("w1"), nullptr},
                                            {HandoverDocumentKind::damage, QStringLiteral("d1"), nullptr}};
    const HandoverDraft draft{QStringLiteral("Zug 47110 geprüft"), QString(),
                              QStringLiteral("  Wagen 3 nachsehen  \n\n \nBremszettel abgeben\n"),
                              {QStringLiteral("damage:d1"), QStringLiteral("incident:gone")}};

    EXPECT_EQ(handoverPreview(german(), report, draft, available),
              QStringLiteral("Schichtübergabe\n\n"
                             "Schicht: 5.3.2026 · 06:00 – 14:30\nOrt: Hamburg\nZug: 47110\n\n"
                             "Was ist passiert?\nZug 47110 geprüft\n\n"
                             "Schäden und Feststellungen\nKeine Angabe\n\n"
                             "Was bleibt offen?\n• Wagen 3 nachsehen\n• Bremszettel abgeben\n\n"
                             "Zugehörige Unterlagen\n• Schadprotokoll · d1\n\n"
                             "Unterlagen werden nur als Referenzen genannt. Dateien und Zugriffsrechte werden nicht "
                             "übertragen."));
}

TEST(HandoverPreview, an_empty_handover_says_no_entry_everywhere)
{
    ShiftReport report = ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"),
                                               DateTime::local(2026, 11, 24));
    report.location = veyl::shift_reports::ShiftLocation{};
    report.location->station = QStringLiteral("Maschen Rbf");
    report.location->city = QStringLiteral("Seevetal");
    const QString preview = handoverPreview(german(), report, HandoverDraft{}, {});
    EXPECT_TRUE(preview.contains(QStringLiteral("Schicht: 24.11.2026 · Keine Angabe – Keine Angabe\nOrt: Maschen Rbf\nZug: Keine Angabe")))
        << qPrintable(preview);
    EXPECT_EQ(preview.count(QStringLiteral("Keine Angabe")), 7) << "start, end, train and the four blocks";
}

TEST(HandoverPreview, the_damage_line_of_a_protocol)
{
    const VeylDocument protocol(QStringLiteral("damage_protocols"), QStringLiteral("SP_20260305_101500"),
                                VeylMap{{QStringLiteral("wagennummer"), " 31 80 665 1234-5 "},
                                        {QStringLiteral("schaeden"),
                                         VeylList{VeylMap{{QStringLiteral("schadcode"), " 1.1 "}, {QStringLiteral("mangel"), "Riss"}},
                                                  VeylMap{{QStringLiteral("mangel"), "  "}}, " Flachstelle ", 4}},
                                        {QStringLiteral("zusaetzlicheBemerkungen"), 12}});
    EXPECT_EQ(handoverDamageLine(protocol), QStringLiteral("SP_20260305_101500 · 31 80 665 1234-5 · 1.1: Riss, Flachstelle"));
    const VeylDocument plain(QStringLiteral("damage_protocols"), QStringLiteral("d2"),
                             VeylMap{{QStringLiteral("schaeden"), " Puffer verbogen "},
                                     {QStringLiteral("zusaetzlicheBemerkungen"), " abgestellt "}});
    EXPECT_EQ(handoverDamageLine(plain), QStringLiteral("d2 · Puffer verbogen · abgestellt"));
}

// --- Over both stores ----------------------------------------------------------

class ShiftHandoverTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        seed(kColleagues, QStringLiteral("u1"), VeylMap{{"displayName", "Anna"}});
        seed(kColleagues, QStringLiteral("u2"), VeylMap{{"displayName", "Bernd"}});
        seed(kColleagues, QStringLiteral("u3"), VeylMap{{"displayName", "anton"}});
        seed(QStringLiteral("tenants/t2/kollegen"), QStringLiteral("x9"), VeylMap{{"displayName", "Fremd"}});
        seed(QStringLiteral("tenants"), QStringLiteral("t1"), VeylMap{{"name", "Nord"}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

public:
    void seedReport(const ShiftReport& report)
    {
        VeylMap data = report.toMap();
        data.insert(QStringLiteral("tenantId"), report.tenantId);
        seed(kReports, report.id, data);
    }
    void seedLinked()
    {
        seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("w1"), VeylMap{{"tenantId", "t1"}, {"zugnummer", "47110"}});
        seed(QStringLiteral("damage_protocols"), QStringLiteral("d1"),
             VeylMap{{"tenantId", "t1"}, {"wagennummer", "3380"}, {"schaeden", "Riss"}});
        seed(QStringLiteral("damage_protocols"), QStringLiteral("fremd"), VeylMap{{"tenantId", "t2"}, {"schaeden", "x"}});
    }
    // The report with a wagon list linked twice, a missing report slip, a
    // damage protocol, another tenant's protocol and a brake slip.
    ShiftReport linkedReport()
    {
        ShiftReport report = reportOfU1();
        report.wagonListIds = {QStringLiteral("w1"), QStringLiteral("w1")};
        report.meldezettelIds = {QStringLiteral("m-weg")};
        report.damageProtocolIds = {QStringLiteral("d1"), QStringLiteral("fremd")};
        report.brakeSlipIds = {QStringLiteral("b1")};
        return report;
    }
    QList<VeylDocument> messages(const QString& chatId = kDirect) { return under().peekAll(messagesOf(chatId)); }
    // Gone for the session: the stored copy now belongs to another tenant.
    void loseDocument(const QString& path, const QString& id) { seed(path, id, VeylMap{{"tenantId", "t2"}}); }
    void seedChat(const VeylMap& chat) { seed(kChats, kDirect, chat); }

    veyl::testing::SwitchableSession anna{sessionOf("t1", "u1", {VeylRole::kastelor})};
    ShiftHandoverService service{compat::Ruduvuza(&anna)};
};

TEST_P(ShiftHandoverTest, preparing_offers_each_readable_document_once_and_counts_the_others)
{
    seedLinked();
    const ShiftReport report = linkedReport();
    seedReport(report);

    const HandoverSources sources = runTask(service.prepare(report));
    QStringList keys;
    for (const HandoverDocument& document : sources.available)
        keys << document.key();
    EXPECT_EQ(keys, (QStringList{"wagonList:w1", "damage:d1"}));
    EXPECT_EQ(sources.unavailable, 3) << "the missing slip, the other tenant's protocol, the brake slip";
    EXPECT_EQ(sources.draft.events, QStringLiteral("Kastelor-Dienst\nBremsprobe wiederholt")) << "blank sub-activity left out";
    EXPECT_EQ(sources.draft.damages, QStringLiteral("d1 · 3380 · Riss"));
    EXPECT_EQ(sources.draft.openTasks, QString());
    EXPECT_EQ(sources.draft.documents, keys) << "every available document is chosen";
}

TEST_P(ShiftHandoverTest, a_stored_draft_keeps_its_texts_and_loses_documents_no_longer_available)
{
    seedLinked();
    ShiftReport report = linkedReport();
    report.extraData.insert(QStringLiteral("handover"),
                            HandoverDraft{QString(), QStringLiteral("eigener Text"), QStringLiteral("a\nb"),
                                          {QStringLiteral("damage:fremd"), QStringLiteral("damage:d1")}}
                                .toMap());
    seedReport(report);
    HandoverSources sources = runTask(service.prepare(report));
    EXPECT_EQ(sources.draft, (HandoverDraft{QString(), QStringLiteral("eigener Text"), QStringLiteral("a\nb"),
                                            {QStringLiteral("damage:d1")}}));

    VeylMap other = HandoverDraft{QStringLiteral("alt"), QString(), QString(), {}}.toMap();
    other.insert(QStringLiteral("version"), 2);
    report.extraData.insert(QStringLiteral("handover"), other);
    sources = runTask(service.prepare(report));
    EXPECT_EQ(sources.draft.events, QStringLiteral("Kastelor-Dienst\nBremsprobe wiederholt")) << "version 2 is ignored";
    EXPECT_EQ(sources.draft.documents, (QStringList{"wagonList:w1", "damage:d1"}));
}

TEST_P(ShiftHandoverTest, only_the_own_stored_report_is_prepared)
{
    ShiftReport report = reportOfU1();
    EXPECT_EQ(failureOf([&] { runTask(service.prepare(report)); }), QStringLiteral("Report no longer accessible"))
        << "a deleted report";

    report.id.clear();
    EXPECT_EQ(runTask(service.prepare(report)).available.size(), 0) << "a report never stored skips the check";

    report = reportOfU1();
    report.userId = QStringLiteral("u2");
    EXPECT_EQ(failureOf([&] { runTask(service.prepare(report)); }), QStringLiteral("Not own report"));

    seedReport(reportOfU1());
    seed(kReports, kReportId, VeylMap{{"tenantId", "t1"}, {"userId", "u2"}});
    EXPECT_EQ(failureOf([&] { runTask(service.prepare(reportOfU1())); }), QStringLiteral("Report no longer accessible"))
        << "the stored report now belongs to another user";
}

TEST_P(ShiftHandoverTest, the_recipients_are_the_own_tenants_colleagues_without_the_user_by_name)
{
    QStringList names;
    for (const staff::Colleague& colleague : runTask(service.recipients()))
        names << colleague.id + u'=' + colleague.displayName;
    EXPECT_EQ(names, (QStringList{"u3=anton", "u2=Bernd"}));
}

TEST_P(ShiftHandoverTest, a_draft_is_kept_in_the_report_with_the_form)
{
    ShiftReport report = reportOfU1();
    report.id.clear();
    report.customer.reset();
    seed(kReports, kReportId, VeylMap{{"tenantId", "t1"}, {"userId", "u1"}, {"customer", "Alt"}});
    const HandoverDraft draft{QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("t"), {QStringLiteral("damage:d1")}};

    const ShiftReport saved = runTask(service.saveDraft(report, draft));
    EXPECT_EQ(saved.id, kReportId) << "user id, _ and the day";
    const VeylMap stored = fieldsOf(kReports, kReportId);
    EXPECT_EQ(HandoverDraft::fromMap(stored.value(u"extraData").toMap().value(u"handover")), draft);
    EXPECT_EQ(stored.value(u"trainNumber"), VeylValue("47110")) << "the form is saved with it";
    EXPECT_FALSE(stored.contains(u"customer")) << "an emptied field leaves the stored report";
    EXPECT_EQ(HandoverDraft::fromMap(saved.extraData.value(QStringLiteral("handover"))), draft);
}

TEST_P(ShiftHandoverTest, a_signed_report_keeps_no_draft)
{
    ShiftReport report = reportOfU1();
    report.status = ShiftReportStatus::signed_;
    EXPECT_EQ(failureOf([&] { runTask(service.saveDraft(report, {})); }), QStringLiteral("Signed report"));

    seedReport(report);
    report.status = ShiftReportStatus::draft;
    EXPECT_THROW(runTask(service.saveDraft(report, {})), ShiftReportSigned) << "the stored state decides too";
    EXPECT_FALSE(fieldsOf(kReports, kReportId).contains(u"extraData") &&
                 fieldsOf(kReports, kReportId).value(u"extraData").toMap().contains(u"handover"));
}

TEST_P(ShiftHandoverTest, sending_writes_one_message_from_the_user_into_the_direct_chat)
{
    seedLinked();
    const ShiftReport report = linkedReport();
    seedReport(report);
    const HandoverSources sources = runTask(service.prepare(report));
    const QString preview = handoverPreview(german(), report, sources.draft, sources.available);

    runTask(service.send(report, sources.draft, QStringLiteral(" u2 "), preview));

    const QList<VeylDocument> sent = messages();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().data().value(u"text"), VeylValue(preview));
    EXPECT_EQ(sent.front().data().value(u"senderId"), VeylValue("u1"));
    const VeylMap chat = fieldsOf(kChats, kDirect);
    EXPECT_EQ(chat.value(u"participants"), VeylValue(VeylList{"u1", "u2"}));
    EXPECT_FALSE(chat.value(u"isGroup").isTrue());
    EXPECT_FALSE(fieldsOf(kReports, kReportId).contains(u"extraData") &&
                 fieldsOf(kReports, kReportId).value(u"extraData").toMap().contains(u"handover"))
        << "nothing about the send is written to the report";

    runTask(service.send(report, sources.draft, QStringLiteral("u2"), preview));
    EXPECT_EQ(messages().size(), 2) << "the existing chat of the two takes the next one";
}

// The cases run one after another over one store; those that seed a chat
// come last, each replacing the one before.
struct RefusalCase {
    const char* name;
    const char* error;
    std::function<void(ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString& recipient, QString& preview)> arrange;
};

class ShiftHandoverRefusal : public ShiftHandoverTest {};

const RefusalCase kRefusals[] = {
    {"deleted_report", "Report no longer accessible",
     [](ShiftHandoverTest& t, ShiftReport&, HandoverDraft&, QString&, QString&) { t.loseDocument(kReports, kReportId); }},
    {"blank_preview", "Invalid preview", [](ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString&, QString& p) { p = QStringLiteral(" \n "); }},
    {"preview_too_long", "Invalid preview",
     [](ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString&, QString& p) { p = QString(24001, u'x'); }},
    {"unknown_recipient", "Recipient unavailable",
     [](ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString& r, QString&) { r = QStringLiteral("u9"); }},
    {"other_tenants_recipient", "Recipient unavailable",
     [](ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString& r, QString&) { r = QStringLiteral("x9"); }},
    {"oneself", "Recipient unavailable",
     [](ShiftHandoverTest&, ShiftReport&, HandoverDraft&, QString& r, QString&) { r = QStringLiteral("u1"); }},
    {"deleted_damage_protocol", "Document unavailable",
     [](ShiftHandoverTest& t, ShiftReport&, HandoverDraft&, QString&, QString&) {
         t.loseDocument(QStringLiteral("damage_protocols"), QStringLiteral("d1"));
     }},
    {"document_not_linked", "Document unavailable",
     [](ShiftHandoverTest&, ShiftReport&, HandoverDraft& d, QString&, QString&) { d.documents << QStringLiteral("damage:fremd2"); }},
    {"group_chat", "Unexpected chat participants",
     [](ShiftHandoverTest& t, ShiftReport&, HandoverDraft&, QString&, QString&) {
         t.seedChat(VeylMap{{"tenantId", "t1"}, {"participants", VeylList{"u1", "u2"}}, {"isGroup", true}});
     }},
    {"third_participant", "Unexpected chat participants",
     [](ShiftHandoverTest& t, ShiftReport&, HandoverDraft&, QString&, QString&) {
         t.seedChat(VeylMap{{"tenantId", "t1"}, {"participants", VeylList{"u1", "u2", "u3"}}, {"isGroup", false}});
     }},
    {"repeated_participant", "Unexpected chat participants",
     [](ShiftHandoverTest& t, ShiftReport&, HandoverDraft&, QString&, QString&) {
         t.seedChat(VeylMap{{"tenantId", "t1"}, {"participants", VeylList{"u1", "u1"}}});
     }},
};

TEST_P(ShiftHandoverRefusal, a_refused_send_sends_nothing)
{
    for (const RefusalCase& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        seedLinked();
        ShiftReport report = linkedReport();
        seedReport(report);
        HandoverDraft draft = runTask(service.prepare(report)).draft;
        QString recipient = QStringLiteral("u2");
        QString preview = handoverPreview(german(), report, draft, {});
        refusal.arrange(*this, report, draft, recipient, preview);

        EXPECT_EQ(failureOf([&] { runTask(service.send(report, draft, recipient, preview)); }),
                  QString::fromLatin1(refusal.error));
        EXPECT_TRUE(messages().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftHandoverTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);
INSTANTIATE_TEST_SUITE_P(Stores, ShiftHandoverRefusal, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// --- A change of account or tenant while it works -----------------------------

// The in-memory store that runs a hook before every read from the server.
class HookedStore : public MemoryStore {
public:
    std::function<void(const QString& path, const QString& id)> beforeLiveRead;

    bool isEmpty(const QString& path) { return runTask(MemoryStore::rawFetch(path, {}, {}, std::nullopt)).isEmpty(); }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGetLive(QString path, QString id) override
    {
        if (beforeLiveRead)
            beforeLiveRead(path, id);
        return MemoryStore::rawGetLive(std::move(path), std::move(id));
    }
};

class ShiftHandoverSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        store.seedAll(QStringLiteral("tenants/t1/kollegen"), {{QStringLiteral("u2"), VeylMap{{"displayName", "Bernd"}}}});
        store.seedAll(QStringLiteral("unified_wagon_lists"), {{QStringLiteral("w1"), VeylMap{{"tenantId", "t1"}}}});
        store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("t1"), VeylMap{{"name", "Nord"}}}});
        VeylMap data = report.toMap();
        data.insert(QStringLiteral("tenantId"), "t1");
        store.seedAll(kReports, {{kReportId, data}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    // Switches the session when the path is first read from the server.
    void switchAt(const QString& path, std::optional<VeylSession> next)
    {
        store.beforeLiveRead = [this, path, next, done = false](const QString& read, const QString&) mutable {
            if (!done && read == path) {
                done = true;
                anna.set(next);
            }
        };
    }
    bool nothingSent() { return store.isEmpty(kChats); }

    HookedStore store;
    veyl::testing::SwitchableSession anna{sessionOf("t1", "u1", {VeylRole::kastelor})};
    ShiftHandoverService service{compat::Ruduvuza(&anna)};
    ShiftReport report = [] {
        ShiftReport r = reportOfU1();
        r.wagonListIds = {QStringLiteral("w1")};
        return r;
    }();
};

struct SessionCase {
    const char* name;
    std::optional<VeylSession> next;
};

class ShiftHandoverSessionChange : public ShiftHandoverSessionTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(ShiftHandoverSessionChange, preparing_stops_when_the_account_changes_during_a_read)
{
    switchAt(QStringLiteral("unified_wagon_lists"), GetParam().next);
    EXPECT_EQ(failureOf([&] { runTask(service.prepare(report)); }), QStringLiteral("Session changed"));
    EXPECT_EQ(failureOf([&] { runTask(service.recipients()); }), QStringLiteral("Session changed"))
        << "and every later operation of the service";
}

TEST_P(ShiftHandoverSessionChange, sending_stops_and_sends_nothing)
{
    for (const char* path : {"shift_reports", "tenants/t1/kollegen", "unified_wagon_lists", "chats"}) {
        SCOPED_TRACE(path);
        anna.set(sessionOf("t1", "u1", {VeylRole::kastelor}));
        ShiftHandoverService fresh{compat::Ruduvuza(&anna)};
        switchAt(QString::fromLatin1(path), GetParam().next);
        const HandoverDraft draft{QString(), QString(), QString(), {QStringLiteral("wagonList:w1")}};
        EXPECT_EQ(failureOf([&] { runTask(fresh.send(report, draft, QStringLiteral("u2"), QStringLiteral("Übergabe"))); }),
                  QStringLiteral("Session changed"));
        EXPECT_TRUE(nothingSent());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftHandoverSessionChange,
                         ::testing::Values(SessionCase{"signed_out", std::nullopt},
                                           SessionCase{"other_user", sessionOf("t1", "u2", {VeylRole::kastelor})},
                                           SessionCase{"other_tenant", sessionOf("t2", "u1", {VeylRole::kastelor})}),
                         veyl::testing::RowName());

TEST_F(ShiftHandoverSessionTest, new_roles_of_the_same_account_keep_it_going)
{
    anna.set(sessionOf("t1", "u1", {VeylRole::kastelor, VeylRole::teamLead}));
    ASSERT_TRUE(service.sessionOrNull());
    EXPECT_TRUE(service.sessionOrNull()->hasRole(VeylRole::teamLead));
    runTask(service.send(report, {}, QStringLiteral("u2"), QStringLiteral("Übergabe")));
    EXPECT_FALSE(nothingSent());
}

TEST(ShiftHandoverWithout, a_service_made_without_a_session_never_has_one)
{
    veyl::testing::SwitchableSession nobody;
    ShiftHandoverService service{compat::Ruduvuza(&nobody)};
    nobody.set(sessionOf("t1", "u1", {VeylRole::kastelor}));
    EXPECT_FALSE(service.sessionOrNull());
    EXPECT_EQ(failureOf([&] { service.checkReport(reportOfU1()); }), QStringLiteral("Session changed"));
}

TEST(ShiftHandoverWithout, without_a_store_nothing_is_read)
{
    compat::LegacyDi::clear();
    veyl::testing::SwitchableSession anna{sessionOf("t1", "u1", {VeylRole::kastelor})};
    ShiftHandoverService service{compat::Ruduvuza(&anna)};
    EXPECT_EQ(failureOf([&] { runTask(service.recipients()); }), QStringLiteral("No store"));
}

} // namespace
} // namespace veyl::legacy::shift_reports::handover_tests
