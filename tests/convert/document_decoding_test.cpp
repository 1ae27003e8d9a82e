/*
 * Checks decode_document, which turns the raw bytes of an XML document into UTF-8 text or into a
 * DecodingFailure that carries a message. The encoding comes from a byte order mark, from the
 * two-byte pattern of a leading declaration, or from the encoding named in the declaration, and
 * UTF-8 is the default. Each table case runs through one loop that checks which alternative the
 * variant holds before reading it.
 */
#include "convert/document_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace lorp {
namespace {

using namespace std::string_literals;

// UTF-16 code units of an ASCII-and-Latin-1 text, with the byte order given.
std::string utf16(std::u16string_view text, bool big_endian) {
    // Each code unit becomes two bytes, high byte first for big-endian and low byte first
    // otherwise; a character above U+FFFF is already two surrogate units in a u16string_view, so
    // it yields four bytes.
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

TEST(DocumentDecodingTest, ReadsTheEncodingOfTheByteOrderMarkOrDeclaration) {
    const std::string decl_latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // A UTF-8 mark stays in the text while a UTF-16 mark is dropped; Latin-1 bytes widen to
    // two-byte UTF-8, US-ASCII passes unchanged with its character reference left for the parser,
    // and only a whole encoding name counts, so xencoding is ignored.
    const Case cases[] = {
        {"no declaration", "<a>caf\xC3\xA9</a>", "<a>caf\xC3\xA9</a>"},
        {"empty", "", ""},
        {"UTF-8 mark kept", "\xEF\xBB\xBF<a/>", "\xEF\xBB\xBF<a/>"},
        {"declared UTF-8", "<?xml version='1.0' encoding='utf-8'?><a>\xC3\xA9</a>",
         "<?xml version='1.0' encoding='utf-8'?><a>\xC3\xA9</a>"},
        {"declaration without encoding", "<?xml version=\"1.0\"?><a/>",
         "<?xml version=\"1.0\"?><a/>"},
        {"Latin-1", decl_latin1 + "<a>caf\xE9 \xFF</a>",
         decl_latin1 + "<a>caf\xC3\xA9 \xC3\xBF</a>"},
        {"latin1 in lower case, spaced", "<?xml version=\"1.0\"  encoding = \"latin1\" ?>\xE9",
         "<?xml version=\"1.0\"  encoding = \"latin1\" ?>\xC3\xA9"},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>&#233;</a>",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>&#233;</a>"},
        {"UTF-16LE with mark", "\xFF\xFE"s + utf16(u"<a>caf\u00E9 \U0001D11E</a>", false),
         "<a>caf\xC3\xA9 \xF0\x9D\x84\x9E</a>"},
        {"UTF-16BE with mark",
         "\xFE\xFF"s + utf16(u"<?xml version='1.0' encoding='UTF-16'?><a/>", true),
         "<?xml version='1.0' encoding='UTF-16'?><a/>"},
        {"UTF-16LE without mark", utf16(u"<?xml version='1.0'?><a>\u20AC</a>", false),
         "<?xml version='1.0'?><a>\xE2\x82\xAC</a>"},
        {"UTF-16BE without mark", utf16(u"<?xml version='1.0'?><a/>", true),
         "<?xml version='1.0'?><a/>"},
        {"encoding word inside another name", "<?xml version=\"1.0\" xencoding=\"x\"?>",
         "<?xml version=\"1.0\" xencoding=\"x\"?>"},
    };
    for (const Case& c : cases) {
        auto decoded = decode_document(c.bytes);
        // The streamed message is evaluated only when the assertion fails, which is when the
        // failure alternative is held, so this std::get reads the decoder's reason.
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded))
            << c.name << ": " << std::get<DecodingFailure>(decoded).text;
        EXPECT_EQ(std::get<std::string>(decoded), c.text) << c.name;
    }
}

TEST(DocumentDecodingTest, RefusesOtherEncodingsAndMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // Unsupported encodings fail with the declared name quoted as written, and malformed bytes
    // fail naming the encoding they were read as: UTF-16 declared in one-byte text, an odd byte
    // count, a lone low surrogate, and a high surrogate at the end or followed by a non-surrogate.
    const Case cases[] = {
        {"unsupported", "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><a/>",
         "unsupported encoding 'EBCDIC-US'"},
        {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?>",
         "unsupported encoding 'windows-1252'"},
        {"bad UTF-8", "<a>caf\xE9</a>", "stream did not contain valid UTF-8"},
        {"bad UTF-8 after its mark", "\xEF\xBB\xBF\xFF", "stream did not contain valid UTF-8"},
        {"byte above ASCII", "<?xml version=\"1.0\" encoding=\"ascii\"?>\xC3\xA9",
         "stream did not contain valid US-ASCII"},
        {"UTF-16 declared in single bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
         "stream did not contain valid UTF-16"},
        {"odd byte count", "\xFF\xFE<\0a"s, "stream did not contain valid UTF-16"},
        {"lone low surrogate", "\xFF\xFE"s + utf16(u"<a>", false) + "\x00\xDC"s,
         "stream did not contain valid UTF-16"},
        {"high surrogate at the end", "\xFE\xFF"s + utf16(u"<a>", true) + "\xD8\x00"s,
         "stream did not contain valid UTF-16"},
        {"high surrogate before a letter", "\xFE\xFF\xD8\x00\x00<"s,
         "stream did not contain valid UTF-16"},
    };
    for (const Case& c : cases) {
        auto decoded = decode_document(c.bytes);
        ASSERT_TRUE(std::holds_alternative<DecodingFailure>(decoded)) << c.name;
        EXPECT_EQ(std::get<DecodingFailure>(decoded).text, c.text) << c.name;
    }
}

}  // namespace
}  // namespace lorp
