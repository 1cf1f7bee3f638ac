set(SOURCES
  activity_log_test.cpp
  log_save_test.cpp
  log_failures_test.cpp
  log_file_faults_test.cpp
)
