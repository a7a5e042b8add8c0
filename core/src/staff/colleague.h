#pragma once

#include <QString>

#include <optional>

namespace veyl::staff {

// The function of a colleague; the stored code is the value's own name.
enum class ColleagueFunction { trainDriver, wagonInspector, shunter, other };

QString code(ColleagueFunction function);
// Exact match of the stored code, case included; `other` for anything else.
ColleagueFunction parseColleagueFunction(const std::optional<QString>& stored);

// One entry of the tenant's colleague directory ("kollegen"), which is
// written only outside the application.
struct Colleague {
    QString id;
    QString displayName;
    ColleagueFunction function = ColleagueFunction::other;
    bool deployable = false;

    bool operator==(const Colleague&) const = default;
    QString toString() const;
};

std::size_t qHash(const Colleague& colleague, std::size_t seed = 0);

} // namespace veyl::staff
