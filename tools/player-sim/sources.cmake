set(SOURCES
  main.cpp
)
set(LIBRARY_SOURCES
  room_player.cpp
  db_song_queue.cpp
)
