set(SOURCES
  elided_label.cpp
  now_playing_display.cpp
)
