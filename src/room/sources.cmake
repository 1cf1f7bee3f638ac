set(SOURCES
  standby_screen.cpp
)
