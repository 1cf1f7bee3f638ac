set(SOURCES
  command_channel_test.cpp
)
