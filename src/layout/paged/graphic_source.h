#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "error/result.h"
#include "image/image_info.h"

namespace lorp {

// What a conversion lets an fo:external-graphic read.
struct GraphicLimits {
    // Relative sources resolve against this folder, and nothing outside it is
    // read; empty means the working directory.
    std::string base_dir;
    std::uint64_t max_pixels = 50'000'000;
    std::uint64_t max_bytes = std::uint64_t{64} << 20;
};

// An image file read and checked.
struct LoadedGraphic {
    ImageHeader header;
    std::vector<std::uint8_t> bytes;
};

// Reads the files external graphics name, once each per conversion. A
// source is a path, a file: URI or a data: URI (base64 or percent-encoded),
// bare or in url(...), quoted or not. It is
// refused with an error naming it when it is a network address or another
// scheme, lies outside the base folder once links and ".." are resolved, is
// not a regular file (a device, a pipe, a folder), is larger than the byte
// limit, is neither PNG nor JPEG, or has more pixels than the limit.
class GraphicSource {
public:
    explicit GraphicSource(GraphicLimits limits);

    // The graphic, valid for the life of this source.
    Result<const LoadedGraphic*> load(std::string_view src);

private:
    Result<std::string> resolve(std::string_view src, std::string_view path);
    Result<const LoadedGraphic*> load_data(std::string_view src, std::string_view reference);
    // Checks what was read and keeps it under `key` (a path, or a data: URI).
    Result<const LoadedGraphic*> keep(std::string_view src, std::string key,
                                      std::unique_ptr<LoadedGraphic> graphic);

    GraphicLimits limits_;
    std::string base_;  // the base folder, resolved; empty until first needed
    std::unordered_map<std::string, std::unique_ptr<LoadedGraphic>> by_path_;  // by path or data: URI
};

}  // namespace lorp
