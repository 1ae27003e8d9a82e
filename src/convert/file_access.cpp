#include "convert/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "types/number_text.h"
#include "types/utf8.h"

namespace lorp {

namespace {

IoFailure os_failure(int error_number) {
    IoFailure failure{std::system_category().message(error_number)};
    failure.text += " (os error ";
    append_integer(failure.text, error_number);
    failure.text += ')';
    return failure;
}

bool has_nul(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

IoFailure nul_in_name() {
    return IoFailure{"file name contained an unexpected NUL byte"};
}

// Closes on every path out of the reading and writing loops.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failure of the final flush can be reported.
    int close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::optional<IoFailure> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return os_failure(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return std::nullopt;
}

// A new file in the target's folder, named ".{target}.{unique}.tmp" so that it
// shows as hidden and cannot be taken for the target. Removed again when the
// object goes unless keep() was called.
class TemporaryFile {
public:
    static std::variant<TemporaryFile, IoFailure> beside(const std::string& target) {
        const std::size_t slash = target.rfind('/');
        const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
        // The target's name is shortened so the temporary one stays within
        // the system's limit on a name whenever the target's is.
        constexpr std::size_t kKeptNameBytes = 200;
        std::string prefix = target.substr(0, base);
        prefix += '.';
        prefix.append(target, base, kKeptNameBytes);
        prefix += '.';

        static std::atomic<std::uint64_t> counter{0};
        const auto clock =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        // Another process may hold a name; a few tries find a free one.
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string path = prefix;
            append_integer(path, static_cast<std::int64_t>(::getpid()));
            path += '-';
            append_integer(
                path, static_cast<std::int64_t>((clock + counter.fetch_add(1)) & 0xFFFFFFFFFFFF));
            path += ".tmp";
            int fd;
            do {
                fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            } while (fd < 0 && errno == EINTR);
            if (fd >= 0) {
                return TemporaryFile(std::move(path), fd);
            }
            if (errno != EEXIST) {
                return os_failure(errno);
            }
        }
        return os_failure(EEXIST);
    }

    TemporaryFile(TemporaryFile&& other) noexcept
        : path_(std::move(other.path_)), file_(other.file_.release()), keep_(other.keep_) {
        other.keep_ = true;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile() {
        if (!keep_) {
            file_.close();
            ::unlink(path_.c_str());
        }
    }

    const std::string& path() const { return path_; }
    FileDescriptor& file() { return file_; }
    void keep() { keep_ = true; }

private:
    TemporaryFile(std::string path, int fd) : path_(std::move(path)), file_(fd) {}

    std::string path_;
    FileDescriptor file_;
    bool keep_ = false;
};

}  // namespace

std::variant<std::string, IoFailure> read_whole_file(std::string_view path) {
    if (has_nul(path)) {
        return nul_in_name();
    }
    const std::string name(path);
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return os_failure(errno);
    }
    FileDescriptor file(fd);

    // The size is only a hint (the file may change, or not be a regular
    // file): read until the end, growing geometrically.
    struct stat info {};
    std::size_t hint = 0;
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        hint = static_cast<std::size_t>(info.st_size);
    }
    std::string content(std::max<std::size_t>(hint + 1, 8192), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return os_failure(errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

std::variant<std::string, IoFailure> read_utf8_file(std::string_view path) {
    std::variant<std::string, IoFailure> content = read_whole_file(path);
    if (const std::string* text = std::get_if<std::string>(&content);
        text && !is_valid_utf8(*text)) {
        return IoFailure{"stream did not contain valid UTF-8"};
    }
    return content;
}

std::optional<IoFailure> write_whole_file(std::string_view path, std::string_view bytes) {
    if (has_nul(path)) {
        return nul_in_name();
    }
    const std::string name(path);
    int fd;
    do {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return os_failure(errno);
    }
    FileDescriptor file(fd);
    if (std::optional<IoFailure> failure = write_all(file.get(), bytes)) {
        return failure;
    }
    if (file.close() != 0 && errno != EINTR) {
        return os_failure(errno);
    }
    return std::nullopt;
}

std::optional<IoFailure> replace_whole_file(std::string_view path, std::string_view bytes) {
    if (has_nul(path)) {
        return nul_in_name();
    }
    std::string name(path);
    struct stat target {};
    const bool exists = ::stat(name.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        // A device, pipe or socket takes the bytes as they come: there is no
        // file to swap in, and renaming over it would replace it.
        return write_whole_file(path, bytes);
    }
    // A symbolic link stays and the file it leads to is replaced.
    struct stat link {};
    if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(name.c_str(), nullptr)) {
            name = resolved;
            std::free(resolved);
        }
    }

    std::variant<TemporaryFile, IoFailure> created = TemporaryFile::beside(name);
    if (IoFailure* failure = std::get_if<IoFailure>(&created)) {
        return std::move(*failure);
    }
    TemporaryFile& temporary = std::get<TemporaryFile>(created);
    FileDescriptor& file = temporary.file();

    // Renaming keeps the new file's permissions, so an existing target's are
    // carried over; a new target gets those of any newly created file.
    if (exists && S_ISREG(target.st_mode)) {
        ::fchmod(file.get(), target.st_mode & 07777);
    }
    if (std::optional<IoFailure> failure = write_all(file.get(), bytes)) {
        return failure;
    }
    // On the disk before the rename makes it the target.
    if (::fsync(file.get()) != 0) {
        return os_failure(errno);
    }
    if (file.close() != 0 && errno != EINTR) {
        return os_failure(errno);
    }
    if (::rename(temporary.path().c_str(), name.c_str()) != 0) {
        return os_failure(errno);
    }
    temporary.keep();
    return std::nullopt;
}

bool is_directory(std::string_view path) {
    if (has_nul(path)) {
        return false;
    }
    struct stat info {};
    return ::stat(std::string(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace lorp
