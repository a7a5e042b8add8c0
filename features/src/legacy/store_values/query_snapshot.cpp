#include "query_snapshot.h"

#include "document/veyl_document.h"

namespace veyl::legacy {

QueryDocumentSnapshot<VeylMap> queryDocumentAus(const VeylDocument& document)
{
    VeylMap data;
    data.reserve(document.data().size());
    for (const auto& [key, value] : document.data())
        data.insert(key, value);
    return QueryDocumentSnapshot<VeylMap>(document.id(), std::move(data));
}

QuerySnapshot<VeylMap> queryAus(const std::vector<VeylDocument>& documents)
{
    std::vector<QueryDocumentSnapshot<VeylMap>> docs;
    docs.reserve(documents.size());
    for (const VeylDocument& document : documents)
        docs.push_back(queryDocumentAus(document));
    return QuerySnapshot<VeylMap>(std::move(docs));
}

} // namespace veyl::legacy
