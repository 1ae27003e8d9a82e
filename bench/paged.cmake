# The paged engine's PDF of gen_fo.py documents of 20,000 and 200,000 blocks,
# against FOP run on the same files in the same run.
lorp_bench(paged_bench ${CMAKE_CURRENT_LIST_DIR}/paged_bench.cpp lorp_convert)
