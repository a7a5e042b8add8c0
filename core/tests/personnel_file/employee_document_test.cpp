#include "personnel_file/employee_document.h"

#include "search/search_text.h"

#include "../day_document/day_document_test_support.h"

#include <gtest/gtest.h>

namespace veyl::personnel_file {
namespace {

using day_document::FieldTypeError;
using day_document::test::json;

EmployeeDocument documentOf(const char* text)
{
    return EmployeeDocument::fromMap(QStringLiteral("d1"), json(text));
}

TEST(EmployeeDocumentTest, reads_texts_in_their_text_form_and_fails_only_on_the_size)
{
    const EmployeeDocument d = documentOf("{'titel': 7, 'groesseBytes': 2048.9, 'hochgeladenAm': 'gestern'}");
    EXPECT_EQ(d.id, QStringLiteral("d1"));
    EXPECT_EQ(d.titel, QStringLiteral("7"));
    EXPECT_EQ(d.art, QStringLiteral("qualifikation"));
    EXPECT_EQ(d.groesseBytes, 2048);
    EXPECT_EQ(d.hochgeladenAm, DateTime::local(2000, 1, 1));
    EXPECT_FALSE(d.gueltigBis);
    EXPECT_THROW(documentOf("{'groesseBytes': '2048'}"), FieldTypeError);
    EXPECT_EQ(documentOf("{'groesseBytes': 1e300}").groesseBytes, 0);

    const EmployeeDocument full{.id = QStringLiteral("d2"), .userId = QStringLiteral("u1"), .tenantId = QStringLiteral("t1"),
                                .titel = QStringLiteral("Attest"), .groesseBytes = 99,
                                .hochgeladenAm = DateTime::local(2026, 2, 3, 10, 5),
                                .gueltigBis = DateTime::local(2026, 3, 31)};
    const VeylMap map = full.toFirestore();
    EXPECT_EQ(map.size(), 13);
    EXPECT_FALSE(map.contains(u"id"));
    EXPECT_EQ(EmployeeDocument::fromMap(QStringLiteral("d2"), map), full);
}

TEST(EmployeeDocumentTest, display_name)
{
    EXPECT_EQ(documentOf("{'titel': '  '}").anzeigeName(), QStringLiteral("Ohne Namen"));
    EXPECT_EQ(documentOf("{'titel': '', 'dateiName': ' Attest.pdf '}").anzeigeName(), QStringLiteral("Attest.pdf"));
    EXPECT_EQ(documentOf("{'titel': ' Vertrag ', 'dateiName': 'a.pdf'}").anzeigeName(), QStringLiteral("Vertrag"));
}

TEST(EmployeeDocumentTest, expiry_by_calendar_day_and_sixty_days_ahead)
{
    EmployeeDocument d;
    d.gueltigBis = DateTime::local(2026, 3, 31);
    EXPECT_FALSE(d.istAbgelaufen(DateTime::local(2026, 3, 31, 23, 59)));
    EXPECT_TRUE(d.istAbgelaufen(DateTime::local(2026, 4, 1)));
    EXPECT_TRUE(d.laeuftBaldAb(DateTime::local(2026, 3, 31, 12)));
    EXPECT_FALSE(d.laeuftBaldAb(DateTime::local(2026, 4, 1, 12))) << "expired is not expiring soon";

    const DateTime now = DateTime::local(2026, 5, 4, 10);
    d.gueltigBis = DateTime::local(2026, 5, 4 + 61);
    EXPECT_TRUE(d.laeuftBaldAb(now));
    d.gueltigBis = DateTime::local(2026, 5, 4 + 62);
    EXPECT_FALSE(d.laeuftBaldAb(now));

    d.gueltigBis.reset();
    EXPECT_FALSE(d.istAbgelaufen(now));
    EXPECT_FALSE(d.laeuftBaldAb(now));
}

TEST(EmployeeDocumentTest, extension_and_size_texts)
{
    const std::pair<const char*, const char*> names[] = {
        {"scan.pdf", "PDF"}, {"archiv.tar.gz", "GZ"}, {"LIESMICH", ""}, {"ende.", ""}};
    for (const auto& [name, extension] : names) {
        EmployeeDocument d;
        d.dateiName = QString::fromUtf8(name);
        EXPECT_EQ(d.endung(), QString::fromUtf8(extension)) << name;
    }
    const std::pair<qint64, const char*> sizes[] = {{0, ""},          {1023, "1023 B"},     {1024, "1 KB"},
                                                    {1536, "2 KB"},   {1048575, "1024 KB"}, {1048576, "1,0 MB"},
                                                    {1572864, "1,5 MB"}};
    for (const auto& [bytes, text] : sizes) {
        EmployeeDocument d;
        d.groesseBytes = bytes;
        EXPECT_EQ(d.groesseText(), QString::fromUtf8(text)) << bytes;
    }
}

TEST(EmployeeDocumentTest, cleaned_file_names_are_one_safe_path_step)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Führerschein Klasse B.pdf", "Fuehrerschein_Klasse_B.pdf"},
        {"Straße  (neu).jpg", "Strasse_neu_.jpg"},
        {"(Kopie) Attest.pdf", "Kopie_Attest.pdf"},
        {"###", "dokument"},
        {"a..b", "a..b"},
        {"..", "dokument"},
        {"...", "dokument"},
        {"../../etc/passwd", "etc_passwd"},
        {".profil", "profil"},
        {"_.versteckt", "versteckt"},
    };
    for (const auto& [name, cleaned] : cases)
        EXPECT_EQ(EmployeeDocument::dateiNameBereinigen(QString::fromUtf8(name)), QString::fromUtf8(cleaned)) << name;
}

TEST(EmployeeDocumentTest, title_proposal)
{
    EXPECT_EQ(EmployeeDocument::titelVorschlag(QStringLiteral("Arbeitsvertrag_2024.pdf")), QStringLiteral("Arbeitsvertrag 2024"));
    EXPECT_EQ(EmployeeDocument::titelVorschlag(QStringLiteral(".profil")), QStringLiteral(".profil"));
    EXPECT_EQ(EmployeeDocument::titelVorschlag(QStringLiteral(" _Attest_ ")), QStringLiteral("Attest"));
}

TEST(EmployeeDocumentTest, changes_keep_the_upload_data)
{
    EmployeeDocument d;
    d.id = QStringLiteral("d1");
    d.dateiName = QStringLiteral("a.pdf");
    d.gueltigBis = DateTime::local(2026, 3, 31);
    const EmployeeDocument cleared = d.copyWith({.gueltigBis = DateTime::local(2026, 5, 1), .gueltigBisEntfernen = true});
    EXPECT_FALSE(cleared.gueltigBis);
    const EmployeeDocument moved = d.copyWith({.titel = QStringLiteral("Neu"), .gueltigBis = DateTime::local(2026, 5, 1)});
    EXPECT_EQ(moved.gueltigBis, DateTime::local(2026, 5, 1));
    EXPECT_EQ(moved.titel, QStringLiteral("Neu"));
    EXPECT_EQ(moved.dateiName, QStringLiteral("a.pdf"));
    EXPECT_EQ(d.copyWith({}).gueltigBis, d.gueltigBis);
}

TEST(EmployeeDocumentTest, search_needs_every_word_somewhere)
{
    EmployeeDocument d;
    d.titel = QStringLiteral("Führerschein");
    d.dateiName = QStringLiteral("scan.pdf");
    d.notiz = QStringLiteral("nach der Schulung");
    EXPECT_TRUE(d.passtZuSuche(search::SearchQuery(QStringLiteral("fuhrer")), {}));
    EXPECT_TRUE(d.passtZuSuche(search::SearchQuery(QStringLiteral("pdf schulung")), {}));
    EXPECT_FALSE(d.passtZuSuche(search::SearchQuery(QStringLiteral("pdf attest")), {}));
    EXPECT_TRUE(d.passtZuSuche(search::SearchQuery(QStringLiteral("qualifikation")), QStringLiteral("Qualifikationen")));
    EXPECT_TRUE(d.passtZuSuche(search::SearchQuery(QString()), {}));
}

} // namespace
} // namespace veyl::personnel_file
