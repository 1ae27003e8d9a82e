/*
 * Wraps OpenSSL's one-shot digest and EVP cipher calls, plus a local RC4, behind string-in,
 * string-out functions. Every OpenSSL status passes through require, which aborts on failure, so a
 * caller never gets partial output or an error value. Output buffers are sized to the most the
 * library can write and then cut to what it reports.
 */
#include "render/pdf/crypto_primitives.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace lorp {

namespace {

const unsigned char* bytes_of(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

unsigned char* bytes_of(std::string& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

void require(bool done) {
    if (!done) {
        std::abort();
    }
}

std::string digest(const EVP_MD* type, std::string_view data) {
    // Sized from the algorithm's digest length (16 bytes for MD5, 64 for SHA-512), then trimmed to
    // the size EVP_Digest reports.
    std::string out(static_cast<std::size_t>(EVP_MD_get_size(type)), '\0');
    unsigned int size = 0;
    require(EVP_Digest(data.data(), data.size(), bytes_of(out), &size, type, nullptr) == 1);
    out.resize(size);
    return out;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// iv may be null, as it is for ECB, which takes none.
std::string encrypt(const EVP_CIPHER* cipher, std::string_view key, const unsigned char* iv,
                    std::string_view data, bool pad) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    require(context != nullptr);
    require(EVP_EncryptInit_ex(context.get(), cipher, nullptr, bytes_of(key), iv) == 1);
    require(EVP_CIPHER_CTX_set_padding(context.get(), pad ? 1 : 0) == 1);
    // One spare block: with padding, the final call can add up to 16 bytes, so 32 bytes of input
    // come out as 48.
    std::string out(data.size() + 16, '\0');
    int written = 0;
    require(EVP_EncryptUpdate(context.get(), bytes_of(out), &written, bytes_of(data),
                              static_cast<int>(data.size())) == 1);
    int last = 0;
    require(EVP_EncryptFinal_ex(context.get(), bytes_of(out) + written, &last) == 1);
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::string md5(std::string_view data) {
    return digest(EVP_md5(), data);
}

std::string sha256(std::string_view data) {
    return digest(EVP_sha256(), data);
}

std::string sha384(std::string_view data) {
    return digest(EVP_sha384(), data);
}

std::string sha512(std::string_view data) {
    return digest(EVP_sha512(), data);
}

std::string aes_cbc_encrypt(std::string_view key, std::string_view iv, std::string_view data,
                            bool pad) {
    // Any key length other than 16 selects AES-256; EVP then reads as many key bytes as that
    // cipher needs.
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc();
    return encrypt(cipher, key, bytes_of(iv), data, pad);
}

std::string aes256_ecb_encrypt(std::string_view key, std::string_view data) {
    return encrypt(EVP_aes_256_ecb(), key, nullptr, data, false);
}

std::string rc4(std::string_view key, std::string_view data) {
    // Key schedule: start from the identity permutation and swap each entry with one picked by the
    // running sum of state and key bytes, the key repeating as needed.
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] = static_cast<std::uint8_t>(i);
    }
    // The uint8_t casts keep j and the later indices wrapping modulo 256.
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + state[i] +
                                      static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    // Keystream: each output byte XORs the input byte with the state entry at state[a] + state[b],
    // after advancing a and b and swapping their entries.
    std::string out(data);
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    for (char& c : out) {
        a = static_cast<std::uint8_t>(a + 1);
        b = static_cast<std::uint8_t>(b + state[a]);
        std::swap(state[a], state[b]);
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^
                              state[static_cast<std::uint8_t>(state[a] + state[b])]);
    }
    return out;
}

std::string random_bytes(std::size_t count) {
    std::string out(count, '\0');
    // The buffer is overwritten in place by the generator.
    require(RAND_bytes(bytes_of(out), static_cast<int>(count)) == 1);
    return out;
}

}  // namespace lorp
