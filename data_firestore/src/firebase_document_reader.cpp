#include "firebase_document_reader.h"

#include "layout/document_layout.h"

#include <QSet>

#include <chrono>
#include <cmath>

namespace veyl {

namespace document_calls {

const VeylList& listOf(const VeylValue& value)
{
    static const VeylList empty;
    return value.isList() ? value.toList() : empty;
}

qint64 wholeOr(const VeylValue& value, qint64 fallback)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return qint64(std::trunc(std::clamp(value.toDouble(), -9.0e18, 9.0e18)));
    return fallback;
}

int spanOf(const VeylValue& value) { return int(std::clamp<qint64>(wholeOr(value, 1), 1, 1000)); }

int countOf(const VeylValue& value) { return int(std::clamp<qint64>(wholeOr(value, 0), INT_MIN, INT_MAX)); }

QCoro::Task<layout::DocumentLayout> readWith(VeylCallable callable, VeylMap payload)
{
    std::exception_ptr failure;
    VeylMap answer;
    try {
        answer = co_await callable(QStringLiteral("documentLayout"), std::move(payload), std::chrono::seconds(150));
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseDocumentReader::errorFor(e.code(), e.message(), e.details());
    } catch (const VeylDocumentReaderError&) {
        failure = std::current_exception();
    } catch (const std::exception& e) {
        failure = std::make_exception_ptr(VeylDocumentReaderFailed(QString::fromUtf8(e.what()), QStringLiteral("transport")));
    }
    if (failure)
        std::rethrow_exception(failure);
    try {
        co_return FirebaseDocumentReader::layoutFrom(answer);
    } catch (const std::exception& e) {
        throw VeylDocumentReaderFailed(QStringLiteral("Antwort nicht lesbar: ") + QString::fromUtf8(e.what()),
                                       QStringLiteral("response"));
    }
}

} // namespace document_calls

FirebaseDocumentReader::FirebaseDocumentReader(VeylCallable callable) : m_callable(std::move(callable)) {}

VeylMap FirebaseDocumentReader::payloadFor(const QByteArray& bytes, const QString& mimeType)
{
    VeylMap payload;
    payload.insert(QStringLiteral("mimeType"), mimeType);
    payload.insert(QStringLiteral("data"), QString::fromLatin1(bytes.toBase64()));
    return payload;
}

std::exception_ptr FirebaseDocumentReader::errorFor(const QString& code, const QString& message,
                                                    const VeylValue& details)
{
    const VeylValue& reasonValue = details.isMap() ? details.toMap().value(u"reason") : details;
    const QString reason = details.isMap() && reasonValue.isText() ? reasonValue.toText() : QString();
    const auto is = [&code](std::initializer_list<const char16_t*> codes) {
        for (const char16_t* c : codes)
            if (code == QStringView(c))
                return true;
        return false;
    };
    if (reason == u"notEnabled")
        return std::make_exception_ptr(VeylDocumentReaderNotEnabled(message));
    if (reason == u"quota")
        return std::make_exception_ptr(VeylDocumentReaderQuotaExceeded(message));
    if (reason == u"notConfigured")
        return std::make_exception_ptr(VeylDocumentReaderNotConfigured(message));
    if (reason == u"tooLarge")
        return std::make_exception_ptr(VeylDocumentTooLarge(message));
    if (reason == u"unsupported")
        return std::make_exception_ptr(VeylDocumentUnsupported(message));
    if (reason == u"timeout")
        return std::make_exception_ptr(VeylDocumentReaderTimeout(message));
    if (is({u"not-found"}))
        return std::make_exception_ptr(VeylDocumentReaderNotConfigured(message));
    if (is({u"deadline-exceeded"}))
        return std::make_exception_ptr(VeylDocumentReaderTimeout(message));
    if (is({u"unavailable", u"resource-exhausted", u"aborted", u"cancelled"}))
        return std::make_exception_ptr(VeylDocumentReaderUnavailable(message));
    if (is({u"unauthenticated", u"permission-denied"}))
        return std::make_exception_ptr(VeylDocumentReaderNotAllowed(message));
    if (is({u"failed-precondition"}))
        return std::make_exception_ptr(VeylDocumentReaderNotConfigured(message));
    if (is({u"invalid-argument"}))
        return std::make_exception_ptr(VeylDocumentUnsupported(message));
    return std::make_exception_ptr(VeylDocumentReaderFailed(message, code));
}

layout::DocumentLayout FirebaseDocumentReader::layoutFrom(const VeylMap& result)
{
    using namespace document_calls;
    layout::DocumentLayout layout;
    layout.source = layout::DocumentLayoutSource::service;
    for (const VeylValue& element : listOf(result.value(u"lines"))) {
        if (!element.isMap() || !element.toMap().value(u"text").isText())
            continue;
        const VeylMap& line = element.toMap();
        layout::LayoutLine read{line.value(u"text").toText(), std::nullopt};
        if (line.value(u"page").isNumber())
            read.page = int(std::clamp<qint64>(wholeOr(line.value(u"page"), 0), INT_MIN, INT_MAX));
        layout.lines.append(read);
    }
    for (const VeylValue& element : listOf(result.value(u"tables"))) {
        if (!element.isMap())
            continue;
        const VeylMap& table = element.toMap();
        layout::LayoutTable read;
        for (const VeylValue& cellValue : listOf(table.value(u"cells"))) {
            if (!cellValue.isMap())
                continue;
            const VeylMap& cell = cellValue.toMap();
            const qint64 row = wholeOr(cell.value(u"row"), -1);
            const qint64 column = wholeOr(cell.value(u"column"), -1);
            if (row < 0 || column < 0 || row > INT_MAX || column > INT_MAX)
                continue;
            layout::LayoutCell c;
            c.row = int(row);
            c.column = int(column);
            c.rowSpan = spanOf(cell.value(u"rowSpan"));
            c.columnSpan = spanOf(cell.value(u"columnSpan"));
            c.text = cell.value(u"text").isText() ? cell.value(u"text").toText() : QString();
            c.header = cell.value(u"header").isTrue();
            if (cell.value(u"confidence").isNumber())
                c.confidence = cell.value(u"confidence").toDouble();
            read.cells.append(c);
        }
        read.rowCount = countOf(table.value(u"rowCount"));
        read.columnCount = countOf(table.value(u"columnCount"));
        layout.tables.append(read);
    }
    return layout;
}

QCoro::Task<layout::DocumentLayout> FirebaseDocumentReader::readLayout(QByteArray bytes, QString mimeType)
{
    static const QSet<QString> accepted{"application/pdf", "image/jpeg", "image/png", "image/tiff",
                                        "image/bmp",       "image/gif",  "image/webp"};
    if (bytes.size() > kMaxBytes)
        throw VeylDocumentTooLarge(QStringLiteral("Datei groesser als 20 MB."));
    if (!accepted.contains(mimeType))
        throw VeylDocumentUnsupported(QStringLiteral("Format ") + mimeType + QStringLiteral(" geht nicht an den Dienst."));
    co_return co_await document_calls::readWith(m_callable, payloadFor(bytes, mimeType));
}

} // namespace veyl
