set(SOURCES
  test_main.cpp
  test_database.cpp
  child_process.cpp
  scripted_player.cpp
  stall_proxy.cpp
)
