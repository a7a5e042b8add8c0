#include "train_driver.h"

#include "stored_kinds.h"

namespace veyl::personnel_file {

namespace {

using day_document::FieldTypeError;

// Each text once, in first-seen order.
QStringList setOf(const QStringList& members)
{
    QStringList out;
    for (const QString& member : members) {
        if (!out.contains(member))
            out.append(member);
    }
    return out;
}

struct DriverFields : kinds::Fields {
    QStringList set(const char* key) const { return setOf(kinds::TextList::read(at(key), name(key), {})); }
    const VeylMap* mapAt(const char* key) const
    {
        const VeylValue& v = at(key);
        if (v.isNull())
            return nullptr;
        if (!v.isMap())
            throw FieldTypeError(name(key), QStringLiteral("Map"), v);
        return &v.toMap();
    }
    TrainDriver::Pairs<QString> textMap(const char* key) const
    {
        TrainDriver::Pairs<QString> out;
        if (const VeylMap* m = mapAt(key)) {
            for (const auto& [k, v] : *m) {
                if (!v.isText())
                    throw FieldTypeError(name(key) + u'.' + k, QStringLiteral("Text"), v);
                out.append({k, v.toText()});
            }
        }
        return out;
    }
    TrainDriver::Pairs<QStringList> listMap(const char* key) const
    {
        TrainDriver::Pairs<QStringList> out;
        if (const VeylMap* m = mapAt(key)) {
            for (const auto& [k, v] : *m) {
                const QString path = name(key) + u'.' + k;
                if (!v.isList())
                    throw FieldTypeError(path, QStringLiteral("Liste"), v);
                out.append({k, kinds::TextList::read(v, path, {})});
            }
        }
        return out;
    }
};

VeylValue listValue(const QStringList& values)
{
    VeylList list;
    list.reserve(size_t(values.size()));
    for (const QString& v : values)
        list.emplace_back(v);
    return VeylValue(std::move(list));
}

VeylValue dateValue(const std::optional<DateTime>& date)
{
    return date ? day_document::Timestamp::fromDate(*date).toValue() : VeylValue();
}

template <typename T>
void take(T& field, const std::optional<T>& given)
{
    if (given)
        field = *given;
}

void takeSet(QStringList& field, const std::optional<QStringList>& given)
{
    if (given)
        field = setOf(*given);
}

} // namespace

TrainDriver TrainDriver::fromFirestore(const QString& id, const std::optional<VeylMap>& data)
{
    const VeylMap empty;
    const DriverFields r{{data ? *data : empty}};
    TrainDriver d;
    d.id = id;
    d.firstName = r.text("firstName");
    d.lastName = r.text("lastName");
    d.function = r.text("function");
    d.isInstructor = kinds::Flag::read(r.at("isInstructor"), QStringLiteral("isInstructor"), false);
    d.birthDate = r.date("birthDate");
    d.phoneNumber = r.text("phoneNumber");
    d.email = r.text("email");
    d.nextRunOverrideDate = r.date("nextRunOverrideDate");
    d.tenantId = r.optionalText("tenantId");
    d.firebaseUserId = r.text("firebaseUserId");
    d.profileImageUrl = r.optionalText("profileImageUrl");
    d.qualificationDocuments = r.textMap("qualificationDocuments");
    d.licenseNumber = r.text("licenseNumber");
    d.licenseValidUntil = r.date("licenseValidUntil");
    d.customerApprovals = r.set("customerApprovals");
    d.medicalFitnessUntil = r.date("medicalFitnessUntil");
    d.medicalFitnessIntervalYears = kinds::StrictWhole::read(r.at("medicalFitnessIntervalYears"),
                                                             QStringLiteral("medicalFitnessIntervalYears"), 3);
    d.psychologicalFitnessDate = r.date("psychologicalFitnessDate");
    d.nextMedicalFitnessAppointment = r.date("nextMedicalFitnessAppointment");
    d.operationalProcedures = r.listMap("operationalProcedures");
    d.brakeCertifications = r.set("brakeCertifications");
    d.wagonInspectorCertifications = r.set("wagonInspectorCertifications");
    d.ggvseb = r.text("ggvseb");
    d.trainControlSystems = r.set("trainControlSystems");
    d.etcsLevel = r.text("etcsLevel");
    d.crossBorderRoutes = r.textMap("crossBorderRoutes");
    d.tractionTypes = r.set("tractionTypes");
    d.vehicleSeries = r.set("vehicleSeries");
    d.technicalTraining = r.set("technicalTraining");
    return d;
}

VeylMap TrainDriver::toFirestore() const
{
    const auto textMapValue = [](const Pairs<QString>& pairs) {
        VeylMap m;
        for (const auto& [k, v] : pairs)
            m.insert(k, v);
        return m;
    };
    VeylMap procedures;
    for (const auto& [k, v] : operationalProcedures)
        procedures.insert(k, listValue(v));

    VeylMap map{
        {QStringLiteral("firstName"), firstName},
        {QStringLiteral("lastName"), lastName},
        {QStringLiteral("function"), function},
        {QStringLiteral("isInstructor"), isInstructor},
    };
    if (birthDate)
        map.insert(QStringLiteral("birthDate"), dateValue(birthDate));
    map.insert(QStringLiteral("phoneNumber"), phoneNumber);
    map.insert(QStringLiteral("email"), email);
    map.insert(QStringLiteral("licenseNumber"), licenseNumber);
    map.insert(QStringLiteral("licenseValidUntil"), dateValue(licenseValidUntil));
    map.insert(QStringLiteral("customerApprovals"), listValue(customerApprovals));
    map.insert(QStringLiteral("medicalFitnessUntil"), dateValue(medicalFitnessUntil));
    map.insert(QStringLiteral("medicalFitnessIntervalYears"), medicalFitnessIntervalYears);
    map.insert(QStringLiteral("psychologicalFitnessDate"), dateValue(psychologicalFitnessDate));
    map.insert(QStringLiteral("operationalProcedures"), procedures);
    map.insert(QStringLiteral("brakeCertifications"), listValue(brakeCertifications));
    map.insert(QStringLiteral("wagonInspectorCertifications"), listValue(wagonInspectorCertifications));
    map.insert(QStringLiteral("ggvseb"), ggvseb);
    map.insert(QStringLiteral("trainControlSystems"), listValue(trainControlSystems));
    map.insert(QStringLiteral("etcsLevel"), etcsLevel);
    map.insert(QStringLiteral("crossBorderRoutes"), textMapValue(crossBorderRoutes));
    map.insert(QStringLiteral("tractionTypes"), listValue(tractionTypes));
    map.insert(QStringLiteral("vehicleSeries"), listValue(vehicleSeries));
    map.insert(QStringLiteral("technicalTraining"), listValue(technicalTraining));
    map.insert(QStringLiteral("nextRunOverrideDate"), dateValue(nextRunOverrideDate));
    map.insert(QStringLiteral("nextMedicalFitnessAppointment"), dateValue(nextMedicalFitnessAppointment));
    map.insert(QStringLiteral("tenantId"), tenantId ? VeylValue(*tenantId) : VeylValue());
    map.insert(QStringLiteral("firebaseUserId"), firebaseUserId);
    map.insert(QStringLiteral("profileImageUrl"), profileImageUrl ? VeylValue(*profileImageUrl) : VeylValue());
    map.insert(QStringLiteral("qualificationDocuments"), textMapValue(qualificationDocuments));
    return map;
}

TrainDriver TrainDriver::copyWith(const Changes& c) const
{
    TrainDriver d = *this;
    take(d.firstName, c.firstName);
    take(d.lastName, c.lastName);
    take(d.function, c.function);
    take(d.isInstructor, c.isInstructor);
    if (c.birthDate)
        d.birthDate = c.birthDate;
    take(d.phoneNumber, c.phoneNumber);
    take(d.email, c.email);
    if (c.nextRunOverrideDate)
        d.nextRunOverrideDate = c.nextRunOverrideDate;
    if (c.tenantId)
        d.tenantId = c.tenantId;
    take(d.firebaseUserId, c.firebaseUserId);
    if (c.profileImageUrl)
        d.profileImageUrl = c.profileImageUrl;
    take(d.qualificationDocuments, c.qualificationDocuments);
    take(d.licenseNumber, c.licenseNumber);
    take(d.licenseValidUntil, c.licenseValidUntil);
    takeSet(d.customerApprovals, c.customerApprovals);
    take(d.medicalFitnessUntil, c.medicalFitnessUntil);
    take(d.medicalFitnessIntervalYears, c.medicalFitnessIntervalYears);
    take(d.psychologicalFitnessDate, c.psychologicalFitnessDate);
    take(d.nextMedicalFitnessAppointment, c.nextMedicalFitnessAppointment);
    take(d.operationalProcedures, c.operationalProcedures);
    takeSet(d.brakeCertifications, c.brakeCertifications);
    takeSet(d.wagonInspectorCertifications, c.wagonInspectorCertifications);
    take(d.ggvseb, c.ggvseb);
    takeSet(d.trainControlSystems, c.trainControlSystems);
    take(d.etcsLevel, c.etcsLevel);
    take(d.crossBorderRoutes, c.crossBorderRoutes);
    takeSet(d.tractionTypes, c.tractionTypes);
    takeSet(d.vehicleSeries, c.vehicleSeries);
    takeSet(d.technicalTraining, c.technicalTraining);
    return d;
}

} // namespace veyl::personnel_file
