set(SOURCES
  test_main.cpp
  test_database.cpp
  scripted_player.cpp
  stall_proxy.cpp
)
