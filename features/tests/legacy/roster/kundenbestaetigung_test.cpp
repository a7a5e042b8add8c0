#include "legacy/roster/kundenbestaetigung.h"

#include "legacy/compat/legacy_di.h"

#include "async/veyl_completion.h"
#include "components/veyl_snack_bar.h"
#include "day_document/shift_data.h"
#include "identity/identity.h"
#include "service_failures/service_exceptions.h"
#include "store/veyl_store.h"
#include "tenant/customer_confirmation_release.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "switchable_session.h"
#include "tenant_test_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace kundenbestaetigung_test {

using day_document::PauseEntry;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using testing::sessionOf;

DateTime at(int hour, int minute, int second = 0)
{
    return DateTime::local(2025, 3, 3, hour, minute, second);
}

ShiftSpecificData shiftFor(const QString& customer)
{
    ShiftSpecificData shift;
    shift.clientName.setText(customer);
    shift.locationName.setText(QStringLiteral(" Halle (Saale) Gbf "));
    shift.activity.setText(QStringLiteral(" Wagenprüfung "));
    shift.startTime = at(6, 12);
    shift.scheduleStartTime = at(6, 0);
    shift.scheduleEndTime = at(14, 30);
    return shift;
}

TEST(KundenbestaetigungTest, the_request_takes_actual_times_before_planned_ones)
{
    ShiftSpecificData shift = shiftFor(QStringLiteral("  Alpha Cargo "));
    shift.pauseEntries = {PauseEntry{at(10, 0), at(10, 30), {}}, PauseEntry{at(12, 0), at(12, 14, 59), {}}};
    shift.trainRuns = {TrainRunEntry{.trainNumber = QStringLiteral(" GM 1 "), .departureLocation = QStringLiteral("Halle")},
                       TrainRunEntry{.arrivalLocation = QStringLiteral("Leipzig")},
                       TrainRunEntry{.departureLocation = QStringLiteral("Köthen"),
                                     .arrivalLocation = QStringLiteral("Dessau")}};
    const std::optional<ReportConfirmationRequest> request =
        nachweisFuer(at(0, 0), shift, QStringLiteral(" Anna Berg "));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->dayKey, QStringLiteral("20250303"));
    EXPECT_EQ(request->customer, QStringLiteral("Alpha Cargo"));
    EXPECT_EQ(request->place, QStringLiteral("Halle (Saale) Gbf"));
    EXPECT_EQ(request->activity, QStringLiteral("Wagenprüfung"));
    EXPECT_EQ(request->start, QStringLiteral("06:12"));
    EXPECT_EQ(request->end, QStringLiteral("14:30"));
    EXPECT_EQ(request->breakMinutes, 44);
    EXPECT_EQ(request->employee, QStringLiteral("Anna Berg"));
    ASSERT_EQ(request->trainRuns.size(), 2);
    EXPECT_EQ(request->trainRuns[0].train, QStringLiteral("GM 1"));
    EXPECT_EQ(request->trainRuns[0].to, QString());
    EXPECT_EQ(request->trainRuns[1].train, QString());
    EXPECT_EQ(request->trainRuns[1].from, QStringLiteral("Köthen"));
    const VeylMap payload = request->toPayload();
    EXPECT_EQ(payload.value(u"pauseMinuten"), VeylValue(qint64(44)));
    EXPECT_EQ(payload.value(u"beginn").toText(), QStringLiteral("06:12"));
}

TEST(KundenbestaetigungTest, no_request_without_customer_start_end_or_name)
{
    const struct {
        const char* name;
        std::function<void(ShiftSpecificData&)> change;
        const char* employee;
    } cases[] = {
        {"blank customer", [](ShiftSpecificData& s) { s.clientName.setText(QStringLiteral("  ")); }, "Anna"},
        {"no start", [](ShiftSpecificData& s) { s.startTime.reset(); s.scheduleStartTime.reset(); }, "Anna"},
        {"no end", [](ShiftSpecificData& s) { s.scheduleEndTime.reset(); }, "Anna"},
        {"blank name", [](ShiftSpecificData&) {}, "  "},
    };
    for (const auto& c : cases) {
        ShiftSpecificData shift = shiftFor(QStringLiteral("Alpha"));
        c.change(shift);
        EXPECT_FALSE(nachweisFuer(at(0, 0), shift, QString::fromLatin1(c.employee))) << c.name;
    }
}

TEST(KundenbestaetigungTest, pause_minutes_fall_back_to_the_older_pause_list)
{
    const struct {
        const char* name;
        std::vector<PauseEntry> entries;
        std::vector<DateTime> times;
        qint64 minutes;
    } cases[] = {
        {"complete entries, cut to whole minutes", {{at(10, 0), at(10, 30), {}}, {at(12, 0), at(12, 14, 59), {}}}, {}, 44},
        {"incomplete entries use the older list",
         {{at(10, 0), std::nullopt, {}}, {std::nullopt, at(11, 0), {}}},
         {at(9, 0), at(9, 20), at(11, 0), at(11, 10)},
         30},
        {"an entry ending before its start counts nothing", {{at(10, 30), at(10, 0), {}}}, {at(9, 0), at(9, 15)}, 15},
        {"an odd last time is ignored", {}, {at(9, 0), at(9, 20), at(11, 0)}, 20},
        {"a pair ending before its start is skipped", {}, {at(9, 20), at(9, 0), at(11, 0), at(11, 5)}, 5},
        {"nothing", {}, {}, 0},
    };
    for (const auto& c : cases) {
        ShiftSpecificData shift;
        shift.pauseEntries = c.entries;
        shift.pauseTimes = c.times;
        EXPECT_EQ(pausenMinuten(shift), c.minutes) << c.name;
    }
}

ReportConfirmation link(const char* id, const char* customer, std::optional<DateTime> expires,
                        std::optional<DateTime> confirmed = std::nullopt, std::optional<QString> by = std::nullopt)
{
    return ReportConfirmation{QString::fromLatin1(id), QString::fromUtf8(customer), QStringLiteral("06:00"),
                              QStringLiteral("14:00"), expires, confirmed, by};
}

TEST(KundenbestaetigungTest, state_lines_filter_by_customer_and_show_the_latest_expiry_first)
{
    const DateTime now = DateTime::local(2025, 3, 10, 12, 0);
    const QList<ReportConfirmation> links{
        link("alpha", "Alpha", DateTime::local(2025, 3, 17, 12, 0)),
        link("beta-open", " Beta ", DateTime::local(2025, 3, 20, 8, 0)),
        link("beta-old", "BETA", DateTime::local(2025, 3, 9, 12, 0)),
        link("beta-none", "beta", std::nullopt),
        link("beta-done", "Beta", DateTime::local(2025, 3, 1), DateTime::local(2025, 2, 27, 9, 5),
             QStringLiteral("  Herr Gruber ")),
    };
    const QList<KundenbestaetigungZeile> lines = kundenbestaetigungZeilen(links, QStringLiteral(" beta"), now);
    QStringList ids;
    for (const KundenbestaetigungZeile& line : lines)
        ids.append(line.id);
    EXPECT_EQ(ids, (QStringList{"beta-open", "beta-old", "beta-done", "beta-none"}));
    EXPECT_EQ(lines[0].text, QStringLiteral("Noch nicht bestätigt – Link gültig bis 20.03.2025"));
    EXPECT_EQ(lines[0].zustand, KundenbestaetigungZeile::Zustand::offen);
    EXPECT_EQ(lines[1].text, QStringLiteral("Link abgelaufen, nicht bestätigt"));
    EXPECT_EQ(lines[2].text, QStringLiteral("Vom Kunden bestätigt am 27.02.2025, 09:05 – Herr Gruber"));
    EXPECT_EQ(lines[2].zustand, KundenbestaetigungZeile::Zustand::bestaetigt);
    EXPECT_EQ(lines[3].text, QStringLiteral("Noch nicht bestätigt"));
    EXPECT_EQ(lines[0].detail, QStringLiteral(" Beta  · 06:00–14:00"));

    EXPECT_EQ(kundenbestaetigungZeilen(links, QStringLiteral("  "), now).size(), 5);
    EXPECT_TRUE(kundenbestaetigungZeilen(links, QStringLiteral("Gamma"), now).isEmpty());
}

TEST(KundenbestaetigungTest, a_link_expiring_now_has_expired)
{
    const DateTime now = DateTime::local(2025, 3, 10, 12, 0);
    EXPECT_EQ(kundenbestaetigungZeilen({link("x", "A", now)}, {}, now).first().zustand,
              KundenbestaetigungZeile::Zustand::abgelaufen);
    EXPECT_EQ(kundenbestaetigungZeilen({link("x", "A", now, now)}, {}, now).first().text,
              QStringLiteral("Vom Kunden bestätigt am 10.03.2025, 12:00"));
}

class KundenbestaetigungStandTest : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(KundenbestaetigungStandTest, shows_the_users_links_of_the_day_and_nobody_elses)
{
    const auto stores = GetParam().make();
    const auto seed = [&](const char* id, const char* tenant, const char* user, const char* day, const char* customer) {
        stores->seed(QStringLiteral("rapport_quittungen"), QString::fromLatin1(id),
                     {{"tenantId", tenant},
                      {"userId", user},
                      {"expiresAt", DateTime::local(2025, 3, 17, 12, 0)},
                      {"snapshot", VeylMap{{"dayKey", day}, {"kunde", customer}, {"beginn", "06:00"}, {"ende", "14:00"}}}});
    };
    seed("own", "t1", "anna", "20250303", "Alpha");
    seed("own-beta", "t1", "anna", "20250303", "Beta");
    seed("other-day", "t1", "anna", "20250304", "Alpha");
    seed("colleague", "t1", "ben", "20250303", "Alpha");
    seed("foreign", "t2", "anna", "20250303", "Alpha");
    const FixedSession anna(sessionOf("t1", "anna", {VeylRole::user}));
    const ReportConfirmationRepository repository(stores->store(), anna);
    KundenbestaetigungStand stand(&repository, DateTime::local(2025, 3, 3), QString(), std::nullopt,
                                  [] { return DateTime::local(2025, 3, 10, 12, 0); });
    ASSERT_TRUE(testing::waitUntil([&] { return stand.findChildren<QWidget*>(QRegularExpression("^kunde-stand-")).size() == 2; }));
    EXPECT_TRUE(stand.findChild<QWidget*>(QStringLiteral("kunde-stand-own")));
    EXPECT_TRUE(stand.findChild<QWidget*>(QStringLiteral("kunde-stand-own-beta")));

    stand.setDay(DateTime::local(2025, 3, 3), QStringLiteral("beta"));
    const QList<QWidget*> rows = stand.findChildren<QWidget*>(QRegularExpression("^kunde-stand-"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->objectName(), QStringLiteral("kunde-stand-own-beta"));
    EXPECT_EQ(rows.first()->findChild<QLabel*>(QStringLiteral("text"))->text(),
              QStringLiteral("Noch nicht bestätigt – Link gültig bis 17.03.2025"));
    EXPECT_EQ(rows.first()->findChild<QLabel*>(QStringLiteral("detail"))->text(), QStringLiteral("Beta · 06:00–14:00"));
}

TEST_P(KundenbestaetigungStandTest, a_colleague_sees_none_of_anothers_links)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("rapport_quittungen"), QStringLiteral("q"),
                 {{"tenantId", "t1"}, {"userId", "anna"}, {"snapshot", VeylMap{{"dayKey", "20250303"}, {"kunde", "A"}}}});
    const FixedSession ben(sessionOf("t1", "ben", {VeylRole::user}));
    const ReportConfirmationRepository repository(stores->store(), ben);
    KundenbestaetigungStand stand(&repository, DateTime::local(2025, 3, 3), QString(), QStringLiteral("anna"));
    // The refusal arrives as the stream's failure: nothing to show.
    EXPECT_TRUE(stand.findChildren<QWidget*>(QRegularExpression("^kunde-stand-")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, KundenbestaetigungStandTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

TEST(KundenbestaetigungStandBareTest, without_repository_or_session_nothing_shows)
{
    KundenbestaetigungStand stand(nullptr, DateTime::local(2025, 3, 3), QString());
    EXPECT_TRUE(stand.findChildren<QWidget*>(QRegularExpression("^kunde-stand-")).isEmpty());
    EXPECT_TRUE(stand.isHidden());
}

} // namespace kundenbestaetigung_test
} // namespace veyl::legacy::roster

namespace veyl::legacy::roster {
namespace kundenbestaetigung_test {

using service_failures::ReportConfirmationException;
using service_failures::ReportConfirmationFailure;

// The confirmation service with a prepared answer.
class FakeConfirmations final : public VeylReportConfirmations {
public:
    std::optional<ReportConfirmationException> failure;
    bool breaks = false;
    std::optional<ReportConfirmationRequest> sent;

    QCoro::Task<std::pair<QString, QString>> create(ReportConfirmationRequest request) override
    {
        sent = request;
        if (failure)
            throw *failure;
        if (breaks)
            throw StateError(QStringLiteral("Verbindung abgebrochen"));
        co_return std::pair<QString, QString>(QStringLiteral("q1"), QStringLiteral("https://beispiel.invalid/q/abc"));
    }
};

ReportConfirmationRequest sampleRequest()
{
    ShiftSpecificData shift = shiftFor(QStringLiteral("Alpha"));
    shift.pauseEntries = {PauseEntry{at(10, 0), at(10, 44), {}}};
    return *nachweisFuer(at(0, 0), shift, QStringLiteral("Anna"));
}

TEST(KundenbestaetigungBlattTest, without_a_service_the_sheet_cannot_create_links)
{
    KundenbestaetigungBlatt sheet(sampleRequest(), nullptr);
    EXPECT_FALSE(sheet.erzeugenKnopf()->isEnabled());
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("kundenbestaetigung-nicht-moeglich")));
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("kundenbestaetigung-zusammenfassung"))->text(),
              QStringLiteral("Alpha · 06:12–14:30 · Pause 44 Min. · Wagenprüfung"));
}

TEST(KundenbestaetigungBlattTest, a_created_link_shows_its_code_and_the_text_to_send)
{
    FakeConfirmations service;
    KundenbestaetigungBlatt sheet(sampleRequest(), &service);
    EXPECT_FALSE(sheet.findChild<QLabel*>(QStringLiteral("kundenbestaetigung-nicht-moeglich")));
    sheet.erzeugenKnopf()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet.url().isEmpty(); }));
    ASSERT_TRUE(service.sent);
    EXPECT_EQ(service.sent->toPayload(), sampleRequest().toPayload());
    EXPECT_EQ(sheet.teilenText(),
              QStringLiteral("Bitte bestätigen Sie den Leistungsnachweis: https://beispiel.invalid/q/abc"));
    const QLabel* code = sheet.findChild<QLabel*>(QStringLiteral("kunde-qr"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->pixmap().size(), QSize(220, 220));
    EXPECT_TRUE(sheet.fehlertext().isEmpty());
    // The link takes the create button's place.
    EXPECT_TRUE(sheet.erzeugenKnopf()->isHidden());
}

TEST(KundenbestaetigungBlattTest, link_teilen_copies_the_text_and_says_so)
{
    QWidget window;
    window.resize(420, 700);
    FakeConfirmations service;
    auto* sheet = new KundenbestaetigungBlatt(sampleRequest(), &service, &window);
    window.show();
    sheet->erzeugenKnopf()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet->url().isEmpty(); }));
    auto* share = sheet->findChild<QPushButton*>(QStringLiteral("kunde-link-teilen"));
    ASSERT_TRUE(share);
    EXPECT_EQ(share->text(), QStringLiteral("Link teilen"));
    QGuiApplication::clipboard()->clear();
    share->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Bitte bestätigen Sie den Leistungsnachweis: https://beispiel.invalid/q/abc"));
    EXPECT_EQ(VeylSnackBarHost::of(sheet)->currentText(), QStringLiteral("Link in die Zwischenablage kopiert."));
}

// A service whose answer waits until the test lets it go.
class WaitingConfirmations final : public VeylReportConfirmations {
public:
    int calls = 0;
    std::shared_ptr<VeylCompletion> gate = std::make_shared<VeylCompletion>();

    QCoro::Task<std::pair<QString, QString>> create(ReportConfirmationRequest) override
    {
        ++calls;
        std::shared_ptr<VeylCompletion> wait = gate;
        co_await *wait;
        co_return std::pair<QString, QString>(QStringLiteral("q2"), QStringLiteral("https://beispiel.invalid/q/def"));
    }
};

TEST(KundenbestaetigungBlattTest, a_second_press_while_the_link_is_made_does_nothing)
{
    QWidget window;
    WaitingConfirmations service;
    auto* sheet = new KundenbestaetigungBlatt(sampleRequest(), &service, &window);
    window.show();
    sheet->erzeugenKnopf()->click();
    EXPECT_FALSE(sheet->erzeugenKnopf()->isEnabled());
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("kunde-link-laeuft"))->isHidden());
    sheet->erzeugenKnopf()->click();
    emit sheet->erzeugenKnopf()->clicked();
    EXPECT_EQ(service.calls, 1);
    service.gate->finish();
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet->url().isEmpty(); }));
    EXPECT_EQ(service.calls, 1);
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("kunde-link-laeuft"))->isHidden());
}

TEST(KundenbestaetigungBlattTest, each_failure_kind_has_its_message_and_the_button_stays)
{
    const struct {
        ReportConfirmationFailure failure;
        const char* serverMessage;
        const char* shown;
    } cases[] = {
        {ReportConfirmationFailure::notReleased, "x", "Ihr Unternehmen hat die Kundenbestätigung nicht freigegeben."},
        {ReportConfirmationFailure::invalid, "Kunde fehlt", "Kunde fehlt"},
        {ReportConfirmationFailure::invalid, " ", "Angaben unvollständig."},
        {ReportConfirmationFailure::quota, "x", "Heute wurden schon genug Links erzeugt."},
        {ReportConfirmationFailure::unavailable, "x", "Der Dienst ist gerade nicht erreichbar."},
    };
    for (const auto& c : cases) {
        FakeConfirmations service;
        service.failure.emplace(c.failure, QString::fromUtf8(c.serverMessage));
        KundenbestaetigungBlatt sheet(sampleRequest(), &service);
        int ended = 0;
        QObject::connect(&sheet, &KundenbestaetigungBlatt::beendet, [&] { ++ended; });
        sheet.erzeugenKnopf()->click();
        ASSERT_TRUE(testing::waitUntil([&] { return ended == 1; })) << c.shown;
        EXPECT_EQ(sheet.fehlertext(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(sheet.url().isEmpty());
        EXPECT_TRUE(sheet.erzeugenKnopf()->isEnabled());
    }
}

TEST(KundenbestaetigungBlattTest, an_unexpected_failure_reads_as_the_service_out_of_reach)
{
    FakeConfirmations service;
    service.breaks = true;
    KundenbestaetigungBlatt sheet(sampleRequest(), &service);
    int ended = 0;
    QObject::connect(&sheet, &KundenbestaetigungBlatt::beendet, [&] { ++ended; });
    sheet.erzeugenKnopf()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return ended == 1; }));
    EXPECT_EQ(sheet.fehlertext(), QStringLiteral("Der Dienst ist gerade nicht erreichbar."));
    EXPECT_TRUE(sheet.url().isEmpty());
    EXPECT_TRUE(sheet.erzeugenKnopf()->isEnabled());
}

TEST(KundenbestaetigungBlattTest, the_qr_code_is_black_on_white)
{
    const QImage image = qrCodeBild(QStringLiteral("https://beispiel.invalid/q/abc"), 220);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(220, 220));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += image.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(dark, 1000);
}

class KundenbestaetigungKnopfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KundenbestaetigungFreigabe::prozessweit().leeren();
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        window.resize(400, 600);
        window.show();
    }
    void TearDown() override
    {
        compat::LegacyDi::clear();
        KundenbestaetigungFreigabe::prozessweit().leeren();
    }

    testing::TenantTestStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::kastelor})};
    QWidget window;
    ShiftSpecificData shift = shiftFor(QStringLiteral("Alpha"));
};

TEST_F(KundenbestaetigungKnopfTest, shows_only_where_the_tenant_released_confirmations)
{
    store.seedTenant(QStringLiteral("t1"), {{"ownerFeatures", VeylMap{{"customerConfirmation", true}}}});
    store.seedTenant(QStringLiteral("t2"), {{"ownerFeatures", VeylMap{{"customerConfirmation", false}}}});
    auto* released = new KundenbestaetigungKnopf(at(0, 0), [&] { return &shift; }, [] { return QStringLiteral("Anna"); }, &window);
    ASSERT_TRUE(testing::waitUntil([&] { return released->gefragt(); }));
    EXPECT_FALSE(released->knopf()->isHidden());
    EXPECT_EQ(released->knopf()->objectName(), QStringLiteral("kunde-bestaetigen"));
    EXPECT_EQ(released->knopf()->text(), QStringLiteral("Vom Kunden bestätigen lassen"));

    sessions.set(sessionOf("t2", "ben", {VeylRole::kastelor}));
    auto* closed = new KundenbestaetigungKnopf(at(0, 0), [&] { return &shift; }, [] { return QStringLiteral("Ben"); }, &window);
    ASSERT_TRUE(testing::waitUntil([&] { return closed->gefragt(); }));
    EXPECT_TRUE(closed->knopf()->isHidden());

    sessions.set(std::nullopt);
    auto* signedOut = new KundenbestaetigungKnopf(at(0, 0), [&] { return &shift; }, [] { return QString(); }, &window);
    ASSERT_TRUE(testing::waitUntil([&] { return signedOut->gefragt(); }));
    EXPECT_TRUE(signedOut->knopf()->isHidden());
}

TEST_F(KundenbestaetigungKnopfTest, a_press_without_customer_start_or_end_explains_what_is_missing)
{
    shift.clientName.setText(QString());
    auto* button = new KundenbestaetigungKnopf(at(0, 0), [&] { return &shift; }, [] { return QStringLiteral("Anna"); }, &window);
    button->druecken();
    EXPECT_EQ(VeylSnackBarHost::of(button)->currentText(), QStringLiteral("Erst Kunde, Beginn und Ende eintragen."));
    EXPECT_FALSE(window.findChild<KundenbestaetigungBlatt*>());

    // The request is built from the shift as it is at the press.
    shift.clientName.setText(QStringLiteral("Alpha"));
    button->druecken();
    auto* sheet = window.findChild<KundenbestaetigungBlatt*>();
    ASSERT_TRUE(sheet);
    // Nothing is registered as the confirmation service.
    EXPECT_FALSE(sheet->erzeugenKnopf()->isEnabled());
}

TEST_F(KundenbestaetigungKnopfTest, the_desktops_stand_in_service_counts_as_none_and_a_real_one_is_used)
{
    UnavailableReportConfirmations standIn;
    compat::LegacyDi::registerSingleton<VeylReportConfirmations>(&standIn);
    kundenbestaetigungZeigen(&window, sampleRequest());
    auto* sheet = window.findChild<KundenbestaetigungBlatt*>();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->erzeugenKnopf()->isEnabled());
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("kundenbestaetigung-nicht-moeglich")));
    delete sheet;

    FakeConfirmations service;
    compat::LegacyDi::registerSingleton<VeylReportConfirmations>(&service);
    kundenbestaetigungZeigen(&window, sampleRequest());
    sheet = window.findChild<KundenbestaetigungBlatt*>();
    ASSERT_TRUE(sheet);
    sheet->erzeugenKnopf()->click();
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet->url().isEmpty(); }));
}

} // namespace kundenbestaetigung_test
} // namespace veyl::legacy::roster
