#pragma once

// Font files of the Debian packages the test command installs
// (fonts-dejavu-core, fonts-liberation2).

namespace lorp::font_test {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBold =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kLiberationSerif =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
inline constexpr const char* kLiberationSerifBold =
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

}  // namespace lorp::font_test
