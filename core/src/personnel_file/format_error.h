#pragma once

#include "errors/errors.h"

namespace veyl::personnel_file {

// A stored personnel record that is readable by kind but not by content: a
// newer schema, a broken history, an unreadable item. The text names it.
class FormatError : public VeylError {
public:
    using VeylError::VeylError;
};

} // namespace veyl::personnel_file
