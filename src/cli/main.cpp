#include <cstdio>
#include <cstring>

// The conversions arrive with the encoding; until then the command only explains itself.
int main(int argc, char* argv[])
{
    const char* usage = "usage: tarvo-convert COMMAND ...\n";
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fputs(usage, stderr);
    return 2;
}
