set(SOURCES
  list_markup.cpp
  random_code.cpp
  room_playlist.cpp
  search_call.cpp
  song_browser.cpp
)
