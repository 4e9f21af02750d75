// The Windows adapter tests' entry. Started as "--record-address <file> <address>" it is instead
// the handler of the web-address scheme the shell tests register: it writes the address down.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && std::wcscmp(argv[1], L"--record-address") == 0) {
        FILE* out = _wfopen(argv[2], L"wb");
        if (!out) return 1;
        std::fprintf(out, "%ls\n", argv[3]);
        std::fclose(out);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
