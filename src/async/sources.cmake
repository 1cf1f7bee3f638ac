set(SOURCES
  abortable_io.cpp
  ordered_channel.cpp
  scope.cpp
)
