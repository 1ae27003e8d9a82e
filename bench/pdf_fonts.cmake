# A PDF of 10,000 text runs in one embedded TrueType font, against the same
# runs in the built-in Helvetica.
lorp_bench(pdf_fonts_bench ${CMAKE_CURRENT_LIST_DIR}/pdf_fonts_bench.cpp lorp_render_pdf)
