#include "render/pdf/object_encryption.h"

#include <algorithm>

#include "render/pdf/crypto_primitives.h"

namespace lorp {

namespace {

constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kRc4MinKey = 5;
constexpr std::size_t kRc4MaxKey = 16;

// The low bytes of n, least significant first.
std::string little_endian(std::size_t n, std::size_t bytes) {
    std::string out(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    return out;
}

}  // namespace

Result<ObjectEncryption> ObjectEncryption::create(const EncryptionSettings& settings) {
    const std::size_t size = settings.file_key.size();
    if (settings.aes && size < kAesKeySize) {
        return ConversionError::generic(
            "PDF writer: an AES-256 file key needs 32 bytes, this one has " + std::to_string(size));
    }
    if (!settings.aes && (size < kRc4MinKey || size > kRc4MaxKey)) {
        return ConversionError::generic(
            "PDF writer: an RC4 file key needs 5 to 16 bytes, this one has " +
            std::to_string(size));
    }
    return ObjectEncryption(settings);
}

std::string ObjectEncryption::encrypt(std::size_t object, std::string_view data) const {
    const std::string& file_key = settings_->file_key;
    if (settings_->aes) {
        const std::string_view key = std::string_view(file_key).substr(0, kAesKeySize);
        // The IV depends only on the key and the object, so the same model
        // gives the same file.
        const std::string iv =
            sha256(std::string(key) + little_endian(object, 4)).substr(0, kAesBlock);
        return iv + aes_cbc_encrypt(key, iv, data, true);
    }
    // Object number in three bytes, then generation 0 in two.
    const std::string digest = md5(file_key + little_endian(object, 3) + std::string(2, '\0'));
    return rc4(std::string_view(digest).substr(0, std::min(file_key.size() + 5, kRc4MaxKey)), data);
}

}  // namespace lorp
