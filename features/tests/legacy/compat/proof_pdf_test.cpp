#include "legacy/compat/doc_design.h"
#include "legacy/compat/proof_form.h"
#include "legacy/compat/proof_pdf.h"
#include "legacy/compat/protokoll_kopf.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "document_kit_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using namespace veyl::docs;
using veyl::testing::pngOf;

namespace {

ProtokollKopf musterKopf()
{
    UnternehmensSignatur s;
    s.mandantId = QStringLiteral("t1");
    s.firmenname = QStringLiteral("Muster Rail GmbH");
    s.strasse = QStringLiteral("Gleisweg 4");
    s.plz = QStringLiteral("04109");
    s.ort = QStringLiteral("Leipzig");
    s.telefon = QStringLiteral("0341 1");
    s.email = QStringLiteral("info@muster.example");
    return ProtokollKopf::aus(s, pngOf(300, 80));
}

TEST(ProofPdfTexts, file_names_dates_and_spans)
{
    EXPECT_EQ(ProofPdf::fileBaseName(QStringLiteral("Prüfung A/B"), QString(), QDate(2024, 3, 5)),
              QStringLiteral("Prüfung_A_B_20240305"));
    EXPECT_EQ(ProofPdf::fileBaseName(QStringLiteral("Prüfung"), QStringLiteral("?!"), QDate(2024, 3, 5)),
              QStringLiteral("Prüfung___20240305"));
    EXPECT_EQ(ProofPdf::fileBaseName(QString(), QStringLiteral("Eva Muster"), QDate(2024, 3, 5)),
              QStringLiteral("_Eva_Muster_20240305"));
    EXPECT_EQ(ProofPdf::dayOrEmpty(std::nullopt), QString());
    EXPECT_EQ(ProofPdf::dayOrEmpty(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(ProofPdf::timeSpan(QString(), QStringLiteral(" 10:00")), QStringLiteral("\u2013\u201310:00"));
    EXPECT_EQ(ProofPdf::timeSpan(QStringLiteral("08:00"), QStringLiteral("10:00")), QStringLiteral("08:00\u201310:00"));
    EXPECT_EQ(ProofPdf::timeSpan(QStringLiteral("08:00"), QString()), QStringLiteral("08:00"));
    EXPECT_EQ(ProofPdf::timeSpan(QString(), QString()), QString());
}

TEST(ProofPdfTexts, check_numbers_have_two_digits_at_least)
{
    EXPECT_EQ(ProofPdf::checkNumber(1), QStringLiteral("01"));
    EXPECT_EQ(ProofPdf::checkNumber(9), QStringLiteral("09"));
    EXPECT_EQ(ProofPdf::checkNumber(10), QStringLiteral("10"));
    EXPECT_EQ(ProofPdf::checkNumber(100), QStringLiteral("100"));
}

TEST(ProofPdfTexts, date_span_admits_the_current_value)
{
    const QDate today(2024, 6, 1);
    EXPECT_EQ(proofDateSpan(std::nullopt, std::nullopt, 1, today),
              std::make_pair(QDate(2000, 1, 1), QDate(2025, 12, 31)));
    EXPECT_EQ(proofDateSpan(QDate(1995, 4, 2), std::nullopt, 1, today).first, QDate(1995, 4, 2));
    EXPECT_EQ(proofDateSpan(QDate(2030, 1, 1), std::nullopt, 1, today).second, QDate(2030, 1, 1));
}

TEST(ProofPdfTexts, signature_links_only_https_and_own_files)
{
    const struct {
        const char* link;
        bool allowed;
    } cases[] = {
        {"https://speicher.example/sig.png", true},
        {"veyl-datei:///tenants/t1/notes/u1/sig.png", true},
        {"http://speicher.example/sig.png", false},
        {"file:///etc/passwd", false},
        {"veyl-datei://host/tenants/t1/x.png", false},
        {"https://user:pw@speicher.example/sig.png", false},
        {"ftp://speicher.example/sig.png", false},
        {"sig.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proofLinkAllowed(QString::fromLatin1(c.link)), c.allowed) << c.link;
    EXPECT_FALSE(veyl::testing::runTask(proofLinkImageLoader().load(QStringLiteral("file:///etc/hosts"))));
}

TEST(ProofPdfBlocks, empty_checklist_is_heading_and_notice)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const ProofPdfChecklist empty{QStringLiteral("Prüfpunkte"), {}, false};
    EXPECT_EQ(ProofPdf::checklist(empty, fonts, QStringLiteral("Thema"), QStringLiteral("Ergebnis"),
                                  QStringLiteral("Bemerkung"), QStringLiteral("Keine Prüfpunkte"))
                  .size(),
              1u);
}

TEST(ProofPdfRender, first_header_then_running_header)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const ProtokollKopf kopf = musterKopf();
    ProofPdfChecklist checks{QStringLiteral("Prüfpunkte"), {}, true};
    for (int i = 1; i <= 45; ++i)
        checks.checks.append({QStringLiteral("Prüfpunkt %1").arg(i), i % 7 == 0 ? QStringLiteral("Mangel")
                                                                                 : QStringLiteral("in Ordnung"),
                              i % 7 == 0 ? QStringLiteral("nachprüfen") : QString(),
                              i % 7 == 0 ? DocTone::flagged : DocTone::normal});
    const ProofPdfSection angaben{QStringLiteral("Angaben"),
                                  {{QStringLiteral("Mitarbeiter"), QStringLiteral("Eva Muster"), false, std::nullopt},
                                   {QStringLiteral("Datum"), QStringLiteral("05.03.2024"), false, std::nullopt}}};
    const auto body = [&] {
        std::vector<PdfBlockPtr> blocks = ProofPdf::section(angaben, fonts);
        for (PdfBlockPtr& b : ProofPdf::checklist(checks, fonts, QStringLiteral("Thema"), QStringLiteral("Ergebnis"),
                                                  QStringLiteral("Bemerkung"), QStringLiteral("Keine")))
            blocks.push_back(b);
        blocks.push_back(ProofPdf::signatureSection(
            QStringLiteral("Unterschriften"),
            {{QStringLiteral("Prüfer"), QStringLiteral("Eva Muster"), QStringLiteral("Leipzig, 05.03.2024"), pngOf(90, 30)},
             {QStringLiteral("Mitarbeiter"), QStringLiteral("Max Muster"), QString(), std::nullopt}},
            fonts));
        return blocks;
    };
    const QByteArray pdf = ProofPdf::document(
        body, fonts, QStringLiteral("05.03.2024  ·  Muster Rail GmbH"), kopf, QStringLiteral("Überwachung"),
        {QStringLiteral("Nr. 12")}, [](int page, int count) { return QStringLiteral("Seite %1 von %2").arg(page).arg(count); },
        QStringLiteral("Eva Muster"), QStringLiteral("Überwachung"), QStringLiteral("Nachweis"));
    ASSERT_GE(docs::testing::pdfPageCount(pdf), 2);
    const QString text = docs::testing::pdfText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("NACHWEIS")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Gleisweg 4, 04109 Leipzig")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("NACHWEIS")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Überwachung")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("01")));
    EXPECT_EQ(docs::testing::goldenDifference(text, QStringLiteral("document_kit/proof_document")).toStdString(), "");
    docs::testing::renderScreens(pdf, QStringLiteral("proof_pdf"));
}

} // namespace
