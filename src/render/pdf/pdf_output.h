#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/pdf/pdf_document.h"

namespace lorp {

class ObjectEncryption;

// Where a PdfOutput puts the file it is given. Its own buffer holds the
// whole file; the other two see it pass through a small buffer of the
// output's: a measure keeps nothing but the count, and storage made at the
// file's exact size (which a measure found) receives the bytes in place.
struct PdfTarget {
    enum class Kind { OwnBuffer, Measure, Storage };
    Kind kind = Kind::OwnBuffer;
    std::span<char> storage{};

    static PdfTarget measure() { return {Kind::Measure, {}}; }
    static PdfTarget into(std::span<char> storage) { return {Kind::Storage, storage}; }
};

// The byte buffer of a PDF file, with the offset table of its indirect
// objects. Numbers are formatted straight into the buffer. Objects must
// begin in increasing number order; a number that is skipped becomes a free
// entry of the cross-reference table.
class PdfOutput {
public:
    // With StreamCompression::Flate, the streams closed by end_with_stream,
    // end_with_font_file and end_with_appended_stream are compressed and
    // say so with "/Filter /FlateDecode\n" before their /Length.
    // expected_size reserves the own buffer; the other targets ignore it.
    explicit PdfOutput(std::size_t expected_size,
                       StreamCompression compression = StreamCompression::None,
                       PdfTarget target = {});

    // From now on the strings of indirect objects and the data of streams
    // are encrypted, each with its object's number; strings then take the
    // hexadecimal form. The encryption must outlive the output.
    void encrypt_with(const ObjectEncryption& encryption) { encryption_ = &encryption; }

    PdfOutput& raw(std::string_view bytes);
    PdfOutput& integer(std::int64_t value);
    PdfOutput& reference(std::size_t object);  // "{n} 0 R"
    // Shortest text that reads back as the same double, no exponent.
    PdfOutput& shortest(double value);
    // Exactly `decimals` digits after the point; -0.000 keeps its sign.
    PdfOutput& fixed(double value, int decimals);
    // A string of the object being written: "(" escaped ")", or its
    // encrypted bytes in hexadecimal when the file is encrypted.
    PdfOutput& literal(std::string_view text);
    PdfOutput& hex(std::string_view bytes);

    // "{n} 0 obj\n<<\n" after recording the offset of object n.
    PdfOutput& begin_dictionary(std::size_t object);
    // ">>\nendobj\n".
    PdfOutput& end_dictionary();
    // Closes a dictionary begun with begin_dictionary as a stream holding
    // data: "/Length {n}\n>>\nstream\n" data "\nendstream\nendobj\n".
    // With data_spent, the caller reads the data no more, so storage takes
    // it a step at a time and gives each step's memory pages back to the
    // system: a large stream is not held twice.
    PdfOutput& end_with_stream(std::string_view data, bool data_spent = false);
    // The same for a TrueType font program, whose dictionary also states the
    // file's length as "/Length1 {n}\n" after "/Length {n}\n".
    PdfOutput& end_with_font_file(std::string_view data);
    // The same as end_with_stream for data already encoded by the filter its
    // dictionary names; it is never compressed again.
    PdfOutput& end_with_encoded_stream(std::string_view data, bool data_spent = false);
    // The same, with the data appended straight to the file by append, which
    // receives the buffer and must only add to its end. The data is moved
    // once to make room for its /Length, so it never exists twice.
    template <class Append>
    PdfOutput& end_with_appended_stream(Append&& append) {
        const std::size_t start = bytes_.size();
        append(bytes_);
        return finish_appended_stream(start);
    }

    // The cross-reference table, then the trailer's opening "trailer\n<<\n"
    // and "/Size {n}\n".
    PdfOutput& cross_reference_table(std::size_t last_object);
    // "startxref\n{offset of xref}\n%%EOF\n".
    PdfOutput& finish();

    std::size_t object_count() const { return offsets_.size(); }
    // The bytes of the file so far, wherever they went.
    std::size_t size() const { return passed_ + bytes_.size(); }
    // The file in the own buffer.
    std::string take() && { return std::move(bytes_); }

private:
    // Hands the buffered bytes on to a measure or storage target once they
    // are many; with all, at the end of the file.
    void pass_on(bool all);
    // Whether bytes more fit in the storage after those passed on.
    bool fits(std::size_t bytes) const;
    // Stream data, which goes to a measure or storage target directly.
    void payload(std::string_view data, bool data_spent);
    PdfOutput& finish_appended_stream(std::size_t start);
    // The stream's data as it goes into the file.
    std::string_view stored(std::string_view data, std::string& encrypted) const;
    // "\n>>\nstream\n" data "\nendstream\nendobj\n", after the stream's lengths.
    PdfOutput& stream_data(std::string_view data, bool data_spent = false);

    static constexpr std::size_t kFree = static_cast<std::size_t>(-1);

    std::string bytes_;
    std::vector<std::size_t> offsets_;  // entry 0 is the free object 0
    std::size_t current_object_ = 0;    // 0 outside indirect objects
    const ObjectEncryption* encryption_ = nullptr;
    std::size_t xref_offset_ = 0;
    StreamCompression compression_;
    PdfTarget target_;
    std::size_t passed_ = 0;  // bytes handed on to the target
};

}  // namespace lorp
