#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fonts/family_name.h"
#include "fonts/font_file.h"
#include "fonts/font_style.h"
#include "fonts/system_fonts.h"

namespace lorp {

// A font file read into memory once, for every conversion that uses it.
struct LoadedFont {
    FontFile file;
    std::string bytes;
};

// Why a font file or folder given by name cannot serve.
enum class FontSourceFailure {
    Unreadable,  // missing, not a file or folder, or not readable
    Unusable,    // read, but no TrueType or OpenType face that can be embedded
};
struct FontSourceError {
    FontSourceFailure kind;
    std::string message;  // names the file or folder
    std::string path;
    int system_error = 0;  // the errno value of an Unreadable one
};

// The faces a caller names for font families, and the folders searched
// beside the installed fonts. Made once, then only read, so conversions on
// several threads share it; each file is read and checked when it is added.
class FontSources {
public:
    // A family's faces by face_slot; empty slots are left to the others.
    using Faces = std::array<std::shared_ptr<const LoadedFont>, 4>;

    // Makes the file at `path` the family's face for the weight and style.
    // A file named twice is read once.
    std::optional<FontSourceError> add_face(std::string_view family, FontWeight weight,
                                            FontStyle style, const std::string& path);
    // The installed fonts' configuration with `folders` added, loaded once
    // for every conversion: now when there are folders, else at the first
    // query (see SharedFontConfig::load).
    std::optional<FontSourceError> load_installed(std::span<const std::string> folders);

    // The faces given for a family (case-insensitive), or null.
    const Faces* family(std::string_view name) const;
    // The file's bytes when it was added here, or null.
    const LoadedFont* file(const FontFile& file) const;
    const std::shared_ptr<SharedFontConfig>& installed() const { return installed_; }

private:
    std::unordered_map<std::string, Faces, FamilyNameHash, FamilyNameEqual> families_;
    std::unordered_map<std::string, std::shared_ptr<const LoadedFont>> files_;  // by path
    std::shared_ptr<SharedFontConfig> installed_;
};

}  // namespace lorp
