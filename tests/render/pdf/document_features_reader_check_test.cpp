// Real readers judge the outline, the metadata packet and both encryption
// variants. Each check is skipped when its tool is not installed.
#include <gtest/gtest.h>

#include "render/pdf/pdf_strings.h"
#include "render/pdf/pdf_test_support.h"
#include "render/pdf/standard_security.h"
#include "render/reader_tools.h"

namespace lorp {
namespace {

using pdf_test::page;
using pdf_test::written;
using reader_tools::CommandResult;
using reader_tools::installed;
using reader_tools::run;
using reader_tools::TempFile;

// The same ID goes into every document and into both rc4_security calls, so the RC4 settings are
// built for the /ID that the file actually carries.
constexpr std::string_view kFileId = "0123456789abcdef";

// Two pages of text, a link with a string, an outline and metadata.
PdfDocument document_with_strings() {
    // Strings sit in the title, the content streams, the link and the outline titles, and the
    // parenthesised titles need escaping, so encryption and decryption get several kinds of string
    // to handle.
    PdfDocument document;
    document.title = "Secret (title)";
    document.lang = "en-GB";
    document.file_id = std::string(kFileId);
    // The PDF/UA flag makes the writer add a metadata stream and a language entry to the catalog,
    // so those objects also go through encryption.
    document.conformance = kConformancePdfUa1;
    for (std::string_view text : {"Hello there", "Second page"}) {
        std::string content = "BT\n/F1 12 Tf\n72 720 Td\n";
        append_literal_string(content, text);
        document.pages.push_back(page(612000, 792000, content + " Tj\nET\n"));
    }
    document.pages[0].links.push_back(
        {LinkKind::External, "https://example.org/", 72, 700, 140, 732});
    OutlineItem chapter;
    chapter.title = "Chapter";
    chapter.page = 0;
    OutlineItem section;
    section.title = "Section (one)";
    section.page = 1;
    chapter.children.push_back(section);
    document.outline = std::vector<OutlineItem>{chapter};
    return document;
}

// Passes only when qpdf exits with 0, prints its no-errors line and prints no warning. The
// unencrypted file is checked with an empty password.
void expect_clean_check(const std::string& path, const std::string& password) {
    CommandResult check = run("qpdf --password=" + password + " --check " + path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

// The strings and the decoded stream data of every object, as qpdf reads
// them with the password, sorted.
std::string strings_and_streams(const std::string& path, const std::string& password) {
    // The JSON holds every object, with its strings and its decoded stream data inline. grep keeps
    // only the u:-prefixed string values and the data fields, and sort removes any dependence on
    // object order. An encrypted file and a clear file therefore compare equal when both decode to
    // the same content.
    CommandResult json = run("qpdf --password=" + password +
                             " --json --json-stream-data=inline --decode-level=all " + path +
                             " | grep -o '\"u:[^\"]*\"\\|\"data\": \"[^\"]*\"' | sort");
    EXPECT_EQ(json.status, 0) << json.output;
    return json.output;
}

TEST(DocumentFeaturesReaderCheck, BothVariantsDecryptToTheUnencryptedFile) {
    if (!installed("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed";
    }
    TempFile clear(written(document_with_strings()), ".clear.pdf");
    expect_clean_check(clear.path(), "");
    const std::string expected = strings_and_streams(clear.path(), "");
    // An empty extraction would let every comparison below pass on two empty strings, so the
    // nested outline title must be found first.
    ASSERT_NE(expected.find("Section (one)"), std::string::npos) << expected;

    // A fixed key and fixed salts keep the AES-256 file the same on every run. The key is 32
    // bytes, the size the AES variant accepts.
    Aes256Secrets secrets;
    secrets.file_key = std::string(32, '\x5A');
    secrets.user_validation_salt = "uvsaltuv";
    secrets.user_key_salt = "uksaltuk";
    secrets.owner_validation_salt = "ovsaltov";
    secrets.owner_key_salt = "oksaltok";
    secrets.perms_filler = "fill";
    // The RC4 key lengths are 5 and 16 bytes, which are the 40 and 128 bits named in the labels.
    const std::pair<const char*, EncryptionSettings> variants[] = {
        {"AES-256", aes256_security("user", "owner", -3904, secrets)},
        {"RC4 40", rc4_security("user", "owner", -3904, 5, kFileId)},
        {"RC4 128", rc4_security("user", "owner", -3904, 16, kFileId)},
    };
    for (const auto& [name, settings] : variants) {
        // Each round builds a fresh document, because the previous one was moved into written.
        PdfDocument document = document_with_strings();
        document.encryption = settings;
        TempFile encrypted(written(std::move(document)), ".pdf");
        SCOPED_TRACE(name);
        // Both the user password and the owner password must open the file and yield exactly the
        // strings and streams of the clear file.
        for (const char* password : {"user", "owner"}) {
            expect_clean_check(encrypted.path(), password);
            EXPECT_EQ(strings_and_streams(encrypted.path(), password), expected);
        }
        // A wrong password must make the check fail, which shows that the file cannot be read
        // without a password.
        CommandResult wrong = run("qpdf --password=guess --check " + encrypted.path());
        EXPECT_NE(wrong.status, 0) << wrong.output;
        if (installed("pdftotext")) {
            // pdftotext is optional. It opens the file with the user password and must find the
            // first page's text.
            CommandResult text = run("pdftotext -upw user " + encrypted.path() + " -");
            EXPECT_NE(text.output.find("Hello there"), std::string::npos) << text.output;
        }
    }
}

TEST(DocumentFeaturesReaderCheck, MutoolReadsTheOutline) {
    if (!installed("mutool")) {
        GTEST_SKIP() << "mutool is not installed";
    }
    TempFile file(written(document_with_strings()), ".pdf");
    // mutool prints the outline in reading order, so the chapter must appear before its child
    // section.
    CommandResult outline = run("mutool show " + file.path() + " outline");
    EXPECT_EQ(outline.status, 0) << outline.output;
    const std::size_t chapter = outline.output.find("Chapter");
    const std::size_t section = outline.output.find("Section (one)");
    ASSERT_NE(chapter, std::string::npos) << outline.output;
    ASSERT_NE(section, std::string::npos) << outline.output;
    EXPECT_LT(chapter, section);
}

TEST(DocumentFeaturesReaderCheck, XmllintParsesTheMetadataPacket) {
    if (!installed("qpdf") || !installed("xmllint")) {
        GTEST_SKIP() << "qpdf or xmllint is not installed";
    }
    PdfDocument document = document_with_strings();
    // The title holds the characters that XML must escape. PDF/A marking is added so that the
    // packet also carries its PDF/A block.
    document.title = "A & <B>";
    document.conformance = kConformancePdfA1b | kConformancePdfUa1;
    TempFile file(written(std::move(document)), ".pdf");
    TempFile packet("", ".xml");
    // Objects: catalog, pages, font, outline root and two items, metadata.
    CommandResult show =
        run("qpdf --show-object=7 --raw-stream-data " + file.path() + " > " + packet.path());
    // Raw stream data gives xmllint the packet bytes exactly as written, so they can be parsed as
    // a standalone XML file.
    ASSERT_EQ(show.status, 0) << show.output;
    CommandResult lint = run("xmllint --noout " + packet.path());
    EXPECT_EQ(lint.status, 0) << lint.output;
    // The test expects the first li element to carry the title. Its entities must decode back to
    // the original text, and xmllint ends the printed string with a newline.
    CommandResult title =
        run("xmllint --xpath 'string(//*[local-name()=\"li\"])' " + packet.path());
    EXPECT_EQ(title.output, "A & <B>\n");
}

}  // namespace
}  // namespace lorp
