#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace veyl {

class VeylWriteAccess;

// The kinds of stored files. Each area fixes the folder under the tenant and
// the rules its files obey; the order is the order of declaration everywhere.
enum class VeylFileArea {
    damageProtocols,
    siteImages,
    websiteLogos,
    branding,
    receipts,
    incidentReports,
    vehicles,
    vehicleInvoices,
    vehicleDocuments,
    anueDisclosures,
    employeeDocuments,
    shiftReports,
    notes,
    chats,
    shiftDocuments,
    billingDocuments,
    billingReminders,
    billingExpenses,
    billingContracts,
    feedback,
};

// The rules of one area. The role rules are the write rules of collections:
// everyone, nobody, or a set of roles.
struct VeylFileAreaRules {
    QStringView folder;
    // An upload is accepted only when its byte count is below this number.
    qint64 byteLimit;
    bool imagesOnly;
    const VeylWriteAccess* upload;
    const VeylWriteAccess* remove;
    const VeylWriteAccess* read;
    // Writes go to the writer's own folder (the user id) unless the office
    // writes for someone; reads of other folders are for the office only.
    bool ownFolderWrites;
    bool ownFolderReads;
    // Folders are reachable only for the members a VeylFolderGuard admits.
    bool memberGuard;
    // Written once and never deleted through the store.
    bool archive;
    // Stored beside the tenants' folders ("<area folder>/<folder>/<name>"):
    // files that belong to no tenant.
    bool outsideTenants;
    // Besides the delete roles, the author of a day's report deletes in its
    // folder "<own user id>_yyyyMMdd".
    bool authorDayFolderRemoves;
};

namespace VeylFileAreas {
const QList<VeylFileArea>& all();
const VeylFileAreaRules& rules(VeylFileArea area);
QString name(VeylFileArea area);
QString folder(VeylFileArea area);
// "VeylFileArea." followed by the name.
QString debugText(VeylFileArea area);
} // namespace VeylFileAreas

inline size_t qHash(VeylFileArea area, size_t seed = 0) { return ::qHash(int(area), seed); }

} // namespace veyl
