/*
 * Hands the command line to startup::run() and returns its exit code.
 */
#include "shell/startup.h"

int main(int argc, char **argv)
{
    return startup::run(argc, argv);
}
