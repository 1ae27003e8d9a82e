#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>

#include "error/result.h"
#include "render/pdf/pdf_font.h"
#include "render/pdf/pdf_output.h"

struct FT_LibraryRec_;

namespace lorp {

// Writes the six objects of an embedded font, numbered from `first`: its
// descriptor, the font program (the whole file, uncompressed), the
// CIDFontType2 descendant with its widths, the Type 0 font the pages name
// (Identity-H), the ToUnicode CMap and the CID-to-glyph map. Widths, CMap
// entries and glyph map cover the used characters, by their codes in
// CidEncoding (a shaped glyph's key maps to its glyph, and to the
// characters `glyph_texts` gives it); a font that drew nothing gives the widths of its ASCII
// characters with identity CMap entries. The font program is parsed again
// here; when that fails nothing is written and the error is
// "Failed to parse TTF for subsetting: " and the reader's reason. With
// cid_set, a seventh object follows: the bits of the CIDs the program holds
// (0 and the used codes), which the descriptor names as /CIDSet.
Status write_font_objects(PdfOutput& out, FT_LibraryRec_* library, const PdfFont& font,
                          const std::set<char32_t>& used,
                          std::span<const char32_t> supplementary_order,
                          const std::map<char32_t, std::u32string>& glyph_texts, std::size_t first,
                          bool cid_set = false);

}  // namespace lorp
