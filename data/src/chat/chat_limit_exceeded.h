#pragma once

#include "errors/errors.h"

namespace veyl {

// A refused attachment (too large, the day's quota used up). The message is
// ready to be shown to the user as it is.
class ChatLimitExceeded : public VeylError {
public:
    using VeylError::VeylError;
};

} // namespace veyl
