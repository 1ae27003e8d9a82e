/*
 * Builds an XMP metadata packet as one string by appending fixed markup in order. It writes the
 * packet header, then one RDF description with the Dublin Core title, the optional creator and
 * description, the format and the creator tool. After that comes one identification block for each
 * conformance bit that is set, then the packet trailer. Caller-supplied text goes through
 * append_xml_text, so markup characters in a title, author or subject are escaped rather than read
 * as XML.
 */
#include "render/pdf/xmp_packet.h"

#include "render/pdf/pdf_document.h"
#include "types/xml_text.h"

namespace lorp {

namespace {

// Written verbatim into xmp:CreatorTool without XML escaping, so it must hold no markup
// characters.
constexpr std::string_view kTool = "lorp 0.1.0";

}  // namespace

std::string xmp_packet(const std::optional<std::string>& title, std::uint8_t conformance,
                       const std::optional<std::string>& author,
                       const std::optional<std::string>& subject) {
    std::string xmp;
    xmp += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    xmp += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
    xmp += " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    xmp += "  <rdf:Description rdf:about=\"\"\n";
    xmp += "     xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n";
    xmp += "     xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    xmp += "   <dc:title>\n    <rdf:Alt>\n     <rdf:li xml:lang=\"x-default\">";
    // The title element is always written; only an absent optional falls back to "Untitled".
    append_xml_text(xmp, title ? std::string_view(*title) : "Untitled");
    xmp += "</rdf:li>\n    </rdf:Alt>\n   </dc:title>\n";
    if (author) {
        xmp += "   <dc:creator>\n    <rdf:Seq>\n     <rdf:li>";
        append_xml_text(xmp, *author);
        xmp += "</rdf:li>\n    </rdf:Seq>\n   </dc:creator>\n";
    }
    if (subject) {
        xmp += "   <dc:description>\n    <rdf:Alt>\n     <rdf:li xml:lang=\"x-default\">";
        append_xml_text(xmp, *subject);
        xmp += "</rdf:li>\n    </rdf:Alt>\n   </dc:description>\n";
    }
    xmp += "   <dc:format>application/pdf</dc:format>\n";
    xmp += "   <xmp:CreatorTool>";
    xmp += kTool;
    xmp += "</xmp:CreatorTool>\n";
    xmp += "  </rdf:Description>\n";
    // Conformance is a bit set; with both bits set, both blocks are written, each as its own
    // rdf:Description about the same empty subject.
    if (conformance & kConformancePdfA1b) {
        xmp += "  <rdf:Description rdf:about=\"\"\n";
        xmp += "     xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n";
        xmp += "   <pdfaid:part>1</pdfaid:part>\n";
        xmp += "   <pdfaid:conformance>B</pdfaid:conformance>\n";
        xmp += "  </rdf:Description>\n";
    }
    if (conformance & kConformancePdfUa1) {
        xmp += "  <rdf:Description rdf:about=\"\"\n";
        xmp += "     xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\">\n";
        xmp += "   <pdfuaid:part>1</pdfuaid:part>\n";
        xmp += "  </rdf:Description>\n";
    }
    xmp += "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return xmp;
}

}  // namespace lorp
