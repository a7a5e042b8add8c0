#include "features/shift_documents/shift_document_texts.h"

#include "shift_documents/shift_document_repository.h"

#include "files/veyl_file_ref.h"
#include "store/veyl_store.h"

#include "errors/failure_text.h"

#include "veyl_l10n/message_runtime.h"
#include "veyl_localizations.h"

#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>

namespace veyl::shift_documents {

namespace {

Q_LOGGING_CATEGORY(veylShiftDocumentsLog, "veyl.shiftDocuments")

constexpr qint64 kMebibyte = 1048576;
constexpr qint64 kKibibyte = 1024;

bool placedAtShift(const ShiftDocument& paper, int shiftIndex, const std::optional<QStringList>& labels)
{
    if (paper.shiftIndex != shiftIndex)
        return false;
    if (!labels)
        return true;
    return shiftIndex >= 0 && shiftIndex < labels->size()
           && (!paper.shiftLabel || *paper.shiftLabel == labels->at(shiftIndex));
}

// The locale's short date with every part numeric, day and month without
// leading zero and the year with four digits ("5.3.2026", "3/5/2026").
QString numericDate(const QLocale& locale, const QDate& date)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    pattern.replace(QLatin1String("dd"), QLatin1String("d"));
    pattern.replace(QLatin1String("MM"), QLatin1String("M"));
    return locale.toString(date, pattern);
}

} // namespace

void shiftDocumentsLog(const QString& line)
{
    qCDebug(veylShiftDocumentsLog).noquote() << QStringLiteral("Schichtpapiere: ") + line;
}

namespace ShiftDocumentTexts {

QString reason(const VeylLocalizations& texts, std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ShiftDocumentFileMissing&) {
        return texts.shiftDocumentsFileMissing();
    } catch (const VeylFileRejected& rejected) {
        const QString& name = rejected.ref().name();
        switch (rejected.reason()) {
        case VeylFileRejection::tooLarge:
            return texts.shiftDocumentsRejectedTooLarge(name, kMaxMegabytes);
        case VeylFileRejection::empty:
            return texts.shiftDocumentsRejectedEmpty(name);
        case VeylFileRejection::notAnImage:
            return texts.shiftDocumentsRejectedType(name);
        case VeylFileRejection::missingRole:
        case VeylFileRejection::notOwnFolder:
        case VeylFileRejection::notMember:
            return texts.calendarFailureNoPermission();
        }
    } catch (...) {
    }
    switch (VeylStoreFailure::of(error)) {
    case VeylStoreFailure::noPermission:
        return texts.calendarFailureNoPermission();
    case VeylStoreFailure::unavailable:
        return texts.calendarFailureUnavailable();
    case VeylStoreFailure::notSignedIn:
        return texts.calendarFailureSignedOut();
    case VeylStoreFailure::unknown:
        break;
    }
    return texts.calendarFailureUnknown();
}

QString failure(const QString& message, const VeylLocalizations& texts, std::exception_ptr error)
{
    shiftDocumentsLog(message + QStringLiteral(" (") + veylFailureText(error) + u')');
    return message + u' ' + reason(texts, error);
}

QString dateTime(const VeylLocalizations& texts, const DateTime& time)
{
    const DateTime local = time.toLocal();
    const QLocale locale(texts.localeCode());
    return numericDate(locale, QDate(local.year(), local.month(), local.day()))
           + QStringLiteral(" %1:%2").arg(local.hour(), 2, 10, QLatin1Char('0')).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString size(const VeylLocalizations& texts, qint64 bytes)
{
    if (bytes >= kMebibyte) {
        QLocale locale(texts.localeCode());
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return texts.shiftDocumentsSizeMb(locale.toString(double(bytes) / double(kMebibyte), 'f', 1));
    }
    const qint64 kib = std::clamp<qint64>((std::max<qint64>(bytes, 0) + kKibibyte - 1) / kKibibyte, 1, 1024);
    return texts.shiftDocumentsSizeKb(l10n::formatGroupedInteger(kib, texts.localeCode()));
}

QString kindAndSize(const VeylLocalizations& texts, const ShiftDocument& paper)
{
    const QString kind
        = paper.kind == ShiftDocumentKind::pdf ? texts.shiftDocumentsKindPdf() : texts.shiftDocumentsKindImage();
    return kind + QStringLiteral(" · ") + size(texts, paper.sizeBytes);
}

QString readState(const VeylLocalizations& texts, const ShiftDocument& paper)
{
    if (paper.pending)
        return texts.shiftDocumentsPendingRow();
    if (!paper.readAt)
        return texts.shiftDocumentsNotOpened();
    return texts.shiftDocumentsReadAt(dateTime(texts, *paper.readAt));
}

} // namespace ShiftDocumentTexts

namespace ShiftDocumentPlacement {

QList<ShiftDocument> forShift(const QList<ShiftDocument>& papers, int shiftIndex,
                              const std::optional<QStringList>& labels)
{
    QList<ShiftDocument> placed;
    for (const ShiftDocument& paper : papers)
        if (placedAtShift(paper, shiftIndex, labels))
            placed.append(paper);
    return placed;
}

QList<ShiftDocument> dayLevel(const QList<ShiftDocument>& papers, const std::optional<QStringList>& labels)
{
    QList<ShiftDocument> placed;
    for (const ShiftDocument& paper : papers) {
        const bool atShift = labels ? paper.shiftIndex && placedAtShift(paper, *paper.shiftIndex, labels)
                                    : paper.shiftIndex.has_value();
        if (!atShift)
            placed.append(paper);
    }
    return placed;
}

} // namespace ShiftDocumentPlacement

} // namespace veyl::shift_documents
