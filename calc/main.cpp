#include <string>
#include <vector>

#include "calc/CommandLine.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "calc/WindowsConsole.h"
#include "userlocale/MessageCatalog.h"
#include "userlocale/Translation.h"

#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

std::string ToUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating null
    return out;
}

// The arguments as UTF-8, whatever the console's code page: the narrow argv
// has already lost every character outside that code page.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        std::fputs("vesk310-calc: cannot read the command line\n", stderr);
        std::exit(2);
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

// Bytes in and out as they are: no CRLF translation and no end at Ctrl-Z, so
// that the batch mode reads and writes what it does on every other platform.
// The texts are UTF-8; a console shows them as such.
void UseBinaryUtf8Streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

// The catalog of the user's interface language, carried as a resource: the
// Japanese one for a Japanese Windows, else none (English). The bytes live as
// long as the program.
std::span<const unsigned char> InterfaceCatalog() {
#if defined(VESK310_CATALOG_RESOURCES)
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE) return {};
    HRSRC found = FindResourceW(nullptr, L"CATALOG_JA", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {};
    return {static_cast<const unsigned char*>(bytes), SizeofResource(nullptr, found)};
#else
    return {};
#endif
}

}  // namespace

int main() {
    UseBinaryUtf8Streams();
    const vesk::MessageCatalog catalog(InterfaceCatalog());
    if (catalog.valid()) vesk::UseMessageCatalog(&catalog);
    // A console gets UTF-16 through WriteConsoleW; a redirected stream UTF-8.
    const vesk::cli::ConsoleStream out(stdout);
    const vesk::cli::ConsoleStream err(stderr);
    return vesk::cli::RunCalculator(Utf8Arguments(), out.Stream(), err.Stream());
}

#else

#include <unistd.h>

#include <climits>
#include <span>

#include "userlocale/MessageCatalog.h"

#if defined(VESK310_BUILT_IN_CATALOG)
#include "calc/BuiltInCatalog.h"
#endif

namespace {

// The message catalogs beside the program: <prefix>/share/locale for
// <prefix>/bin/vesk310-calc, and the build tree's share/locale for the
// program built in calc/.
std::string LocaleDir() {
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return VESK310_LOCALEDIR;
    std::string dir(path, static_cast<std::size_t>(size));
    dir.erase(dir.find_last_of('/') + 1);
    return dir + "../share/locale";
}

// The Japanese catalog the program carries, for a copy without one beside it.
std::span<const unsigned char> CarriedCatalog() {
#if defined(VESK310_BUILT_IN_CATALOG)
    return vesk::cli::BuiltInCatalog();
#else
    return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string localeDir = LocaleDir();
    const vesk::MessageCatalog carried(CarriedCatalog());
    vesk::cli::CalculatorSystem system;
    system.localeDir = localeDir.c_str();
    if (carried.valid()) system.builtInCatalog = &carried;
    return vesk::cli::RunCalculator(args, stdout, stderr, system);
}

#endif
