// The wagon-list e-mail: subject and text, the result of the recipient
// dialog, the companies offered, the per-user history and the whole flow over
// a fake outside world (user, directory, dialog, folder, opener).
#include "legacy/wagon_list_pro/email_history_service.h"
#include "legacy/wagon_list_pro/wagon_list_email_service.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/protokoll_kopf.h"
#include "legacy/compat/veyl_file_opener.h"

#include "components/veyl_snack_bar.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "prefs/preferences.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::directory::ContactPerson;
using veyl::directory::MailingList;

namespace wagon_list_email_test {
namespace {

TrainInfoForEmail zug()
{
    TrainInfoForEmail info;
    info.trainNumber = QStringLiteral("47711");
    info.trainDriver = QStringLiteral("Max Muster");
    info.departureStation = QStringLiteral("Mannheim Rbf");
    info.departureStationCode = QStringLiteral("RM");
    info.destinationStation = QStringLiteral("Basel Bad Rbf");
    info.destinationStationCode = QStringLiteral("RBA");
    info.load = 1234.56;
    info.totalWeight = 1789.04;
    info.length = 512.3;
    info.brakePosition = QStringLiteral("P");
    return info;
}

compat::ProtokollKopf kopf()
{
    compat::UnternehmensSignatur s;
    s.firmenname = QStringLiteral("Muster Rail GmbH");
    s.telefon = QStringLiteral("0621 123");
    s.email = QStringLiteral("info@muster-rail.example");
    compat::ProtokollKopf k;
    k.gespeicherteSignatur = s;
    return k;
}

TEST(WagonListEmailText, SubjectPrefersCodesThenNamesThenPlaceholders)
{
    struct Case {
        const char* depCode; const char* dep; const char* destCode; const char* dest; const char* subject;
    };
    const Case cases[] = {
        {"RM", "Mannheim", "RBA", "Basel", "Wagenliste Zug 47711 (RM -> RBA)"},
        {"", "Mannheim", "", "Basel", "Wagenliste Zug 47711 (Mannheim -> Basel)"},
        {"", "", "", "", "Wagenliste Zug 47711 (Start -> Ziel)"},
        {"RM", "", "", "Basel", "Wagenliste Zug 47711 (RM -> Basel)"},
    };
    for (const Case& c : cases) {
        TrainInfoForEmail info = zug();
        info.departureStationCode = QString::fromUtf8(c.depCode);
        info.departureStation = QString::fromUtf8(c.dep);
        info.destinationStationCode = QString::fromUtf8(c.destCode);
        info.destinationStation = QString::fromUtf8(c.dest);
        EXPECT_EQ(WagonListEmailService::buildSubject(info), QString::fromUtf8(c.subject));
    }
}

TEST(WagonListEmailText, TextLinesUpTheValuesAndEndsWithTheSenderBlock)
{
    const QString expected = QStringLiteral(
        "Guten Tag,\n"
        "\n"
        "anbei erhalten Sie die wagentechnischen Dokumente für Zug 47711.\n"
        "\n"
        "Zusammenfassung:\n"
        "--------------------------------------------------\n"
        "Zugnummer:      47711\n"
        "Zugführer:      Max Muster\n"
        "Versandbahnhof: Mannheim Rbf (RM)\n"
        "Bestimmungsbhf: Basel Bad Rbf (RBA)\n"
        "\n"
        "Wagenzugdaten:\n"
        "\u2022 Ladung:       1234.6 t\n"
        "\u2022 Gesamt:       1789.0 t\n"
        "\u2022 Länge:        512.3 m\n"
        "\u2022 Bremsstellung:P\n"
        "\u2022 Gefahrgut:    Nein\n"
        "\n"
        "Mit freundlichen Grüßen\n"
        "Erika Beispiel\n"
        "Muster Rail GmbH\n"
        "Tel: 0621 123\n"
        "info@muster-rail.example\n");
    EXPECT_EQ(WagonListEmailService::mailText(zug(), kopf(), QStringLiteral("  Erika Beispiel ")), expected);
}

TEST(WagonListEmailText, EdgeValuesOfTheSummary)
{
    TrainInfoForEmail info = zug();
    info.departureStationCode.clear();
    info.trainDriver.clear();
    info.load = 0;
    info.dangerousGoods = true;
    QString text = WagonListEmailService::mailText(info, kopf(), QStringLiteral("E"));
    EXPECT_TRUE(text.contains(QStringLiteral("\nVersandbahnhof: Mannheim Rbf \n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nZugführer:      Keine Angabe\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\u2022 Ladung:       0.0 t\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\u2022 Gefahrgut:    JA \u26A0\uFE0F\n")));
    info.trainDriver = QStringLiteral("   ");
    text = WagonListEmailService::mailText(info, kopf(), QStringLiteral("E"));
    EXPECT_TRUE(text.contains(QStringLiteral("\nZugführer:         \n")));
}

TEST(EmailSelectionResultTest, AllRecipientsTrimsAndDropsExactRepeatsOnly)
{
    EmailSelectionResult result;
    result.recipientGroups = {
        MailingList(QStringLiteral("Dispo"), {QStringLiteral("dispo@x.example"), QStringLiteral("zug@x.example")}),
        MailingList(EmailSelectionResult::kEinzelkontakte, {QStringLiteral("zug@x.example")}),
        MailingList(EmailSelectionResult::kManuelleEmpfaenger,
                    {QStringLiteral("Zug@x.example"), QStringLiteral(" dispo@x.example ")}),
    };
    EXPECT_EQ(result.allRecipients(), (QStringList{QStringLiteral("dispo@x.example"), QStringLiteral("zug@x.example"),
                                                   QStringLiteral("Zug@x.example")}));
    EXPECT_TRUE(result.hasRecipients());
    EXPECT_FALSE(EmailSelectionResult{}.hasRecipients());
    EmailSelectionResult leer;
    leer.recipientGroups = {MailingList(QStringLiteral("Leer"), {})};
    EXPECT_FALSE(leer.hasRecipients());
}

EvuContact firma(const QString& name, QList<MailingList> lists = {}, QList<ContactPerson> persons = {})
{
    return EvuContact(name, name, {}, {}, {}, std::move(persons), std::move(lists));
}

TEST(WagonListEmailFlow, OffersCompaniesWithAddressesOrAllWhenNoneHasAny)
{
    const EvuContact ohne = firma(QStringLiteral("Ohne"), {}, {ContactPerson(QStringLiteral("A"), {}, {}, {})});
    const EvuContact liste
        = firma(QStringLiteral("Liste"), {MailingList(QStringLiteral("L"), {QStringLiteral("l@x.example")})});
    const EvuContact person
        = firma(QStringLiteral("Person"), {}, {ContactPerson(QStringLiteral("P"), {}, {}, QStringLiteral("p@x.example"))});
    EXPECT_EQ(WagonListEmailService::angeboteneFirmen({ohne, liste, person}), (QList<EvuContact>{liste, person}));
    EXPECT_EQ(WagonListEmailService::angeboteneFirmen({ohne}), QList<EvuContact>{ohne});
}

// --- the history ----------------------------------------------------------

TEST(EmailHistory, NewestFirstAtMostThreeMovedToTheFront)
{
    prefs::MemoryPreferences store;
    EmailHistoryService history(&store, QStringLiteral("email_evu_history.t1.u1"));
    for (const char* name : {"A", "B", "C", "D"})
        history.addToHistory(QString::fromUtf8(name));
    EXPECT_EQ(history.getHistory(), (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B")}));
    history.addToHistory(QStringLiteral("B"));
    EXPECT_EQ(history.getHistory(), (QStringList{QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C")}));
}

TEST(EmailHistory, KeptPerTenantAndUserAndNoneWhenSignedOut)
{
    prefs::MemoryPreferences store;
    compat::LegacyDi::registerSingleton<prefs::Preferences>(&store);
    FixedSession ersterMandant(veyl::testing::sessionOf("t1", "u1", {}));
    FixedSession zweiterMandant(veyl::testing::sessionOf("t2", "u1", {}));
    FixedSession niemand(std::nullopt);

    compat::LegacyDi::registerSingleton<VeylSessionSource>(&ersterMandant);
    EmailHistoryService::fuerAngemeldeten().addToHistory(QStringLiteral("Rail Cargo A"));
    EXPECT_EQ(store.getTextList(QStringLiteral("email_evu_history.t1.u1")),
              QStringList{QStringLiteral("Rail Cargo A")});

    compat::LegacyDi::registerSingleton<VeylSessionSource>(&zweiterMandant);
    EXPECT_TRUE(EmailHistoryService::fuerAngemeldeten().getHistory().isEmpty());

    compat::LegacyDi::registerSingleton<VeylSessionSource>(&niemand);
    EmailHistoryService signedOut = EmailHistoryService::fuerAngemeldeten();
    EXPECT_FALSE(signedOut.aktiv());
    signedOut.addToHistory(QStringLiteral("X"));
    EXPECT_FALSE(store.contains(QStringLiteral("email_evu_history")));
    // A list left by an older build under the shared key is not shown to anyone.
    store.setTextList(QStringLiteral("email_evu_history"), {QStringLiteral("Fremd")});
    compat::LegacyDi::registerSingleton<VeylSessionSource>(&zweiterMandant);
    EXPECT_TRUE(EmailHistoryService::fuerAngemeldeten().getHistory().isEmpty());

    compat::LegacyDi::unregister<VeylSessionSource>();
    compat::LegacyDi::unregister<prefs::Preferences>();
}

// --- the whole flow over a fake outside world -----------------------------

class WagonListEmailFlowTest : public ::testing::Test {
protected:
    struct Aufruf {
        QStringList paths;
        QList<EvuContact> offered;
        std::optional<EvuContact> initial;
    };

    WagonListEmailService service()
    {
        WagonListEmailService::Umgebung u;
        u.nutzer = [this] { return user; };
        u.verzeichnis = [this]() -> QCoro::Task<QList<EvuContact>> { co_return QList<EvuContact>(directory); };
        u.empfaengerWahl = [this](QWidget*, QStringList paths, QList<EvuContact> offered,
                                  std::optional<EvuContact> initial) -> QCoro::Task<std::optional<EmailSelectionResult>> {
            aufrufe.append({paths, offered, initial});
            co_return std::optional<EmailSelectionResult>(answer);
        };
        u.kopf = []() -> QCoro::Task<compat::ProtokollKopf> { co_return kopf(); };
        u.ablage = [this] { return ablage; };
        u.oeffnen = [this](const QString& path) {
            geoeffnet.append(path);
            return opens;
        };
        u.jetztMs = [] { return qint64(1700000000000); };
        return WagonListEmailService(ProDaten(), u);
    }

    QString draft() const { return QDir(ablage).filePath(QStringLiteral("Entwurf_1700000000000.eml")); }
    QString shown() { return VeylSnackBarHost::of(&page)->currentText(); }
    QStringList allShown()
    {
        QStringList out;
        VeylSnackBarHost* host = VeylSnackBarHost::of(&page);
        while (host->isShowing()) {
            out.append(host->currentText());
            host->dismiss();
            QCoreApplication::processEvents();
        }
        return out;
    }

    void writeAttachment(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    veyl::testing::TempFolder folder;
    QString ablage = folder.path();
    QWidget page;
    std::optional<compat::AppUser> user = [] {
        compat::AppUser u;
        u.id = QStringLiteral("u1");
        u.tenantId = QStringLiteral("t1");
        u.displayName = QStringLiteral("Erika Beispiel");
        return u;
    }();
    QList<EvuContact> directory{
        firma(QStringLiteral("Rail Cargo"), {MailingList(QStringLiteral("Dispo"), {QStringLiteral("dispo@rc.example")})}),
        firma(QStringLiteral("Ohne Adressen")),
    };
    std::optional<EmailSelectionResult> answer;
    bool opens = true;
    QList<Aufruf> aufrufe;
    QStringList geoeffnet;
};

TEST_F(WagonListEmailFlowTest, WithoutASignedInUserNothingIsAsked)
{
    user.reset();
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, folder.file(QStringLiteral("a.pdf")), zug()));
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("Kein Mandant gefunden."));
}

TEST_F(WagonListEmailFlowTest, TheDialogGetsTheAttachmentsAndTheCompanyOfTheList)
{
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, QStringLiteral("/a/main.pdf"), zug(),
                                                       QStringLiteral("rail CARGO"), QStringLiteral("/a/second.pdf"),
                                                       {QStringLiteral("  "), QStringLiteral(" /a/third.pdf")}));
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe[0].paths, (QStringList{QStringLiteral("/a/main.pdf"), QStringLiteral("/a/second.pdf"),
                                             QStringLiteral(" /a/third.pdf")}));
    EXPECT_EQ(aufrufe[0].offered, QList<EvuContact>{directory[0]});
    ASSERT_TRUE(aufrufe[0].initial);
    EXPECT_EQ(aufrufe[0].initial->name(), QStringLiteral("Rail Cargo"));
    // Cancelled: no draft.
    EXPECT_FALSE(QFile::exists(draft()));
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(WagonListEmailFlowTest, ANameOfNoOfferedCompanyOpensTheOverview)
{
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, QStringLiteral("/a/main.pdf"), zug(),
                                                       QStringLiteral("Unbekannt")));
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_FALSE(aufrufe[0].initial);
}

TEST_F(WagonListEmailFlowTest, ChosenRecipientsGiveADraftThatIsOpened)
{
    writeAttachment(QStringLiteral("Wagenliste.pdf"), QByteArray(2000, 'p'));
    answer = EmailSelectionResult{{MailingList(QStringLiteral("Dispo"), {QStringLiteral("dispo@rc.example")}),
                                   MailingList(EmailSelectionResult::kManuelleEmpfaenger,
                                               {QStringLiteral("dispo@rc.example"), QStringLiteral("b@x.example")})},
                                  {folder.file(QStringLiteral("Wagenliste.pdf"))}};
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, folder.file(QStringLiteral("Wagenliste.pdf")), zug()));
    ASSERT_EQ(geoeffnet, QStringList{draft()});
    QFile file(draft());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\r\nTo: dispo@rc.example,\r\n b@x.example\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nSubject: Wagenliste Zug 47711 (RM -> RBA)\r\n"));
    EXPECT_TRUE(bytes.contains("filename=\"Wagenliste.pdf\""));
    EXPECT_TRUE(bytes.contains(QStringLiteral("\r\nErika Beispiel\r\nMuster Rail GmbH\r\n").toUtf8()));
    EXPECT_EQ(allShown(), QStringList{QStringLiteral("Öffne Entwurf im Mail-Programm...")});
}

TEST_F(WagonListEmailFlowTest, AMissingAttachmentAndAFailedOpeningAreReported)
{
    answer = EmailSelectionResult{{MailingList(QStringLiteral("M"), {QStringLiteral("a@x.example")})},
                                  {folder.file(QStringLiteral("weg.pdf"))}};
    opens = false;
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, folder.file(QStringLiteral("weg.pdf")), zug()));
    EXPECT_TRUE(QFile::exists(draft()));
    EXPECT_EQ(allShown(), (QStringList{QStringLiteral("Öffne Entwurf im Mail-Programm..."),
                                      QStringLiteral("Anhang nicht gefunden und nicht angehängt: weg.pdf"),
                                      QStringLiteral("Konnte Datei nicht öffnen: ") + draft()}));
}

TEST_F(WagonListEmailFlowTest, AFailedWriteIsShownAndNothingIsOpened)
{
    answer = EmailSelectionResult{{MailingList(QStringLiteral("M"), {QStringLiteral("a@x.example")})}, {}};
    ablage = folder.file(QStringLiteral("gibt_es_nicht"));
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, QStringLiteral("/a.pdf"), zug()));
    EXPECT_TRUE(geoeffnet.isEmpty());
    const QStringList messages = allShown();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Entwurf konnte nicht erstellt werden: ")));
}

TEST_F(WagonListEmailFlowTest, AnAddressWithALineBreakIsRefusedNotWritten)
{
    answer = EmailSelectionResult{{MailingList(EmailSelectionResult::kManuelleEmpfaenger,
                                               {QStringLiteral("a@x.example\nBcc: alle@y.example")})},
                                  {}};
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, QStringLiteral("/a.pdf"), zug()));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(QFile::exists(draft()));
    const QStringList messages = allShown();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Entwurf konnte nicht erstellt werden: Ungültige Empfängeradresse")));
}

TEST_F(WagonListEmailFlowTest, AnUnreadableDirectoryIsShownAsAnError)
{
    WagonListEmailService::Umgebung u;
    u.nutzer = [this] { return user; };
    u.verzeichnis = []() -> QCoro::Task<QList<EvuContact>> {
        throw StateError(QStringLiteral("kaputt"));
        co_return {};
    };
    WagonListEmailService failing(ProDaten(), u);
    veyl::testing::runTask(failing.selectRecipientsAndSend(&page, QStringLiteral("/a.pdf"), zug()));
    EXPECT_EQ(shown(), QStringLiteral("Fehler: kaputt"));
}

// Without an opener of its own the service goes through the program's
// file-open path (allow-list and the registered URL opener).
class RecordingOpener : public compat::VeylUrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

TEST_F(WagonListEmailFlowTest, TheDraftGoesThroughTheProgramsFileOpening)
{
    RecordingOpener opener;
    compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&opener);
    WagonListEmailService::Umgebung u;
    u.nutzer = [this] { return user; };
    u.verzeichnis = []() -> QCoro::Task<QList<EvuContact>> { co_return QList<EvuContact>{}; };
    u.empfaengerWahl = [](QWidget*, QStringList, QList<EvuContact>,
                          std::optional<EvuContact>) -> QCoro::Task<std::optional<EmailSelectionResult>> {
        co_return EmailSelectionResult{{MailingList(QStringLiteral("M"), {QStringLiteral("a@x.example")})}, {}};
    };
    u.kopf = []() -> QCoro::Task<compat::ProtokollKopf> { co_return kopf(); };
    u.ablage = [this] { return ablage; };
    u.jetztMs = [] { return qint64(1700000000000); };
    WagonListEmailService service(ProDaten(), u);
    veyl::testing::runTask(service.selectRecipientsAndSend(&page, QStringLiteral("/a.pdf"), zug()));
    compat::LegacyDi::unregister<compat::VeylUrlOpener>();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(draft())});
}

TEST_F(WagonListEmailFlowTest, ResultsWithoutAddressesEndQuietly)
{
    answer = EmailSelectionResult{{MailingList(QStringLiteral("Leer"), {})}, {}};
    veyl::testing::runTask(service().selectRecipientsAndSend(&page, QStringLiteral("/a.pdf"), zug()));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(QFile::exists(draft()));
    EXPECT_FALSE(VeylSnackBarHost::of(&page)->isShowing());
}

} // namespace
} // namespace wagon_list_email_test
