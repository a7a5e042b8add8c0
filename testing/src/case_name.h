#pragma once

#include <QString>

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace veyl::testing {

// A row name of a table of cases as a valid test name: letters, digits and
// underscores stay, every other byte becomes "_", an empty name is "_".
// GoogleTest refuses other characters in the names of parametrised tests.
inline std::string caseName(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            c = '_';
    }
    return out.empty() ? std::string("_") : out;
}

inline std::string caseName(const char* name)
{
    return caseName(std::string_view(name ? name : ""));
}

inline std::string caseName(const QString& name)
{
    return caseName(std::string_view(name.toStdString()));
}

// Names each row of INSTANTIATE_TEST_SUITE_P after its `name` member:
//   INSTANTIATE_TEST_SUITE_P(cases, MyTest, ::testing::ValuesIn(kCases), veyl::testing::RowName());
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return caseName(info.param.name);
    }
};

// Prints a row of a table of cases by its name when a test of it fails;
// brought in beside the row type with `using veyl::testing::PrintTo;`.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* os)
{
    if constexpr (std::is_same_v<std::decay_t<decltype(row.name)>, QString>)
        *os << row.name.toStdString();
    else
        *os << row.name;
}

} // namespace veyl::testing
