// Nothing of its own: the widget code's precompiled headers are made from it
// (cmake/precompiled_headers.cmake), with the flags of a library and, where programs are compiled
// otherwise, with those of a program, which needs a main function.
int main()
{
    return 0;
}
