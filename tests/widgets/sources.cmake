set(SOURCES
  markup_parser_test.cpp
)
