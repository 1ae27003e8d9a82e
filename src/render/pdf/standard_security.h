#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/pdf/encryption_settings.h"

namespace lorp {

// The random values of an AES-256 file: its key, the four salts of /U and
// /O, and the filler of /Perms.
struct Aes256Secrets {
    std::string file_key;              // 32 bytes
    std::string user_validation_salt;  // 8 bytes each
    std::string user_key_salt;
    std::string owner_validation_salt;
    std::string owner_key_salt;
    std::string perms_filler;  // 4 bytes

    // Fresh values from OpenSSL's random generator.
    static Aes256Secrets random();
};

// The settings of the standard security handler, revision 6 (AES-256), for
// a user and an owner password (UTF-8, cut to 127 bytes) and the permission
// flags p. Metadata is encrypted.
EncryptionSettings aes256_security(std::string_view user_password, std::string_view owner_password,
                                   std::int32_t p, const Aes256Secrets& secrets);

// The settings of revision 3 (RC4, V 2) with a key of key_bytes (5 to 16)
// bytes, derived from the passwords (Latin-1, cut to 32 bytes), p and the
// first element of the file identifier, which the file must then carry. An
// empty owner password means the user password.
EncryptionSettings rc4_security(std::string_view user_password, std::string_view owner_password,
                                std::int32_t p, std::size_t key_bytes, std::string_view file_id);

}  // namespace lorp
