set(SOURCES
  menu_markup_test.cpp
  order_concurrency_test.cpp
  order_submitter_test.cpp
)
