set(SOURCES
  monitor_band.cpp
  platform.cpp
  preparation_cycle.cpp
  tfloading.cpp
  tfplayer.cpp
  tfrm_error.cpp
)
