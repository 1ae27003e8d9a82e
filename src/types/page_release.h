#pragma once

#include <cstddef>

namespace lorp {

// Gives the whole memory pages inside [data, data + bytes) back to the system
// at once, while the allocation that holds them stays valid: reading them
// afterwards gives unspecified bytes (zeros on Linux), writing them is fine.
// For a large buffer whose front has been consumed and is no longer read.
// Where the system offers no such call, nothing happens.
void release_pages(const void* data, std::size_t bytes);

}  // namespace lorp
