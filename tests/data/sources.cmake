set(SOURCES
  call_texts_test.cpp
  random_code_test.cpp
  connection_string_test.cpp
  connection_test.cpp
  settings_test.cpp
  thread_data_cari_test.cpp
)
