set(SOURCES
  activity_log.cpp
  activity_log.h
  failure.h
  log_failures.h
)
