// The train list's paper button: which document goes to the print preview
// and which to the share function, the messages after a workbook, the
// failures, and every document made by the real writers from the page.
#include "features/train_list/train_list_paper_output.h"

#include "features/train_list/train_list_page.h"
#include "features/train_list/train_list_paper.h"
#include "features/train_list/train_list_view_model.h"

#include "../../../../docs/tests/page/pdf_read_back.h"
#include "../../legacy/wagon_list_pro/thema_test_support.h"

#include "legacy/compat/paper_presenter.h"

#include "errors/errors.h"
#include "identity/identity.h"
#include "page/veyl_page_document.h"
#include "rail/train.h"
#include "sheet/excel/nxb_workbook.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "case_name.h"
#include "run_task.h"
#include "session_of.h"
#include "office_program.h"
#include "temp_folder.h"
#include "tenant_test_store.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::train_list;

namespace train_list_paper_output_test {

using veyl::testing::PrintTo;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

rail::TrainPosition wagonAt(int i)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParseUnchecked(QString::number(31806652000LL + i))};
    wagon.wagonClass = q("Sgns");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = 20.5;
    wagon.controlValves = 1;
    wagon.brakeBlock = q("K");
    wagon.brakeData.automaticLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 58;
    rail::TrainPosition position{wagon};
    position.loadTonnes = 30.4;
    position.departureCode = q("AMAS");
    position.destinationCode = q("RBB");
    return position;
}

rail::TrainList listOf(int wagons)
{
    rail::TrainList list;
    list.header.trainNumber = q(" 47110 ");
    list.header.date = DateTime::local(2025, 3, 5);
    list.header.departure = q("Maschen Rbf");
    list.header.destination = q("Basel Bad Rbf");
    list.header.departureCode = q("AMAS");
    list.header.destinationCode = q("RBB");
    list.header.trainManager = q("Anna Berg");
    list.header.preparedBy = q("Jan Kaste");
    for (int i = 0; i < wagons; ++i)
        list.positions.push_back(wagonAt(i));
    list.locomotive.tare = 84;
    list.locomotive.brakedP = 90;
    list.locomotive.axles = 4;
    list.locomotive.lengthOverBuffers = 18.9;
    return list;
}

// A presenter that keeps what it was given.
class KeepingPresenter : public compat::VeylPaperPresenter {
public:
    QStringList presented;
    QStringList shared;
    QList<QByteArray> bytes;
    bool fails = false;
    QCoro::Task<bool> present(QByteArray pdf, QString name) override
    {
        if (fails)
            throw StateError(q("kein Drucker"));
        presented << name;
        bytes << pdf;
        co_return true;
    }
    QCoro::Task<bool> shareFile(QByteArray data, QString name) override
    {
        if (fails)
            throw StateError(q("kein Teilen"));
        shared << name;
        bytes << data;
        co_return true;
    }
};

class TrainListPaperOutputTest : public ::testing::Test {
protected:
    TrainListPaperOutput::Environment environment()
    {
        TrainListPaperOutput::Environment e;
        e.exportDialog = [this](QPointer<QWidget>, QStringList wagons)
            -> QCoro::Task<std::optional<TrainListExportChoice>> {
            asked << q("export ") + QString::number(wagons.size());
            co_return choice;
        };
        e.nxbDialog = [this](QPointer<QWidget>, QString preparedBy, int count,
                             QStringList) -> QCoro::Task<std::optional<TrainListNxbDetails>> {
            asked << q("nxb ") + preparedBy + q(" ") + QString::number(count);
            co_return nxb;
        };
        e.internationalDialog = [this](QPointer<QWidget>, QString createdBy, QString departure,
                                       QString destination) -> QCoro::Task<std::optional<TrainListInternationalChoice>> {
            asked << q("international ") + createdBy + q("|") + departure + q("|") + destination;
            co_return international;
        };
        e.issuer = [this]() -> QCoro::Task<docs::VeylDocIssuer> {
            if (issuerFails)
                throw StateError(q("offline"));
            docs::VeylDocIssuer issuer;
            issuer.name = q("Muster Logistik GmbH");
            co_return issuer;
        };
        e.presenter = [this]() -> compat::VeylPaperPresenter* { return &presenter; };
        e.message = [this](QWidget*, const QString& text, std::chrono::milliseconds duration) {
            messages << text;
            durations << duration;
        };
        e.now = [] { return QDateTime(QDate(2025, 3, 5), QTime(7, 4)); };
        return e;
    }

    void run(int wagons)
    {
        TrainListViewModel model(&store, &sessions);
        if (wagons > 0)
            model.open(listOf(wagons));
        TrainListPaperOutput output(veylGermanTexts(), environment());
        veyl::testing::runTask(output.paper(&page, model));
    }

    static TrainListExportChoice choiceOf(TrainListExportKind kind, TrainListExportAction action)
    {
        TrainListExportChoice c;
        c.kind = kind;
        c.action = action;
        c.options.landscape = kind == TrainListExportKind::nationalPdf;
        return c;
    }

    veyl::testing::TenantTestStore store;
    FixedSession sessions{veyl::testing::sessionOf("t1", "u1", {VeylRole::kastelor})};
    QWidget page;
    KeepingPresenter presenter;
    std::optional<TrainListExportChoice> choice;
    std::optional<TrainListNxbDetails> nxb = TrainListNxbDetails{};
    std::optional<TrainListInternationalChoice> international = TrainListInternationalChoice{};
    bool issuerFails = false;
    QStringList asked;
    QStringList messages;
    QList<std::chrono::milliseconds> durations;
};

struct HandOutCase {
    const char* name;
    TrainListExportKind kind;
    TrainListExportAction action;
    const char* presented;  // empty: shared
    const char* shared;
};

const HandOutCase kHandOut[] = {
    {"national_preview_is_printed", TrainListExportKind::nationalPdf, TrainListExportAction::preview,
     "Wagenliste_47110_20250305", ""},
    {"national_share", TrainListExportKind::nationalPdf, TrainListExportAction::share, "",
     "Wagenliste_47110_20250305.pdf"},
    {"international_preview_is_shared", TrainListExportKind::international, TrainListExportAction::preview, "",
     "Bremszettel_47110_20250305_DE.pdf"},
    {"first_workbook_preview_is_shared", TrainListExportKind::excelTarvek, TrainListExportAction::preview, "",
     "Wagenliste_47110_20250305.xlsx"},
    {"second_workbook_share", TrainListExportKind::excelNxb, TrainListExportAction::share, "",
     "Wagenliste_47110_20250305_nxb.xlsx"},
};

class TrainListPaperHandOut : public TrainListPaperOutputTest, public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(TrainListPaperHandOut, only_the_national_pdf_goes_to_the_print_preview)
{
    const HandOutCase& c = GetParam();
    choice = choiceOf(c.kind, c.action);
    run(3);
    const QStringList presented = q(c.presented).isEmpty() ? QStringList() : QStringList{q(c.presented)};
    const QStringList shared = q(c.shared).isEmpty() ? QStringList() : QStringList{q(c.shared)};
    EXPECT_EQ(presenter.presented, presented);
    EXPECT_EQ(presenter.shared, shared);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(q(" / ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrainListPaperHandOut, ::testing::ValuesIn(kHandOut), veyl::testing::RowName());

TEST_F(TrainListPaperOutputTest, without_vehicles_there_is_no_dialog)
{
    choice = choiceOf(TrainListExportKind::nationalPdf, TrainListExportAction::preview);
    run(0);
    EXPECT_EQ(messages, QStringList{q("Ohne Fahrzeuge gibt es kein Papier.")});
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(TrainListPaperOutputTest, a_closed_dialog_ends_quietly)
{
    run(3);
    EXPECT_EQ(asked, QStringList{q("export 3")});
    choice = choiceOf(TrainListExportKind::excelNxb, TrainListExportAction::share);
    nxb.reset();
    run(3);
    choice = choiceOf(TrainListExportKind::international, TrainListExportAction::share);
    international.reset();
    run(3);
    EXPECT_EQ(asked, (QStringList{q("export 3"), q("export 3"), q("nxb Jan Kaste 3"), q("export 3"),
                                  q("international Jan Kaste|Maschen Rbf|Basel Bad Rbf")}));
    EXPECT_TRUE(presenter.bytes.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TrainListPaperOutputTest, the_first_workbook_names_the_wagons_left_out_after_handing_out)
{
    choice = choiceOf(TrainListExportKind::excelTarvek, TrainListExportAction::share);
    run(54);
    EXPECT_EQ(presenter.shared.size(), 1);
    EXPECT_EQ(messages, QStringList{workbookOmittedMessage(veylGermanTexts(), 1)});
    EXPECT_TRUE(messages[0].contains(q("53"))) << messages[0].toStdString();
    EXPECT_EQ(durations, (QList<std::chrono::milliseconds>{std::chrono::seconds(8)}));
}

TEST_F(TrainListPaperOutputTest, the_second_workbook_says_what_is_missing_before_the_deviation)
{
    choice = choiceOf(TrainListExportKind::excelNxb, TrainListExportAction::share);
    // Beyond 700 m the form's deduction band differs from the rulebook's.
    run(60);
    ASSERT_EQ(presenter.shared.size(), 1);
    ASSERT_EQ(messages.size(), 2) << messages.join(q(" / ")).toStdString();
    EXPECT_EQ(messages[0], veylGermanTexts().sheetWorkbookOmitted(5, 55));
    EXPECT_TRUE(messages[1].startsWith(q("Das nxb-Formular weist "))) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains(q(","))) << "one decimal with the German comma";
    EXPECT_EQ(durations[0], std::chrono::seconds(8));
    EXPECT_EQ(durations[1], std::chrono::seconds(12));
}

TEST_F(TrainListPaperOutputTest, a_failure_anywhere_gives_one_message_and_no_document)
{
    choice = choiceOf(TrainListExportKind::nationalPdf, TrainListExportAction::preview);
    issuerFails = true;
    run(3);
    EXPECT_EQ(messages, QStringList{q("Das Papier ließ sich nicht erzeugen.")});
    EXPECT_TRUE(presenter.bytes.isEmpty());

    issuerFails = false;
    presenter.fails = true;
    messages.clear();
    choice = choiceOf(TrainListExportKind::excelTarvek, TrainListExportAction::share);
    run(3);
    EXPECT_EQ(messages, QStringList{q("Das Papier ließ sich nicht erzeugen.")});
}

// --- the page's button with the real writers -----------------------------------------

TEST_F(TrainListPaperOutputTest, the_page_button_gives_every_document_and_each_reads_back)
{
    TrainListPage listPage(&store, &sessions);
    listPage.viewModel()->open(listOf(3));
    listPage.setPaperOutput(std::make_unique<TrainListPaperOutput>(veylGermanTexts(), environment()));
    ASSERT_TRUE(listPage.paperButton());
    EXPECT_EQ(listPage.paperButton()->text(), q("Als Papier"));
    EXPECT_TRUE(listPage.paperButton()->isEnabled());
    legacy::wagon_list_pro::testing::themeSetzen(false);
    listPage.resize(1100, 760);
    listPage.show();
    const QString screens = q(VEYL_SCREENS_DIR);
    QDir().mkpath(screens);
    EXPECT_TRUE(listPage.grab().save(QDir(screens).filePath(q("train_list_page_paper_button.png"))));

    const TrainListExportKind kinds[] = {TrainListExportKind::nationalPdf, TrainListExportKind::international,
                                         TrainListExportKind::excelTarvek, TrainListExportKind::excelNxb};
    for (TrainListExportKind kind : kinds) {
        choice = choiceOf(kind, TrainListExportAction::share);
        const qsizetype before = presenter.bytes.size();
        listPage.paperButton()->click();
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return presenter.bytes.size() > before; }))
            << textOf(kind).toStdString();
    }
    ASSERT_EQ(presenter.shared,
              (QStringList{q("Wagenliste_47110_20250305.pdf"), q("Bremszettel_47110_20250305_DE.pdf"),
                           q("Wagenliste_47110_20250305.xlsx"), q("Wagenliste_47110_20250305_nxb.xlsx")}));

    const QString national = docs::testing::pdfText(presenter.bytes[0]);
    for (const char* expected : {"Wagenliste Güterverkehr", "47110", "05.03.2025", "Maschen Rbf", "Anna Berg",
                                 "Muster Logistik GmbH"})
        EXPECT_TRUE(national.contains(q(expected))) << expected;
    EXPECT_GE(docs::testing::renderScreens(presenter.bytes[0], q("train_list_button_national")), 1);
    const QString sheet = docs::testing::pdfText(presenter.bytes[1]);
    EXPECT_TRUE(sheet.contains(q("47110")));
    EXPECT_GE(docs::testing::renderScreens(presenter.bytes[1], q("train_list_button_international")), 1);

    veyl::testing::OfficeProgram office;
    if (!office.available())
        GTEST_SKIP() << veyl::testing::OfficeProgram::kMissing;
    veyl::testing::TempFolder folder;
    QStringList files;
    for (int i : {2, 3}) {
        const QString path = folder.file(presenter.shared[i]);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(presenter.bytes[i]);
        files << path;
    }
    const QString out = folder.file(q("pdf"));
    ASSERT_TRUE(office.convert(files, q("pdf"), out)) << office.error().toStdString();
    EXPECT_FALSE(office.error().contains(q("repair")));
    for (const char* base : {"Wagenliste_47110_20250305", "Wagenliste_47110_20250305_nxb"}) {
        QFile converted(out + u'/' + q(base) + q(".pdf"));
        ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << base;
        const QByteArray pdf = converted.readAll();
        const QString text = docs::testing::pdfText(pdf);
        EXPECT_TRUE(text.contains(q("47110"))) << base;
        EXPECT_GE(docs::testing::renderScreens(pdf, q("train_list_button_") + q(base)), 1);
    }
}

} // namespace train_list_paper_output_test
