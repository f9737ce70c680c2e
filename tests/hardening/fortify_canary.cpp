// Built with the program's compile options: copies its argument into a buffer of eight bytes with
// a length known only at run time, the copy that fortified calls check before they make it.
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    char buffer[8];
    std::memcpy(buffer, argv[1], std::strlen(argv[1]) + 1);
    std::puts(buffer);
    return 0;
}
