set(SOURCES
  order_panel.cpp
)
