set(SOURCES
  request_panel_test.cpp
)
