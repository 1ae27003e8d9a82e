# The paged engine over one long table: rows of five cells flowing across
# pages, at sizes that show whether time grows in proportion to the rows;
# and the PDF of 10,000 rows against FOP on the same file.
lorp_bench(table_bench ${CMAKE_CURRENT_LIST_DIR}/table_bench.cpp lorp_convert)
