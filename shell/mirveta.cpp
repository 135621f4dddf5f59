/*
 * Hands the command line to tests::run and returns its exit code.
 */
#include "shell/tests.h"

int main(int argc, char **argv)
{
    return tests::run(argc, argv);
}
