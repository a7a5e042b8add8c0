#pragma once

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <optional>

namespace veyl {

// A document field that a codec cannot read. Repositories catch exactly this
// type to skip the document and report it, so one bad record never hides
// the others.
class VeylFieldError : public VeylError {
public:
    VeylFieldError(QString path, QString id, QString key, QString problem, std::optional<VeylValue> found = {});

    // The collection path of the document.
    const QString& path() const { return m_path; }
    const QString& id() const { return m_id; }
    const QString& key() const { return m_key; }
    // "fehlt im Dokument", "nicht als int lesbar", …
    const QString& problem() const { return m_problem; }
    const std::optional<VeylValue>& found() const { return m_found; }

private:
    QString m_path;
    QString m_id;
    QString m_key;
    QString m_problem;
    std::optional<VeylValue> m_found;
};

} // namespace veyl
