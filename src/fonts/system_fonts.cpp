/*
 * Finds installed TrueType and OpenType font files through fontconfig, either by family name or by
 * coverage of one character, at a requested weight and slant. Each query builds a request pattern,
 * applies the configuration's substitutions and defaults, then matches or sorts and reads the file
 * path and face index from the chosen pattern. A SystemFonts object uses a configuration it loads
 * on its first query, or a SharedFontConfig, whose mutex it holds for the whole query. Patterns,
 * font sets and charsets are held in unique_ptrs whose deleters call fontconfig's destroy
 * functions.
 */
#include "fonts/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>

namespace lorp {

namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetRelease {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct CharSetRelease {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

int slant_of(FontStyle style) {
    switch (style) {
        case FontStyle::Normal:
            return FC_SLANT_ROMAN;
        case FontStyle::Italic:
            return FC_SLANT_ITALIC;
        case FontStyle::Oblique:
            return FC_SLANT_OBLIQUE;
    }
    // Reached only by a value outside the listed enumerators.
    return FC_SLANT_ROMAN;
}

// A pattern asking for a scalable face of the weight and style.
Pattern request(FontWeight weight, FontStyle style) {
    Pattern pattern(FcPatternCreate());
    if (pattern) {
        // FcWeightFromOpenType converts a weight on the OpenType scale, such as 400 or 700, to
        // fontconfig's own weight scale.
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern.get(), FC_SLANT, slant_of(style));
        // This steers matching toward outline fonts but does not exclude others; sfnt_file does
        // the filtering by format.
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    }
    return pattern;
}

void substitute(FcConfig* config, FcPattern* pattern) {
    // The configuration's substitutions must run before the defaults fill in the properties the
    // request left unset, and both must run before matching or sorting.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
}

// The file of a matched face, when it is TrueType or OpenType.
std::optional<FontFile> sfnt_file(FcPattern* font) {
    FcChar8* format = nullptr;
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) {
        return std::nullopt;
    }
    const std::string_view kind(reinterpret_cast<const char*>(format));
    // Fontconfig reports glyf-based fonts as TrueType and OpenType fonts with CFF outlines as CFF;
    // any other format is turned away.
    if (kind != "TrueType" && kind != "CFF") {
        return std::nullopt;
    }
    // A missing or negative index falls back to the file's first face.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch || index < 0) {
        index = 0;
    }
    return FontFile{reinterpret_cast<const char*>(path), static_cast<std::uint32_t>(index)};
}

bool has_family(FcPattern* font, const FcChar8* family) {
    FcChar8* name = nullptr;
    // A font may list several family names, so each one is compared, ignoring case.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, family) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

Result<std::shared_ptr<SharedFontConfig>> SharedFontConfig::load(
    std::span<const std::string> folders) {
    std::shared_ptr<SharedFontConfig> shared(new SharedFontConfig());
    // Without folders nothing loads here; get() loads the system configuration at the first query.
    if (folders.empty()) {
        return shared;
    }
    // With folders, get() loads the configuration now, so the folders can be added to it.
    FcConfig* config = shared->get();
    if (config == nullptr) {
        return ConversionError::generic("Cannot load the fontconfig configuration");
    }
    for (const std::string& folder : folders) {
        // The first folder fontconfig refuses ends the load, and the SharedFontConfig is dropped,
        // destroying its configuration.
        if (!FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str()))) {
            return ConversionError::generic("Cannot read the font folder '" + folder + "'");
        }
    }
    return shared;
}

SharedFontConfig::~SharedFontConfig() {
    if (config_ != nullptr) {
        FcConfigDestroy(config_);
    }
}

FcConfig* SharedFontConfig::get() {
    if (!loaded_) {
        // The flag is set before loading so a failed load, which leaves null, is not tried again;
        // later calls keep returning null.
        loaded_ = true;
        config_ = FcInitLoadConfigAndFonts();
    }
    return config_;
}

SystemFonts::SystemFonts() = default;
SystemFonts::~SystemFonts() = default;
SystemFonts::SystemFonts(SystemFonts&&) noexcept = default;
SystemFonts& SystemFonts::operator=(SystemFonts&&) noexcept = default;

void SystemFonts::Release::operator()(_FcConfig* config) const {
    FcConfigDestroy(config);
}

FcConfig* SystemFonts::config() {
    // Once a shared configuration is set, it wins and this object's own configuration is never
    // loaded.
    if (shared_) {
        return shared_->get();
    }
    if (!loaded_) {
        loaded_ = true;
        config_.reset(FcInitLoadConfigAndFonts());
    }
    return config_.get();
}

std::unique_lock<std::mutex> SystemFonts::lock() {
    // An empty unique_lock holds no mutex, so queries on a configuration of this object's own take
    // no lock.
    return shared_ ? std::unique_lock<std::mutex>(shared_->mutex_) : std::unique_lock<std::mutex>();
}

std::optional<FontFile> SystemFonts::find(std::string_view family, FontWeight weight,
                                          FontStyle style) {
    // The lock comes before config() because SharedFontConfig::get loads lazily and needs the
    // mutex held.
    const std::unique_lock<std::mutex> held = lock();
    FcConfig* fc = config();
    Pattern pattern = request(weight, style);
    if (fc == nullptr || !pattern) {
        return std::nullopt;
    }
    const std::string name(family);
    const auto* name_bytes = reinterpret_cast<const FcChar8*>(name.c_str());
    FcPatternAddString(pattern.get(), FC_FAMILY, name_bytes);
    substitute(fc, pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(fc, pattern.get(), &result));
    // FcFontMatch returns some face even for an unknown family, so a name that none of the match's
    // families carry means it was a substitute and yields none.
    if (!match || !has_family(match.get(), name_bytes)) {
        return std::nullopt;
    }
    // A match in a non-sfnt format yields none, even when the family is installed.
    return sfnt_file(match.get());
}

std::optional<FontFile> SystemFonts::covering(char32_t code_point, FontWeight weight,
                                              FontStyle style) {
    const std::unique_lock<std::mutex> held = lock();
    FcConfig* fc = config();
    Pattern pattern = request(weight, style);
    std::unique_ptr<FcCharSet, CharSetRelease> wanted(FcCharSetCreate());
    if (fc == nullptr || !pattern || !wanted) {
        return std::nullopt;
    }
    FcCharSetAddChar(wanted.get(), code_point);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    substitute(fc, pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetRelease> fonts(
        FcFontSort(fc, pattern.get(), FcTrue, nullptr, &result));
    if (!fonts) {
        return std::nullopt;
    }
    // Sorted best first, coverage of the character weighing more than family.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcCharSet* charset = nullptr;
        // Sorting only ranks the fonts, so the character is checked again for each one.
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, code_point)) {
            // Covering fonts that are not TrueType or OpenType are skipped, and the search goes on
            // to the next.
            if (std::optional<FontFile> file = sfnt_file(fonts->fonts[i])) {
                return file;
            }
        }
    }
    return std::nullopt;
}

}  // namespace lorp
