#pragma once

#include <functional>
#include <memory>

class QWidget;
class MainWindow;

// The program's start-up.
namespace startup {

// Called with the main window right after it is created (a seam for checks).
using CreationObserver = std::function<void(QWidget *created)>;

// Shows the splash, prepares the application, creates the main window and
// removes the splash. The returned main window makes and owns the others.
std::unique_ptr<MainWindow> startUp(const CreationObserver &observer = {});

// The program: start-up, then the event loop. started, if given, is called
// once the application object exists (the benchmarks' probe goes in there).
int run(int argc, char **argv, const std::function<void()> &started = {});

} // namespace startup
