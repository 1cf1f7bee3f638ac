set(SOURCES
  skin_host.cpp
  skin_host.h
  skin_contract.h
  skin_command_dispatcher.cpp
)
