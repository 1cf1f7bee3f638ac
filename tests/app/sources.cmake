set(SOURCES
  tfloading_test.cpp
  tfplayer_test.cpp
)
