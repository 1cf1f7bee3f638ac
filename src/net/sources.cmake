set(SOURCES
  socket_error.cpp
  tcp_socket.cpp
  name_lookup.cpp
  tcp_listener.cpp
)
