/*
 * Builds a PDF file's settings from DocumentOptions. Absent metadata and the bookmark tree are
 * taken from the document's front matter when from_document is set. Either password sets up
 * AES-256 encryption with fresh secrets. Also finds the installed face that stands in for
 * Helvetica.
 */
#include "convert/formatter_document.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fo/front_matter.h"
#include "fonts/font_aliases.h"
#include "fonts/system_fonts.h"
#include "render/pdf/crypto_primitives.h"
#include "render/pdf/standard_security.h"

namespace lorp {

namespace {

// A password nobody is told: 32 random bytes in hexadecimal, so it is UTF-8.
std::string random_password() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string password;
    for (char c : random_bytes(32)) {
        const auto byte = static_cast<unsigned char>(c);
        // Two hex digits per byte, high nibble first: 0xA7 becomes "a7", so 32 bytes make 64
        // characters.
        password += kDigits[byte >> 4];
        password += kDigits[byte & 0x0F];
    }
    return password;
}

std::optional<std::string> either(const std::optional<std::string>& given,
                                  std::optional<std::string>& from_document) {
    // A value given in the options wins; otherwise the document's value is moved out, so each
    // front-matter field is read at most once.
    return given ? given : std::move(from_document);
}

}  // namespace

DocumentSettings document_settings(std::string_view fo, const DocumentOptions& options) {
    // Without from_document the front matter is empty, so every field is exactly what the options
    // give.
    FrontMatter matter = options.from_document ? read_front_matter(fo) : FrontMatter{};
    DocumentSettings settings;
    settings.title = either(options.title, matter.title);
    settings.author = either(options.author, matter.creator);
    settings.subject = either(options.subject, matter.description);
    settings.lang = either(options.language, matter.language);
    if (matter.bookmarks) {
        std::vector<PdfBookmark>& bookmarks = settings.bookmarks.emplace();
        bookmarks.reserve(matter.bookmarks->size());
        for (FrontMatterBookmark& bookmark : *matter.bookmarks) {
            bookmarks.push_back(PdfBookmark{std::move(bookmark.title), std::move(bookmark.target),
                                            bookmark.depth, bookmark.open});
        }
    }
    settings.pdf_a = options.pdf_a;
    // A missing user password becomes the empty one; a missing owner password becomes a random
    // one. New secrets are drawn on every call, so two runs give different keys.
    if (options.user_password || options.owner_password) {
        settings.encryption =
            aes256_security(options.user_password.value_or(""),
                            options.owner_password ? *options.owner_password : random_password(),
                            pdf_permission_flags(options.permissions), Aes256Secrets::random());
    }
    if (settings.pdf_a || settings.encryption) {
        // The MD5 of the FO text, so the same document always gets the same file identifier.
        settings.file_id = md5(fo);
    }
    return settings;
}

std::optional<std::string> helvetica_stand_in(const FontSources& sources) {
    const std::optional<std::string_view> family =
        metric_compatible_family(Core14Family::Helvetica);
    if (!family) {
        return std::nullopt;
    }
    SystemFonts installed;
    // Shares the sources' list of installed fonts when there is one, instead of building its own.
    if (sources.installed()) {
        installed.share(sources.installed());
    }
    std::optional<FontFile> file = installed.find(*family, kNormalWeight, FontStyle::Normal);
    // Only a path is returned, which carries no face index, so a face that is not first in its
    // file is refused.
    if (!file || file->face_index != 0) {
        return std::nullopt;
    }
    return std::move(file->path);
}

}  // namespace lorp
