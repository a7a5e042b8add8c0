#pragma once

#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
}

namespace veyl::compat {

class SammlungsVerweisErsatz;

// The reference of a snapshot: its id and the id of the document that owns
// its collection.
class DokumentVerweisErsatz {
public:
    DokumentVerweisErsatz(QString id = {}, std::optional<QString> ownerId = std::nullopt)
        : m_id(std::move(id)), m_ownerId(std::move(ownerId))
    {
    }
    const QString& id() const { return m_id; }
    SammlungsVerweisErsatz parent() const;

private:
    QString m_id;
    std::optional<QString> m_ownerId;
};

class SammlungsVerweisErsatz {
public:
    explicit SammlungsVerweisErsatz(std::optional<QString> ownerId) : m_ownerId(std::move(ownerId)) {}
    // The owner document; none without an owner id.
    std::optional<DokumentVerweisErsatz> parent() const
    {
        if (!m_ownerId)
            return std::nullopt;
        return DokumentVerweisErsatz(*m_ownerId);
    }

private:
    std::optional<QString> m_ownerId;
};

inline SammlungsVerweisErsatz DokumentVerweisErsatz::parent() const
{
    return SammlungsVerweisErsatz(m_ownerId);
}

// A look-alike of the cloud database's document snapshot that the older
// model constructors take: the id, a copy of the data and, where a page needs
// it, the id of the document that owns the collection (the user of a day
// entry). No client of any database.
class DocumentSnapshot {
public:
    DocumentSnapshot(QString id, std::optional<VeylMap> data, std::optional<QString> ownerId = std::nullopt)
        : m_id(std::move(id)), m_data(std::move(data)), m_ownerId(std::move(ownerId))
    {
    }
    static DocumentSnapshot of(const VeylDocument& document, std::optional<QString> ownerId = std::nullopt);

    const QString& id() const { return m_id; }
    const std::optional<VeylMap>& data() const { return m_data; }
    bool exists() const { return m_data.has_value(); }
    DokumentVerweisErsatz reference() const
    {
        return m_ownerId ? DokumentVerweisErsatz(m_id, m_ownerId) : DokumentVerweisErsatz();
    }

private:
    QString m_id;
    std::optional<VeylMap> m_data;
    std::optional<QString> m_ownerId;
};

} // namespace veyl::compat
