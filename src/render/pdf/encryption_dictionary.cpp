/*
 * Writes the standard security handler's encryption dictionary as one object: the fixed AES-256 V,
 * R and Length or the settings' own, then /P and whichever hex-coded strings are present.
 */
#include "render/pdf/encryption_dictionary.h"

namespace lorp {

namespace {

// Writes "/key <hex>" on its own line only when the value is present, so absent strings leave no
// entry.
void hex_entry(PdfOutput& out, std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        out.raw("/").raw(key).raw(" ").hex(*value).raw("\n");
    }
}

}  // namespace

void write_encryption_dictionary(PdfOutput& out, const EncryptionSettings& settings,
                                 std::size_t number) {
    out.begin_dictionary(number);
    out.raw("/Filter /Standard\n");
    if (settings.aes) {
        out.raw("/V 5\n/R 6\n/Length 256\n");
    } else {
        out.raw("/V ").integer(settings.v).raw("\n/R ").integer(settings.r);
        out.raw("\n/Length ").integer(settings.length).raw("\n");
    }
    out.raw("/P ").integer(settings.p).raw("\n");
    hex_entry(out, "O", settings.o);
    hex_entry(out, "U", settings.u);
    // Only the AES-256 variant writes /OE, /UE and /Perms and the StdCF crypt filter, which /StmF
    // and /StrF name for streams and strings alike.
    if (settings.aes) {
        hex_entry(out, "OE", settings.oe);
        hex_entry(out, "UE", settings.ue);
        hex_entry(out, "Perms", settings.perms);
        out.raw("/CF <<\n  /StdCF <<\n    /AuthEvent /DocOpen\n    /CFM /AESV3\n");
        out.raw("    /Length 32\n  >>\n>>\n/StmF /StdCF\n/StrF /StdCF\n");
    }
    out.end_dictionary();
}

}  // namespace lorp
