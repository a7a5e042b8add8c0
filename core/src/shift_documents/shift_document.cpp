#include "shift_document.h"

namespace veyl::shift_documents {

namespace {

constexpr ShiftDocumentKind kKinds[] = {ShiftDocumentKind::pdf, ShiftDocumentKind::jpeg, ShiftDocumentKind::png};

bool startsWithBytes(const QByteArray& bytes, std::initializer_list<unsigned char> signature)
{
    if (bytes.size() < qsizetype(signature.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char expected : signature) {
        if (static_cast<unsigned char>(bytes.at(i++)) != expected)
            return false;
    }
    return true;
}

} // namespace

QString name(ShiftDocumentKind kind)
{
    switch (kind) {
    case ShiftDocumentKind::pdf:
        return QStringLiteral("pdf");
    case ShiftDocumentKind::jpeg:
        return QStringLiteral("jpeg");
    case ShiftDocumentKind::png:
        return QStringLiteral("png");
    }
    return {};
}

QString mediaType(ShiftDocumentKind kind)
{
    switch (kind) {
    case ShiftDocumentKind::pdf:
        return QStringLiteral("application/pdf");
    case ShiftDocumentKind::jpeg:
        return QStringLiteral("image/jpeg");
    case ShiftDocumentKind::png:
        return QStringLiteral("image/png");
    }
    return {};
}

QStringList extensions(ShiftDocumentKind kind)
{
    switch (kind) {
    case ShiftDocumentKind::pdf:
        return {QStringLiteral("pdf")};
    case ShiftDocumentKind::jpeg:
        return {QStringLiteral("jpg"), QStringLiteral("jpeg")};
    case ShiftDocumentKind::png:
        return {QStringLiteral("png")};
    }
    return {};
}

namespace ShiftDocumentKinds {

std::optional<ShiftDocumentKind> ofContentType(const QString& type)
{
    const QString wanted = type.trimmed().toLower();
    for (ShiftDocumentKind kind : kKinds) {
        if (mediaType(kind) == wanted)
            return kind;
    }
    return std::nullopt;
}

std::optional<ShiftDocumentKind> ofFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot == fileName.size() - 1)
        return std::nullopt;
    const QString extension = fileName.mid(dot + 1).toLower();
    for (ShiftDocumentKind kind : kKinds) {
        if (extensions(kind).contains(extension))
            return kind;
    }
    return std::nullopt;
}

std::optional<ShiftDocumentKind> sniff(const QByteArray& bytes)
{
    if (startsWithBytes(bytes, {37, 80, 68, 70, 45}))
        return ShiftDocumentKind::pdf;
    if (startsWithBytes(bytes, {255, 216, 255}))
        return ShiftDocumentKind::jpeg;
    if (startsWithBytes(bytes, {137, 80, 78, 71, 13, 10, 26, 10}))
        return ShiftDocumentKind::png;
    return std::nullopt;
}

} // namespace ShiftDocumentKinds

QString ShiftDocument::toString() const
{
    return QStringLiteral("ShiftDocument(") + id + QStringLiteral(", ") + dayKey + QStringLiteral(", ") + fileName
        + u')';
}

} // namespace veyl::shift_documents
