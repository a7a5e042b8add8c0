#include "legacy/compat/legacy_di.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/papier_druck.h"
#include "legacy/compat/pdf_fonts.h"

#include "compat_test_support.h"

#include "asset/doc_assets.h"
#include "errors/errors.h"

#include "run_task.h"

#include <QCoroSignal>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;

namespace {

// A printer that answers as told; printing waits for the gate when one is set.
class FakePrinter : public VeylPaperPrinter {
public:
    bool available = true;
    bool printed = true;
    bool fail = false;
    QTimer* gate = nullptr;
    QStringList names;
    QCoro::Task<bool> canPrint() override { co_return available; }
    QCoro::Task<bool> printA4(QByteArray, QString name) override
    {
        names.append(name);
        if (gate)
            co_await qCoro(gate, &QTimer::timeout);
        if (fail)
            throw StateError(QStringLiteral("Drucker weg"));
        co_return printed;
    }
};

class PapierDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylPaperPresenter>(&presenter);
    }
    void TearDown() override { LegacyDi::clear(); }

    veyl::testing::FakePresenter presenter;
    FakePrinter printer;
};

TEST_F(PapierDruckTest, prints_or_reports_the_cancelled_dialog)
{
    LegacyDi::registerSingleton<VeylPaperPrinter>(&printer);
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("Nachweis.PDF"))), PapierDruckWeg::gedruckt);
    printer.printed = false;
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("Zertifikat.pdf"))), PapierDruckWeg::abgebrochen);
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("pdf"))), PapierDruckWeg::abgebrochen);
    EXPECT_EQ(printer.names, (QStringList{QStringLiteral("Nachweis"), QStringLiteral("Zertifikat"), QStringLiteral("pdf")}));
    EXPECT_TRUE(presenter.shared.isEmpty());
}

TEST_F(PapierDruckTest, shares_without_printer_or_when_printing_is_not_possible)
{
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("Bericht.pdf"))), PapierDruckWeg::geteilt);
    printer.available = false;
    LegacyDi::registerSingleton<VeylPaperPrinter>(&printer);
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("Bericht"))), PapierDruckWeg::geteilt);
    EXPECT_EQ(presenter.shared, (QStringList{QStringLiteral("Bericht.pdf"), QStringLiteral("Bericht.pdf")}));
    EXPECT_TRUE(printer.names.isEmpty());
}

TEST_F(PapierDruckTest, second_request_while_printing_is_refused_as_busy)
{
    QTimer gate;
    gate.setSingleShot(true);
    printer.gate = &gate;
    LegacyDi::registerSingleton<VeylPaperPrinter>(&printer);
    QCoro::Task<PapierDruckWeg> first = PapierDruck::drucken("%PDF", QStringLiteral("A"));
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("B"))), PapierDruckWeg::belegt);
    gate.start(0);
    EXPECT_EQ(runTask(std::move(first)), PapierDruckWeg::gedruckt);
    EXPECT_EQ(printer.names, QStringList{QStringLiteral("A")});
}

TEST_F(PapierDruckTest, a_failing_printer_does_not_block_the_next_request)
{
    printer.fail = true;
    LegacyDi::registerSingleton<VeylPaperPrinter>(&printer);
    EXPECT_THROW(runTask(PapierDruck::drucken("%PDF", QStringLiteral("A"))), StateError);
    printer.fail = false;
    EXPECT_EQ(runTask(PapierDruck::drucken("%PDF", QStringLiteral("A"))), PapierDruckWeg::gedruckt);
}

TEST(PdfFontsLoad, loaded_once_and_retried_after_a_failure)
{
    int reads = 0;
    bool missing = true;
    const QString key = QString::fromLatin1(PdfFonts::kCondensedRegular);
    docs::DocAssets::setReader([&](const QString& asset) {
        QFile file(docs::DocAssets::folder() + QLatin1Char('/') + asset);
        if (asset == key) {
            ++reads;
            if (missing)
                throw StateError(QStringLiteral("fehlt"));
        }
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    });
    EXPECT_THROW(PdfFonts::condensedRegular(), StateError);
    missing = false;
    docs::VeylDocFontRef first = PdfFonts::condensedRegular();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(PdfFonts::condensedRegular(), first);
    EXPECT_EQ(reads, 2);
    docs::DocAssets::setReader({});

    const docs::VeylDocTheme theme = PdfFonts::theme();
    EXPECT_EQ(theme.base, docs::VeylDocFonts::body());
    EXPECT_EQ(theme.bold, PdfFonts::bold());
    EXPECT_TRUE(theme.italic->italic);
}

} // namespace
