#pragma once

#include <memory>

#include "error/result.h"

struct FT_LibraryRec_;

namespace lorp {

// One FreeType library instance. Faces opened with it must be released
// before it is.
class FreeTypeLibrary {
public:
    static Result<FreeTypeLibrary> create();

    FT_LibraryRec_* get() const { return library_.get(); }

private:
    struct Release {
        void operator()(FT_LibraryRec_* library) const;
    };
    explicit FreeTypeLibrary(FT_LibraryRec_* library) : library_(library) {}

    std::unique_ptr<FT_LibraryRec_, Release> library_;
};

}  // namespace lorp
