set(SOURCES
  order_basket_test.cpp
)
