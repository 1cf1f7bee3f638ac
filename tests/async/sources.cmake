set(SOURCES
  ordered_channel_test.cpp
  scope_test.cpp
)
