#pragma once

#if defined(_WIN32)
#define VEYL_APP_EXPORT __declspec(dllexport)
#else
#define VEYL_APP_EXPORT __attribute__((visibility("default")))
#endif

// The one symbol the host program needs from the application library.
extern "C" VEYL_APP_EXPORT int veyl_app_main(int argc, char** argv);
