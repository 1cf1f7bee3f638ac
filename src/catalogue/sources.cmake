set(SOURCES
  list_markup.cpp
  room_playlist.cpp
  search_call.cpp
  second_chance.cpp
  song_browser.cpp
)
