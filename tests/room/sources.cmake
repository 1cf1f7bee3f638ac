set(SOURCES
  duration_text_test.cpp
  hot_spot_picture_test.cpp
  pairing_test.cpp
  room_fixture.h
  room_status_test.cpp
  standby_screen_test.cpp
)
