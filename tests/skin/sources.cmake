set(SOURCES
  skin_touch.cpp
  skin_host_test.cpp
  default_skin_test.cpp
  skin_command_dispatcher_test.cpp
)
