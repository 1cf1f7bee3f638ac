set(SOURCES
  socket_error.cpp
  tcp_socket.cpp
  tcp_listener.cpp
)
