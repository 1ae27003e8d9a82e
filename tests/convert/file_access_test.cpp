/*
 * Exercises the byte-level file helpers: UTF-8 validation, whole-file reads that must hold valid
 * UTF-8, plain writes that create or truncate, replacement that swaps in a complete file, and a
 * folder check. Failures come back as values whose text gives the operating system's message with
 * its error number in parentheses, or a message of the helper's own for a NUL in the name. The
 * fixture makes a fresh folder in SetUp and removes it in TearDown, so a listing inside a test
 * sees only the files that test made.
 */
#include "convert/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "types/utf8.h"

namespace lorp {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
protected:
    // The folder name includes the running test's name so each test has its own folder, and
    // remove_all first clears anything a previous run left behind.
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("lorp_file_access_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    void put(const std::string& file, const std::string& bytes) const {
        // The temporary ofstream is flushed and closed at the end of the statement, so the file is
        // complete before the next line reads it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

// The invalid cases cover overlong forms, encoded surrogates, code points above U+10FFFF, bytes
// that cannot start a sequence, a sequence cut off at the end and a bad continuation byte; an
// embedded NUL is valid UTF-8.
TEST(Utf8CheckTest, AcceptsOnlyWellFormedUtf8) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", true},  // é € 𝄞
        {"\xef\xbb\xbf<root/>", true},                   // byte order mark
        {"\xf4\x8f\xbf\xbf", true},                      // U+10FFFF
        {"\xed\x9f\xbf", true},                          // U+D7FF, below the surrogates
        {"\x80", false},                                 // lone continuation byte
        {"\xc0\xaf", false},                             // overlong '/'
        {"\xc1\xbf", false},
        {"\xe0\x80\xaf", false},
        {"\xf0\x8f\xbf\xbf", false},
        {"\xed\xa0\x80", false},      // surrogate U+D800
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xff", false},
        {"ok\xe2\x82", false},  // cut off at the end
        {"\xe2\x28\xa1", false},
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

TEST_F(FileAccessTest, ReadsWholeFilesOfAnySize) {
    std::string big;
    // Lines are appended until the text passes 300000 bytes, so reads are checked on a large file
    // as well as on an empty one and a short one.
    for (int i = 0; big.size() < 300000; ++i) {
        big += "line " + std::to_string(i) + " \xc3\xa9\n";
    }
    for (const std::string& content : {std::string(), std::string("<root/>"), big}) {
        put(path("in.fo"), content);
        auto read = read_utf8_file(path("in.fo"));
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), content);
    }
}

TEST_F(FileAccessTest, ReadFailuresCarryTheirText) {
    put(path("latin1.fo"), "caf\xe9");
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {path("missing.fo"), "No such file or directory (os error 2)"},
        {dir_.string(), "Is a directory (os error 21)"},
        {path("latin1.fo"), "stream did not contain valid UTF-8"},
        {std::string("in\0.fo", 6), "file name contained an unexpected NUL byte"},
    };
    for (const Case& c : cases) {
        auto read = read_utf8_file(c.path);
        ASSERT_TRUE(std::holds_alternative<IoFailure>(read)) << c.path;
        EXPECT_EQ(std::get<IoFailure>(read).text, c.text);
    }
}

TEST_F(FileAccessTest, WriteCreatesOrTruncates) {
    const std::string out = path("out.pdf");
    // An empty optional means success; the shorter second write must truncate, leaving none of the
    // first content, and NUL and high bytes pass through unchanged.
    ASSERT_FALSE(write_whole_file(out, "a much longer first content"));
    ASSERT_FALSE(write_whole_file(out, std::string("%PDF\0\xff", 6)));
    EXPECT_EQ(contents(out), std::string("%PDF\0\xff", 6));
}

TEST_F(FileAccessTest, WriteFailuresCarryTheirText) {
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {path("no/such/dir/out.pdf"), "No such file or directory (os error 2)"},
        {dir_.string(), "Is a directory (os error 21)"},
        {std::string("out\0.pdf", 8), "file name contained an unexpected NUL byte"},
    };
    for (const Case& c : cases) {
        auto failure = write_whole_file(c.path, "x");
        ASSERT_TRUE(failure) << c.path;
        EXPECT_EQ(failure->text, c.text);
    }
    // The name cut at its NUL must not have been created as a file called out in the current
    // folder.
    EXPECT_FALSE(fs::exists("out"));
}

TEST_F(FileAccessTest, ReplaceSwapsInACompleteFileKeepingTheOldPermissions) {
    const std::string out = path("out.pdf");
    ASSERT_FALSE(replace_whole_file(out, "first"));
    EXPECT_EQ(contents(out), "first");
    // The permissions set here must survive the replacement; masking with fs::perms::all compares
    // only the permission bits.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(replace_whole_file(out, std::string("%PDF\0\xff", 6)));
    EXPECT_EQ(contents(out), std::string("%PDF\0\xff", 6));
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A name without a folder is replaced in the current one.
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    EXPECT_FALSE(replace_whole_file("bare.txt", "bare"));
    fs::current_path(here);
    EXPECT_EQ(contents(path("bare.txt")), "bare");
    // Only out.pdf and bare.txt remain, so no temporary file from either replacement is left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileAccessTest, ReplaceKeepsLinksAndWritesIntoDevices) {
    put(path("real.txt"), "old");
    fs::create_symlink(path("real.txt"), path("link.txt"));
    // Replacing through a symbolic link writes the target's content and keeps the link; writing to
    // a character device succeeds and leaves it a device, with no stray file in the folder.
    ASSERT_FALSE(replace_whole_file(path("link.txt"), "new"));
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(contents(path("real.txt")), "new");

    ASSERT_FALSE(replace_whole_file("/dev/null", "gone"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileAccessTest, ReplaceFailuresLeaveTheTargetAndNoTemporaryFile) {
    fs::create_directory(path("folder"));
    put(path("folder/kept"), "kept");
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {path("no/such/dir/out.pdf"), "No such file or directory (os error 2)"},
        {path("folder"), "Is a directory (os error 21)"},
        {std::string("out\0.pdf", 8), "file name contained an unexpected NUL byte"},
    };
    for (const Case& c : cases) {
        auto failure = replace_whole_file(c.path, "x");
        ASSERT_TRUE(failure) << c.path;
        EXPECT_EQ(failure->text, c.text);
    }
    // Failed replacements must leave the folder's content untouched and add nothing beside it.
    EXPECT_EQ(contents(path("folder/kept")), "kept");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"folder"});
}

TEST_F(FileAccessTest, IsDirectoryOnlyForFolders) {
    put(path("file"), "x");
    EXPECT_TRUE(is_directory(dir_.string()));
    EXPECT_TRUE(is_directory(dir_.string() + "/."));
    EXPECT_FALSE(is_directory(path("file")));
    EXPECT_FALSE(is_directory(path("missing")));
    // A path holding a NUL reads as not a folder rather than as an error.
    EXPECT_FALSE(is_directory(std::string("/\0", 2)));
}

}  // namespace
}  // namespace lorp
