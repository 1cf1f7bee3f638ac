set(BENCHMARKS
  search_bench:search_bench.cpp
  link_codec_bench:link_codec_bench.cpp
  link_exchange_bench:link_exchange_bench.cpp
  ui_stall:ui_stall.cpp
)
