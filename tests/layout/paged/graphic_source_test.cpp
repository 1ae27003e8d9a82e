/*
 * Checks how GraphicSource resolves an external-graphic src: the url(), file: and plain-path forms
 * it accepts, data: URIs, and the error text for each refused source. The fixture builds a
 * temporary folder holding a base folder with a small PNG, a PNG whose header claims a huge size,
 * a text file, a symlink that leads out of the base and a named pipe, and removes it all after
 * each test. Loaded graphics are checked by header size and bytes.
 */
#include "layout/paged/graphic_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/image_fixtures.h"

namespace lorp {
namespace {

namespace fs = std::filesystem;

class GraphicSourceTest : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX of pattern in place and returns it, giving each test a folder of
    // its own.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lorp-graphics-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::create_directories(root_ / "base" / "img");
        write(root_ / "base" / "img" / "dot.png", rgb_png(3, 2));
        // The header is rewritten to claim 100000 by 100000, which the source must refuse as
        // 10000000000 pixels.
        write(root_ / "base" / "huge.png",
              image_test::with_png_size(rgb_png(1, 1), 100000, 100000));
        write(root_ / "base" / "notes.txt", {'h', 'i', ' ', 't', 'h', 'e', 'r', 'e', '!', '!'});
        write(root_ / "outside.png", rgb_png(1, 1));
        // The link lies inside the base folder but points outside it, so it must be refused like
        // the outside file itself.
        fs::create_symlink(root_ / "outside.png", root_ / "base" / "link.png");
        ::mkfifo((root_ / "base" / "pipe.png").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(root_); }

    // An RGB PNG of the given size with every sample set to the same value.
    static image_test::Bytes rgb_png(std::uint32_t width, std::uint32_t height) {
        image_test::PngSpec spec;
        spec.width = width;
        spec.height = height;
        spec.rows.assign(std::size_t{width} * height * 3, 0x80);
        return image_test::png_file(spec);
    }

    static void write(const fs::path& path, const image_test::Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root_;
};

TEST_F(GraphicSourceTest, ReadsFilesInsideTheBaseFolderAndRefusesTheRest) {
    GraphicSource source(GraphicLimits{(root_ / "base").string()});
    const std::string absolute = (root_ / "base" / "img" / "dot.png").string();
    for (const std::string& src :
         {std::string("img/dot.png"), std::string("url('img/dot.png')"),
          std::string("url(\"./img/../img/dot.png\")"), std::string("url(img/dot.png)"),
          "file://" + absolute, "file:" + absolute, absolute,
          "file://" + (root_ / "base" / "img").string() + "/%64ot.png"}) {
        Result<const LoadedGraphic*> loaded = source.load(src);
        ASSERT_TRUE(loaded.ok()) << src << ": " << display(loaded.error());
        EXPECT_EQ((*loaded)->header.width, 3u) << src;
        EXPECT_EQ((*loaded)->header.height, 2u) << src;
    }

    struct Refusal {
        std::string src;
        const char* message;
    };
    const Refusal refusals[] = {
        {"https://example.org/a.png", "is a network address"},
        {"url(http://example.org/a.png)", "is a network address"},
        {"file://server/share/a.png", "is on another host"},
        {"mailto:someone@example.org", "uses a scheme other than file:"},
        {"data:image/png;base64,AAAA", "Unknown image format"},
        {"url('data:image/png;base64,@@@@')", "holds data that is not base64"},
        {"data:image/png;base64", "is a data: URI without data"},
        {"../outside.png", "lies outside the base folder"},
        {(root_ / "outside.png").string(), "lies outside the base folder"},
        {"link.png", "lies outside the base folder"},
        {"/dev/zero", "lies outside the base folder"},
        {"img", "is not a regular file"},
        {"pipe.png", "is not a regular file"},
        {"missing.png", "External graphic not found"},
        {"notes.txt", "Unknown image format"},
        {"huge.png", "has 10000000000 pixels, more than 50000000"},
    };
    for (const Refusal& r : refusals) {
        Result<const LoadedGraphic*> loaded = source.load(r.src);
        ASSERT_FALSE(loaded.ok()) << r.src;
        EXPECT_NE(display(loaded.error()).find(r.message), std::string::npos)
            << r.src << ": " << display(loaded.error());
    }
}

// Builds the inputs by hand: the loop packs three bytes into n and emits four 6-bit digits,
// padding with '=' once fewer than three bytes remain; a line break and indent after every tenth
// group checks that whitespace inside the data is skipped.
TEST_F(GraphicSourceTest, ReadsDataUris) {
    // The 3x2 PNG in base64, broken over lines as documents carry it; and
    // percent-encoded, without base64.
    const image_test::Bytes png = rgb_png(3, 2);
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    std::string percent;
    for (std::size_t i = 0; i < png.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{png[i]} << 16) |
                                (i + 1 < png.size() ? std::uint32_t{png[i + 1]} << 8 : 0) |
                                (i + 2 < png.size() ? png[i + 2] : 0);
        for (std::size_t k = 0; k < 4; ++k) {
            // k <= png.size() - i emits one digit more than the bytes left, up to four: 1 byte
            // left gives 2 digits and 2 '=', 2 bytes give 3 digits and 1 '='.
            base64 += k <= png.size() - i ? kAlphabet[(n >> (18 - 6 * k)) & 63] : '=';
        }
        base64 += i % 30 == 27 ? "\n  " : "";
    }
    for (std::uint8_t b : png) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        percent += '%';
        percent += kHex[b >> 4];
        percent += kHex[b & 15];
    }
    GraphicSource source(GraphicLimits{(root_ / "base").string()});
    for (const std::string& src : {"url('data:image/png;base64," + base64 + "')",
                                   "data:;base64," + base64, "data:image/png," + percent}) {
        Result<const LoadedGraphic*> loaded = source.load(src);
        ASSERT_TRUE(loaded.ok()) << src << ": " << display(loaded.error());
        EXPECT_EQ((*loaded)->header.width, 3u) << src;
        EXPECT_EQ((*loaded)->bytes, png) << src;
    }
}

// Two spellings of one file must return the same LoadedGraphic pointer, so the second load reuses
// the first.
TEST_F(GraphicSourceTest, ReadsEachFileOnce) {
    GraphicSource source(GraphicLimits{(root_ / "base").string()});
    Result<const LoadedGraphic*> first = source.load("img/dot.png");
    Result<const LoadedGraphic*> again = source.load("url(img/./dot.png)");
    ASSERT_TRUE(first.ok() && again.ok());
    EXPECT_EQ(*first, *again);
}

}  // namespace
}  // namespace lorp
