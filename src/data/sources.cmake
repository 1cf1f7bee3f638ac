set(SOURCES
  sql_text.cpp
)
