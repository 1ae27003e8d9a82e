#pragma once

#include <cstddef>

#include "render/pdf/encryption_settings.h"
#include "render/pdf/pdf_output.h"

namespace lorp {

// The standard security handler's dictionary as object `number`: the
// AES-256 variant (V 5, R 6, crypt filter AESV3) with /OE, /UE and /Perms
// when present, or the RC4 variant with the settings' V, R and Length. Its
// strings are never encrypted.
void write_encryption_dictionary(PdfOutput& out, const EncryptionSettings& settings,
                                 std::size_t number);

}  // namespace lorp
