#pragma once

#include <string>
#include <string_view>

namespace lorp {

// The digests and ciphers of the standard security handler, through
// OpenSSL's EVP interface. Byte strings hold raw bytes. A failure inside the
// library can only come from memory exhaustion and aborts the process.

std::string md5(std::string_view data);
std::string sha256(std::string_view data);
std::string sha384(std::string_view data);
std::string sha512(std::string_view data);

// AES in CBC mode with a 16- or 32-byte key (AES-128 or AES-256) and a
// 16-byte iv. With pad, PKCS #7 padding is added (a whole block when the
// data fills its last one); without, the data must fill whole blocks.
std::string aes_cbc_encrypt(std::string_view key, std::string_view iv, std::string_view data,
                            bool pad);

// AES-256 in ECB mode over whole blocks, without padding.
std::string aes256_ecb_encrypt(std::string_view key, std::string_view data);

// RC4: the key schedule over the identity permutation, then the keystream
// XORed into the data. The legacy provider that holds OpenSSL's RC4 is not
// loaded by default, so this one is the system's own.
std::string rc4(std::string_view key, std::string_view data);

// Bytes from OpenSSL's random generator.
std::string random_bytes(std::size_t count);

}  // namespace lorp
