// The optional document features of the writer: outline, conformance
// marking and encryption, byte for byte where the bytes are fixed.
#include <gtest/gtest.h>

#include "render/pdf/object_encryption.h"
#include "render/pdf/pdf_test_support.h"
#include "render/pdf/srgb_profile.h"
#include "render/pdf/xmp_packet.h"

namespace lorp {
namespace {

using pdf_test::object_text;
using pdf_test::page;
using pdf_test::written;

// An item without a page gets no /Dest, as the entry for Three shows.
OutlineItem item(std::string title, std::optional<std::size_t> page = std::nullopt) {
    OutlineItem i;
    i.title = std::move(title);
    i.page = page;
    return i;
}

// The top-level items take objects 5 to 7 before any child, and the children of Two follow as 8
// and 9. The pages start at 10, so page 0 is object 10 and page 1 is object 12, with one object
// between them. The root count of 5 is the three top-level items plus the two children of the open
// Two. The item pointing at page index 2 gets no /Dest, and its title escapes both parentheses.
TEST(DocumentOutline, SiblingGroupsThenTheirSubtrees) {
    PdfDocument document;
    document.pages = {page(1000, 1000), page(1000, 1000)};
    OutlineItem second = item("Two", 1);
    second.children = {item("2.1", 0), item("2.2 (x)", 2)};  // index 2 is past the pages
    document.outline = std::vector<OutlineItem>{item("One", 0), std::move(second), item("Three")};
    const std::string pdf = written(std::move(document));

    EXPECT_EQ(object_text(pdf, 1),
              "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n/Outlines 4 0 R\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 4),
              "4 0 obj\n<<\n/Type /Outlines\n/First 5 0 R\n/Last 7 0 R\n/Count 5\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 5),
              "5 0 obj\n<<\n/Title (One)\n/Parent 4 0 R\n/Next 6 0 R\n"
              "/Dest [10 0 R /XYZ 0 792 0]\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 6),
              "6 0 obj\n<<\n/Title (Two)\n/Parent 4 0 R\n/Prev 5 0 R\n/Next 7 0 R\n"
              "/Dest [12 0 R /XYZ 0 792 0]\n/First 8 0 R\n/Last 9 0 R\n/Count 2\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 7),
              "7 0 obj\n<<\n/Title (Three)\n/Parent 4 0 R\n/Prev 6 0 R\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 9),
              "9 0 obj\n<<\n/Title (2.2 \\(x\\))\n/Parent 6 0 R\n/Prev 8 0 R\n>>\nendobj\n");
    // Object 10 being a page shows that outline objects are numbered before page objects.
    EXPECT_NE(object_text(pdf, 10).find("/Type /Page\n"), std::string::npos);
}

TEST(DocumentOutline, ChildrenOfLaterItemsFollowTheSubtreesOfEarlierOnes) {
    PdfDocument document;
    OutlineItem a = item("a");
    a.children = {item("a1"), item("a2")};
    a.children[1].children = {item("a2x")};
    OutlineItem b = item("b");
    b.children = {item("b1")};
    document.outline = std::vector<OutlineItem>{std::move(a), std::move(b)};
    // Each subtree is fully numbered before the child group of a later sibling starts, so a2's
    // child comes before b's child.
    const std::string pdf = written(std::move(document));
    // a 5, b 6; a's group 7, 8; a2's child 9; b's child 10.
    EXPECT_NE(object_text(pdf, 5).find("/First 7 0 R\n/Last 8 0 R\n/Count 2\n"), std::string::npos);
    EXPECT_NE(object_text(pdf, 8).find("/First 9 0 R\n/Last 9 0 R\n/Count 1\n"), std::string::npos);
    EXPECT_NE(object_text(pdf, 6).find("/First 10 0 R\n/Last 10 0 R\n"), std::string::npos);
    EXPECT_NE(object_text(pdf, 10).find("/Title (b1)\n/Parent 6 0 R\n"), std::string::npos);
}

TEST(DocumentOutline, ClosedItemsCountNegativeAndHideTheirChildrenFromTheRoot) {
    PdfDocument document;
    OutlineItem closed = item("closed");
    closed.open = false;
    closed.children = {item("hidden"), item("hidden too")};
    OutlineItem open = item("open");
    open.children = {std::move(closed)};
    document.outline = std::vector<OutlineItem>{std::move(open), item("last")};
    // The root counts open, last and closed, giving 3, because the two items under the closed one
    // are hidden. open counts its one child, and closed shows -2, the negated number of its hidden
    // children.
    const std::string pdf = written(std::move(document));
    // open 5, last 6, closed 7, its children 8 and 9.
    EXPECT_NE(object_text(pdf, 4).find("/Count 3\n"), std::string::npos);
    EXPECT_NE(object_text(pdf, 5).find("/Count 1\n"), std::string::npos);
    EXPECT_NE(object_text(pdf, 7).find("/First 8 0 R\n/Last 9 0 R\n/Count -2\n"),
              std::string::npos);
}

TEST(DocumentOutline, EmptyAndVeryDeepOutlines) {
    PdfDocument empty;
    // emplace engages the optional with an empty vector. That still writes an outline root, with
    // /Count 0 and no /First or /Last.
    empty.outline.emplace();
    EXPECT_EQ(object_text(written(std::move(empty)), 4),
              "4 0 obj\n<<\n/Type /Outlines\n/Count 0\n>>\nendobj\n");

    // Each level holds one item, so the item at depth d is object 4 + d. The bottom item is object
    // 100004 with parent 100003. The root counts all 100000 items because none of them is closed.
    constexpr std::size_t kDepth = 100000;
    PdfDocument deep;
    deep.outline.emplace(1);
    // resize(1) adds one default child per level, and walking `at` down the single-child chain
    // builds the nesting without recursion.
    OutlineItem* at = &deep.outline->front();
    for (std::size_t level = 1; level < kDepth; ++level) {
        at->children.resize(1);
        at = &at->children.front();
    }
    at->title = "bottom";
    const std::string pdf = written(std::move(deep));
    EXPECT_NE(object_text(pdf, 4).find("/Count 100000\n"), std::string::npos);
    EXPECT_EQ(object_text(pdf, 4 + kDepth),
              "100004 0 obj\n<<\n/Title (bottom)\n/Parent 100003 0 R\n>>\nendobj\n");
}

TEST(Conformance, CatalogEntriesAndPacketBlocksFollowTheFlags) {
    // Each case sets one flag and lists the full catalog it must produce, together with the
    // identification block the metadata packet must carry.
    struct Case {
        std::uint8_t flags;
        const char* catalog;
        bool pdfaid, pdfuaid;
    };
    const Case cases[] = {
        {kConformancePdfA1b,
         "/Type /Catalog\n/Pages 2 0 R\n/Metadata 4 0 R\n/OutputIntents [5 0 R]\n", true, false},
        {kConformancePdfUa1,
         "/Type /Catalog\n/Pages 2 0 R\n/Metadata 4 0 R\n/MarkInfo <<\n/Marked true\n>>\n"
         "/Lang (en-US)\n/StructTreeRoot 5 0 R\n/ViewerPreferences <<\n/DisplayDocTitle true\n>>\n",
         false, true},
    };
    for (const Case& c : cases) {
        PdfDocument document;
        document.conformance = c.flags;
        const std::string pdf = written(std::move(document));
        EXPECT_EQ(object_text(pdf, 1), "1 0 obj\n<<\n" + std::string(c.catalog) + ">>\nendobj\n");
        // The metadata stream is object 4 under either flag. With no title set, the packet names
        // the document Untitled.
        const std::string metadata = object_text(pdf, 4);
        EXPECT_EQ(metadata.find("4 0 obj\n<<\n/Type /Metadata\n/Subtype /XML\n/Length "), 0u);
        EXPECT_EQ(metadata.find("pdfaid:part") != std::string::npos, c.pdfaid);
        EXPECT_EQ(metadata.find("pdfuaid:part") != std::string::npos, c.pdfuaid);
        EXPECT_NE(metadata.find(">Untitled</rdf:li>"), std::string::npos);
    }
    // With both flags set, the output intent (5), the 476-byte profile stream (6) and the
    // structure tree root (7) follow the metadata. A language that has been set replaces the en-US
    // default seen above.
    PdfDocument both;
    both.conformance = kConformancePdfA1b | kConformancePdfUa1;
    both.lang = "de";
    const std::string pdf = written(std::move(both));
    EXPECT_EQ(object_text(pdf, 5),
              "5 0 obj\n<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n/OutputConditionIdentifier (sRGB)\n"
              "/RegistryName (http://www.color.org)\n/DestOutputProfile 6 0 R\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 6).find("6 0 obj\n<<\n/N 3\n/Length 476\n>>\nstream\n"), 0u);
    EXPECT_EQ(object_text(pdf, 7), "7 0 obj\n<<\n/Type /StructTreeRoot\n>>\nendobj\n");
    EXPECT_NE(object_text(pdf, 1).find("/Lang (de)\n"), std::string::npos);
}

TEST(Conformance, PacketEscapesTheTitle) {
    // The ampersand, the angle brackets and the quotes become entities, and the control byte
    // becomes the UTF-8 bytes of U+FFFD. The packet must start with its xpacket header and end
    // with the closing xpacket instruction, with no newline after it.
    const std::string xmp = xmp_packet(std::string("A & <B> \"C\"\x01"), kConformancePdfA1b);
    EXPECT_NE(xmp.find(">A &amp; &lt;B&gt; &quot;C&quot;\xEF\xBF\xBD</rdf:li>"), std::string::npos);
    EXPECT_EQ(xmp.find("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"), 0u);
    EXPECT_TRUE(xmp.ends_with("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>"));
}

TEST(Conformance, SrgbProfileFields) {
    // The profile is checked only at fixed byte offsets, and field(at, n) is icc.substr(at, n).
    // The std::string(ptr, n) forms keep embedded zero bytes that a plain literal would stop at.
    const std::string icc = srgb_profile();
    ASSERT_EQ(icc.size(), 476u);
    const auto field = [&](std::size_t at, std::size_t n) { return icc.substr(at, n); };
    EXPECT_EQ(field(0, 4), std::string("\0\0\x01\xDC", 4));
    EXPECT_EQ(field(8, 4), std::string("\x02\x10\0\0", 4));
    EXPECT_EQ(field(12, 12), "mntrRGB XYZ ");
    EXPECT_EQ(field(36, 8), "acspMSFT");
    EXPECT_EQ(field(48, 8), "IEC sRGB");
    EXPECT_EQ(field(68, 12), std::string("\0\0\xF6\xD6\0\x01\0\0\0\0\xD3\x2D", 12));
    EXPECT_EQ(field(80, 4), "HP  ");
    EXPECT_EQ(field(128, 16), std::string("\0\0\0\x09"
                                          "desc\0\0\0\xF0\0\0\0\x64",
                                          16));
    EXPECT_EQ(field(252, 17), "sRGB IEC61966-2-1");
    EXPECT_EQ(field(462, 14), std::string("curv\0\0\0\0\0\0\0\x01\x02\x33", 14));
}

// One-letter O and U values make their hex forms <4F> and <55> easy to match. The 32-byte key is
// the size AES needs, since a 31-byte key is refused below.
EncryptionSettings aes_settings() {
    EncryptionSettings s;
    s.aes = true;
    s.file_key = std::string(32, 'k');
    s.o = "O";
    s.u = "U";
    s.p = -3904;
    return s;
}

TEST(Encryption, AesDictionaryAndSizes) {
    PdfDocument document;
    document.pages = {page(1000, 1000), page(1000, 1000, std::string(16, 'x'))};
    document.encryption = aes_settings();
    document.file_id = "id";
    // written takes a copy here, so the same document can be written again and then changed.
    const std::string pdf = written(document);
    EXPECT_EQ(object_text(pdf, 4),
              "4 0 obj\n<<\n/Filter /Standard\n/V 5\n/R 6\n/Length 256\n/P -3904\n/O <4F>\n"
              "/U <55>\n/CF <<\n  /StdCF <<\n    /AuthEvent /DocOpen\n    /CFM /AESV3\n"
              "    /Length 32\n  >>\n>>\n/StmF /StdCF\n/StrF /StdCF\n>>\nendobj\n");
    // Each AES stream gets a 16-byte IV and is padded to whole 16-byte blocks. The empty content
    // stream becomes 16 + 16 = 32 bytes. The 16 bytes of content need a full padding block, giving
    // 16 + 32 = 48.
    EXPECT_NE(object_text(pdf, 6).find("/Length 32\n"), std::string::npos);  // 0 bytes
    EXPECT_NE(object_text(pdf, 8).find("/Length 48\n"), std::string::npos);  // 16 bytes
    // The file ID is written as hex, so "id" becomes <6964> in both halves of /ID.
    EXPECT_NE(pdf.find("/Encrypt 4 0 R\n/ID [<6964> <6964>]\n"), std::string::npos);
    EXPECT_EQ(pdf, written(document));  // IVs are fixed per object

    // OE, UE and Perms appear only once they are set, placed after /U and before /CF.
    document.encryption->oe = "e";
    document.encryption->ue = "f";
    document.encryption->perms = "g";
    EXPECT_NE(written(document).find("/U <55>\n/OE <65>\n/UE <66>\n/Perms <67>\n/CF"),
              std::string::npos);
}

TEST(Encryption, StringsOfObjectsAreEncryptedAndInformationMovesIntoAnObject) {
    PdfDocument document;
    document.title = "T";
    document.lang = "en";
    PdfPage linked = page(1000, 1000);
    linked.links.push_back({LinkKind::Internal, "dest", 0, 0, 1, 1});
    document.pages.push_back(std::move(linked));
    // A 5-byte key with V 1, R 2 and a 40-bit length gives RC4. O, U and P are left at their
    // defaults, so they are written as empty hex strings and 0.
    document.encryption = EncryptionSettings{};
    document.encryption->file_key = "12345";
    document.encryption->v = 1;
    document.encryption->r = 2;
    document.encryption->length = 40;
    const std::string pdf = written(std::move(document));
    EXPECT_EQ(object_text(pdf, 4),
              "4 0 obj\n<<\n/Filter /Standard\n/V 1\n/R 2\n/Length 40\n/P 0\n/O <>\n/U <>\n>>\n"
              "endobj\n");
    // RC4 keeps sizes: "en" and "dest" as two and four encrypted bytes.
    EXPECT_NE(object_text(pdf, 1).find("/Lang <"), std::string::npos);
    EXPECT_EQ(object_text(pdf, 1).find("(en)"), std::string::npos);
    // The link annotation is object 7, and its destination name is encrypted too.
    EXPECT_NE(object_text(pdf, 7).find("/Dest <"), std::string::npos);
    // With encryption the title moves into an information dictionary, object 8. The trailer points
    // to it through /Info, next to /Encrypt.
    EXPECT_EQ(object_text(pdf, 8).find("8 0 obj\n<<\n  /Title <"), 0u);
    EXPECT_NE(pdf.find("/Encrypt 4 0 R\n/Info 8 0 R\n>>\n"), std::string::npos);
}

TEST(Encryption, KeysTheVariantCannotUseAreRefused) {
    // AES refuses a 31-byte key, and RC4 refuses keys of 4 and 17 bytes, while the RC4 tests
    // elsewhere accept 5 and 16. The error text must name the rejected size.
    const std::pair<bool, std::size_t> cases[] = {{true, 31}, {false, 4}, {false, 17}};
    for (const auto& [aes, size] : cases) {
        PdfDocument document;
        document.encryption = EncryptionSettings{};
        document.encryption->aes = aes;
        document.encryption->file_key = std::string(size, 'k');
        auto result = write_pdf(std::move(document));
        ASSERT_FALSE(result.ok()) << size;
        EXPECT_NE(display(result.error()).find(std::to_string(size)), std::string::npos);
    }
}

TEST(Encryption, Rc4ObjectKeysAreCappedAtSixteenBytes) {
    // Equal data under keys of 5 and 16 bytes: the output sizes match the
    // input, and object numbers change the result.
    for (std::size_t size : {5u, 16u}) {
        EncryptionSettings s;
        s.file_key = std::string(size, '\x07');
        // create must accept both key sizes. encrypt then takes an object number and the plain
        // bytes.
        auto encryption = ObjectEncryption::create(s);
        ASSERT_TRUE(encryption.ok());
        // The output keeps the input length, 6 bytes in and 6 out. The object number enters the
        // per-object key, so objects 1 and 2 give different bytes for the same input.
        EXPECT_EQ(encryption->encrypt(1, "abcdef").size(), 6u);
        EXPECT_NE(encryption->encrypt(1, "abcdef"), encryption->encrypt(2, "abcdef"));
    }
}

}  // namespace
}  // namespace lorp
