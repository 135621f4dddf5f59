#include "platform/paintprobe.h"
#include "shell/tests.h"

int main(int argc, char **argv)
{
    platform::PaintProbe::markMain();
    return tests::run(argc, argv);
}
