set(SOURCES
  list_markup_test.cpp
  song_search_test.cpp
  close_matches_test.cpp
  room_playlist_test.cpp
  handler_failures_test.cpp
)
