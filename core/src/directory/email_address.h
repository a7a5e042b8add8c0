#pragma once

#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::directory {

// The one rule by which the system cleans and checks an e-mail address.
namespace EmailAddress {

// Longest address accepted, in characters.
inline constexpr qsizetype kMaxLength = 200;

// Trimmed, without a leading "mailto:" (any case), trimmed again, lower case.
QString normalize(const QString& text);
// Something@something.something without white space or a second at sign, at
// most 200 characters. Does not normalise.
bool isValid(const QString& text);
// The normalised address of a text when it is valid; none for anything else,
// including values that are not texts.
std::optional<QString> tryParse(const VeylValue& value);

} // namespace EmailAddress

} // namespace veyl::directory
