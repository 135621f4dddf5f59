// The program as it ships, with the start-up probe: what startup.sh measures.

#include "probe/paintprobe.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    bench::PaintProbe::markMain();
    return startup::run(argc, argv, [] { bench::PaintProbe::installIfAsked({{"SplashWindow", "splash"}, {"MainWindow", "main"}}); });
}
