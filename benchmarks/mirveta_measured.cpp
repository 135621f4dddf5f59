// The program as it ships, with the start-up probe: what startup.sh measures.

#include "probe/paintprobe.h"
#include "shell/tests.h"

int main(int argc, char **argv)
{
    bench::PaintProbe::markMain();
    return tests::run(argc, argv, [] { bench::PaintProbe::installIfAsked({{"TSplashForm", "splash"}, {"TForm1", "main"}}); });
}
