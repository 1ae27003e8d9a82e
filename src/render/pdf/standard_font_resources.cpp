#include "render/pdf/standard_font_resources.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lorp {

namespace {

struct StandardFace {
    std::string_view postscript_name;
    FontEncoding encoding;
};

constexpr std::array<StandardFace, 14> kStandardFaces{{
    {"Courier", FontEncoding::WinAnsi},
    {"Courier-Bold", FontEncoding::WinAnsi},
    {"Courier-BoldOblique", FontEncoding::WinAnsi},
    {"Courier-Oblique", FontEncoding::WinAnsi},
    {"Helvetica", FontEncoding::WinAnsi},
    {"Helvetica-Bold", FontEncoding::WinAnsi},
    {"Helvetica-BoldOblique", FontEncoding::WinAnsi},
    {"Helvetica-Oblique", FontEncoding::WinAnsi},
    {"Symbol", FontEncoding::Symbol},
    {"Times-Bold", FontEncoding::WinAnsi},
    {"Times-BoldItalic", FontEncoding::WinAnsi},
    {"Times-Italic", FontEncoding::WinAnsi},
    {"Times-Roman", FontEncoding::WinAnsi},
    {"ZapfDingbats", FontEncoding::ZapfDingbats},
}};

constexpr std::size_t kHelvetica = 4;

// The face a used font is drawn with, by index into kStandardFaces.
std::size_t drawn_face(const UsedFont& font) {
    if (!font.standard14) {
        return kHelvetica;
    }
    const auto it = std::find_if(
        kStandardFaces.begin(), kStandardFaces.end(),
        [&](const StandardFace& face) { return face.postscript_name == font.postscript_name; });
    return it != kStandardFaces.end() ? static_cast<std::size_t>(it - kStandardFaces.begin())
                                      : kHelvetica;
}

constexpr std::uint32_t kNoResource = ~std::uint32_t{0};

}  // namespace

void register_standard_fonts(const AreaTree& tree, std::vector<PdfStandardFont>& fonts,
                             std::vector<RunFont>& run_fonts) {
    const std::vector<UsedFont>& used = tree.fonts();
    run_fonts.assign(used.size(), RunFont{});
    std::vector<bool> registered(used.size(), false);
    std::array<std::uint32_t, kStandardFaces.size()> resource_of_face;
    resource_of_face.fill(kNoResource);
    for (AreaId id = 0; id < tree.size(); ++id) {
        const Area& area = tree.get(id);
        if (area.kind != AreaKind::Text || area.glyph_run == kNoGlyphRun ||
            area.text() == nullptr || area.traits->leader_pattern) {
            continue;
        }
        const UsedFontId font = tree.glyph_run(area.glyph_run).font;
        if (font >= used.size() || registered[font]) {
            continue;
        }
        registered[font] = true;
        const std::size_t face = drawn_face(used[font]);
        if (resource_of_face[face] == kNoResource) {
            resource_of_face[face] = static_cast<std::uint32_t>(fonts.size());
            const StandardFace& standard = kStandardFaces[face];
            fonts.push_back(PdfStandardFont{std::string(standard.postscript_name),
                                            standard.encoding == FontEncoding::WinAnsi});
        }
        run_fonts[font] = RunFont{resource_of_face[face], kStandardFaces[face].encoding};
    }
}

}  // namespace lorp
