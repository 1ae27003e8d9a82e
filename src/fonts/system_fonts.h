#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "fonts/font_file.h"
#include "fonts/font_style.h"

struct _FcConfig;

namespace lorp {

// The TrueType and OpenType faces installed on the system, through a
// fontconfig configuration of its own, loaded on the first query.
class SystemFonts {
public:
    SystemFonts();
    ~SystemFonts();
    SystemFonts(SystemFonts&&) noexcept;
    SystemFonts& operator=(SystemFonts&&) noexcept;

    // The installed face of the family nearest the weight and style; none
    // when no installed family has that name (fontconfig's substitutes for
    // it do not count).
    std::optional<FontFile> find(std::string_view family, FontWeight weight, FontStyle style);

    // An installed face that has the character, nearest the weight and style.
    std::optional<FontFile> covering(char32_t code_point, FontWeight weight, FontStyle style);

private:
    struct Release {
        void operator()(_FcConfig* config) const;
    };
    _FcConfig* config();

    std::unique_ptr<_FcConfig, Release> config_;
    bool loaded_ = false;  // whether loading was tried; it fails on a system without fontconfig
};

}  // namespace lorp
