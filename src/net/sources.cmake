set(SOURCES
  tcp_socket.cpp
  tcp_listener.cpp
)
