#include "app_entry.h"

// The host hands its arguments to the application, which does not read them.
int main(int argc, char** argv)
{
    return veyl_app_main(argc, argv);
}
