set(SOURCES
  skin_host.cpp
  skin_host.h
)
