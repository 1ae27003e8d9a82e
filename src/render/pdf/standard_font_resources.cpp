#include "render/pdf/standard_font_resources.h"

#include <array>

namespace lorp {

namespace {

// The face a used font is drawn with.
Core14Font drawn_face(const UsedFont& font) {
    if (font.standard14) {
        for (std::size_t k = 0; k < kCore14FontCount; ++k) {
            const auto face = static_cast<Core14Font>(k);
            if (core14_metrics(face).postscript_name == font.postscript_name) {
                return face;
            }
        }
    }
    return Core14Font::Helvetica;
}

constexpr std::uint32_t kNoResource = ~std::uint32_t{0};

}  // namespace

void register_standard_fonts(const AreaTree& tree, const std::vector<bool>& embedded,
                             std::vector<Core14Font>& fonts, std::vector<RunFont>& run_fonts) {
    const std::vector<UsedFont>& used = tree.fonts();
    run_fonts.assign(used.size(), RunFont{kNoResource, Core14Font::Helvetica});
    std::array<std::uint32_t, kCore14FontCount> resource_of_face;
    resource_of_face.fill(kNoResource);
    for (AreaId id = 0; id < tree.size(); ++id) {
        const Area& area = tree.get(id);
        if (area.kind != AreaKind::Text || area.glyph_run == kNoGlyphRun ||
            area.text() == nullptr || area.traits->leader_pattern) {
            continue;
        }
        const UsedFontId font = tree.glyph_run(area.glyph_run).font;
        if (font >= used.size() || run_fonts[font].resource != kNoResource ||
            (font < embedded.size() && embedded[font])) {
            continue;
        }
        const Core14Font face = drawn_face(used[font]);
        std::uint32_t& resource = resource_of_face[static_cast<std::size_t>(face)];
        if (resource == kNoResource) {
            resource = static_cast<std::uint32_t>(fonts.size());
            fonts.push_back(face);
        }
        run_fonts[font] = RunFont{resource, face};
    }
    for (RunFont& font : run_fonts) {
        if (font.resource == kNoResource) {
            font.resource = 0;
        }
    }
}

}  // namespace lorp
