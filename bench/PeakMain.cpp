// SPDX-License-Identifier: MIT
// Runs a program and writes its peak resident set in KB to the file named first:
// nvr-bench-peak RESULT PROGRAM ARGS... The benchmark starts this small program rather than the
// measured one, because a child started straight from the benchmark, which holds plans of
// hundreds of MB, is charged the benchmark's own peak: Linux counts the peak of the memory a
// process had before its exec, and a posix_spawn child had its parent's.
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: nvr-bench-peak RESULT PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        return 2;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return 2;
    }
    std::FILE* result = std::fopen(argv[1], "w");
    if (result == nullptr) {
        return 2;
    }
    std::fprintf(result, "%ld\n", usage.ru_maxrss);
    std::fclose(result);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
