#pragma once

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace veyl {
class VeylDocument;
}

namespace veyl::legacy {

// One document of a query result as the older personnel and roster code
// expects it: the id and the data, which a query result always has. It
// carries no document path.
template <typename T = VeylMap>
class QueryDocumentSnapshot {
public:
    QueryDocumentSnapshot(QString id, std::optional<T> data) : m_id(std::move(id)), m_data(std::move(data)) {}

    // A new map with the document's entries.
    static QueryDocumentSnapshot<VeylMap> aus(const VeylDocument& document);

    const QString& id() const { return m_id; }
    // Fails when the snapshot has no data (never for one made by aus).
    const T& data() const
    {
        if (!m_data)
            throw StateError(QStringLiteral("Das Dokument ") + m_id + QStringLiteral(" hat keine Daten."));
        return *m_data;
    }

private:
    QString m_id;
    std::optional<T> m_data;
};

// A query result: its documents in the order in which the store returned them.
template <typename T = VeylMap>
class QuerySnapshot {
public:
    explicit QuerySnapshot(std::vector<QueryDocumentSnapshot<T>> docs) : m_docs(std::move(docs)) {}

    // Serves a fetch as well as each update of a live query.
    static QuerySnapshot<VeylMap> aus(const std::vector<VeylDocument>& documents);

    const std::vector<QueryDocumentSnapshot<T>>& docs() const { return m_docs; }
    qsizetype size() const { return qsizetype(m_docs.size()); }
    bool isEmpty() const { return m_docs.empty(); }

private:
    std::vector<QueryDocumentSnapshot<T>> m_docs;
};

QueryDocumentSnapshot<VeylMap> queryDocumentAus(const VeylDocument& document);
QuerySnapshot<VeylMap> queryAus(const std::vector<VeylDocument>& documents);

template <typename T>
QueryDocumentSnapshot<VeylMap> QueryDocumentSnapshot<T>::aus(const VeylDocument& document)
{
    return queryDocumentAus(document);
}

template <typename T>
QuerySnapshot<VeylMap> QuerySnapshot<T>::aus(const std::vector<VeylDocument>& documents)
{
    return queryAus(documents);
}

} // namespace veyl::legacy
