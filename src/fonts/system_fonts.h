#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "error/result.h"

#include "fonts/font_file.h"
#include "fonts/font_style.h"

struct _FcConfig;

namespace lorp {

// A fontconfig configuration loaded once and queried by several
// conversions, from any thread, one query at a time.
class SharedFontConfig {
public:
    // The system's configuration with the fonts of `folders` added. With
    // folders it is loaded now, failing naming the first one fontconfig
    // cannot read; without, at the first query, and a system without
    // fontconfig then has no installed fonts.
    static Result<std::shared_ptr<SharedFontConfig>> load(std::span<const std::string> folders);
    ~SharedFontConfig();
    SharedFontConfig(const SharedFontConfig&) = delete;
    SharedFontConfig& operator=(const SharedFontConfig&) = delete;

private:
    friend class SystemFonts;
    SharedFontConfig() = default;
    // The configuration, loaded the first time; the caller holds mutex_.
    _FcConfig* get();

    _FcConfig* config_ = nullptr;
    bool loaded_ = false;
    std::mutex mutex_;  // held through each query
};

// The TrueType and OpenType faces installed on the system, through a
// fontconfig configuration of its own, loaded on the first query, or
// through a shared one.
class SystemFonts {
public:
    SystemFonts();
    ~SystemFonts();
    SystemFonts(SystemFonts&&) noexcept;
    SystemFonts& operator=(SystemFonts&&) noexcept;

    // Queries go to `shared` from now on.
    void share(std::shared_ptr<SharedFontConfig> shared) { shared_ = std::move(shared); }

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
    // The shared configuration's lock, or none for one of its own.
    std::unique_lock<std::mutex> lock();

    std::unique_ptr<_FcConfig, Release> config_;
    bool loaded_ = false;  // whether loading was tried; it fails on a system without fontconfig
    std::shared_ptr<SharedFontConfig> shared_;
};

}  // namespace lorp
