/*
 * Builds a fixed 476-byte ICC profile in memory, field by field, with ProfileBytes writing
 * big-endian numbers and four-letter signatures at absolute offsets into an all-zero buffer.
 * srgb_profile writes the 128-byte header, then the tag table, a count followed by one 12-byte
 * entry per tag, and then each tag's data at the offset its kTags entry gives. Header fields it
 * does not set stay zero. The static_asserts tie the offsets together, so moving or resizing a tag
 * means changing the table and the asserts together.
 */
#include "render/pdf/srgb_profile.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace lorp {

namespace {

constexpr std::uint32_t kProfileSize = 476;
constexpr std::uint32_t kVersion = 0x02100000;  // 2.1.0
constexpr std::size_t kHeaderSize = 128;

// Signed 15.16 fixed-point words.
struct Xyz {
    std::int32_t x, y, z;
};
constexpr Xyz kD50{0xF6D6, 0x10000, 0xD32D};
constexpr Xyz kRedColorant{0x6EA2, 0x38F2, 0x0390};
constexpr Xyz kGreenColorant{0x6299, 0xB785, 0x18DA};
constexpr Xyz kBlueColorant{0x180E, 0x0BA3, 0xB6CF};
constexpr std::uint16_t kGamma = 0x0233;  // 2.2 in 8.8 fixed point

constexpr std::string_view kDescription = "sRGB IEC61966-2-1";
constexpr std::uint32_t kDescriptionCount = 0x13;  // the name and its zero padding
constexpr std::string_view kCopyright = "Copyright IEC http://www.iec.ch";

struct Tag {
    std::string_view signature;
    std::uint32_t offset;
    std::uint32_t size;
};
// Offsets and sizes are in bytes from the start of the profile, and each tag ends where the next
// begins: desc at 240 plus 100 gives 340. The three curve tags point at the same 14 bytes at 462,
// so the one curve is stored once.
constexpr std::array<Tag, 9> kTags{{
    {"desc", 240, 100},
    {"cprt", 340, 42},
    {"wtpt", 382, 20},
    {"rXYZ", 402, 20},
    {"gXYZ", 422, 20},
    {"bXYZ", 442, 20},
    {"rTRC", 462, 14},
    {"gTRC", 462, 14},
    {"bTRC", 462, 14},
}};

static_assert(kCopyright.size() == 31);
static_assert(kTags.back().offset + kTags.back().size == kProfileSize);
// 128 + 4 + 12 * 9 = 240, so tag data starts right after the table.
static_assert(kHeaderSize + 4 + 12 * kTags.size() == kTags.front().offset);

// Writes big-endian fields into the profile, which starts all zero.
class ProfileBytes {
public:
    ProfileBytes() : bytes_(kProfileSize, '\0') {}

    void u32(std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            // Most significant byte first: 476 = 0x000001DC is written as 00 00 01 DC.
            bytes_[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        }
    }
    void u16(std::size_t at, std::uint16_t value) {
        bytes_[at] = static_cast<char>(value >> 8);
        bytes_[at + 1] = static_cast<char>(value & 0xFF);
    }
    // Replacing exactly value.size() characters keeps the buffer length, so the call overwrites in
    // place.
    void text(std::size_t at, std::string_view value) { bytes_.replace(at, value.size(), value); }
    void xyz(std::size_t at, const Xyz& value) {
        // The casts keep the two's-complement bits of any negative word.
        u32(at, static_cast<std::uint32_t>(value.x));
        u32(at + 4, static_cast<std::uint32_t>(value.y));
        u32(at + 8, static_cast<std::uint32_t>(value.z));
    }
    // An XYZType tag: signature, four reserved bytes, one value.
    void xyz_tag(std::size_t at, const Xyz& value) {
        text(at, "XYZ ");
        xyz(at + 8, value);
    }

    std::string take() && { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace

std::string srgb_profile() {
    ProfileBytes p;
    // The profile size, the version, the device class, the colour space, the connection space and
    // the file signature, followed by the platform, manufacturer and model signatures, the
    // illuminant and the creator.
    p.u32(0, kProfileSize);
    p.u32(8, kVersion);
    p.text(12, "mntr");
    p.text(16, "RGB ");
    p.text(20, "XYZ ");
    p.text(36, "acsp");
    p.text(40, "MSFT");
    p.text(48, "IEC ");
    p.text(52, "sRGB");
    p.xyz(68, kD50);
    p.text(80, "HP  ");

    p.u32(kHeaderSize, kTags.size());
    for (std::size_t k = 0; k < kTags.size(); ++k) {
        // Entry k sits at 132 + 12k: the signature, then the data offset, then the data size.
        const std::size_t entry = kHeaderSize + 4 + 12 * k;
        p.text(entry, kTags[k].signature);
        p.u32(entry + 4, kTags[k].offset);
        p.u32(entry + 8, kTags[k].size);
    }
    // After the signature and four reserved bytes, the count goes at +8 and the ASCII name at +12;
    // the rest of the 100 bytes stays zero.
    p.text(kTags[0].offset, "desc");
    p.u32(kTags[0].offset + 8, kDescriptionCount);
    p.text(kTags[0].offset + 12, kDescription);
    p.text(kTags[1].offset, "text");
    // The 31 characters end at 379, and the zero bytes left up to 382 terminate the string.
    p.text(kTags[1].offset + 8, kCopyright);
    p.xyz_tag(kTags[2].offset, kD50);
    p.xyz_tag(kTags[3].offset, kRedColorant);
    p.xyz_tag(kTags[4].offset, kGreenColorant);
    p.xyz_tag(kTags[5].offset, kBlueColorant);
    p.text(kTags[6].offset, "curv");
    // A count of 1 means one gamma value instead of a table: 0x0233 is 2 + 0x33/256.
    p.u32(kTags[6].offset + 8, 1);
    p.u16(kTags[6].offset + 12, kGamma);
    return std::move(p).take();
}

}  // namespace lorp
