// The leak check at exit when a library loaded at run time has thread-local
// storage whose block lands 16 bytes past a page boundary. The sanitizer
// run-time of GCC 13 and older (and LLVM 16) takes such a block for one with
// a header of glibc 2.19's, which glibc no longer writes: it reads the
// allocator's own chunk header as the block's address and size, and the leak
// check's tracer faults scanning that at exit ("Tracer caught signal 11").
// The program's libraries and plugins meet that by chance, one run in
// several hundred; here it is made to happen every time.
//
// Usage: dynamictls MODULE [leak]. Exits 0 with no leak, reports the leak it
// makes when asked (the check must still find leaks), and 77 when the
// allocator did not place the block where the fault lies.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t blockSize = 2 * sizeof(long); // the module's thread-local block
constexpr std::uintptr_t pageSize = 4096;
constexpr std::uintptr_t faultOffset = 16; // the size of glibc 2.19's header

void *volatile leaked = nullptr;

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    void *module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "dynamictls: %s\n", dlerror());
        return 2;
    }
    using Touch = long *(*)();
    const auto touch = reinterpret_cast<Touch>(dlsym(module, "touchSlots"));
    if (!touch)
        return 2;

    // Allocate blocks of the same size until the allocator's next one would
    // begin at the offset; the C library's allocation for the thread-local
    // block then takes it.
    std::vector<void *> blocks;
    blocks.reserve(1 << 16);
    blocks.push_back(std::malloc(blockSize));
    for (int i = 0; i < (1 << 16) - 1; ++i) {
        void *block = std::malloc(blockSize);
        const auto step = reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(blocks.back());
        blocks.push_back(block);
        if ((reinterpret_cast<std::uintptr_t>(block) + step) % pageSize == faultOffset)
            break;
    }
    const auto slots = reinterpret_cast<std::uintptr_t>(touch());
    for (void *block : blocks)
        std::free(block);
    if (slots % pageSize != faultOffset) {
        std::printf("the thread-local block is at offset %lu of its page, not %lu: nothing to show here\n",
                    static_cast<unsigned long>(slots % pageSize), static_cast<unsigned long>(faultOffset));
        return 77;
    }
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
        leaked = std::malloc(100);
        leaked = nullptr;
    }
    return 0; // the leak check runs after this
}
