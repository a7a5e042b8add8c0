#include "app_entry.h"

#include "app/start_up.h"

int veyl_app_main(int argc, char** argv)
{
    return veyl::veylMain(argc, argv);
}
