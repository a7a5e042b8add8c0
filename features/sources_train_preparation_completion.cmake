# The running indicator that only its flow closes (printed-list reading, the
# train preparation's e-mail).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/sperr_fortschritt.cpp src/legacy/wagon_list_pro/sperr_fortschritt.h
)
