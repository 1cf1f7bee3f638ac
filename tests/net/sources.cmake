set(SOURCES
  tcp_socket_test.cpp
)
