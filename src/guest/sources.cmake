set(SOURCES request_panel.cpp song_request.cpp)
