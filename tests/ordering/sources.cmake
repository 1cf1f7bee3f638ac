set(SOURCES
  menu_markup_test.cpp
  order_concurrency_test.cpp
  order_panel_test.cpp
  order_recovery_test.cpp
  order_submit_test.cpp
  order_submitter_test.cpp
)
