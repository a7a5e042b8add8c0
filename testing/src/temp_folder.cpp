#include "temp_folder.h"

namespace veyl::testing {

TempFolder::TempFolder() = default;

} // namespace veyl::testing
