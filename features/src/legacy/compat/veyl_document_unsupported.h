#pragma once

#include "errors/errors.h"

namespace veyl {

// The document reader's failure for a document it cannot read; the message
// is shown to the user as it is.
class VeylDocumentUnsupported : public VeylError {
public:
    using VeylError::VeylError;
};

} // namespace veyl
