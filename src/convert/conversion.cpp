/*
 * Chains parsing, layout and rendering. lay_out_document builds the FO tree and lays it out with a
 * default LayoutConfig. Every conversion entry point runs it first, directly or through convert,
 * and returns its error unchanged before rendering with default output options.
 */
#include "convert/conversion.h"

#include <utility>

#include "convert/area_rendering.h"
#include "fo/builder.h"
#include "layout/layout.h"
#include "layout/layout_config.h"

namespace lorp {

Result<AreaTree> lay_out_document(std::string_view fo_xml) {
    Result<FoTree> tree = build_fo_tree(fo_xml);
    if (!tree.ok()) {
        return std::move(tree).error();
    }
    // The config is default-built each time, so the parsed tree is the only input that varies
    // between calls.
    const LayoutConfig config;
    return layout(tree.value(), config);
}

Result<std::string> convert(std::string_view fo_xml, OutputFormat format) {
    Result<AreaTree> areas = lay_out_document(fo_xml);
    if (!areas.ok()) {
        return std::move(areas).error();
    }
    return render_areas(areas.value(), format, PageOutputOptions{});
}

Result<std::string> convert_to_pdf(std::string_view fo_xml) {
    return convert(fo_xml, OutputFormat::Pdf);
}

// Bypasses convert so that render_sized_pdf can measure the file instead of returning it as a
// string.
Result<SizedPdf> convert_to_sized_pdf(std::string_view fo_xml) {
    Result<AreaTree> areas = lay_out_document(fo_xml);
    if (!areas.ok()) {
        return std::move(areas).error();
    }
    return render_sized_pdf(areas.value());
}

Result<std::string> convert_to_svg(std::string_view fo_xml) {
    return convert(fo_xml, OutputFormat::Svg);
}

Result<std::string> convert_to_text(std::string_view fo_xml) {
    return convert(fo_xml, OutputFormat::Text);
}

}  // namespace lorp
