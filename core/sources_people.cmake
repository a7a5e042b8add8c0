# People and duties: working time, staff, rosters, swaps, time off, hotel
# rates, the personal calendar and its device sync, acknowledgements, chat
# quota and shift documents.
list(APPEND VEYL_CORE_SOURCES
  src/working_time/working_time_limits.cpp src/working_time/working_time_limits.h
  src/working_time/time_span.cpp src/working_time/time_span.h
  src/working_time/working_time_act.cpp src/working_time/working_time_act.h
  src/staff/staff_deadlines.cpp src/staff/staff_deadlines.h
  src/staff/employee.cpp src/staff/employee.h
  src/staff/colleague.cpp src/staff/colleague.h
  src/staff/local_knowledge.cpp src/staff/local_knowledge.h
  src/staff/supervision_records.cpp src/staff/supervision_records.h
  src/staff/assignment_findings.cpp src/staff/assignment_findings.h
  src/roster/roster_day.cpp src/roster/roster_day.h
  src/roster/roster_edit_policy.cpp src/roster/roster_edit_policy.h
  src/roster/planned_train_run.h
  src/roster/tenant_roster_settings.cpp src/roster/tenant_roster_settings.h
  src/swap/shift_swap.cpp src/swap/shift_swap.h
  src/swap/shift_swap_roster.cpp src/swap/shift_swap_roster.h
  src/time_off/time_off.cpp src/time_off/time_off.h
  src/hotel/hotel_rate.cpp src/hotel/hotel_rate.h
  src/hotel/hotel_fields.cpp src/hotel/hotel_fields.h
  src/service_failures/service_failures.cpp src/service_failures/service_failures.h
  src/calendar/calendar_zone.cpp src/calendar/calendar_zone.h
  src/calendar/calendar_event.cpp src/calendar/calendar_event.h
  src/calendar/calendar_schedule.cpp src/calendar/calendar_schedule.h
  src/calendar/calendar_duty.cpp src/calendar/calendar_duty.h
  src/calendar_sync/calendar_sync.cpp src/calendar_sync/calendar_sync.h
  src/acknowledgement/acknowledgement.cpp src/acknowledgement/acknowledgement.h
  src/chat/chat_quota.cpp src/chat/chat_quota.h
  src/shift_documents/shift_document.cpp src/shift_documents/shift_document.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/working_time/working_time_limits_test.cpp
  tests/working_time/working_time_act_test.cpp
  tests/staff/staff_test.cpp
  tests/roster/roster_test.cpp
  tests/swap/shift_swap_test.cpp
  tests/time_off/time_off_test.cpp
  tests/hotel/hotel_rate_test.cpp
  tests/hotel/hotel_fields_test.cpp
  tests/service_failures/service_failures_test.cpp
  tests/calendar/calendar_zone_test.cpp
  tests/calendar/calendar_schedule_test.cpp
  tests/calendar_sync/calendar_sync_test.cpp
  tests/acknowledgement/acknowledgement_test.cpp
  tests/chat/chat_quota_test.cpp
  tests/shift_documents/shift_document_test.cpp
)
