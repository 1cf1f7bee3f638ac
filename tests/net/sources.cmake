set(SOURCES
  tcp_socket_test.cpp
  stall_proxy_test.cpp
)
