#include "sheet/damage/damage_protocol_sheet.h"

#include "../page/pdf_read_back.h"

#include "damage/damage_protocol.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

using namespace veyl::damage;

DamageProtocol protocolWith(int damages)
{
    DamageProtocol p;
    p.id = QStringLiteral("p1_20261217_080000");
    p.protocolNumber = QStringLiteral("SP-2026-017");
    p.wagonNumber = QStringLiteral("31 80 6651 123-4");
    const char* codes[] = {"6.1.2", "6 . 1", "6.1.2.3.4", "42", "7.7"};
    for (int i = 0; i < damages; ++i)
        p.entries.append({QString::fromLatin1(codes[i % 5]), QStringLiteral("Mangel %1").arg(i + 1),
                          i % 2 ? DamageAge::existing : DamageAge::fresh});
    p.sheetsFound = {DamageSampleSheet::r1};
    p.sheetsApplied = {DamageSampleSheet::k, DamageSampleSheet::setOut};
    p.loadState = LoadState::loaded;
    p.handovers = {DamageHandover::sidingRailway};
    p.causes = {DamageCause::wear};
    p.verwendendesEvu = QStringLiteral("Nord Rail GmbH");
    p.zugNr = QStringLiteral("47110");
    p.halter = QStringLiteral("Wagenhalter AG");
    p.ortDatumNuter = QStringLiteral("Hamburg, 17.12.2026");
    p.kontaktNutzer = QStringLiteral("Jan Kaste\n0170 123456\njan@example.org\nvierte Zeile");
    p.zusaetzlicheBemerkungen = QStringLiteral("erste Zeile\nzweite Zeile\ndritte Zeile");
    p.attachmentsEnclosed = true;
    return p;
}

QString flat(const QByteArray& pdf)
{
    return testing::pdfText(pdf).simplified();
}

TEST(DamageProtocolSheetPdf, five_damages_show_the_first_three_and_count_two)
{
    const VeylDocFontSet fonts = VeylDocFonts::set();
    const DamageProtocolSheetResult result = DamageProtocolSheet::build(fonts, {}, protocolWith(5));
    EXPECT_EQ(result.omittedDamages, 2);
    EXPECT_EQ(testing::pdfPageCount(result.bytes), 1);
    const QString text = flat(result.bytes);
    for (const char* label : {"Schadensprotokoll für Güterwagen", "1. Allgemeine Informationen", "Schaden 1",
                              "Schaden 3", "Mangel 3", "Nord Rail GmbH", "31 80 6651 123-4",
                              "Version 2.0_20180604_DE", "Gewaltschaden im Eisenbahnbetrieb", "Nach Entladung"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(text.contains(QStringLiteral("Mangel 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("dritte Zeile")));
    EXPECT_FALSE(text.contains(QStringLiteral("vierte Zeile")));
    // Texts cut to fit are reported, in form order.
    EXPECT_EQ(result.cutFields, (QStringList{QStringLiteral("Zusätzliche Bemerkungen"), QStringLiteral("Kontakt")}));
    const QString difference = testing::goldenDifference(testing::pdfText(result.bytes),
                                                         QStringLiteral("pdf/damage_protocol_five"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    testing::renderScreens(result.bytes, QStringLiteral("damage_protocol_five"));
}

TEST(DamageProtocolSheetPdf, an_empty_protocol_prints_the_whole_form)
{
    DamageProtocol empty;
    empty.protocolNumber = QStringLiteral("SP-1");
    const DamageProtocolSheetResult result = DamageProtocolSheet::build(VeylDocFonts::set(), {}, empty);
    EXPECT_EQ(result.omittedDamages, 0);
    EXPECT_TRUE(result.cutFields.isEmpty());
    const QString text = flat(result.bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Schaden 1")) && text.contains(QStringLiteral("Schaden 2")) &&
                text.contains(QStringLiteral("Schaden 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("6. Angaben zur Ursache / zum Verursacher")));
    testing::renderScreens(result.bytes, QStringLiteral("damage_protocol_empty"));
}

TEST(DamageProtocolSheetPdf, the_issuer_head_with_logo_name_and_line)
{
    QImage image(220, 40, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const VeylDocIssuer issuer{std::make_shared<const QByteArray>(bytes), QStringLiteral("Nord GmbH"),
                               QStringLiteral("Hafenstr. 1  ·  20457 Hamburg")};
    const DamageProtocolSheetResult result = DamageProtocolSheet::build(VeylDocFonts::set(), issuer, protocolWith(1));
    const QString text = flat(result.bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Nord GmbH")));
    EXPECT_TRUE(text.contains(QStringLiteral("20457 Hamburg")));
    EXPECT_EQ(result.bytes.count("/Subtype /Image"), 1);
    testing::renderScreens(result.bytes, QStringLiteral("damage_protocol_issuer"));
}

} // namespace
} // namespace veyl::docs
