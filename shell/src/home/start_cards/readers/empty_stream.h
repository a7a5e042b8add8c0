#pragma once

#include "repository/veyl_streams.h"

namespace veyl::start_cards::readers {

// What a reader delivers when there is no store or nobody is signed in.
using veyl::emptyListStream;

} // namespace veyl::start_cards::readers
