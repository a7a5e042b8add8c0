#include "veyl_field_error.h"

namespace veyl {

namespace {

QString textOf(const QString& path, const QString& id, const QString& key, const QString& problem,
               const std::optional<VeylValue>& found)
{
    QString text = QStringLiteral("VeylFieldError: ") + path + u'/' + id + QStringLiteral(", Feld \"") + key
        + QStringLiteral("\": ") + problem;
    if (found)
        text += QStringLiteral(" (vorgefunden: ") + found->textForm().value_or(QStringLiteral("null")) + u')';
    return text;
}

} // namespace

VeylFieldError::VeylFieldError(QString path, QString id, QString key, QString problem, std::optional<VeylValue> found)
    : VeylError(textOf(path, id, key, problem, found)),
      m_path(std::move(path)),
      m_id(std::move(id)),
      m_key(std::move(key)),
      m_problem(std::move(problem)),
      m_found(std::move(found))
{
}

} // namespace veyl
