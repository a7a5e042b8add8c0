#pragma once

#include "files/veyl_file_area.h"
#include "files/veyl_file_ref.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl {
class VeylSession;
}

namespace veyl::compat {

// Image files of one file area in the tenant's storage, named by the location
// text the features keep in their documents ("tenants/<tenant>/<area
// folder>/<folder>/<name>", or a download address holding that path). Uploads
// go into the signed-in user's folder of the area.
class MandantenDatei {
public:
    explicit MandantenDatei(VeylFileArea area) : m_area(area) {}
    VeylFileArea area() const { return m_area; }

    // StateError "Upload nicht möglich: Nutzer nicht angemeldet." when signed
    // out; the file store's refusals reach the caller.
    QCoro::Task<VeylStoredFile> ladeHoch(QByteArray bytes, QString name) const;
    // The reference the location names in this area of the session's tenant,
    // with exactly one folder level; none otherwise.
    std::optional<VeylFileRef> angabeZu(const QString& location) const;
    static std::optional<VeylFileRef> angabeZu(VeylFileArea area, const QString& location, const VeylSession& session);
    // True when the file was deleted; refusals and failures are logged and give false.
    QCoro::Task<bool> loesche(QString location) const;

    static QString sichererName(const QString& name);
    // ".png", ".webp", ".gif", ".heic", else "image/jpeg".
    static QString bildTyp(const QString& name);

private:
    VeylFileArea m_area;
};

// PNG, JPEG or GIF by their first bytes; false for fewer than 8 bytes.
bool istBild(const QByteArray& bytes);

} // namespace veyl::compat
