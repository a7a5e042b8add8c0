#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::data_files {

// One operating point of "betriebsstellen_mit_koordinaten.json".
struct OperatingPoint {
    // "A"; may be absent.
    std::optional<QString> longName;
    // "B", the short code; "" when absent.
    QString shortName;
    std::optional<double> latitude;
    std::optional<double> longitude;

    bool operator==(const OperatingPoint&) const = default;
};

// The operating points shipped beside the program, in file order.
namespace OperatingPoints {

inline constexpr const char* kFileName = "betriebsstellen_mit_koordinaten.json";

// The entries of the list "bahnhof"; StateError when the text is no JSON
// object with such a list. Elements that are no objects are left out.
QList<OperatingPoint> read(const QByteArray& json);
// The shipped file (folder as for readShippedFile).
QList<OperatingPoint> load(const QString& folder = {});
// The long name of the first entry whose short code, trimmed and in upper
// case, equals the code trimmed and in upper case.
std::optional<QString> longNameOf(const QList<OperatingPoint>& points, const QString& code);

} // namespace OperatingPoints

} // namespace veyl::data_files
