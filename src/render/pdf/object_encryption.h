#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "error/result.h"
#include "render/pdf/encryption_settings.h"

namespace lorp {

// Encrypts the strings and streams of a file's objects under the standard
// security handler, each with a key or IV of its own object's number.
class ObjectEncryption {
public:
    // Refuses a file key the chosen variant cannot use: AES-256 needs at
    // least 32 bytes, RC4 5 to 16.
    static Result<ObjectEncryption> create(const EncryptionSettings& settings);

    // RC4 keeps the length; AES-256 gives a fixed IV followed by the
    // PKCS #7 padded ciphertext, 16 + 16 * (size / 16 + 1) bytes.
    std::string encrypt(std::size_t object, std::string_view data) const;

private:
    explicit ObjectEncryption(const EncryptionSettings& settings) : settings_(&settings) {}

    const EncryptionSettings* settings_;
};

}  // namespace lorp
