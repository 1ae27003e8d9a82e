/*
 * Gives standard-14 font resources to the faces that text runs draw with. note examines one area;
 * on a face's first qualifying use, it picks the core-14 face that font draws as, then reuses that
 * face's resource or appends a new one. run_fonts then reports the resource of each UsedFontId.
 * register_standard_fonts calls note over the arena in id order, so resource numbers follow first
 * use.
 */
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
    // A non-standard face falls back to Helvetica. So does a standard14 face whose PostScript name
    // matches none of the fourteen.
    return Core14Font::Helvetica;
}

// All ones marks "no resource yet" in both per-face tables.
constexpr std::uint32_t kNoResource = ~std::uint32_t{0};

}  // namespace

std::array<std::uint32_t, kCore14FontCount> StandardFontRegistry::filled_resources() {
    std::array<std::uint32_t, kCore14FontCount> resources;
    resources.fill(kNoResource);
    return resources;
}

void StandardFontRegistry::note(const AreaTree& tree, const Area& area,
                                const std::vector<bool>& embedded) {
    if (area.kind != AreaKind::Text || area.glyph_run == kNoGlyphRun || !area.has_text() ||
        area.traits->leader_pattern) {
        return;

    }
    const std::vector<UsedFont>& used = tree.fonts();
    // Grows the per-face table to the tree's font count as areas are seen; new entries start
    // unset.
    run_fonts_.resize(used.size(), RunFont{kNoResource, Core14Font::Helvetica});
    const UsedFontId font = tree.glyph_run(area.glyph_run).font;
    // A face already resolved takes nothing more, and neither does one drawn with its embedded
    // font. Ids past the end of `embedded` count as not embedded.
    if (font >= used.size() || run_fonts_[font].resource != kNoResource ||
        (font < embedded.size() && embedded[font])) {
        return;
    }
    const Core14Font face = drawn_face(used[font]);
    // Faces that draw alike share one slot here. Two non-standard faces both map to Helvetica, so
    // the second finds the first one's resource already set.
    std::uint32_t& resource = resource_of_face_[static_cast<std::size_t>(face)];
    if (resource == kNoResource) {
        resource = static_cast<std::uint32_t>(fonts_.size());
        fonts_.push_back(face);
    }
    run_fonts_[font] = RunFont{resource, face};
}

void StandardFontRegistry::run_fonts(const AreaTree& tree, std::vector<RunFont>& out) const {
    // Entries never set keep resource 0 here.
    out.assign(tree.fonts().size(), RunFont{0, Core14Font::Helvetica});
    for (std::size_t k = 0; k < run_fonts_.size() && k < out.size(); ++k) {
        if (run_fonts_[k].resource != kNoResource) {
            out[k] = run_fonts_[k];
        }
    }
}

void register_standard_fonts(const AreaTree& tree, const std::vector<bool>& embedded,
                             std::vector<Core14Font>& fonts, std::vector<RunFont>& run_fonts) {
    StandardFontRegistry registry;
    for (AreaId id = 0; id < tree.size(); ++id) {
        registry.note(tree, tree.get(id), embedded);
    }
    // The resources must be read before take_fonts moves the font list out of the registry.
    registry.run_fonts(tree, run_fonts);
    fonts = std::move(registry).take_fonts();
}

}  // namespace lorp
