/*
 * Builds a FontSources. add_face reads a font file whole, checks that FreeType opens it as a face
 * with glyf outlines, keeps its bytes by path and files them under the family's slot for the
 * weight and style. load_installed checks that each extra folder exists and is a directory before
 * loading the shared fontconfig configuration. Each failure comes back as a FontSourceError whose
 * message names the path, with an errno value for unreadable ones. The filesystem queries take an
 * error_code, so they report problems instead of throwing.
 */
#include "fonts/font_sources.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "fonts/freetype_library.h"
#include "fonts/truetype_font.h"

namespace lorp {

namespace {

FontSourceError unreadable(const std::string& what, const std::string& path, int system_error) {
    return {FontSourceFailure::Unreadable,
            "Cannot read " + what + " '" + path + "': " + std::strerror(system_error), path,
            system_error};
}

// The whole file, or why it cannot be read.
std::optional<std::string> read_bytes(const std::string& path, FontSourceError& error) {
    std::error_code failure;
    // The error_code form turns a failed stat into a status that is not a regular file. So a
    // missing path gets ENOENT, a folder EISDIR, and anything else EINVAL.
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (!std::filesystem::is_regular_file(status)) {
        error = unreadable("font file", path,
                           !std::filesystem::exists(status)        ? ENOENT
                           : std::filesystem::is_directory(status) ? EISDIR
                                                                   : EINVAL);
        return std::nullopt;
    }
    // errno is cleared so that a stale value is not reported. A failure that sets none is reported
    // as EIO.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    if (!in || in.bad()) {
        error = unreadable("font file", path, errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// Why the bytes cannot serve as an embedded face, if they cannot.
std::optional<FontSourceError> check_face(const LoadedFont& font) {
    // Each check opens its own FreeType library, so adding faces needs no library from the caller.
    Result<FreeTypeLibrary> library = FreeTypeLibrary::create();
    if (!library) {
        return FontSourceError{FontSourceFailure::Unusable, display(library.error()),
                               font.file.path};
    }
    Result<TrueTypeFont> face = TrueTypeFont::from_bytes(library->get(), font.bytes, font.file);
    if (!face) {
        return FontSourceError{FontSourceFailure::Unusable, display(face.error()), font.file.path};
    }
    // Faces with CFF outlines open in FreeType but are refused here.
    if (!face->has_truetype_outlines()) {
        return FontSourceError{FontSourceFailure::Unusable,
                               "Cannot use font file '" + font.file.path +
                                   "': only TrueType outlines (glyf) can be embedded, not CFF",
                               font.file.path};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FontSourceError> FontSources::add_face(std::string_view family, FontWeight weight,
                                                     FontStyle style, const std::string& path) {
    std::shared_ptr<const LoadedFont> font;
    // A path already added reuses its bytes without being read or checked again. A file that
    // failed is not stored, so it is tried afresh the next time it is named.
    if (auto it = files_.find(path); it != files_.end()) {
        font = it->second;
    } else {
        FontSourceError error{};
        std::optional<std::string> bytes = read_bytes(path, error);
        if (!bytes) {
            return error;
        }
        // Always face index 0, so only the first face of a collection is used.
        auto loaded =
            std::make_shared<LoadedFont>(LoadedFont{FontFile{path, 0}, std::move(*bytes)});
        if (std::optional<FontSourceError> problem = check_face(*loaded)) {
            return problem;
        }
        font = std::move(loaded);
        files_.emplace(path, font);
    }
    // The family is stored bare, the way family() looks it up, so quoted and unquoted names share
    // one entry. A later add for the same slot replaces the earlier file.
    family = bare_family_name(family);
    auto it = families_.find(family);
    if (it == families_.end()) {
        it = families_.emplace(std::string(family), Faces{}).first;
    }
    it->second[face_slot(weight, style)] = std::move(font);
    return std::nullopt;
}

std::optional<FontSourceError> FontSources::load_installed(std::span<const std::string> folders) {
    for (const std::string& folder : folders) {
        std::error_code failure;
        // Every folder is checked before the configuration loads, and the first bad one is
        // returned, with ENOTDIR when it exists but is not a folder.
        if (!std::filesystem::is_directory(folder, failure)) {
            return unreadable("font folder", folder,
                              std::filesystem::exists(folder, failure) ? ENOTDIR : ENOENT);
        }
    }
    Result<std::shared_ptr<SharedFontConfig>> config = SharedFontConfig::load(folders);
    if (!config) {
        // A failed load is reported against the first folder, or against an empty path when none
        // were given.
        return FontSourceError{FontSourceFailure::Unreadable, display(config.error()),
                               folders.empty() ? std::string() : folders.front(), EIO};
    }
    installed_ = std::move(config).value();
    return std::nullopt;
}

const FontSources::Faces* FontSources::family(std::string_view name) const {
    const auto it = families_.find(bare_family_name(name));
    return it != families_.end() ? &it->second : nullptr;
}

const LoadedFont* FontSources::file(const FontFile& file) const {
    // add_face stores every file with index 0, so any other index cannot be among them.
    if (file.face_index != 0) {
        return nullptr;
    }
    const auto it = files_.find(file.path);
    return it != files_.end() ? it->second.get() : nullptr;
}

}  // namespace lorp
