/*
 * Turns an external-graphic source into loaded, checked image bytes. load sends data: URIs to
 * load_data and everything else through resolve, which takes only plain paths and file: URIs and
 * yields a canonical path inside the base folder; that file is then opened, checked and read. Both
 * routes end in keep, which rewrites the bytes as plain PNG where needed, reads the image header,
 * applies the pixel limit and stores the graphic in by_path_. Entries are keyed by canonical path
 * or by the whole data: reference, so a repeated source returns the stored object.
 */
#include "layout/paged/graphic_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

#include "image/image_probe.h"
#include "image/plain_png.h"
#include "types/ascii_case.h"
#include "types/base64.h"
#include "types/hex_digit.h"
#include "types/uri_reference.h"
#include "types/white_space.h"

namespace lorp {

namespace {

// Every refusal message quotes the source as written, not the resolved path.
ConversionError refused(std::string_view src, std::string_view why) {
    std::string message = "External graphic refused: \"";
    message += src;
    message += "\" ";
    message += why;
    return ConversionError::generic(std::move(message));
}

// A 64-bit value has at most 20 decimal digits, so the 24-character buffer always holds it.
void append_number(std::string& out, std::uint64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Only `a` is lowercased, so `b` must already be lowercase, as every literal passed here is.
bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

// The scheme of a URI ("http" in "http://..."), or empty for a plain path.
std::string percent_decoded(std::string_view text) {
    // Each %XX with two hex digits becomes one byte, so "a%20b" gives "a b". A '%' without two
    // valid hex digits after it is kept as it stands.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_digit_value(text[i + 1]);
            const int low = hex_digit_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The canonical absolute form of an existing path, or nothing.
std::optional<std::string> real_path(const std::string& path) {
    // realpath allocates the result when given null, which is why it is freed here. It resolves
    // links and "..", and it fails when the path does not exist.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return std::nullopt;
    }
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// The prefix must be followed by '/', so "/base/dirx" is not inside "/base/dir", and the folder
// itself does not count as inside itself. The root folder holds every path.
bool is_inside(std::string_view path, std::string_view folder) {
    if (folder == "/") {
        return true;
    }
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

}  // namespace

GraphicSource::GraphicSource(GraphicLimits limits) : limits_(std::move(limits)) {}

Result<std::string> GraphicSource::resolve(std::string_view src, std::string_view reference) {
    std::string path;
    const std::string_view scheme = uri_scheme(reference);
    if (scheme.empty()) {
        path = std::string(reference);
    } else if (ascii_iequal(scheme, "file")) {
        std::string_view rest = reference.substr(scheme.size() + 1);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string_view host = rest.substr(0, slash);
            if (!host.empty() && !ascii_iequal(host, "localhost")) {
                return refused(src, "is on another host");
            }
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        }
        path = percent_decoded(rest);
    } else if (ascii_iequal(scheme, "http") || ascii_iequal(scheme, "https") ||
               ascii_iequal(scheme, "ftp")) {
        return refused(src, "is a network address");
    } else {
        return refused(src, "uses a scheme other than file:");
    }
    if (path.empty()) {
        return refused(src, "names no file");
    }

    // The base folder is resolved once, on first use, and is "." when none is configured. Later
    // calls reuse `base_`.
    if (base_.empty()) {
        const std::string base = limits_.base_dir.empty() ? std::string(".") : limits_.base_dir;
        std::optional<std::string> resolved = real_path(base);
        if (!resolved) {
            std::string message = "External graphic base folder not found: \"";
            message += base;
            message += '"';
            return ConversionError::generic(std::move(message));
        }
        base_ = std::move(*resolved);
    }
    if (path.front() != '/') {
        path = base_ + "/" + path;
    }
    // Resolving after the join lets links and ".." settle first, so the containment check sees
    // where the file really lies.
    std::optional<std::string> resolved = real_path(path);
    if (!resolved) {
        std::string message = "External graphic not found: \"";
        message += src;
        message += '"';
        return ConversionError::generic(std::move(message));
    }
    if (!is_inside(*resolved, base_)) {
        return refused(src, "lies outside the base folder");
    }
    return std::move(*resolved);
}

// The cache is checked only after resolving, so two spellings of one file share a single entry.
Result<const LoadedGraphic*> GraphicSource::load(std::string_view src) {
    const std::string_view reference = uri_reference(src);
    if (ascii_iequal(uri_scheme(reference), "data")) {
        return load_data(src, reference);
    }
    Result<std::string> path = resolve(src, reference);
    if (!path) {
        return std::move(path).error();
    }
    if (auto found = by_path_.find(*path); found != by_path_.end()) {
        return static_cast<const LoadedGraphic*>(found->second.get());
    }

    // Opened without following links or blocking on a pipe, then checked
    // through the descriptor, so what is checked is what is read.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return refused(src, "cannot be opened");
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // S_ISREG turns away directories, devices and FIFOs. O_NONBLOCK on open keeps a FIFO from
    // stalling before it is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return refused(src, "is not a regular file");
    }
    // The size is checked before the buffer is allocated, so an oversized file is never read.
    if (static_cast<std::uint64_t>(info.st_size) > limits_.max_bytes) {
        std::string why = "is larger than ";
        append_number(why, limits_.max_bytes);
        why += " bytes";
        return refused(src, why);
    }
    auto graphic = std::make_unique<LoadedGraphic>();
    graphic->bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (filled < graphic->bytes.size()) {
        const ssize_t got =
            ::read(fd, graphic->bytes.data() + filled, graphic->bytes.size() - filled);
        // A read interrupted by a signal is retried. A return of 0 before the buffer is full, as
        // when the file shrinks after fstat, is refused like an error.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return refused(src, "cannot be read");
        }
        filled += static_cast<std::size_t>(got);
    }

    return keep(src, std::move(*path), std::move(graphic));
}

// data:[<media type>][;base64],<data>; the media type is not trusted, the
// bytes say what they are.
Result<const LoadedGraphic*> GraphicSource::load_data(std::string_view src,
                                                      std::string_view reference) {
    // data: graphics are cached under the whole reference text, so only identical URIs share an
    // entry.
    if (auto found = by_path_.find(std::string(reference)); found != by_path_.end()) {
        return static_cast<const LoadedGraphic*>(found->second.get());
    }
    const std::size_t comma = reference.find(',');
    if (comma == std::string_view::npos) {
        return refused(src, "is a data: URI without data");
    }
    // The header is what lies between "data:", five characters, and the first comma. Base64 is
    // detected by a case-insensitive ";base64" at the end of the header; for example,
    // "data:image/png;base64,..." has the header "image/png;base64".
    const std::string_view header = reference.substr(5, comma - 5);
    const bool base64 =
        header.size() >= 7 && ascii_iequal(header.substr(header.size() - 7), ";base64");
    // The data is percent-decoded first. Base64 text is decoded after that, and any other data is
    // taken byte for byte.
    const std::string text = percent_decoded(reference.substr(comma + 1));
    auto graphic = std::make_unique<LoadedGraphic>();
    if (base64) {
        std::optional<std::vector<std::uint8_t>> bytes = decode_base64(text);
        if (!bytes) {
            return refused(src, "holds data that is not base64");
        }
        graphic->bytes = std::move(*bytes);
    } else {
        graphic->bytes.assign(text.begin(), text.end());
    }
    // The byte limit applies to the decoded bytes, not to the length of the URI.
    if (graphic->bytes.size() > limits_.max_bytes) {
        std::string why = "is larger than ";
        append_number(why, limits_.max_bytes);
        why += " bytes";
        return refused(src, why);
    }
    return keep(src, std::string(reference), std::move(graphic));
}

// Nothing is stored until every check passes, so a source that fails here is tried afresh on its
// next load.
Result<const LoadedGraphic*> GraphicSource::keep(std::string_view src, std::string key,
                                                 std::unique_ptr<LoadedGraphic> graphic) {
    const auto failed = [&](const ConversionError& error) {
        std::string message = "External graphic \"";
        message += src;
        message += "\": ";
        message += display(error);
        return ConversionError::generic(std::move(message));
    };
    // GIF, TIFF, BMP, palette and other than 8-bit PNG become plain PNG once, here, so
    // every renderer takes them as it takes any PNG.
    Result<std::optional<std::vector<std::uint8_t>>> plain =
        plain_png(graphic->bytes, limits_.max_pixels);
    if (!plain) {
        return failed(plain.error());
    }
    // An empty result means the bytes are already in a form renderers take, and they are kept as
    // they are.
    if (*plain) {
        graphic->bytes = std::move(**plain);
    }
    Result<ImageHeader> header = read_image_header(graphic->bytes);
    if (!header) {
        return failed(header.error());
    }
    // The product is taken in 64 bits so that two large sides do not wrap before they are compared
    // with the limit.
    const std::uint64_t pixels = std::uint64_t{header->width} * header->height;
    if (pixels > limits_.max_pixels) {
        std::string why = "has ";
        append_number(why, pixels);
        why += " pixels, more than ";
        append_number(why, limits_.max_pixels);
        return refused(src, why);
    }
    graphic->header = std::move(header).value();
    // The pointer is taken before the unique_ptr moves into the map. The object itself does not
    // move, and by_path_ owns it from here on.
    const LoadedGraphic* out = graphic.get();
    by_path_.emplace(std::move(key), std::move(graphic));
    return out;
}

}  // namespace lorp
