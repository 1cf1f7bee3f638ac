set(SOURCES
  now_playing_test.cpp
)
