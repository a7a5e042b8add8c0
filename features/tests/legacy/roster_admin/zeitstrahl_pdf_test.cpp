// The timeline block of the daily report: hour labels by track width, bar
// texts by their estimated width, text colour by luminance, and the drawn
// block read back from a PDF.
#include "legacy/roster_admin/zeitstrahl_pdf.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace veyl::legacy::roster_admin {
namespace zeitstrahl_pdf_test {

namespace pdf = veyl::docs::testing;
using namespace std::chrono_literals;
using namespace ZeitstrahlPdf;
using roster::bericht::ZeitstrahlSpur;

// The daily report's width: A4 less two margins of 32.
constexpr double kBreite = 531.28;

DateTime at(int day, int hour, int minute = 0) { return DateTime::local(2025, 3, day, hour, minute); }

Zeitstrahl achse(const DateTime& von, const DateTime& bis)
{
    return Zeitstrahl({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, von, bis, QStringLiteral("Regeldienst")}});
}

const StundenLabel* labelAn(const StundenBeschriftung& b, int marke)
{
    const auto it = std::find_if(b.labels.begin(), b.labels.end(), [marke](const StundenLabel& l) { return l.marke == marke; });
    return it == b.labels.end() ? nullptr : &*it;
}

TEST(ZeitstrahlPdfBeschriftung, eight_hours_label_every_hour_as_hours_and_minutes)
{
    const StundenBeschriftung b = stundenBeschriftung(achse(at(5, 6), at(5, 14)), kBreite);
    EXPECT_NEAR(b.proStunde, 57.16, 0.01);
    EXPECT_EQ(b.grobSchritt, 1);
    EXPECT_FALSE(b.kompakt);
    EXPECT_EQ(b.schritt, 1);
    ASSERT_EQ(b.labels.size(), 9u);
    EXPECT_EQ(b.labels.front().text, QStringLiteral("06:00"));
    EXPECT_NEAR(b.labels.front().x, 59, 1e-9);
    EXPECT_FALSE(b.labels.front().rechts);
    EXPECT_EQ(b.labels.back().text, QStringLiteral("14:00"));
    EXPECT_NEAR(b.labels.back().x, kBreite - 30, 1e-9);
    EXPECT_TRUE(b.labels.back().rechts);
    for (std::size_t i = 1; i < b.labels.size(); ++i)
        EXPECT_GE(b.labels[i].x - b.labels[i - 1].x, 24.0 - 1e-9);
}

TEST(ZeitstrahlPdfBeschriftung, thirty_hours_label_every_second_hour_and_midnight_first)
{
    // 05:00 to 11:00 the next day: midnight is mark 19, between two regular marks.
    const StundenBeschriftung b = stundenBeschriftung(achse(at(5, 5), at(6, 11)), kBreite);
    EXPECT_NEAR(b.proStunde, 15.24, 0.01);
    EXPECT_EQ(b.grobSchritt, 2);
    EXPECT_FALSE(b.kompakt);
    EXPECT_EQ(b.schritt, 2);
    ASSERT_FALSE(b.labels.empty());
    EXPECT_EQ(b.labels.front().marke, 19);
    EXPECT_EQ(b.labels.front().text, QStringLiteral("06.03."));
    EXPECT_TRUE(b.labels.front().fett);
    // The regular labels on both sides lie 15.2 from midnight and are left out.
    EXPECT_EQ(labelAn(b, 18), nullptr);
    EXPECT_EQ(labelAn(b, 20), nullptr);
    ASSERT_NE(labelAn(b, 16), nullptr);
    EXPECT_EQ(labelAn(b, 16)->text, QStringLiteral("21:00"));
    EXPECT_NE(labelAn(b, 22), nullptr);
}

TEST(ZeitstrahlPdfBeschriftung, sixty_hours_are_compact)
{
    const StundenBeschriftung b = stundenBeschriftung(achse(at(5, 6), at(7, 18)), kBreite);
    EXPECT_NEAR(b.proStunde, 7.62, 0.01);
    EXPECT_EQ(b.grobSchritt, 4);
    EXPECT_TRUE(b.kompakt);
    EXPECT_DOUBLE_EQ(b.mindestAbstand, 14);
    EXPECT_EQ(b.schritt, 2);
    ASSERT_GE(b.labels.size(), 2u);
    EXPECT_EQ(b.labels[0].text, QStringLiteral("06.03."));
    EXPECT_EQ(b.labels[1].text, QStringLiteral("07.03."));
    ASSERT_NE(labelAn(b, 0), nullptr);
    EXPECT_EQ(labelAn(b, 0)->text, QStringLiteral("06"));
    EXPECT_EQ(labelAn(b, 1), nullptr);
}

TEST(ZeitstrahlPdfBalken, text_is_chosen_by_its_estimated_width)
{
    const ZeitstrahlSegment pause{ZeitstrahlSpur::pausen, Farbschluessel::pause, at(5, 10), at(5, 10, 30),
                                  QStringLiteral("Pause")};
    const double breite = xAuf(achse(at(5, 6), at(5, 14)), at(5, 10, 30), kBreite - 74)
                          - xAuf(achse(at(5, 6), at(5, 14)), at(5, 10), kBreite - 74);
    EXPECT_NEAR(breite, 28.58, 0.01);
    EXPECT_NEAR(geschaetzteBreite(QStringLiteral("Pause")), 18.4, 1e-9);
    EXPECT_NEAR(geschaetzteBreite(QStringLiteral("Pause 10:00–10:30")), 55.36, 1e-9);
    EXPECT_EQ(balkenText(pause, breite), QStringLiteral("Pause"));
    EXPECT_EQ(balkenText(pause, 60), QStringLiteral("Pause 10:00–10:30"));
    EXPECT_EQ(balkenText(pause, 0.3), std::nullopt);

    const ZeitstrahlSegment ohneText{ZeitstrahlSpur::zugfahrten, Farbschluessel::zugfahrt, at(5, 10), at(5, 11), {}};
    EXPECT_EQ(balkenText(ohneText, 40), QStringLiteral("10:00–11:00"));
    EXPECT_EQ(balkenText(ohneText, 30), std::nullopt);
}

TEST(ZeitstrahlPdfBalken, text_colour_follows_luminance)
{
    EXPECT_EQ(textFarbeAuf(Farbschluessel::regeldienst), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(helligkeit(Farbschluessel::pause), 189);
    EXPECT_EQ(textFarbeAuf(Farbschluessel::pause), QColor(Qt::black));
    EXPECT_NEAR(helligkeit(Farbschluessel::zugfahrt), 114.9, 0.05);
    EXPECT_EQ(textFarbeAuf(Farbschluessel::zugfahrt), QColor(Qt::white));
}

TEST(ZeitstrahlPdfFarben, keys_turn_into_opaque_colours_and_tints)
{
    EXPECT_EQ(pdfFarbe(Farbschluessel::zugfahrt), QColor(0x1E, 0x88, 0xE5));
    EXPECT_EQ(pdfFarbe(Farbschluessel::zugfahrt).alpha(), 255);
    EXPECT_EQ(pdfFarbeHell(Farbschluessel::bereitschaft), QColor(0xF3, 0xE5, 0xF5));
    EXPECT_EQ(pdfFarbeHell(Farbschluessel::pause), std::nullopt);
}

QByteArray alsPdf(docs::PdfBlockPtr block)
{
    docs::PdfDocument document;
    docs::PdfSection section;
    section.format = docs::PdfPageFormat::a4(false, 32);
    section.body = {std::move(block)};
    document.addSection(std::move(section));
    return document.toBytes();
}

TEST(ZeitstrahlPdfBlock, draws_only_occupied_lanes_and_the_keys_in_use)
{
    const Zeitstrahl z({{ZeitstrahlSpur::dienst, Farbschluessel::regeldienst, at(5, 6), at(5, 14), QStringLiteral("Regeldienst")},
                        {ZeitstrahlSpur::pausen, Farbschluessel::pause, at(5, 10), at(5, 10, 30), QStringLiteral("Pause")}});
    const docs::PdfBlockPtr block = zeitstrahlPdf(z, kBreite);
    // Labels 10, two lanes of 3 + 13, 5 of space and one legend line.
    EXPECT_GT(block->height(kBreite), 10 + 2 * 16 + 5);
    const QByteArray bytes = alsPdf(block);
    pdf::renderScreens(bytes, QStringLiteral("zeitstrahl_block"));
    const QString text = pdf::pdfText(bytes, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Dienst"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pausen / Standzeiten")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zugfahrten")));
    EXPECT_TRUE(text.contains(QStringLiteral("Regeldienst 06:00–14:00")));
    EXPECT_TRUE(text.contains(QStringLiteral("06:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zugfahrt")));
}

TEST(ZeitstrahlPdfBlock, empty_timeline_gives_a_block_of_no_size)
{
    EXPECT_DOUBLE_EQ(zeitstrahlPdf(Zeitstrahl(), kBreite)->height(kBreite), 0);
}

TEST(ZeitstrahlPdfBlock, legend_wraps_into_further_lines)
{
    const docs::PdfBlockPtr eine = farbLegendePdf({Farbschluessel::pause});
    const docs::PdfBlockPtr alle = farbLegendePdf(roster::bericht::alleFarbschluessel());
    EXPECT_GT(alle->height(200), eine->height(200) * 3);
    EXPECT_DOUBLE_EQ(farbLegendePdf({})->height(200), 0);
    const QString text = pdf::pdfText(alsPdf(farbLegendePdf(roster::bericht::alleFarbschluessel(), 6.0)), false);
    EXPECT_TRUE(text.contains(QStringLiteral("dienstfreie Zeit")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reise (An-/Abreise)")));
}

} // namespace zeitstrahl_pdf_test
} // namespace veyl::legacy::roster_admin
