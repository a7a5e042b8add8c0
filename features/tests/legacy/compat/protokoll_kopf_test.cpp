#include "legacy/compat/legacy_di.h"
#include "legacy/compat/mandanten_logo.h"
#include "legacy/compat/protokoll_kopf.h"

#include "files/veyl_file_store.h"
#include "identity/identity.h"
#include "page/veyl_page_document.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

UnternehmensSignatur signaturMit(QString strasse, QString plzOrt)
{
    UnternehmensSignatur s;
    s.mandantId = QStringLiteral("t1");
    s.firmenname = QStringLiteral("Muster Rail GmbH");
    s.strasse = std::move(strasse);
    s.plz = plzOrt.section(QLatin1Char(' '), 0, 0);
    s.ort = plzOrt.section(QLatin1Char(' '), 1);
    s.telefon = QStringLiteral("0341 1");
    s.email = QStringLiteral("info@muster.example");
    s.webseite = QStringLiteral("muster.example");
    return s;
}

TEST(ProtokollKopfTexts, sender_lines_follow_the_address)
{
    const ProtokollKopf kopf = ProtokollKopf::aus(signaturMit(QStringLiteral("Gleisweg 4"), QStringLiteral("04109 Leipzig")));
    EXPECT_EQ(kopf.absender(), (QStringList{QStringLiteral("Muster Rail GmbH"), QStringLiteral("Gleisweg 4"),
                                            QStringLiteral("04109 Leipzig")}));
    const ProtokollKopf ohne = ProtokollKopf::aus(signaturMit(QString(), QString()));
    EXPECT_EQ(ohne.absender(), QStringList{QStringLiteral("Muster Rail GmbH")});
}

TEST(ProtokollKopfTexts, issuer_contact_and_mail_lines)
{
    const ProtokollKopf kopf = ProtokollKopf::aus(signaturMit(QStringLiteral("Gleisweg 4"), QStringLiteral("04109 Leipzig")));
    const docs::VeylDocIssuer issuer = kopf.aussteller();
    EXPECT_EQ(issuer.name, QStringLiteral("Muster Rail GmbH"));
    EXPECT_EQ(issuer.line, QStringLiteral("Gleisweg 4, 04109 Leipzig  \u00B7  0341 1  \u00B7  info@muster.example"));
    EXPECT_EQ(kopf.kontaktzeile(),
              QStringLiteral("Gleisweg 4, 04109 Leipzig   |   Tel: 0341 1   |   Mail: info@muster.example"));
    EXPECT_EQ(kopf.mailAbsender(QStringLiteral(" Eva Muster ")),
              QStringLiteral("Eva Muster\nMuster Rail GmbH\nGleisweg 4, 04109 Leipzig\nTel: 0341 1\n"
                             "info@muster.example\nmuster.example"));
    EXPECT_TRUE(kopf.mailAbsender(QString()).startsWith(QStringLiteral("Muster Rail GmbH\n")));
}

TEST(ProtokollKopfTexts, empty_header_gives_empty_texts)
{
    const ProtokollKopf kopf = ProtokollKopf::aus(UnternehmensSignatur::leer());
    EXPECT_EQ(kopf.mailAbsender(QString()), QString());
    EXPECT_TRUE(kopf.absender().isEmpty());
    EXPECT_EQ(kopf.kontaktzeile(), QString());
    EXPECT_EQ(kopf.aussteller().line, QString());
    EXPECT_EQ(kopf.kopfzeile()->height(400), 0);
}

// The rows and columns of a block's ink, painted into breite × hoehe.
QRect tinte(const docs::PdfBlockPtr& block, double breite, double hoehe)
{
    const double scale = 4;
    QImage image(int(breite * scale), int(hoehe * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    block->paint(painter, QRectF(0, 0, breite, block->height(breite)));
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb())
                ink |= QRect(x, y, 1, 1);
    return QRect(int(ink.left() / scale), int(ink.top() / scale), int(std::ceil(ink.width() / scale)),
                 int(std::ceil(ink.height() / scale)));
}

TEST(ProtokollKopfBlocks, placeholder_and_name_sit_centre_left_in_their_box)
{
    const docs::VeylDocFontSet fonts = docs::VeylDocFonts::set();
    const auto platzhalter = std::make_shared<docs::PdfPaintedBlock>(
        10, [](QPainter& painter, const QRectF& area) { painter.fillRect(QRectF(area.topLeft(), QSizeF(30, 10)), Qt::black); },
        30);
    const docs::PdfBlockPtr leer =
        ProtokollKopf::aus(UnternehmensSignatur::leer()).logoOderName(fonts.bodyBold, platzhalter, 150, 40);
    EXPECT_EQ(leer->height(150), 40);
    EXPECT_EQ(tinte(leer, 150, 40), QRect(0, 15, 30, 10));

    const docs::PdfBlockPtr name = ProtokollKopf::aus(signaturMit(QString(), QString()))
                                       .logoOderName(fonts.bodyBold, platzhalter, 150, 40);
    const QRect schrift = tinte(name, 150, 40);
    EXPECT_LE(schrift.left(), 1);
    EXPECT_NEAR(schrift.top(), 40 - schrift.bottom() - 1, 3);
}

TEST(ProtokollKopfTexts, contact_line_with_only_mail_has_no_separator)
{
    ProtokollKopf kopf;
    kopf.firma.email = QStringLiteral(" a@b.example ");
    EXPECT_EQ(kopf.kontaktzeile(), QStringLiteral("Mail: a@b.example"));
}

TEST(ProtokollKopfTexts, header_from_short_block_keeps_the_address_line)
{
    ProtokollKopf kopf;
    kopf.firma = {QStringLiteral(" Firma "), QStringLiteral("Gleisweg 4, 04109 Leipzig"), QString(),
                  QStringLiteral("1"), QString()};
    const UnternehmensSignatur s = kopf.signatur();
    EXPECT_EQ(s.anschriftEinzeilig(), QStringLiteral("Gleisweg 4, 04109 Leipzig"));
    EXPECT_EQ(s.firmenname, QStringLiteral("Firma"));
    EXPECT_TRUE(s.mandantId.isEmpty());
}

TEST(ProtokollKopfTexts, given_logo_replaces_the_signatures)
{
    const QByteArray gif("GIF89a\x01\x00\x01\x00", 10);
    const ProtokollKopf kopf = ProtokollKopf::aus(signaturMit(QString(), QString()), gif);
    EXPECT_EQ(kopf.logo, gif);
    EXPECT_EQ(kopf.signatur().logo, gif);
    EXPECT_EQ(ProtokollKopf::aus(signaturMit(QString(), QString()), QByteArray()).logo, std::nullopt);
}

TEST(ProtokollKopfLoad, without_session_source_the_header_is_empty)
{
    LegacyDi::clear();
    const ProtokollKopf kopf = runTask(ProtokollKopf::laden());
    EXPECT_TRUE(kopf.name().isEmpty());
    EXPECT_FALSE(kopf.logo);
}

TEST(ProtokollKopfLoad, loads_the_own_tenant)
{
    LegacyDi::clear();
    UnternehmensSignatur::allesVerwerfen();
    veyl::testing::TenantTestStore store;
    VeylMap data;
    data.insert(QStringLiteral("companyName"), QStringLiteral("Muster Rail GmbH"));
    data.insert(QStringLiteral("companyStreet"), QStringLiteral("Gleisweg 4"));
    store.seedTenant(QStringLiteral("t1"), data);
    FixedSession session{sessionOf("t1", "u1", {VeylRole::driver})};
    LegacyDi::registerSingleton<VeylStore>(&store);
    LegacyDi::registerSingleton<VeylSessionSource>(&session);
    const ProtokollKopf kopf = runTask(ProtokollKopf::laden());
    EXPECT_EQ(kopf.name(), QStringLiteral("Muster Rail GmbH"));
    EXPECT_EQ(kopf.absender(), (QStringList{QStringLiteral("Muster Rail GmbH"), QStringLiteral("Gleisweg 4")}));
    UnternehmensSignatur::allesVerwerfen();
    LegacyDi::clear();
}

TEST(MandantenLogoText, empty_when_nobody_is_signed_in_and_cut_to_two_lines)
{
    LegacyDi::clear();
    const MandantenLogo logo;
    EXPECT_EQ(logo.text(), QString());
    QFont font;
    font.setPointSizeF(48);
    font.setBold(true);
    const QStringList lines = MandantenLogo::zeilen(QStringLiteral("muster rail dienstleistungen gmbh leipzig"), font, 300);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(MandantenLogo::zeilen(QStringLiteral("t1"), font, 300), QStringList{QStringLiteral("t1")});
}

} // namespace
