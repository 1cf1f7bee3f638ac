set(SOURCES
  mem_table.cpp
  order_basket.cpp
)
