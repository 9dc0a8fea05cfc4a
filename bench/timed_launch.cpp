// timed_launch <program> [arguments]: appends the monotonic clock, in nanoseconds, to the file
// named by ZAMBELO_FRAME_LOG, then becomes the program. bench/startup.sh compares that moment
// with the one the program itself notes at its first painted frame.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const char* log = std::getenv("ZAMBELO_FRAME_LOG");
    if (argc < 2 || log == nullptr) {
        std::fprintf(stderr, "usage: ZAMBELO_FRAME_LOG=<file> timed_launch <program> ...\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::FILE* file = std::fopen(log, "a");
    if (file == nullptr) {
        std::perror(log);
        return 1;
    }
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(file);
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "timed_launch: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
}
