list(APPEND VEYL_CORE_SOURCES
  src/errors/errors.cpp src/errors/errors.h
  src/errors/failure_text.cpp src/errors/failure_text.h
  src/log/core_log.cpp src/log/core_log.h
  src/json/veyl_json.cpp src/json/veyl_json.h
  src/paths/path_segment.cpp src/paths/path_segment.h
  src/time/date_time.cpp src/time/date_time.h
  src/value/veyl_value.cpp src/value/veyl_value.h
  src/value/veyl_value_order.cpp src/value/veyl_value_order.h
  src/value/veyl_value_texts.cpp src/value/veyl_value_texts.h
  src/value/veyl_storable.cpp src/value/veyl_storable.h
  src/async/veyl_detach.h
  src/async/veyl_failure_reporter.cpp src/async/veyl_failure_reporter.h
  src/async/veyl_stream.cpp src/async/veyl_stream.h
  src/async/veyl_stream_join.h src/async/veyl_stream_once.h src/async/veyl_stream_first.h src/async/veyl_completion.h
  src/appearance/veyl_appearance.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/date_time_test.cpp
  tests/veyl_value_test.cpp
  tests/veyl_value_order_test.cpp
  tests/json/veyl_json_test.cpp
  tests/paths/path_segment_test.cpp
  tests/errors/failure_text_test.cpp
  tests/veyl_storable_test.cpp
  tests/veyl_detach_test.cpp
  tests/veyl_stream_test.cpp
  tests/veyl_stream_join_test.cpp
  tests/veyl_stream_first_test.cpp
)
