#include "veyl_file_links.h"

#include "files/veyl_file_store.h"

#include "collection/veyl_collection.h"
#include "collection/veyl_collections.h"
#include "log/data_log.h"

#include "errors/failure_text.h"
#include "value/veyl_value.h"

#include <utility>
#include <vector>

namespace veyl {

namespace {

// A reference, or none when a segment is not valid.
std::optional<VeylFileRef> tryRef(VeylFileArea area, const std::optional<QString>& folder, const QString& name)
{
    try {
        return VeylFileRef(area, folder, name);
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

std::optional<QString> nonBlankText(const VeylValue& value)
{
    if (!value.isText() || value.toText().trimmed().isEmpty())
        return std::nullopt;
    return value.toText();
}

const std::vector<std::pair<VeylCollection, QList<VeylFileLink>>>& table()
{
    using A = VeylFileArea;
    static const std::vector<std::pair<VeylCollection, QList<VeylFileLink>>> links{
        {collections::expenses,
         {FileNameLink{A::receipts, QStringLiteral("receiptFile"), QStringLiteral("userId")},
          FileLocationLink{A::receipts, QStringLiteral("receiptUrl"), std::nullopt}}},
        {collections::incidentReports,
         {FileNameLink{A::incidentReports, QStringLiteral("pdfFile"), QStringLiteral("creatorId")},
          FileLocationLink{A::incidentReports, QStringLiteral("pdfUrl"), std::nullopt}}},
        {collections::damageProtocols,
         {FileLocationLink{A::damageProtocols, QStringLiteral("attachedImageUrls"), std::nullopt}}},
        {collections::shiftReports,
         {FileLocationLink{A::shiftReports, QStringLiteral("imageUrls"), std::nullopt},
          FileLocationLink{A::shiftReports, QStringLiteral("attachmentUrls"), std::nullopt}}},
        {collections::locationDescriptions,
         {FileLocationLink{A::siteImages, QStringLiteral("elements"), QStringLiteral("imageUrl")}}},
        {collections::websites, {FileLocationLink{A::websiteLogos, QStringLiteral("logoUrl"), std::nullopt}}},
        {collections::employeeDocuments,
         {FileLocationLink{A::employeeDocuments, QStringLiteral("speicherPfad"), std::nullopt}}},
    };
    return links;
}

} // namespace

VeylFileArea VeylFileLink::area() const
{
    return std::visit([](const auto& link) { return link.area; }, m_link);
}

QList<VeylFileRef> VeylFileLink::refsIn(const VeylMap& document, const VeylSession& session) const
{
    QList<VeylFileRef> out;
    if (const auto* byName = std::get_if<FileNameLink>(&m_link)) {
        const auto name = nonBlankText(document.value(byName->nameField));
        const auto folder = nonBlankText(document.value(byName->folderField));
        if (name && folder)
            if (auto ref = tryRef(byName->area, folder, *name))
                out.append(*ref);
        return out;
    }
    const auto& byLocation = std::get<FileLocationLink>(m_link);
    const VeylValue& field = document.value(byLocation.field);
    // A single value counts as a list of one.
    const VeylList single{field};
    const VeylList& elements = field.isList() ? field.toList() : single;
    for (const VeylValue& element : elements) {
        const VeylValue* value = &element;
        if (byLocation.elementKey && element.isMap())
            value = &element.toMap().value(*byLocation.elementKey);
        if (!value->isText())
            continue;
        if (auto ref = VeylFileLinks::parseLocation(byLocation.area, value->toText(), session))
            out.append(*ref);
    }
    return out;
}

namespace VeylFileLinks {

const QList<VeylFileLink>& of(const VeylCollection& collection)
{
    static const QList<VeylFileLink> none;
    for (const auto& [c, links] : table())
        if (c == collection)
            return links;
    return none;
}

QSet<VeylFileRef> refsOf(const VeylCollection& collection, const VeylMap& document, const VeylSession& session)
{
    QSet<VeylFileRef> out;
    for (const VeylFileLink& link : of(collection))
        for (const VeylFileRef& ref : link.refsIn(document, session))
            out.insert(ref);
    return out;
}

std::optional<VeylFileRef> parseLocation(VeylFileArea area, const QString& location, const VeylSession& session)
{
    const qsizetype query = location.indexOf(u'?');
    const auto decoded = decodeUrlComponent(query < 0 ? QStringView(location) : QStringView(location).left(query));
    if (!decoded)
        return std::nullopt;
    const qsizetype start = decoded->indexOf(QStringLiteral("tenants/"));
    if (start < 0)
        return std::nullopt;
    const QStringList segments = decoded->mid(start).split(u'/');
    if (segments.size() != 4 && segments.size() != 5)
        return std::nullopt;
    if (segments[1] != session.tenant().value() || segments[2] != VeylFileAreas::folder(area))
        return std::nullopt;
    if (segments.size() == 4)
        return tryRef(area, std::nullopt, segments[3]);
    return tryRef(area, segments[3], segments[4]);
}

QCoro::Task<std::optional<QByteArray>> readLocation(VeylFileStore* files, VeylFileArea area, QString location,
                                                    VeylSession session)
{
    const auto ref = parseLocation(area, location, session);
    if (!ref || !files)
        co_return std::nullopt;
    co_return co_await files->read(*ref, session);
}

QCoro::Task<void> sweep(VeylFileStore* files, QSet<VeylFileRef> refs, VeylSession session)
{
    if (!files)
        co_return;
    for (const VeylFileRef& ref : refs) {
        std::exception_ptr failure;
        try {
            co_await files->remove(ref, session);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            veylLogFailure(veylDataLog(), QStringLiteral("Datei nicht entfernt: ") + ref.textForm(), failure);
    }
}

QCoro::Task<void> sweepDocument(VeylFileStore* files, VeylCollection collection, VeylMap document,
                                VeylSession session)
{
    co_await sweep(files, refsOf(collection, document, session), session);
}

} // namespace VeylFileLinks

} // namespace veyl
