#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;
class TForm1;

// The program's start-up.
namespace tests {

// Called with the main window right after it is created (a seam for checks).
using CreationObserver = std::function<void(QWidget *created)>;

// Shows the splash, prepares the application, creates the main window and
// removes the splash. The returned main window makes and owns the others.
std::unique_ptr<TForm1> startUp(const CreationObserver &observer = {});

// Whether the program can show its windows: problem() says why not (no
// DISPLAY, or an X server that does not answer) in one line for stderr, and
// is empty when it can. On X, the connection it asks on stays open as long
// as the check lives.
class DisplayCheck
{
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    const std::string &problem() const { return m_problem; }

private:
    using Disconnect = void (*)(void *connection);
    std::string m_problem;
    void *m_connection = nullptr;
    Disconnect m_disconnect = nullptr;
};

// The program: start-up, then the event loop. started, if given, is called
// once the application object exists (the benchmarks' probe goes in there).
int run(int argc, char **argv, const std::function<void()> &started = {});

} // namespace tests
