set(SOURCES
  stream_storage_test.cpp
  framing_test.cpp
  timc_client_test.cpp
  room_player_test.cpp
  player_sim_test.cpp
)
