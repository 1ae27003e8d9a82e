#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lorp {

// Why a file could not be read or written: "{} (os error {})" with the
// system's description and error number, or one of the fixed texts
// "file name contained an unexpected NUL byte" and
// "stream did not contain valid UTF-8".
struct IoFailure {
    std::string text;
};

// The whole file at `path`, as it stands.
std::variant<std::string, IoFailure> read_whole_file(std::string_view path);

// The whole file at `path`, which must hold UTF-8 text.
std::variant<std::string, IoFailure> read_utf8_file(std::string_view path);

// Creates or truncates the file at `path` and writes `bytes` to it. Nothing on
// success.
std::optional<IoFailure> write_whole_file(std::string_view path, std::string_view bytes);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and
// renames it over `path`, so a reader sees the old file or the new one, never
// a part. A file already at `path` lends the new one its permissions; a
// symbolic link stays, and the file it leads to is replaced. On failure the
// new file is removed and whatever was at `path` is untouched. A device, pipe
// or socket at `path` is written to as write_whole_file does. Nothing on
// success.
std::optional<IoFailure> replace_whole_file(std::string_view path, std::string_view bytes);

// Whether `path` names a folder (following symbolic links).
bool is_directory(std::string_view path);

}  // namespace lorp
