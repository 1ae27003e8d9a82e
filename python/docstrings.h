/*
 * Builds the module's docstrings at compile time from pieces written once. The Args and Returns
 * parts are shared char arrays; join concatenates each function's signature line, summary and
 * shared parts into one std::array<char>, whose data() the method tables take. Docstrings that
 * share nothing, such as those of the module, the converter class and the Formatter class, are
 * plain char arrays. Every value is a constant expression, so nothing is built when the module is
 * imported.
 */
#pragma once

// Every docstring of the module, each text written once. A docstring is its
// text signature, "\n--\n\n" (which Python turns into __text_signature__),
// then its summary and the parts it shares with the others.

#include <algorithm>
#include <array>
#include <cstddef>

namespace lorp::python::docs {

// String literals joined at compile time into one NUL-terminated text.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> join(const char (&... parts)[N]) {
    // The size is every part's length without its NUL, plus one final NUL: parts "abc" (N=4) and
    // "de" (N=3) give 4+3-2+1 = 6 chars, "abcde" then 0. The {} zero-fills the array, so the last
    // byte is already the terminator; the fold copies each part's N-1 characters in order.
    std::array<char, (N + ...) - sizeof...(N) + 1> text{};
    // Where the next part starts; it grows by each part's length without its NUL.
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, text.begin() + at), at += N - 1), ...);
    // Usable in constant expressions because both std::copy_n and std::array's members are
    // constexpr.
    return text;
}

// ---- shared parts ----------------------------------------------------------

inline constexpr char kArgsFoXml[] = "Args:\n    fo_xml: XSL-FO document as a string\n\n";
// The Formatter methods take str or bytes, unlike the converter's fo_xml string, hence a second
// Args part.
inline constexpr char kArgsFo[] = "Args:\n    fo: XSL-FO document as str or bytes\n\n";
// Unlike kArgsFoXml it ends without "\n\n": in kConvertFile it is the last part, and kWrite adds
// its own "\n\n" before the note that follows it.
inline constexpr char kArgsPaths[] =
    "Args:\n"
    "    input_path: Path to the input XSL-FO file\n"
    "    output_path: Path to the output file (format detected from extension)";
// The Returns parts end without a newline because they always close a docstring.
inline constexpr char kReturnsPdf[] = "Returns:\n    PDF content as bytes";
inline constexpr char kReturnsSvg[] = "Returns:\n    SVG content as a string";
inline constexpr char kReturnsText[] = "Returns:\n    Plain text content as a string";
// Shared as the whole summary of the module-level version() and of LorpConverter.version().
inline constexpr char kVersion[] = "Get version information";

// ---- the module and its functions ------------------------------------------

inline constexpr char kModule[] = "Python module definition";

// The signature line comes first so Python can split it off at "\n--\n\n"; the rest is summary,
// Args and Returns.
inline constexpr auto kModuleConvertToPdf =
    join("convert_to_pdf(fo_xml)\n--\n\n",
         "One-shot conversion: XSL-FO string \xe2\x86\x92 PDF bytes\n\n", kArgsFoXml, kReturnsPdf);
inline constexpr auto kModuleConvertToSvg =
    join("convert_to_svg(fo_xml)\n--\n\n",
         "One-shot conversion: XSL-FO string \xe2\x86\x92 SVG string\n\n", kArgsFoXml, kReturnsSvg);
// Signature and summary only: version() takes no argument and has no Returns part.
inline constexpr auto kModuleVersion = join("version()\n--\n\n", kVersion);

// ---- LorpConverter ---------------------------------------------------------

inline constexpr char kConverter[] =
    "LorpConverter()\n--\n\n"
    "LORP converter for Python\n\n"
    "Usage:\n"
    "```python\n"
    "import lorp\n\n"
    "converter = lorp.LorpConverter()\n"
    "pdf_bytes = converter.convert_to_pdf(fo_xml_string)\n"
    "svg_string = converter.convert_to_svg(fo_xml_string)\n"
    "converter.convert_file(\"input.fo\", \"output.pdf\")\n"
    "```";

// A plain text with no signature line, unlike the method docstrings.
inline constexpr char kVerbose[] = "Whether verbose logging is enabled";

// "$self" in a text signature marks the bound instance, which Python leaves out of the signature
// it shows for the method.
inline constexpr auto kConvertToPdf =
    join("convert_to_pdf($self, fo_xml)\n--\n\n", "Convert XSL-FO string to PDF bytes\n\n",
         kArgsFoXml, kReturnsPdf);
inline constexpr auto kConvertToSvg =
    join("convert_to_svg($self, fo_xml)\n--\n\n", "Convert XSL-FO string to SVG string\n\n",
         kArgsFoXml, kReturnsSvg);
inline constexpr auto kConvertToText =
    join("convert_to_text($self, fo_xml)\n--\n\n", "Convert XSL-FO string to plain text\n\n",
         kArgsFoXml, kReturnsText);
// The paths part closes this docstring: it has no Returns part.
inline constexpr auto kConvertFile = join("convert_file($self, input_path, output_path)\n--\n\n",
                                          "Convert a file to another file\n\n", kArgsPaths);
// Its Returns text is written inline, since it alone describes a dictionary.
inline constexpr auto kValidate =
    join("validate($self, fo_xml)\n--\n\n", "Validate an XSL-FO document\n\n", kArgsFoXml,
         "Returns:\n"
         "    Dictionary with \"valid\" (bool), \"nodes\" (int), and optionally \"error\" (str)");
// The same summary as the module's version(), with "$self" added for the method.
inline constexpr auto kConverterVersion = join("version($self)\n--\n\n", kVersion);

// ---- Formatter -------------------------------------------------------------

inline constexpr char kFormatter[] =
    "Formatter(*, layout='paged', base_dir=None, max_pages=None, fonts=None, font_dirs=None, "
    "compress=True, title=None, author=None, subject=None, language=None, pdf_a=False, "
    "user_password=None, owner_password=None, permissions=None)\n--\n\n"
    "XSL-FO formatter\n\n"
    "Args:\n"
    "    layout: 'paged' breaks text into lines and pages; 'simple' gives\n"
    "        exactly what LorpConverter gives, one page per page sequence\n"
    "    base_dir: folder relative resource paths resolve against (str,\n"
    "        bytes or os.PathLike); None: the input file's folder for write(),\n"
    "        else the current folder\n"
    "    max_pages: formatting fails past this many pages; None: no limit\n"
    "    fonts: family name -> TrueType/OpenType file, or -> {'normal', 'bold',\n"
    "        'italic', 'bold-italic': file}; read once, now (OSError or\n"
    "        ValueError naming a file that cannot serve). Other families are\n"
    "        looked up through fontconfig; the standard and generic names use\n"
    "        the PDF standard fonts\n"
    "    font_dirs: folders searched for fonts beside the installed ones\n"
    "    compress: Flate-compress content streams and font programs\n"
    "    title, author, subject, language: the PDF's metadata (str); None:\n"
    "        the document's (dc:title, dc:creator, dc:description of the\n"
    "        x:xmpmeta in fo:declarations; xml:lang or language of fo:root)\n"
    "    pdf_a: write PDF/A-1b, every font embedded (ValueError when no\n"
    "        font can stand in for Helvetica)\n"
    "    user_password, owner_password: encrypt with AES-256 (str)\n"
    "    permissions: what a user-password reader may do, from 'print',\n"
    "        'modify', 'copy', 'annotate', 'fill-forms', 'extract',\n"
    "        'assemble', 'print-high'; None: all of them\n\n"
    "Embedded fonts are subset to the glyphs a document uses. The font\n"
    "options and compress apply to the paged layout, and to the simple\n"
    "one when a metadata, PDF/A or password option is given.\n"
    "Documents are str, or bytes in the encoding their XML declaration names.";

// The Formatter's pdf, svg and text docstrings use kArgsFo, since they take str or bytes.
inline constexpr auto kPdf =
    join("pdf($self, fo)\n--\n\n", "Format an XSL-FO document as PDF\n\n", kArgsFo, kReturnsPdf);
inline constexpr auto kSvg =
    join("svg($self, fo)\n--\n\n", "Format an XSL-FO document as SVG\n\n", kArgsFo, kReturnsSvg);
inline constexpr auto kText =
    join("text($self, fo)\n--\n\n", "Format an XSL-FO document as plain text\n\n", kArgsFo,
         kReturnsText);
// The closing note follows the paths part after "\n\n", since kArgsPaths ends without a newline.
inline constexpr auto kWrite = join("write($self, input_path, output_path)\n--\n\n",
                                    "Format an XSL-FO file into another file\n\n", kArgsPaths,
                                    "\n\nThe output is replaced only once it is complete.");

}  // namespace lorp::python::docs
