set(SOURCES song_browser.cpp)
