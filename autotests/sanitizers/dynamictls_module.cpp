// A library with thread-local storage of its own, loaded at run time: the
// C library gives each thread its block of it from malloc on first use,
// which the sanitizers' run-time then records for the leak check to scan.

thread_local long slots[2];

extern "C" long *touchSlots()
{
    slots[0] = 1;
    return slots;
}
