#include "veyl_file_area.h"

#include "collection/veyl_collection.h"

#include <array>

namespace veyl {

namespace {

constexpr qint64 k50MiB = 52428800;
constexpr qint64 k20MiB = 20971520;
constexpr qint64 k5MiB = 5242880;
constexpr qint64 k2MiB = 2097152;

const VeylWriteAccess* const kEveryone = &VeylWriteRules::everyone;
const VeylWriteAccess* const kNobody = &VeylWriteRules::nobody;
// owner, admin, accounting
const VeylWriteAccess* const kA = &VeylWriteRules::billing;
// admin, dispatcher, owner
const VeylWriteAccess* const kB = &VeylWriteRules::maintenance;
// owner, admin, dispatcher, teamLead, accounting
const VeylWriteAccess* const kC = &VeylWriteRules::office;

struct AreaRow {
    QStringView name;
    VeylFileAreaRules rules;
};

// name, folder, byte limit, images only, upload, delete, read, own folder writes, own folder reads, member guard, archive,
// outside tenants, author's day folder deletes
const std::array<AreaRow, 20> kAreas{{
    {u"damageProtocols", {u"damage_protocols", k50MiB, false, kEveryone, kB, kEveryone, false, false, false, false, false, false}},
    {u"siteImages", {u"location_images", k20MiB, true, kEveryone, kEveryone, kEveryone, true, false, false, false, false, false}},
    {u"websiteLogos", {u"website_logos", k20MiB, true, kEveryone, kEveryone, kEveryone, true, false, false, false, false, false}},
    {u"branding", {u"branding", k20MiB, true, kB, kB, kEveryone, false, false, false, false, false, false}},
    {u"receipts", {u"receipts", k20MiB, false, kEveryone, kEveryone, kEveryone, true, true, false, false, false, false}},
    {u"incidentReports", {u"incident_reports", k20MiB, false, kEveryone, kB, kEveryone, true, true, false, false, false, false}},
    {u"vehicles", {u"vehicles", k20MiB, true, kEveryone, kB, kEveryone, false, false, false, false, false, false}},
    {u"vehicleInvoices", {u"vehicle_invoices", k20MiB, false, kA, kNobody, kEveryone, false, true, false, false, false, false}},
    {u"vehicleDocuments", {u"vehicle_documents", k20MiB, false, kC, kNobody, kC, false, false, false, true, false, false}},
    {u"anueDisclosures", {u"anue_disclosures", k2MiB, true, kA, kNobody, kA, false, false, false, true, false, false}},
    {u"employeeDocuments", {u"employee_documents", k50MiB, false, kB, kB, kEveryone, true, true, false, false, false, false}},
    {u"shiftReports", {u"shift_reports", k50MiB, false, kEveryone, kB, kEveryone, false, false, false, false, false, true}},
    {u"notes", {u"notes", k50MiB, false, kEveryone, kB, kEveryone, false, false, false, false, false, false}},
    {u"chats", {u"chats", k5MiB, false, kEveryone, kEveryone, kEveryone, false, false, true, false, false, false}},
    // One byte more than the other 20-MiB areas: a shift paper of exactly 20 MiB is accepted.
    {u"shiftDocuments", {u"shift_documents", k20MiB + 1, false, kB, kB, kEveryone, false, false, true, false, false, false}},
    {u"billingDocuments", {u"billing_documents", k50MiB, false, kA, kEveryone, kA, false, false, false, true, false, false}},
    {u"billingReminders", {u"billing_reminders", k50MiB, false, kA, kEveryone, kA, false, false, false, true, false, false}},
    {u"billingExpenses", {u"billing_expenses", k50MiB, false, kA, kEveryone, kA, false, false, false, true, false, false}},
    {u"billingContracts", {u"billing_contracts", k50MiB, false, kA, kEveryone, kA, false, false, false, true, false, false}},
    // Feedback to the operator, one folder per user; the kind's own limit
    // (at most 5 MiB, exactly 5 MiB accepted) is the repository's. The
    // folder guard admits the folder's user and the operator.
    {u"feedback", {u"feedback", k5MiB + 1, false, kEveryone, kNobody, kEveryone, false, false, true, false, true, false}},
}};

} // namespace

namespace VeylFileAreas {

const QList<VeylFileArea>& all()
{
    static const QList<VeylFileArea> areas = [] {
        QList<VeylFileArea> out;
        for (int i = 0; i < int(kAreas.size()); ++i)
            out.append(VeylFileArea(i));
        return out;
    }();
    return areas;
}

const VeylFileAreaRules& rules(VeylFileArea area)
{
    return kAreas.at(size_t(area)).rules;
}

QString name(VeylFileArea area)
{
    return kAreas.at(size_t(area)).name.toString();
}

QString folder(VeylFileArea area)
{
    return rules(area).folder.toString();
}

QString debugText(VeylFileArea area)
{
    return QStringLiteral("VeylFileArea.") + name(area);
}

} // namespace VeylFileAreas

} // namespace veyl
