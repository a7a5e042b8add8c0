#include "features/shift_documents/shift_document_texts.h"

#include "shift_documents/shift_document_repository.h"

#include "files/veyl_file_ref.h"
#include "store/veyl_store.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

namespace veyl::shift_documents {
namespace {

const VeylLocalizations& german() { return veylGermanTexts(); }
const VeylLocalizations& english()
{
    static const std::unique_ptr<VeylLocalizations> catalogue = lookupVeylLocalizations(QStringLiteral("en"));
    return *catalogue;
}

struct SizeCase {
    const char* name;
    qint64 bytes;
    QString german;
};

TEST(ShiftDocumentTextsTest, sizes_switch_from_kilobytes_to_megabytes_at_one_mebibyte)
{
    const SizeCase cases[] = {
        {"empty_reads_as_one_kilobyte", 0, german().shiftDocumentsSizeKb(QStringLiteral("1"))},
        {"one_byte", 1, german().shiftDocumentsSizeKb(QStringLiteral("1"))},
        {"rounded_up", 1025, german().shiftDocumentsSizeKb(QStringLiteral("2"))},
        {"just_below_a_mebibyte", 1048575, german().shiftDocumentsSizeKb(QStringLiteral("1.024"))},
        {"one_mebibyte", 1048576, german().shiftDocumentsSizeMb(QStringLiteral("1,0"))},
        {"upload_limit", 20971520, german().shiftDocumentsSizeMb(QStringLiteral("20,0"))},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(ShiftDocumentTexts::size(german(), c.bytes), c.german) << c.name;
    EXPECT_EQ(ShiftDocumentTexts::size(english(), 1048576), english().shiftDocumentsSizeMb(QStringLiteral("1.0")));
}

TEST(ShiftDocumentTextsTest, kind_size_and_read_state_of_a_paper)
{
    ShiftDocument paper;
    paper.fileName = QStringLiteral("plan.pdf");
    paper.sizeBytes = 2048;
    EXPECT_EQ(ShiftDocumentTexts::kindAndSize(german(), paper), QStringLiteral("PDF · 2 KB"));
    paper.kind = ShiftDocumentKind::png;
    EXPECT_EQ(ShiftDocumentTexts::kindAndSize(german(), paper), QStringLiteral("Foto · 2 KB"));

    EXPECT_EQ(ShiftDocumentTexts::readState(german(), paper), QStringLiteral("noch nicht geöffnet"));
    paper.readAt = DateTime::utc(2026, 3, 5, 5, 7);
    EXPECT_EQ(ShiftDocumentTexts::readState(german(), paper), QStringLiteral("gelesen am 5.3.2026 06:07"));
    paper.pending = true;
    EXPECT_EQ(ShiftDocumentTexts::readState(german(), paper), QStringLiteral("wird hochgeladen …"));
}

TEST(ShiftDocumentTextsTest, date_and_time_follow_the_catalogue_locale_in_local_time)
{
    const DateTime summer = DateTime::utc(2026, 7, 9, 21, 30);
    EXPECT_EQ(ShiftDocumentTexts::dateTime(german(), summer), QStringLiteral("9.7.2026 23:30"));
    EXPECT_EQ(ShiftDocumentTexts::dateTime(english(), summer), QStringLiteral("7/9/2026 23:30"));
}

struct ReasonCase {
    const char* name;
    std::exception_ptr error;
    QString expected;
};

TEST(ShiftDocumentTextsTest, reasons_name_the_cause_the_user_can_act_on)
{
    const VeylFileRef ref(VeylFileArea::shiftDocuments, QStringLiteral("p1"), QStringLiteral("plan.pdf"));
    const ReasonCase cases[] = {
        {"file_missing", std::make_exception_ptr(ShiftDocumentFileMissing()),
         QStringLiteral("Die Datei ist nicht mehr auf dem Server – bitte die Disposition fragen.")},
        {"file_too_large", std::make_exception_ptr(VeylFileRejected(ref, VeylFileRejection::tooLarge)),
         QStringLiteral("„plan.pdf“ ist größer als 20 MB und wurde nicht hochgeladen.")},
        {"file_empty", std::make_exception_ptr(VeylFileRejected(ref, VeylFileRejection::empty)),
         german().shiftDocumentsRejectedEmpty(QStringLiteral("plan.pdf"))},
        {"file_not_an_image", std::make_exception_ptr(VeylFileRejected(ref, VeylFileRejection::notAnImage)),
         german().shiftDocumentsRejectedType(QStringLiteral("plan.pdf"))},
        {"folder_refused", std::make_exception_ptr(VeylFileRejected(ref, VeylFileRejection::notOwnFolder)),
         german().calendarFailureNoPermission()},
        {"read_denied", std::make_exception_ptr(VeylReadDenied(QStringLiteral("tenants/t1/shift_documents"))),
         german().calendarFailureNoPermission()},
        {"unavailable", std::make_exception_ptr(StateError(QStringLiteral("[cloud_firestore/unavailable] weg"))),
         QStringLiteral("Keine Verbindung zum Server. Bitte später erneut versuchen.")},
        {"signed_out", std::make_exception_ptr(StateError(QStringLiteral("UNAUTHENTICATED"))),
         german().calendarFailureSignedOut()},
        {"anything_else", std::make_exception_ptr(StateError(QStringLiteral("kaputt"))),
         QStringLiteral("Bitte erneut versuchen.")},
    };
    for (const ReasonCase& c : cases)
        EXPECT_EQ(ShiftDocumentTexts::reason(german(), c.error), c.expected) << c.name;
    EXPECT_EQ(ShiftDocumentTexts::failure(german().shiftDocumentsOpenFailed(), german(),
                                          std::make_exception_ptr(ShiftDocumentFileMissing())),
              QStringLiteral("Die Unterlage konnte nicht geöffnet werden. Die Datei ist nicht mehr auf dem Server – "
                             "bitte die Disposition fragen."));
}

ShiftDocument paperAt(const char* id, std::optional<int> shift, std::optional<QString> label = std::nullopt)
{
    ShiftDocument paper;
    paper.id = QString::fromLatin1(id);
    paper.shiftIndex = shift;
    paper.shiftLabel = std::move(label);
    return paper;
}

QStringList idsOf(const QList<ShiftDocument>& papers)
{
    QStringList ids;
    for (const ShiftDocument& paper : papers)
        ids.append(paper.id);
    return ids;
}

TEST(ShiftDocumentPlacementTest, a_paper_whose_shift_changed_moves_to_the_day)
{
    const QList<ShiftDocument> papers{
        paperAt("early", 0, QStringLiteral("06:00 · Kunde A")),
        paperAt("unlabelled", 0),
        paperAt("retimed", 1, QStringLiteral("14:00 · Kunde B")),
        paperAt("day", std::nullopt),
        paperAt("removed_shift", 2, QStringLiteral("22:00")),
    };
    const QStringList labels{QStringLiteral("06:00 · Kunde A"), QStringLiteral("15:00 · Kunde B")};

    EXPECT_EQ(idsOf(ShiftDocumentPlacement::forShift(papers, 0, labels)), (QStringList{"early", "unlabelled"}));
    EXPECT_TRUE(ShiftDocumentPlacement::forShift(papers, 1, labels).isEmpty());
    EXPECT_TRUE(ShiftDocumentPlacement::forShift(papers, 2, labels).isEmpty());
    EXPECT_EQ(idsOf(ShiftDocumentPlacement::dayLevel(papers, labels)),
              (QStringList{"retimed", "day", "removed_shift"}));

    // Without the current labels every paper stays at the shift it names.
    EXPECT_EQ(idsOf(ShiftDocumentPlacement::forShift(papers, 1)), QStringList{"retimed"});
    EXPECT_EQ(idsOf(ShiftDocumentPlacement::dayLevel(papers)), QStringList{"day"});
}

} // namespace
} // namespace veyl::shift_documents
