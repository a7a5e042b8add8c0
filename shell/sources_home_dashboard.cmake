# Start page, start cards and the readers behind the cards.
list(APPEND VEYL_SHELL_SOURCES
  src/home/dashboard/dashboard_layouts.cpp src/home/dashboard/dashboard_layouts.h
  src/home/dashboard/dashboard_page.cpp src/home/dashboard/dashboard_page.h
  src/home/dashboard/dashboard_rules.cpp src/home/dashboard/dashboard_rules.h
  src/home/dashboard/dashboard_widgets.cpp src/home/dashboard/dashboard_widgets.h
  src/home/start_cards/readers/chat_list.cpp src/home/start_cards/readers/chat_list.h
  src/home/start_cards/readers/empty_stream.h
  src/home/start_cards/readers/home_readers.cpp src/home/start_cards/readers/home_readers.h
  src/home/start_cards/readers/my_vehicle.cpp src/home/start_cards/readers/my_vehicle.h
  src/home/start_cards/readers/roster_days.cpp src/home/start_cards/readers/roster_days.h
  src/home/start_cards/readers/saved_wagon_lists.h
  src/home/start_cards/start_card_lines.cpp src/home/start_cards/start_card_lines.h
  src/home/start_cards/start_cards.cpp src/home/start_cards/start_cards.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/home/dashboard/dashboard_page_test.cpp
  tests/home/dashboard/dashboard_test_support.h
  tests/home/dashboard/start_card_fakes.h
  tests/home/dashboard/start_card_lines_test.cpp
  tests/home/dashboard/start_cards_test.cpp
  tests/home/start_cards/readers_store_test.cpp
  tests/home/start_cards/readers_test.cpp
)
