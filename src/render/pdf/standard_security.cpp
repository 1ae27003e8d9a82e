/*
 * Derives the encryption dictionary values of the standard security handler from passwords.
 * aes256_security builds revision 6 values with hash_r6 and the caller's random secrets.
 * rc4_security builds revision 3 values with padded, md5_rounds and rc4_rounds over the MD5 and
 * RC4 primitives. Each returns a filled EncryptionSettings and keeps no state.
 */
#include "render/pdf/standard_security.h"

#include <array>

#include "render/pdf/crypto_primitives.h"

namespace lorp {

namespace {

constexpr std::size_t kMaxPasswordR6 = 127;
constexpr std::size_t kPaddedPassword = 32;
constexpr std::size_t kRc4Rounds = 20;
constexpr std::size_t kMd5Rounds = 50;

// The padding of revision 2 to 4 passwords.
constexpr std::array<unsigned char, kPaddedPassword> kPasswordPadding{
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

std::string little_endian32(std::int32_t value) {
    // Keeps the two's-complement bits and writes the lowest byte first: p = -4 gives FC FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    std::string out(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

// The hash of revision 6: SHA-256 of the input, then rounds of AES-128
// over 64 copies of password, hash and user key, each round's hash chosen
// by the ciphertext, until at least 64 rounds are done and the last
// ciphertext byte allows stopping.
std::string hash_r6(std::string_view password, std::string_view salt, std::string_view user_key) {
    std::string k = sha256(std::string(password) + std::string(salt) + std::string(user_key));
    std::string e;
    // The first 64 rounds always run, and while they do the short-circuit keeps e.back() from
    // being read when e is still empty. After that, the loop goes on while the last ciphertext
    // byte exceeds the rounds done minus 32. After 64 rounds, for example, it stops once that byte
    // is 32 or less.
    for (unsigned round = 0; round < 64 || static_cast<unsigned char>(e.back()) > round - 32;) {
        const std::string block = std::string(password) + k + std::string(user_key);
        std::string k1;
        // 64 copies make the length a multiple of 16 whatever the password length.
        k1.reserve(64 * block.size());
        for (int i = 0; i < 64; ++i) {
            k1 += block;
        }
        // The first 16 bytes of the current hash are the AES key and the next 16 are the IV; every
        // hash chosen below is at least 32 bytes long.
        e = aes_cbc_encrypt(std::string_view(k).substr(0, 16), std::string_view(k).substr(16, 16),
                            k1, false);
        unsigned sum = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            sum += static_cast<unsigned char>(e[i]);
        }
        // A byte sum of 301 leaves 1 and selects SHA-384.
        switch (sum % 3) {
            case 0:
                k = sha256(e);
                break;
            case 1:
                k = sha384(e);
                break;
            default:
                k = sha512(e);
        }
        ++round;
    }
    // SHA-384 and SHA-512 results are cut to 32 bytes.
    return k.substr(0, 32);
}

std::string padded(std::string_view password) {
    // A 5-byte password keeps its bytes and takes the first 27 padding bytes; one of 32 bytes or
    // more is cut to 32 and takes no padding.
    std::string out(password.substr(0, kPaddedPassword));
    out.append(reinterpret_cast<const char*>(kPasswordPadding.data()),
               kPaddedPassword - out.size());
    return out;
}

// MD5, then MD5 again of the first n bytes fifty times.
std::string md5_rounds(const std::string& data, std::size_t n) {
    std::string h = md5(data);
    for (std::size_t i = 0; i < kMd5Rounds; ++i) {
        // Each round hashes only the key-sized prefix of the last digest. An n above 16 cannot
        // lengthen a digest.
        h = md5(h.substr(0, n));
    }
    return h.substr(0, n);
}

// RC4 under the key, then nineteen times under the key with each byte
// XORed with the round number.
std::string rc4_rounds(const std::string& key, std::string data) {
    for (std::size_t round = 0; round < kRc4Rounds; ++round) {
        std::string round_key = key;
        for (char& c : round_key) {
            // Round 0 XORs with 0, so the first pass uses the key unchanged.
            c = static_cast<char>(static_cast<unsigned char>(c) ^ round);
        }
        data = rc4(round_key, data);
    }
    return data;
}

}  // namespace

Aes256Secrets Aes256Secrets::random() {
    Aes256Secrets s;
    s.file_key = random_bytes(32);
    s.user_validation_salt = random_bytes(8);
    s.user_key_salt = random_bytes(8);
    s.owner_validation_salt = random_bytes(8);
    s.owner_key_salt = random_bytes(8);
    s.perms_filler = random_bytes(4);
    return s;
}

EncryptionSettings aes256_security(std::string_view user_password, std::string_view owner_password,
                                   std::int32_t p, const Aes256Secrets& secrets) {
    const std::string_view user = user_password.substr(0, kMaxPasswordR6);
    const std::string_view owner = owner_password.substr(0, kMaxPasswordR6);
    const std::string zero_iv(16, '\0');
    EncryptionSettings s;
    s.aes = true;
    s.v = 5;
    s.r = 6;
    s.length = 256;
    s.p = p;
    s.file_key = secrets.file_key;
    // /U is the 32-byte hash plus both 8-byte user salts, 48 bytes in all. /O below hashes with
    // this /U as its user key, so /U must be set first.
    s.u = hash_r6(user, secrets.user_validation_salt, "") + secrets.user_validation_salt +
          secrets.user_key_salt;
    // /UE holds the file key encrypted under a key hashed from the user password and the user key
    // salt, with an all-zero IV.
    s.ue = aes_cbc_encrypt(hash_r6(user, secrets.user_key_salt, ""), zero_iv, s.file_key, false);
    s.o = hash_r6(owner, secrets.owner_validation_salt, s.u) + secrets.owner_validation_salt +
          secrets.owner_key_salt;
    s.oe = aes_cbc_encrypt(hash_r6(owner, secrets.owner_key_salt, s.u), zero_iv, s.file_key, false);
    // The permissions, four bytes of 0xFF, "T" for encrypted metadata, "adb".
    const std::string perms =
        little_endian32(p) + std::string(4, '\xFF') + "Tadb" + secrets.perms_filler.substr(0, 4);
    // The 16-byte block is encrypted directly under the file key.
    s.perms = aes256_ecb_encrypt(s.file_key, perms);
    return s;
}

EncryptionSettings rc4_security(std::string_view user_password, std::string_view owner_password,
                                std::int32_t p, std::size_t key_bytes, std::string_view file_id) {
    const std::string user = padded(user_password);
    const std::string owner = padded(owner_password.empty() ? user_password : owner_password);
    EncryptionSettings s;
    s.v = 2;
    s.r = 3;
    s.length = static_cast<std::uint32_t>(8 * key_bytes);
    s.p = p;
    // /O is the padded user password run through twenty RC4 passes keyed from the padded owner
    // password.
    s.o = rc4_rounds(md5_rounds(owner, key_bytes), user);
    // The file key hashes the padded user password, /O, p in little-endian order and the file
    // identifier. So /O must be computed first, and the identifier must match the file's.
    s.file_key = md5_rounds(user + s.o + little_endian32(p) + std::string(file_id), key_bytes);
    const std::string padding(reinterpret_cast<const char*>(kPasswordPadding.data()),
                              kPaddedPassword);
    // /U is twenty RC4 passes over the MD5 of the padding and the file identifier, then 16 zero
    // bytes to reach 32.
    s.u = rc4_rounds(s.file_key, md5(padding + std::string(file_id))) + std::string(16, '\0');
    return s;
}

}  // namespace lorp
