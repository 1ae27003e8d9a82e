#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "area/page_sink.h"
#include "error/result.h"
#include "render/pdf/font_file_map.h"
#include "render/pdf/opacity_states.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_file_options.h"
#include "render/pdf/pdf_renderer.h"
#include "render/pdf/pdf_writer.h"
#include "render/pdf/resource_maps.h"
#include "render/pdf/standard_font_resources.h"

namespace lorp {

// The PDF file of a layout's pages, drawn as each page comes: the file
// write_pdf makes of render_pdf's model of the whole tree, byte for byte.
// Resources are registered as their areas are seen, in arena order, so each
// page's content stream names the ones the whole tree would give it; what a
// page keeps until the end is its size, its links and its content stream
// (compressed when the file's streams are), because the page dictionaries list every resource of
// the document and precede the contents in the file.
//
// Options other than the defaults depart from those bytes as they say.
class PdfStream final : public PageSink {
public:
    PdfStream() = default;
    explicit PdfStream(PdfFileOptions options) : options_(std::move(options)) {}

    void begin_pass() override;
    Status page(const AreaTree& tree, AreaId page) override;
    Status end_pass(const AreaTree& tree) override;

    // The file; consumes what the pages left.
    Result<std::string> finish();
    // The same file measured, to be written into storage of its size.
    Result<SizedPdf> finish_sized();

private:
    Result<PdfDocument> finished_document();

    // Registers the resources of the areas not seen yet.
    Status see(const AreaTree& tree);

    PdfFileOptions options_;
    PdfDocument document_ = area_document();
    ResourceMaps resources_;
    StandardFontRegistry fonts_;
    FontFileMap font_files_;  // none: only the faces of measured runs embed
    OpacityStates opacities_;
    AreaId seen_ = 0;             // the areas before it are registered
    std::size_t named_seen_ = 0;  // the named places before it are done
    // The areas with an entry in the resource maps, in id order, so entries
    // of released areas are dropped.
    std::deque<AreaId> mapped_;
    std::string scratch_;  // a page's drawing, before it is compressed
};

}  // namespace lorp
