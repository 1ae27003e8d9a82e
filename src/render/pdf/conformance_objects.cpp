/*
 * Writes the PDF/A and PDF/UA objects whose object numbers the caller has reserved, skipping each
 * one whose number is zero. The metadata stream holds the XMP packet built from the document's
 * title, conformance, author and subject. The output intent and its ICC profile stream are written
 * as a pair.
 */
#include "render/pdf/conformance_objects.h"

#include "render/pdf/srgb_profile.h"
#include "render/pdf/xmp_packet.h"

namespace lorp {

namespace {

// Where the sRGB profile is registered.
constexpr std::string_view kColorRegistry = "http://www.color.org";

}  // namespace

void write_conformance_objects(PdfOutput& out, const PdfDocument& document,
                               const ObjectNumbers& numbers) {
    if (numbers.metadata != 0) {
        out.begin_dictionary(numbers.metadata);
        out.raw("/Type /Metadata\n/Subtype /XML\n");
        // Readers of PDF/A take the packet as it stands: never compressed.
        out.end_with_encoded_stream(
            xmp_packet(document.title, document.conformance, document.author, document.subject));
    }
    if (numbers.output_intent != 0) {
        out.begin_dictionary(numbers.output_intent);
        out.raw("/Type /OutputIntent\n/S /GTS_PDFA1\n");
        out.raw("/OutputConditionIdentifier ").literal("sRGB").raw("\n");
        out.raw("/RegistryName ").literal(kColorRegistry).raw("\n");
        // The intent names its profile by object number, and the profile object is written right
        // after it under that same number.
        out.raw("/DestOutputProfile ").reference(numbers.icc_profile()).raw("\n");
        out.end_dictionary();
        out.begin_dictionary(numbers.icc_profile());
        out.raw("/N 3\n");
        out.end_with_stream(srgb_profile());
    }
    // The root is written with no children and no other keys.
    if (numbers.struct_tree_root != 0) {
        out.begin_dictionary(numbers.struct_tree_root);
        out.raw("/Type /StructTreeRoot\n");
        out.end_dictionary();
    }
}

}  // namespace lorp
