/*
 * Serialises PDF objects into a byte buffer and records each object's offset for the
 * cross-reference table. For an own-buffer target everything stays in bytes_. For other targets,
 * buffered bytes are passed on in chunks of about 64 KiB and copied into the caller's storage when
 * they fit. passed_ counts the bytes handed off so far. Objects open with begin_dictionary and
 * close through end_dictionary or one of the stream endings. While encryption is set, literal
 * strings and stream data are encrypted under the current object number. cross_reference_table and
 * then finish complete the file.
 */
#include "render/pdf/pdf_output.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include "render/pdf/flate.h"
#include "render/pdf/object_encryption.h"
#include "render/pdf/pdf_strings.h"
#include "types/huge_pages.h"
#include "types/number_text.h"
#include "types/page_release.h"

namespace lorp {

namespace {

// The buffer of a measure or storage target: big enough that passing it on
// costs little, small enough to stay in the cache.
constexpr std::size_t kPassOnSize = std::size_t{64} << 10;

}  // namespace

// offsets_ starts with one entry for object 0, so the offset of object k lands at index k.
PdfOutput::PdfOutput(std::size_t expected_size, StreamCompression compression, PdfTarget target)
    : offsets_{0}, compression_(compression), target_(target) {
    if (target_.kind == PdfTarget::Kind::OwnBuffer) {
        bytes_.reserve(expected_size);
        advise_huge_pages(bytes_.data(), bytes_.capacity());
    } else {
        bytes_.reserve(2 * kPassOnSize);
        advise_huge_pages(target_.storage.data(), target_.storage.size());
    }
}

// The test is arranged so no subtraction can wrap. With storage 100, passed 90 and bytes 20, it
// becomes 90 <= 80, which is false.
bool PdfOutput::fits(std::size_t bytes) const {
    // A file larger than its measure is never written past its storage: it
    // is cut short there, and its size tells the caller.
    return bytes <= target_.storage.size() && passed_ <= target_.storage.size() - bytes;
}

// With all false, bytes_ is passed on only once it reaches kPassOnSize, so small objects batch up.
void PdfOutput::pass_on(bool all) {
    if (target_.kind == PdfTarget::Kind::OwnBuffer || (!all && bytes_.size() < kPassOnSize)) {
        return;
    }
    if (target_.kind == PdfTarget::Kind::Storage && fits(bytes_.size())) {
        std::memcpy(target_.storage.data() + passed_, bytes_.data(), bytes_.size());
    }
    // passed_ advances even when the bytes are not copied, because storage is too small or the
    // target only counts. This keeps later offsets and the final size true.
    passed_ += bytes_.size();
    bytes_.clear();
}

void PdfOutput::payload(std::string_view data, bool data_spent) {
    if (target_.kind == PdfTarget::Kind::OwnBuffer) {
        bytes_.append(data);
        return;
    }
    // The buffered head is passed on first, so stream data bypasses bytes_ and still lands after
    // it.
    pass_on(true);
    if (target_.kind == PdfTarget::Kind::Storage && fits(data.size())) {
        char* const to = target_.storage.data() + passed_;
        if (!data_spent) {
            std::memcpy(to, data.data(), data.size());
        } else {
            // Steps end on 2 MiB boundaries of the source, so each releases
            // whole pages, huge ones included.
            constexpr std::size_t kStep = std::size_t{1} << 21;
            const auto base = reinterpret_cast<std::uintptr_t>(data.data());
            for (std::size_t at = 0; at < data.size();) {
                // Example: with base at 0x1FF000, the first boundary is 0x200000, so the first
                // step copies 0x1000 bytes and each later step copies 2 MiB.
                const std::uintptr_t boundary = ((base + at) | (kStep - 1)) + 1;
                const std::size_t end =
                    std::min(data.size(), static_cast<std::size_t>(boundary - base));
                std::memcpy(to + at, data.data() + at, end - at);
                release_pages(data.data() + at, end - at);
                at = end;
            }
        }
    }
    passed_ += data.size();
}

PdfOutput& PdfOutput::raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

PdfOutput& PdfOutput::integer(std::int64_t value) {
    append_integer(bytes_, value);
    return *this;
}

PdfOutput& PdfOutput::reference(std::size_t object) {
    append_integer(bytes_, static_cast<std::int64_t>(object));
    bytes_ += " 0 R";
    return *this;
}

PdfOutput& PdfOutput::shortest(double value) {
    append_shortest(bytes_, value);
    return *this;
}

PdfOutput& PdfOutput::fixed(double value, int decimals) {
    append_fixed(bytes_, value, decimals);
    return *this;
}

// Inside an object with encryption on, a string is written as hex of its ciphertext, keyed by that
// object's number. Outside an object it stays a plain literal.
PdfOutput& PdfOutput::literal(std::string_view text) {
    if (encryption_ != nullptr && current_object_ != 0) {
        append_hex_string(bytes_, encryption_->encrypt(current_object_, text));
        return *this;
    }
    append_literal_string(bytes_, text);
    return *this;
}

PdfOutput& PdfOutput::hex(std::string_view bytes) {
    append_hex_string(bytes_, bytes);
    return *this;
}

// Objects open one at a time, in rising number order. Skipped numbers become kFree, so opening 7
// after 4 marks 5 and 6 free. The offset is recorded after the pass-on and before the header is
// appended.
PdfOutput& PdfOutput::begin_dictionary(std::size_t object) {
    assert(object >= offsets_.size());
    assert(current_object_ == 0);
    pass_on(false);
    offsets_.resize(object, kFree);
    offsets_.push_back(size());
    current_object_ = object;
    integer(static_cast<std::int64_t>(object));
    bytes_ += " 0 obj\n<<\n";
    return *this;
}

PdfOutput& PdfOutput::end_dictionary() {
    assert(current_object_ != 0);
    bytes_ += ">>\nendobj\n";
    current_object_ = 0;
    return *this;
}

// The returned view may point into encrypted, so the caller must keep that string alive while it
// uses the view.
std::string_view PdfOutput::stored(std::string_view data, std::string& encrypted) const {
    if (encryption_ == nullptr) {
        return data;
    }
    encrypted = encryption_->encrypt(current_object_, data);
    return encrypted;
}

PdfOutput& PdfOutput::end_with_encoded_stream(std::string_view data, bool data_spent) {
    assert(current_object_ != 0);
    std::string encrypted;
    const std::string_view bytes = stored(data, encrypted);
    bytes_ += "/Length ";
    integer(static_cast<std::int64_t>(bytes.size()));
    // Ciphertext is a local copy, so it counts as spent and its pages may be released while it is
    // copied.
    return stream_data(bytes, data_spent || !encrypted.empty());
}

PdfOutput& PdfOutput::end_with_stream(std::string_view data, bool data_spent) {
    if (compression_ == StreamCompression::None) {
        return end_with_encoded_stream(data, data_spent);
    }
    bytes_ += "/Filter /FlateDecode\n";
    // The compressed data is a temporary string, so it is always spent.
    return end_with_encoded_stream(flate_compress(data), true);
}

PdfOutput& PdfOutput::end_with_font_file(std::string_view data) {
    assert(current_object_ != 0);
    std::string compressed;
    std::string_view program = data;
    if (compression_ == StreamCompression::Flate) {
        compressed = flate_compress(data);
        program = compressed;
        bytes_ += "/Filter /FlateDecode\n";
    }
    std::string encrypted;
    const std::string_view bytes = stored(program, encrypted);
    bytes_ += "/Length ";
    // /Length is the size of the stored bytes, after compression and encryption.
    integer(static_cast<std::int64_t>(bytes.size()));
    // /Length1 is the size of the program itself, before compression and encryption.
    bytes_ += "\n/Length1 ";
    integer(static_cast<std::int64_t>(data.size()));
    return stream_data(bytes);
}

// Closes the dictionary, writes the data, and ends the object, so current_object_ returns to 0.
PdfOutput& PdfOutput::stream_data(std::string_view data, bool data_spent) {
    bytes_ += "\n>>\nstream\n";
    payload(data, data_spent);
    bytes_ += "\nendstream\nendobj\n";
    current_object_ = 0;
    return *this;
}

// Handles stream content already appended to bytes_ from start. With Flate, that tail is
// compressed, cut off and written through end_with_encoded_stream, which also encrypts it.
// Otherwise it is encrypted in place, and the /Length line and stream keyword are inserted in
// front of it at start.
PdfOutput& PdfOutput::finish_appended_stream(std::size_t start) {
    assert(current_object_ != 0);
    if (compression_ == StreamCompression::Flate) {
        std::string compressed = flate_compress(std::string_view(bytes_).substr(start));
        bytes_.resize(start);
        bytes_ += "/Filter /FlateDecode\n";
        return end_with_encoded_stream(compressed);
    }
    if (encryption_ != nullptr) {
        std::string encrypted =
            encryption_->encrypt(current_object_, std::string_view(bytes_).substr(start));
        bytes_.resize(start);
        bytes_ += encrypted;
    }
    std::string head = "/Length ";
    append_integer(head, static_cast<std::int64_t>(bytes_.size() - start));
    head += "\n>>\nstream\n";
    bytes_.insert(start, head);
    bytes_ += "\nendstream\nendobj\n";
    current_object_ = 0;
    return *this;
}

namespace {

// Ten digits, zero-padded, as the fixed-width table entries need.
void append_padded(std::string& out, std::size_t value) {
    // 24 characters hold any size_t; 42 is written as 0000000042.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    auto length = static_cast<std::size_t>(end - digits);
    if (length < 10) {
        out.append(10 - length, '0');
    }
    out.append(digits, end);
}

}  // namespace

PdfOutput& PdfOutput::cross_reference_table(std::size_t last_object) {
    assert(current_object_ == 0);
    // Numbers between the last opened object and last_object become free entries.
    offsets_.resize(last_object + 1, kFree);
    // Free entries form a list through their offset fields, starting at the
    // free object 0 and ending back at 0.
    std::vector<std::size_t> next_free(offsets_.size(), 0);
    // Example: if objects 3 and 5 of 0 to 6 are free, entry 0 holds 3, entry 3 holds 5, and entry
    // 5 holds 0, closing the chain.
    std::size_t previous = 0;
    for (std::size_t k = 1; k < offsets_.size(); ++k) {
        if (offsets_[k] == kFree) {
            next_free[previous] = k;
            previous = k;
        }
    }
    pass_on(false);
    // finish writes this offset after startxref.
    xref_offset_ = size();
    // Each table entry is exactly 20 bytes; the 64 covers the header and trailer start.
    bytes_.reserve(bytes_.size() + 20 * offsets_.size() + 64);
    bytes_ += "xref\n0 ";
    integer(static_cast<std::int64_t>(offsets_.size()));
    bytes_ += '\n';
    append_padded(bytes_, next_free[0]);
    // Object 0 heads the free list with generation 65535.
    bytes_ += " 65535 f \n";
    for (std::size_t k = 1; k < offsets_.size(); ++k) {
        if (offsets_[k] == kFree) {
            append_padded(bytes_, next_free[k]);
            bytes_ += " 00000 f \n";
        } else {
            append_padded(bytes_, offsets_[k]);
            bytes_ += " 00000 n \n";
        }
    }
    // The trailer dictionary is left open after /Size.
    bytes_ += "trailer\n<<\n/Size ";
    integer(static_cast<std::int64_t>(offsets_.size()));
    bytes_ += '\n';
    return *this;
}

// Appends the table offset recorded by cross_reference_table, then passes on everything still
// buffered.
PdfOutput& PdfOutput::finish() {
    bytes_ += "startxref\n";
    integer(static_cast<std::int64_t>(xref_offset_));
    bytes_ += "\n%%EOF\n";
    pass_on(true);
    return *this;
}

}  // namespace lorp
