set(SOURCES
  app_session.cpp
  search_test.cpp
  playlist_test.cpp
)
