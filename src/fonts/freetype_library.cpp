/*
 * Starts a FreeType library instance, turning an FT_Init_FreeType failure into an error result,
 * and ends it with FT_Done_FreeType through the unique_ptr deleter.
 */
#include "fonts/freetype_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lorp {

Result<FreeTypeLibrary> FreeTypeLibrary::create() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return ConversionError::generic("Cannot start the FreeType font library");
    }
    return FreeTypeLibrary(library);
}

void FreeTypeLibrary::Release::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

}  // namespace lorp
