set(SOURCES
  tfloading_test.cpp
  tfplayer_test.cpp
  network_stall_test.cpp
  termination_test.cpp
  ui_stall_meter_test.cpp
)
