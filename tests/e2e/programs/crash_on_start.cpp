// Stands in for a program that reads memory it does not own, so that the tests can see how such an end is noticed.
// Given a number, it ends in order instead, with that number as its exit code.
#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 1)
        return std::atoi(argv[1]);
    // Worked out at run time, so that the compiler cannot see the fault coming and put a trap of its own there.
    const auto* nowhere = reinterpret_cast<volatile int*>(static_cast<uintptr_t>(argc - 1));
    return *nowhere;
}
