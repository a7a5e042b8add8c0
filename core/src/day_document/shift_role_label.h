#pragma once

#include <QString>

#include <optional>

namespace veyl::day_document {

struct ShiftSpecificData;
enum class ServiceType;

// The role in which a person is deployed on a planned run; stored by name.
enum class EinsatzRolle { lokfuehrer, kastelor };

QString name(EinsatzRolle role);
std::optional<EinsatzRolle> einsatzRolleFrom(const QString& stored);

// The word or two that says what a shift was, for the role column of
// printed and displayed rosters. The driver view reads the service type; the
// Kastelor view (wagon inspectors) reads mostly the free texts.
namespace ShiftRoleLabel {
// extraText: remarks of the day or of the shift that the caller adds to the search.
QString forShift(const ShiftSpecificData& shift, bool driverView, const QString& extraText = {});
// "Dienstart" for the driver view, "Tätigkeit" otherwise.
QString columnTitle(bool driverView);
// The label of a service type in both views.
QString serviceTypeLabel(ServiceType type);
} // namespace ShiftRoleLabel

} // namespace veyl::day_document
