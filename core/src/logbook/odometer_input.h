#pragma once

#include <QString>

#include <optional>

namespace veyl::logbook {

enum class OdometerInputError { empty, notWholeKilometers, tooLarge };

// A typed odometer reading: whole kilometres, or why the text is not one.
class OdometerReading {
public:
    static OdometerReading ofKm(qint64 km) { return OdometerReading(km, std::nullopt); }
    static OdometerReading ofError(OdometerInputError error) { return OdometerReading(0, error); }

    bool isValid() const { return !m_error; }
    // 0 when the reading is an error.
    qint64 km() const { return m_km; }
    const std::optional<OdometerInputError>& error() const { return m_error; }

    bool operator==(const OdometerReading&) const = default;

private:
    OdometerReading(qint64 km, std::optional<OdometerInputError> error) : m_km(km), m_error(error) {}
    qint64 m_km = 0;
    std::optional<OdometerInputError> m_error;
};

namespace OdometerInput {

// The highest reading accepted.
inline constexpr qint64 kMaxKm = 9'999'999;

// Plain digits, or digits grouped by three with ".", a blank, a no-break
// space or a narrow no-break space ("123.456", "123 456"). Decimals, letters
// and commas are not whole kilometres.
OdometerReading parse(const std::optional<QString>& text);
// Groups of three digits joined by ".": 1234567 → "1.234.567", -1500 → "-1.500".
QString format(qint64 km);

} // namespace OdometerInput

} // namespace veyl::logbook
