# The text services over a long generated paragraph: Knuth-Plass against a
# first-fit breaker over the same items, and the Unicode line-break finder
# against a plain scan for spaces over the same bytes, in the same run.
lorp_bench(text_bench ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp lorp_text)
