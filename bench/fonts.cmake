# Width of a long text through the font catalog, measured against FreeType's
# per-character glyph and advance lookups on the same face in the same run.
lorp_bench(fonts_bench ${CMAKE_CURRENT_LIST_DIR}/fonts_bench.cpp lorp_fonts)
